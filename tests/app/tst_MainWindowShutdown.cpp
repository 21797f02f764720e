// The main window and the media library: the global set-up at start-up, and a window destroyed while
// its import worker is stuck in an open of the library.

#include "EndlessSource.h"
#include "ImportWorker.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "NcRecorder.h"
#include "NorvaCodec.h"
#include "QIAnyUtil.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace MainWindowTestSupport;

namespace {

QByteArray s_blockingSource;

QStringList globalCalls()
{
    QStringList calls;
    for (const QString& call : NcRecorder::calls())
        if (call.contains("_Global(") || call.startsWith("worker"))
            calls << call;
    return calls;
}

// A window whose import worker probes one source that never finishes opening by itself.
class BlockingImportWindow : public MainWindow
{
public:
    BlockingImportWindow()
    {
        importWorker()->setProbe([](const QString&) -> YwVideoConvertItem* {
            void* info = NcCreate_Info(-1);
            NcRecorder::record("worker-open", {});
            const int opened = NcOpen_Info(info, s_blockingSource.constData());
            NcRecorder::record("worker-end", { QString::number(opened) });
            NcClose_Info(info);
            NcRelease_Info(info);
            return nullptr;
        });
    }
    bool Start() { return importWorker()->start({ QString::fromUtf8(s_blockingSource) }); }
};

} // namespace

class tst_MainWindowShutdown : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        freshHome();
        NcRecorder::reset();
    }

    // The set-up waits for the first paint (it loads the library), then runs once whatever repaints.
    void globalSetUpOnceInOrder()
    {
        MainWindow w;
        QCOMPARE(globalCalls(), QStringList());
        const QStringList expected = {
            "NcSetGlobalFlags_Global(1, 1)",
            "NcSetDataPath_Global(" + QIAnyUtil::getAppDataPath() + ")",
            "NcSetVideoFrameFormats_Global([0 30], 2)",
        };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QTRY_COMPARE_WITH_TIMEOUT(globalCalls(), expected, TestWait::kMs);
        w.repaint();
        w.resize(w.width() + 10, w.height());
        QCoreApplication::processEvents();
        QCOMPARE(globalCalls(), expected);
    }

    void destroyedWithoutAnImportLeavesTheSwitchAlone()
    {
        {
            MainWindow w;
        }
        QCOMPARE(NcRecorder::count("NcSetInterrupt_Global"), 0);
    }

    // The destructor must not return while the worker still runs: the switch makes the open give up,
    // the worker is joined, and only then is the switch lowered again.
    void destroyedWhileTheImportWorkerBlocks()
    {
        QTemporaryDir dir;
        QFile vob(TestEnv::fixture("dvd_title.vob"));
        QVERIFY(vob.open(QIODevice::ReadOnly));
        EndlessSource source(dir.path(), "endless.mpg", vob.read(4096));
        QVERIFY(source.isValid());
        s_blockingSource = source.path().toUtf8();

        auto* w = new BlockingImportWindow;
        QVERIFY(w->Start());
        QTRY_VERIFY_WITH_TIMEOUT(source.reading(), TestWait::kMs);
        QVERIFY(!NcRecorder::calls().contains("worker-end(0)"));

        delete w;
        const QStringList calls = globalCalls();
        const int raised = calls.indexOf("NcSetInterrupt_Global(1)");
        const int ended = calls.indexOf(QRegularExpression("worker-end\\(.*\\)"));
        const int lowered = calls.indexOf("NcSetInterrupt_Global(0)");
        QVERIFY2(raised >= 0 && ended > raised && lowered > ended, qPrintable(calls.join("; ")));
        QCOMPARE(calls.at(ended), QString("worker-end(0)"));
    }
};

QTEST_MAIN(tst_MainWindowShutdown)
#include "tst_MainWindowShutdown.moc"
