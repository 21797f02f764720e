#include "NcAssStyle.h"
#include "NcAv.h"
#include "NcEditGraph.h"
#include "NcScriptCache.h"
#include "NcSubtitleDraw.h"
#include "NcSubtitleRenderer.h"
#include "TestEnv.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

// Text subtitles drawn by the kept renderer against FFmpeg's subtitles filter, run by the ffmpeg tool on
// the same script, style and picture; and the renderer kept across rebuilds of the edit graph.
namespace {

const char* const kScript
    = "[Script Info]\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\nWrapStyle: 0\n\n"
      "[V4+ Styles]\n"
      "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
      "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, "
      "Alignment, MarginL, MarginR, MarginV, Encoding\n"
      "Style: Default,Arial,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,0\n\n"
      "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
      "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,Styled {\\i1}subtitle{\\i0} AVAWAY\\N"
      "second line, To Wa\n"
      "Dialogue: 1,0:00:00.50,0:00:02.00,Default,,0,0,0,,{\\move(20,40,300,120)\\fad(200,200)}moving\n";

// The pixels of a picture of the test's format, packed row after row as ffmpeg writes raw video.
QByteArray packed(const AVFrame& f)
{
    const int size = av_image_get_buffer_size(static_cast<AVPixelFormat>(f.format), f.width, f.height, 1);
    QByteArray out(size, '\0');
    av_image_copy_to_buffer(reinterpret_cast<uint8_t*>(out.data()), size, f.data, f.linesize,
        static_cast<AVPixelFormat>(f.format), f.width, f.height, 1);
    return out;
}

nc::FramePtr unpacked(const QByteArray& raw, AVPixelFormat format, int width, int height)
{
    nc::FramePtr f = nc::makeFrame();
    f->format = format;
    f->width = width;
    f->height = height;
    if (av_frame_get_buffer(f.get(), 0) < 0
        || av_image_get_buffer_size(format, width, height, 1) != raw.size())
        return nullptr;
    uint8_t* planes[4] = {};
    int lines[4] = {};
    av_image_fill_arrays(
        planes, lines, reinterpret_cast<const uint8_t*>(raw.constData()), format, width, height, 1);
    av_image_copy(f->data, f->linesize, const_cast<const uint8_t**>(planes), lines, format, width, height);
    return f;
}

// A picture of the moving test pattern (drawn in RGB, whatever the size, then converted) at a frame of
// 25 a second, optionally with the script burned in by FFmpeg's filter, as raw video of the format.
QByteArray ffmpegPicture(
    const QString& format, int width, int height, const QString& script, const QString& style, int frame)
{
    QString chain = "format=" + format;
    if (!script.isEmpty())
        chain += ",subtitles=filename=" + script + ":force_style='" + style + "'";
    chain += QString(",trim=start_frame=%1").arg(frame);
    int code = -1;
    const QByteArray out = TestEnv::run("ffmpeg",
        { "-v", "error", "-f", "lavfi", "-i",
            QString("testsrc2=s=%1x%2:r=25:d=3,format=rgb24").arg(width).arg(height), "-vf", chain,
            "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", format, "-" },
        &code);
    return code == 0 ? out : QByteArray();
}

struct Difference
{
    int largest = 0; // in units of the component's depth
    int samples = 0; // beyond one unit
};

// Component samples (bytes, or words of deep formats) that differ between two packed pictures.
Difference compare(const QByteArray& a, const QByteArray& b, bool words)
{
    Difference d;
    const int step = words ? 2 : 1;
    for (int i = 0; i + step <= a.size() && i + step <= b.size(); i += step) {
        int x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (words) {
            x |= static_cast<unsigned char>(a[i + 1]) << 8;
            y |= static_cast<unsigned char>(b[i + 1]) << 8;
        }
        const int diff = qAbs(x - y);
        d.largest = qMax(d.largest, diff);
        d.samples += diff > 1;
    }
    return d;
}

QString writeScript(const QTemporaryDir& dir, const char* text)
{
    const QString path = dir.path() + "/script.ass";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(text);
    return path;
}

NcEditGraph::Video video(int pixFmt)
{
    NcEditGraph::Video in;
    in.width = 128;
    in.height = 96;
    in.pixFmt = AV_PIX_FMT_YUV420P;
    in.outPixFmt = pixFmt;
    in.outRate = AVRational { 0, 0 };
    return in;
}
} // namespace

class tst_NcSubtitleRenderer : public QObject
{
    Q_OBJECT

private slots:
    // The same script, style and picture through FFmpeg's filter and through the kept renderer: the same
    // place, font, outline, shadow, colours and fading, in each kind of picture format.
    void matchesTheFilter_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("frame");
        const QString styled = "FontName=DejaVu Sans,FontSize=22,PrimaryColour=&H0000FFFF,"
                               "OutlineColour=&H00FF0000,BackColour=&H80000000,Bold=-1,Outline=2,Shadow=2,"
                               "Alignment=2,MarginV=20";
        NcEditSettings::SubtitleStyle ours;
        ours.text.font = "DejaVu Serif";
        ours.text.size = 26;
        ours.text.italic = 1;
        ours.text.underline = 1;
        ours.text.color = static_cast<int>(0xff20e040);
        ours.text.outlineColor = static_cast<int>(0xff400000);
        ours.text.shadowColor = static_cast<int>(0xff000000);
        ours.text.alpha = 160;
        ours.text.outlineSize = 3;
        ours.text.shadowOffset = 1;
        ours.text.spacingH = 2;
        ours.text.scaleX = 120;
        ours.align = 16;
        ours.marginH = 0.1;
        ours.marginV = 0.08;
        const QString ourStyle = QString::fromStdString(NcAssStyle::subtitleStyle(ours, 384, 288));
        QTest::newRow("4:2:0, styled") << "yuv420p" << QSize(320, 240) << styled << 0;
        QTest::newRow("4:2:0, odd size, moving and fading") << "yuv420p" << QSize(321, 183) << styled << 26;
        QTest::newRow("4:2:0, our style") << "yuv420p" << QSize(320, 240) << ourStyle << 0;
        QTest::newRow("full-range 4:2:0") << "yuvj420p" << QSize(320, 240) << styled << 0;
        QTest::newRow("4:2:2 10-bit") << "yuv422p10le" << QSize(320, 240) << ourStyle << 26;
        QTest::newRow("4:4:4") << "yuv444p" << QSize(320, 240) << styled << 0;
        QTest::newRow("semi-planar 4:2:0") << "nv12" << QSize(320, 240) << ourStyle << 0;
        QTest::newRow("packed RGB") << "rgb24" << QSize(320, 240) << styled << 26;
        QTest::newRow("packed BGRA") << "bgra" << QSize(320, 240) << ourStyle << 0;
        QTest::newRow("planar RGB") << "gbrp" << QSize(320, 240) << styled << 0;
        QTest::newRow("grey") << "gray" << QSize(320, 240) << ourStyle << 0;
    }

    void matchesTheFilter()
    {
        QFETCH(QString, format);
        QFETCH(QSize, size);
        QFETCH(QString, style);
        QFETCH(int, frame);
        QTemporaryDir dir;
        const QString script = writeScript(dir, kScript);
        QVERIFY(!script.isEmpty());
        const QByteArray plain
            = ffmpegPicture(format, size.width(), size.height(), QString(), QString(), frame);
        const QByteArray burned = ffmpegPicture(format, size.width(), size.height(), script, style, frame);
        QVERIFY(!plain.isEmpty());
        QCOMPARE(burned.size(), plain.size());
        const AVPixelFormat pixFmt = av_get_pix_fmt(format.toUtf8().constData());
        const bool words = av_pix_fmt_desc_get(pixFmt)->comp[0].depth > 8;
        // The filter drew something: a test against an unchanged picture would prove nothing.
        const Difference drawn = compare(plain, burned, words);
        QVERIFY2(drawn.samples > 500, qPrintable(QString::number(drawn.samples)));

        nc::FramePtr picture = unpacked(plain, pixFmt, size.width(), size.height());
        QVERIFY(picture);
        std::string why;
        NcSubtitleRenderer::Lease r
            = NcSubtitleRenderer::take(kScript, style.toStdString(), size.width(), size.height(), why);
        QVERIFY2(r, why.c_str());
        r->draw(*picture, frame * 40);
        const Difference d = compare(packed(*picture), burned, words);
        // Rounding of the colour conversion may differ by one step; a misplaced or differently shaped
        // glyph, outline or shadow changes hundreds of samples by far more.
        const int tolerance = words ? 4 : 1;
        qInfo("largest difference %d, %d samples off of %d drawn", d.largest, d.samples, drawn.samples);
        QVERIFY2(d.largest <= tolerance && d.samples <= drawn.samples / 200,
            qPrintable(QString("largest %1, %2 samples off of %3 drawn")
                           .arg(d.largest)
                           .arg(d.samples)
                           .arg(drawn.samples)));
    }

    // Rebuilding the edit graph (each change of the preview) takes the renderer it gave back, with its
    // fonts and its script; another style reads the script again into the same renderer.
    void rebuildsKeepTheRenderer()
    {
        NcEditSettings s;
        s.subtitleFile = TestEnv::fixture("edit_cue.srt").toStdString();
        const auto build = [&](int pixFmt) {
            NcEditGraph g;
            const bool built = g.buildVideo(s, video(pixFmt), 0);
            return built ? g.releaseSubtitles() : nullptr;
        };
        QVERIFY(build(AV_PIX_FMT_YUV420P));
        const int setUps = NcSubtitleRenderer::setUps();
        const int reads = NcSubtitleRenderer::reads();
        const int fileReads = NcScriptCache::reads();
        for (int i = 0; i < 5; ++i)
            QVERIFY(build(AV_PIX_FMT_YUV420P));
        QCOMPARE(NcSubtitleRenderer::setUps(), setUps);
        QCOMPARE(NcSubtitleRenderer::reads(), reads);
        QCOMPARE(NcScriptCache::reads(), fileReads);
        // Another size of text: the script is read again, the fonts are not looked up again.
        s.subtitleStyle.text.size = 40;
        QVERIFY(build(AV_PIX_FMT_YUV420P));
        QCOMPARE(NcSubtitleRenderer::setUps(), setUps);
        QCOMPARE(NcSubtitleRenderer::reads(), reads + 1);
        // Another format the renderer draws on: the same script, nothing set up or read.
        QVERIFY(build(AV_PIX_FMT_YUV444P));
        QCOMPARE(NcSubtitleRenderer::setUps(), setUps);
        QCOMPARE(NcSubtitleRenderer::reads(), reads + 1);
        // A format it cannot draw on (a palette): FFmpeg's filter draws in the graph, nothing is handed out.
        NcEditGraph g;
        QVERIFY2(g.buildVideo(s, video(AV_PIX_FMT_PAL8), 0), g.error().c_str());
        QVERIFY(!g.releaseSubtitles());
    }

    // A subtitle file changed on disk is read again at the next rebuild, whether its size or only its
    // time changed; one that did not change is not.
    void changedFilesAreReadAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/cues.srt";
        const auto write = [&](const QByteArray& text) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        QVERIFY(write("1\n00:00:00,000 --> 00:00:02,000\nFIRST\n\n"));
        NcEditSettings s;
        s.subtitleFile = path.toStdString();
        const auto build = [&] {
            NcEditGraph g;
            return g.buildVideo(s, video(AV_PIX_FMT_YUV420P), 0) && g.releaseSubtitles();
        };
        int reads = NcScriptCache::reads();
        QVERIFY(build());
        QCOMPARE(NcScriptCache::reads(), reads + 1);
        QVERIFY(build());
        QCOMPARE(NcScriptCache::reads(), reads + 1);
        const int scripts = NcSubtitleRenderer::reads();
        QVERIFY(write("1\n00:00:00,000 --> 00:00:02,000\nSECOND CUE\n\n"));
        QVERIFY(build());
        QCOMPARE(NcScriptCache::reads(), reads + 2);
        QCOMPARE(NcSubtitleRenderer::reads(), scripts + 1);
        // Same size, another text, an hour later.
        QVERIFY(write("1\n00:00:00,000 --> 00:00:02,000\nTHIRD  CUE\n\n"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
        f.close();
        QVERIFY(build());
        QCOMPARE(NcScriptCache::reads(), reads + 3);
        QCOMPARE(NcSubtitleRenderer::reads(), scripts + 2);
    }

    // Users at once (the preview's thread and a conversion's) each hold a renderer of their own; one given
    // back goes to the next user of its script.
    void usersAtOnceHoldTheirOwn()
    {
        std::string why;
        NcSubtitleRenderer::Lease a = NcSubtitleRenderer::take(kScript, "FontSize=30", 320, 240, why);
        NcSubtitleRenderer::Lease b = NcSubtitleRenderer::take(kScript, "FontSize=30", 320, 240, why);
        QVERIFY(a && b);
        QVERIFY(a.get() != b.get());
        const NcSubtitleRenderer* first = a.get();
        const int reads = NcSubtitleRenderer::reads();
        a.reset();
        NcSubtitleRenderer::Lease c = NcSubtitleRenderer::take(kScript, "FontSize=30", 320, 240, why);
        QCOMPARE(c.get(), first);
        QCOMPARE(NcSubtitleRenderer::reads(), reads);
    }

    // Threads taking, drawing and giving back renderers at the same time draw what one draws alone.
    void threadsDrawAlike()
    {
        const auto drawn = [](long long ms, std::string& why) {
            nc::FramePtr f = nc::makeFrame();
            f->format = AV_PIX_FMT_YUV420P;
            f->width = 320;
            f->height = 240;
            if (av_frame_get_buffer(f.get(), 0) < 0)
                return QByteArray();
            for (int p = 0; p < 3; ++p)
                for (int y = 0; y < (p ? 120 : 240); ++y)
                    memset(f->data[p] + y * f->linesize[p], p ? 128 : 60, p ? 160 : 320);
            NcSubtitleRenderer::Lease r = NcSubtitleRenderer::take(kScript, "Outline=3", 320, 240, why);
            if (!r)
                return QByteArray();
            r->draw(*f, ms);
            return packed(*f);
        };
        std::string why;
        const QByteArray still = drawn(300, why), moving = drawn(1000, why);
        QVERIFY2(!still.isEmpty() && still != moving, why.c_str());
        std::atomic<int> wrong { 0 };
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                std::string reason;
                for (int i = 0; i < 20; ++i) {
                    const bool late = (i + t) % 2 != 0;
                    if (drawn(late ? 1000 : 300, reason) != (late ? moving : still))
                        ++wrong;
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        QCOMPARE(wrong.load(), 0);
    }

    // The time a picture taken from the graph had where the layers are drawn, as the filter counted it:
    // through a speed change and from the output rate's time base.
    void timeAtTheLayers_data()
    {
        QTest::addColumn<int>("layerNum");
        QTest::addColumn<int>("layerDen");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("sinkNum");
        QTest::addColumn<int>("sinkDen");
        QTest::addColumn<qint64>("pts");
        QTest::addColumn<qint64>("ms");
        // Cut, not rounded, as the filter's call cuts it.
        QTest::newRow("microseconds")
            << 1 << 1000000 << 100 << 1 << 1000000 << qint64(1999999) << qint64(1999);
        QTest::newRow("film rate") << 1001 << 24000 << 100 << 1001 << 24000 << qint64(10) << qint64(417);
        // The output rate's pictures, in microseconds after the speed change.
        QTest::newRow("three times as fast")
            << 1001 << 8000 << 300 << 1 << 1000000 << qint64(125125) << qint64(375);
        QTest::newRow("twice as fast") << 1 << 15 << 200 << 1 << 1000000 << qint64(233333) << qint64(466);
        QTest::newRow("half as fast") << 1 << 60 << 50 << 1 << 1000000 << qint64(233334) << qint64(116);
    }

    void timeAtTheLayers()
    {
        QFETCH(int, layerNum);
        QFETCH(int, layerDen);
        QFETCH(int, speed);
        QFETCH(int, sinkNum);
        QFETCH(int, sinkDen);
        QFETCH(qint64, pts);
        QFETCH(qint64, ms);
        const NcSubtitleDraw draw(nullptr, AVRational { layerNum, layerDen }, speed);
        QCOMPARE(static_cast<qint64>(draw.timeMs(pts, AVRational { sinkNum, sinkDen })), ms);
    }
};

QTEST_GUILESS_MAIN(tst_NcSubtitleRenderer)
#include "tst_NcSubtitleRenderer.moc"
