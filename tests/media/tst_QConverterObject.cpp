/*
 * Runs whole batches over the shared item list and judges them by the signals sent, the files left
 * on disk and the shutdown requests. A test adds segments, fixes the output folder, attaches Spies
 * to a QConverterObject, starts it and waits for the end. That order matters: the folder is named
 * after the first item in the list, and a spy records just what is sent after it is attached. The
 * list and the shutdown setting outlive a test, so init sets them back before the next one.
 */
#include "AttributeSetting.h"
#include "FullDisk.h"
#include "NorvaCodec.h"
#include "QConverterObject.h"
#include "QConverterOperate.h"
#include "QVideoSettingXml.h"
#include "SmallMp4Output.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YwCommonInterface.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

// The conversion road end to end on the real media library and tag library: item list → batch →
// finished, tagged files, checked with ffprobe and mutagen.
class tst_QConverterObject : public QObject
{
    Q_OBJECT

    static constexpr uint64_t kSecond = 1000000;
    // One frame of the 25 fps output.
    static constexpr double kFrame = 0.04;

    // Raised by the shutdown action that initTestCase installs. Tests with two batches set it to 0
    // in between.
    int m_shutdowns = 0;
    // Replaced by init before each test, which also deletes the previous folder with all that was
    // written into it.
    std::unique_ptr<QTemporaryDir> m_out;
    qint64 m_endToEndMs = 0;

    YwVideoConvertManager* list() { return YwVideoConvertManager::getConvertManagerObject(nullptr); }

    // Adds one segment of the fixture to the item list. The first call probes the file.
    YwVideoConvertItem* addSegment(const QString& fixture, uint64_t start, uint64_t end, const QString& title)
    {
        YwVideoConvertItem* item = nullptr;
        // The fixture name counts for the first segment only. Later ones copy the list's first
        // item, so all segments of a test share one source and the file is probed once.
        if (list()->IsEmpty()) {
            QString path = TestEnv::fixture(fixture);
            item = list()->CreateConvertItemInfo(&path, -1, false);
            if (!item)
                return nullptr;
        } else {
            item = new YwVideoConvertItem(nullptr);
            // Until addConverItem takes the item it belongs to this function, so a failed copy has
            // to be deleted here.
            if (!item->setVideoConvertItem(list()->GetItem(0), -1)) {
                delete item;
                return nullptr;
            }
            list()->addConverItem(item, -1);
        }
        // As the segment row does when it is given the item.
        item->setEditConfigBLossless(AttributeSetting::shared());
        item->setEditConfigFormat(AttributeSetting::shared());
        item->resetTrackData();
        item->placeCut(start, end);
        VEAudioTagInfo& tag = item->m_editConfig.audioTag;
        // Starting from empty tags leaves the album unset, which threeSegmentsThenMerged relies on
        // when it checks that no album is written.
        tag.reset();
        tag.title = title.toStdString();
        tag.artist = "Converter Artist";
        tag.albumArtist = "Band of the Album";
        // Letters outside ASCII show whether the text keeps its encoding all the way into the
        // file.
        tag.composer = "Écrit par Zoë";
        tag.grouping = "Cut group";
        tag.date = "2023-04-05";
        tag.disc = "1/2";
        return item;
    }

    // Fixes the source's output folder under a fresh output root, as the main window does on import.
    QString useOutputRoot(const QString& root)
    {
        QConverterOperate::setConverterPath(root + "/");
        // Needs at least one item in the list, so addSegment has to come first. The folder
        // returned ends with a slash: callers append file names to it directly and chop one
        // character to get the path of the folder itself.
        YwVideoConvertItem* first = list()->GetItem(0);
        QConverterOperate::setAdjustFileName(first->m_videoName, first->m_fileExt);
        return QConverterOperate::getOutputDir();
    }

    static QJsonObject probe(const QString& path)
    {
        const QByteArray json = TestEnv::run("ffprobe",
            { "-v", "error", "-show_entries", "stream=codec_type,codec_name,width,height,duration", "-of",
                "json", path });
        // Output that is not JSON gives an empty object, so a failed probe shows up as a failed
        // comparison in the caller.
        return QJsonDocument::fromJson(json).object();
    }

    // Returns the first stream of the type, or an empty object if there is none.
    static QJsonObject stream(const QJsonObject& probed, const QString& type)
    {
        for (const QJsonValue& s : probed.value("streams").toArray()) {
            if (s.toObject().value("codec_type").toString() == type)
                return s.toObject();
        }
        return QJsonObject();
    }

    static QJsonObject mutagenTags(const QString& path)
    {
        // Each tag becomes a list of strings. A pair is written with a slash, so a disc number of
        // (1, 2) comes out as "1/2", and a file without tags gives an empty object.
        const char* script = "import json, sys, mutagen\n"
                             "f = mutagen.File(sys.argv[1])\n"
                             "out = {}\n"
                             "for k, v in (f.tags or {}).items():\n"
                             "    out[k] = [str(x) if not isinstance(x, tuple) else '%d/%d' % x for x in v]\n"
                             "print(json.dumps(out))\n";
        return QJsonDocument::fromJson(TestEnv::run("/usr/bin/python3", { "-c", script, path })).object();
    }

    static QString tag(const QJsonObject& tags, const QString& key)
    {
        // A missing key ends up as an empty string, since at(0) of an empty QJsonArray is an
        // undefined value.
        return tags.value(key).toArray().at(0).toString();
    }

    // A failed check leaves this helper only. The test is marked as failed, but the caller goes on
    // with its next line.
    void checkOutput(const QString& path, double seconds)
    {
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        const QJsonObject probed = probe(path);
        // Logs the whole probe before the codec comparison below fails without saying what was
        // found.
        if (stream(probed, "audio").isEmpty())
            qWarning().noquote() << QJsonDocument(probed).toJson();
        const QJsonObject video = stream(probed, "video");
        const QJsonObject audio = stream(probed, "audio");
        QCOMPARE(video.value("codec_name").toString(), QString("h264"));
        QCOMPARE(video.value("width").toInt(), 160);
        QCOMPARE(video.value("height").toInt(), 120);
        QCOMPARE(audio.value("codec_name").toString(), QString("aac"));
        const double duration = video.value("duration").toString().toDouble();
        // One frame of difference is allowed: for 1.0 s anything from 0.96 to 1.04 passes. The
        // 1e-6 keeps rounding from failing a difference of exactly one frame.
        QVERIFY2(qAbs(duration - seconds) <= kFrame + 1e-6,
            qPrintable(QString("%1: %2 s, expected %3 s").arg(path).arg(duration).arg(seconds)));
    }

    // Records the reports of one batch. It has to be created before OnStartToCoverter, which sends
    // the first report before it returns.
    struct Spies
    {
        explicit Spies(QConverterObject* o)
            : started(o, &QConverterObject::emitIsStartConverter)
            , finished(o, &QConverterObject::emitConvertedFinish)
            , overall(o, &QConverterObject::emitConvertProToCtrl)
            , counted(o, &QConverterObject::emitConvertedFinishCount)
        {
        }
        QSignalSpy started;
        // One report for each segment that ran, true if it succeeded, in a merged batch too.
        QSignalSpy finished;
        QSignalSpy overall;
        // One report for each finished output file: three for three separate segments, one for the
        // same three merged.
        QSignalSpy counted;

        // The batch ends with emitIsStartConverter(false); reports still queued are let through.
        bool waitForEnd()
        {
            QElapsedTimer timer;
            timer.start();
            // Waiting runs the event loop, which lets the batch go on. The limit keeps a batch
            // that never ends from hanging the test; the caller then sees false.
            while (timer.elapsed() < 2 * TestWait::kMs) {
                for (const QList<QVariant>& s : started) {
                    if (!s.at(0).toBool()) {
                        // Reports that arrive during this wait may be appended to the very list
                        // being walked, so the loop must not go on afterwards.
                        QTest::qWait(200);
                        return true;
                    }
                }
                QTest::qWait(20);
            }
            return false;
        }
        QList<bool> finishes() const
        {
            QList<bool> r;
            for (const QList<QVariant>& s : finished)
                r << s.at(0).toBool();
            return r;
        }
        QList<bool> starts() const
        {
            QList<bool> r;
            for (const QList<QVariant>& s : started)
                r << s.at(0).toBool();
            return r;
        }
    };

    static void setShutdownWanted(bool wanted)
    {
        QVideoSettingXml::GetItemValue("SHOWDOWN_ITEM", "bIsShowDownComputer", "N");
        QVideoSettingXml::SetItemValue("SHOWDOWN_ITEM", "bIsShowDownComputer", wanted ? "Y" : "N");
    }

    QStringList filesIn(const QString& dir)
    {
        // The entries come sorted by name, so callers can compare them with a fixed list. A folder
        // that does not exist gives an empty list.
        return QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        NcSetGlobalFlags_Global(1, 1);
        // Takes the place of a real shutdown: the request is counted and the computer running the
        // tests stays on.
        YwCommonInterface::setShutdownAction([this] { ++m_shutdowns; });
        useSmallMp4Output();
    }

    void init()
    {
        list()->ClearItems();
        m_out = std::make_unique<QTemporaryDir>();
        m_shutdowns = 0;
        // Shutdown is wanted by default, so a count of 0 after a stop or a failure shows that the
        // batch held it back, not that the option was off.
        setShutdownWanted(true);
    }

    void cleanupTestCase()
    {
        list()->ClearItems();
        qInfo("end-to-end batch (three segments converted, then merged): %lld ms", m_endToEndMs);
    }

    void emptyListStartsNothing()
    {
        QConverterObject batch;
        Spies spies(&batch);
        batch.OnStartToCoverter(false);
        // No end report will come, so waitForEnd would only time out. The short wait gives queued
        // signals a chance to show up.
        QTest::qWait(50);
        QCOMPARE(spies.started.count(), 0);
        QCOMPARE(spies.finished.count(), 0);
    }

    void threeSegmentsThenMerged()
    {
        QElapsedTimer timer;
        timer.start();
        // One second each with gaps in between, so every output should last 1.0 s and the merged
        // one 3.0 s.
        const uint64_t ranges[3][2]
            = { { 0, kSecond }, { 3 * kSecond, 4 * kSecond }, { 8 * kSecond, 9 * kSecond } };
        for (int i = 0; i < 3; ++i)
            QVERIFY(addSegment("h264_aac.mp4", ranges[i][0], ranges[i][1], QString("Part %1").arg(i + 1)));
        const QString folder = useOutputRoot(m_out->path());
        {
            QConverterObject batch;
            Spies spies(&batch);
            batch.OnStartToCoverter(false);
            QVERIFY(spies.waitForEnd());

            QCOMPARE(spies.finishes(), QList<bool>({ true, true, true }));
            QCOMPARE(spies.counted.count(), 3);
            QCOMPARE(spies.starts().first(), true);
            int previous = 0;
            // The progress covers the whole batch: it must not drop when the next segment starts,
            // and it has to end at 100.
            for (const QList<QVariant>& s : spies.overall) {
                QVERIFY2(s.at(0).toInt() >= previous, "overall progress went back");
                previous = s.at(0).toInt();
            }
            QCOMPARE(previous, 100);
            QVERIFY(!batch.stopAsked());
        }
        // One request for the batch, not one for each segment.
        QCOMPARE(m_shutdowns, 1);

        const QString base = folder + "h264_aac_";
        QCOMPARE(filesIn(folder), QStringList({ "h264_aac_1.mp4", "h264_aac_2.mp4", "h264_aac_3.mp4" }));
        for (int i = 1; i <= 3; ++i) {
            const QString path = base + QString::number(i) + ".mp4";
            checkOutput(path, 1.0);
            const QJsonObject tags = mutagenTags(path);
            QCOMPARE(tag(tags, "\u00a9nam"), QString("Part %1").arg(i));
            QCOMPARE(tag(tags, "\u00a9ART"), QString("Converter Artist"));
            QCOMPARE(tag(tags, "aART"), QString("Band of the Album"));
            QCOMPARE(tag(tags, "\u00a9wrt"), QString("Écrit par Zoë"));
            QCOMPARE(tag(tags, "\u00a9grp"), QString("Cut group"));
            QCOMPARE(tag(tags, "\u00a9day"), QString("2023-04-05"));
            QCOMPARE(tag(tags, "disk"), QString("1/2"));
            // The source's own album is not carried over: the segment's tags replace the file's.
            QVERIFY(!tags.contains("\u00a9alb"));
        }

        // The same three segments into one file, the next free name of the folder.
        m_shutdowns = 0;
        {
            QConverterObject batch;
            Spies spies(&batch);
            batch.OnStartToCoverter(true);
            QVERIFY(spies.waitForEnd());
            // The segments still report one by one, although only one file is counted below.
            QCOMPARE(spies.finishes(), QList<bool>({ true, true, true }));
            QCOMPARE(spies.counted.count(), 1);
            int previous = 0;
            for (const QList<QVariant>& s : spies.overall) {
                QVERIFY2(s.at(0).toInt() >= previous, "overall progress went back");
                previous = s.at(0).toInt();
            }
            QCOMPARE(previous, 100);
        }
        QCOMPARE(m_shutdowns, 1);
        QCOMPARE(filesIn(folder).size(), 4);
        // The three files of the first batch take the numbers 1 to 3, so the merged file gets 4.
        // Its 3.0 s may be off by one frame in total, not by one for each joint.
        checkOutput(base + "4.mp4", 3.0);
        m_endToEndMs = timer.elapsed();
    }

    void userStopLeavesNothing_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::newRow("separate files") << false;
        QTest::newRow("merged") << true;
    }
    void userStopLeavesNothing()
    {
        QFETCH(bool, merge);
        // Whole source: long enough that the stop lands while the first segment runs.
        QVERIFY(addSegment("h264_aac.mp4", 0, 0, "Stopped"));
        QVERIFY(addSegment("h264_aac.mp4", 0, kSecond, "Never"));
        const QString folder = useOutputRoot(m_out->path());
        QConverterObject batch;
        Spies spies(&batch);
        batch.OnStartToCoverter(merge);
        // The start report is already there although the event loop has not run since the call, so
        // the stop below comes before any result is handled.
        QCOMPARE(spies.starts(), QList<bool>({ true }));
        batch.StopConvert();
        QVERIFY(batch.stopAsked());
        QVERIFY(spies.waitForEnd());
        // Gives a late report of the stopped segment time to arrive, so that a second end or
        // finish would be caught below.
        QTest::qWait(300);
        // Just the stopped segment reports. The second one must never start.
        QCOMPARE(spies.finishes(), QList<bool>({ false }));
        // The end is told once, though the stopped segment's own failure report comes after the stop.
        QCOMPARE(spies.starts(), QList<bool>({ true, false }));
        QCOMPARE(spies.counted.count(), 0);
        QCOMPARE(m_shutdowns, 0);
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(filesIn(folder).join(",")));
    }

    // The controller goes while its batch runs, or while its stop is under way (the program quits with
    // a run on): the batch ends there as a stop ends it, the unfinished file and the emptied folder
    // gone, and nobody is told, as listeners may be going too.
    void destroyedMidBatchLeavesNothing_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::addColumn<bool>("stopFirst");
        QTest::newRow("running") << false << false;
        QTest::newRow("running, merged") << true << false;
        QTest::newRow("stopping") << false << true;
        QTest::newRow("stopping, merged") << true << true;
    }
    void destroyedMidBatchLeavesNothing()
    {
        QFETCH(bool, merge);
        QFETCH(bool, stopFirst);
        QVERIFY(addSegment("h264_aac.mp4", 0, 0, "Cut short"));
        const QString folder = useOutputRoot(m_out->path());
        auto batch = std::make_unique<QConverterObject>();
        Spies spies(batch.get());
        batch->OnStartToCoverter(merge);
        // The folder has to exist at this point, or finding it gone at the end would prove
        // nothing.
        QVERIFY(QFileInfo(folder).isDir());
        if (stopFirst)
            batch->StopConvert();
        // The destructor has to finish the clean-up itself: the event loop does not run again
        // before the checks. The spies outlive the batch and keep what they recorded.
        batch.reset();
        // No false follows the true, unlike after StopConvert with the batch left alive.
        QCOMPARE(spies.starts(), QList<bool>({ true }));
        QCOMPARE(spies.finished.count(), 0);
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(filesIn(folder).join(",")));
        QCOMPARE(m_shutdowns, 0);
    }

    // A segment that fails ends the batch there: its file goes, later segments never start, the
    // failure message path is taken (not a stop) and the computer stays on.
    void failingSegmentEndsTheBatch_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("merge");
        QTest::newRow("unreadable source") << "source" << false;
        QTest::newRow("unwritable output folder") << "folder" << false;
        QTest::newRow("unreadable source, merged") << "source" << true;
        QTest::newRow("deleted source") << "deleted" << false;
        QTest::newRow("deleted source, merged") << "deleted" << true;
    }
    void failingSegmentEndsTheBatch()
    {
        QFETCH(QString, fault);
        QFETCH(bool, merge);
        // Half a second from each full second: 0 to 0.5 s, 1 to 1.5 s and 2 to 2.5 s.
        for (int i = 0; i < 3; ++i)
            QVERIFY(addSegment("h264_aac.mp4", uint64_t(i) * kSecond, uint64_t(i) * kSecond + kSecond / 2,
                QString("Part %1").arg(i + 1)));
        const QString folder = useOutputRoot(m_out->path());
        QConverterObject batch;
        Spies spies(&batch);
        QTemporaryDir sources;
        // For "deleted" nothing is ever copied to this path, so the item points to a file that
        // does not exist.
        const QString bad = sources.path() + "/bad.mp4";
        if (fault == "source" || fault == "deleted") {
            // The file went bad, or went away, after import.
            if (fault == "source")
                QVERIFY(QFile::copy(TestEnv::fixture("random_bytes.mp4"), bad));
            // Only the second segment is changed, so the first one succeeds and the third shows
            // whether the batch really ended. The output folder was fixed before and does not
            // follow the new path.
            list()->GetItem(1)->m_filePath = bad;
            batch.OnStartToCoverter(merge);
            QVERIFY(spies.waitForEnd());
        } else {
            // After the first segment the output folder is replaced by a plain file.
            connect(&batch, &QConverterObject::emitConvertedFinishCount, this, [&] {
                // The spy was connected before this handler, so its count already includes the
                // report being handled. Later reports must not touch the folder again.
                if (spies.counted.count() != 1)
                    return;
                QDir(folder).removeRecursively();
                // Without its last slash the path names the folder itself. A plain file in that
                // place keeps the next segment from creating its output.
                QFile blocker(folder.chopped(1));
                QVERIFY(blocker.open(QIODevice::WriteOnly));
            });
            batch.OnStartToCoverter(merge);
            QVERIFY(spies.waitForEnd());
        }
        // Two reports for three segments: the third one never ran.
        QCOMPARE(spies.finishes(), QList<bool>({ true, false }));
        QVERIFY(!batch.stopAsked());
        QCOMPARE(spies.starts(), QList<bool>({ true, false }));
        // The failure is put on the source only when the source is what cannot be read.
        QCOMPARE(batch.unreadableSource(), fault == "folder" ? QString() : bad);
        QCOMPARE(m_shutdowns, 0);
        if (merge) {
            QCOMPARE(spies.counted.count(), 0);
            // Nothing merged is left, and the empty folder is gone.
            QVERIFY2(!QFileInfo::exists(folder), qPrintable(filesIn(folder).join(",")));
        } else if (fault != "folder") {
            // The first segment's file was complete before the failure, so it stays and must still
            // be playable in full.
            QCOMPARE(spies.counted.count(), 1);
            QCOMPARE(filesIn(folder), QStringList({ "h264_aac_1.mp4" }));
            checkOutput(folder + "h264_aac_1.mp4", 0.5);
        } else {
            QCOMPARE(spies.counted.count(), 1);
            // The file that took the folder's place is not the batch's own and must survive the
            // clean-up.
            QVERIFY(QFileInfo(folder.chopped(1)).isFile());
        }
    }

    // The disk fills up while the output's index is written (the media data fits): the segment, or the
    // merge's last segment, fails like any other, the unfinished file and the empty folder go, and
    // the computer stays on.
    void fullDiskAtTheTrailer_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::newRow("separate files") << false;
        QTest::newRow("merged") << true;
    }
    void fullDiskAtTheTrailer()
    {
        QFETCH(bool, merge);
        QVERIFY(addSegment("h264_aac.mp4", 0, kSecond / 2, "Full"));
        if (merge)
            QVERIFY(addSegment("h264_aac.mp4", kSecond, kSecond + kSecond / 2, "Full too"));
        const QString folder = useOutputRoot(m_out->path());
        // The same batch with room enough shows where the media data ends.
        qint64 mediaEnd = 0;
        {
            // The run with enough room has to use the same segments and the same merge mode, or
            // its media would end at another position than in the run that fails.
            QConverterObject batch;
            Spies spies(&batch);
            batch.OnStartToCoverter(merge);
            QVERIFY(spies.waitForEnd());
            QCOMPARE(spies.finishes().last(), true);
            const QStringList made = filesIn(folder);
            QCOMPARE(made.size(), 1);
            const QString reference = folder + made.first();
            mediaEnd = FullDisk::mp4MediaEnd(reference);
            const qint64 size = QFileInfo(reference).size();
            // More than 64 bytes must follow the media data, so that the limit used below, 8 bytes
            // past its end, falls inside the index and not behind the file.
            QVERIFY2(mediaEnd > 0 && mediaEnd + 64 < size,
                qPrintable(QString("media ends at %1 of %2 bytes").arg(mediaEnd).arg(size)));
            // Leaves the folder without files, so the check at the end sees only what the failing
            // run left behind.
            QVERIFY(QFile::remove(reference));
        }
        // The successful run above has already asked for a shutdown.
        m_shutdowns = 0;
        QConverterObject batch;
        Spies spies(&batch);
        {
            // The limit applies to this run alone: the media data fits with 8 bytes to spare, and
            // the index does not.
            FullDisk disk(mediaEnd + 8);
            QVERIFY(disk.active());
            batch.OnStartToCoverter(merge);
            QVERIFY(spies.waitForEnd());
        }
        // In a merge the index is written after the last segment, so the first still reports
        // success and the second carries the failure.
        QCOMPARE(spies.finishes(), merge ? QList<bool>({ true, false }) : QList<bool>({ false }));
        // A full disk must not be blamed on the source.
        QCOMPARE(batch.unreadableSource(), QString());
        QCOMPARE(spies.starts(), QList<bool>({ true, false }));
        QCOMPARE(spies.counted.count(), 0);
        QVERIFY(!batch.stopAsked());
        QCOMPARE(m_shutdowns, 0);
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(filesIn(folder).join(",")));
    }

    void noShutdownWhenNotAsked()
    {
        // Overrides what init has set. The batch itself succeeds, so the option alone accounts for
        // the missing request.
        setShutdownWanted(false);
        QVERIFY(addSegment("h264_aac.mp4", 0, kSecond / 2, "One"));
        useOutputRoot(m_out->path());
        QConverterObject batch;
        Spies spies(&batch);
        batch.OnStartToCoverter(false);
        QVERIFY(spies.waitForEnd());
        QCOMPARE(spies.finishes(), QList<bool>({ true }));
        QCOMPARE(m_shutdowns, 0);
    }

    // The list deletes an item while the batch runs: the batch goes on with its own snapshot.
    void deletedItemIsNotUsed()
    {
        QVERIFY(addSegment("h264_aac.mp4", 0, kSecond / 2, "A"));
        QVERIFY(addSegment("h264_aac.mp4", kSecond, kSecond + kSecond / 2, "B"));
        const QString folder = useOutputRoot(m_out->path());
        QConverterObject batch;
        Spies spies(&batch);
        batch.OnStartToCoverter(false);
        // Comes right after the start, before the event loop runs, so the second segment has yet
        // to start when its item is deleted.
        list()->ClearItems();
        QVERIFY(spies.waitForEnd());
        QCOMPARE(spies.finishes(), QList<bool>({ true, true }));
        QCOMPARE(filesIn(folder).size(), 2);
        // The second file is the one to look at, as its segment ran wholly after the list was
        // emptied.
        checkOutput(folder + "h264_aac_2.mp4", 0.5);
    }

    void endBeforeStartIsRefused()
    {
        // From 4 s back to 2 s. The end is not 0, so it cannot pass as up to the end of the
        // source.
        QVERIFY(addSegment("h264_aac.mp4", 4 * kSecond, 2 * kSecond, "Backwards"));
        const QString folder = useOutputRoot(m_out->path());
        QConverterObject batch;
        Spies spies(&batch);
        batch.OnStartToCoverter(false);
        QVERIFY(spies.waitForEnd());
        // The refusal is reported like a failed segment, and the batch still sends its end report.
        QCOMPARE(spies.finishes(), QList<bool>({ false }));
        QVERIFY(!QFileInfo::exists(folder));
        // A bad range is not a fault of the source, so no file is named.
        QCOMPARE(batch.unreadableSource(), QString());
    }
};

QTEST_MAIN(tst_QConverterObject)
#include "tst_QConverterObject.moc"
