#include "NorvaCodec.h"

#include "EndlessSource.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// The files an edit reads besides its source (a subtitle file, an overlay picture, background music)
// are read while a conversion starts, and the source itself while it opens. A FIFO or a file that takes
// long to read must neither hold up a stop of the converter or merger nor keep the start from ending
// once stopped. Promptness is shown with inputs whose read never ends unless stopped: a stop or a start
// that waited would wait for ever, whatever the machine's load.
namespace {
enum Input
{
    Subtitle,
    Overlay,
    Music,
    // The source: opened by the converter's open or the merger's task.
    Source
};

constexpr int kH264 = 28;
constexpr int kAac = 86018;
// The start of a program stream that an endless input begins with; a hole follows.
constexpr int kStallHead = 4096;

void configure(void* config, Input input, const QByteArray& path)
{
    NcSetVideoCodec_ConvertConfig(config, kH264);
    NcSetAudioCodec_ConvertConfig(config, kAac);
    switch (input) {
    case Subtitle:
        NcSetSubtlFile_ConvertConfig(config, path.constData());
        break;
    case Overlay:
        NcSetVideoWatermarkMaxCount_ConvertConfig(config, 1);
        NcSetWatermarkIndex_ConvertConfig(config, 0);
        NcSetWatermarkImageFile_ConvertConfig(config, path.constData());
        break;
    case Music:
        NcSetAudioBackgroundIndex_ConvertConfig(config, 0);
        NcSetAudioBackgroundFile_ConvertConfig(config, path.constData());
        break;
    case Source:
        break;
    }
}

// A FIFO that nobody writes to: opening it for reading waits for a writer. On destruction, a reader
// still waiting is let through (and then sees the end of the file), so that a failing test ends.
class Fifo
{
public:
    explicit Fifo(const QString& path)
        : m_path(QFile::encodeName(path))
    {
        m_valid = ::mkfifo(m_path.constData(), 0600) == 0;
    }
    ~Fifo()
    {
        release();
        ::unlink(m_path.constData());
    }
    bool isValid() const { return m_valid; }
    // Lets a waiting reader through; false when none was waiting.
    bool release() const
    {
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }

private:
    QByteArray m_path;
    bool m_valid = false;
};

// A subtitle file of count cues, all shown in the first seconds of the picture, so that every cue is
// read and decoded.
bool writeLongSubtitles(const QString& path, int count)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    for (int i = 1; i <= count; ++i) {
        chunk += QByteArray::number(i) + "\n00:00:01,000 --> 00:00:02,000\n";
        chunk += "A line of subtitle text long enough to take some reading, number "
            + QByteArray::number(i) + "\n\n";
        if (chunk.size() > (1 << 20) || i == count) {
            if (f.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    return true;
}

// One handle with one slow start: the start (or the merger's task) runs on a thread of its own, a stop
// comes from another. With the input a Source, the converter's open of it runs on that thread too. Threads still running when a check fails are ended through the abort switch and
// by letting FIFO readers through, so that the test ends instead of hanging.
struct SlowStart
{
    bool merger = false;
    void* handle = nullptr;
    std::atomic<int> started { -1 };
    std::thread starter;

    SlowStart(bool isMerger, const QString& output, Input input, const QByteArray& inputPath, bool& ok)
        : merger(isMerger)
    {
        void* config = NcCreate_ConvertConfig();
        configure(config, input, inputPath);
        const QByteArray source
            = input == Source ? inputPath : TestEnv::fixture("edit_quad.mp4").toUtf8();
        const QByteArray out = output.toUtf8();
        if (merger) {
            handle = NcCreate_Merger(-1);
            ok = NcOpen_Merger(handle, out.constData(), "mp4", config) == 1 && NcStart_Merger(handle) == 1;
        } else {
            handle = NcCreate_Converter(-1);
            ok = input == Source
                || NcOpen_Converter(handle, source.constData(), out.constData(), "mp4", config) == 1;
        }
        if (!ok) {
            NcRelease_ConvertConfig(config);
            return;
        }
        starter = std::thread([this, source, out, config, input] {
            if (merger)
                started = NcAddTask_Merger(handle, source.constData(), 0, 0, nullptr);
            else if (input == Source)
                started = NcOpen_Converter(handle, source.constData(), out.constData(), "mp4", config)
                    && NcStart_Converter(handle);
            else
                started = NcStart_Converter(handle);
            NcRelease_ConvertConfig(config);
        });
    }

    int stop() { return merger ? NcStop_Merger(handle) : NcStop_Converter(handle); }
    int isStopped() { return merger ? NcIsStopped_Merger(handle) : NcIsStopped_Converter(handle); }

    void end(const Fifo* fifo)
    {
        if (starter.joinable()) {
            if (started == -1)
                NcSetInterrupt_Global(1);
            while (started == -1) {
                if (fifo)
                    fifo->release();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            starter.join();
            NcSetInterrupt_Global(0);
        }
        if (handle) {
            if (merger) {
                NcClose_Merger(handle);
                NcRelease_Merger(handle);
            } else {
                NcClose_Converter(handle);
                NcRelease_Converter(handle);
            }
            handle = nullptr;
        }
    }
};
} // namespace

class tst_NcSlowEditInput : public QObject
{
    Q_OBJECT

    static QStringList leftovers(const QTemporaryDir& dir)
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).filter("out");
    }

    // The FIFO input.fifo of the folder, or a concat script that names it.
    static QByteArray fifoInputPath(const QTemporaryDir& dir, bool named)
    {
        if (!named)
            return QFile::encodeName(dir.filePath("input.fifo"));
        QFile script(dir.filePath("input.ffconcat"));
        if (script.open(QIODevice::WriteOnly))
            script.write("ffconcat version 1.0\nfile 'input.fifo'\n");
        return QFile::encodeName(script.fileName());
    }

private slots:
    void initTestCase() { NcSetGlobalFlags_Global(1, 1); }

    void stopRacesStart_data()
    {
        QTest::addColumn<bool>("merger");
        QTest::addColumn<int>("input");
        // The FIFO named directly, or by a concat script (a regular file) that the input is.
        QTest::addColumn<bool>("named");
        for (bool merger : { false, true }) {
            const char* handle = merger ? "merger" : "converter";
            QTest::addRow("%s subtitle file", handle) << merger << int(Subtitle) << false;
            QTest::addRow("%s overlay", handle) << merger << int(Overlay) << false;
            QTest::addRow("%s music", handle) << merger << int(Music) << false;
            // A subtitle file is opened as a source too, before the start: not a case of the start.
            QTest::addRow("%s overlay named by a script", handle) << merger << int(Overlay) << true;
            QTest::addRow("%s music named by a script", handle) << merger << int(Music) << true;
            // A concat script as the source (the merge list of one), naming a FIFO.
            QTest::addRow("%s source named by a script", handle) << merger << int(Source) << true;
        }
    }

    // A stop issued while the start runs returns at once, and the start ends stopped: whichever comes
    // first, nothing waits on the FIFO.
    void stopRacesStart()
    {
        QFETCH(bool, merger);
        QFETCH(int, input);
        QFETCH(bool, named);
        QTemporaryDir dir;
        Fifo fifo(dir.filePath("input.fifo"));
        QVERIFY(fifo.isValid());
        bool ok = false;
        SlowStart run(merger, dir.filePath("out.mp4"), Input(input), fifoInputPath(dir, named), ok);
        auto cleanup = qScopeGuard([&] { run.end(&fifo); });
        QVERIFY(ok);

        QCOMPARE(run.stop(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(run.started != -1, TestWait::kMs);
        QCOMPARE(run.started.load(), 0);
        // A refused source is no run: the handle says stopped only where the stop met the open.
        if (input != Source)
            QCOMPARE(run.isStopped(), 1);
        // Nothing waited on the FIFO: no reader is there to let through.
        QVERIFY(!fifo.release());
        run.end(&fifo);
        QCOMPARE(leftovers(dir), QStringList());
    }

    void fifoRefusedWithoutStop_data() { stopRacesStart_data(); }

    // Without any stop the start refuses the FIFO, named or inside a script, instead of waiting in its
    // open for a writer; the run ends stopped (failed). A refused source starts no run at all: the merger
    // stays open for another task.
    void fifoRefusedWithoutStop()
    {
        QFETCH(bool, merger);
        QFETCH(int, input);
        QFETCH(bool, named);
        QTemporaryDir dir;
        Fifo fifo(dir.filePath("input.fifo"));
        QVERIFY(fifo.isValid());
        bool ok = false;
        SlowStart run(merger, dir.filePath("out.mp4"), Input(input), fifoInputPath(dir, named), ok);
        auto cleanup = qScopeGuard([&] { run.end(&fifo); });
        QVERIFY(ok);
        QTRY_VERIFY_WITH_TIMEOUT(run.started != -1, TestWait::kMs);
        QCOMPARE(run.started.load(), 0);
        QCOMPARE(run.isStopped(), input == Source ? 0 : 1);
        QVERIFY(!fifo.release());
        run.end(&fifo);
        QCOMPARE(leftovers(dir), QStringList());
    }

    void longSubtitleFile_data()
    {
        QTest::addColumn<bool>("merger");
        QTest::addColumn<bool>("release");
        QTest::newRow("converter stopped") << false << false;
        QTest::newRow("converter released") << false << true;
        QTest::newRow("merger stopped") << true << false;
        QTest::newRow("merger released") << true << true;
    }

    // A regular subtitle file that takes seconds to read: a stop (or a release) issued while the start
    // reads it ends the start, stopped, with nothing left behind. (That neither waits for the rest of
    // the read is shown load-independently by stopReturnsWhileTheStartReads.)
    void longSubtitleFile()
    {
        QFETCH(bool, merger);
        QFETCH(bool, release);
        QTemporaryDir dir;
        const QString srt = dir.filePath("long.srt");
        QVERIFY(writeLongSubtitles(srt, 300000));
        bool ok = false;
        SlowStart run(merger, dir.filePath("out.mp4"), Subtitle, QFile::encodeName(srt), ok);
        auto cleanup = qScopeGuard([&] { run.end(nullptr); });
        QVERIFY(ok);
        // Well into the read, which takes seconds.
        QTest::qWait(500);
        QCOMPARE(run.started.load(), -1);

        if (release) {
            QCOMPARE(merger ? NcRelease_Merger(run.handle) : NcRelease_Converter(run.handle), 1);
            run.handle = nullptr;
        } else {
            QCOMPARE(run.stop(), 1);
        }
        QTRY_VERIFY_WITH_TIMEOUT(run.started != -1, TestWait::kMs);
        QCOMPARE(run.started.load(), 0);
        if (!release)
            QCOMPARE(run.isStopped(), 1);
        run.end(nullptr);
        QCOMPARE(leftovers(dir), QStringList());
    }

    void stopReturnsWhileTheStartReads_data()
    {
        QTest::addColumn<bool>("merger");
        QTest::addColumn<int>("input");
        QTest::addColumn<bool>("release");
        const char* names[] = { "subtitle file", "overlay", "music", "source" };
        for (bool merger : { false, true }) {
            for (bool release : { false, true }) {
                for (int input : { Subtitle, Overlay, Music, Source })
                    QTest::addRow("%s %s: %s", merger ? "merger" : "converter",
                        release ? "released" : "stopped", names[input])
                        << merger << input << release;
            }
        }
    }

    // The start reads an input whose read never ends on its own (a program stream's start, then a hole
    // its demuxer searches for ever). A stop or a release of the handle returns while the start reads,
    // and the start ends with it, both before the test lets the input go: a stop that waited behind
    // the start, or a start deaf to the stop, would still be waiting then.
    void stopReturnsWhileTheStartReads()
    {
        QFETCH(bool, merger);
        QFETCH(int, input);
        QFETCH(bool, release);
        QTemporaryDir dir;
        QFile vob(TestEnv::fixture("dvd_title.vob"));
        QVERIFY(vob.open(QIODevice::ReadOnly));
        EndlessSource endless(dir.path(), "input.mpg", vob.read(kStallHead));
        QVERIFY(endless.isValid());
        bool ok = false;
        SlowStart run(merger, dir.filePath("out.mp4"), Input(input), QFile::encodeName(endless.path()), ok);
        void* const handle = run.handle;
        std::atomic<int> stopped { -1 };
        std::thread stopper;
        // A stop or start that waits is let through by letting the input go, so that a failure ends.
        auto cleanup = qScopeGuard([&] {
            endless.release();
            if (stopper.joinable())
                stopper.join();
            run.end(nullptr);
        });
        QVERIFY(ok);
        QTRY_VERIFY_WITH_TIMEOUT(endless.reading(), TestWait::kMs);
        QCOMPARE(run.started.load(), -1);

        // On a thread of its own: a stop that waited behind the start would hang the test otherwise.
        stopper = std::thread([&] {
            if (!release)
                stopped = run.stop();
            else
                stopped = merger ? NcRelease_Merger(handle) : NcRelease_Converter(handle);
        });
        QTRY_VERIFY_WITH_TIMEOUT(stopped.load() != -1 && run.started.load() != -1, TestWait::kMs);
        QCOMPARE(stopped.load(), 1);
        QCOMPARE(run.started.load(), 0);
        stopper.join();
        if (release)
            run.handle = nullptr;
        else
            QCOMPARE(run.isStopped(), 1);
        run.end(nullptr);
        QCOMPARE(leftovers(dir), QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_NcSlowEditInput)
#include "tst_NcSlowEditInput.moc"
