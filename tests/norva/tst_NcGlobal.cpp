#include "NorvaCodec.h"

#include "TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

class tst_NcGlobal : public QObject
{
    Q_OBJECT

private slots:
    void startUpCalls();
    void frameFormatsAreChecked();
    void interruptEndsAnOpenOnAPipeThatNeverDelivers();
    void interruptRefusesNewOpensUntilCleared();
    void handlesWorkOnSeveralThreadsAtOnce();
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
    QCOMPARE(NcClose_Info(info), 1);
    QCOMPARE(NcRelease_Info(info), 1);
}

void tst_NcGlobal::frameFormatsAreChecked()
{
    const int bad[] = { 0, 12 };
    const int one[] = { 30 };
    QCOMPARE(NcSetVideoFrameFormats_Global(bad, 2), 0);
    QCOMPARE(NcSetVideoFrameFormats_Global(nullptr, 2), 0);
    QCOMPARE(NcSetVideoFrameFormats_Global(one, 0), 0);
    QVERIFY(NcSetVideoFrameFormats_Global(one, 1) != 0);
}

void tst_NcGlobal::interruptEndsAnOpenOnAPipeThatNeverDelivers()
{
    QTemporaryDir dir;
    const QByteArray fifo = (dir.path() + "/slow.ts").toUtf8();
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    // Holding both ends open keeps the pipe alive without ever writing to it.
    const int keeper = ::open(fifo.constData(), O_RDWR);
    QVERIFY(keeper >= 0);

    void* info = NcCreate_Info(-1);
    std::atomic<int> result { -1 };
    std::atomic<bool> finished { false };
    std::thread opener([&] {
        result = NcOpen_Info(info, fifo.constData());
        finished = true;
    });
    // The open is still waiting for bytes.
    QTest::qWait(300);
    const bool wasWaiting = !finished;

    NcSetInterrupt_Global(1);
    QElapsedTimer waited;
    waited.start();
    while (!finished && waited.elapsed() < 10000)
        QTest::qWait(20);
    const bool endedBySwitch = finished;
    // Closing the writer's end ends a read that the switch did not, so a failure cannot hang the test.
    NcSetInterrupt_Global(0);
    ::close(keeper);
    opener.join();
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
    QCOMPARE(NcOpen_Info(info, path.constData()), 0);
    NcSetInterrupt_Global(0);
    QVERIFY(NcOpen_Info(info, path.constData()) != 0);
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
    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 4; ++round) {
                void* info = NcCreate_Info(-1);
                if (!NcOpen_Info(info, files[(t + round) % 4].constData()))
                    ++failures;
                if (NcHasVideo_Info(info)) {
                    unsigned char* picture = NcGetVideoImage_Info(info, 1000000, round % 2, 0, 0, 0);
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

QTEST_GUILESS_MAIN(tst_NcGlobal)
#include "tst_NcGlobal.moc"
