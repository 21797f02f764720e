// The import worker on its own, on the fixtures: what it hands over for good, broken and refused files
// and in which order, the wait for each file to be taken, and a stop while a probe is under way.

#include "EndlessSource.h"
#include "ImportWorker.h"
#include "NorvaLibrary.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <thread>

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

// Duration by ffprobe, in microseconds.
qint64 probedDuration(const QString& path)
{
    const QByteArray out = TestEnv::run(
        "ffprobe", { "-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1", path });
    return qint64(out.trimmed().toDouble() * 1e6);
}

// What a worker reported, as the GUI thread receives it: one line a report. Each item handed over is
// taken at once unless holding, and kept for the checks (and owned: a receiver owns what it is handed).
class Reports : public QObject
{
public:
    explicit Reports(ImportWorker& worker, bool taking = true)
        : m_worker(worker)
        , m_taking(taking)
    {
        connect(&worker, &ImportWorker::progress, this, [this](const QString& path, int number, int count) {
            lines
                << QStringLiteral("progress %1 %2/%3").arg(QFileInfo(path).fileName()).arg(number).arg(count);
        });
        connect(&worker, &ImportWorker::probed, this, [this](YwVideoConvertItem* item) {
            lines << QStringLiteral("probed %1").arg(item ? QFileInfo(item->m_filePath).fileName() : "-");
            handed << item;
            if (m_taking)
                m_worker.taken();
        });
        // One run's reports: a later run of the same worker is another's.
        connect(&worker, &ImportWorker::finished, this, [this] {
            lines << QStringLiteral("finished");
            disconnect(&m_worker, nullptr, this, nullptr);
        });
    }

    ~Reports() override { qDeleteAll(handed); }

    bool finished() const { return lines.contains(QStringLiteral("finished")); }

    QStringList lines;
    QList<YwVideoConvertItem*> handed;

private:
    ImportWorker& m_worker;
    bool m_taking;
};

// The start of a program stream: an EndlessSource made with it keeps its probe reading until stopped.
QByteArray endlessHead()
{
    QFile vob(TestEnv::fixture("dvd_title.vob"));
    return vob.open(QIODevice::ReadOnly) ? vob.read(4096) : QByteArray();
}

} // namespace

class tst_ImportWorker : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void init() { items()->ClearItems(); }
    void cleanup() { items()->ClearItems(); }

    void supportedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("supported");
        QTest::newRow("mp4") << "/a/clip.mp4" << true;
        QTest::newRow("audio book") << "/a/book.aa" << false;
        QTest::newRow("audio book, upper case") << "/a/book.AAX" << false;
        QTest::newRow("prefix of a refused suffix") << "/a/clip.a" << true;
        QTest::newRow("refused suffix extended") << "/a/clip.aaxx" << true;
        QTest::newRow("no suffix") << "/a/noextension" << false;
        // The rule looks at the last dot of the whole path.
        QTest::newRow("dot in a folder") << "/a.b/noext" << true;
        QTest::newRow("refused suffix on a folder") << "/a.aa/clip.mp4" << true;
    }

    void supportedFiles()
    {
        QFETCH(QString, path);
        QFETCH(bool, supported);
        QCOMPARE(ImportWorker::isSupportedFile(path), supported);
        // A refused file is not even opened.
        if (!supported)
            QCOMPARE(ImportWorker::createItem(path, -1), nullptr);
    }

    // Every file is reported before it is probed and handed over after, in the order given; a file
    // refused or not opened is handed over as null; the end comes last, once.
    void reportsInOrder()
    {
        const QString d = m_dir.path() + "/order/";
        const QString video = copyFixture("h264_aac.mp4", d + "video.mp4");
        const QString broken = copyFixture("random_bytes.mp4", d + "broken.mp4");
        const QString refused = copyFixture("h264_aac.mp4", d + "book.aax");
        const QString empty = copyFixture("zero_bytes.mp4", d + "empty.mp4");
        const QString audio = copyFixture("audio.flac", d + "audio.flac");
        for (const QString& path : { video, broken, refused, empty, audio })
            QVERIFY(!path.isEmpty());
        const QStringList paths { video, broken, refused, empty, d + "missing.mp4", audio };

        ImportWorker worker;
        Reports reports(worker);
        QVERIFY(worker.start(paths));
        QTRY_VERIFY_WITH_TIMEOUT(reports.finished(), TestWait::kMs);
        QCOMPARE(reports.lines,
            QStringList({ "progress video.mp4 1/6", "probed video.mp4", "progress broken.mp4 2/6", "probed -",
                "progress book.aax 3/6", "probed -", "progress empty.mp4 4/6", "probed -",
                "progress missing.mp4 5/6", "probed -", "progress audio.flac 6/6", "probed audio.flac",
                "finished" }));

        // The files opened are handed over with what ffprobe reads and their pictures (a video's first
        // fitted into 120 x 120, none for audio), and not put on the item list: the receiver lists a file
        // once it takes it.
        QCOMPARE(items()->GetItemCount(), 0);
        for (YwVideoConvertItem* item : { reports.handed.at(0), reports.handed.at(5) })
            QVERIFY2(qAbs(qint64(item->m_duration) - probedDuration(item->m_filePath)) < 100000,
                qPrintable(item->m_filePath));
        QVERIFY(reports.handed.at(0)->m_coverImage);
        QCOMPARE(reports.handed.at(0)->m_coverImage->size(), QSize(120, 90));
        QVERIFY(!reports.handed.at(5)->m_coverImage);
        QVERIFY(!worker.stopRequested());
    }

    void emptyListOnlyEnds()
    {
        ImportWorker worker;
        Reports reports(worker);
        QVERIFY(worker.start({}));
        QTRY_VERIFY_WITH_TIMEOUT(reports.finished(), TestWait::kMs);
        QCOMPARE(reports.lines, QStringList { "finished" });
    }

    // The first files, as many as asked for ahead (one unless asked), are handed over at once; the next
    // is probed but handed over only once one of those in hand is taken.
    void handedOverOnlyWhileThereIsRoom_data()
    {
        QTest::addColumn<int>("ahead");
        QTest::newRow("one at a time") << 1;
        QTest::newRow("three ahead") << 3;
    }

    void handedOverOnlyWhileThereIsRoom()
    {
        QFETCH(int, ahead);
        const int count = ahead + 2;
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << copyFixture("audio.wav", m_dir.path() + QString("/pace%1/%2.wav").arg(ahead).arg(i));
        ImportWorker worker;
        std::atomic<int> probed { 0 };
        connect(
            &worker, &ImportWorker::probed, this, [&](YwVideoConvertItem*) { ++probed; },
            Qt::DirectConnection);
        Reports reports(worker, false);
        QVERIFY(ahead == 1 ? worker.start(paths) : worker.start(paths, ahead));
        const auto progress
            = [&](int i) { return QString("progress %1.wav %2/%3").arg(i).arg(i + 1).arg(count); };
        QTRY_VERIFY_WITH_TIMEOUT(reports.lines.contains(progress(ahead)), TestWait::kMs);
        // The next file is probed meanwhile; nothing more comes while the room is taken.
        QTest::qWait(300);
        QCOMPARE(int(probed), ahead);
        QStringList lines;
        for (int i = 0; i < ahead; ++i)
            lines << progress(i) << QString("probed %1.wav").arg(i);
        QCOMPARE(reports.lines, lines << progress(ahead));

        worker.taken();
        QTRY_COMPARE_WITH_TIMEOUT(int(probed), ahead + 1, TestWait::kMs);
        QTest::qWait(300);
        QCOMPARE(int(probed), ahead + 1);
        worker.taken();
        QTRY_VERIFY_WITH_TIMEOUT(reports.finished(), TestWait::kMs);
        QCOMPARE(int(probed), count);
        QCOMPARE(reports.handed.size(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(reports.handed.at(i)->m_filePath, paths.at(i));
    }

    // A stop while the second file's probe reads on: that probe gives up and is handed over as a failure,
    // nothing after it starts, and once the worker has ended the abort switch is down again.
    void stopInTheMiddle()
    {
        const QString first = copyFixture("h264_aac.mp4", m_dir.path() + "/stop/first.mp4");
        const QString later = copyFixture("audio.flac", m_dir.path() + "/stop/later.flac");
        EndlessSource slow(m_dir.path() + "/stop", "slow.mpg", endlessHead());
        QVERIFY(slow.isValid());
        ImportWorker worker;
        Reports reports(worker);
        QVERIFY(worker.start({ first, slow.path(), later }));
        QTRY_VERIFY_WITH_TIMEOUT(slow.reading(), TestWait::kMs);
        worker.stop();
        QVERIFY(worker.stopRequested());
        QTRY_VERIFY_WITH_TIMEOUT(reports.finished(), TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(!NorvaLibrary::IsInterruptHeld(), TestWait::kMs);
        QCOMPARE(reports.lines,
            QStringList({ "progress first.mp4 1/3", "probed first.mp4", "progress slow.mpg 2/3", "probed -",
                "finished" }));
        QCOMPARE(reports.handed.at(0)->m_filePath, first);

        // The next import works in full: the stop request and the switch are down.
        Reports again(worker);
        QVERIFY(worker.start({ later }));
        QVERIFY(!worker.stopRequested());
        QTRY_VERIFY_WITH_TIMEOUT(again.finished(), TestWait::kMs);
        QCOMPARE(again.lines, QStringList({ "progress later.flac 1/1", "probed later.flac", "finished" }));
    }

    // A probe that passes although a stop came in while it read (the abort switch cut its reading short,
    // as it cuts a length's measure, and the open still succeeded): the file is handed over as a failure,
    // so that nothing the user stopped replaces the work afterwards.
    void aProbeAStopCameIntoIsNotTaken()
    {
        const QString file = copyFixture("audio.flac", m_dir.path() + "/into/file.flac");
        ImportWorker worker;
        std::atomic<bool> probing { false };
        worker.setProbe([&](const QString& path) {
            YwVideoConvertItem* item = ImportWorker::probeFile(path);
            probing = true;
            QElapsedTimer waited;
            waited.start();
            while (!worker.stopRequested() && waited.elapsed() < TestWait::kMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return item;
        });
        Reports reports(worker);
        QVERIFY(worker.start({ file }));
        QTRY_VERIFY_WITH_TIMEOUT(probing, TestWait::kMs);
        worker.stop();
        QTRY_VERIFY_WITH_TIMEOUT(reports.finished(), TestWait::kMs);
        QCOMPARE(reports.lines, QStringList({ "progress file.flac 1/1", "probed -", "finished" }));
        QTRY_VERIFY_WITH_TIMEOUT(!NorvaLibrary::IsInterruptHeld(), TestWait::kMs);
    }

    // A stop that comes once the worker has ended (its end reported, or not yet joined) holds nothing:
    // the abort switch stays down, and the next run probes in full.
    void stopAfterTheEnd()
    {
        const QString file = copyFixture("audio.flac", m_dir.path() + "/after/file.flac");
        ImportWorker worker;
        Reports reports(worker);
        QVERIFY(worker.start({ file }));
        QTRY_VERIFY_WITH_TIMEOUT(reports.finished(), TestWait::kMs);
        worker.stop();
        QVERIFY(!NorvaLibrary::IsInterruptHeld());
        Reports again(worker);
        QVERIFY(worker.start({ file }));
        QTRY_VERIFY_WITH_TIMEOUT(again.finished(), TestWait::kMs);
        QCOMPARE(again.lines, QStringList({ "progress file.flac 1/1", "probed file.flac", "finished" }));
        QVERIFY(!NorvaLibrary::IsInterruptHeld());
    }

    // A worker destroyed while its probe reads on ends it and is joined first.
    void destroyedWhileProbing()
    {
        QVERIFY(QDir().mkpath(m_dir.path() + "/gone"));
        EndlessSource slow(m_dir.path() + "/gone", "endless.mpg", endlessHead());
        QVERIFY(slow.isValid());
        std::atomic<bool> returned { false };
        {
            ImportWorker worker;
            worker.setProbe([&](const QString& path) {
                YwVideoConvertItem* item = ImportWorker::probeFile(path);
                returned = true;
                return item;
            });
            QVERIFY(worker.start({ slow.path() }));
            QTRY_VERIFY_WITH_TIMEOUT(slow.reading(), TestWait::kMs);
            QVERIFY(!returned);
        }
        QVERIFY(returned);
        QCOMPARE(items()->GetItemCount(), 0);
        YwVideoConvertItem item;
        QVERIFY(item.setVideoPath(TestEnv::fixture("h264_aac.mp4"), -1, false));
    }
};

QTEST_MAIN(tst_ImportWorker)
#include "tst_ImportWorker.moc"
