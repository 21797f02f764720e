/*
 * Runs real conversions and merges on fixture files and judges them by the reports received and by
 * what ffprobe and ffmpeg find in the output. A test fills a CAVEncodeParam, starts an
 * IAVConverter with collect as callback, waits until the shared m_reports holds a final state,
 * destroys the converter and then examines the file. Reports arrive while the test thread is
 * waiting, so access to the list goes through a mutex. Before each test the list is emptied and
 * the output directory replaced, which lets tests demand an empty directory after a stop.
 */
#include "CAVConverter.h"
#include "CAVEncodeParam.h"
#include "EndlessSource.h"
#include "NorvaCodec.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <mutex>
#include <thread>

// The converter and the merger on the real media library.
class tst_CAVConverter : public QObject
{
    Q_OBJECT

    using ReportList = QList<QPair<unsigned, convertState>>;

    // Collects the callback's reports. It is written by the converter's side and read by the test,
    // so the list is touched only under the lock.
    struct Reports
    {
        std::mutex lock;
        ReportList list;
        // Returns a copy and leaves the list as it is, so repeated calls see the earlier reports
        // again.
        ReportList take()
        {
            const std::lock_guard<std::mutex> locker(lock);
            return list;
        }
        // True once the newest report is a final state: finished, stopped or failed. An empty list
        // is not an end. After a first merge task it stays true until a new progress report
        // arrives, so it cannot tell when a second task is over.
        bool ended()
        {
            const std::lock_guard<std::mutex> locker(lock);
            return !list.isEmpty() && list.last().second != convertProgress
                && list.last().second != convertPreparing;
        }
    };
    Reports m_reports;
    std::unique_ptr<QTemporaryDir> m_dir;

    // The callback handed to the converter. user must point to a Reports object that outlives the
    // converter; here it is a member of the test class.
    static void collect(unsigned int percent, void* user, convertState state)
    {
        auto* reports = static_cast<Reports*>(user);
        const std::lock_guard<std::mutex> locker(reports->lock);
        reports->list.append({ percent, state });
    }

    // Settings for a small MP4. Times are in microseconds: (2000000, 4000000) gives a cutLength of
    // 2000000, a two second piece. An end of 0 leaves the length at 0 too, which the tests use
    // when they want no cut; without that case, subtracting the start from 0 would wrap round in
    // unsigned arithmetic.
    static CAVEncodeParam encodeParam(uint64_t start, uint64_t end)
    {
        CAVEncodeParam p;
        p.setFormatName("mp4");
        p.videoCodecId = 28;
        p.width = 160;
        p.height = 120;
        p.frameRateNum = 25;
        p.frameRateDen = 1;
        p.videoBitRate = 300;
        p.audioCodecId = 86018;
        p.sampleRate = 44100;
        p.channels = 2;
        p.audioBitRate = 64;
        p.cutStart = start;
        p.cutEnd = end;
        p.cutLength = end ? end - start : 0;
        p.editConfig.audioTracks.append(EVAudioTrack { true, VEAudioTrackInfo() });
        return p;
    }

    // Asks ffprobe for streams, chapters and the container title in one go. Output that is not
    // JSON gives an empty object, which the later lookups turn into empty or zero values.
    static QJsonObject probe(const QString& path)
    {
        return QJsonDocument::fromJson(
            TestEnv::run("ffprobe",
                { "-v", "error", "-show_entries",
                    "stream=codec_type,codec_name,width,height,duration:chapter=start_time,"
                    "end_time:chapter_tags=title:format_tags=title",
                    "-of", "json", path }))
            .object();
    }

    // ffprobe writes durations as strings, hence the detour through toString. Without a video
    // stream the result is -1, which no duration check in this class accepts.
    static double videoDuration(const QJsonObject& probed)
    {
        for (const QJsonValue& s : probed.value("streams").toArray()) {
            if (s.toObject().value("codec_type").toString() == "video")
                return s.toObject().value("duration").toString().toDouble();
        }
        return -1;
    }

    QString out(const QString& name) const { return m_dir->path() + "/" + name; }

    // Checks a complete, successful run: preparing reports are skipped, each progress value must
    // be higher than the one before and lie between 1 and 99, and the last entry must be 100 with
    // convertFinished. The list must not be empty.
    void checkProgress(const ReportList& reports)
    {
        // Starting from 0 means a progress report of 0 percent is refused as well.
        unsigned last = 0;
        for (int i = 0; i + 1 < reports.size(); ++i) {
            if (reports.at(i).second == convertPreparing)
                continue;
            QCOMPARE(reports.at(i).second, convertProgress);
            QVERIFY(reports.at(i).first > last);
            QVERIFY(reports.at(i).first <= 99);
            last = reports.at(i).first;
        }
        QCOMPARE(reports.last(), qMakePair(100u, convertFinished));
    }

private slots:
    void initTestCase() { NcSetGlobalFlags_Global(1, 1); }

    void init()
    {
        // Replacing the pointer deletes the previous test's directory along with its files.
        m_dir = std::make_unique<QTemporaryDir>();
        const std::lock_guard<std::mutex> locker(m_reports.lock);
        m_reports.list.clear();
    }

    void convertsWithProgressAndTags()
    {
        CAVEncodeParam p = encodeParam(2000000, 4000000);
        p.editConfig.audioTag.title = "Converted";
        const QString output = out("a_1.mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert(TestEnv::fixture("h264_aac.mp4").toUtf8().constData(),
            output.toUtf8().constData(), &p, &m_reports, collect, false));
        // The wait keeps the event loop running and gives up after the time limit, so a conversion
        // that never ends fails the test instead of hanging it.
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        // Destroying first makes sure the converter is done with the output before ffprobe reads
        // it.
        DestroyAVConverter(c);
        checkProgress(m_reports.take());
        const QJsonObject probed = probe(output);
        // One frame at 25 frames per second lasts 0.04 s, so the cut may be off by one frame; the
        // tiny extra absorbs floating-point rounding.
        QVERIFY(qAbs(videoDuration(probed) - 2.0) <= 0.04 + 1e-6);
        QCOMPARE(probed.value("format").toObject().value("tags").toObject().value("title").toString(),
            QString("Converted"));
    }

    void streamCopy()
    {
        CAVEncodeParam p = encodeParam(2000000, 6000000);
        // Lossless mode with both codec numbers at 0 asks for a copy. The width of 160 from
        // encodeParam stays set on purpose: the check on the result shows that it has no effect
        // here.
        p.isLossless = true;
        p.videoCodecId = 0;
        p.audioCodecId = 0;
        const QString output = out("copy_1.mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert(TestEnv::fixture("h264_aac.mp4").toUtf8().constData(),
            output.toUtf8().constData(), &p, &m_reports, collect, false));
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        DestroyAVConverter(c);
        QCOMPARE(m_reports.take().last(), qMakePair(100u, convertFinished));
        // Copied from the key frame at 2 s: the source's own size.
        const QJsonObject probed = probe(output);
        QCOMPARE(probed.value("streams").toArray().at(0).toObject().value("width").toInt(), 320);
        QVERIFY(qAbs(videoDuration(probed) - 4.0) <= 0.04 + 1e-6);
    }

    void userStopLeavesNoFile()
    {
        CAVEncodeParam p = encodeParam(0, 0);
        p.editConfig.audioTag.title = "never";
        const QString output = out("stop_1.mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert(TestEnv::fixture("h264_aac.mp4").toUtf8().constData(),
            output.toUtf8().constData(), &p, &m_reports, collect, false));
        // Comes straight after the start, so the run is cut short early. StopConvert blocks until
        // the worker is done, which is why the next check needs no wait.
        c->StopConvert();
        // The stop returned after the worker's last report.
        QCOMPARE(m_reports.take().last(), qMakePair(0u, convertStopped));
        DestroyAVConverter(c);
        // Looks at the whole directory and not just the output's name, so a leftover under a
        // temporary name is noticed too.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // The output folder vanishes while the run goes on: the library gives the run up, and that is a
    // failure, not a wait for ever.
    void runEndedByTheLibraryIsAFailure()
    {
        CAVEncodeParam p = encodeParam(0, 0);
        QVERIFY(QDir(m_dir->path()).mkdir("sub"));
        const QString output = out("sub/gone_1.mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert(TestEnv::fixture("h264_aac.mp4").toUtf8().constData(),
            output.toUtf8().constData(), &p, &m_reports, collect, false));
        // The start has already succeeded, so the trouble can only reach the caller through the
        // callback.
        QVERIFY(QDir(out("sub")).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        DestroyAVConverter(c);
        QCOMPARE(m_reports.take().last(), qMakePair(0u, convertFailed));
        QVERIFY(!QFileInfo::exists(output));
    }

    // With a synchronous start the source is opened inside StartConvert. The refusal shows in the
    // return value alone: no report is sent and no file appears.
    void unreadableSourceDoesNotStart()
    {
        CAVEncodeParam p = encodeParam(0, 0);
        IAVConverter* c = CreateAVConverter();
        QVERIFY(!c->StartConvert(TestEnv::fixture("random_bytes.mp4").toUtf8().constData(),
            out("x_1.mp4").toUtf8().constData(), &p, &m_reports, collect, false));
        DestroyAVConverter(c);
        QVERIFY(m_reports.take().isEmpty());
        QVERIFY(!QFileInfo::exists(out("x_1.mp4")));
    }

    // The asynchronous start opens on the worker and carries the chapters that fall in the range.
    void asynchronousStartWithChapters()
    {
        CAVEncodeParam p = encodeParam(2000000, 8000000);
        const QString output = out("async_1.mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert(TestEnv::fixture("h264_aac.mp4").toUtf8().constData(),
            output.toUtf8().constData(), &p, &m_reports, collect, true));
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        DestroyAVConverter(c);
        const ReportList reports = m_reports.take();
        // An asynchronous start first announces itself with 1 percent in the preparing state,
        // before the progress proper begins.
        QCOMPARE(reports.first(), qMakePair(1u, convertPreparing));
        checkProgress(reports);
        const QJsonArray chapters = probe(output).value("chapters").toArray();
        QCOMPARE(chapters.size(), 3);
        // Times count from the start of the cut, in seconds. The cut runs from 2 s to 8 s, so the
        // expected pairs correspond to 2-3, 3-7 and 7-8 s of the source, and the last one ends
        // with the 6 s output.
        const double expected[3][2] = { { 0, 1 }, { 1, 5 }, { 5, 6 } };
        const char* titles[3] = { "Opening", "Middle", "Ending" };
        for (int i = 0; i < 3; ++i) {
            const QJsonObject chapter = chapters.at(i).toObject();
            QVERIFY(qAbs(chapter.value("start_time").toString().toDouble() - expected[i][0]) < 0.05);
            QVERIFY(qAbs(chapter.value("end_time").toString().toDouble() - expected[i][1]) < 0.05);
            QCOMPARE(chapter.value("tags").toObject().value("title").toString(), QString(titles[i]));
        }
    }

    // The stop may hit while the source is still being opened or after the run has begun. The test
    // accepts both, so it checks the final state but not its percentage.
    void asynchronousStartStopped()
    {
        CAVEncodeParam p = encodeParam(0, 0);
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert(TestEnv::fixture("h264_aac.mp4").toUtf8().constData(),
            out("astop_1.mp4").toUtf8().constData(), &p, &m_reports, collect, true));
        c->StopConvert();
        DestroyAVConverter(c);
        const ReportList reports = m_reports.take();
        QVERIFY(!reports.isEmpty());
        QCOMPARE(reports.last().second, convertStopped);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // The user stops a conversion whose source is slow to open while the program opens another file
    // elsewhere (the import's probe, a thumbnail): the stop ends this conversion's open promptly and
    // the other open goes on and succeeds.
    void stopDuringASlowOpenLeavesOtherOpensAlone()
    {
        // The stalled sources live in a directory of their own, so the check at the end sees only
        // what the converter left in m_dir.
        QTemporaryDir dir;
        QFile vob(TestEnv::fixture("dvd_title.vob"));
        QVERIFY(vob.open(QIODevice::ReadOnly));
        // The start of a program stream, then a hole that its demuxer searches without end.
        const QByteArray head = vob.read(4096);
        // Two sources with the same stalling content: one for the converter, one for the
        // independent open that must survive the stop.
        EndlessSource stalled(dir.path(), "stalled.mpg", head);
        EndlessSource other(dir.path(), "other.mpg", head);
        QVERIFY(stalled.isValid() && other.isValid());
        CAVEncodeParam p = encodeParam(0, 0);
        IAVConverter* c = CreateAVConverter();
        // Written by the helper threads and polled by the test. -1 means that NcOpen_Info has not
        // returned yet.
        std::atomic<int> infoOpened { -1 };
        std::atomic<bool> stopReturned { false };
        void* info = NcCreate_Info(-1);
        std::thread prober;
        std::thread stopper;
        // A failed check must not leave threads waiting for ever: the abort switch ends every open.
        auto cleanup = qScopeGuard([&] {
            // The order matters. A thread stuck in an open can only be joined after the global
            // interrupt is set; the stopper uses c, so both joins come before the destroy; and the
            // interrupt is cleared only after the destroy, so that the converter's own open can
            // end as well. Clearing it lets later tests open files again. The info handle goes
            // last, once the prober no longer uses it.
            const bool stuck = infoOpened == -1 || !stopReturned;
            if (stuck)
                NcSetInterrupt_Global(1);
            for (std::thread* t : { &prober, &stopper }) {
                if (t->joinable())
                    t->join();
            }
            DestroyAVConverter(c);
            if (stuck)
                NcSetInterrupt_Global(0);
            NcClose_Info(info);
            NcRelease_Info(info);
        });
        // With the asynchronous flag the call returns although the source cannot be opened yet; a
        // synchronous start would block here.
        QVERIFY(c->StartConvert(stalled.path().toUtf8().constData(), out("slow_1.mp4").toUtf8().constData(),
            &p, &m_reports, collect, true));
        prober = std::thread([&] { infoOpened = NcOpen_Info(info, other.path().toUtf8().constData()); });
        // The stop must arrive in the middle of both opens, so the test first waits until each
        // source is being read.
        QTRY_VERIFY_WITH_TIMEOUT(stalled.reading() && other.reading(), TestWait::kMs);
        QTest::qWait(100);

        // Runs on its own thread: if StopConvert did not return, the test would time out at the
        // check below instead of hanging.
        stopper = std::thread([&] {
            c->StopConvert();
            stopReturned = true;
        });
        // Generous: without the converter's own stop the open would wait for ever.
        QTRY_VERIFY_WITH_TIMEOUT(stopReturned.load(), TestWait::kMs);
        QCOMPARE(m_reports.take().last().second, convertStopped);
        // Still -1, so the stop has not ended the other open.
        QCOMPARE(infoOpened.load(), -1);
        // Only now may the second source come to an end; its open must then succeed and find the
        // video.
        QVERIFY(other.release());
        QTRY_VERIFY_WITH_TIMEOUT(infoOpened.load() != -1, TestWait::kMs);
        QCOMPARE(infoOpened.load(), 1);
        QCOMPARE(NcHasVideo_Info(info), 1);
        // Hidden entries are included here, so a leftover whose name starts with a dot would count
        // too.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            QStringList());
    }

    // A 4:3 source converted to HD: the default record keeps the display aspect with black bars at the
    // sides; Full Screen fills the frame. Read from the middle row of ffmpeg's decoded picture.
    void aspectInAnotherFrame_data()
    {
        // pictureLeft is the first picture column and pictureRight the column just after the last.
        // At 720 lines a 4:3 picture is 960 wide, which leaves (1280 - 960) / 2 = 160 columns on
        // each side: 160 to 1120. Full screen covers 0 to 1280.
        QTest::addColumn<int>("aspectMode");
        QTest::addColumn<int>("pictureLeft");
        QTest::addColumn<int>("pictureRight");
        QTest::newRow("default record") << 0 << 160 << 1120;
        QTest::newRow("full screen") << 2 << 0 << 1280;
    }

    void aspectInAnotherFrame()
    {
        QFETCH(int, aspectMode);
        QFETCH(int, pictureLeft);
        QFETCH(int, pictureRight);
        CAVEncodeParam p = encodeParam(0, 0);
        p.width = 1280;
        p.height = 720;
        p.editConfig.outputWidth = 1280;
        p.editConfig.outputHeight = 720;
        p.editConfig.crop.aspectMode = aspectMode;
        // Full Screen also needs the target ratio, given here as the output size; the default
        // record leaves the ratio untouched.
        if (aspectMode == 2) {
            p.editConfig.crop.ratioWidth = 1280;
            p.editConfig.crop.ratioHeight = 720;
        }
        const QString output = out(QString("aspect%1_1.mp4").arg(aspectMode));
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert(TestEnv::fixture("aspect_4x3.mp4").toUtf8().constData(),
            output.toUtf8().constData(), &p, &m_reports, collect, false));
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        DestroyAVConverter(c);
        QCOMPARE(m_reports.take().last(), qMakePair(100u, convertFinished));

        const QJsonObject video = QJsonDocument::fromJson(
            TestEnv::run("ffprobe",
                { "-v", "error", "-select_streams", "v:0", "-show_entries",
                    "stream=width,height,sample_aspect_ratio", "-of", "json", output }))
                                      .object()
                                      .value("streams")
                                      .toArray()
                                      .at(0)
                                      .toObject();
        QCOMPARE(video.value("width").toInt(), 1280);
        QCOMPARE(video.value("height").toInt(), 720);
        // Square pixels are required for the column positions below to say anything about the
        // displayed shape.
        QCOMPARE(video.value("sample_aspect_ratio").toString(), QString("1:1"));

        const QByteArray rgb = TestEnv::run("ffmpeg",
            { "-nostdin", "-v", "error", "-i", output, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt",
                "rgb24", "-" });
        // Must come before the pointer arithmetic: with fewer than 2764800 bytes, the row read
        // below could lie beyond the buffer.
        QCOMPARE(rgb.size(), 1280 * 720 * 3);
        // Start of row 360, the middle of 720: 360 rows of 1280 pixels with 3 bytes each.
        const auto* row = reinterpret_cast<const uchar*>(rgb.constData()) + 360 * 1280 * 3;
        int first = -1, last = -1, wrongBar = 0;
        for (int x = 0; x < 1280; ++x) {
            const uchar* px = row + x * 3;
            // Wide colour limits, because lossy encoding shifts the values a little.
            const bool green = px[1] > 180 && px[0] < 90 && px[2] < 90;
            const bool black = px[0] < 30 && px[1] < 30 && px[2] < 30;
            if (green) {
                if (first < 0)
                    first = x;
                last = x;
            } else if (!black && (x < pictureLeft - 2 || x > pictureRight + 1)) {
                // Counts pixels outside the picture that are neither green nor black, such as a
                // bar in another colour. Two columns at each edge are exempt because scaling and
                // encoding blur them: for the default record the count covers x below 158 and
                // above 1121.
                ++wrongBar;
            }
        }
        // last is the final green column, so last + 1 compares with the exclusive right edge: 1119
        // matches 1120. Without a single green pixel the right edge would come out as 0 and fail
        // in both rows.
        QVERIFY2(qAbs(first - pictureLeft) <= 2 && qAbs(last + 1 - pictureRight) <= 2,
            qPrintable(QString("picture from %1 to %2").arg(first).arg(last + 1)));
        QCOMPARE(wrongBar, 0);
    }

    void mergesTwoSegments()
    {
        const QByteArray source = TestEnv::fixture("h264_aac.mp4").toUtf8();
        const QString output = out("merged_1.mp4");
        // Two pieces of one second each, taken from different places in the same source, so the
        // merged video must last 2 s.
        CAVEncodeParam first = encodeParam(0, 1000000);
        CAVEncodeParam second = encodeParam(5000000, 6000000);
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartMerger(output.toUtf8().constData(), &first));
        QVERIFY(c->AddMergerTask(source.constData(), &first, &m_reports, collect));
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        QVERIFY(!QFileInfo::exists(output)); // named only once closed after the last task
        QVERIFY(c->AddMergerTask(source.constData(), &second, &m_reports, collect));
        // ended() is of no use here, as the first task's finish already satisfies it. The wait
        // therefore needs two finish reports in the list, the latest of them at the end.
        QTRY_COMPARE_WITH_TIMEOUT(m_reports.take().last().second == convertFinished
                && m_reports.take().count(qMakePair(100u, convertFinished)) == 2,
            true, TestWait::kMs);
        // Closes the merged file, so it has to come before the probe.
        c->StopMerger(false);
        DestroyAVConverter(c);
        QVERIFY(qAbs(videoDuration(probe(output)) - 2.0) <= 0.04 + 1e-6);
    }

    void mergeStopLeavesNoFile()
    {
        const QString output = out("mstop_1.mp4");
        CAVEncodeParam p = encodeParam(0, 0);
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartMerger(output.toUtf8().constData(), &p));
        QVERIFY(
            c->AddMergerTask(TestEnv::fixture("h264_aac.mp4").toUtf8().constData(), &p, &m_reports, collect));
        // Passing true abandons the merge. Like StopConvert it returns after the last report,
        // which is read at once in the next line.
        c->StopMerger(true);
        QCOMPARE(m_reports.take().last(), qMakePair(0u, convertStopped));
        DestroyAVConverter(c);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_CAVConverter)
#include "tst_CAVConverter.moc"
