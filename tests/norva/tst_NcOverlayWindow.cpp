#include "NcEditGraph.h"
#include "NcOverlayWindow.h"
#include "NcPictureCache.h"
#include "NcStillCache.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <vector>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

// An overlay picture drawn far larger than the frame is made only where it shows: its pixels on the frame
// are those of the whole picture scaled and turned (written out here as FFmpeg's own filters, which make
// all of it), and what the graph keeps of it is the frame's size, not the picture's.
namespace {

constexpr int kWidth = 64, kHeight = 48;

// A picture with colour and opacity changing across it (so that another scaling, shift or turn shows),
// and sharp steps in it (so that a shifted edge shows too).
bool writePicture(const QString& path, int width, int height, const char* format = "PNG")
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                qRgba((x * 255) / std::max(1, width - 1), (y * 255) / std::max(1, height - 1),
                    ((x / 4 + y / 4) % 2) ? 230 : 20, 90 + (x * 165) / std::max(1, width - 1)));
    return image.save(path, format);
}

bool writeMask(const QString& path)
{
    QImage image(16, 12, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 17, x * 17, x * 17));
    return image.save(path, "PNG");
}

nc::FramePtr mainPicture(int64_t pts)
{
    nc::FramePtr f(av_frame_alloc());
    f->format = AV_PIX_FMT_YUV420P;
    f->width = kWidth;
    f->height = kHeight;
    if (av_frame_get_buffer(f.get(), 0) < 0)
        return nullptr;
    for (int p = 0; p < 3; ++p) {
        const int w = p ? kWidth / 2 : kWidth, h = p ? kHeight / 2 : kHeight;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                f->data[p][y * f->linesize[p] + x] = uint8_t(p ? 128 + (x - y) : 40 + 2 * x + y);
    }
    f->pts = pts;
    return f;
}

nc::FramePtr runGraph(AVFilterContext* src, AVFilterContext* sink)
{
    nc::FramePtr in = mainPicture(0);
    nc::FramePtr out(av_frame_alloc());
    if (!in || av_buffersrc_add_frame(src, in.get()) < 0 || av_buffersink_get_frame(sink, out.get()) < 0)
        return nullptr;
    return out;
}

NcEditGraph::Video video()
{
    NcEditGraph::Video in;
    in.width = kWidth;
    in.height = kHeight;
    in.pixFmt = AV_PIX_FMT_YUV420P;
    in.outRate = AVRational { 0, 0 };
    in.outPixFmt = AV_PIX_FMT_YUV420P;
    return in;
}

nc::FramePtr viaEditGraph(const NcEditSettings& s, std::string& error)
{
    NcEditGraph g;
    g.setThreads(1);
    if (!g.buildVideo(s, video(), 0)) {
        error = g.error();
        return nullptr;
    }
    nc::FilterGraphPtr graph(g.release());
    return runGraph(g.source(), g.sink());
}

// The reference: the whole picture made by FFmpeg's filters, written out.
nc::FramePtr viaText(const QString& description, QString& error)
{
    nc::FilterGraphPtr graph(avfilter_graph_alloc());
    char args[200];
    snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/1000000:pixel_aspect=1/1", kWidth,
        kHeight, AV_PIX_FMT_YUV420P);
    AVFilterContext* src = nullptr;
    AVFilterContext* sink = nullptr;
    AVFilterInOut* inputs = nullptr;
    AVFilterInOut* outputs = nullptr;
    nc::FramePtr out;
    if (avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph.get())
            < 0
        || avfilter_graph_parse2(graph.get(), description.toUtf8().constData(), &inputs, &outputs) < 0
        || !inputs || !outputs || inputs->next || outputs->next
        || avfilter_link(src, 0, inputs->filter_ctx, unsigned(inputs->pad_idx)) < 0
        || avfilter_graph_create_filter(
               &sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph.get())
            < 0
        || avfilter_link(outputs->filter_ctx, unsigned(outputs->pad_idx), sink, 0) < 0
        || avfilter_graph_config(graph.get(), nullptr) < 0)
        error = "reference graph refused: " + description;
    else
        out = runGraph(src, sink);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    return out;
}

// Where a 4:2:0 picture differs from another by more than `levels` beyond the range of the other's samples
// within `reach` samples (0: the same place; 1: an edge moved by up to a sample shows values between its
// neighbours'): empty when nowhere.
QString difference(const AVFrame* got, const AVFrame* want, int levels, int reach)
{
    if (got->width != want->width || got->height != want->height || got->format != want->format)
        return "another shape";
    int differing = 0, worst = 0;
    QString first;
    for (int p = 0; p < 3; ++p) {
        const int w = p ? got->width / 2 : got->width, h = p ? got->height / 2 : got->height;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int v = got->data[p][y * got->linesize[p] + x];
                int lo = 255, hi = 0;
                for (int dy = -reach; dy <= reach; ++dy) {
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const int yy = std::clamp(y + dy, 0, h - 1), xx = std::clamp(x + dx, 0, w - 1);
                        const int r = want->data[p][yy * want->linesize[p] + xx];
                        lo = std::min(lo, r);
                        hi = std::max(hi, r);
                    }
                }
                const int off = std::max({ 0, lo - v, v - hi });
                if (off > levels) {
                    if (differing++ == 0)
                        first = QString("plane %1 (%2, %3): %4 against %5")
                                    .arg(p)
                                    .arg(x)
                                    .arg(y)
                                    .arg(v)
                                    .arg(want->data[p][y * want->linesize[p] + x]);
                    worst = std::max(worst, off);
                }
            }
        }
    }
    return differing
        ? QString("%1 samples differ (by up to %2), first %3").arg(differing).arg(worst).arg(first)
        : QString();
}

} // namespace

class tst_NcOverlayWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_picture, m_tiny, m_photo, m_mask;

private slots:
    void drawnSizeClamped_data();
    void drawnSizeClamped();
    void madeNearTheFrameSize_data();
    void madeNearTheFrameSize();
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_picture = m_dir.filePath("picture.png");
        m_tiny = m_dir.filePath("tiny.png");
        m_mask = m_dir.filePath("mask.png");
        m_photo = m_dir.filePath("photo.jpg");
        QVERIFY(writePicture(m_picture, 64, 48));
        QVERIFY(writePicture(m_photo, 640, 480, "JPG"));
        QVERIFY(writePicture(m_tiny, 3, 2));
        QVERIFY(writeMask(m_mask));
    }

    // Each row: the overlay's settings and the whole chain FFmpeg's filters make of them (the picture
    // scaled to its drawn size, turned into its whole box, laid at that box's corner).
    void sameAsTheWholePicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("angle");
        QTest::addColumn<double>("posX");
        QTest::addColumn<double>("posY");
        QTest::addColumn<bool>("mirrorCropFade");
        QTest::addColumn<bool>("mask");
        QTest::addColumn<int>("mix");
        QTest::addColumn<QString>("chain"); // after format=rgba
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("reach");

        // 40 times the frame: 2560 x 1920, its middle on the frame; in two scaling steps.
        QTest::newRow("blown up 40 times") << "picture" << 40.0 << 100 << 0 << -19.5 << -19.5 << false
                                           << false << 0 << ",scale=w=2560:h=1920"
                                           << "x=-1248:y=-936" << 3 << 1;
        // Turned 30: its box is 3178 x 2943.
        QTest::newRow("blown up 40 times, turned 30")
            << "picture" << 40.0 << 100 << 30 << -19.5 << -19.5 << false << false << 0
            << ",scale=w=2560:h=1920,rotate=angle=0.523599:ow=3178:oh=2943:c=none"
            << "x=-1557:y=-1447" << 3 << 1;
        // The crop's 32 x 24 at 1000 % (one scaling step), an edge across the frame.
        QTest::newRow("cropped, mirrored, faded, 1000 %, turned -75, an edge on the frame")
            << "picture" << 0.0 << 1000 << -75 << 0.0 << -3.0 << true << false << 0
            << ",crop=w=32:h=24:x=16:y=12:exact=1,hflip,scale=w=320:h=240,colorchannelmixer=aa=0.784314,"
               "rotate=angle=-1.308997:ow=315:oh=372:c=none"
            << "x=2:y=-210" << 3 << 1;
        // A 4:2:0 picture at its own size, its corner on the frame at odd pixels: only cut (on its chroma
        // grid before it is converted), so nothing may differ.
        QTest::newRow("photo at its own size, its corner on the frame at odd pixels")
            << "photo" << 0.0 << 100 << 0 << -9.2 << -9.23 << false << false << 0 << ""
            << "x=-589:y=-443" << 0 << 0;
        // 3 x 2 pixels blown up to 640 x 480, turned 45: the scaler samples them at the nearest pixel, in
        // two steps across (213 times), in one down.
        QTest::newRow("tiny picture blown up 200 times, turned 45")
            << "tiny" << 10.0 << 100 << 45 << -4.5 << -4.5 << false << false << 0
            << ",scale=w=640:h=480,rotate=angle=0.785398:ow=792:oh=792:c=none"
            << "x=-364:y=-372" << 3 << 1;
        // A mask scaled with the picture: both cut alike.
        QTest::newRow("masked, blown up 20 times, turned 45")
            << "picture" << 20.0 << 100 << 45 << -9.5 << -9.5 << false << true << 0
            << ",scale=w=1280:h=960[p];movie=filename=MASK,format=pix_fmts=gray,scale=w=1280:h=960[m];"
               "[p][m]alphamerge,rotate=angle=0.785398:ow=1584:oh=1584:c=none"
            << "x=-760:y=-768" << 3 << 1;
        QTest::newRow("screen, blown up 12 times")
            << "picture" << 12.0 << 100 << 0 << -10.5 << -10.5 << false << false << 1 << ",scale=w=768:h=576"
            << "x=-672:y=-504" << 3 << 1;
    }

    void sameAsTheWholePicture()
    {
        QFETCH(QString, file);
        QFETCH(double, size);
        QFETCH(int, scale);
        QFETCH(int, angle);
        QFETCH(double, posX);
        QFETCH(double, posY);
        QFETCH(bool, mirrorCropFade);
        QFETCH(bool, mask);
        QFETCH(int, mix);
        QFETCH(QString, chain);
        QFETCH(QString, place);
        QFETCH(int, levels);
        QFETCH(int, reach);
        const QString path = file == "tiny" ? m_tiny : file == "photo" ? m_photo : m_picture;

        NcEditSettings s;
        NcEditSettings::Watermark w;
        w.image.file = path.toStdString();
        w.image.sizeWidth = w.image.sizeHeight = size;
        w.image.scaleX = w.image.scaleY = scale;
        w.image.angle = angle;
        w.image.posX = posX;
        w.image.posY = posY;
        w.image.mixMode = mix;
        if (mirrorCropFade) {
            w.image.cropX = w.image.cropY = 0.25;
            w.image.cropWidth = w.image.cropHeight = 0.5;
            w.image.mirror = 1;
            w.image.alpha = 200;
        }
        if (mask)
            w.image.maskFile = m_mask.toStdString();
        s.watermarks = { w };
        std::string error;
        const nc::FramePtr got = viaEditGraph(s, error);
        QVERIFY2(got, error.c_str());

        const QString source = "movie=filename=" + path + ",format=pix_fmts=rgba"
            + QString(chain).replace("MASK", m_mask) + "[ov];";
        const QString description = mix
            ? "[in]setsar=sar=1[m];" + source
                + "[m]split=outputs=2[a][b];[b]drawbox=x=0:y=0:w=iw:h=ih:color=black:t=fill[c];[c][ov]"
                  "overlay="
                + place
                + ",format=pix_fmts=gbrp[l];[a]format=pix_fmts=gbrp[base];[base][l]blend=all_mode=screen,"
                  "format=pix_fmts=yuv420p[out]"
            : "[in]setsar=sar=1[m];" + source + "[m][ov]overlay=" + place + ",format=pix_fmts=yuv420p[out]";
        QString refused;
        const nc::FramePtr want = viaText(description, refused);
        QVERIFY2(want, qPrintable(refused));
        // Every sample as the whole picture's, within the levels and as far as the reach.
        const QString diff = difference(got.get(), want.get(), levels, reach);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // The overlay shows at all.
        const nc::FramePtr bare = viaEditGraph(NcEditSettings(), error);
        QVERIFY(bare);
        QVERIFY(!difference(bare.get(), got.get(), 8, 0).isEmpty());
    }
};

// The drawn size is clamped to 1 .. 16384 pixels a side, however far past the integers the size reaches.
void tst_NcOverlayWindow::drawnSizeClamped_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("drawn");
    QTest::newRow("own size") << 0.0 << 100 << 64;
    QTest::newRow("half the frame") << 0.5 << 100 << 80;
    QTest::newRow("100 frames at 1000 %") << 100.0 << 1000 << 16384;
    QTest::newRow("past the integers") << 1e12 << 100 << 16384;
    QTest::newRow("past everything") << 1e300 << 1000 << 16384;
    QTest::newRow("a speck") << 1e-300 << 1 << 1;
}

void tst_NcOverlayWindow::drawnSizeClamped()
{
    QFETCH(double, size);
    QFETCH(int, scale);
    QFETCH(int, drawn);
    NcConvertConfig::WatermarkImage im;
    im.sizeWidth = im.sizeHeight = size;
    im.scaleX = im.scaleY = scale;
    int width = 0, height = 0;
    QVERIFY(NcEditGraph::overlayImageSize(im, 64, 64, 160, 160, width, height));
    QCOMPARE(QSize(width, height), QSize(drawn, drawn));
}

// Whatever the picture's size, turn and source, every picture made on its way is about the frame's size:
// the sizes depend on the frame, not on the blow-up.
void tst_NcOverlayWindow::madeNearTheFrameSize_data()
{
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("frameHeight");
    QTest::addColumn<int>("drawnWidth");
    QTest::addColumn<int>("drawnHeight");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("where"); // the frame's centre in fractions of the turned box
    QTest::addColumn<int>("sourceWidth");
    QTest::addColumn<int>("sourceHeight");
    const struct
    {
        const char* name;
        int drawnWidth, drawnHeight, angle;
        double where;
        int sourceWidth, sourceHeight;
    } rows[] = {
        { "16384 square of a 320 x 180 picture", 16384, 16384, 0, 0.5, 320, 180 },
        { "the same turned 45", 16384, 16384, 45, 0.5, 320, 180 },
        { "16384 x 12000 turned 30, near a corner", 16384, 12000, 30, 0.2, 320, 180 },
        { "turned -100, near its edge", 16000, 9000, -100, 0.1, 64, 48 },
        { "one pixel blown up", 16384, 16384, 15, 0.5, 1, 1 },
        { "3 x 2 pixels blown up", 16384, 16384, 0, 0.4, 3, 2 },
        { "6 x 5 pixels blown up", 16384, 16384, 60, 0.6, 6, 5 },
        { "8 x 7 pixels blown up", 16384, 16384, 0, 0.5, 8, 7 },
        { "a photo shrunk, partly off", 3000, 2000, 10, 0.1, 6000, 4000 },
        { "a photo at twice the frame (whole at 1080p)", 2400, 1600, 0, 0.3, 6000, 4000 },
    };
    for (const auto& r : rows) {
        for (const QSize frame : { QSize(160, 120), QSize(1920, 1080) })
            QTest::addRow("%s, %dx%d", r.name, frame.width(), frame.height())
                << frame.width() << frame.height() << r.drawnWidth << r.drawnHeight << r.angle << r.where
                << r.sourceWidth << r.sourceHeight;
    }
}

void tst_NcOverlayWindow::madeNearTheFrameSize()
{
    QFETCH(int, frameWidth);
    QFETCH(int, frameHeight);
    QFETCH(int, drawnWidth);
    QFETCH(int, drawnHeight);
    QFETCH(int, angle);
    QFETCH(double, where);
    QFETCH(int, sourceWidth);
    QFETCH(int, sourceHeight);
    NcOverlayWindow::Whole w;
    w.drawnWidth = drawnWidth;
    w.drawnHeight = drawnHeight;
    w.angle = angle * M_PI / 180;
    w.turnedWidth = int(
        std::ceil(std::fabs(drawnWidth * std::cos(w.angle)) + std::fabs(drawnHeight * std::sin(w.angle))));
    w.turnedHeight = int(
        std::ceil(std::fabs(drawnWidth * std::sin(w.angle)) + std::fabs(drawnHeight * std::cos(w.angle))));
    w.x = int(frameWidth / 2 - where * w.turnedWidth);
    w.y = int(frameHeight / 2 - where * w.turnedHeight);
    w.frameWidth = frameWidth;
    w.frameHeight = frameHeight;
    const NcOverlayWindow shows(w);
    QVERIFY(shows.visible());
    const double frames = double(w.turnedWidth) * w.turnedHeight / (double(frameWidth) * frameHeight);
    QCOMPARE(shows.whole(), frames <= NcOverlayWindow::kWholeFrames);
    if (shows.whole())
        return;
    // What lands on the frame: its window, a few pixels wider.
    const NcOverlayWindow::Rect& shown = shows.shown();
    QVERIFY(shown.x >= -NcOverlayWindow::kEdge - 1 && shown.y >= -NcOverlayWindow::kEdge - 1);
    QVERIFY(shown.x + shown.width <= frameWidth + NcOverlayWindow::kEdge);
    QVERIFY(shown.y + shown.height <= frameHeight + NcOverlayWindow::kEdge);
    QCOMPARE(QSize(shows.window().width, shows.window().height), QSize(shown.width, shown.height));
    // Every picture made on the way: within four frames of pixels and two million more, where the
    // whole picture holds up to 270 million.
    const long bound = 4L * frameWidth * frameHeight + 2000000;
    const auto within = [&](const char* what, int width, int height) {
        QVERIFY2(width > 0 && height > 0 && long(width) * height <= bound,
            qPrintable(QString("%1 %2x%3").arg(what).arg(width).arg(height)));
    };
    within("part", shows.part().width, shows.part().height);
    within("turned", shows.turned().width, shows.turned().height);
    const NcOverlayWindow::Source source = shows.source(sourceWidth, sourceHeight);
    within("cut", source.cut.width, source.cut.height);
    for (const NcOverlayWindow::Op& op : source.ops)
        within(op.kind == NcOverlayWindow::Op::Scale ? "scaled" : "cropped", op.rect.width, op.rect.height);
    // The last step gives the part.
    QVERIFY(!source.ops.empty());
    QCOMPARE(QSize(source.ops.back().rect.width, source.ops.back().rect.height),
        QSize(shows.part().width, shows.part().height));
}

QTEST_GUILESS_MAIN(tst_NcOverlayWindow)
#include "tst_NcOverlayWindow.moc"
