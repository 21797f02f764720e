#include "NorvaCodec.h"

#include "EndlessSource.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <memory>
#include <thread>

// A stop of one converter or merger ends that handle's own pending open, promptly, and leaves every
// other open of the program alone: an info handle opening a file on another thread at the same moment
// still opens it. A stop also ends a run whose edit graph is busy making pictures out of one input.
class tst_NcHandleStop : public QObject
{
    Q_OBJECT

    // Without the handle's own stop the open would wait for ever.
    static constexpr int kPromptMs = TestWait::kMs;
    // The start of a program stream that a stalled source begins with; a hole follows.
    static constexpr int kStallHead = 4096;
    static constexpr int kH264 = 28;

    static QByteArray fixtureBytes(const QString& name)
    {
        QFile f(TestEnv::fixture(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { NcSetGlobalFlags_Global(1, 1); }

    void stopEndsOnlyItsOwnOpen_data()
    {
        QTest::addColumn<bool>("merger");
        QTest::newRow("converter") << false;
        QTest::newRow("merger task") << true;
    }

    void stopEndsOnlyItsOwnOpen()
    {
        QFETCH(bool, merger);
        QTemporaryDir dir;
        EndlessSource stalled(dir.path(), "stalled.mpg", fixtureBytes("dvd_title.vob").left(kStallHead));
        EndlessSource other(dir.path(), "other.mpg", fixtureBytes("dvd_title.vob").left(kStallHead));
        QVERIFY(stalled.isValid() && other.isValid());
        const QByteArray output = QDir(dir.path()).filePath("out.mp4").toUtf8();

        void* handle = merger ? NcCreateLossless_Merger(-1) : NcCreateLossless_Converter(-1);
        if (merger) {
            QCOMPARE(NcOpen_Merger(handle, output.constData(), "mp4", nullptr), 1);
            QCOMPARE(NcStart_Merger(handle), 1);
        }
        std::atomic<int> opened { -1 };
        std::atomic<int> infoOpened { -1 };
        std::atomic<int> stopped { -1 };
        std::thread opener;
        std::thread prober;
        std::thread stopper;
        void* info = NcCreate_Info(-1);
        // A failed check must not leave threads waiting for ever: the abort switch ends every open.
        auto cleanup = qScopeGuard([&] {
            const bool stuck = opened == -1 || infoOpened == -1 || stopped == -1;
            if (stuck)
                NcSetInterrupt_Global(1);
            for (std::thread* t : { &opener, &prober, &stopper }) {
                if (t->joinable())
                    t->join();
            }
            if (stuck)
                NcSetInterrupt_Global(0);
            NcRelease_Info(info);
        });
        opener = std::thread([&] {
            const QByteArray source = stalled.path().toUtf8();
            opened = merger
                ? NcAddTask_Merger(handle, source.constData(), 0, 0, nullptr)
                : NcOpen_Converter(handle, source.constData(), output.constData(), "mp4", nullptr);
        });
        prober = std::thread([&] { infoOpened = NcOpen_Info(info, other.path().toUtf8().constData()); });
        // Both opens are reading their sources inside FFmpeg.
        QTRY_VERIFY_WITH_TIMEOUT(stalled.reading() && other.reading(), kPromptMs);
        QTest::qWait(100);
        QCOMPARE(opened.load(), -1);

        // On a thread of its own: a stop that could not reach the open would hang the test otherwise.
        stopper = std::thread([&] { stopped = merger ? NcStop_Merger(handle) : NcStop_Converter(handle); });
        QTRY_VERIFY_WITH_TIMEOUT(stopped.load() != -1 && opened.load() != -1, kPromptMs);
        QCOMPARE(stopped.load(), 1);
        QCOMPARE(opened.load(), 0);
        QCOMPARE(merger ? NcIsStopped_Merger(handle) : NcIsStopped_Converter(handle), 1);

        // The other open went on through the stop and ends once its file has come.
        QCOMPARE(infoOpened.load(), -1);
        QVERIFY(other.release());
        QTRY_VERIFY_WITH_TIMEOUT(infoOpened.load() != -1, kPromptMs);
        QCOMPARE(infoOpened.load(), 1);
        QCOMPARE(NcHasVideo_Info(info), 1);
        NcClose_Info(info);

        if (merger) {
            // The stopped task ended the output: no more tasks, nothing left.
            QVERIFY(
                NcAddTask_Merger(handle, TestEnv::fixture("counter.mp4").toUtf8().constData(), 0, 0, nullptr)
                != 1);
            QCOMPARE(NcClose_Merger(handle), 1);
            NcRelease_Merger(handle);
        } else {
            // A stopped converter takes no other open until it is closed.
            const QByteArray good = TestEnv::fixture("counter.mp4").toUtf8();
            QCOMPARE(NcOpen_Converter(handle, good.constData(), output.constData(), "mp4", nullptr), 0);
            QCOMPARE(NcClose_Converter(handle), 1);
            QCOMPARE(NcOpen_Converter(handle, good.constData(), output.constData(), "mp4", nullptr), 1);
            NcClose_Converter(handle);
            NcRelease_Converter(handle);
        }
        // Neither the output nor its hidden work file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).filter("out"),
            QStringList());
    }

    void stopEndsARunWhileTheGraphFillsAGap()
    {
        // Two pictures a million seconds apart: at a constant 25 fps the graph repeats the first one some
        // 25 million times after reading the second, with no packet read in between.
        QTemporaryDir dir;
        const QString source = QDir(dir.path()).filePath("sparse.mkv");
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg",
            { "-nostdin", "-v", "error", "-f", "lavfi", "-i", "color=c=red:s=64x48:r=1:d=2", "-vf",
                "settb=1/1000,setpts=N*1000000000", "-fps_mode", "passthrough", "-c:v", "mjpeg", source });
        QVERIFY(ffmpeg.waitForFinished(kPromptMs) && ffmpeg.exitCode() == 0);
        const QByteArray output = QDir(dir.path()).filePath("out.mp4").toUtf8();

        void* conv = NcCreate_Converter(-1);
        void* config = NcCreate_ConvertConfig();
        NcSetEncodeFlagA_ConvertConfig(config, 1);
        NcSetEncodeFlagB_ConvertConfig(config, 1);
        NcSetVideoCodec_ConvertConfig(config, kH264);
        NcSetVideoFrameRate_ConvertConfig(config, 25, 1);
        QCOMPARE(NcOpen_Converter(conv, source.toUtf8().constData(), output.constData(), "mp4", config), 1);
        NcRelease_ConvertConfig(config);
        QCOMPARE(NcStart_Converter(conv), 1);
        // The second picture has been read: the gap is being filled.
        QTRY_VERIFY_WITH_TIMEOUT(NcGetPosition_Converter(conv) > 0, kPromptMs);

        // On a thread of its own: a stop that waits for the whole gap would hang the test otherwise.
        // The thread holds what it touches, so that it may outlive this function when the stop hangs.
        auto stopped = std::make_shared<std::atomic<int>>(-1);
        std::thread stopper([conv, stopped] { *stopped = NcStop_Converter(conv); });
        const bool returned = QTest::qWaitFor([&] { return stopped->load() != -1; }, kPromptMs);
        if (!returned) {
            NcSetInterrupt_Global(1);
            stopper.detach(); // the run may go on for hours; the process ends with the test
        } else {
            stopper.join();
        }
        QVERIFY2(returned, "the stop waited for the graph's pictures");
        QCOMPARE(stopped->load(), 1);
        QCOMPARE(NcIsStopped_Converter(conv), 1);
        QCOMPARE(NcIsCompleted_Converter(conv), 0);
        QCOMPARE(NcClose_Converter(conv), 1);
        QCOMPARE(NcRelease_Converter(conv), 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).filter("out"),
            QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_NcHandleStop)
#include "tst_NcHandleStop.moc"
