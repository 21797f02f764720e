#include "NcAssStyle.h"
#include "NcEditGraph.h"
#include "NcTextPicture.h"

#include <QtTest/QTest>
#include <thread>
#include <vector>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

// Overlay texts drawn by the kept renderer: where the picture lands, how its images compose, what shows
// when, and the format the edit graph blends them in.
namespace {

// A script on a w x h picture whose events are the given lines (drawings are exact: no anti-aliasing
// inside whole-pixel rectangles).
std::string script(int w, int h, const std::string& events)
{
    return "[Script Info]\nScriptType: v4.00+\nPlayResX: " + std::to_string(w)
        + "\nPlayResY: " + std::to_string(h)
        + "\nScaledBorderAndShadow: no\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, "
          "SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, "
          "Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
          "Style: "
          "T,Sans,20,&H00FFFFFF,&H00FFFFFF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,0,0,7,0,0,0,1\n\n"
          "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        + events;
}

// A rectangle drawn at x, y in an ASS colour (&HAABBGGRR), shown from `from` to `to` (H:MM:SS.CC).
std::string box(int layer, int x, int y, int w, int h, const char* colour, const char* from = "0:00:00.00",
    const char* to = "0:00:10.00")
{
    return "Dialogue: " + std::to_string(layer) + "," + from + "," + to + ",T,,0,0,0,,{\\an7\\pos("
        + std::to_string(x) + "," + std::to_string(y) + ")\\bord0\\shad0\\1c&H" + std::string(colour + 2, 6)
        + "&\\1a&H" + std::string(colour, 2) + "&\\p1}m 0 0 l " + std::to_string(w) + " 0 l "
        + std::to_string(w) + " " + std::to_string(h) + " l 0 " + std::to_string(h) + "{\\p0}\n";
}

QVector<int> rgba(const AVFrame& f, int x, int y)
{
    const uint8_t* p = f.data[0] + static_cast<ptrdiff_t>(y) * f.linesize[0] + x * 4;
    return { p[0], p[1], p[2], p[3] };
}

} // namespace

class tst_NcTextPicture : public QObject
{
    Q_OBJECT

private slots:
    // The picture is cut to what the events cover, its corner on even pixels (where the overlay filter
    // puts it), straight-alpha RGBA; later images compose over earlier ones.
    void drawsWhatTheScriptCovers()
    {
        // Red opaque at 11,13 (20 x 10); blue at half opacity over its right half, on a higher layer.
        const std::string s
            = script(64, 48, box(0, 11, 13, 20, 10, "000000FF") + box(1, 21, 13, 10, 10, "80FF0000"));
        NcTextPicture::Placed p;
        QVERIFY(NcTextPicture::draw(s, 64, 48, 500, p));
        QVERIFY(p.picture);
        QCOMPARE(p.picture->format, int(AV_PIX_FMT_RGBA));
        QCOMPARE(p.x, 10);
        QCOMPARE(p.y, 12);
        QCOMPARE(p.picture->width, 21);
        QCOMPARE(p.picture->height, 11);
        const AVFrame& f = *p.picture;
        // The column and row added to reach even pixels are clear.
        QCOMPARE(rgba(f, 0, 5)[3], 0);
        QCOMPARE(rgba(f, 5, 0)[3], 0);
        QCOMPARE(rgba(f, 5, 5), (QVector<int> { 255, 0, 0, 255 }));
        // Half blue over red: the mix of both, opaque.
        const QVector<int> mixed = rgba(f, 15, 5);
        QVERIFY2(qAbs(mixed[0] - 128) <= 2 && mixed[1] == 0 && qAbs(mixed[2] - 127) <= 2 && mixed[3] == 255,
            qPrintable(QString("%1 %2 %3 %4").arg(mixed[0]).arg(mixed[1]).arg(mixed[2]).arg(mixed[3])));
        // Drawn again (as a rebuilt graph asks for an unchanged text): the same picture in a frame of its
        // own.
        NcTextPicture::Placed again;
        QVERIFY(NcTextPicture::draw(s, 64, 48, 500, again));
        QVERIFY(again.picture && again.picture.get() != p.picture.get());
        QCOMPARE(again.x, p.x);
        QCOMPARE(again.y, p.y);
        QCOMPARE(again.picture->width, p.picture->width);
        for (int y = 0; y < p.picture->height; ++y)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(
                                    again.picture->data[0] + y * again.picture->linesize[0]),
                         again.picture->width * 4),
                QByteArray(reinterpret_cast<const char*>(p.picture->data[0] + y * p.picture->linesize[0]),
                    p.picture->width * 4));
        again.picture->pts = 1234;
        QVERIFY(p.picture->pts != 1234);
        // Half blue alone keeps its colour at half alpha.
        const std::string alone = script(64, 48, box(0, 4, 4, 8, 8, "80FF0000"));
        QVERIFY(NcTextPicture::draw(alone, 64, 48, 0, p));
        QVERIFY(p.picture);
        const QVector<int> half = rgba(*p.picture, 3, 3);
        QCOMPARE(half.mid(0, 3), (QVector<int> { 0, 0, 255 }));
        QVERIFY2(qAbs(half[3] - 127) <= 1, qPrintable(QString::number(half[3])));
    }

    // Nothing showing is no picture, not a failure; what cannot be drawn is.
    void nothingOrRefused_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("width");
        QTest::addColumn<qint64>("timeMs");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("picture");
        const QString shown
            = QString::fromStdString(box(0, 4, 4, 8, 8, "00FFFFFF", "0:00:01.00", "0:00:02.00"));
        QTest::newRow("before the event") << shown << 64 << qint64(999) << true << false;
        QTest::newRow("at its start") << shown << 64 << qint64(1000) << true << true;
        QTest::newRow("at its end") << shown << 64 << qint64(2000) << true << false;
        QTest::newRow("fully transparent")
            << QString::fromStdString(box(0, 4, 4, 8, 8, "FFFFFFFF")) << 64 << qint64(0) << true << false;
        QTest::newRow("off the picture")
            << QString::fromStdString(box(0, 100, 100, 8, 8, "00FFFFFF")) << 64 << qint64(0) << true << false;
        QTest::newRow("no events") << QString() << 64 << qint64(0) << true << false;
        QTest::newRow("empty picture") << shown << 0 << qint64(1000) << false << false;
    }
    void nothingOrRefused()
    {
        QFETCH(QString, events);
        QFETCH(int, width);
        QFETCH(qint64, timeMs);
        QFETCH(bool, ok);
        QFETCH(bool, picture);
        NcTextPicture::Placed p;
        QCOMPARE(NcTextPicture::draw(script(64, 48, events.toStdString()), width, 48, timeMs, p), ok);
        QCOMPARE(p.picture != nullptr, picture);
    }

    // A scale on top of the largest size draws the largest size: the renderer draws each glyph whole, and
    // a text of the largest size scaled ten times (35 pictures high) took minutes and gigabytes. Smaller
    // sizes keep their scale up to where it reaches the largest size.
    void scaledNoLargerThanTheLargestSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("sameAsSize");
        QTest::addColumn<int>("sameAsScale");
        QTest::newRow("largest size, scale 1000 %") << 1000 << 1000 << 1000 << 100;
        QTest::newRow("size 500, scale 1000 %") << 500 << 1000 << 500 << 200;
        QTest::newRow("size 100, scale 1000 %: within") << 100 << 1000 << 1000 << 100;
    }
    void scaledNoLargerThanTheLargestSize()
    {
        QFETCH(int, size);
        QFETCH(int, scale);
        QFETCH(int, sameAsSize);
        QFETCH(int, sameAsScale);
        const auto drawn = [](int size, int scale) {
            NcConvertConfig::WatermarkText t;
            t.text = "\xe2\x96\x88"; // a full block: its right edge crosses the picture where it is drawn
            t.style.size = size;
            t.style.scaleX = t.style.scaleY = scale;
            t.style.outlineSize = 0;
            t.style.shadowOffset = 0;
            t.posX = -1;
            t.posY = 0;
            NcTextPicture::Placed p;
            const bool ok = NcTextPicture::draw(NcAssStyle::textScript(t, 96, 72), 96, 72, 0, p);
            QByteArray bytes;
            for (int y = 0; ok && p.picture && y < p.picture->height; ++y)
                bytes += QByteArray(
                    reinterpret_cast<const char*>(p.picture->data[0] + y * p.picture->linesize[0]),
                    p.picture->width * 4);
            return bytes;
        };
        const QByteArray got = drawn(size, scale);
        QVERIFY(!got.isEmpty());
        QVERIFY(got == drawn(sameAsSize, sameAsScale));
    }

    // Threads take turns on the one renderer: each gets its own text whole, as drawn alone.
    void threadsTakeTurns()
    {
        const auto draw = [](int i, NcTextPicture::Placed& p) {
            return NcTextPicture::draw(
                       script(320, 240, box(0, 10, 10, 4 * (i + 1), 4, "00FFFFFF")), 320, 240, 0, p)
                && p.picture;
        };
        std::vector<int> alone(8, 0), together(8, 0);
        for (int i = 0; i < 8; ++i) {
            NcTextPicture::Placed p;
            QVERIFY(draw(i, p));
            alone[size_t(i)] = p.picture->width;
        }
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([i, &draw, &alone, &together] {
                for (int round = 0; round < 20; ++round) {
                    NcTextPicture::Placed p;
                    if (!draw(i, p) || p.picture->width != alone[size_t(i)]) {
                        together[size_t(i)] = -1;
                        return;
                    }
                    together[size_t(i)] = p.picture->width;
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        QCOMPARE(together, alone);
        QVERIFY(alone[0] < alone[7]);
    }

    // An overlay text is blended in the format the graph ends in, as far as the overlay can: a 4:4:4 or
    // 10-bit output keeps its chroma and depth where the text lies.
    void graphBlendsInTheOutputsFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("blended");
        QTest::newRow("4:2:0") << int(AV_PIX_FMT_YUV420P) << int(AV_PIX_FMT_YUV420P);
        QTest::newRow("4:4:4") << int(AV_PIX_FMT_YUV444P) << int(AV_PIX_FMT_YUV444P);
        QTest::newRow("4:2:2 10-bit") << int(AV_PIX_FMT_YUV422P10LE) << int(AV_PIX_FMT_YUV422P10LE);
        QTest::newRow("4:2:0 10-bit") << int(AV_PIX_FMT_YUV420P10LE) << int(AV_PIX_FMT_YUV420P10LE);
        QTest::newRow("RGB") << int(AV_PIX_FMT_RGB24) << int(AV_PIX_FMT_RGB24);
    }
    void graphBlendsInTheOutputsFormat()
    {
        QFETCH(int, format);
        QFETCH(int, blended);
        NcEditSettings s;
        s.watermarks.resize(1);
        s.watermarks[0].text.text = "Text";
        s.watermarks[0].text.posX = 0.25;
        s.watermarks[0].text.posY = 0.25;
        NcEditGraph::Video in;
        in.width = 320;
        in.height = 240;
        in.pixFmt = format;
        in.outPixFmt = format;
        in.outRate = AVRational { 0, 0 };
        NcEditGraph g;
        QVERIFY2(g.buildVideo(s, in, 0), g.error().c_str());
        // Back from the sink to the overlay: the picture format of its main input.
        const AVFilterContext* ctx = g.sink();
        while (ctx && strcmp(ctx->filter->name, "overlay") != 0)
            ctx = ctx->nb_inputs ? ctx->inputs[0]->src : nullptr;
        QVERIFY(ctx);
        QCOMPARE(av_get_pix_fmt_name(AVPixelFormat(ctx->inputs[0]->format)),
            av_get_pix_fmt_name(AVPixelFormat(blended)));
    }
};

QTEST_GUILESS_MAIN(tst_NcTextPicture)
#include "tst_NcTextPicture.moc"
