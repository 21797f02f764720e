// The main window's Stop of a conversion run, on a recording stand-in of the library's converter calls
// whose stop waits until the test lets it go (as the library's waits for the encoder's threads): the
// window keeps answering meanwhile and Stop shows at once that it was taken; the run's end (controls
// given back, the output's folder cleared away, no message) comes once the stop is done. A close, a
// quit signal or the window's end while the stop waits all end cleanly after it.

#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "NcRecorder.h"
#include "QConverterOperate.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "Semaphore.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace MainWindowTestSupport;

namespace {

// The library's stop, held: entered once the stop reaches it, and left when the test opens it.
struct StopGate
{
    Semaphore entered;
    Semaphore open;
    std::atomic<bool> heldTooLong { false };

    void install()
    {
        NcRecorder::onCall("NcStop_Converter", [this] {
            entered.release();
            // A stop that blocks the GUI thread is never let go by the test: it ends here instead.
            if (!open.tryAcquire(1, TestWait::kMs))
                heldTooLong = true;
            NcRecorder::setDefault("NcIsStopped_Converter", 1);
        });
    }
    // Every stop from here on passes.
    void release() { open.release(1000); }
};

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

void click(QWidget* w)
{
    QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(w->objectName()));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

} // namespace

class tst_MainWindowStop : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_out;
    std::unique_ptr<StopGate> m_gate;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<MessageBoxAnswerer> m_boxes;
    // The folder the run writes into, made when it starts.
    QString m_folder;

    QWidget* barButton(const char* name) const
    {
        return m_window->m_videoCutToolbar->findChild<QWidget*>(name);
    }
    QWidget* start() const { return barButton("m_btnConvert"); }
    QWidget* stop() const { return barButton("m_btnCancel"); }

    // Start clicked on a segment of the fixture; the stand-in runs it until it is stopped.
    void startRun()
    {
        STEP(click(start()));
        QVERIFY(MainWindow::isConverting());
        QCOMPARE(NcRecorder::count("NcStart_Converter"), 1);
        QVERIFY(QFileInfo(m_folder).isDir());
    }

    // Stop clicked; back from the click while the library's stop still waits.
    void stopAndHold()
    {
        STEP(click(stop()));
        QVERIFY(m_gate->entered.tryAcquire(1, TestWait::kMs));
        QVERIFY2(!m_gate->heldTooLong, "the click waited for the library's stop");
        QCOMPARE(NcRecorder::count("NcRelease_Converter"), 0);
    }

    void verifyEndedCleanly()
    {
        QVERIFY(!MainWindow::isConverting());
        QVERIFY(!m_gate->heldTooLong);
        QCOMPARE(NcRecorder::count("NcRelease_Converter"), 1);
        QVERIFY2(!QFileInfo::exists(m_folder), qPrintable(m_folder));
        QCOMPARE(m_boxes->texts(), QStringList());
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init()
    {
        freshHome();
        NcRecorder::reset();
        NcRecorder::setDefault("NcIsCompleted_Converter", 0);
        NcRecorder::setDefault("NcIsStopped_Converter", 0);
        m_gate = std::make_unique<StopGate>();
        m_gate->install();
        m_out = std::make_unique<QTemporaryDir>();
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), TestWait::kMs));
        m_boxes = std::make_unique<MessageBoxAnswerer>();
        QString path = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* item = items()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(item);
        m_window->m_videoItemDlg->addConvertItem(item);
        // As the import leaves the cut bar.
        m_window->m_videoCutToolbar->setCtrlEnable(true);
        m_window->m_videoCutToolbar->setVideoItemInfo(item);
        QConverterOperate::setConverterPath(m_out->path() + "/root/");
        QConverterOperate::setAdjustFileName(item->m_videoName, item->m_fileExt);
        m_folder = QDir::cleanPath(QConverterOperate::getOutputDir());
    }

    void cleanup()
    {
        // Whatever a failed check left waiting is let go, so the window can go.
        m_gate->release();
        if (m_window)
            m_window->m_videoItemDlg->ActionDeleteALL();
        m_window.reset();
        m_boxes.reset();
        items()->ClearItems();
        NcRecorder::reset();
    }

    // The window answers while the library stops: Stop shows at once that it was taken, the controls
    // stay locked, a timer's turn and a repaint go through; the end comes when the stop is done.
    void stopKeepsTheWindowAnswering()
    {
        STEP(startRun());
        QVERIFY(stop()->isEnabled());
        STEP(stopAndHold());
        QVERIFY(stop()->isVisible());
        QVERIFY(!stop()->isEnabled());
        QVERIFY(!start()->isVisible());
        QVERIFY(MainWindow::isConverting());
        QVERIFY(m_window->m_videoItemDlg->isConverting());
        bool turned = false;
        QTimer::singleShot(0, this, [&] { turned = true; });
        QTRY_VERIFY_WITH_TIMEOUT(turned, TestWait::kMs);
        stop()->repaint();
        // Clicking the taken Stop again does nothing.
        QTest::mouseClick(stop(), Qt::LeftButton, Qt::NoModifier, stop()->rect().center());
        QCOMPARE(NcRecorder::count("NcStop_Converter"), 1);
        QVERIFY(MainWindow::isConverting());
        QVERIFY(QFileInfo(m_folder).isDir());

        m_gate->release();
        QTRY_VERIFY_WITH_TIMEOUT(!MainWindow::isConverting(), TestWait::kMs);
        verifyEndedCleanly();
        QVERIFY(start()->isVisible() && start()->isEnabled());
        QVERIFY(!stop()->isVisible());
        QVERIFY(!m_window->m_videoItemDlg->isConverting());

        // The next run's Stop can be clicked again.
        NcRecorder::setDefault("NcIsStopped_Converter", 0);
        STEP(click(start()));
        QVERIFY(MainWindow::isConverting());
        STEP(click(stop()));
        QTRY_VERIFY_WITH_TIMEOUT(!MainWindow::isConverting(), TestWait::kMs);
    }

    // Closing during a run, by the title bar's button or as the window manager does (Alt+F4), asks the
    // close question first: "Exit" stops the run and the window goes once it has ended, nothing left
    // behind; "Minimize to Tray" and Cancel leave the run going.
    void closeDuringARunAsksFirst_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::addColumn<QString>("answer");
        for (bool windowManager : { false, true }) {
            const char* road = windowManager ? "window manager" : "close button";
            QTest::addRow("%s, exit", road) << windowManager << "exit";
            QTest::addRow("%s, minimise", road) << windowManager << "min";
            QTest::addRow("%s, cancel", road) << windowManager << "cancel";
        }
    }

    void closeDuringARunAsksFirst()
    {
        QFETCH(bool, windowManager);
        QFETCH(QString, answer);
        STEP(startRun());
        bool asked = false;
        ModalDriver driver([&](QWidget* dialog) {
            asked = dialog->inherits("QShowCloseDlg");
            if (answer == "cancel") {
                dialog->close();
                return;
            }
            QTest::mouseClick(dialog->findChild<QWidget*>(answer == "exit" ? "m_radioClose" : "m_radioMin"),
                Qt::LeftButton, {}, QPoint(5, 8));
            QTest::mouseClick(dialog->findChild<QWidget*>("m_btnOk"), Qt::LeftButton);
        });
        if (windowManager)
            m_window->windowHandle()->close();
        else
            click(m_window->m_btnClose);
        QTRY_VERIFY_WITH_TIMEOUT(driver.ran(), TestWait::kMs);
        QVERIFY(asked);
        if (answer != "exit") {
            if (answer == "min")
                QTRY_VERIFY_WITH_TIMEOUT(m_window->isMinimized(), TestWait::kMs);
            QTest::qWait(20);
            QVERIFY(m_window->isVisible());
            QVERIFY(MainWindow::isConverting());
            QCOMPARE(NcRecorder::count("NcStop_Converter"), 0);
            return;
        }
        // The library's stop is reached, and held: the window waits for the run's end.
        QVERIFY(m_gate->entered.tryAcquire(1, TestWait::kMs));
        QVERIFY(m_window->isVisible());
        m_gate->release();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), TestWait::kMs);
        verifyEndedCleanly();
    }

    // While the stop waits, the window is closed, a quit signal comes, or the window is destroyed (the
    // program leaves its loop otherwise): each ends once the stop is done, nothing left behind.
    void quitWhileStopping_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("window closed") << "close";
        QTest::newRow("quit signal") << "signal";
        QTest::newRow("window destroyed") << "destroy";
    }

    void quitWhileStopping()
    {
        QFETCH(QString, road);
        STEP(startRun());
        STEP(stopAndHold());
        if (road == "close") {
            QVERIFY(!m_window->close());
            QVERIFY(m_window->isVisible());
            QTest::qWait(20);
            QVERIFY(m_window->isVisible());
            m_gate->release();
            QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), TestWait::kMs);
        } else if (road == "signal") {
            bool released = false;
            QTimer::singleShot(0, this, [&] {
                m_window->quitForSignal();
                // Still in the loop while the stop waits.
                QTimer::singleShot(20, this, [&] {
                    released = true;
                    m_gate->release();
                });
            });
            QTimer guard;
            guard.setSingleShot(true);
            connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
            guard.start(TestWait::kMs);
            const int code = QCoreApplication::exec();
            guard.stop();
            QCOMPARE(code, 0);
            QVERIFY(released);
        } else {
            // Let go from another thread, as the window's end waits on the GUI thread.
            std::thread opener([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                m_gate->release();
            });
            m_window.reset();
            opener.join();
        }
        verifyEndedCleanly();
    }
};

QTEST_MAIN(tst_MainWindowStop)
#include "tst_MainWindowStop.moc"
