// A window the user asked for takes the keys even while another program's window holds the X focus, and a
// dialog gives them back to the window it came from as it closes: on a desktop with a real window manager,
// the main window on its real import, keys and clicks through the X server. Files dropped from another
// client's window (a file manager's, which keeps the X focus through the drag) open the import window with
// the keys, so Escape stops the import; Preferences and the format chooser, left for another program and
// come back to (a click, or a choice from a task bar), hand the keys to the main window as they close. A
// message the program shows by itself while the user works elsewhere leaves the keys there and asks for
// attention.

#include "EndlessSource.h"
#include "FormatWidget.h"
#include "ImportOpen.h"
#include "ImportWorker.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QConverterOperate.h"
#include "QLoadingDlg.h"
#include "QPreferencesDlg.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoPlayDlg.h"
#include "QYWMessageBox.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "XDesktop.h"
#include "XdndDrag.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace MainWindowTestSupport;

namespace {

// The user's look at the screen a moment after a window came up or went.
constexpr int kGlanceMs = 500;

// The row of a case held once the import's probe has read its file, rather than at a step of its open.
constexpr int kProbed = -1;

// How the user stops an import from its window.
enum StopRoad
{
    Escape,
    StopClicked,
    CloseButtonClicked,
    ClosedFromTheTaskBar,
};

// Runs body once on the next visible modal window of type Window, from the event loop (the window's own
// modal loop runs then), after open; false when none came or it stayed.
template <class Window>
bool onModal(const std::function<void(Window*)>& body, const std::function<void()>& open)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        poll.stop();
        ran = true;
        body(window);
    });
    poll.start();
    open();
    return QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, TestWait::kMs) && ran;
}

} // namespace

class tst_UserAskedKeys : public QObject
{
    Q_OBJECT

    XDesktop& m_desktop = *XDesktop::current();
    std::unique_ptr<MainWindow> m_window;
    unsigned long m_other = 0;

    QPoint centreOf(QWidget* w) const { return m_desktop.geometry(w->winId()).center(); }

private slots:
    void initTestCase()
    {
        freshHome();
        QApplication::setQuitOnLastWindowClosed(false);
        m_window = std::make_unique<MainWindow>();
        QVERIFY(shownWithRecord(*m_window));
        QVERIFY(m_desktop.waitForKeys(m_window.get()));
        m_other = m_desktop.showOtherWindow(QStringLiteral("Another program"));
        QVERIFY(m_other);
    }

    void cleanupTestCase() { m_window.reset(); }

    // The user works in the main window before each case.
    void init()
    {
        m_desktop.click(m_window.get(), QPoint(m_window->width() / 2, 12));
        QVERIFY(m_desktop.waitForKeys(m_window.get()));
    }

    // Files dragged from another program, whose window keeps the X focus through the drag, and dropped on the
    // main window: the import window that comes up has the keys. The user stops the import there, by
    // Escape, a click on Stop or closing the window from the task bar, while the file's probe reads on or,
    // once the probe has passed, while its open does: the import ends, nothing is told as failed, and the
    // next import works.
    void droppedFilesOpenTheImportWindowWithTheKeys_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<bool>("whileOpening");
        for (const bool opening : { false, true }) {
            const char* reading = opening ? "the open reading" : "the probe reading";
            QTest::addRow("Escape, %s", reading) << int(Escape) << opening;
            QTest::addRow("Stop clicked, %s", reading) << int(StopClicked) << opening;
            QTest::addRow("closed from the task bar, %s", reading) << int(ClosedFromTheTaskBar) << opening;
        }
    }

    void droppedFilesOpenTheImportWindowWithTheKeys()
    {
        QFETCH(int, road);
        QFETCH(bool, whileOpening);
        QVERIFY(m_desktop.goTo(m_other));
        QTest::qWait(kGlanceMs);
        // A source whose probe or open reads until it is stopped keeps the import window up.
        QTemporaryDir folder;
        EndlessSource slow(folder.path(), "slow.mpg", EndlessSource::dvdHead());
        QVERIFY(slow.isValid());
        const QString title = folder.path() + "/title.vob";
        const QString healthy = folder.path() + "/healthy.mp4";
        QVERIFY(QFile::copy(TestEnv::fixture("dvd_title.vob"), title));
        QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), healthy));
        if (whileOpening) {
            // The probe passes on the title whose head the slow source starts with.
            m_window->importWorker()->setProbe([&](const QString& path) {
                YwVideoConvertItem* item = ImportWorker::probeFile(path == slow.path() ? title : path);
                if (item)
                    item->m_filePath = path;
                return item;
            });
        }
        MessageBoxAnswerer boxes;
        XdndDrag drag;
        bool keys = false;
        bool stopped = false;
        QString focus;
        const bool came = onModal<QLoadingDlg>(
            [&](QLoadingDlg* dialog) {
                keys = m_desktop.waitForKeys(dialog);
                focus = m_desktop.describeFocus();
                QVERIFY(QTest::qWaitFor([&] { return slow.reading(); }, TestWait::kMs));
                const QPointer<QLoadingDlg> import(dialog);
                if (road == Escape)
                    m_desktop.key(Qt::Key_Escape);
                else if (road == StopClicked)
                    m_desktop.click(dialog->findChild<QAbstractButton*>(QStringLiteral("m_btnCancel")));
                else
                    m_desktop.close(dialog->winId());
                stopped = QTest::qWaitFor([&] { return !import || !import->isVisible(); }, TestWait::kMs);
                if (import && import->isVisible())
                    import->OnCloseStop();
            },
            [&] { drag.dropOn(m_window->winId(), centreOf(m_window.get()), { slow.path() }); });
        // Should the import go on, the source is let go after a while, so that the case fails rather than
        // hangs.
        const bool ended = QTest::qWaitFor([this] { return !m_window->isImporting(); }, TestWait::kMs);
        const bool reachedAnEnd = slow.release();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isImporting(), TestWait::kMs);
        m_window->importWorker()->setProbe(&ImportWorker::probeFile);
        QVERIFY2(came,
            qPrintable(
                QStringLiteral("no import window came up (the drag ended %1)").arg(int(drag.outcome()))));
        QVERIFY2(keys, qPrintable("the import window had not the keys: the X focus on " + focus));
        QVERIFY2(stopped, "the import window stayed up");
        QVERIFY(reachedAnEnd);
        QVERIFY2(ended, "the import went on after the user stopped it");
        QVERIFY2(m_window->importWorker()->stopRequested(), "the import was not stopped");
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(boxes.texts(), QStringList());

        m_window->addImportFile(QStringList { healthy });
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isImporting(), TestWait::kMs);
        QCOMPARE(YwVideoConvertManager::getConvertManagerObject(nullptr)->GetItemCount(), 1);
        QCOMPARE(YwVideoConvertManager::getConvertManagerObject(nullptr)->GetItem(0)->m_filePath, healthy);
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A media file that opens whole is imported over three segments of a source. The user stops the
    // import by each road through the window manager once its probe has read the file, or while its open
    // waits before each step of its end: the file is not taken, so the segments, the cut bar's segment and
    // the source in the player stay as they were, and nothing is told as failed. Imported again without a
    // stop, the same file replaces the work.
    void stopAtEachStepOfAnImportKeepsTheSegments_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("step");
        const QList<QPair<int, const char*>> steps { { kProbed, "probed" },
            { int(ImportOpen::Step::Returned), "open returned" },
            { int(ImportOpen::Step::Closing), "closing" }, { int(ImportOpen::Step::Ending), "ending" } };
        const QList<QPair<StopRoad, const char*>> roads { { Escape, "Escape" },
            { StopClicked, "Stop clicked" }, { CloseButtonClicked, "close button clicked" },
            { ClosedFromTheTaskBar, "closed from the task bar" } };
        for (const auto& road : roads) {
            for (const auto& step : steps)
                QTest::addRow("%s, %s", road.second, step.second) << int(road.first) << step.first;
        }
    }

    void stopAtEachStepOfAnImportKeepsTheSegments()
    {
        QFETCH(int, road);
        QFETCH(int, step);
        QTemporaryDir folder;
        const QString source = folder.path() + "/source.mp4";
        const QString other = folder.path() + "/another.mp4";
        QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), source));
        QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), other));

        m_window->addImportFile(QStringList { source });
        QTRY_VERIFY_WITH_TIMEOUT(
            m_window->m_videoItemDlg->rows().size() == 1 && !m_window->isImporting(), TestWait::kMs);
        QVERIFY(cutIntoThree(*m_window));
        QVideoPlayDlg* player = m_window->m_videoPlayDlg;
        player->OnBtnPause();
        player->PlaySeek(4000000);
        QTRY_VERIFY_WITH_TIMEOUT(!player->isSeeking() && player->playTime() == 4000000, TestWait::kMs);
        const Work work = workOf(*m_window);
        QCOMPARE(work.ranges.size(), 3);
        QCOMPARE(work.path, source);

        MessageBoxAnswerer boxes;
        bool reached = false;
        bool stopped = false;
        {
            const std::unique_ptr<HeldStep> held = step == kProbed
                ? std::make_unique<HeldStep>()
                : std::make_unique<HeldStep>(ImportOpen::Step(step));
            if (step == kProbed) {
                HeldStep* probe = held.get();
                m_window->importWorker()->setProbe([probe, other](const QString& path) {
                    YwVideoConvertItem* item = ImportWorker::probeFile(path);
                    if (path == other)
                        probe->hold();
                    return item;
                });
            }
            const bool came = onModal<QLoadingDlg>(
                [&](QLoadingDlg* dialog) {
                    QVERIFY(m_desktop.waitForKeys(dialog));
                    reached = QTest::qWaitFor([&] { return held->reached(); }, TestWait::kMs);
                    const QPointer<QLoadingDlg> import(dialog);
                    if (road == Escape)
                        m_desktop.key(Qt::Key_Escape);
                    else if (road == StopClicked)
                        m_desktop.click(dialog->findChild<QAbstractButton*>(QStringLiteral("m_btnCancel")));
                    else if (road == CloseButtonClicked)
                        m_desktop.click(dialog->closeButton());
                    else
                        m_desktop.close(dialog->winId());
                    stopped = QTest::qWaitFor([&] { return !import || !import->isVisible(); }, TestWait::kMs);
                    held->letGo();
                    if (import && import->isVisible())
                        import->OnCloseStop();
                },
                [&] { m_window->addImportFile(QStringList { other }); });
            held->letGo();
            QTRY_VERIFY_WITH_TIMEOUT(!m_window->isImporting(), TestWait::kMs);
            m_window->importWorker()->setProbe(&ImportWorker::probeFile);
            QVERIFY2(came, "no import window came up");
        }
        QVERIFY2(reached, "the import never reached the step");
        QVERIFY2(stopped, "the import window stayed up");
        QVERIFY(m_window->importWorker()->stopRequested());
        QCOMPARE(boxes.texts(), QStringList());
        STEP(compareWork(workOf(*m_window), work));

        // Not stopped, the file opens whole.
        m_window->addImportFile(QStringList { other });
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isImporting(), TestWait::kMs);
        const Work opened = workOf(*m_window);
        QCOMPARE(opened.path, other);
        QCOMPARE(opened.items.size(), 1);
        QCOMPARE(opened.items.first()->m_filePath, other);
        QCOMPARE(opened.inCutBar, opened.items.first());
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A conversion fails while the user works in another program: its message leaves the keys there and
    // asks for attention, as a task bar reads it (_NET_WM_STATE, the urgency hint), until the user comes.
    void failureMessageAsksForAttention()
    {
        QTemporaryDir out;
        const QString source = out.path() + "/source.mp4";
        QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), source));
        m_window->addImportFile(QStringList { source });
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isImporting(), TestWait::kMs);
        YwVideoConvertItem* item = YwVideoConvertManager::getConvertManagerObject(nullptr)->GetItem(0);
        QVERIFY(item);
        // A file where the output's folder goes fails the run.
        const QString root = QConverterOperate::getConverterPath();
        QConverterOperate::setConverterPath(out.path() + "/root/");
        QConverterOperate::setAdjustFileName(item->m_videoName, item->m_fileExt);
        QVERIFY(QDir().mkpath(out.path() + "/root"));
        QFile blocker(QDir::cleanPath(QConverterOperate::getOutputDir()));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto* convert
            = m_window->m_videoCutToolbar->findChild<QAbstractButton*>(QStringLiteral("m_btnConvert"));
        QVERIFY(convert);
        // The user, last in the main window, goes to the other program while the run starts (as one asked
        // for a moment before) and fails.
        QVERIFY(m_desktop.goTo(m_other));
        QTest::qWait(kGlanceMs);
        bool asked = false;
        bool away = false;
        bool askedAfterAGlance = false;
        bool back = false;
        bool cleared = false;
        QString text;
        const bool came = onModal<QYWMessageBox>(
            [&](QYWMessageBox* box) {
                text = box->getMessage();
                const unsigned long id = box->winId();
                const auto asking = [&] { return m_desktop.demandsAttention(id) && m_desktop.urgent(id); };
                asked = QTest::qWaitFor(asking, TestWait::kMs);
                QTest::qWait(kGlanceMs);
                away = m_desktop.focusIn(m_other);
                askedAfterAGlance = asking();
                m_desktop.click(box, QPoint(box->width() / 2, 8));
                back = m_desktop.waitForKeys(box);
                cleared = QTest::qWaitFor([&] { return !m_desktop.urgent(id); }, TestWait::kMs);
                const QPointer<QYWMessageBox> open(box);
                m_desktop.key(Qt::Key_Escape);
                if (open && open->isVisible())
                    open->done(0);
            },
            [convert] { convert->click(); });
        QConverterOperate::setConverterPath(root);
        QVERIFY2(came, "no message came");
        QVERIFY2(text.startsWith(QStringLiteral("File conversion failed")), qPrintable(text));
        QVERIFY2(away, qPrintable("the message took the keys: the X focus on " + m_desktop.describeFocus()));
        QVERIFY2(asked, "the message did not ask for attention");
        QVERIFY2(askedAfterAGlance, "the message stopped asking for attention while the user was away");
        QVERIFY2(back, "a click did not give the message the keys");
        QVERIFY2(cleared, "the urgency stayed after the user came to the message");
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->m_videoItemDlg->isConverting(), TestWait::kMs);
    }

    // Preferences and the format chooser, opened from the main window, left for another program and come
    // back to: as they close, the keys go back to the main window.
    void dialogsGiveTheKeysBackToTheMainWindow_data()
    {
        QTest::addColumn<bool>("chooser");
        QTest::addColumn<bool>("byClick");
        QTest::newRow("Preferences, back by a click") << false << true;
        QTest::newRow("Preferences, back from the task bar") << false << false;
        QTest::newRow("format chooser, back by a click") << true << true;
        QTest::newRow("format chooser, back from the task bar") << true << false;
    }

    void dialogsGiveTheKeysBackToTheMainWindow()
    {
        QFETCH(bool, chooser);
        QFETCH(bool, byClick);
        bool had = false;
        bool left = false;
        bool back = false;
        bool closed = false;
        const auto body = [&](QWidget* dialog) {
            had = m_desktop.waitForKeys(dialog);
            left = m_desktop.goTo(m_other);
            QTest::qWait(kGlanceMs);
            // The dialog's title band: a click there changes nothing in it.
            if (byClick)
                m_desktop.click(dialog, QPoint(dialog->width() / 2, 8));
            else
                m_desktop.activate(dialog->winId());
            back = m_desktop.waitForKeys(dialog);
            const QPointer<QWidget> open(dialog);
            m_desktop.key(Qt::Key_Escape);
            closed = QTest::qWaitFor([&] { return !open || !open->isVisible(); }, TestWait::kMs);
            if (open && open->isVisible())
                open->close();
        };
        bool ran = false;
        if (chooser) {
            ran = onModal<FormatWidget>(body, [this] { m_window->OnFormatDlg(); });
        } else {
            ran = onModal<QPreferencesDlg>(body, [this] { m_window->ActOnPreferDlg(); });
        }
        QVERIFY2(ran, "the dialog did not open");
        QVERIFY2(had, "the dialog had not the keys as it opened");
        QVERIFY2(left, "the other program did not get the keys");
        QVERIFY2(back, "the dialog did not get the keys back");
        QVERIFY2(closed, "Escape did not close the dialog");
        QVERIFY2(m_desktop.waitForKeys(m_window.get()),
            qPrintable("the keys did not come back to the main window: the X focus on "
                + m_desktop.describeFocus()));
    }
};

XDESKTOP_TEST_MAIN(tst_UserAskedKeys)
#include "tst_UserAskedKeys.moc"
