/*
 * Checks the video effect, frame and audio packs as the catalogue managers load them, then puts
 * their content through the edit graph. The catalogue tests compare names, thumbnails, overlay
 * pictures, equalizer curves and rates with fixed expectations. The graph tests copy a pack's
 * values into NcEditSettings, build an NcEditGraph and, for one picture per pack, push a flat
 * frame through it and measure the resulting pixels. Pack 0 is the neutral "None" entry, so many
 * loops start at the second pack. Adding, removing or reordering packs means changing the lists,
 * indexes and totals here too.
 */
#include "NcEditGraph.h"

#include "QAudioEffectManager.h"
#include "QFrameChunk.h"
#include "QFrameChunkManager.h"
#include "QIAnyUtil.h"
#include "QVideoEffectManager.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTranslator>
#include <QtTest/QTest>

#include <cmath>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libavutil/samplefmt.h>
}

#include <cstring>
#include <memory>

namespace {

// Keeps the catalogue's order, so comparing the result with a list checks the order as well as the
// names.
QStringList names(const QList<QFrameChunk*>& chunks)
{
    QStringList out;
    for (const QFrameChunk* c : chunks)
        out << c->m_name;
    return out;
}

// Takes the last component of each folder path, which leaves the result independent of where the
// resources are installed.
QStringList folders(const QList<QFrameChunk*>& chunks)
{
    QStringList out;
    for (const QFrameChunk* c : chunks)
        out << QFileInfo(c->m_folderPath).fileName();
    return out;
}

// Works on the path that the chunk returns, asking the reader for format and size. As in the other
// check helpers, a failing macro returns from this function only: the test is marked failed, but
// the caller goes on.
void checkThumbnail(const QFrameChunk* chunk)
{
    QImageReader reader(chunk->getThumbnailImage());
    QVERIFY2(reader.canRead(), qPrintable(chunk->getThumbnailImage()));
    QCOMPARE(reader.size(), QSize(112, 112));
}

// The neutral pack must change nothing: no overlay pictures, no equalizer points and a rate of
// 100. It still needs a thumbnail.
void checkNone(const QFrameChunk* none)
{
    QCOMPARE(QFileInfo(none->m_folderPath).fileName(), QStringLiteral("00_None"));
    QCOMPARE(none->m_name, QStringLiteral("None"));
    QVERIFY(none->m_frameInfoItems.isEmpty());
    QVERIFY(none->m_eqMap.isEmpty());
    QCOMPARE(none->m_rate, 100);
    checkThumbnail(none);
}

// The overlay pictures of an effect or frame pack: one per shape, the stated size being the file's.
void checkOverlays(const QFrameChunk* chunk, bool effect)
{
    // The order matters, because item i of a pack is compared with shape i: 16:9, 4:3, 1:1, then
    // 9:16.
    const QList<QSize> shapes { { 1920, 1080 }, { 1440, 1080 }, { 1080, 1080 }, { 1080, 1920 } };
    // Comparing the counts first keeps at(i) within range in the loop below.
    QCOMPARE(chunk->m_frameInfoItems.size(), shapes.size());
    for (int i = 0; i < shapes.size(); ++i) {
        const FrameInfoItem& item = chunk->m_frameInfoItems.at(i);
        QCOMPARE(QSize(item.width, item.height), shapes.at(i));
        QCOMPARE(item.type, 0);
        const QString file = chunk->m_folderPath + '/' + item.fileName;
        const QImage image(file);
        QVERIFY2(!image.isNull(), qPrintable(file));
        QCOMPARE(image.size(), shapes.at(i));
        const int w = image.width();
        const int h = image.height();
        if (effect) {
            // Screen-blended: opaque, and black where there is no light (it leaves the video as it is).
            QVERIFY2(!image.hasAlphaChannel(), qPrintable(file));
            // Samples every 8th pixel both ways, 240 x 135 points for 1920 x 1080. The mask drops
            // the alpha byte, so only pure black counts, and one such sample is enough.
            int black = 0;
            for (int y = 0; y < h; y += 8)
                for (int x = 0; x < w; x += 8)
                    black += (image.pixel(x, y) & 0xffffff) == 0 ? 1 : 0;
            QVERIFY2(black > 0, qPrintable(file));
        } else {
            // Alpha-blended: an opaque border all round, the middle of the picture clear.
            QVERIFY2(image.hasAlphaChannel(), qPrintable(file));
            // Four edge midpoints and two opposite corners stand for the border. The last column
            // and row are w - 1 and h - 1, for example (1919, 540) for the right side of 1920 x
            // 1080.
            for (const QPoint& edge : { QPoint(0, 0), QPoint(w / 2, 0), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1),
                     QPoint(0, h / 2), QPoint(w - 1, h - 1) })
                QVERIFY2(qAlpha(image.pixel(edge)) == 255, qPrintable(file));
            // The centre and two points a third of the way in: (960, 540), (640, 360) and (1280,
            // 720) for 1920 x 1080.
            for (const QPoint& inside : { QPoint(w / 2, h / 2), QPoint(w / 3, h / 3), QPoint(2 * w / 3, 2 * h / 3) })
                QVERIFY2(qAlpha(image.pixel(inside)) == 0, qPrintable(file));
        }
    }
    // A different picture for each shape, not one stretched.
    QSet<QString> files;
    // Equal file names collapse in the set, so a name used for two shapes makes it smaller than
    // the list of shapes.
    for (const FrameInfoItem& item : chunk->m_frameInfoItems)
        files.insert(item.fileName);
    QCOMPARE(files.size(), shapes.size());
}

// Builds the library's video graph with the picture over a small video, as the converter does.
bool overlayAccepted(const QString& file, int mixMode, QString& error)
{
    // Only builds the graph and sends no frame through it. The error text is copied out whether or
    // not the build succeeds; callers use it for the failure message.
    NcEditSettings s;
    NcEditSettings::Watermark w;
    w.image.file = file.toStdString();
    w.image.mixMode = mixMode;
    w.image.sizeWidth = 1;
    w.image.sizeHeight = 1;
    s.watermarks.push_back(w);
    NcEditGraph::Video in;
    in.width = 320;
    in.height = 180;
    in.pixFmt = AV_PIX_FMT_YUV420P;
    NcEditGraph g;
    const bool ok = g.buildVideo(s, in, 0);
    error = QString::fromStdString(g.error());
    return ok;
}

struct FrameFree
{
    // av_frame_free wants the address of a pointer so that it can null it; the by-value parameter
    // serves for that.
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

// One flat grey (or black) 320 x 180 picture through the library's video graph with the pack picture
// laid over it as the Effect tab lays it (whole picture, effects in screen mode); the result as an image.
QImage throughGraph(const QString& file, bool effect, int luma)
{
    // Any failing step, from the build to fetching the frame, gives a null QImage, which callers
    // must test before reading pixels.
    NcEditSettings s;
    NcEditSettings::Watermark w;
    w.image.file = file.toStdString();
    w.image.mixMode = effect ? 1 : 0;
    w.image.sizeWidth = 1;
    w.image.sizeHeight = 1;
    s.watermarks.push_back(w);
    NcEditGraph::Video in;
    in.width = 320;
    in.height = 180;
    in.pixFmt = AV_PIX_FMT_YUV420P;
    // BGRA byte order is how QImage's Format_ARGB32 lies in memory on little-endian machines, so
    // the rows can be copied below without conversion.
    in.outPixFmt = AV_PIX_FMT_BGRA;
    in.outRate = AVRational { 0, 0 };
    NcEditGraph g;
    if (!g.buildVideo(s, in, 0))
        return QImage();
    FramePtr f(av_frame_alloc());
    // Format, width and height must be set before av_frame_get_buffer, which works out the plane
    // sizes from them.
    f->format = AV_PIX_FMT_YUV420P;
    f->width = 320;
    f->height = 180;
    av_frame_get_buffer(f.get(), 0);
    // Filled row by row because linesize may be larger than the 320 visible bytes.
    for (int y = 0; y < 180; ++y)
        std::memset(f->data[0] + y * f->linesize[0], luma, 320);
    // In 4:2:0 the two chroma planes have half the width and height, 160 x 90. The value 128 is
    // neutral, so the picture has no colour.
    for (int p = 1; p < 3; ++p)
        for (int y = 0; y < 90; ++y)
            std::memset(f->data[p] + y * f->linesize[p], 128, 160);
    f->pts = 0;
    // The source takes over the frame's buffers and leaves f empty; f still owns the AVFrame
    // structure and frees it.
    if (av_buffersrc_add_frame(g.source(), f.get()) < 0)
        return QImage();
    // A null frame marks the end of the stream, so filters that hold a picture back waiting for
    // more input let it out.
    if (av_buffersrc_add_frame(g.source(), nullptr) < 0)
        return QImage();
    FramePtr o(av_frame_alloc());
    if (av_buffersink_get_frame(g.sink(), o.get()) < 0 || o->width != 320 || o->height != 180)
        return QImage();
    // The pixels are copied into the image's own memory because o is freed on return. Each row is
    // 320 x 4 bytes, again without the padding that linesize may include.
    QImage out(320, 180, QImage::Format_ARGB32);
    for (int y = 0; y < 180; ++y)
        std::memcpy(out.scanLine(y), o->data[0] + y * o->linesize[0], 320 * 4);
    return out;
}

// The weights add up to 1000, so the result stays within 0 .. 255. Integer division rounds down:
// pure red gives 255 * 299 / 1000 = 76.
int luminance(QRgb c)
{
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

} // namespace

// The slots never delete the chunk pointers they receive, and each manager stays in scope for as
// long as its chunks are used.
class tst_ShippedPacks : public QObject
{
    Q_OBJECT

private slots:
    // The names are compared before first() is called, so an empty catalogue ends the test there.
    // Folder names are checked as well, since their numbers follow the order of the list.
    void videoEffects()
    {
        QVideoEffectManager catalogue;
        const QList<QFrameChunk*> packs = catalogue.getVideoEffectlist();
        QCOMPARE(names(packs), (QStringList { "None", "Snow", "Glitter", "Light Leak", "Bokeh" }));
        QCOMPARE(folders(packs), (QStringList { "00_None", "01_Snow", "02_Glitter", "03_LightLeak", "04_Bokeh" }));
        checkNone(packs.first());
        for (const QFrameChunk* chunk : packs.mid(1)) {
            checkThumbnail(chunk);
            checkOverlays(chunk, true);
        }
    }

    // Same course as the effects, but the overlays are checked as alpha-blended frames, with an
    // opaque border and a clear middle.
    void videoFrames()
    {
        QFrameChunkManager catalogue;
        const QList<QFrameChunk*> packs = catalogue.getFrameChunklist();
        QCOMPARE(names(packs), (QStringList { "None", "Classic", "Film", "Vignette", "Print" }));
        checkNone(packs.first());
        for (const QFrameChunk* chunk : packs.mid(1)) {
            checkThumbnail(chunk);
            checkOverlays(chunk, false);
        }
    }

    // Every shipped pack's caption is translated into each language; a pack of another name shows as its
    // config names it.
    void captionsInEveryLanguage()
    {
        QVideoEffectManager effects;
        QFrameChunkManager frames;
        QAudioEffectManager sounds;
        const QList<QFrameChunk*> packs
            = effects.getVideoEffectlist() + frames.getFrameChunklist() + sounds.getFrameChunklist();
        // 5 effects, 5 frames and 7 audio packs, the three "None" entries included. A new pack
        // changes this total and needs a caption in all four languages.
        QCOMPARE(packs.size(), 17);
        for (const char* language : { "de", "fr", "ja", "zh_CN" }) {
            QTranslator translator;
            QVERIFY(translator.load(
                QIAnyUtil::getResourcePath() + QStringLiteral("/Language/FreeSnipwell_%1.qm").arg(language)));
            for (const QFrameChunk* pack : packs) {
                // Asks the translator directly, before it is installed. It returns an empty string
                // for a missing entry, whereas a lookup through the application would fall back to
                // the source text and hide the gap.
                const QString shown = translator.translate("PackNames", pack->m_name.toUtf8().constData());
                QVERIFY2(!shown.isEmpty(), qPrintable(QString("%1: %2").arg(language, pack->m_name)));
            }
            // shownName() is given no translator, so the loaded one is installed for the two
            // comparisons and removed again before the next language.
            QCoreApplication::installTranslator(&translator);
            QCOMPARE(packs.first()->shownName(), translator.translate("PackNames", "None"));
            QFrameChunk own;
            own.m_name = QStringLiteral("My own pack");
            QCOMPARE(own.shownName(), own.m_name);
            QCoreApplication::removeTranslator(&translator);
        }
    }

    void overlaysBuildInTheEditGraph()
    {
        QVideoEffectManager effects;
        QFrameChunkManager frames;
        int checked = 0;
        for (int kind = 0; kind < 2; ++kind) {
            const QList<QFrameChunk*> packs = kind == 0 ? effects.getVideoEffectlist() : frames.getFrameChunklist();
            for (const QFrameChunk* chunk : packs) {
                for (const FrameInfoItem& item : chunk->m_frameInfoItems) {
                    QString error;
                    const QString file = chunk->m_folderPath + '/' + item.fileName;
                    // Effects use mix mode 1 and frames mode 0, the same choice throughGraph
                    // makes.
                    QVERIFY2(overlayAccepted(file, kind == 0 ? 1 : 0, error), qPrintable(file + ": " + error));
                    ++checked;
                }
            }
        }
        // 4 effects and 4 frames with 4 pictures each; the "None" packs have no items and add
        // nothing. The total also keeps the test from passing when a catalogue comes back empty.
        QCOMPARE(checked, 32);
    }

    // Over a video in the edit graph: a frame's border is the frame's colour and the video shows in the
    // middle; an effect lightens the video where it has light and leaves it where it is black.
    void packsOverAVideo()
    {
        QFrameChunkManager frames;
        for (const QFrameChunk* chunk : frames.getFrameChunklist().mid(1)) {
            // The first item is the 1920 x 1080 picture, which has the same 16:9 shape as the 320
            // x 180 video, so scaling does not distort it.
            const QString file = chunk->m_folderPath + '/' + chunk->m_frameInfoItems.first().fileName;
            const QImage out = throughGraph(file, false, 126);
            QVERIFY2(!out.isNull(), qPrintable(file));
            const QImage frame = QImage(file).scaled(320, 180, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // The points lie a pixel inside the edge. The expected colour comes from the same file
            // scaled by QImage, and the tolerance of 24 levels allows for the graph scaling and
            // converting in its own way.
            for (const QPoint& edge : { QPoint(1, 90), QPoint(160, 1), QPoint(318, 90), QPoint(160, 178) })
                QVERIFY2(std::abs(luminance(out.pixel(edge)) - luminance(frame.pixel(edge))) <= 24,
                    qPrintable(QStringLiteral("%1 at %2,%3").arg(chunk->m_name).arg(edge.x()).arg(edge.y())));
            // Luma 126 in limited range is (126 - 16) * 255 / 219, about 128 in RGB, so the clear
            // middle must show that grey within 8 levels.
            QVERIFY2(std::abs(luminance(out.pixel(160, 90)) - 128) <= 8, qPrintable(chunk->m_name));
        }
        QVideoEffectManager effects;
        for (const QFrameChunk* chunk : effects.getVideoEffectlist().mid(1)) {
            const QString file = chunk->m_folderPath + '/' + chunk->m_frameInfoItems.first().fileName;
            // On black the output is the effect itself.
            const QImage out = throughGraph(file, true, 16);
            QVERIFY2(!out.isNull(), qPrintable(file));
            // Luma 16 is black in limited range, and screening a picture over black gives the
            // picture itself. The scaled file is therefore the expected output.
            const QImage light = QImage(file).scaled(320, 180, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            qint64 outSum = 0, lightSum = 0;
            int brightest = 0;
            QPoint at;
            for (int y = 0; y < 180; ++y) {
                for (int x = 0; x < 320; ++x) {
                    outSum += luminance(out.pixel(x, y));
                    const int l = luminance(light.pixel(x, y));
                    lightSum += l;
                    // The strict comparison keeps the first of several equally bright points in
                    // row order.
                    if (l > brightest) {
                        brightest = l;
                        at = QPoint(x, y);
                    }
                }
            }
            // Compares total light rather than single pixels. The allowance is an eighth of the
            // expected sum plus 3 levels a pixel: for an average of 16 that is 2 + 3 = 5 levels a
            // pixel.
            QVERIFY2(std::abs(outSum - lightSum) <= lightSum / 8 + 320 * 180 * 3, qPrintable(chunk->m_name));
            // The totals could agree while the light sat in the wrong place, so the brightest
            // point is checked on its own, with 40 levels of slack for differences in scaling.
            QVERIFY2(luminance(out.pixel(at)) >= brightest - 40, qPrintable(chunk->m_name));
            // On grey nothing gets darker.
            const QImage grey = throughGraph(file, true, 126);
            // Screen blending gives 255 - (255 - a) * (255 - b) / 255, which is never below a.
            // Grey 128 under light 100 becomes about 178, and under black stays 128; the limit of
            // 122 leaves 6 levels for rounding. The steps of 9 give 36 x 20 sample points.
            for (int y = 0; y < 180; y += 9)
                for (int x = 0; x < 320; x += 9)
                    QVERIFY2(luminance(grey.pixel(x, y)) >= 122, qPrintable(chunk->m_name));
        }
    }

    // Checks the two kinds of audio pack by position: 1 to 4 shape the tone with a curve at the
    // normal rate, while 5 and 6 change only the rate. The comparison of names fixes those
    // positions and makes the later at() calls valid.
    void audioEffects()
    {
        QAudioEffectManager catalogue;
        const QList<QFrameChunk*> packs = catalogue.getFrameChunklist();
        QCOMPARE(names(packs),
            (QStringList { "None", "Bass Boost", "Treble Boost", "Voice", "Warm", "High Pitch", "Low Pitch" }));
        checkNone(packs.first());
        for (const QFrameChunk* chunk : packs.mid(1)) {
            checkThumbnail(chunk);
            QVERIFY(chunk->m_frameInfoItems.isEmpty());
        }
        for (int i = 1; i <= 4; ++i) {
            const QFrameChunk* eq = packs.at(i);
            // A curve has 3 to 10 points, each mapping a frequency in Hz to a gain in dB.
            QVERIFY2(eq->m_eqMap.size() >= 3 && eq->m_eqMap.size() <= 10, qPrintable(eq->m_name));
            for (auto it = eq->m_eqMap.constBegin(); it != eq->m_eqMap.constEnd(); ++it) {
                QVERIFY2(it.key() >= 30 && it.key() <= 16000, qPrintable(eq->m_name));
                QVERIFY2(std::abs(it.value()) <= 12, qPrintable(eq->m_name));
            }
            // A curve with nothing but zero gains would pass the range checks yet change no sound,
            // so at least one gain must differ from 0.
            QVERIFY2(std::any_of(eq->m_eqMap.cbegin(), eq->m_eqMap.cend(), [](double db) { return db != 0; }),
                qPrintable(eq->m_name));
            QCOMPARE(eq->m_rate, 100);
        }
        // Rates are percentages with 100 as normal: 130 for "High Pitch" and 80 for "Low Pitch".
        QCOMPARE(packs.at(5)->m_rate, 130);
        QVERIFY(packs.at(5)->m_eqMap.isEmpty());
        QCOMPARE(packs.at(6)->m_rate, 80);
        QVERIFY(packs.at(6)->m_eqMap.isEmpty());
    }

    // Each audio pack as the audio panel hands it on: the edit graph takes its curve and rate at the
    // lowest common sample rate, inside the ranges it uses unchanged (20 Hz .. 0.45 x rate, +-30 dB,
    // 32 bands, rate 50 .. 200).
    void audioPacksBuildInTheEditGraph()
    {
        QAudioEffectManager catalogue;
        // Without this an empty catalogue would skip the loop and pass.
        QVERIFY(catalogue.count() > 0);
        // "None" is included, so a build with an empty curve and rate 100 is covered too.
        for (const QFrameChunk* chunk : catalogue.getFrameChunklist()) {
            NcEditSettings s;
            s.rate = chunk->m_rate;
            QVERIFY(s.rate >= 50 && s.rate <= 200);
            QVERIFY(chunk->m_eqMap.size() <= 32);
            for (auto it = chunk->m_eqMap.constBegin(); it != chunk->m_eqMap.constEnd(); ++it) {
                QVERIFY(std::isfinite(it.key()) && std::isfinite(it.value()));
                // At 44100 Hz the upper limit is 0.45 * 44100 = 19845 Hz.
                QVERIFY(it.key() >= 20 && it.key() <= 0.45 * 44100);
                QVERIFY(std::abs(it.value()) <= 30);
                // Frequencies and gains go into two parallel lists, so each pass must append to
                // both to keep the indexes matched.
                s.eqFrequencies.push_back(it.key());
                s.eqGains.push_back(it.value());
            }
            NcEditGraph::Audio in;
            // Input and output get the same rate, planar float format and stereo layout, so what
            // is tested is the pack's curve and rate rather than a format conversion.
            in.sampleRate = in.outSampleRate = 44100;
            in.sampleFmt = in.outSampleFmt = AV_SAMPLE_FMT_FLTP;
            av_channel_layout_default(&in.layout, 2);
            av_channel_layout_default(&in.outLayout, 2);
            NcEditGraph g;
            QVERIFY2(g.buildAudio(s, in, 0, 0), qPrintable(chunk->m_name + ": " + QString::fromStdString(g.error())));
        }
    }
};

// The moc output is included here for the same reason as in any test whose Q_OBJECT class lives in
// a source file: no header exists for moc to process.
QTEST_MAIN(tst_ShippedPacks)
#include "tst_ShippedPacks.moc"
