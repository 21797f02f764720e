/*
 * Stresses the lifetime of players: opening, seeking, closing and releasing them while pictures
 * are being delivered, from one thread, from several, and from inside the picture callback. Most
 * tests hand a PlayerProbe to the player, end playback with a close or release, then close the
 * probe's gate and require that no late callback was counted. The probe must outlive the player's
 * use of it, so it is destroyed only after that call has returned. Random delays and seek targets
 * come from fixed seeds, which repeat the same values on each run while thread timing still
 * varies.
 */
#include "NorvaCodec.h"

#include "PlayerProbe.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QtTest/QTest>
#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <thread>

namespace {
// The result owns the bytes. A constData() taken inside a call's argument list stays valid until
// that call returns; code that needs the pointer for several calls keeps the array in a variable.
QByteArray path(const QString& name)
{
    return TestEnv::fixture(name).toUtf8();
}

// Shared between the test thread and the callback, hence the atomic counters. The player handle is
// a plain pointer and must be set before the callback is registered.
struct SelfStopper
{
    void* player = nullptr;
    std::atomic<int> calls { 0 };
    std::atomic<int> releaseRefused { 0 };
};

// A callback that stops, pauses and tries to release its own player.
unsigned selfStopping(void* user, void*)
{
    auto* s = static_cast<SelfStopper*>(user);
    ++s->calls;
    NcPause_Player(s->player);
    NcStop_Player(s->player);
    // The release is expected to return 0 here, because the player is still inside this callback;
    // the handle stays valid and the test releases it later.
    if (NcRelease_Player(s->player) == 0)
        ++s->releaseRefused;
    return 1;
}
} // namespace

// Lifetimes under load: run under AddressSanitizer by scripts/test, where a callback after release
// touches freed memory, and under ThreadSanitizer in a build with NORVA_TSAN, where a call that reads the
// player's threads while another replaces them shows as a data race.
class tst_NcPlayerRace : public QObject
{
    Q_OBJECT

private slots:
    void openPlayCloseCycles()
    {
        void* h = NcCreate_Player(-1);
        std::mt19937 random(42);
        int delivered = 0;
        // The remainders mix the steps: round 1 closes straight after play, round 4 may sleep and
        // stops first, and round 20 opens the audio file, may sleep, seeks and stops before the
        // close.
        for (int i = 0; i < 200; ++i) {
            auto probe = std::make_unique<PlayerProbe>();
            const char* file = i % 10 == 0 ? "audio.wav" : "player_counter.mp4";
            QVERIFY(NcOpenEx_Player(h, path(file).constData(), 0, 0, 0, 0));
            QVERIFY(NcSetVideoFrameHandle_Player(h, &PlayerProbe::callback, probe.get()));
            QVERIFY(NcPlay_Player(h));
            if (i % 4 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(random() % 20));
            if (i % 5 == 0)
                NcSeek_Player(h, random() % 3000000);
            if (i % 2 == 0)
                QVERIFY(NcStop_Player(h));
            QVERIFY(NcClose_Player(h));
            // Comes after the close has returned, so a callback counted as late is one that
            // outlived the close.
            probe->closeGate();
            delivered += probe->count();
            QCOMPARE(probe->late(), 0);
        }
        // A single round may close before its first picture, so only the sum over all rounds has
        // to be positive.
        QVERIFY(delivered > 0);
        QVERIFY(NcRelease_Player(h));
    }

    void releaseWhilePlaying()
    {
        std::mt19937 random(7);
        for (int i = 0; i < 50; ++i) {
            auto probe = std::make_unique<PlayerProbe>();
            PlayerProbe original;
            void* h = NcCreate_Player(-1);
            QVERIFY(NcOpenEx_Player(h, path("player_counter.mp4").constData(), 80, 60, 0, 0));
            QVERIFY(NcSetVideoFrameHandle_Player(h, &PlayerProbe::callback, probe.get()));
            QVERIFY(NcSetOriginalVideoFrameHandle_Player(h, &PlayerProbe::callback, &original));
            QVERIFY(NcEnableAudioWaveData_Player(h, 1));
            QVERIFY(NcPlay_Player(h));
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 60));
            // The sleep may have been 0 ms, so a block is not required and neither result is
            // checked.
            unsigned char* wave = NcGetAudioWaveData_Player(h, 1);
            NcFreeAudioWaveData_Player(h, wave);
            // No stop or close comes first: the release alone has to end playback and both picture
            // callbacks.
            QVERIFY(NcRelease_Player(h));
            probe->closeGate();
            original.closeGate();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            QCOMPARE(probe->late(), 0);
            QCOMPARE(original.late(), 0);
            probe.reset(); // a late callback would now write to freed memory
        }
    }

    void playersOnSeveralThreads()
    {
        // Four players driven from four threads at once, each released while it plays.
        std::atomic<int> failures { 0 };
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // The index is captured by value because the loop changes it while the threads run.
            // Failures are counted instead of using QVERIFY, which would return from the lambda
            // and skip the release.
            threads.emplace_back([t, &failures] {
                std::mt19937 random(t);
                for (int i = 0; i < 10; ++i) {
                    PlayerProbe probe;
                    void* h = NcCreate_Player(-1);
                    if (!NcOpenEx_Player(h, path("player_counter.mp4").constData(), 0, 0, 0, 0))
                        ++failures;
                    NcSetVideoFrameHandle_Player(h, &PlayerProbe::callback, &probe);
                    NcPlay_Player(h);
                    NcBeginAsyncSeek_Player(h, 2000000);
                    // Twenty seeks in quick succession between the begin and end calls, with
                    // targets from 0 to 2999999 us.
                    for (int k = 0; k < 20; ++k)
                        NcSeek_Player(h, random() % 3000000);
                    NcEndAsyncSeek_Player(h);
                    NcFrameStep_Player(h, 1);
                    NcPlay_Player(h);
                    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 30));
                    NcRelease_Player(h);
                    probe.closeGate();
                    if (probe.late() != 0)
                        ++failures;
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        QCOMPARE(failures.load(), 0);
    }

    void releaseDuringOpenPlayAndSeek()
    {
        // One thread opens, plays and seeks while another releases the player at a random moment: the
        // release waits for the call in progress, every call after it fails, and no picture comes after.
        std::mt19937 random(11);
        for (int i = 0; i < 40; ++i) {
            auto probe = std::make_unique<PlayerProbe>();
            void* h = NcCreate_Player(-1);
            std::atomic<bool> released { false };
            std::atomic<int> answeredAfterRelease { 0 };
            // Drawn on the test thread, so the two threads never share a generator.
            const unsigned seed = random();
            std::thread user([&, seed] {
                std::mt19937 own(seed);
                // A call begun after the release returned must fail.
                auto call = [&](const std::function<int()>& f) {
                    // Read before the call starts. A call that began before the release returned
                    // may still succeed and is not counted; if the flag was already true, the
                    // release had returned and a nonzero answer is a failure.
                    const bool after = released.load();
                    if (f() != 0 && after)
                        ++answeredAfterRelease;
                };
                const QByteArray file = path("player_counter.mp4");
                call([&] { return NcOpenEx_Player(h, file.constData(), 80, 60, 0, 0); });
                call([&] { return NcSetVideoFrameHandle_Player(h, &PlayerProbe::callback, probe.get()); });
                call([&] { return NcPlay_Player(h); });
                for (int k = 0; k < 10; ++k)
                    call([&] { return NcSeek_Player(h, own() % 3000000); });
                call([&] { return NcFrameStep_Player(h, 1); });
                // Opens again over the file that is already open, so the release can also land
                // while one file replaces another.
                call([&] { return NcOpenEx_Player(h, file.constData(), 0, 0, 0, 0); });
                call([&] { return NcPlay_Player(h); });
            });
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
            QCOMPARE(NcRelease_Player(h), 1);
            released = true;
            // The thread uses the locals of this round by reference, so it has to end before they
            // are checked and destroyed.
            user.join();
            probe->closeGate();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            QCOMPARE(probe->late(), 0);
            QCOMPARE(answeredAfterRelease.load(), 0);
        }
    }

    void openAndCloseFromTwoThreads()
    {
        // Opens and closes of one player from two threads at once follow one another: each open
        // replaces whatever the other thread had open, and the player works afterwards.
        void* h = NcCreate_Player(-1);
        const QByteArray file = path("player_counter.mp4");
        auto cycle = [&](unsigned seed) {
            std::mt19937 random(seed);
            for (int i = 0; i < 25; ++i) {
                // The other thread may close or replace the file at any moment after this, so the
                // results of play, seek and close are not checked.
                if (NcOpenEx_Player(h, file.constData(), 0, 0, 0, 0)) {
                    NcPlay_Player(h);
                    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 5));
                    NcSeek_Player(h, random() % 3000000);
                }
                NcClose_Player(h);
            }
        };
        std::thread a(cycle, 1u);
        std::thread b(cycle, 2u);
        a.join();
        b.join();
        PlayerProbe probe;
        // Both threads have been joined, so from here on each call has to succeed again.
        QVERIFY(NcOpenEx_Player(h, file.constData(), 0, 0, 0, 0));
        QVERIFY(NcSetVideoFrameHandle_Player(h, &PlayerProbe::callback, &probe));
        QVERIFY(NcPlay_Player(h));
        QTRY_VERIFY_WITH_TIMEOUT(probe.count() > 2, TestWait::kMs);
        QVERIFY(NcRelease_Player(h));
        probe.closeGate();
        QCOMPARE(probe.late(), 0);
    }

    void callbackMayStopItsOwnPlayer()
    {
        SelfStopper stopper;
        stopper.player = NcCreate_Player(-1);
        QVERIFY(NcOpenEx_Player(stopper.player, path("player_counter.mp4").constData(), 0, 0, 0, 0));
        QVERIFY(NcSetVideoFrameHandle_Player(stopper.player, &selfStopping, &stopper));
        QVERIFY(NcPlay_Player(stopper.player));
        QTRY_VERIFY_WITH_TIMEOUT(stopper.calls.load() > 0, TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(NcIsStop_Player(stopper.player), TestWait::kMs);
        // Equal counts mean that each callback had its release refused, however many callbacks ran
        // before the stop took effect.
        QCOMPARE(stopper.releaseRefused.load(), stopper.calls.load());
        // The same call that was refused inside the callback has to succeed from the test thread.
        QVERIFY(NcRelease_Player(stopper.player));
    }
};

QTEST_GUILESS_MAIN(tst_NcPlayerRace)
#include "tst_NcPlayerRace.moc"
