// The main window comes up without the media library: FFmpeg and its dependencies load once the
// window has painted, so a constructor that calls into the library shows here as a slower start.

#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "TestWait.h"

#include <QApplication>
#include <QtTest/QTest>

#include <dlfcn.h>

namespace {

bool libraryLoaded()
{
    void* handle = dlopen(NORVA_CODEC_FILE, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle); // the look-up took a reference
    return handle != nullptr;
}

} // namespace

class tst_MainWindowStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        MainWindowTestSupport::freshHome();
    }

    // One process, one first start: once loaded the library stays.
    void libraryLoadsAfterTheFirstPaint()
    {
        QVERIFY(!libraryLoaded());
        MainWindow window;
        QVERIFY2(!libraryLoaded(), "building the main window loaded the media library");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, TestWait::kMs));
        QTRY_VERIFY_WITH_TIMEOUT(libraryLoaded(), TestWait::kMs);
    }
};

QTEST_MAIN(tst_MainWindowStartup)
#include "tst_MainWindowStartup.moc"
