// The main window's file import: the open dialog, drops, refused and unopenable files, the progress
// reports, Stop, one import at a time, and a window destroyed while its worker waits on a source.

#include "EndlessSource.h"
#include "FileDialogPick.h"
#include "ImportOpen.h"
#include "ImportSession.h"
#include "ImportWorker.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "NorvaLibrary.h"
#include "QLoadingDlg.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoPlayDlg.h"
#include "QVideoSettingXml.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <sys/stat.h>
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

// A FIFO nobody writes to: opening it for reading would wait for a writer.
QString makeFifo(const QString& path)
{
    QFile::remove(path);
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

QString writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() ? path : QString();
}

// The start of a program stream: an EndlessSource made with it keeps its probe reading until stopped.
QByteArray endlessHead()
{
    QFile vob(TestEnv::fixture("dvd_title.vob"));
    return vob.open(QIODevice::ReadOnly) ? vob.read(4096) : QByteArray();
}

// Duration by ffprobe, in microseconds.
qint64 probedDuration(const QString& path)
{
    const QByteArray out = TestEnv::run(
        "ffprobe", { "-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1", path });
    return qint64(out.trimmed().toDouble() * 1e6);
}

// Drops the URLs on the window as the platform would: enter first, then the drop.
bool drop(MainWindow& w, const QList<QUrl>& urls)
{
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
    return event.isAccepted();
}

// Picks path in the open dialog of the window's Open, as a user does; false when no dialog opened.
bool pickInOpenDialog(MainWindow& w, const QString& path)
{
    ModalDriver answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        pickFile(dialog, path);
    });
    w.OnAddFile();
    return answer.ran();
}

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

// The files under a folder, by path.
QStringList filesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

class tst_MainWindowImport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void init()
    {
        freshHome();
        items()->ClearItems();
    }

    void openThroughTheFileDialog()
    {
        const QString movies = m_dir.path() + "/Movies dir é";
        const QString path = copyFixture("h264_aac.mp4", movies + "/clip one.mp4");
        QVERIFY(!path.isEmpty());
        MainWindow w;
        w.show();
        MessageBoxAnswerer boxes;
        QVERIFY(pickInOpenDialog(w, path));
        QTRY_VERIFY_WITH_TIMEOUT(!w.isImporting(), TestWait::kMs);

        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(MainWindow::open_path, movies);
        QCOMPARE(stored("Open_path", "Open_path_value"), movies);
        QCOMPARE(items()->GetItemCount(), 1);
        YwVideoConvertItem* item = items()->GetItem(0);
        QCOMPARE(item->m_filePath, path);
        QVERIFY(item->m_bSelected);
        QCOMPARE(item->trimStart(), uint64_t(0));
        QVERIFY(qAbs(qint64(item->m_duration) - probedDuration(path)) < 100000);
        QCOMPARE(item->trimEnd(), item->m_duration);
        QCOMPARE(w.m_videoCutToolbar->getItemInfo(), item);
        QVERIFY(!w.findChild<QLoadingDlg*>());

        // Cancelling the next dialog changes nothing.
        ModalDriver cancel([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
        w.OnAddFile();
        QVERIFY(cancel.ran());
        QCOMPARE(items()->GetItemCount(), 1);
        QCOMPARE(items()->GetItem(0), item);
        QCOMPARE(MainWindow::open_path, movies);

        // Once that folder has gone, the dialog opens in its nearest parent with no name typed in.
        QVERIFY(QDir(movies).removeRecursively());
        QString typed = QStringLiteral("(no dialog)");
        QString folder;
        ModalDriver look([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            const QLineEdit* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            typed = name ? name->text() : QStringLiteral("(no name field)");
            folder = dialog->directory().absolutePath();
            static_cast<QDialog*>(dialog)->reject();
        });
        w.OnAddFile();
        QVERIFY(look.ran());
        QCOMPARE(typed, QString());
        QCOMPARE(folder, QDir(m_dir.path()).absolutePath());
        QCOMPARE(items()->GetItemCount(), 1);
    }

    void dropImportsTheLastLocalFileAfterTheDrop()
    {
        const QString first = copyFixture("h264_aac.mp4", m_dir.path() + "/drop/first.mp4");
        const QString last = copyFixture("audio.flac", m_dir.path() + "/drop/last.flac");
        MainWindow w;
        MessageBoxAnswerer boxes;
        QVERIFY(drop(
            w, { QUrl::fromLocalFile(first), QUrl::fromLocalFile(last), QUrl("http://example.com/a.mp4") }));
        // Accepted at once; the import starts only after the drop has returned.
        QVERIFY(!w.isImporting());
        QCOMPARE(items()->GetItemCount(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(items()->GetItemCount(), 1, TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isImporting(), TestWait::kMs);
        QCOMPARE(items()->GetItem(0)->m_filePath, last);
        QCOMPARE(boxes.texts(), QStringList());

        // Nothing local in it: the workspace stays.
        YwVideoConvertItem* kept = items()->GetItem(0);
        drop(w, { QUrl("http://example.com/b.mp4"), QUrl("https://example.com/c.mp4") });
        QTest::qWait(100);
        QVERIFY(!w.isImporting());
        QCOMPARE(items()->GetItemCount(), 1);
        QCOMPARE(items()->GetItem(0), kept);
        QCOMPARE(boxes.texts(), QStringList());

        // While converting, drops are ignored.
        w.IsStartToConverter(true);
        drop(w, { QUrl::fromLocalFile(first) });
        QTest::qWait(100);
        QCOMPARE(items()->GetItem(0), kept);
        w.IsStartToConverter(false);
    }

    // A file that does not open leaves the work as it was, and "Open file failed. " shows: the three
    // segments (their ranges, the edit of one), the cut bar's segment, and the source in the player paused
    // where it stood. Files that pass no probe, and files that pass it but do not open in the player (no
    // sound it can play, nothing but subtitles, a sound header over media data that decodes to nothing),
    // chosen in the open dialog, dropped, or first of several: the work is still whole when that failure
    // is told, and the next file that opens replaces it.
    void failedOpenKeepsTheWork_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("fixture");
        const QStringList unprobed { "random_bytes.mp4", "zero_bytes.mp4" };
        const QStringList unplayed { "low_rate.wav", "edit_cue.srt", "media_zeroed.mp4", "media_cut.mp4" };
        for (const QString& fixture : unprobed + unplayed)
            QTest::addRow("open dialog, %s", qPrintable(fixture)) << "open dialog" << fixture;
        for (const char* fixture : { "random_bytes.mp4", "media_zeroed.mp4" })
            QTest::addRow("dropped, %s", fixture) << "dropped" << QString(fixture);
        for (const QString& fixture : unplayed)
            QTest::addRow("first of several, %s", qPrintable(fixture)) << "first of several" << fixture;
    }

    void failedOpenKeepsTheWork()
    {
        QFETCH(QString, road);
        QFETCH(QString, fixture);
        const QString source = copyFixture("h264_aac.mp4", m_dir.path() + "/kept/source.mp4");
        const QString bad = copyFixture(fixture, m_dir.path() + "/kept/not media " + fixture);
        const QString next = copyFixture("audio.flac", m_dir.path() + "/kept/next.flac");
        const std::unique_ptr<MainWindow> w = simpleModeWindow(source);
        QVERIFY(w);
        items()->GetItem(1)->m_editConfig.audio.volume = 150;
        QVideoPlayDlg* player = w->m_videoPlayDlg;
        player->OnBtnPause();
        player->PlaySeek(4000000);
        QTRY_VERIFY_WITH_TIMEOUT(!player->isSeeking() && player->playTime() == 4000000, TestWait::kMs);
        const Work work = workOf(*w);
        QCOMPARE(work.ranges.size(), 3);
        QCOMPARE(work.volumes, QList<int>({ 100, 150, 100 }));
        QVERIFY(!work.playing);

        MessageBoxAnswerer boxes;
        if (road == "first of several") {
            // The next file is probed only once the failure has been told and the work looked at then.
            std::atomic<bool> told { false };
            Work whenTold;
            w->importWorker()->setProbe([&](const QString& path) {
                if (path == next)
                    waitBlocking([&] { return told.load(); });
                return ImportWorker::probeFile(path);
            });
            QTimer look;
            connect(&look, &QTimer::timeout, this, [&] {
                if (!told && !boxes.texts().isEmpty()) {
                    whenTold = workOf(*w);
                    told = true;
                }
            });
            look.start(5);
            w->addImportFile(QStringList { bad, next });
            QTRY_VERIFY_WITH_TIMEOUT(!w->isImporting(), TestWait::kMs);
            QVERIFY(told);
            STEP(compareWork(whenTold, work));
            QCOMPARE(boxes.texts(), QStringList { "Open file failed. " });
            QCOMPARE(items()->GetItemCount(), 1);
            QCOMPARE(items()->GetItem(0)->m_filePath, next);
            QCOMPARE(player->videoPath(), next);
            return;
        }
        if (road == "dropped")
            QVERIFY(drop(*w, { QUrl::fromLocalFile(bad) }));
        else
            QVERIFY(pickInOpenDialog(*w, bad));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList { "Open file failed. " }, TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(!w->isImporting(), TestWait::kMs);
        STEP(compareWork(workOf(*w), work));

        QVERIFY(pickInOpenDialog(*w, next));
        QTRY_VERIFY_WITH_TIMEOUT(
            items()->GetItemCount() == 1 && items()->GetItem(0)->m_filePath == next, TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(!w->isImporting(), TestWait::kMs);
        QCOMPARE(w->m_videoItemDlg->rows().size(), 1);
        QCOMPARE(player->videoPath(), next);
        QCOMPARE(boxes.texts(), QStringList { "Open file failed. " });
    }

    // The row's picture: a video's first picture fitted into 120 x 120 (as ffmpeg decodes it, not the
    // probe's picture from a third of the way in); an audio file has none, so its row shows the icon.
    void importedThumbnail_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("video") << "h264_aac.mp4" << QSize(120, 90);
        QTest::newRow("audio") << "audio.flac" << QSize();
    }

    void importedThumbnail()
    {
        QFETCH(QString, fixture);
        QFETCH(QSize, size);
        const QString path = copyFixture(fixture, m_dir.path() + "/thumb/" + fixture);
        QVERIFY(!path.isEmpty());
        MainWindow w;
        MessageBoxAnswerer boxes;
        w.addImportFile(QStringList { path });
        QTRY_VERIFY_WITH_TIMEOUT(!w.isImporting(), TestWait::kMs);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(items()->GetItemCount(), 1);
        YwVideoConvertItem* item = items()->GetItem(0);
        QCOMPARE(w.m_videoItemDlg->rows().size(), 1);
        QCOMPARE(w.m_videoItemDlg->rows().first()->getItemInfo(), item);
        if (!size.isValid()) {
            QVERIFY(!item->m_coverImage);
            return;
        }
        QVERIFY(item->m_coverImage);
        QCOMPARE(item->m_coverImage->size(), size);
        const QImage shown = item->m_coverImage->convertToFormat(QImage::Format_RGB888);
        // Mean difference per channel from ffmpeg's picture at a time, at the same size.
        auto differenceAt = [&](const QString& time) {
            const QByteArray rgb = TestEnv::run("ffmpeg",
                { "-v", "error", "-ss", time, "-i", path, "-map", "0:v:0", "-frames:v", "1", "-s",
                    QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), "-pix_fmt", "rgb24", "-f",
                    "rawvideo", "-" });
            if (rgb.size() != size.width() * size.height() * 3)
                return 255.0;
            qint64 sum = 0;
            for (int y = 0; y < size.height(); ++y) {
                const uchar* line = shown.constScanLine(y);
                for (int x = 0; x < size.width() * 3; ++x)
                    sum += qAbs(int(line[x]) - int(uchar(rgb[(y * size.width()) * 3 + x])));
            }
            return double(sum) / double(rgb.size());
        };
        const double first = differenceAt("0");
        const double third = differenceAt(QString::number(item->m_duration / 3 / 1e6));
        QVERIFY2(first < 12 && first < third / 2, qPrintable(QStringLiteral("%1 %2").arg(first).arg(third)));
    }

    void badFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("imported");
        const QString d = m_dir.path() + "/bad/";
        QDir().mkpath(d + "folder.mp4");
        QTest::newRow("clip.aa") << copyFixture("h264_aac.mp4", d + "clip.aa") << false;
        QTest::newRow("clip.AAX") << copyFixture("h264_aac.mp4", d + "clip.AAX") << false;
        QTest::newRow("noextension") << copyFixture("h264_aac.mp4", d + "noextension") << false;
        QTest::newRow("brand aax") << copyFixture("brand_aax.m4a", d + "brand_aax.m4a") << false;
        QTest::newRow("zero bytes") << copyFixture("zero_bytes.mp4", d + "zero_bytes.mp4") << false;
        QTest::newRow("random bytes") << copyFixture("random_bytes.mp4", d + "random_bytes.mp4") << false;
        QTest::newRow("folder") << d + "folder.mp4" << false;
        QTest::newRow("missing") << d + "missing.mp4" << false;
        QTest::newRow("dot in a folder") << copyFixture("h264_aac.mp4", d + "a.b/noext") << true;
        // Refused at once, not waited on (a script's demuxer would open the FIFO named in it).
        QTest::newRow("FIFO") << makeFifo(d + "feed.mp4") << false;
        QTest::newRow("script naming a FIFO")
            << writeText(d + "playlist.mp4", "ffconcat version 1.0\nfile 'feed.mp4'\n") << false;
    }

    void badFiles()
    {
        QFETCH(QString, path);
        QFETCH(bool, imported);
        QVERIFY(!path.isEmpty());
        MainWindow w;
        MessageBoxAnswerer boxes;
        w.addImportFile(QStringList { path });
        QTRY_VERIFY_WITH_TIMEOUT(!w.isImporting(), TestWait::kMs);
        QTest::qWait(50);
        QCOMPARE(items()->GetItemCount(), imported ? 1 : 0);
        QCOMPARE(w.m_videoCutToolbar->getItemInfo() != nullptr, imported);
        QCOMPARE(boxes.texts(), imported ? QStringList() : QStringList { "Open file failed. " });
        QVERIFY(!w.findChild<QLoadingDlg*>());
    }

    void supportedSuffixes()
    {
        QVERIFY(!MainWindow::IsSupportSuffix(".aa"));
        QVERIFY(!MainWindow::IsSupportSuffix(".AAX"));
        QVERIFY(MainWindow::IsSupportSuffix(".a"));
        QVERIFY(MainWindow::IsSupportSuffix(".aaxx"));
        QVERIFY(MainWindow::IsSupportSuffix(".mp4"));
        QVERIFY(MainWindow::openFileFilter().startsWith("All Supported Formats(*.m4v *.avi "));
        QVERIFY(MainWindow::openFileFilter().endsWith(";;All files(*.*)"));
    }

    // The file dialog splits a filter's patterns at spaces: each must be one glob, and the first filter
    // must show the audio files the program plays as well as the videos.
    void openFilterPatternsAreGlobs()
    {
        const QStringList filters = MainWindow::openFileFilter().split(QStringLiteral(";;"));
        QVERIFY(filters.size() > 2);
        const QRegularExpression glob(QStringLiteral("^\\*\\.[A-Za-z0-9.*-]+$"));
        for (const QString& filter : filters) {
            const int open = filter.indexOf(QLatin1Char('('));
            QVERIFY2(open > 0 && filter.endsWith(QLatin1Char(')')), qPrintable(filter));
            const QStringList patterns
                = filter.mid(open + 1, filter.size() - open - 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QVERIFY2(!patterns.isEmpty(), qPrintable(filter));
            for (const QString& pattern : patterns)
                QVERIFY2(glob.match(pattern).hasMatch(), qPrintable(filter + " : " + pattern));
        }
        for (const char* audio : { "*.mp3", "*.flac", "*.wav", "*.m4a" })
            QVERIFY2(filters.first().contains(QLatin1String(audio)), audio);
    }

    // Each file's report reaches the dialog before the file's item does; addImportFile returns once the
    // import has ended.
    void countTextsInOrder()
    {
        const QString a = copyFixture("h264_aac.mp4", m_dir.path() + "/count/a.mp4");
        const QString b = copyFixture("audio.m4a", m_dir.path() + "/count/b.m4a");
        const QString c = copyFixture("audio.wav", m_dir.path() + "/count/c.wav");
        MainWindow w;
        QStringList counts;
        connect(
            &w, &MainWindow::seedConvertItem, this,
            [&](YwVideoConvertItem*) {
                QLoadingDlg* dialog = w.findChild<QLoadingDlg*>();
                counts << (dialog ? dialog->findChild<QLabel*>("m_labAdded_2")->text() : QString("none"));
            },
            Qt::QueuedConnection);
        w.addImportFile({ a, b, c });
        QVERIFY(!w.isImporting());
        // The import ends only once its last file is listed, the files in the order given.
        QCOMPARE(w.m_videoItemDlg->rows().size(), 3);
        QStringList listed;
        for (QVideoConvertItem* row : w.m_videoItemDlg->rows())
            listed << row->getItemInfo()->m_filePath;
        QCOMPARE(listed, QStringList({ a, b, c }));
        QCOMPARE(w.m_videoCutToolbar->getItemInfo(), w.m_videoItemDlg->rows().last()->getItemInfo());
        QCOMPARE(counts, QStringList({ "1/3", "2/3", "3/3" }));
        QCOMPARE(items()->GetItemCount(), 3);
    }

    // While the GUI thread is busy, the worker keeps a few files in hand, ready for the GUI's next turn,
    // and no more: files are not piled up without bound. A file counts as taken once it is listed.
    void fewFilesHandedOverAhead()
    {
        const int ahead = ImportSession::kFilesAhead;
        QStringList paths;
        for (int i = 0; i < ahead + 3; ++i)
            paths << copyFixture("audio.wav", m_dir.path() + QString("/pace/%1.wav").arg(i));
        MainWindow w;
        std::atomic<int> emitted { 0 };
        connect(
            &w, &MainWindow::seedConvertItem, this, [&](YwVideoConvertItem*) { ++emitted; },
            Qt::DirectConnection);
        int handledBefore = -1;
        int emittedMeanwhile = -1;
        ModalDriver driver([&](QWidget*) {
            // The GUI thread holds still here.
            handledBefore = w.m_videoItemDlg->rows().size();
            QVERIFY(waitBlocking([&] { return emitted >= handledBefore + ahead; }));
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            emittedMeanwhile = emitted;
        });
        w.addImportFile(paths);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isImporting(), TestWait::kMs);
        QVERIFY(handledBefore >= 0 && handledBefore < 3);
        QCOMPARE(emittedMeanwhile, handledBefore + ahead);
        QCOMPARE(int(emitted), paths.size());
        QCOMPARE(items()->GetItemCount(), paths.size());
    }

    // Stop while the second file's open waits: the first file is kept and opened (the abort switch is
    // down by then), nothing after the stop is started nor told as failed, and Open and drops meanwhile are
    // ignored.
    void stopKeepsTheFilesProbedBefore()
    {
        const QString first = copyFixture("h264_aac.mp4", m_dir.path() + "/stop/first.mp4");
        const QString later = copyFixture("audio.flac", m_dir.path() + "/stop/later.flac");
        EndlessSource slow(m_dir.path(), "slow.mpg", endlessHead());
        QVERIFY(slow.isValid());
        MainWindow w;
        w.show();
        MessageBoxAnswerer boxes;
        bool stopped = false;
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<QLoadingDlg*>(modal);
            QVERIFY(dialog);
            // The GUI thread holds still, so the first file's item is still queued when Stop is pressed.
            QVERIFY(waitBlocking([&] { return slow.reading(); }));
            // A second import is refused while this one runs; Open shows no file dialog.
            w.addImportFile(QStringList { later });
            drop(w, { QUrl::fromLocalFile(later) });
            bool fileDialogShown = false;
            QTimer::singleShot(300, [&] {
                if (auto* open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    fileDialogShown = true;
                    open->reject();
                }
            });
            w.OnAddFile();
            QVERIFY(!fileDialogShown);
            dialog->findChild<QPushButton*>("m_btnCancel")->click();
            stopped = true;
        });
        w.addImportFile({ first, slow.path(), later });
        QVERIFY(stopped);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isImporting(), TestWait::kMs);
        QTest::qWait(100);
        QCOMPARE(items()->GetItemCount(), 1);
        YwVideoConvertItem* item = items()->GetItem(0);
        QCOMPARE(item->m_filePath, first);
        QVERIFY(item->m_duration > 0);
        QVERIFY(item->m_coverImage && !item->m_coverImage->isNull());
        QCOMPARE(w.m_videoCutToolbar->getItemInfo(), item);
        // The file the user stopped did not fail.
        QCOMPARE(boxes.texts(), QStringList());

        // The switch is down: the next import works.
        w.addImportFile(QStringList { later });
        QTRY_VERIFY_WITH_TIMEOUT(!w.isImporting(), TestWait::kMs);
        QCOMPARE(items()->GetItemCount(), 1);
        QCOMPARE(items()->GetItem(0)->m_filePath, later);
        QCOMPARE(boxes.texts(), QStringList());
    }

    // Stop at each step of an open's end on its thread (the open returned, a failed source being closed,
    // the end about to be reported), for a file that opens and one that does not: neither is taken, the
    // import ends without a failure told, the abort switch comes down, and a healthy file is then imported
    // and converted.
    void stopAtEachStepOfAnOpensEnd_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("fixture");
        const QList<QPair<ImportOpen::Step, const char*>> steps { { ImportOpen::Step::Returned, "returned" },
            { ImportOpen::Step::Closing, "closing" }, { ImportOpen::Step::Ending, "ending" } };
        for (const auto& step : steps) {
            QTest::addRow("%s, not opened", step.second) << int(step.first) << "media_zeroed.mp4";
            QTest::addRow("%s, opened", step.second) << int(step.first) << "audio.flac";
        }
    }

    void stopAtEachStepOfAnOpensEnd()
    {
        QFETCH(int, step);
        QFETCH(QString, fixture);
        const QString d = m_dir.path() + QString("/steps%1/").arg(QTest::currentDataTag()).replace(' ', '_');
        const QString file = copyFixture(fixture, d + "file " + fixture);
        const QString healthy = copyFixture("h264_aac.mp4", d + "healthy.mp4");
        const QString root = d + "Converted";
        QVERIFY(QDir().mkpath(root));
        seed("OutPut_path", "path_value", root + '/');
        MainWindow w;
        QVERIFY(shownWithRecord(w));
        MessageBoxAnswerer boxes;
        bool stopped = false;
        {
            HeldStep held { ImportOpen::Step(step) };
            ModalDriver driver([&](QWidget* modal) {
                auto* dialog = qobject_cast<QLoadingDlg*>(modal);
                QVERIFY(dialog);
                // The import's turns start the open meanwhile.
                QVERIFY(QTest::qWaitFor([&] { return held.reached(); }, TestWait::kMs));
                dialog->findChild<QPushButton*>("m_btnCancel")->click();
                stopped = true;
                held.letGo();
            });
            w.addImportFile(QStringList { file });
            QVERIFY(stopped);
            QTRY_VERIFY_WITH_TIMEOUT(!w.isImporting(), TestWait::kMs);
        }
        QVERIFY(!NorvaLibrary::IsInterruptHeld());
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(items()->GetItemCount(), 0);

        // The next import and a conversion of what it brought run in full.
        w.addImportFile(QStringList { healthy });
        QTRY_VERIFY_WITH_TIMEOUT(!w.isImporting(), TestWait::kMs);
        QCOMPARE(items()->GetItemCount(), 1);
        YwVideoConvertItem* item = items()->GetItem(0);
        QCOMPARE(item->m_filePath, healthy);
        QVERIFY(item->m_coverImage && !item->m_coverImage->isNull());
        auto* convert = w.m_videoCutToolbar->findChild<QPushButton*>("m_btnConvert");
        QVERIFY(convert && convert->isEnabled());
        convert->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.m_videoItemDlg->isConverting(), TestWait::kMs);
        QCOMPARE(boxes.texts(), QStringList());
        const QStringList written = filesUnder(root);
        QCOMPARE(written.size(), 1);
        QVERIFY2(qAbs(probedDuration(written.first()) - probedDuration(healthy)) < 200000,
            qPrintable(written.first()));
    }

    // The window goes while its worker waits in an open that never ends by itself.
    void destroyedWhileTheWorkerBlocks()
    {
        EndlessSource slow(m_dir.path(), "endless.mpg", endlessHead());
        QVERIFY(slow.isValid());
        auto* w = new MainWindow;
        ModalDriver driver([&](QWidget* modal) {
            QVERIFY(waitBlocking([&] { return slow.reading(); }));
            // Leaves the modal loop without asking the import to stop.
            static_cast<QDialog*>(modal)->done(0);
        });
        w->addImportFile(QStringList { slow.path() });
        QVERIFY(driver.ran());
        QVERIFY(w->isImporting());
        delete w;
        QTest::qWait(50);
        // The abort switch is down again: a probe works.
        YwVideoConvertItem item;
        QVERIFY(item.setVideoPath(TestEnv::fixture("h264_aac.mp4"), -1, false));
    }
};

QTEST_MAIN(tst_MainWindowImport)
#include "tst_MainWindowImport.moc"
