#include "NcEditGraph.h"
#include "NcOverlayBoxes.h"

#include "TestEnv.h"

#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
}

// The boxes measured for the preview against the pictures the edit graph really renders: every pixel an
// overlay changes lies in its box, the box is no larger than what is drawn, and a measured position
// written back leaves the picture as it was.
namespace {
constexpr double kPi = 3.14159265358979323846;

// The graph's processed picture of a flat grey source (4:2:0, as the player and converter take it). What
// an overlay covers is read from the luma: the chroma of 4:2:0 spreads a changed colour over 2 x 2
// pixels.
struct Picture
{
    int width = 0, height = 0;
    std::vector<uint8_t> luma, chroma;
    bool operator==(const Picture& o) const
    {
        return width == o.width && height == o.height && luma == o.luma && chroma == o.chroma;
    }
    uint8_t at(int x, int y) const { return luma[size_t(y) * width + x]; }
};

bool render(const NcEditSettings& s, int width, int height, Picture& out)
{
    NcEditGraph::Video in;
    in.width = width;
    in.height = height;
    in.pixFmt = AV_PIX_FMT_YUV420P;
    in.outPixFmt = AV_PIX_FMT_YUV420P;
    in.outRate = AVRational { 0, 0 };
    NcEditGraph g;
    if (!g.buildVideo(s, in, 0)) {
        qWarning("%s", g.error().c_str());
        return false;
    }
    AVFrame* f = av_frame_alloc();
    f->format = AV_PIX_FMT_YUV420P;
    f->width = width;
    f->height = height;
    av_frame_get_buffer(f, 0);
    for (int p = 0; p < 3; ++p) {
        const int rows = p ? height / 2 : height;
        for (int y = 0; y < rows; ++y)
            memset(f->data[p] + y * f->linesize[p], 128, size_t(p ? width / 2 : width));
    }
    f->pts = 0;
    AVFrame* o = av_frame_alloc();
    const bool ok = av_buffersrc_add_frame(g.source(), f) >= 0
        && av_buffersrc_add_frame(g.source(), nullptr) >= 0 && av_buffersink_get_frame(g.sink(), o) >= 0;
    if (ok) {
        out.width = o->width;
        out.height = o->height;
        out.luma.clear();
        out.chroma.clear();
        for (int y = 0; y < o->height; ++y)
            out.luma.insert(
                out.luma.end(), o->data[0] + y * o->linesize[0], o->data[0] + y * o->linesize[0] + o->width);
        for (int p = 1; p < 3; ++p)
            for (int y = 0; y < o->height / 2; ++y)
                out.chroma.insert(out.chroma.end(), o->data[p] + y * o->linesize[p],
                    o->data[p] + y * o->linesize[p] + o->width / 2);
    }
    av_frame_free(&f);
    av_frame_free(&o);
    return ok;
}

// The pixels in which two pictures differ.
std::vector<QPoint> changed(const Picture& a, const Picture& b)
{
    std::vector<QPoint> out;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y))
                out.emplace_back(x, y);
    return out;
}

NcEditSettings withText(const NcConvertConfig::WatermarkText& t)
{
    NcEditSettings s;
    s.watermarks.resize(1);
    s.watermarks[0].text = t;
    return s;
}

NcEditSettings withImage(const NcConvertConfig::WatermarkImage& im)
{
    NcEditSettings s;
    s.watermarks.resize(1);
    s.watermarks[0].image = im;
    return s;
}
} // namespace

Q_DECLARE_METATYPE(NcConvertConfig::WatermarkText)
Q_DECLARE_METATYPE(NcConvertConfig::WatermarkImage)

class tst_NcOverlayBoxes : public QObject
{
    Q_OBJECT

private slots:
    // Every pixel the text changes lies in its box turned by the text's angle about the anchor (2 px of
    // slack for edge blending; an outline may reach past the anchor, below), and the drawn text reaches
    // the box's far sides: the box is not too big.
    void textPixelsLieInTheBox_data()
    {
        QTest::addColumn<NcConvertConfig::WatermarkText>("text");
        QTest::addColumn<QSize>("picture");
        auto t = [](const char* words, const char* font, int size) {
            NcConvertConfig::WatermarkText x;
            x.text = words;
            x.style.font = font;
            x.style.size = size;
            x.style.color = int(0xffffff00u);
            x.style.outlineColor = int(0xffff0000u);
            x.style.outlineSize = 0;
            x.style.shadowOffset = 0;
            x.posX = 0.1;
            x.posY = 0.2;
            return x;
        };
        QTest::newRow("sans plain") << t("Hello World", "DejaVu Sans", 28) << QSize(480, 288);
        QTest::newRow("serif large") << t("Agjy Q", "DejaVu Serif", 60) << QSize(480, 288);
        QTest::newRow("tahoma small") << t("tiny text 123", "Tahoma", 12) << QSize(640, 360);
        QTest::newRow("chinese") << t(
            "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", "WenQuanYi Micro Hei", 30)
                                 << QSize(480, 288);
        QTest::newRow("unknown font falls back") << t("Fallback", "No Such Family", 30) << QSize(480, 288);
        auto scaled = t("Wide", "DejaVu Sans", 30);
        scaled.style.scaleX = 250;
        scaled.style.scaleY = 60;
        QTest::newRow("scale 250 x 60") << scaled << QSize(480, 288);
        auto outlined = t("Outline", "DejaVu Sans", 36);
        outlined.style.outlineSize = 3;
        outlined.posX = 0.3;
        QTest::newRow("outline 3") << outlined << QSize(480, 288);
        auto heavy = t("Illinois", "DejaVu Sans", 36);
        heavy.style.outlineSize = 8;
        QTest::newRow("outline 8, straight stem first") << heavy << QSize(480, 288);
        auto shadowed = t("Shadow", "DejaVu Sans", 36);
        shadowed.style.outlineSize = 1;
        shadowed.style.shadowOffset = 4;
        shadowed.style.shadowColor = int(0xff0000ffu);
        QTest::newRow("outline and shadow") << shadowed << QSize(480, 288);
        auto spaced = t("Two lines\nof text", "DejaVu Sans", 24);
        spaced.style.spacingH = 6;
        spaced.style.spacingV = 10;
        QTest::newRow("spacing h and v") << spaced << QSize(480, 288);
        QTest::newRow("two lines, no spacing")
            << t("First line\nthe second, longer", "DejaVu Serif", 22) << QSize(480, 288);
        auto styled = t("Bold italic under", "DejaVu Sans", 26);
        styled.style.bold = 1;
        styled.style.italic = 1;
        styled.style.underline = 1;
        styled.style.strikeout = 1;
        QTest::newRow("bold italic underline strikeout") << styled << QSize(480, 288);
        for (int angle : { 30, 90, -45, 200 }) {
            auto turned = t("Turned text", "DejaVu Sans", 30);
            turned.angle = angle;
            turned.posX = 0.45;
            turned.posY = 0.45;
            turned.style.outlineSize = 1;
            QTest::newRow(qPrintable(QString("angle %1").arg(angle))) << turned << QSize(480, 288);
        }
        auto hd = t("HD picture", "DejaVu Sans", 28);
        hd.posX = 0.3333333;
        hd.posY = 0.61803;
        hd.style.outlineSize = 1.5;
        QTest::newRow("1280x720, odd anchor") << hd << QSize(1280, 720);
        auto faint = t("Faint", "DejaVu Sans", 40);
        faint.style.alpha = 60;
        QTest::newRow("faint") << faint << QSize(480, 288);
    }

    void textPixelsLieInTheBox()
    {
        QFETCH(NcConvertConfig::WatermarkText, text);
        QFETCH(QSize, picture);
        const int w = picture.width(), h = picture.height();
        Picture plain, drawn;
        QVERIFY(render(NcEditSettings {}, w, h, plain));
        QVERIFY(render(withText(text), w, h, drawn));
        const std::vector<QPoint> ink = changed(plain, drawn);
        QVERIFY(ink.size() > 20);

        const NcOverlayBoxes::Box box = NcOverlayBoxes().textBox(text, w, h);
        QCOMPARE(box.x, text.posX);
        QCOMPARE(box.y, text.posY);
        const double ax = box.x * w, ay = box.y * h, bw = box.width * w, bh = box.height * h;
        QVERIFY(bw > 4 && bh > 4);
        const double a = text.angle * kPi / 180.0;
        // The renderer lays the glyphs out from the anchor and draws their outline around them: an outline
        // wider than the first glyph's side bearing reaches past the anchor, which the box cannot follow
        // (its corner is the anchor). Right and below, the box holds everything.
        const double before = 2 + std::max(0.0, text.style.outlineSize) * h / 288.0;
        double reachX = -1e9, reachY = -1e9;
        int outside = 0;
        QString first;
        for (const QPoint& p : ink) {
            // The pixel's centre turned back about the anchor.
            const double dx = p.x() + 0.5 - ax, dy = p.y() + 0.5 - ay;
            const double u = dx * std::cos(a) + dy * std::sin(a);
            const double v = -dx * std::sin(a) + dy * std::cos(a);
            reachX = std::max(reachX, u);
            reachY = std::max(reachY, v);
            if (u < -before || v < -before || u > bw + 2 || v > bh + 2) {
                if (!outside++)
                    first = QString("%1,%2 -> %3,%4").arg(p.x()).arg(p.y()).arg(u).arg(v);
            }
        }
        QVERIFY2(outside == 0,
            qPrintable(QString("%1 pixels outside the box %2 x %3, first %4")
                           .arg(outside)
                           .arg(bw)
                           .arg(bh)
                           .arg(first)));
        // The text reaches the box's far sides (unless the picture cuts it).
        if (text.angle == 0) {
            QVERIFY2(reachX > bw - 2.5 || ax + bw > w, qPrintable(QString("%1 of %2").arg(reachX).arg(bw)));
            QVERIFY2(reachY > bh - 2.5 || ay + bh > h, qPrintable(QString("%1 of %2").arg(reachY).arg(bh)));
            // Upright, the box ends where the drawn pixels end, to the pixel: the preview's frame drawn
            // around it neither cuts into the last letter nor leaves a gap.
            int inkRight = 0, inkBottom = 0;
            for (const QPoint& p : ink) {
                inkRight = std::max(inkRight, p.x() + 1);
                inkBottom = std::max(inkBottom, p.y() + 1);
            }
            QVERIFY2(qAbs(ax + bw - inkRight) < 0.01 || ax + bw > w,
                qPrintable(QString("box right %1, drawn right %2").arg(ax + bw).arg(inkRight)));
            QVERIFY2(qAbs(ay + bh - inkBottom) < 0.01 || ay + bh > h,
                qPrintable(QString("box bottom %1, drawn bottom %2").arg(ay + bh).arg(inkBottom)));
        }
    }

    // A text running past the picture's edge keeps its whole extent: the box is the text's, not the part
    // the picture shows, so a drag that scales it stays in proportion.
    void textPastTheEdgeKeepsItsExtent()
    {
        NcConvertConfig::WatermarkText t;
        t.text = "A long line of text that runs on";
        t.style.size = 30;
        t.posX = 0.1;
        NcOverlayBoxes boxes;
        const double inside = boxes.textBox(t, 480, 288).width;
        t.posX = 0.8;
        const double past = boxes.textBox(t, 480, 288).width;
        QVERIFY2(0.8 + inside > 1.2, qPrintable(QString::number(inside)));
        QVERIFY2(std::fabs(inside - past) * 480 < 1.0, qPrintable(QString("%1 %2").arg(inside).arg(past)));
    }

    // The image box is the area the overlay covers in the rendered picture, before its angle.
    void imageBoxMatchesTheDrawnArea_data()
    {
        QTest::addColumn<NcConvertConfig::WatermarkImage>("image");
        QTest::addColumn<QSize>("picture");
        auto im = [](const char* file) {
            NcConvertConfig::WatermarkImage x;
            x.file = TestEnv::fixture(file).toStdString();
            x.posX = 0.25;
            x.posY = 0.125;
            return x;
        };
        QTest::newRow("own size") << im("edit_red.png") << QSize(320, 240);
        auto sized = im("edit_red.png");
        sized.sizeWidth = 0.3;
        sized.sizeHeight = 0.2;
        QTest::newRow("size fractions") << sized << QSize(320, 240);
        auto scaled = im("edit_halves.png");
        scaled.scaleX = 350;
        scaled.scaleY = 125;
        scaled.posX = 0.6;
        scaled.posY = 0.55;
        QTest::newRow("scale") << scaled << QSize(320, 240);
        auto cropped = im("edit_halves.png");
        cropped.cropX = 0.5;
        cropped.cropWidth = 0.5;
        cropped.cropHeight = 0.75;
        cropped.sizeWidth = 0.1;
        QTest::newRow("crop and size") << cropped << QSize(320, 240);
        auto odd = im("edit_red.png");
        odd.posX = 1.0 / 3;
        odd.posY = 0.777;
        odd.scaleX = 173;
        odd.scaleY = 211;
        QTest::newRow("odd position, 1280x720") << odd << QSize(1280, 720);
        auto clipped = im("edit_red.png");
        clipped.posX = 0.95;
        clipped.sizeWidth = 0.2;
        clipped.sizeHeight = 0.2;
        QTest::newRow("past the right edge") << clipped << QSize(320, 240);
    }

    void imageBoxMatchesTheDrawnArea()
    {
        QFETCH(NcConvertConfig::WatermarkImage, image);
        QFETCH(QSize, picture);
        const int w = picture.width(), h = picture.height();
        Picture plain, drawn;
        QVERIFY(render(NcEditSettings {}, w, h, plain));
        QVERIFY(render(withImage(image), w, h, drawn));
        QRect covered;
        for (const QPoint& p : changed(plain, drawn))
            covered |= QRect(p, QSize(1, 1));
        QVERIFY(!covered.isEmpty());
        const NcOverlayBoxes::Box box = NcOverlayBoxes::imageBox(image, w, h);
        QCOMPARE(box.x, image.posX);
        QCOMPARE(box.y, image.posY);
        const QRectF expected(box.x * w, box.y * h, box.width * w, box.height * h);
        // The overlay's corner goes onto the chroma grid of 4:2:0 (even pixels), up to a pixel and a
        // half from the anchor; its size is exact where the picture does not cut it off.
        const QString why = QString("drawn %1,%2 %3x%4, box %5,%6 %7x%8")
                                .arg(covered.x())
                                .arg(covered.y())
                                .arg(covered.width())
                                .arg(covered.height())
                                .arg(expected.x())
                                .arg(expected.y())
                                .arg(expected.width())
                                .arg(expected.height());
        QVERIFY2(std::fabs(covered.left() - expected.left()) <= 1.5
                && std::fabs(covered.top() - expected.top()) <= 1.5,
            qPrintable(why));
        if (covered.right() < w - 1)
            QVERIFY2(covered.width() == std::lround(expected.width()), qPrintable(why));
        else
            QVERIFY2(expected.right() >= w - 1, qPrintable(why));
        QVERIFY2(covered.height() == std::lround(expected.height()), qPrintable(why));
    }

    // A turned image turns about the centre of its box: the box is its extent before the angle.
    void turnedImageTurnsAboutItsBox_data()
    {
        QTest::addColumn<int>("angle");
        for (int angle : { 30, 90, 135, -60 })
            QTest::newRow(qPrintable(QString::number(angle))) << angle;
    }

    void turnedImageTurnsAboutItsBox()
    {
        QFETCH(int, angle);
        NcConvertConfig::WatermarkImage im;
        im.file = TestEnv::fixture("edit_halves.png").toStdString();
        im.posX = 0.4;
        im.posY = 0.3;
        im.scaleX = 500; // 80 x 32
        im.scaleY = 200;
        im.angle = angle;
        const int w = 320, h = 240;
        Picture plain, drawn;
        QVERIFY(render(NcEditSettings {}, w, h, plain));
        QVERIFY(render(withImage(im), w, h, drawn));
        const std::vector<QPoint> covered = changed(plain, drawn);
        const NcOverlayBoxes::Box box = NcOverlayBoxes::imageBox(im, w, h);
        const double bw = box.width * w, bh = box.height * h;
        QCOMPARE(QSizeF(bw, bh), QSizeF(80, 32));
        const double cx = box.x * w + bw / 2, cy = box.y * h + bh / 2;
        const double a = angle * kPi / 180.0;
        int outside = 0;
        for (const QPoint& p : covered) {
            // Turned back about the box's centre; 2 px for the blended edge, one more for the chroma grid
            // of 4:2:0 that the turned picture's corner is put on.
            const double dx = p.x() + 0.5 - cx, dy = p.y() + 0.5 - cy;
            const double u = dx * std::cos(a) + dy * std::sin(a);
            const double v = -dx * std::sin(a) + dy * std::cos(a);
            if (std::fabs(u) > bw / 2 + 3 || std::fabs(v) > bh / 2 + 3)
                ++outside;
        }
        QCOMPARE(outside, 0);
        // Turning keeps the area: the box is not larger than what is drawn.
        QVERIFY2(covered.size() > 0.9 * bw * bh, qPrintable(QString::number(covered.size())));
    }

    // The program writes the measured position back into the overlay after every drag step: ten rounds
    // leave every pixel as it was.
    void measuredPositionWrittenBackMovesNothing_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("angle");
        QTest::newRow("plain") << 0.1 << 0.2 << 0;
        QTest::newRow("thirds") << 1.0 / 3 << 2.0 / 3 << 0;
        QTest::newRow("turned") << 0.4567 << 0.3141 << 37;
        QTest::newRow("partly outside") << -0.05 << 0.9 << 0;
    }

    void measuredPositionWrittenBackMovesNothing()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, angle);
        NcEditSettings s;
        s.watermarks.resize(3);
        NcEditSettings::Watermark& wm = s.watermarks[0];
        wm.text.text = "Written back";
        wm.text.style.outlineSize = 2;
        wm.text.posX = x;
        wm.text.posY = y;
        wm.text.angle = angle;
        wm.image.file = TestEnv::fixture("edit_halves.png").toStdString();
        wm.image.posX = y;
        wm.image.posY = x;
        wm.image.scaleX = 317;
        wm.image.angle = angle;
        const int w = 640, h = 360;
        Picture before;
        QVERIFY(render(s, w, h, before));
        NcOverlayBoxes boxes;
        for (int round = 0; round < 10; ++round) {
            const NcOverlayBoxes::Boxes b = boxes.measure(s, 0, w, h);
            QVERIFY(b.text.width > 0 && b.image.width > 0);
            wm.text.posX = b.text.x;
            wm.text.posY = b.text.y;
            wm.image.posX = b.image.x;
            wm.image.posY = b.image.y;
        }
        Picture after;
        QVERIFY(render(s, w, h, after));
        QVERIFY(before == after);
    }

    // Nothing to measure gives 0 x 0; a slot that does not exist, or an empty picture, gives all 0.
    void emptyBoxes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("image");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("neither") << 1 << 0 << false << false << QSize(320, 240);
        QTest::newRow("text only") << 1 << 0 << true << false << QSize(320, 240);
        QTest::newRow("image only") << 1 << 0 << false << true << QSize(320, 240);
        QTest::newRow("index past the list") << 2 << 2 << true << true << QSize(320, 240);
        QTest::newRow("index past three") << 3 << 3 << true << true << QSize(320, 240);
        QTest::newRow("negative index") << 3 << -1 << true << true << QSize(320, 240);
        QTest::newRow("no picture") << 1 << 0 << true << true << QSize(0, 0);
    }

    void emptyBoxes()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, text);
        QFETCH(bool, image);
        QFETCH(QSize, picture);
        NcEditSettings s;
        s.watermarks.resize(size_t(count));
        for (NcEditSettings::Watermark& wm : s.watermarks) {
            wm.text.posX = wm.image.posX = 0.5;
            wm.text.posY = wm.image.posY = 0.25;
        }
        // When the slot asked for is out of range, the overlays sit in the last slot held.
        const int filled = index >= 0 && index < count ? index : count - 1;
        if (text)
            s.watermarks[size_t(filled)].text.text = "Text";
        if (image)
            s.watermarks[size_t(filled)].image.file = TestEnv::fixture("edit_red.png").toStdString();
        NcOverlayBoxes boxes;
        const NcOverlayBoxes::Boxes b = boxes.measure(s, index, picture.width(), picture.height());
        const bool exists = index >= 0 && index < count && index < 3 && !picture.isEmpty();
        QCOMPARE(b.text.width > 0 && b.text.height > 0, exists && text);
        QCOMPARE(b.image.width > 0 && b.image.height > 0, exists && image);
        if (exists && !text)
            QCOMPARE(b.text.width + b.text.height, 0.0);
        if (exists && !image)
            QCOMPARE(b.image.width + b.image.height, 0.0);
        if (!exists) {
            for (const NcOverlayBoxes::Box& x : { b.text, b.image })
                QCOMPARE(x.x + x.y + x.width + x.height, 0.0);
        }
    }

    // A file the graph refuses gives no box; a refused crop neither.
    void refusedImageGivesNoBox()
    {
        QTemporaryDir dir;
        QFile junk(dir.filePath("junk.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture at all");
        junk.close();
        NcConvertConfig::WatermarkImage im;
        im.file = junk.fileName().toStdString();
        QCOMPARE(NcOverlayBoxes::imageBox(im, 320, 240).width, 0.0);
        im.file = dir.filePath("missing.png").toStdString();
        QCOMPARE(NcOverlayBoxes::imageBox(im, 320, 240).width, 0.0);
        im.file = TestEnv::fixture("edit_red.png").toStdString();
        im.cropX = 1.5;
        QCOMPARE(NcOverlayBoxes::imageBox(im, 320, 240).width, 0.0);
    }

    // The player measures from the threads its callers use: answers are those of a lone caller.
    void callsFromManyThreads()
    {
        NcEditSettings s;
        s.watermarks.resize(3);
        for (int i = 0; i < 3; ++i) {
            s.watermarks[size_t(i)].text.text = std::string(size_t(i + 1) * 4, 'W');
            s.watermarks[size_t(i)].image.file = TestEnv::fixture("edit_red.png").toStdString();
            s.watermarks[size_t(i)].image.scaleX = 100 * (i + 1);
        }
        NcOverlayBoxes lone;
        NcOverlayBoxes::Boxes expected[3];
        for (int i = 0; i < 3; ++i)
            expected[i] = lone.measure(s, i, 640, 360);
        NcOverlayBoxes shared;
        std::atomic<int> wrong { 0 };
        std::vector<std::thread> threads;
        for (int n = 0; n < 4; ++n) {
            threads.emplace_back([&, n] {
                for (int round = 0; round < 30; ++round) {
                    const int slot = (n + round) % 3;
                    // Every other round a fresh object's answer, the rest from the shared cache.
                    const NcOverlayBoxes::Boxes b = round % 2 ? shared.measure(s, slot, 640, 360)
                                                              : NcOverlayBoxes().measure(s, slot, 640, 360);
                    if (b.text.width != expected[slot].text.width
                        || b.image.width != expected[slot].image.width)
                        ++wrong;
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        QCOMPARE(wrong.load(), 0);
        QVERIFY(expected[2].text.width > expected[0].text.width * 2);
        QCOMPARE(expected[2].image.width, 48.0 / 640);
    }

    // The cache answers for the overlay as it is now: a changed text, picture size or a replaced file is
    // measured again; each slot keeps its own.
    void cacheFollowsChanges()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("overlay.png");
        QVERIFY(QFile::copy(TestEnv::fixture("edit_red.png"), path));
        NcEditSettings s;
        s.watermarks.resize(3);
        s.watermarks[0].text.text = "Short";
        s.watermarks[0].image.file = path.toStdString();
        s.watermarks[1].text.text = "A much longer text";
        NcOverlayBoxes boxes;
        const NcOverlayBoxes::Boxes first = boxes.measure(s, 0, 320, 240);
        const NcOverlayBoxes::Boxes other = boxes.measure(s, 1, 320, 240);
        QVERIFY(other.text.width > first.text.width * 2);
        QCOMPARE(boxes.measure(s, 0, 320, 240).text.width, first.text.width);

        s.watermarks[0].text.text = "Short, then longer";
        const double longer = boxes.measure(s, 0, 320, 240).text.width;
        QVERIFY(longer > first.text.width * 2);
        QCOMPARE(boxes.measure(s, 1, 320, 240).text.width, other.text.width);
        // A text's size follows the picture's height; an image of its own size is fewer fractions of a
        // larger picture.
        const NcOverlayBoxes::Boxes large = boxes.measure(s, 0, 640, 480);
        QVERIFY(std::fabs(large.text.width - longer) < 0.02);
        QCOMPARE(large.image.width, 16.0 / 640);

        // The same path now holds a 64 x 64 picture.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::copy(TestEnv::fixture("cover.png"), path));
        QCOMPARE(boxes.measure(s, 0, 320, 240).image.width, 64.0 / 320);
    }
};

QTEST_GUILESS_MAIN(tst_NcOverlayBoxes)
#include "tst_NcOverlayBoxes.moc"
