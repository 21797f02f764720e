/*
 * Drives the merger through its C interface and checks the files it writes with ffprobe and by
 * decoding them. The usual path is create, open an output, start, add a task and wait for it, then
 * stop, close and release; the output appears under its name at the close. Tasks go in one after
 * another, so a test can look at progress and results between them. The tests cover lossless
 * copies and encodes, sources that differ or lack a track, reopening, stopping midway, and refused
 * tasks, outputs and handles. They share one temporary directory, so their output names must not
 * clash.
 */
#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {
// Times passed to the merger and read back from the probes are in microseconds.
constexpr quint64 kSecond = 1000000;
// One frame at 25 fps: 1000000 / 25 = 40000. Dividing a time by it gives a frame number, and it
// also serves as the tolerance in the length checks.
constexpr quint64 kFrame25 = 40000;

// A cut from one source. The third field is a length, not an end time: { counter, 4 s, 2 s }
// covers 4 s to 6 s.
struct Segment
{
    QString source;
    quint64 start;
    quint64 length;
};

// Changes the given config in place and leaves its ownership with the caller.
void h264Aac(void* config)
{
    NcSetEncodeFlagA_ConvertConfig(config, 1);
    NcSetEncodeFlagB_ConvertConfig(config, 1);
    NcSetVideoCodec_ConvertConfig(config, 28);
    NcSetAudioCodec_ConvertConfig(config, 86018);
    NcSetVideoCodecOption_ConvertConfig(config, 2);
    NcSetVideoProfile_ConvertConfig(config, 66);
    NcSetAudioChannels_ConvertConfig(config, 2);
    NcSetAudioSampleRate_ConvertConfig(config, 44100);
}

// The caller owns the returned handle and must release it. For a lossless merge the config stays
// as it was created, with no codec settings.
void* newConfig(bool lossless)
{
    void* config = NcCreate_ConvertConfig();
    if (!lossless)
        h264Aac(config);
    return config;
}

// Adds one task and follows it to its end, as the program's merge-task loop does.
int addAndWait(void* merger, const Segment& s, bool lossless, ConvertProbe::Run* run)
{
    // The config is released before the wait, so the task has to run to its end without the
    // caller's handle.
    void* config = newConfig(lossless);
    const int added = NcAddTask_Merger(merger, s.source.toUtf8().constData(), s.start, s.length, config);
    NcRelease_ConvertConfig(config);
    // Waiting makes sense only for an accepted task. When the add is refused, or run is null, *run
    // is left untouched, so callers check the return value before they read it.
    if (added == 1 && run)
        *run = ConvertProbe::wait(merger, true);
    return added;
}

// Hidden files are listed too, so a partial file whose name starts with a dot would still be
// noticed.
QStringList leftovers(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}
} // namespace

class tst_NcMerger : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests and skips them if it fails, so they can rely on
    // m_dir without checking it again.
    void initTestCase()
    {
        NcSetGlobalFlags_Global(1, 1);
        QVERIFY(m_dir.isValid());
    }

    // Format and extension are separate columns because they differ: "matroska" is written to .mkv
    // and "mpegts" to .ts.
    void threeSegments_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("extension");
        QTest::newRow("copy mp4") << true << "mp4"
                                  << "mp4";
        QTest::newRow("copy matroska") << true << "matroska"
                                       << "mkv";
        QTest::newRow("copy mpegts") << true << "mpegts"
                                     << "ts";
        QTest::newRow("encode mp4") << false << "mp4"
                                    << "mp4";
        QTest::newRow("encode matroska") << false << "matroska"
                                         << "mkv";
    }

    void threeSegments()
    {
        QFETCH(bool, lossless);
        QFETCH(QString, format);
        QFETCH(QString, extension);
        const QString counter = TestEnv::fixture("counter.mp4");
        // Key-frame aligned for the copies (a key frame every second); the encodes cut between them.
        const QList<Segment> segments = lossless
            ? QList<Segment> { { counter, 0, 2 * kSecond }, { counter, 4 * kSecond, 2 * kSecond },
                  { counter, 8 * kSecond, 2 * kSecond } }
            : QList<Segment> { { counter, 10 * kFrame25, 40 * kFrame25 },
                  { counter, 130 * kFrame25, 30 * kFrame25 }, { counter, 217 * kFrame25, 33 * kFrame25 } };
        // The row's name makes the file name, so "copy mp4" becomes copy_mp4.mp4. A name shared
        // between rows would break the check below that the output does not exist yet.
        const QString out
            = m_dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + '.' + extension);
        void* merger = lossless ? NcCreateLossless_Merger(-1) : NcCreate_Merger(-1);
        void* config = newConfig(lossless);
        QCOMPARE(NcOpen_Merger(merger, out.toUtf8().constData(), format.toUtf8().constData(), config), 1);
        QCOMPARE(NcStart_Merger(merger), 1);
        NcRelease_ConvertConfig(config);
        QVector<int> expected;
        for (const Segment& s : segments) {
            ConvertProbe::Run run;
            QCOMPARE(addAndWait(merger, s, lossless, &run), 1);
            QVERIFY(run.completed);
            QVERIFY(!run.stopped);
            QVERIFY(!run.positionFell);
            // Duration and position are counted per task: the second and third segments must
            // report their own length, not the sum so far.
            QCOMPARE(run.duration, s.length);
            QCOMPARE(run.lastPosition, s.length);
            // Nothing is visible under the output's name before the merger closes it.
            QVERIFY(!QFileInfo::exists(out));
            // For the encoded segment at 5.2 s, 5200000 / 40000 = 130 and its length gives 30
            // frames, so 130 to 159 are expected.
            const int first = int(s.start / kFrame25);
            for (int i = 0; i < int(s.length / kFrame25); ++i)
                expected << first + i;
        }
        QCOMPARE(NcStop_Merger(merger), 1);
        // The close is what puts the file under its final name, so the checks on out have to come
        // after it.
        QCOMPARE(NcClose_Merger(merger), 1);
        QCOMPARE(NcRelease_Merger(merger), 1);

        const ConvertProbe::Decoded decoded = ConvertProbe::decode(out);
        // Comparing the whole list in order catches a frame lost, doubled or swapped at a join,
        // which a frame count alone could miss.
        QCOMPARE(decoded.indices, expected);
        const QJsonObject probe = FfprobeReader::probe(out);
        // Signed on purpose: with quint64 a file slightly shorter than expected would wrap to a
        // huge difference instead of a small negative one.
        const qint64 total = qint64(expected.size()) * qint64(kFrame25);
        // Allows 40000 + 24000 = 64000 us. An AAC frame of 1024 samples lasts about 23.2 ms at
        // 44.1 kHz, so one video frame and one audio frame of excess still pass.
        QVERIFY2(qAbs(ConvertProbe::duration(probe) - total) <= qint64(kFrame25) + 24000,
            qPrintable(QString::number(ConvertProbe::duration(probe))));
        QCOMPARE(ConvertProbe::stream(probe, "audio").value("codec_name").toString(), QStringLiteral("aac"));
        const QPair<qint64, qint64> first = ConvertProbe::firstPacketTimes(out);
        QVERIFY(qAbs(first.first - first.second) <= qint64(kFrame25));
        QCOMPARE(decoded.errors, QByteArray());
        // Looks through the whole shared directory, so a partial file left behind by an earlier
        // row fails here as well.
        QCOMPARE(leftovers(m_dir.path()).filter(".ncpart"), QStringList());
    }

    void encodingJoinsDifferentSources()
    {
        // 320x240 at 44.1 kHz, 64x48 at 48 kHz, a mono WAV-less mkv: all encoded to the merger's output.
        const QString out = m_dir.filePath("mixed.mp4");
        void* merger = NcCreate_Merger(-1);
        void* config = newConfig(false);
        // Size and frame rate are fixed here rather than left to the sources; the 320x240 and 125
        // frames checked below rest on these two calls.
        NcSetVideoSize_ConvertConfig(config, 320, 240);
        NcSetVideoFrameRate_ConvertConfig(config, 25, 1);
        QCOMPARE(NcOpen_Merger(merger, out.toUtf8().constData(), "mp4", config), 1);
        QCOMPARE(NcStart_Merger(merger), 1);
        const QList<Segment> segments { { TestEnv::fixture("h264_aac.mp4"), kSecond, 2 * kSecond },
            { TestEnv::fixture("counter.mp4"), 3 * kSecond, kSecond },
            { TestEnv::fixture("multi_audio_subs.mkv"), 0, 2 * kSecond } };
        for (const Segment& s : segments) {
            // One config serves the open and all three tasks, so it is released after the loop.
            const int added
                = NcAddTask_Merger(merger, s.source.toUtf8().constData(), s.start, s.length, config);
            QCOMPARE(added, 1);
            QVERIFY(ConvertProbe::wait(merger, true).completed);
        }
        NcRelease_ConvertConfig(config);
        NcStop_Merger(merger);
        NcClose_Merger(merger);
        NcRelease_Merger(merger);
        const QJsonObject probe = FfprobeReader::probe(out);
        const QJsonObject v = ConvertProbe::stream(probe, "video");
        QCOMPARE(v.value("width").toInt(), 320);
        QCOMPARE(v.value("height").toInt(), 240);
        // ffprobe writes nb_frames as a JSON string, and toInt() straight on that value would give
        // 0. The segments last 2 + 1 + 2 = 5 s, which is 125 frames at 25 fps.
        QCOMPARE(v.value("nb_frames").toString().toInt(), 125);
        QVERIFY2(qAbs(ConvertProbe::duration(probe) - qint64(5 * kSecond)) <= qint64(kFrame25) + 24000,
            qPrintable(QString::number(ConvertProbe::duration(probe))));
        const qint64 audio
            = FfprobeReader::micros(ConvertProbe::stream(probe, "audio").value("duration").toString());
        // The audio track is measured by itself because a file's duration can follow the longer
        // video track and hide sound that ends early.
        QVERIFY(qAbs(audio - qint64(5 * kSecond)) <= qint64(kFrame25));
        QCOMPARE(ConvertProbe::decodeErrors(out), QByteArray());
    }

    void encodingFillsMissingTracks()
    {
        // A picture without sound and sound without a picture join a file that has both: silence and
        // black pictures fill in.
        const QString silent = m_dir.filePath("silent.mp4");
        // Starts at -1 so that a run which sets no exit code fails the comparison below.
        int code = -1;
        // Drops the sound and copies the pictures unchanged, which gives a source with video
        // alone.
        TestEnv::run("ffmpeg",
            { "-nostdin", "-v", "error", "-y", "-i", TestEnv::fixture("counter.mp4"), "-an", "-c", "copy",
                silent },
            &code);
        QCOMPARE(code, 0);
        const QString out = m_dir.filePath("filled.mp4");
        void* merger = NcCreate_Merger(-1);
        // No size or frame rate is set, unlike in encodingJoinsDifferentSources, so the 100 frames
        // expected below also require the output to come out at 25 fps.
        void* config = newConfig(false);
        QCOMPARE(NcOpen_Merger(merger, out.toUtf8().constData(), "mp4", config), 1);
        QCOMPARE(NcStart_Merger(merger), 1);
        const QList<Segment> segments { { TestEnv::fixture("h264_aac.mp4"), 0, 2 * kSecond },
            { silent, 0, kSecond }, { TestEnv::fixture("audio.wav"), 0, kSecond } };
        for (const Segment& s : segments) {
            QCOMPARE(NcAddTask_Merger(merger, s.source.toUtf8().constData(), s.start, s.length, config), 1);
            QVERIFY(ConvertProbe::wait(merger, true).completed);
        }
        NcRelease_ConvertConfig(config);
        NcStop_Merger(merger);
        NcClose_Merger(merger);
        NcRelease_Merger(merger);
        const QJsonObject probe = FfprobeReader::probe(out);
        // 50 frames from the first source, 25 from the silent one and 25 black ones for the WAV.
        // Without the fill the count would be 75.
        QCOMPARE(ConvertProbe::stream(probe, "video").value("nb_frames").toString().toInt(), 100);
        const qint64 audio
            = FfprobeReader::micros(ConvertProbe::stream(probe, "audio").value("duration").toString());
        // Sound has to cover all 4 s; if the silent second were left out, the track would last
        // about 3 s.
        QVERIFY2(qAbs(audio - qint64(4 * kSecond)) <= qint64(kFrame25), qPrintable(QString::number(audio)));
        QCOMPARE(ConvertProbe::decodeErrors(out), QByteArray());
    }

    void mismatchedStreamsAreRefused()
    {
        // 320x240 then 64x48: a copy cannot join them.
        const QString out = m_dir.filePath("mismatch.mp4");
        void* merger = NcCreateLossless_Merger(-1);
        // A lossless merger opens without a config.
        QCOMPARE(NcOpen_Merger(merger, out.toUtf8().constData(), "mp4", nullptr), 1);
        QCOMPARE(NcStart_Merger(merger), 1);
        ConvertProbe::Run run;
        QCOMPARE(addAndWait(merger, { TestEnv::fixture("h264_aac.mp4"), 0, 2 * kSecond }, true, &run), 1);
        QVERIFY(run.completed);
        // A null run skips the wait, as the add is expected to be refused.
        QVERIFY(addAndWait(merger, { TestEnv::fixture("counter.mp4"), 0, 2 * kSecond }, true, nullptr) != 1);
        // A batch that ends on a refused task leaves no file that looks whole.
        NcStop_Merger(merger);
        NcClose_Merger(merger);
        NcRelease_Merger(merger);
        // The first task did complete, yet its two seconds must not be published, since the batch
        // ended on a refusal. Compare badTasks, where a good task follows the refused one and the
        // file is kept.
        QVERIFY(!QFileInfo::exists(out));
        QCOMPARE(leftovers(m_dir.path()).filter("mismatch"), QStringList());
    }

    void openingAgainKeepsEarlierTasks()
    {
        const QString out = m_dir.filePath("reopen.mkv");
        // Kept in a variable because both opens use its constData(); the pointer from a temporary
        // toUtf8() is valid only until the end of its own statement.
        const QByteArray path = out.toUtf8();
        const QString counter = TestEnv::fixture("counter.mp4");
        void* merger = NcCreateLossless_Merger(-1);
        QCOMPARE(NcOpen_Merger(merger, path.constData(), "matroska", nullptr), 1);
        QCOMPARE(NcStart_Merger(merger), 1);
        ConvertProbe::Run run;
        QCOMPARE(addAndWait(merger, { counter, 0, 2 * kSecond }, true, &run), 1);
        QVERIFY(run.completed);
        // The program's retry: open and start again, then the next task.
        QCOMPARE(NcOpen_Merger(merger, path.constData(), "matroska", nullptr), 1);
        QCOMPARE(NcStart_Merger(merger), 1);
        // Another output while this one holds data is refused.
        QVERIFY(NcOpen_Merger(merger, m_dir.filePath("other.mkv").toUtf8().constData(), "matroska", nullptr)
            != 1);
        // run still holds the first task's result. It is overwritten when the add returns 1, which
        // QCOMPARE makes sure of before run.completed is read.
        QCOMPARE(addAndWait(merger, { counter, 5 * kSecond, 2 * kSecond }, true, &run), 1);
        QVERIFY(run.completed);
        NcStop_Merger(merger);
        NcClose_Merger(merger);
        NcRelease_Merger(merger);
        const QVector<int> indices = ConvertProbe::frameIndices(out);
        // Two tasks of 50 frames. Checking the size first also guards the indexing below, because
        // a failed QCOMPARE leaves the function.
        QCOMPARE(indices.size(), 100);
        QCOMPARE(indices[0], 0);
        // Entry 50 is the first frame of the second task: 5 s * 25 = 125. Had the second open
        // discarded the earlier data, 125 would be at entry 0.
        QCOMPARE(indices[50], 125);
    }

    void stopDuringATask()
    {
        const QString out = m_dir.filePath("stopped.mp4");
        void* merger = NcCreate_Merger(-1);
        void* config = newConfig(false);
        // The stop must arrive while the task is still running, and larger pictures take longer to
        // encode.
        NcSetVideoSize_ConvertConfig(config, 1920, 1080);
        NcSetVideoCodecOption_ConvertConfig(config, 7);
        QCOMPARE(NcOpen_Merger(merger, out.toUtf8().constData(), "mp4", config), 1);
        QCOMPARE(NcStart_Merger(merger), 1);
        QCOMPARE(
            NcAddTask_Merger(merger, TestEnv::fixture("h264_aac.mp4").toUtf8().constData(), 0, 0, config), 1);
        NcRelease_ConvertConfig(config);
        // Waits for the position to move, so that the stop interrupts work under way and not a
        // task that has yet to begin.
        QTRY_VERIFY_WITH_TIMEOUT(NcGetPosition_Merger(merger) > 0, TestWait::kMs);
        QCOMPARE(NcStop_Merger(merger), 1);
        QCOMPARE(NcIsStopped_Merger(merger), 1);
        // Stopped and completed are separate answers; a caller that polls must not take an
        // interrupted task for a finished one.
        QCOMPARE(NcIsCompleted_Merger(merger), 0);
        // A stopped merger takes no more tasks.
        QVERIFY(NcAddTask_Merger(
                    merger, TestEnv::fixture("h264_aac.mp4").toUtf8().constData(), 0, kSecond, nullptr)
            != 1);
        // Close and release still succeed after a stop, but the close must not publish the partial
        // output.
        QCOMPARE(NcClose_Merger(merger), 1);
        QCOMPARE(NcRelease_Merger(merger), 1);
        QVERIFY(!QFileInfo::exists(out));
        QCOMPARE(leftovers(m_dir.path()).filter("stopped"), QStringList());
    }

    void badTasks_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("length");
        QTest::newRow("missing") << TestEnv::fixture("counter.mp4") + ".missing" << quint64(0) << quint64(0);
        QTest::newRow("random bytes") << TestEnv::fixture("random_bytes.mp4") << quint64(0) << quint64(0);
        QTest::newRow("directory") << TestEnv::fixturesDir() << quint64(0) << quint64(0);
        QTest::newRow("start past the end") << TestEnv::fixture("counter.mp4") << 20 * kSecond << kSecond;
        // The unsigned subtraction wraps to 2^64 - 1000000. Added to the start of 5000000 it wraps
        // again to 4000000, an end one second before the start.
        QTest::newRow("end before start")
            << TestEnv::fixture("counter.mp4") << 5 * kSecond << quint64(0) - kSecond;
    }

    void badTasks()
    {
        QFETCH(QString, source);
        QFETCH(quint64, start);
        QFETCH(quint64, length);
        const QString out = m_dir.filePath("bad.mp4");
        void* merger = NcCreateLossless_Merger(-1);
        QCOMPARE(NcOpen_Merger(merger, out.toUtf8().constData(), "mp4", nullptr), 1);
        QCOMPARE(NcStart_Merger(merger), 1);
        // The refusal has to come from the add itself, so there is no task to wait for.
        QVERIFY(NcAddTask_Merger(merger, source.toUtf8().constData(), start, length, nullptr) != 1);
        // The merger is still usable for a good task.
        ConvertProbe::Run run;
        QCOMPARE(addAndWait(merger, { TestEnv::fixture("counter.mp4"), 0, kSecond }, true, &run), 1);
        QVERIFY(run.completed);
        NcStop_Merger(merger);
        NcClose_Merger(merger);
        NcRelease_Merger(merger);
        // One second at 25 fps: the refused task adds no frames and does not keep the good one
        // from being written.
        QCOMPARE(ConvertProbe::frameIndices(out).size(), 25);
        // All rows write to the same bad.mp4, so it is removed before the next row.
        QFile::remove(out);
    }

    void badOutputs()
    {
        void* merger = NcCreateLossless_Merger(-1);
        QVERIFY(
            NcOpen_Merger(merger, m_dir.filePath("no/such/dir/out.mp4").toUtf8().constData(), "mp4", nullptr)
            != 1);
        // After a failed open the merger has no output, so starting and adding must fail too,
        // while close and release still return 1.
        QVERIFY(NcStart_Merger(merger) != 1);
        QVERIFY(NcAddTask_Merger(merger, TestEnv::fixture("counter.mp4").toUtf8().constData(), 0, 0, nullptr)
            != 1);
        QCOMPARE(NcClose_Merger(merger), 1);
        QCOMPARE(NcRelease_Merger(merger), 1);
        // The address of a plain int stands for a pointer that is no merger. For such handles and
        // for null the result must be exactly 0, where the other refusals are checked just as not
        // 1.
        int notAHandle = 0;
        QCOMPARE(NcOpen_Merger(&notAHandle, "x.mp4", "mp4", nullptr), 0);
        QCOMPARE(NcAddTask_Merger(nullptr, "x", 0, 0, nullptr), 0);
        QCOMPARE(NcRelease_Merger(&notAHandle), 0);
    }

private:
    // Deleted with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_NcMerger)
#include "tst_NcMerger.moc"
