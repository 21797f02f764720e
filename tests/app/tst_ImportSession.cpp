// The import's GUI side on the real panels without the main window: files taken over in the order
// probed, failures told once, Stop from the progress dialog (never told as a failure), a second import
// refused meanwhile, the time line's pictures for the last file only, failed files that keep the work and its
// time line, the single-file import, and a shut-down while the worker is stuck in an open.

#include "AttributeSetting.h"
#include "EndlessSource.h"
#include "ImportSession.h"
#include "ImportWorker.h"
#include "MainWindowTestSupport.h"
#include "NorvaCodec.h"
#include "NorvaLibrary.h"
#include "QLoadingDlg.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoPlayDlg.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "ThumbnailStrip.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace MainWindowTestSupport;

namespace {

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

QString copyFixture(const QString& name, const QString& to)
{
    QFile::remove(to);
    QDir().mkpath(QFileInfo(to).path());
    return QFile::copy(TestEnv::fixture(name), to) ? to : QString();
}

QByteArray endlessHead()
{
    QFile vob(TestEnv::fixture("dvd_title.vob"));
    return vob.open(QIODevice::ReadOnly) ? vob.read(4096) : QByteArray();
}

// Stop's answer on the GUI thread: it waits for no open or probe, so only a loaded machine's scheduling
// counts, far below what the open or probe it stops would take by itself.
constexpr qint64 kStopAnswerMs = 2000;
// How long the busy probe holds on unless Stop lets it go.
constexpr int kBusyProbeMs = 15000;

// Waits (without the event loop) until cond holds; false after the timeout.
template <typename F> bool waitBlocking(F cond, int ms = TestWait::kMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!cond()) {
        if (timer.elapsed() > ms)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The three panels an import fills, stacked in a window of their own.
struct Panels
{
    QWidget window;
    QVideoPlayDlg* player = nullptr;
    QVideoCutDlg* cutBar = nullptr;
    QVideoCutManageDlg* list = nullptr;

    Panels()
    {
        auto* layout = new QVBoxLayout(&window);
        player = new QVideoPlayDlg(&window);
        player->setMinimumHeight(300);
        cutBar = new QVideoCutDlg(&window);
        cutBar->setFixedHeight(110);
        list = new QVideoCutManageDlg(&window);
        layout->addWidget(player);
        layout->addWidget(cutBar);
        layout->addWidget(list);
        window.resize(720, 702);
    }

    ImportSession::Parts parts() { return { &window, player, cutBar, list, {} }; }

    QStringList listed() const
    {
        QStringList paths;
        for (QVideoConvertItem* row : list->rows())
            paths << row->getItemInfo()->m_filePath;
        return paths;
    }
};

// How a file that does not play comes after the work: imported alone on the GUI thread, in an import of its
// own, or after the work's file in the same import.
enum Road
{
    Alone,
    InAnImport,
    AfterItInOneImport,
};

// The worker's reports handed back in, as the main window does through its own slots.
void wire(ImportSession& session)
{
    QObject::connect(session.worker(), &ImportWorker::probed, &session, &ImportSession::take);
    QObject::connect(session.worker(), &ImportWorker::finished, &session, &ImportSession::complete);
}

} // namespace

class tst_ImportSession : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Panels> m_panels;
    std::unique_ptr<ImportSession> m_session;

private slots:
    void initTestCase()
    {
        freshHome();
        NcSetGlobalFlags_Global(1, 1);
        static const int formats[] = { 0, 30 };
        NcSetVideoFrameFormats_Global(formats, 2);
        // The rows read the output record.
        AttributeSetting* s = AttributeSetting::createShared();
        *s = AttributeSetting();
        s->fileFormat = "mp4";
        s->fileExtend = "mp4";
    }

    void init()
    {
        items()->ClearItems();
        m_panels = std::make_unique<Panels>();
        m_session = std::make_unique<ImportSession>(m_panels->parts());
        wire(*m_session);
        m_panels->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_panels->window, TestWait::kMs));
    }

    void cleanup()
    {
        m_session->shutDown();
        m_session.reset();
        m_panels.reset();
        items()->ClearItems();
    }

    // The files opened are listed in the order given, the last one in the cut bar; a file that did not
    // open is told once; the dialog is gone once the import has returned.
    void importsInOrder()
    {
        const QString d = m_dir.path() + "/order/";
        const QString video = copyFixture("h264_aac.mp4", d + "video.mp4");
        const QString broken = copyFixture("random_bytes.mp4", d + "broken.mp4");
        const QString audio = copyFixture("audio.flac", d + "audio.flac");
        MessageBoxAnswerer boxes;
        m_session->importFiles({ video, broken, audio });
        QTRY_VERIFY_WITH_TIMEOUT(!m_session->isImporting(), TestWait::kMs);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList { "Open file failed. " }, TestWait::kMs);
        QCOMPARE(m_panels->listed(), QStringList({ video, audio }));
        QCOMPARE(items()->GetItemCount(), 2);
        QCOMPARE(m_panels->cutBar->getItemInfo(), items()->GetItem(1));
        QVERIFY(items()->GetItem(0)->m_duration > 0);
        QVERIFY(!m_panels->window.findChild<QLoadingDlg*>());

        // The next import starts from an empty workspace.
        m_session->importFiles({ audio });
        QTRY_VERIFY_WITH_TIMEOUT(!m_session->isImporting(), TestWait::kMs);
        QCOMPARE(m_panels->listed(), QStringList { audio });
        QCOMPARE(boxes.texts(), QStringList { "Open file failed. " });
    }

    // Stop while the second file's probe reads on: the first file is kept, the stopped one is not told as
    // a failure, nothing after it starts; a second import asked for meanwhile is refused.
    void stopKeepsWhatWasProbedBefore()
    {
        const QString first = copyFixture("h264_aac.mp4", m_dir.path() + "/stop/first.mp4");
        const QString later = copyFixture("audio.flac", m_dir.path() + "/stop/later.flac");
        EndlessSource slow(m_dir.path() + "/stop", "slow.mpg", endlessHead());
        QVERIFY(slow.isValid());
        MessageBoxAnswerer boxes;
        bool stopped = false;
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<QLoadingDlg*>(modal);
            QVERIFY(dialog);
            QVERIFY(waitBlocking([&] { return slow.reading(); }));
            QVERIFY(m_session->isImporting());
            m_session->importFiles({ later });
            m_session->importFile(later);
            dialog->findChild<QAbstractButton*>("m_btnCancel")->click();
            stopped = true;
        });
        m_session->importFiles({ first, slow.path(), later });
        QVERIFY(stopped);
        QTRY_VERIFY_WITH_TIMEOUT(!m_session->isImporting(), TestWait::kMs);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(m_session->worker()->stopRequested());
        QCOMPARE(m_panels->listed(), QStringList { first });
        QCOMPARE(m_panels->cutBar->getItemInfo(), items()->GetItem(0));
        // Taken after the stop, with the abort switch down: the picture is there.
        QVERIFY(items()->GetItem(0)->m_coverImage && !items()->GetItem(0)->m_coverImage->isNull());
    }

    // A file whose open in the player reads on and on (past a probe that passed): while it reads, the
    // window goes on running its timers and drawing, and Stop cuts the open short; the work is kept and
    // the stopped file is not told as a failure. Should the open hold the window up, the source is let go
    // after a while, so that the case fails rather than hangs.
    void stopEndsAnOpenThatReadsOn()
    {
        const QString d = m_dir.path() + "/opening/";
        const QString kept = copyFixture("h264_aac.mp4", d + "kept.mp4");
        const QString title = copyFixture("dvd_title.vob", d + "title.vob");
        EndlessSource slow(d, "slow.mpg", endlessHead());
        QVERIFY(slow.isValid());
        m_session->importFile(kept);
        QCOMPARE(m_panels->listed(), QStringList { kept });
        YwVideoConvertItem* work = items()->GetItem(0);
        // The probe passes on the title whose head the slow source starts with.
        m_session->worker()->setProbe([&](const QString& path) {
            YwVideoConvertItem* item = ImportWorker::probeFile(path == slow.path() ? title : path);
            if (item)
                item->m_filePath = path;
            return item;
        });
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
        tick.start(10);
        std::atomic<bool> ended { false };
        std::atomic<bool> letGo { false };
        std::thread watchdog([&] {
            if (!waitBlocking([&] { return ended.load(); }, 10000)) {
                letGo = true;
                slow.release();
            }
        });
        MessageBoxAnswerer boxes;
        bool ranWhileReading = false;
        bool stoppedWhileReading = false;
        qint64 stopMs = -1;
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<QLoadingDlg*>(modal);
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitFor([&] { return slow.reading(); }, TestWait::kMs));
            const int before = ticks;
            ranWhileReading = QTest::qWaitFor([&] { return ticks > before + 5; }, TestWait::kMs) && !letGo;
            QElapsedTimer stop;
            stop.start();
            dialog->findChild<QAbstractButton*>("m_btnCancel")->click();
            stopMs = stop.elapsed();
            stoppedWhileReading = !letGo;
        });
        m_session->importFiles({ slow.path() });
        QTRY_VERIFY_WITH_TIMEOUT(!m_session->isImporting(), TestWait::kMs);
        ended = true;
        watchdog.join();
        QVERIFY(driver.ran());
        QVERIFY2(ranWhileReading, "the window stood still while the file opened");
        QVERIFY2(stoppedWhileReading, "Stop came only after the open had ended by itself");
        qInfo("Stop ended the open in %lld ms", stopMs);
        QVERIFY2(stopMs < kStopAnswerMs, qPrintable(QStringLiteral("Stop took %1 ms").arg(stopMs)));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_panels->listed(), QStringList { kept });
        QCOMPARE(items()->GetItemCount(), 1);
        QCOMPARE(items()->GetItem(0), work);
        QCOMPARE(m_panels->player->videoPath(), kept);
        QCOMPARE(m_panels->player->getPlayLength(), work->m_duration);
    }

    // A probe that the abort switch does not reach at once (FFmpeg decoding a large picture): Stop answers
    // without waiting for it, the switch stays up until it has ended, and the import then ends as a
    // stopped one. Should Stop wait, the probe is let go after a while, so that the case fails rather than
    // hangs.
    void stopWaitsForNoProbe()
    {
        const QString busy = copyFixture("h264_aac.mp4", m_dir.path() + "/busy/busy.mp4");
        std::atomic<bool> probing { false };
        std::atomic<bool> letGo { false };
        m_session->worker()->setProbe([&](const QString& path) {
            probing = true;
            waitBlocking([&] { return letGo.load(); }, kBusyProbeMs);
            return ImportWorker::probeFile(path);
        });
        MessageBoxAnswerer boxes;
        qint64 stopMs = -1;
        bool heldAfterStop = false;
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<QLoadingDlg*>(modal);
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitFor([&] { return probing.load(); }, TestWait::kMs));
            QElapsedTimer stop;
            stop.start();
            dialog->findChild<QAbstractButton*>("m_btnCancel")->click();
            stopMs = stop.elapsed();
            heldAfterStop = NorvaLibrary::IsInterruptHeld();
            letGo = true;
        });
        m_session->importFiles({ busy });
        QVERIFY(driver.ran());
        qInfo("Stop answered in %lld ms beside a busy probe", stopMs);
        QVERIFY2(stopMs < kStopAnswerMs, qPrintable(QStringLiteral("Stop took %1 ms").arg(stopMs)));
        QVERIFY(heldAfterStop);
        QTRY_VERIFY_WITH_TIMEOUT(!m_session->isImporting(), TestWait::kMs);
        QVERIFY(m_session->worker()->stopRequested());
        QTRY_VERIFY_WITH_TIMEOUT(!NorvaLibrary::IsInterruptHeld(), TestWait::kMs);
    }

    // The time line's pictures are made for the file an import ends on: a file that the next one replaces
    // gets none, even while the next one is slow to probe; the last one gets its ten.
    void stripOnlyForTheFileTheImportEndsOn()
    {
        const QString first = copyFixture("h264_aac.mp4", m_dir.path() + "/strip/first.mp4");
        const QString last = copyFixture("h264_aac.mp4", m_dir.path() + "/strip/last.mp4");
        std::atomic<int> pictures { 0 };
        connect(
            m_panels->list, &QVideoCutManageDlg::seedLineImage, this, [&](const QImage&, int) { ++pictures; },
            Qt::DirectConnection);
        QList<int> generations;
        connect(m_panels->list, &QVideoCutManageDlg::seedLineImage, this,
            [&](const QImage&, int generation) { generations << generation; });
        m_session->worker()->setProbe([&](const QString& path) {
            // The first file is listed meanwhile: a strip made for it would have a picture by then.
            if (path == last)
                waitBlocking([&] { return pictures > 0; }, 1000);
            return ImportWorker::probeFile(path);
        });
        m_session->importFiles({ first, last });
        QTRY_VERIFY_WITH_TIMEOUT(!m_session->isImporting(), TestWait::kMs);
        QCOMPARE(m_panels->listed(), QStringList({ first, last }));
        const int current = int(m_panels->list->getFileID());
        QTRY_COMPARE_WITH_TIMEOUT(generations.count(current), ThumbnailStrip::kSlots, TestWait::kMs);
        QCOMPARE(generations.size(), ThumbnailStrip::kSlots);
    }

    // An import whose files all fail leaves the work with its time line as they were: no pictures made
    // again, none lost. One whose first file fails replaces the work with the next that opens, and the
    // time line's pictures are made for that one only.
    void failedFilesKeepTheTimeLine()
    {
        const QString d = m_dir.path() + "/keptline/";
        const QString kept = copyFixture("h264_aac.mp4", d + "kept.mp4");
        const QString broken = copyFixture("random_bytes.mp4", d + "broken.mp4");
        const QString next = copyFixture("h264_aac.mp4", d + "next.mp4");
        QList<int> generations;
        connect(m_panels->list, &QVideoCutManageDlg::seedLineImage, this,
            [&](const QImage&, int generation) { generations << generation; });
        MessageBoxAnswerer boxes;
        m_session->importFiles({ kept });
        QTRY_VERIFY_WITH_TIMEOUT(!m_session->isImporting(), TestWait::kMs);
        const int keptLine = int(m_panels->list->getFileID());
        QTRY_COMPARE_WITH_TIMEOUT(generations.count(keptLine), ThumbnailStrip::kSlots, TestWait::kMs);
        YwVideoConvertItem* keptItem = items()->GetItem(0);

        m_session->importFiles({ broken });
        QTRY_VERIFY_WITH_TIMEOUT(!m_session->isImporting(), TestWait::kMs);
        QCOMPARE(boxes.texts(), QStringList { "Open file failed. " });
        QCOMPARE(m_panels->listed(), QStringList { kept });
        QCOMPARE(m_panels->cutBar->getItemInfo(), keptItem);
        QCOMPARE(int(m_panels->list->getFileID()), keptLine);
        QTest::qWait(200);
        QCOMPARE(generations.size(), ThumbnailStrip::kSlots);

        generations.clear();
        m_session->importFiles({ broken, next });
        QTRY_VERIFY_WITH_TIMEOUT(!m_session->isImporting(), TestWait::kMs);
        QCOMPARE(boxes.texts(), QStringList({ "Open file failed. ", "Open file failed. " }));
        QCOMPARE(m_panels->listed(), QStringList { next });
        QCOMPARE(m_panels->cutBar->getItemInfo(), items()->GetItem(0));
        const int nextLine = int(m_panels->list->getFileID());
        QTRY_COMPARE_WITH_TIMEOUT(generations.count(nextLine), ThumbnailStrip::kSlots, TestWait::kMs);
        QCOMPARE(generations.size(), ThumbnailStrip::kSlots);
    }

    // One file opened on this thread: listed and in the cut bar; a refused or broken one leaves the work
    // as it was.
    void singleFile_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("listed");
        QTest::newRow("video") << "h264_aac.mp4"
                               << "one.mp4" << true;
        QTest::newRow("refused suffix") << "h264_aac.mp4"
                                        << "book.aax" << false;
        QTest::newRow("broken") << "random_bytes.mp4"
                                << "broken.mp4" << false;
    }

    void singleFile()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QFETCH(bool, listed);
        const QString kept = copyFixture("audio.flac", m_dir.path() + "/single/kept.flac");
        m_session->importFile(kept);
        QCOMPARE(m_panels->listed(), QStringList { kept });
        const QString path = copyFixture(fixture, m_dir.path() + "/single/" + name);
        m_session->importFile(path);
        QCOMPARE(m_panels->listed(), QStringList { listed ? path : kept });
        QCOMPARE(items()->GetItemCount(), 1);
        QCOMPARE(m_panels->cutBar->getItemInfo(), items()->GetItem(0));
        QVERIFY(!m_session->isImporting());
    }

    // A file that passes the probe and then does not open in the player (no sound it can play, nothing
    // but subtitles, a sound header over media data that decodes to nothing) leaves the work as it was:
    // the source in the player, paused where it stood, its segment and the cut bar's segment, whether it
    // came alone or in an import.
    void unplayedFileKeepsTheWork_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<QString>("fixture");
        for (int road : { Alone, InAnImport, AfterItInOneImport }) {
            const char* name = road == Alone ? "alone"
                : road == InAnImport         ? "in an import"
                                             : "after it, one import";
            QTest::addRow("%s, low rate sound", name) << road << "low_rate.wav";
            QTest::addRow("%s, subtitles only", name) << road << "edit_cue.srt";
            QTest::addRow("%s, media data zeroed", name) << road << "media_zeroed.mp4";
            QTest::addRow("%s, cut inside the first picture", name) << road << "media_cut.mp4";
        }
    }

    void unplayedFileKeepsTheWork()
    {
        QFETCH(int, road);
        QFETCH(QString, fixture);
        const QString kept = copyFixture("h264_aac.mp4", m_dir.path() + "/unplayed/kept.mp4");
        const QString unplayed = copyFixture(fixture, m_dir.path() + "/unplayed/not played " + fixture);
        MessageBoxAnswerer boxes;
        if (road == AfterItInOneImport) {
            // The good file is the work by the time the later one fails: nothing of it may go.
            m_session->importFiles({ kept, unplayed });
            QTRY_VERIFY_WITH_TIMEOUT(!m_session->isImporting(), TestWait::kMs);
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList { "Open file failed. " }, TestWait::kMs);
            QCOMPARE(m_panels->listed(), QStringList { kept });
            QCOMPARE(items()->GetItemCount(), 1);
            QCOMPARE(m_panels->cutBar->getItemInfo(), items()->GetItem(0));
            QCOMPARE(m_panels->player->videoPath(), kept);
            QVERIFY(m_panels->player->getPlayLength() > 0);
            QCOMPARE(items()->GetItem(0)->m_duration, m_panels->player->getPlayLength());
            return;
        }
        m_session->importFile(kept);
        QCOMPARE(m_panels->listed(), QStringList { kept });
        YwVideoConvertItem* work = items()->GetItem(0);
        QVideoPlayDlg* player = m_panels->player;
        const uint64_t length = player->getPlayLength();
        QVERIFY(length > 0);
        // Paused at 4 s.
        player->OnBtnPause();
        player->PlaySeek(4000000);
        QTRY_VERIFY_WITH_TIMEOUT(!player->isSeeking() && player->playTime() == 4000000, TestWait::kMs);
        QVERIFY(!player->isPlaying());
        if (road == Alone) {
            m_session->importFile(unplayed);
        } else {
            m_session->importFiles({ unplayed });
            QTRY_VERIFY_WITH_TIMEOUT(!m_session->isImporting(), TestWait::kMs);
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList { "Open file failed. " }, TestWait::kMs);
        }
        QCOMPARE(m_panels->listed(), QStringList { kept });
        QCOMPARE(items()->GetItemCount(), 1);
        QCOMPARE(items()->GetItem(0), work);
        QCOMPARE(m_panels->cutBar->getItemInfo(), work);
        QCOMPARE(player->videoPath(), kept);
        QCOMPARE(player->getPlayLength(), length);
        QCOMPARE(player->playTime(), uint64_t(4000000));
        QVERIFY(!player->isPlaying());
    }

    // Shut down while files the worker handed over are still on their way to the session (their reports
    // queued, the worker blocked in the next open): each is either the session's, listed, or deleted.
    void shutDownWithFilesOnTheirWay()
    {
        const QString d = m_dir.path() + "/way/";
        QStringList files;
        for (const char* name : { "a.mp4", "b.mp4", "c.mp4" })
            files << copyFixture("h264_aac.mp4", d + name);
        EndlessSource slow(d, "endless.mpg", endlessHead());
        QVERIFY(slow.isValid());
        QList<QPointer<YwVideoConvertItem>> handed;
        connect(
            m_session->worker(), &ImportWorker::probed, this,
            [&](YwVideoConvertItem* item) { handed << item; }, Qt::DirectConnection);
        ModalDriver driver([&](QWidget* modal) {
            QVERIFY(waitBlocking([&] { return slow.reading(); }));
            static_cast<QDialog*>(modal)->done(0);
        });
        m_session->importFiles(files + QStringList { slow.path() });
        QVERIFY(driver.ran());
        QCOMPARE(handed.size(), 3);
        m_session->shutDown();
        for (const QPointer<YwVideoConvertItem>& item : handed)
            QVERIFY(!item || items()->GetItemList().contains(item.data()));
    }

    // Shut down while the dialog's loop has been left and the worker waits in an open that never ends by
    // itself: the worker is stopped and joined, and the abort switch is down again.
    void shutDownWhileTheWorkerBlocks()
    {
        QVERIFY(QDir().mkpath(m_dir.path() + "/gone"));
        EndlessSource slow(m_dir.path() + "/gone", "endless.mpg", endlessHead());
        QVERIFY(slow.isValid());
        ModalDriver driver([&](QWidget* modal) {
            QVERIFY(waitBlocking([&] { return slow.reading(); }));
            static_cast<QDialog*>(modal)->done(0);
        });
        m_session->importFiles({ slow.path() });
        QVERIFY(driver.ran());
        QVERIFY(m_session->isImporting());
        m_session->shutDown();
        QVERIFY(!m_session->worker()->isStarted());
        QVERIFY(!m_panels->window.findChild<QLoadingDlg*>());
        YwVideoConvertItem item;
        QVERIFY(item.setVideoPath(TestEnv::fixture("h264_aac.mp4"), -1, false));
    }
};

QTEST_MAIN(tst_ImportSession)
#include "tst_ImportSession.moc"
