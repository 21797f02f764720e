/*
 * Checks pictures of an edit graph with a still overlay by building the same result twice and
 * comparing the bytes. Settings go through NcEditGraph on one side; on the other, hand-written
 * filter text does the whole job in one graph; both are fed by the same runner and end in a
 * plane-by-plane comparison. The remaining tests count the kept entries, call the cache directly
 * and use it from several threads. NcStillCache and NcPictureCache are reached through static
 * calls and outlive a single test, so a test that counts entries has to clear them first.
 */
#include "NcEditGraph.h"
#include "NcPictureCache.h"
#include "NcStillCache.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <utime.h>
#include <vector>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

// Still overlay pictures finished once outside the edit graph: the graph's pictures must be the very
// pixels a graph gives that runs the picture's chain inside itself (written out here as filter text, a
// movie source reading the file), whatever the main picture's format; a finished picture is used again
// only for the same decode and the same chain.
namespace {

// The expected filter texts further down hold absolute numbers worked out from this size, for
// example half of it as 80 x 60. Changing it means working out each chain and place again.
constexpr int kWidth = 160, kHeight = 120;

// A 64 x 48 picture with colour and opacity changing across it, so that any other scaling, conversion or
// blending shows in the pixels.
bool writePicture(const QString& path, bool opaque, QColor tint = QColor(255, 64, 0))
{
    QImage image(64, 48, QImage::Format_ARGB32);
    // Opacity runs from 40 at x = 0 to 40 + 63 * 215 / 63 = 255 at the right edge. The colour sums
    // wrap at 256, which puts hard edges among the gradients.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                qRgba((tint.red() + x * 3) % 256, (tint.green() + y * 5) % 256, (tint.blue() + x * y) % 256,
                    opaque ? 255 : 40 + (x * 215) / 63));
    // The format is given by name and not taken from the file's suffix. JPEG has no alpha and is
    // lossy, so the tests compare two readings of the saved file, never the file with this image.
    return image.save(path, opaque ? "JPG" : "PNG");
}

// Moves the file's modification time, so a rewrite within one clock tick still counts as a new version.
void touch(const QString& path, int seconds)
{
    // The word struct is needed here, because the function stat hides the type of the same name.
    struct stat st = {};
    QVERIFY(stat(path.toLocal8Bit().constData(), &st) == 0);
    // The access time stays as it was; only the modification time moves, by whole seconds.
    utimbuf times { st.st_atime, st.st_mtime + seconds };
    QVERIFY(utime(path.toLocal8Bit().constData(), &times) == 0);
}

// A main picture in `format`: a colour gradient drawn in RGB and converted.
nc::FramePtr mainPicture(int format, int64_t pts)
{
    nc::FramePtr rgb(av_frame_alloc()), f(av_frame_alloc());
    rgb->format = AV_PIX_FMT_RGB24;
    f->format = format;
    rgb->width = f->width = kWidth;
    rgb->height = f->height = kHeight;
    // Format, width and height must be set before this call, which works out the plane sizes from
    // them.
    if (av_frame_get_buffer(rgb.get(), 0) < 0 || av_frame_get_buffer(f.get(), 0) < 0)
        return nullptr;
    for (int y = 0; y < kHeight; ++y) {
        // Rows are found by linesize, not by 3 * kWidth, since a row may be padded at its end.
        uint8_t* row = rgb->data[0] + y * rgb->linesize[0];
        for (int x = 0; x < kWidth; ++x) {
            // Red reaches 159 * 255 / 160 = 253 and green 252, while the blue sum goes up to 278
            // and so wraps once near the bottom right corner.
            row[3 * x] = uint8_t(x * 255 / kWidth);
            row[3 * x + 1] = uint8_t(y * 255 / kHeight);
            row[3 * x + 2] = uint8_t((x + y) % 256);
        }
    }
    // Both sizes are the same, so this only converts the pixel format.
    SwsContext* sws = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight,
        static_cast<AVPixelFormat>(format), SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws)
        return nullptr;
    sws_scale(sws, rgb->data, rgb->linesize, 0, kHeight, f->data, f->linesize);
    sws_freeContext(sws);
    // Microseconds, the unit of the 1/1000000 time base that viaText gives its source.
    f->pts = pts;
    return f;
}

// Two main pictures through a configured graph: the second shows the overlay kept after its one picture.
std::vector<nc::FramePtr> runGraph(AVFilterContext* src, AVFilterContext* sink, int format)
{
    std::vector<nc::FramePtr> out;
    // Each picture is pushed and its result pulled before the next goes in. A graph that refuses a
    // picture, or has none ready yet, ends the run early with fewer than two results, which is why
    // the callers check for a size of 2 before they index.
    for (int64_t pts : { 0, 40000 }) {
        nc::FramePtr in = mainPicture(format, pts);
        if (!in || av_buffersrc_add_frame(src, in.get()) < 0)
            return out;
        // A new frame each round, because the earlier one stays in the list and keeps its pixels
        // alive after the graph is freed.
        nc::FramePtr o(av_frame_alloc());
        if (av_buffersink_get_frame(sink, o.get()) < 0)
            return out;
        out.push_back(std::move(o));
    }
    return out;
}

// A refused build gives an empty list and fills error. A graph that builds but fails on a picture
// gives a short list and leaves error as it was.
std::vector<nc::FramePtr> viaEditGraph(const NcEditSettings& s, int format, std::string& error)
{
    NcEditGraph::Video in;
    in.width = kWidth;
    in.height = kHeight;
    in.pixFmt = format;
    in.outRate = AVRational { 0, 0 };
    NcEditGraph g;
    g.setThreads(1); // as the preview builds it
    if (!g.buildVideo(s, in, 0)) {
        error = g.error();
        return {};
    }
    // Ownership of the graph moves to this pointer, which must live until runGraph is done: the
    // source and sink asked of g afterwards are filters inside that graph.
    nc::FilterGraphPtr graph(g.release());
    return runGraph(g.source(), g.sink(), format);
}

// The reference: the graph written out as text, the picture read by a movie source and its chain run in
// the same graph as the overlay.
std::vector<nc::FramePtr> viaText(const QString& description, int format, QString& error)
{
    nc::FilterGraphPtr graph(avfilter_graph_alloc());
    char args[200];
    snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/1000000:pixel_aspect=1/1", kWidth,
        kHeight, format);
    AVFilterContext* src = nullptr;
    AVFilterContext* sink = nullptr;
    // Parsing fills these lists with the pads the text leaves open. The text must leave exactly
    // one of each, [in] and [out]; a second one is refused through the next pointers.
    AVFilterInOut* inputs = nullptr;
    AVFilterInOut* outputs = nullptr;
    std::vector<nc::FramePtr> out;
    // The order matters: the pads exist only after the parse, they are tested for null before
    // being linked, and the configuration comes last since it needs all links in place. The first
    // step that fails skips the rest.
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
        out = runGraph(src, sink, format);
    // Reached on success and on failure alike, and null lists are fine. This frees only the lists;
    // the filters belong to the graph.
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    return out;
}

// Where two pictures differ: empty when every byte of every plane is the same.
QString difference(const AVFrame* a, const AVFrame* b)
{
    // Must come first: the loops below take the format and size of a and use them on b as well.
    if (a->format != b->format || a->width != b->width || a->height != b->height)
        return QString("shape %1 %2x%3 against %4 %5x%6")
            .arg(av_get_pix_fmt_name(AVPixelFormat(a->format)))
            .arg(a->width)
            .arg(a->height)
            .arg(av_get_pix_fmt_name(AVPixelFormat(b->format)))
            .arg(b->width)
            .arg(b->height);
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(a->format));
    const int planes = av_pix_fmt_count_planes(AVPixelFormat(a->format));
    int differing = 0;
    QString first;
    for (int p = 0; p < planes; ++p) {
        // Planes 1 and 2 have fewer rows only where they hold chroma. At a height of 120, yuv420p
        // gives 60 rows and yuv444p 120; in planar RGB they are colours at full height, as is an
        // alpha plane 3.
        const bool chroma = (p == 1 || p == 2) && !(d->flags & AV_PIX_FMT_FLAG_RGB);
        const int rows = chroma ? AV_CEIL_RSHIFT(a->height, d->log2_chroma_h) : a->height;
        // The bytes that hold picture, without the row's padding, whose content means nothing. For
        // a width of 160, luma takes 160 bytes in yuv420p and 320 in the 10-bit format, and the
        // interleaved chroma of nv12 takes 160.
        const int bytes = av_image_get_linesize(AVPixelFormat(a->format), a->width, p);
        for (int y = 0; y < rows; ++y) {
            const uint8_t* ra = a->data[p] + y * a->linesize[p];
            const uint8_t* rb = b->data[p] + y * b->linesize[p];
            for (int x = 0; x < bytes; ++x) {
                // The count goes up only for unequal bytes, since && stops before it otherwise,
                // and the text is made only for the first of them.
                if (ra[x] != rb[x] && differing++ == 0)
                    first = QString("plane %1 row %2 byte %3: %4 against %5")
                                .arg(p)
                                .arg(y)
                                .arg(x)
                                .arg(ra[x])
                                .arg(rb[x]);
            }
        }
    }
    return differing ? QString("%1 bytes differ, first at %2").arg(differing).arg(first) : QString();
}

NcEditSettings::Watermark image(const QString& file)
{
    NcEditSettings::Watermark w;
    w.image.file = file.toStdString();
    return w;
}

} // namespace

class tst_NcStillCache : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The files behind these are shared by several tests and must not be rewritten; a test that
    // changes its picture writes a file of its own.
    QString m_png, m_jpeg;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_png = m_dir.filePath("still.png");
        m_jpeg = m_dir.filePath("still.jpg");
        QVERIFY(writePicture(m_png, false));
        QVERIFY(writePicture(m_jpeg, true));
    }

    // Every row reads the same two files, so a finished picture kept for one chain and handed out for
    // another would show as a difference too.
    void sameAsTheChainInTheGraph_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("mix");
        QTest::addColumn<QString>("chain");
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("picture");
        const struct
        {
            // Selects the branch in the test by its exact text, so a new row needs a branch too;
            // an unknown name falls into the last one, the turn by 45.
            const char* setting;
            const char* chain;
            const char* place;
        } cases[] = {
            { "own size", "", "x=16:y=12" },
            { "sized", ",scale=w=80:h=60", "x=0:y=60" },
            { "sized, stretched, faded", ",scale=w=120:h=60,colorchannelmixer=aa=0.501961", "x=32:y=36" },
            { "cropped, mirrored, turned 30",
                ",crop=w=32:h=48:x=16:y=0:exact=1,hflip,rotate=angle=0.523599:ow=52:oh=58:c=none",
                "x=30:y=25" },
            { "sized, faded, turned 45",
                ",scale=w=40:h=30,colorchannelmixer=aa=0.784314,rotate=angle=0.785398:ow=50:oh=50:c=none",
                "x=75:y=50" },
        };
        const struct
        {
            const char* name;
            AVPixelFormat format;
        } mains[] = { { "yuv420p", AV_PIX_FMT_YUV420P }, { "yuv444p", AV_PIX_FMT_YUV444P },
            { "10-bit", AV_PIX_FMT_YUV420P10LE }, { "nv12", AV_PIX_FMT_NV12 } };
        // 5 settings, 4 formats, 2 files and 2 mixes make 80 combinations; leaving out the 10 with
        // nv12 and a mix gives 70 rows.
        for (const auto& c : cases) {
            for (const auto& m : mains) {
                for (const char* picture : { "png", "jpeg" }) {
                    for (int mix : { 0, 1 }) {
                        if (mix && m.format == AV_PIX_FMT_NV12)
                            continue;
                        QTest::addRow("%s, %s main, %s%s", c.setting, m.name, picture, mix ? ", screen" : "")
                            << QString(c.setting) << mix << QString(c.chain) << QString(c.place)
                            << int(m.format) << QString(picture);
                    }
                }
            }
        }
    }

    void sameAsTheChainInTheGraph()
    {
        QFETCH(QString, setting);
        QFETCH(int, mix);
        QFETCH(QString, chain);
        QFETCH(QString, place);
        QFETCH(int, format);
        QFETCH(QString, picture);
        const QString file = picture == "png" ? m_png : m_jpeg;

        NcEditSettings s;
        NcEditSettings::Watermark w = image(file);
        w.image.mixMode = mix;
        if (setting == "own size") {
            // 0.1 of 160 and of 120 gives the row's x=16, y=12.
            w.image.posX = w.image.posY = 0.1;
        } else if (setting == "sized") {
            w.image.sizeWidth = w.image.sizeHeight = 0.5;
            w.image.posY = 0.5;
        } else if (setting == "sized, stretched, faded") {
            w.image.sizeWidth = w.image.sizeHeight = 0.5;
            // A percentage: the width 0.5 * 160 = 80 becomes 120, while the height stays 60. The
            // alpha of 128 is 128 / 255 = 0.501961 in the chain.
            w.image.scaleX = 150;
            w.image.alpha = 128;
            w.image.posX = 0.2;
            w.image.posY = 0.3;
        } else if (setting == "cropped, mirrored, turned 30") {
            // Crop shares refer to the picture itself: 0.25 and 0.5 of its 64 columns are x=16 and
            // w=32. Turned by 30 degrees, 32 x 48 needs 51.7 x 57.6, so 52 x 58. The turn keeps
            // the centre, so x is 40 - (52 - 32) / 2 = 30 and y is 30 - (58 - 48) / 2 = 25.
            w.image.cropX = 0.25;
            w.image.cropWidth = 0.5;
            w.image.mirror = 1;
            w.image.angle = 30;
            w.image.posX = w.image.posY = 0.25;
        } else {
            // 40 x 30 turned by 45 degrees needs 49.5 each way, so 50 x 50. Around the same
            // centre, x is 80 - 5 = 75 and y is 60 - 10 = 50.
            w.image.sizeWidth = w.image.sizeHeight = 0.25;
            w.image.alpha = 200;
            w.image.angle = 45;
            w.image.posX = w.image.posY = 0.5;
        }
        s.watermarks = { w };
        std::string error;
        const std::vector<nc::FramePtr> got = viaEditGraph(s, format, error);
        QVERIFY2(got.size() == 2, error.c_str());

        // The chain brings its own leading comma, so an empty one still leaves valid text.
        const QString source = "movie=filename=" + file + ",format=pix_fmts=rgba" + chain + "[ov];";
        // For the mix, the overlay is laid on a blackened copy of the main picture and the two are
        // then screened. Screening with black changes nothing, so the main picture stays as it is
        // around the overlay.
        const QString description = mix
            ? "[in]setsar=sar=1[m];" + source
                + "[m]split=outputs=2[a][b];[b]drawbox=x=0:y=0:w=iw:h=ih:color=black:t=fill[c];[c][ov]"
                  "overlay="
                + place
                + ",format=pix_fmts=gbrp[l];[a]format=pix_fmts=gbrp[base];[base][l]blend=all_mode=screen[out]"
            : "[in]setsar=sar=1[m];" + source + "[m][ov]overlay=" + place + "[out]";
        QString refused;
        const std::vector<nc::FramePtr> expected = viaText(description, format, refused);
        QVERIFY2(expected.size() == 2, qPrintable(refused));
        for (int i = 0; i < 2; ++i) {
            const QString diff = difference(got[i].get(), expected[i].get());
            QVERIFY2(diff.isEmpty(), qPrintable(QString("picture %1: %2").arg(i).arg(diff)));
        }
        // The overlay is there at all: without it the picture differs.
        const std::vector<nc::FramePtr> bare = viaEditGraph(NcEditSettings(), format, error);
        QVERIFY(bare.size() == 2);
        // An empty text means equal, so here a text is wanted. This catches both ways dropping the
        // overlay alike, which the comparison above would let pass.
        QVERIFY(!difference(bare[0].get(), got[0].get()).isEmpty());
    }

    // Moving a picture reuses its finished copy; another chain or a new version of the file makes a new
    // one, and the new file's pixels show.
    void finishedOncePerDecodeAndChain()
    {
        // Earlier tests have left entries behind; the counts below are absolute and start from
        // none.
        NcStillCache::clear();
        NcPictureCache::clear();
        const QString path = m_dir.filePath("tinted.png");
        QVERIFY(writePicture(path, false, QColor(0, 0, 0)));
        NcEditSettings s;
        NcEditSettings::Watermark w = image(path);
        w.image.sizeWidth = w.image.sizeHeight = 0.5;
        s.watermarks = { w };
        std::string error;
        const std::vector<nc::FramePtr> first = viaEditGraph(s, AV_PIX_FMT_YUV420P, error);
        QVERIFY2(first.size() == 2, error.c_str());
        QCOMPARE(NcStillCache::size(), size_t(1));

        s.watermarks[0].image.posX = 0.4; // moved only: the same finished picture
        QVERIFY(viaEditGraph(s, AV_PIX_FMT_YUV420P, error).size() == 2);
        QCOMPARE(NcStillCache::size(), size_t(1));
        s.watermarks[0].image.alpha = 100; // another chain
        QVERIFY(viaEditGraph(s, AV_PIX_FMT_YUV420P, error).size() == 2);
        // The entry for the former opacity stays beside the new one.
        QCOMPARE(NcStillCache::size(), size_t(2));

        // The file rewritten: a new decode, so a new finished picture with the new pixels.
        s.watermarks[0].image.alpha = 255;
        // Opacity and place now fit the reference text below, which has no opacity step and puts
        // the overlay at x=0.
        s.watermarks[0].image.posX = 0;
        QVERIFY(writePicture(path, false, QColor(200, 200, 200)));
        // Must follow the write, which sets the modification time itself.
        touch(path, 5);
        const std::vector<nc::FramePtr> second = viaEditGraph(s, AV_PIX_FMT_YUV420P, error);
        QVERIFY(second.size() == 2);
        QCOMPARE(NcStillCache::size(), size_t(3));
        // Both have the same size and format, so the text can only come from the pixels.
        QVERIFY(!difference(first[0].get(), second[0].get()).isEmpty());
        QString refused;
        // The movie source reads the file itself, past both caches, and so shows what is on disk
        // now.
        const std::vector<nc::FramePtr> expected = viaText("[in]setsar=sar=1[m];movie=filename=" + path
                + ",format=pix_fmts=rgba,scale=w=80:h=60[ov];[m][ov]overlay=x=0:y=0[out]",
            AV_PIX_FMT_YUV420P, refused);
        QVERIFY2(expected.size() == 2, qPrintable(refused));
        QVERIFY2(difference(second[0].get(), expected[0].get()).isEmpty(),
            qPrintable(difference(second[0].get(), expected[0].get())));
    }

    // Directly: the same key gives the kept picture, a version of 0 keeps nothing, the count is bounded,
    // and a chain that cannot be built says why.
    void keptBoundedAndRefused()
    {
        NcStillCache::clear();
        NcPictureCache::clear();
        NcInputProbe::Picture pic;
        nc::FramePtr picture;
        uint64_t version = 0;
        QVERIFY(NcPictureCache::picture(m_png.toStdString(), pic, picture, nullptr, &version));
        // With 0 nothing would be kept, and the checks for a shared picture below would fail for
        // the wrong reason.
        QVERIFY(version != 0);
        std::string why;
        const std::vector<NcStillCache::Step> steps { { "format", "pix_fmts=rgba" },
            { "scale", "w=32:h=24" } };
        nc::FramePtr a = NcStillCache::finished(picture.get(), version, steps, AV_PIX_FMT_YUVA420P, 1, why);
        nc::FramePtr b = NcStillCache::finished(picture.get(), version, steps, AV_PIX_FMT_YUVA420P, 1, why);
        QVERIFY2(a && b, why.c_str());
        QCOMPARE(a->format, int(AV_PIX_FMT_YUVA420P));
        QCOMPARE(QSize(a->width, a->height), QSize(32, 24));
        // The same address means that the second call ran no chain but handed out the kept pixels.
        // Such frames share their memory, so a caller must not write into one.
        QCOMPARE(b->data[0], a->data[0]);
        // Another format is another picture.
        nc::FramePtr c = NcStillCache::finished(picture.get(), version, steps, AV_PIX_FMT_RGBA, 1, why);
        QVERIFY(c);
        QCOMPARE(c->format, int(AV_PIX_FMT_RGBA));
        // One entry for each format; the repeated call for b added none.
        QCOMPARE(NcStillCache::size(), size_t(2));
        // Not kept without a version.
        nc::FramePtr d = NcStillCache::finished(picture.get(), 0, steps, AV_PIX_FMT_YUVA420P, 1, why);
        QVERIFY(d);
        // The addresses can be compared because a is still held, so its memory cannot have been
        // given out again.
        QVERIFY(d->data[0] != a->data[0]);
        QCOMPARE(NcStillCache::size(), size_t(2));

        // Widths of 8, 10, 12 and so on make each chain a new key, eight more than fit. The size
        // afterwards shows that older entries gave way; which ones is left open.
        for (int i = 0; i < int(NcStillCache::kMaxEntries) + 8; ++i) {
            const std::vector<NcStillCache::Step> sized { { "format", "pix_fmts=rgba" },
                { "scale", "w=" + std::to_string(8 + 2 * i) + ":h=8" } };
            QVERIFY(NcStillCache::finished(picture.get(), version, sized, AV_PIX_FMT_YUVA420P, 1, why));
        }
        QCOMPARE(NcStillCache::size(), NcStillCache::kMaxEntries);

        // Emptied so that the text checked below can only come from the refusal.
        why.clear();
        QVERIFY(!NcStillCache::finished(
            picture.get(), version, { { "no_such_filter", "" } }, AV_PIX_FMT_YUVA420P, 1, why));
        QVERIFY(!why.empty());
        // Here the filter exists but its height is not an expression it can read: a refusal of the
        // arguments instead of the name.
        QVERIFY(!NcStillCache::finished(
            picture.get(), version, { { "scale", "w=-7:h=zzz" } }, AV_PIX_FMT_YUVA420P, 1, why));
    }

    // Graphs built at once on several threads (the converter and the preview) share the kept pictures.
    void sharedAcrossThreads()
    {
        NcStillCache::clear();
        NcEditSettings s;
        NcEditSettings::Watermark w = image(m_png);
        w.image.sizeWidth = w.image.sizeHeight = 0.5;
        w.image.angle = 30;
        s.watermarks = { w };
        std::string error;
        // Made on one thread before the others start, by the same path, so the threads are
        // measured against an undisturbed run.
        const std::vector<nc::FramePtr> expected = viaEditGraph(s, AV_PIX_FMT_YUV420P, error);
        QVERIFY2(expected.size() == 2, error.c_str());
        // A failing QVERIFY would only leave the worker's lambda, so the workers count and the
        // test's own thread checks the sum.
        std::atomic<int> wrong { 0 };
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // t is captured by value, as the loop changes it while the threads run.
            threads.emplace_back([&, t] {
                for (int i = 0; i < 10; ++i) {
                    NcEditSettings mine = s;
                    // Threads 0 and 3 clear in rounds 0, 3, 6 and 9, thread 1 in 2, 5 and 8,
                    // thread 2 in 1, 4 and 7. Entries thus vanish while other threads may be using
                    // them, and a picture already handed out must stay whole.
                    if ((i + t) % 3 == 0)
                        NcStillCache::clear();
                    std::string why;
                    const std::vector<nc::FramePtr> got = viaEditGraph(mine, AV_PIX_FMT_YUV420P, why);
                    if (got.size() != 2 || !difference(got[0].get(), expected[0].get()).isEmpty())
                        ++wrong;
                }
            });
        }
        // All must be joined before the count is read and before the locals they refer to go away.
        for (std::thread& t : threads)
            t.join();
        QCOMPARE(wrong.load(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_NcStillCache)
#include "tst_NcStillCache.moc"
