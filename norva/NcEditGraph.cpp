#include "NcEditGraph.h"

#include "NcEditLayers.h"
#include "NcFilterArg.h"
#include "NcInputProbe.h"
#include "NcLog.h"
#include "NcSubtitleDraw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace {
constexpr int kMaxBands = 32;

using nc::num;

int even(double v)
{
    return std::max(2, static_cast<int>(std::lround(v / 2.0)) * 2);
}

bool fractionsValid(double x, double y, double w, double h)
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h) && x >= 0 && y >= 0
        && x < 1 && y < 1 && w > 0 && h > 0;
}

int quarterTurns(int degrees)
{
    const int q = static_cast<int>(std::lround(degrees / 90.0)) % 4;
    return q < 0 ? q + 4 : q;
}

} // namespace

bool NcEditGraph::pixelRect(
    double fx, double fy, double fw, double fh, int w, int h, int align, int& x, int& y, int& cw, int& ch)
{
    if (!fractionsValid(fx, fy, fw, fh))
        return false;
    fw = std::min(fw, 1.0 - fx);
    fh = std::min(fh, 1.0 - fy);
    x = static_cast<int>(std::floor(fx * w)) / align * align;
    y = static_cast<int>(std::floor(fy * h)) / align * align;
    cw = static_cast<int>(std::lround(fw * w)) / align * align;
    ch = static_cast<int>(std::lround(fh * h)) / align * align;
    cw = std::min(cw, w - x);
    ch = std::min(ch, h - y);
    return cw >= align && ch >= align && cw >= 1 && ch >= 1;
}

NcEditGraph::~NcEditGraph() = default;

AVFilterGraph* NcEditGraph::release()
{
    return m_graph.release();
}

std::unique_ptr<NcSubtitleDraw> NcEditGraph::releaseSubtitles()
{
    return std::move(m_subtitles);
}

bool NcEditGraph::fail(const std::string& why)
{
    if (m_error.empty())
        m_error = why;
    return false;
}

bool NcEditGraph::link(AVFilterContext* from, int fromPad, AVFilterContext* to, int toPad)
{
    const int err = avfilter_link(from, static_cast<unsigned>(fromPad), to, static_cast<unsigned>(toPad));
    if (err < 0)
        return fail("cannot link filters: " + NcLog::errorText(err));
    return true;
}

AVFilterContext* NcEditGraph::add(
    const char* filter, const std::string& args, AVFilterContext* from, int fromPad)
{
    if (!m_error.empty())
        return nullptr; // a step before failed: nothing is built on it
    const AVFilter* f = avfilter_get_by_name(filter);
    AVFilterContext* ctx = nullptr;
    char name[32];
    snprintf(name, sizeof name, "e%d", m_count++);
    const int err = f ? avfilter_graph_create_filter(
                        &ctx, f, name, args.empty() ? nullptr : args.c_str(), nullptr, m_graph.get())
                      : AVERROR_FILTER_NOT_FOUND;
    if (err < 0) {
        fail(std::string("cannot create filter ") + filter + " " + args + ": " + NcLog::errorText(err));
        return nullptr;
    }
    if (from && !link(from, fromPad, ctx, 0))
        return nullptr;
    return ctx;
}

AVFilterContext* NcEditGraph::addWithOptions(const char* filter,
    const std::initializer_list<std::pair<const char*, std::string>>& opts, AVFilterContext* from,
    int fromPad)
{
    if (!m_error.empty())
        return nullptr;
    const AVFilter* f = avfilter_get_by_name(filter);
    char name[32];
    snprintf(name, sizeof name, "e%d", m_count++);
    AVFilterContext* ctx = f ? avfilter_graph_alloc_filter(m_graph.get(), f, name) : nullptr;
    if (!ctx) {
        fail(std::string("cannot create filter ") + filter);
        return nullptr;
    }
    for (const auto& o : opts) {
        if (av_opt_set(ctx, o.first, o.second.c_str(), AV_OPT_SEARCH_CHILDREN) < 0) {
            fail(std::string("bad option ") + o.first + " of " + filter);
            return nullptr;
        }
    }
    const int err = avfilter_init_str(ctx, nullptr);
    if (err < 0) {
        fail(std::string("cannot set up filter ") + filter + ": " + NcLog::errorText(err));
        return nullptr;
    }
    if (from && !link(from, fromPad, ctx, 0))
        return nullptr;
    return ctx;
}

bool NcEditGraph::overlayImageSize(const NcConvertConfig::WatermarkImage& im, int pictureWidth,
    int pictureHeight, int width, int height, int& drawnWidth, int& drawnHeight)
{
    int x, y, cw, ch;
    if (!NcEditGraph::pixelRect(
            im.cropX, im.cropY, im.cropWidth, im.cropHeight, pictureWidth, pictureHeight, 1, x, y, cw, ch))
        return false;
    // Size, then scale on top of it.
    double tw = im.sizeWidth > 0 && std::isfinite(im.sizeWidth) ? im.sizeWidth * width : cw;
    double th = im.sizeHeight > 0 && std::isfinite(im.sizeHeight) ? im.sizeHeight * height : ch;
    tw *= std::clamp(im.scaleX, 1, 1000) / 100.0;
    th *= std::clamp(im.scaleY, 1, 1000) / 100.0;
    // Clamped before rounding: a size past the integers' range rounded to nothing, and a 1-pixel picture.
    drawnWidth = static_cast<int>(std::lround(std::clamp(tw, 1.0, 16384.0)));
    drawnHeight = static_cast<int>(std::lround(std::clamp(th, 1.0, 16384.0)));
    return true;
}

double NcEditGraph::speedFactor(const NcEditSettings& s)
{
    return std::clamp(s.speed, 25, 400) / 100.0;
}

namespace {
// The geometry of the edits, step by step as the video graph applies them.
struct Shape
{
    int uprightW = 0, uprightH = 0; // the source as it is shown (display rotation applied)
    AVRational sar { 1, 1 }; // of the upright picture
    int cropX = 0, cropY = 0, cropW = 0, cropH = 0;
    int squareW = 0, squareH = 0; // the crop in square pixels
    int ratioW = 0, ratioH = 0; // after the aspect ratio, before the turn
    int turns = 0;
    int editedW = 0, editedH = 0; // after the turn
    AVRational aspect { 1, 1 }; // exact display aspect of the edited picture
};

bool shapeOf(const NcEditSettings& s, const NcEditGraph::Video& in, Shape& g)
{
    if (in.width <= 0 || in.height <= 0)
        return false;
    g.uprightW = in.width;
    g.uprightH = in.height;
    g.sar = in.sar.num > 0 && in.sar.den > 0 ? in.sar : AVRational { 1, 1 };
    if (quarterTurns(in.displayRotation) % 2) {
        std::swap(g.uprightW, g.uprightH);
        g.sar = av_inv_q(g.sar);
    }
    if (!NcEditGraph::pixelRect(s.cropX, s.cropY, s.cropWidth, s.cropHeight, g.uprightW, g.uprightH, 2,
            g.cropX, g.cropY, g.cropW, g.cropH))
        return false;
    g.squareW = g.sar.num != g.sar.den ? even(g.cropW * av_q2d(g.sar)) : g.cropW;
    g.squareH = g.cropH;
    av_reduce(&g.aspect.num, &g.aspect.den, static_cast<int64_t>(g.cropW) * g.sar.num,
        static_cast<int64_t>(g.cropH) * g.sar.den, 1 << 30);
    g.ratioW = g.squareW;
    g.ratioH = g.squareH;
    // The ratio shapes the picture before the turn: a caller wanting a turned picture of a given shape
    // hands the ratio over exchanged.
    if (s.aspectX > 0 && s.aspectY > 0) {
        const double r = static_cast<double>(s.aspectX) / s.aspectY;
        if (r >= 0.01 && r <= 100) {
            const double cur = static_cast<double>(g.ratioW) / g.ratioH;
            if (!s.pad || cur < r)
                g.ratioW = even(g.ratioH * r);
            else if (cur > r)
                g.ratioH = even(g.ratioW / r);
            av_reduce(&g.aspect.num, &g.aspect.den, s.aspectX, s.aspectY, 1 << 30);
        }
    }
    g.turns = quarterTurns(s.rotate);
    g.editedW = g.ratioW;
    g.editedH = g.ratioH;
    if (g.turns % 2) {
        std::swap(g.editedW, g.editedH);
        g.aspect = av_inv_q(g.aspect);
    }
    return true;
}

// The largest picture of the aspect inside w x h, even sides. A frame within a few pixels of the aspect
// is filled: a distortion under 1 % is not seen, a bar of a few pixels is.
void fitInside(AVRational aspect, int w, int h, int& fw, int& fh)
{
    if (static_cast<int64_t>(w) * aspect.den >= static_cast<int64_t>(h) * aspect.num) {
        fh = h;
        fw = std::min(w, even(h * av_q2d(aspect)));
    } else {
        fw = w;
        fh = std::min(h, even(w / av_q2d(aspect)));
    }
    const int slackW = std::max(2, w / 100), slackH = std::max(2, h / 100);
    if (w - fw <= slackW && h - fh <= slackH) {
        fw = w;
        fh = h;
    }
}
} // namespace

bool NcEditGraph::editedSize(const NcEditSettings& s, const Video& in, int& width, int& height)
{
    Shape g;
    if (!shapeOf(s, in, g))
        return false;
    width = g.editedW;
    height = g.editedH;
    return true;
}

bool NcEditGraph::placement(const NcEditSettings& s, const Video& in, Placement& p)
{
    Shape g;
    if (!shapeOf(s, in, g))
        return false;
    if (in.outWidth <= 0 || in.outHeight <= 0) {
        p = Placement { g.editedW, g.editedH, 0, 0, g.editedW, g.editedH };
        return true;
    }
    p.frameWidth = in.outWidth;
    p.frameHeight = in.outHeight;
    fitInside(g.aspect, in.outWidth, in.outHeight, p.width, p.height);
    // Even offsets keep the chroma of 4:2:0 pictures on the picture's own samples.
    p.x = (in.outWidth - p.width) / 4 * 2;
    p.y = (in.outHeight - p.height) / 4 * 2;
    return true;
}

bool NcEditGraph::frameSize(const NcEditSettings& s, const Video& in, int& width, int& height)
{
    Placement p;
    if (!placement(s, in, p))
        return false;
    width = s.pad ? p.frameWidth : p.width;
    height = s.pad ? p.frameHeight : p.height;
    return true;
}

bool NcEditGraph::buildVideo(const NcEditSettings& s, const Video& in, int64_t originUs, int64_t lengthUs)
{
    m_error.clear();
    m_lengthUs = std::max<int64_t>(0, lengthUs);
    m_originUs = originUs;
    return finish(videoGraph(s, in, originUs));
}

bool NcEditGraph::buildAudio(const NcEditSettings& s, const Audio& in, int64_t originUs, int64_t lengthUs)
{
    m_error.clear();
    return finish(audioGraph(s, in, originUs, lengthUs));
}

bool NcEditGraph::finish(bool ok)
{
    m_stills.clear();
    if (!ok) {
        // Nothing half built is handed out.
        m_graph.reset();
        m_subtitles.reset();
        m_subtitleRenderer.reset();
        m_src = nullptr;
        m_sink = nullptr;
        if (m_error.empty())
            m_error = "cannot build the filter graph";
    }
    return ok;
}

bool NcEditGraph::videoGraph(const NcEditSettings& s, const Video& in, int64_t originUs)
{
    m_stills.clear();
    m_subtitles.reset();
    m_subtitleRenderer.reset();
    m_graph.reset(avfilter_graph_alloc());
    if (!m_graph)
        return fail("out of memory");
    if (m_threads > 0)
        m_graph->nb_threads = m_threads;
    const AVRational sar = in.sar.num > 0 && in.sar.den > 0 ? in.sar : AVRational { 1, 1 };
    char args[256];
    snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/1000000:pixel_aspect=%d/%d",
        in.width, in.height, in.pixFmt, sar.num, sar.den);
    m_src = add("buffer", args, nullptr);
    AVFilterContext* cur = m_src;
    if (!cur)
        return false;
    Shape g;
    Placement place;
    if (!shapeOf(s, in, g) || !placement(s, in, place))
        return fail("crop rectangle refused");

    // Upright as the source is shown.
    const int display = quarterTurns(in.displayRotation);
    if (display == 1)
        cur = add("transpose", "dir=clock", cur);
    else if (display == 2)
        cur = add("vflip", "", add("hflip", "", cur));
    else if (display == 3)
        cur = add("transpose", "dir=cclock", cur);
    if (!cur)
        return false;
    // Crop.
    if (g.cropW != g.uprightW || g.cropH != g.uprightH) {
        snprintf(args, sizeof args, "w=%d:h=%d:x=%d:y=%d:exact=1", g.cropW, g.cropH, g.cropX, g.cropY);
        if (!(cur = add("crop", args, cur)))
            return false;
    }
    // Colour: the picture's own, never the bars around it, so it goes in before the first pad (as late as
    // that allows, on the fewest pixels). The overlays come later and keep their own colours.
    const int brightness = std::clamp(s.brightness, -254, 254);
    const int contrast = std::clamp(s.contrast, 0, 300);
    const int saturation = std::clamp(s.saturation, 0, 200);
    const int hue = std::clamp(s.hue, -180, 180);
    bool coloured = false;
    const auto colour = [&](AVFilterContext* from) -> AVFilterContext* {
        if (coloured || !from)
            return from;
        coloured = true;
        if (brightness != 0 || contrast != 100 || saturation != 100) {
            const std::string eq = "brightness=" + num(brightness / 255.0)
                + ":contrast=" + num(contrast / 100.0) + ":saturation=" + num(saturation / 100.0);
            if (!(from = add("eq", eq, from)))
                return nullptr;
        }
        if (hue != 0)
            from = add("hue", "h=" + std::to_string(hue), from);
        return from;
    };
    // Square pixels, then the aspect ratio by padding or stretching.
    const unsigned padRgb = static_cast<unsigned>(s.padColor) & 0xffffffu;
    if (g.squareW != g.cropW) {
        snprintf(args, sizeof args, "w=%d:h=%d", g.squareW, g.squareH);
        if (!(cur = add("scale", args, cur)))
            return false;
    }
    if (!(cur = add("setsar", "sar=1", cur)))
        return false;
    if (g.ratioW != g.squareW || g.ratioH != g.squareH) {
        if (s.pad && g.ratioW >= g.squareW && g.ratioH >= g.squareH) {
            snprintf(args, sizeof args, "w=%d:h=%d:x=%d:y=%d:color=0x%06X", g.ratioW, g.ratioH,
                (g.ratioW - g.squareW) / 2 / 2 * 2, (g.ratioH - g.squareH) / 2 / 2 * 2, padRgb);
            cur = add("pad", args, colour(cur));
        } else {
            snprintf(args, sizeof args, "w=%d:h=%d", g.ratioW, g.ratioH);
            cur = add("scale", args, cur);
        }
        if (!cur)
            return false;
    }
    // Turn and mirror.
    if (g.turns == 1)
        cur = add("transpose", "dir=clock", cur);
    else if (g.turns == 2)
        cur = add("vflip", "", add("hflip", "", cur));
    else if (g.turns == 3)
        cur = add("transpose", "dir=cclock", cur);
    if (cur && s.mirror)
        cur = add("hflip", "", cur);
    if (!cur)
        return false;
    // Into the output frame, keeping the display aspect.
    int w = g.editedW, h = g.editedH;
    if (place.width != w || place.height != h) {
        snprintf(args, sizeof args, "w=%d:h=%d", place.width, place.height);
        if (!(cur = add("scale", args, cur)) || !(cur = add("setsar", "sar=1", cur)))
            return false;
        w = place.width;
        h = place.height;
    }
    if (place.frameWidth != w || place.frameHeight != h) {
        snprintf(args, sizeof args, "w=%d:h=%d:x=%d:y=%d:color=0x%06X", place.frameWidth, place.frameHeight,
            place.x, place.y, padRgb);
        if (!(cur = add("pad", args, colour(cur))))
            return false;
        w = place.frameWidth;
        h = place.frameHeight;
    }
    if (!(cur = colour(cur)))
        return false;
    // The output's constant frame rate is set here, on the picture alone, in the segment's own time (the
    // speed change comes after the layers): its count of pictures is decided by where the picture ends.
    // A layer's overlay ends its output without that time, so a rate set after the layers lost the
    // pictures of the segment's last frame length.
    const int speedPercent = std::clamp(s.speed, 25, 400);
    const bool constantRate = in.outRate.num > 0 && in.outRate.den > 0;
    AVRational rate { 0, 0 };
    if (constantRate) {
        av_reduce(&rate.num, &rate.den, int64_t(in.outRate.num) * 100, int64_t(in.outRate.den) * speedPercent,
            INT_MAX);
        snprintf(args, sizeof args, "fps=%d/%d:start_time=0", rate.num, rate.den);
        if (!(cur = add("fps", args, cur)))
            return false;
    }
    AVFilterContext* const picture = cur;
    // Overlay slots: effect pack, frame pack, watermark; texts on top unless a slot says otherwise.
    NcEditLayers layers(*this, in.outPixFmt);
    const size_t order[] = { 1, 2, 0 };
    std::vector<size_t> topTexts;
    const auto text = [&](size_t slot) {
        return layers.text(
            s.watermarks[slot], cur, w, h, s.textFrame[slot], std::clamp(s.borderAlpha, 0, 255));
    };
    for (size_t slot : order) {
        if (slot >= s.watermarks.size() || slot >= 3)
            continue;
        const NcEditSettings::Watermark& wm = s.watermarks[slot];
        const int border = s.imageBorder[slot] ? std::clamp(s.borderAlpha, 0, 255) : 0;
        if (!wm.image.file.empty() && !(cur = layers.image(wm, cur, w, h, border)))
            return false;
        if (!wm.text.text.empty()) {
            if (wm.text.layerTopmost)
                topTexts.push_back(slot);
            else if (!(cur = text(slot)))
                return false;
        }
    }
    for (size_t slot : topTexts) {
        if (!(cur = text(slot)))
            return false;
    }
    if (!(cur = layers.subtitles(s, cur, w, h)))
        return false;
    AVFilterContext* const layered = cur;
    // An animation that plays on past the picture's end keeps the overlay giving pictures (the picture's
    // last one under the animation's next ones): the segment has as many as the rate gave the picture.
    if (cur != picture && constantRate && m_lengthUs > 0) {
        const int64_t count = av_rescale_q_rnd(m_lengthUs, AVRational { 1, 1000000 }, av_inv_q(rate),
            static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
        if (!(cur = add("trim", "end_frame=" + std::to_string(count), cur)))
            return false;
    }
    // Speed: the pictures keep their number and are shown that much sooner. Microseconds, as the
    // output rate's time base would round the changed times.
    if (speedPercent != 100) {
        if ((constantRate && !(cur = add("settb", "expr=AVTB", cur)))
            || !(cur = add("setpts", "expr=PTS*100/" + std::to_string(speedPercent), cur)))
            return false;
    }
    if (in.outPixFmt >= 0) {
        const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(in.outPixFmt));
        if (!name || !(cur = add("format", std::string("pix_fmts=") + name, cur)))
            return fail("bad output pixel format");
    }
    if (!(m_sink = add("buffersink", "", cur)))
        return false;
    const int err = avfilter_graph_config(m_graph.get(), nullptr);
    if (err < 0)
        return fail("cannot configure the video graph: " + NcLog::errorText(err));
    if (m_subtitleRenderer) {
        // Timed as the pictures are where the layers are drawn, the filter's own time base there.
        m_subtitles = std::make_unique<NcSubtitleDraw>(
            std::move(m_subtitleRenderer), layered->outputs[0]->time_base, speedPercent);
    }
    return feedStills() && takeStills();
}

AVFilterContext* NcEditGraph::stillPicture(nc::FramePtr picture)
{
    AVFilterContext* ctx = add("buffer", nc::pictureSource(*picture), nullptr);
    if (ctx)
        m_stills.emplace_back(ctx, std::move(picture));
    return ctx;
}

bool NcEditGraph::feedStills()
{
    for (auto& still : m_stills) {
        AVFrame* picture = still.second.get();
        picture->pts = 0;
        int err = av_buffersrc_add_frame_flags(still.first, picture, AV_BUFFERSRC_FLAG_KEEP_REF);
        if (err >= 0)
            err = av_buffersrc_add_frame(still.first, nullptr);
        if (err < 0)
            return fail("cannot feed an overlay picture: " + NcLog::errorText(err));
    }
    m_stills.clear();
    return true;
}

bool NcEditGraph::takeStills()
{
    // Asked for a picture before any came in, every overlay takes what its other input already holds (a
    // still picture, an animation's first picture) and waits for the video. FFmpeg decides whether a
    // filter's show window is open from the time of the last frame the filter took on any input: taken
    // together with the first video picture, a still picture (time 0) decided, and a graph starting after
    // an overlay's show start (the preview's, rebuilt at every edit while paused) left that overlay out.
    const nc::FramePtr none = nc::makeFrame();
    if (!none)
        return fail("out of memory");
    const int err = av_buffersink_get_frame(m_sink, none.get());
    if (err < 0 && err != AVERROR(EAGAIN))
        return fail("cannot start the overlays: " + NcLog::errorText(err));
    return true;
}

bool NcEditGraph::audioGraph(const NcEditSettings& s, const Audio& in, int64_t originUs, int64_t lengthUs)
{
    m_graph.reset(avfilter_graph_alloc());
    if (!m_graph)
        return fail("out of memory");
    AVChannelLayout layout {};
    if (in.layout.order == AV_CHANNEL_ORDER_UNSPEC || in.layout.nb_channels == 0)
        av_channel_layout_default(&layout, std::max(1, in.layout.nb_channels));
    else
        av_channel_layout_copy(&layout, &in.layout);
    char inLayout[128] = "";
    char outLayout[128] = "";
    av_channel_layout_describe(&layout, inLayout, sizeof inLayout);
    av_channel_layout_uninit(&layout);
    av_channel_layout_describe(&in.outLayout, outLayout, sizeof outLayout);
    const char* inFmt = av_get_sample_fmt_name(static_cast<AVSampleFormat>(in.sampleFmt));
    const char* outFmt = av_get_sample_fmt_name(static_cast<AVSampleFormat>(in.outSampleFmt));
    if (!inFmt || !outFmt || in.sampleRate <= 0 || in.outSampleRate <= 0)
        return fail("bad audio format");
    char args[512];
    snprintf(args, sizeof args, "time_base=1/%d:sample_rate=%d:sample_fmt=%s:channel_layout=%s",
        in.sampleRate, in.sampleRate, inFmt, inLayout);
    m_src = add("abuffer", args, nullptr);
    AVFilterContext* cur = m_src;
    if (!cur)
        return false;
    // A gap in the sound's times (packets a stretch of zeros or damage took) is filled with silence before
    // the range is counted: the padding to the range's length counts samples, not times.
    const int rate = in.outSampleRate;
    snprintf(args, sizeof args, "%d:async=1:first_pts=0", rate);
    if (!(cur = add("aresample", args, cur)))
        return false;
    const double lengthSec = lengthUs > 0 ? lengthUs / 1e6 : 0.0;
    if (lengthSec > 0) {
        if (!(cur = add("atrim", "start=0:end=" + num(lengthSec), cur))
            || !(cur = add("apad", "whole_dur=" + num(lengthSec), cur)))
            return false;
    } else if (!(cur = add("atrim", "start=0", cur))) {
        return false;
    }
    snprintf(args, sizeof args, "sample_fmts=fltp:sample_rates=%d:channel_layouts=%s", rate, outLayout);
    if (!(cur = add("aformat", args, cur)))
        return false;
    // The volume is the source's: the music has one of its own (the audio tab keeps the two equal, and
    // the music turned down by both would sit a whole step lower than the source).
    const int volume = std::clamp(s.volume, 0, 200);
    if (volume != 100 && !(cur = add("volume", "volume=" + num(volume / 100.0), cur)))
        return false;
    // Background music: the first slot with a file.
    for (const NcEditSettings::BackgroundAudio& b : s.backgrounds) {
        if (b.file.empty())
            continue;
        if (!(cur = music(b, cur, in, originUs, lengthUs)))
            return false;
        break;
    }
    const size_t bands = std::min<size_t>(std::min(s.eqFrequencies.size(), s.eqGains.size()), kMaxBands);
    for (size_t i = 0; i < bands; ++i) {
        const double f = s.eqFrequencies[i];
        const double g = s.eqGains[i];
        if (!std::isfinite(f) || !std::isfinite(g) || g == 0)
            continue;
        const double freq = std::clamp(f, 20.0, rate * 0.45);
        if (!(cur
                = add("equalizer", "f=" + num(freq) + ":t=o:w=1:g=" + num(std::clamp(g, -30.0, 30.0)), cur)))
            return false;
    }
    const int pitch = std::clamp(s.rate, 50, 200);
    if (pitch != 100) {
        if (!(cur = add("asetrate", "sample_rate=" + std::to_string(rate * pitch / 100), cur))
            || !(cur = add("aresample", std::to_string(rate), cur))
            || !(cur = add("atempo", "tempo=" + num(100.0 / pitch), cur)))
            return false;
    }
    double tempo = speedFactor(s);
    while (tempo < 0.5 - 1e-9) {
        if (!(cur = add("atempo", "tempo=0.5", cur)))
            return false;
        tempo /= 0.5;
    }
    if (std::fabs(tempo - 1.0) > 1e-9 && !(cur = add("atempo", "tempo=" + num(tempo), cur)))
        return false;
    snprintf(args, sizeof args, "sample_fmts=%s:sample_rates=%d:channel_layouts=%s", outFmt, rate, outLayout);
    if (!(cur = add("aformat", args, cur)) || !(m_sink = add("abuffersink", "", cur)))
        return false;
    const int err = avfilter_graph_config(m_graph.get(), nullptr);
    if (err < 0)
        return fail("cannot configure the audio graph: " + NcLog::errorText(err));
    return true;
}

AVFilterContext* NcEditGraph::music(const NcEditSettings::BackgroundAudio& b, AVFilterContext* main,
    const Audio& in, int64_t originUs, int64_t lengthUs)
{
    // The file must give sound: one that opens but decodes to nothing would be repeated for ever.
    if (!NcInputProbe::sound(b.file, interrupt())) {
        fail("background music unreadable: " + b.file);
        return nullptr;
    }
    // Where the music plays, in the segment's time.
    const int64_t showStart
        = static_cast<int64_t>(std::min<uint64_t>(b.showStart, 86400000000ULL)) - originUs;
    const int64_t showEnd = b.showEnd > 0
        ? static_cast<int64_t>(std::min<uint64_t>(b.showEnd, 86400000000ULL)) - originUs
        : INT64_MAX;
    // Music that lies outside the segment is not read at all: a reader left unconnected fails the graph.
    if (showEnd <= 0 || (lengthUs > 0 && showStart >= lengthUs) || showEnd <= showStart)
        return main;
    char outLayout[128] = "";
    av_channel_layout_describe(&in.outLayout, outLayout, sizeof outLayout);
    const int rate = in.outSampleRate;
    const int64_t partStart = static_cast<int64_t>(std::min<uint64_t>(b.splitStart, 86400000000ULL));
    const int64_t partEnd = static_cast<int64_t>(std::min<uint64_t>(b.splitEnd, 86400000000ULL));
    const bool part = partEnd > partStart;
    const bool loop = b.loop != 0;
    AVFilterContext* m = addWithOptions("amovie",
        { { "filename", b.file }, { "loop", loop && !part ? "0" : "1" },
            { "seek_point", num(partStart / 1e6) } },
        nullptr);
    char args[256];
    snprintf(args, sizeof args, "sample_fmts=fltp:sample_rates=%d:channel_layouts=%s", rate, outLayout);
    // Timestamps counted from the samples: the file's own ones start anew at every repeat.
    if (!m || !(m = add("aresample", std::to_string(rate), m)) || !(m = add("aformat", args, m))
        || !(m = add("asetpts", "expr=N/SR/TB", m)))
        return nullptr;
    if (part) {
        if (!(m = add("atrim", "duration=" + num((partEnd - partStart) / 1e6), m)))
            return nullptr;
        if (loop) {
            const int64_t samples = av_rescale(partEnd - partStart, rate, 1000000);
            if (!(m = add("aloop", "loop=-1:size=" + std::to_string(samples), m))
                || !(m = add("asetpts", "expr=N/SR/TB", m)))
                return nullptr;
        }
    }
    if (showStart < 0) {
        if (!(m = add("atrim", "start=" + num(-showStart / 1e6), m))
            || !(m = add("asetpts", "expr=PTS-STARTPTS", m)))
            return nullptr;
    } else if (showStart > 0) {
        if (!(m = add("adelay", "delays=" + std::to_string(showStart / 1000) + ":all=1", m)))
            return nullptr;
    }
    if (showEnd != INT64_MAX && !(m = add("atrim", "end=" + num(showEnd / 1e6), m)))
        return nullptr;
    const int weight = std::clamp(b.weight, 0, 100);
    const int volume = std::clamp(b.volume, 0, 200);
    if (!(m = add("volume", "volume=" + num(weight / 100.0 * volume / 100.0), m)))
        return nullptr;
    const double from = std::max<int64_t>(0, showStart) / 1e6;
    const double to = showEnd == INT64_MAX ? 1e9 : showEnd / 1e6;
    AVFilterContext* src = addWithOptions("volume",
        { { "volume", num((100 - weight) / 100.0) },
            { "enable", "between(t," + num(from) + "," + num(to) + ")" } },
        main);
    AVFilterContext* mix
        = src ? add("amix", "inputs=2:duration=first:dropout_transition=0:normalize=0", src) : nullptr;
    if (!mix || !link(m, 0, mix, 1))
        return nullptr;
    return mix;
}
