/*
 * Drives the Nc C API through Qt Test: its process-wide settings, its interrupt switch, and what
 * happens to a handle that one thread releases while others still call on it. Qt Test runs the
 * private slots one after another on the main thread, and several of them start worker threads of
 * their own. Workers report through atomics, and the main thread judges those values. The
 * interrupt switch applies to the whole process, so a test that raises it lowers it again before
 * it expects an open to succeed. Handles for the release race come from makeTarget, which pairs
 * each kind with calls that tell a live handle from a released one.
 */
#include "NorvaCodec.h"

#include "EndlessSource.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class tst_NcGlobal : public QObject
{
    Q_OBJECT

private slots:
    void startUpCalls();
    void frameFormatsAreChecked();
    void interruptEndsAnOpenThatNeverEnds();
    void interruptRefusesNewOpensUntilCleared();
    void handlesWorkOnSeveralThreadsAtOnce();
    // Qt Test runs this first because of its _data suffix, then calls the test of the same name
    // once for each row it added.
    void releaseWaitsForCallsInProgress_data();
    void releaseWaitsForCallsInProgress();
    void concurrentReleasesDeleteOnce();
    void playerCallbackCallsDuringRelease();
    void coverBlobReleasedWhileSet();
};

void tst_NcGlobal::startUpCalls()
{
    static const int formats[] = { 0, 30 };
    QVERIFY(NcSetGlobalFlags_Global(1, 1) != 0);
    QVERIFY(NcSetDataPath_Global(QDir::tempPath().toUtf8().constData()) != 0);
    QCOMPARE(NcSetDataPath_Global(nullptr), 0);
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 2) != 0);

    void* info = NcCreate_Info(-1);
    QVERIFY(info);
    QVERIFY(NcOpen_Info(info, TestEnv::fixture("h264_aac.mp4").toUtf8().constData()) != 0);
    // Closing leaves the handle itself valid, which is why the release after it still answers 1.
    QCOMPARE(NcClose_Info(info), 1);
    QCOMPARE(NcRelease_Info(info), 1);
}

void tst_NcGlobal::frameFormatsAreChecked()
{
    // startUpCalls has 0 accepted beside 30, so the refusal of this pair comes from 12: one bad
    // entry fails the whole list.
    const int bad[] = { 0, 12 };
    const int one[] = { 30 };
    QCOMPARE(NcSetVideoFrameFormats_Global(bad, 2), 0);
    QCOMPARE(NcSetVideoFrameFormats_Global(nullptr, 2), 0);
    // The pointer is good here and the count is not; a list of no formats is refused like a null
    // one.
    QCOMPARE(NcSetVideoFrameFormats_Global(one, 0), 0);
    QVERIFY(NcSetVideoFrameFormats_Global(one, 1) != 0);
}

void tst_NcGlobal::interruptEndsAnOpenThatNeverEnds()
{
    QTemporaryDir dir;
    QFile vob(TestEnv::fixture("dvd_title.vob"));
    QVERIFY(vob.open(QIODevice::ReadOnly));
    // A program stream's start, then a hole its demuxer searches for the next start code without end.
    EndlessSource endless(dir.path(), "slow.mpg", vob.read(4096));
    QVERIFY(endless.isValid());

    void* info = NcCreate_Info(-1);
    std::atomic<int> result { -1 };
    std::atomic<bool> finished { false };
    // The thread works on this function's locals by reference, so it has to be joined before they
    // go. It stores result before finished, so whoever sees finished as true also sees the open's
    // answer.
    std::thread opener([&] {
        result = NcOpen_Info(info, endless.path().toUtf8().constData());
        finished = true;
    });
    // The open is reading the hole.
    QTRY_VERIFY_WITH_TIMEOUT(endless.reading(), TestWait::kMs);
    // Sampled before the switch goes up: if the open had already ended by itself, its end would
    // prove nothing about the switch.
    const bool wasWaiting = !finished;

    NcSetInterrupt_Global(1);
    // qWaitFor hands back false on a timeout instead of leaving the function, so the clean-up
    // below still runs when the switch has no effect.
    const bool endedBySwitch = QTest::qWaitFor([&] { return finished.load(); }, TestWait::kMs);
    // Cutting the hole off ends a read that the switch did not, so a failure cannot hang the test.
    NcSetInterrupt_Global(0);
    endless.release();
    opener.join();
    // The two flags are judged only after the join, because a failing QVERIFY returns at once and
    // destroying a joinable std::thread terminates the process.
    QVERIFY(wasWaiting);
    QVERIFY(endedBySwitch);

    QCOMPARE(result.load(), 0);
    QCOMPARE(NcHasVideo_Info(info), 0);
    // The same handle opens a real file once the switch is cleared.
    QVERIFY(NcOpen_Info(info, TestEnv::fixture("h264_aac.mp4").toUtf8().constData()) != 0);
    QCOMPARE(NcHasVideo_Info(info), 1);
    NcClose_Info(info);
    NcRelease_Info(info);
}

void tst_NcGlobal::interruptRefusesNewOpensUntilCleared()
{
    const QByteArray path = TestEnv::fixture("h264_aac.mp4").toUtf8();
    void* info = NcCreate_Info(-1);
    QVERIFY(NcOpen_Info(info, path.constData()) != 0);
    NcSetInterrupt_Global(1);
    // A picture decode is a probe too: it gives up while the switch is raised.
    QVERIFY(NcGetVideoImage_Info(info, 0, 1, 0, 0, 0) == nullptr);
    // The handle opened this same file a moment ago, so the 0 is due to the switch and not to the
    // path.
    QCOMPARE(NcOpen_Info(info, path.constData()), 0);
    NcSetInterrupt_Global(0);
    QVERIFY(NcOpen_Info(info, path.constData()) != 0);
    // The same request that gave null under the switch now succeeds, which rules out its arguments
    // as the cause. The picture is freed through the handle while that handle is still alive.
    unsigned char* picture = NcGetVideoImage_Info(info, 0, 1, 0, 0, 0);
    QVERIFY(picture != nullptr);
    QCOMPARE(NcFreeVideoImage_Info(info, picture), 1);
    NcRelease_Info(info);
}

// Each thread owns its handles; the library's shared state (handle and picture registries) is used by
// all of them at once.
void tst_NcGlobal::handlesWorkOnSeveralThreadsAtOnce()
{
    const QByteArray files[]
        = { TestEnv::fixture("h264_aac.mp4").toUtf8(), TestEnv::fixture("multi_audio_subs.mkv").toUtf8(),
              TestEnv::fixture("two_programs.ts").toUtf8(), TestEnv::fixture("audio_tags.mp3").toUtf8() };
    // Workers only count failures, since a Qt Test check inside a thread could return from the
    // lambda but not from the test.
    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 4; ++round) {
                void* info = NcCreate_Info(-1);
                // Each thread starts one file further on: thread 1 opens files 1, 2, 3 and 0. Over
                // four rounds every thread opens every file once.
                if (!NcOpen_Info(info, files[(t + round) % 4].constData()))
                    ++failures;
                if (NcHasVideo_Info(info)) {
                    unsigned char* picture = NcGetVideoImage_Info(info, 1000000, round % 2, 0, 0, 0);
                    // The chain stops at a null picture, so neither the size query nor the free is
                    // handed one.
                    if (!picture || NcGetVideoImageSize_Info(picture) == 0
                        || !NcFreeVideoImage_Info(info, picture))
                        ++failures;
                }
                NcClose_Info(info);
                NcRelease_Info(info);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    QCOMPARE(failures.load(), 0);
}

namespace {
// A handle under test: its calls answer non-zero while the handle lives and their failure value (0 or
// null) once it is released.
struct Target
{
    void* handle = nullptr;
    // The race picks a call by index modulo the size of this list, so a kind with a handle needs
    // at least one entry.
    std::vector<std::function<bool(void*)>> calls;
    std::function<int(void*)> release;
    std::function<void()> cleanUp;
};

// Sets up a handle of the named kind in a working state, with its calls and its release function.
// An unknown kind leaves handle null, which the caller checks before using the list. dir has to
// outlive the handle's work, as the converter and the merger write into it.
Target makeTarget(const QString& kind, const QString& dir)
{
    const QByteArray source = TestEnv::fixture("h264_aac.mp4").toUtf8();
    Target t;
    if (kind == "info") {
        t.handle = NcCreate_Info(-1);
        // The result is not looked at here; a failed open shows when the caller tries each call
        // once on the live handle.
        NcOpen_Info(t.handle, source.constData());
        t.calls = {
            [](void* h) { return NcGetDuration_Info(h) != 0; },
            [](void* h) { return NcGetVideoCodecName_Info(h) != nullptr; },
            [](void* h) { return NcSetAudioIndex_Info(h, 0) != 0; },
            [](void* h) {
                // A long call: the release waits for the picture's decode.
                unsigned char* picture = NcGetVideoImage_Info(h, 2000000, NC_IMAGE_KIND_BMP, 64, 48, 0);
                // A release may land between the decode and this free. Whatever comes back then is
                // ignored, because the test judges only calls that began after the release.
                return picture && NcFreeVideoImage_Info(h, picture) != 0;
            },
        };
        t.release = NcRelease_Info;
    } else if (kind == "stream") {
        // Being static, the bytes stay at one address after makeTarget returns, so the pointer
        // given to the stream remains valid while the threads use it.
        static const QByteArray bytes = [] {
            QFile f(TestEnv::fixture("h264_aac.mp4"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        t.handle = NcCreate_Stream(bytes.constData(), static_cast<uint64_t>(bytes.size()), 0);
        // The stream is tested as an argument: each call opens a fresh info handle on it and
        // releases that handle again, so only the stream is shared between the threads.
        t.calls = { [](void* memory) {
            void* info = NcCreate_Info(-1);
            const bool opened = NcOpenStream_Info(info, memory) != 0;
            NcRelease_Info(info);
            return opened;
        } };
        t.release = NcRelease_Stream;
    } else if (kind == "config") {
        t.handle = NcCreate_ConvertConfig();
        // All four take the configuration handle, including NcAddChapter_Converter, whatever its
        // name suggests.
        t.calls = {
            [](void* h) { return NcSetVideoSize_ConvertConfig(h, 320, 240) != 0; },
            [](void* h) { return NcSetWatermarkTextFont_ConvertConfig(h, "Sans") != 0; },
            [](void* h) { return NcSetMetaData_ConvertConfig(h, "title", "hammered") != 0; },
            [](void* h) { return NcAddChapter_Converter(h, 0, 1000000, "one") != 0; },
        };
        t.release = NcRelease_ConvertConfig;
    } else if (kind == "converter") {
        t.handle = NcCreate_Converter(0);
        const QByteArray output = (dir + "/out.mp4").toUtf8();
        NcOpen_Converter(t.handle, source.constData(), output.constData(), "mp4", nullptr);
        NcStart_Converter(t.handle);
        t.calls = {
            [](void* h) { return NcGetDuration_Converter(h) != 0; },
            [](void* h) {
                // Called for the race alone. A position of 0 can also mean that the run has made
                // no progress yet, so the duration decides the answer.
                NcGetPosition_Converter(h);
                return NcGetDuration_Converter(h) != 0;
            },
        };
        t.release = NcRelease_Converter;
    } else if (kind == "merger") {
        t.handle = NcCreate_Merger(0);
        const QByteArray output = (dir + "/merged.mp4").toUtf8();
        // The merger is opened on its output and started first; the source joins afterwards as a
        // task of the running merge.
        NcOpen_Merger(t.handle, output.constData(), "mp4", nullptr);
        NcStart_Merger(t.handle);
        NcAddTask_Merger(t.handle, source.constData(), 0, 0, nullptr);
        t.calls = { [](void* h) { return NcGetDuration_Merger(h) != 0; } };
        t.release = NcRelease_Merger;
    } else if (kind == "player") {
        t.handle = NcCreate_Player(0);
        NcOpenEx_Player(t.handle, source.constData(), 160, 120, 0, 0);
        NcPlay_Player(t.handle);
        t.calls = {
            [](void* h) { return NcGetDuration_Player(h) != 0; },
            [](void* h) { return NcHasVideo_Player(h) != 0; },
            [](void* h) { return NcSeek_Player(h, 3000000) != 0; },
        };
        t.release = NcRelease_Player;
    }
    return t;
}
} // namespace

void tst_NcGlobal::releaseWaitsForCallsInProgress_data()
{
    QTest::addColumn<QString>("kind");
    // These strings must match the branches of makeTarget. Each also names its row, so a failure
    // shows which kind broke.
    for (const char* kind : { "info", "stream", "config", "converter", "merger", "player" })
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Threads keep calling on one handle while another thread releases it: no call may touch the freed
// object (the sanitizer build catches that), and every call that starts after the release answers its
// failure value.
void tst_NcGlobal::releaseWaitsForCallsInProgress()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    Target target = makeTarget(kind, dir.path());
    QVERIFY(target.handle);
    // One pass on the live handle shows that every call can succeed, so a later failure can be put
    // down to the release.
    for (const auto& call : target.calls)
        QVERIFY2(call(target.handle), "every call succeeds on the live handle");

    constexpr int threadCount = 4;
    std::atomic<bool> released { false };
    std::atomic<int> callsBefore { 0 };
    std::atomic<int> successesAfterRelease { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0;; ++round) {
                // Read before the call, not after it. A call that overlaps the release may answer
                // either way; only one that began once the release had returned is bound to fail.
                const bool afterRelease = released.load();
                // Adding t staggers the threads: with four calls in the list, the four threads are
                // on different calls in the same round.
                const bool ok = target.calls[(t + round) % target.calls.size()](target.handle);
                if (afterRelease) {
                    if (ok)
                        ++successesAfterRelease;
                    // A thread leaves only at round 7, 15, 23 and so on, so it makes one to eight
                    // calls after the release. If it first sees the flag at round 10, it makes
                    // six, rounds 10 to 15.
                    if (round % 8 == 7)
                        return;
                } else {
                    ++callsBefore;
                }
            }
        });
    }
    // Release while the calls are in full swing.
    QElapsedTimer waited;
    waited.start();
    // Waits for 8 * 4 = 32 finished calls over all threads together, not eight from each; the time
    // limit keeps slow calls from holding the test here.
    while (callsBefore.load() < 8 * threadCount && waited.elapsed() < TestWait::kMs)
        std::this_thread::yield();
    QCOMPARE(target.release(target.handle), 1);
    // Set only once the release has returned, which is what makes afterRelease mean that the
    // handle is gone.
    released = true;
    for (std::thread& t : threads)
        t.join();

    QCOMPARE(successesAfterRelease.load(), 0);
    // A second release of the same value is refused with 0 instead of deleting again.
    QCOMPARE(target.release(target.handle), 0);
}

// Two releases of one handle while a long call runs on it: the object is deleted once, by one of them.
void tst_NcGlobal::concurrentReleasesDeleteOnce()
{
    const QByteArray source = TestEnv::fixture("h264_aac.mp4").toUtf8();
    for (int round = 0; round < 6; ++round) {
        void* info = NcCreate_Info(-1);
        QVERIFY(NcOpen_Info(info, source.constData()) != 0);
        std::atomic<int> started { 0 };
        std::thread picture([&] {
            // Says that the thread is about to ask for the picture, not that the decode is
            // running. A release may therefore come first, which is why null is accepted below.
            ++started;
            unsigned char* bytes = NcGetVideoImage_Info(info, 5000000, NC_IMAGE_KIND_BMP, 64, 48, 0);
            if (bytes)
                NcFreeVideoImage_Info(info, bytes);
        });
        std::atomic<int> successes { 0 };
        std::vector<std::thread> releasers;
        for (int t = 0; t < 2; ++t) {
            releasers.emplace_back([&] {
                while (!started.load())
                    std::this_thread::yield();
                // A release answers 1 when it took the handle and 0 when it came too late, so the
                // sum must be exactly 1: 2 would mean two deletions, 0 none.
                successes += NcRelease_Info(info);
            });
        }
        for (std::thread& t : releasers)
            t.join();
        picture.join();
        QCOMPARE(successes.load(), 1);
    }
}

namespace {
// Shared by the test and the playback thread through the callback's user pointer. player is a
// plain pointer because it is written before the callback is installed and only read after that;
// the rest changes while both threads run, hence the atomics.
struct CallbackProbe
{
    void* player = nullptr;
    std::atomic<int> frames { 0 };
    std::atomic<bool> releaseReturned { false };
    std::atomic<int> framesAfterRelease { 0 };
};

unsigned callingBack(void* user, void*)
{
    auto* probe = static_cast<CallbackProbe*>(user);
    // Checked on entry, so that it counts only callbacks that begin after the release has
    // returned.
    if (probe->releaseReturned.load())
        ++probe->framesAfterRelease;
    ++probe->frames;
    // Calls on the player from its own playback thread, possibly while another thread releases it: they
    // answer at once (with the failure value once the release has begun) and never hold up the release.
    NcGetPlayTime_Player(probe->player);
    NcIsRunning_Player(probe->player);
    NcGetVideoWidth_Player(probe->player);
    return 1;
}
} // namespace

void tst_NcGlobal::playerCallbackCallsDuringRelease()
{
    const QByteArray source = TestEnv::fixture("h264_aac.mp4").toUtf8();
    for (int round = 0; round < 5; ++round) {
        CallbackProbe probe;
        probe.player = NcCreate_Player(0);
        // Installed before the open and the play, so the callback is in place from the first
        // frame.
        QVERIFY(NcSetVideoFrameHandle_Player(probe.player, callingBack, &probe) != 0);
        QVERIFY(NcOpenEx_Player(probe.player, source.constData(), 160, 120, 0, 0) != 0);
        QVERIFY(NcPlay_Player(probe.player) != 0);
        // Three frames show that playback is under way and calling back, so the release meets a
        // busy player.
        QTRY_VERIFY_WITH_TIMEOUT(probe.frames.load() >= 3, TestWait::kMs);
        QCOMPARE(NcRelease_Player(probe.player), 1);
        probe.releaseReturned = true;
        // Gives a late callback time to show itself, while probe is still in scope for it to write
        // to.
        QTest::qWait(50);
        QCOMPARE(probe.framesAfterRelease.load(), 0);
        QCOMPARE(NcGetDuration_Player(probe.player), uint64_t(0));
    }
}

// A cover blob released on one thread while another hands it to a configuration: the configuration
// either copied the whole picture (1) or refused the blob as no longer one of the library's (0).
void tst_NcGlobal::coverBlobReleasedWhileSet()
{
    const QByteArray picture(64 * 1024, 'p');
    void* config = NcCreate_ConvertConfig();
    const char* live = NcCreateMetaDataBlob_ConvertConfig(picture.constData(), uint32_t(picture.size()));
    // The control case: a live blob is accepted, so a 0 in the loop below points to the release.
    // The release after it still answers 1, so setting the picture does not take the blob away
    // from the caller.
    QCOMPARE(NcSetMetaData_ConvertConfig(config, "cover_image", live), 1);
    QCOMPARE(NcReleaseMetaDataBlob_ConvertConfig(live), 1);
    int copied = 0;
    for (int round = 0; round < 200; ++round) {
        const char* blob = NcCreateMetaDataBlob_ConvertConfig(picture.constData(), uint32_t(picture.size()));
        QVERIFY(blob);
        std::atomic<int> set { -1 };
        std::atomic<bool> ready { false };
        std::atomic<bool> go { false };
        std::thread setter([&] {
            // ready and go line the two threads up, so that the time it takes to start a thread
            // does not decide the race.
            ready = true;
            while (!go.load())
                ;
            set = NcSetMetaData_ConvertConfig(config, "cover_image", blob);
        });
        while (!ready.load())
            ;
        // Frees the setter. The delay below lasts 0, 50000, 100000 or 150000 passes, by round % 4;
        // the fence in it is a compiler barrier that keeps the otherwise empty loop from being
        // removed.
        go = true;
        // Alternate which side tends to come first, so both outcomes occur.
        for (int spin = 0; spin < (round % 4) * 50000; ++spin)
            std::atomic_signal_fence(std::memory_order_seq_cst);
        // The release has to succeed whichever side wins. Its answer is kept and checked after the
        // join, when the setter no longer uses this round's locals.
        const int released = NcReleaseMetaDataBlob_ConvertConfig(blob);
        setter.join();
        QCOMPARE(released, 1);
        QVERIFY(set.load() == 0 || set.load() == 1);
        // Only reported at the end, never checked, because the split between copies and refusals
        // depends on scheduling.
        copied += set.load();
    }
    // Released blobs are refused afterwards.
    const char* blob = NcCreateMetaDataBlob_ConvertConfig(picture.constData(), 4);
    QCOMPARE(NcReleaseMetaDataBlob_ConvertConfig(blob), 1);
    QCOMPARE(NcSetMetaData_ConvertConfig(config, "cover_image", blob), 0);
    QCOMPARE(NcRelease_ConvertConfig(config), 1);
    qInfo("copied before the release in %d of 200 rounds", copied);
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_NcGlobal)
#include "tst_NcGlobal.moc"
