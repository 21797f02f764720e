#include "NcEditLayers.h"

#include "NcAssBlend.h"
#include "NcAssStyle.h"
#include "NcFilterArg.h"
#include "NcInputProbe.h"
#include "NcOverlayWindow.h"
#include "NcPictureCache.h"
#include "NcScriptCache.h"
#include "NcStillCache.h"
#include "NcSubtitleRenderer.h"
#include "NcSubtitleScript.h"
#include "NcTextPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace {
constexpr double kPi = 3.14159265358979323846;

using nc::num;

// The overlay's timeline option for a show time in source microseconds (end 0: to the end); empty for
// always.
std::string showWindow(uint64_t start, uint64_t end, int64_t originUs)
{
    if (start == 0 && end == 0)
        return "";
    const auto seconds = [originUs](uint64_t us) {
        return (static_cast<double>(std::min<uint64_t>(us, 86400000000ULL)) - static_cast<double>(originUs))
            / 1e6;
    };
    char buf[96];
    if (end > 0)
        snprintf(buf, sizeof buf, ":enable=between(t\\,%.6f\\,%.6f)", seconds(start), seconds(end));
    else
        snprintf(buf, sizeof buf, ":enable=gte(t\\,%.6f)", seconds(start));
    return buf;
}

// The overlay filter's blending format nearest the picture format the graph ends in, so that a text laid
// over the picture keeps its chroma and depth as far as the filter can (8-bit 4:2:0 when unknown).
const char* blendFormat(int pixFmt)
{
    const AVPixFmtDescriptor* d
        = pixFmt >= 0 ? av_pix_fmt_desc_get(static_cast<AVPixelFormat>(pixFmt)) : nullptr;
    if (!d || (d->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM)))
        return "yuv420";
    if (d->flags & AV_PIX_FMT_FLAG_RGB)
        return (d->flags & AV_PIX_FMT_FLAG_PLANAR) ? "gbrp" : "rgb";
    if (d->nb_components < 3)
        return "yuv420";
    const bool deep = d->comp[0].depth > 8;
    if (d->log2_chroma_w == 0 && d->log2_chroma_h == 0)
        return "yuv444";
    if (d->log2_chroma_w == 1 && d->log2_chroma_h == 0)
        return deep ? "yuv422p10" : "yuv422";
    return deep ? "yuv420p10" : "yuv420";
}

// A private temporary file holding the text; false when it cannot be written.
bool writeTemp(const std::string& text, std::string& path)
{
    const char* dir = getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/norva-script-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return false;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n <= 0)
            break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    close(fd);
    path = name.data();
    if (left > 0) {
        unlink(name.data());
        return false;
    }
    return true;
}

// Pixels an overlay's corner may lie off the picture: beyond, it shows nothing either way.
constexpr int kFarOff = 1 << 26;
constexpr int64_t kMaxLoopBytes = 256 << 20; // pictures an animation may keep for its repeats
// The overlay filter blends in 4:2:0 (its format yuv420, named in its arguments): whatever the main
// picture, the picture laid on it is taken as this, so a still one is finished in it.
constexpr int kOverlayTakes = AV_PIX_FMT_YUVA420P;
} // namespace

NcEditLayers::NcEditLayers(NcEditGraph& graph, int outPixFmt)
    : m_g(graph)
    , m_outPixFmt(outPixFmt)
    , m_textFormat(blendFormat(outPixFmt))
{
}

AVFilterContext* NcEditLayers::image(
    const NcEditSettings::Watermark& wm, AVFilterContext* main, int width, int height, int borderAlpha)
{
    const NcConvertConfig::WatermarkImage& im = wm.image;
    NcInputProbe::Picture pic;
    nc::FramePtr first;
    uint64_t version = 0;
    if (!NcPictureCache::picture(im.file, pic, first, m_g.interrupt(), &version)) {
        m_g.fail("overlay image unreadable: " + im.file);
        return nullptr;
    }
    NcInputProbe::Picture maskPic;
    if (!im.maskFile.empty() && !NcInputProbe::picture(im.maskFile, maskPic, m_g.interrupt())) {
        m_g.fail("overlay mask unreadable: " + im.maskFile);
        return nullptr;
    }
    int x, y, cw, ch, iw, ih;
    if (!NcEditGraph::pixelRect(
            im.cropX, im.cropY, im.cropWidth, im.cropHeight, pic.width, pic.height, 1, x, y, cw, ch)
        || !NcEditGraph::overlayImageSize(im, pic.width, pic.height, width, height, iw, ih)) {
        m_g.fail("overlay crop refused");
        return nullptr;
    }
    // The whole picture's box after its turn, and where it lies on the picture.
    int ow = iw, oh = ih;
    const int angle = im.angle % 360;
    const double radians = angle * kPi / 180.0;
    if (angle != 0) {
        ow = static_cast<int>(
            std::ceil(std::fabs(iw * std::cos(radians)) + std::fabs(ih * std::sin(radians))));
        oh = static_cast<int>(
            std::ceil(std::fabs(iw * std::sin(radians)) + std::fabs(ih * std::cos(radians))));
    }
    // A position far off the picture is as good as any other there (and stays in range of an int).
    const auto anchor = [](double fraction, int size) {
        const double at = std::isfinite(fraction) ? fraction * size : 0.0;
        return static_cast<int>(std::lround(std::clamp(at, -double(kFarOff), double(kFarOff))));
    };
    const int ox = anchor(im.posX, width) - (ow - iw) / 2;
    const int oy = anchor(im.posY, height) - (oh - ih) / 2;
    // Only what can show is made.
    NcOverlayWindow::Whole whole;
    whole.drawnWidth = iw;
    whole.drawnHeight = ih;
    whole.angle = radians;
    whole.turnedWidth = ow;
    whole.turnedHeight = oh;
    whole.x = ox;
    whole.y = oy;
    whole.frameWidth = width;
    whole.frameHeight = height;
    const NcOverlayWindow shows(whole);
    // The preview's frame: around the picture before its turn, where the setters place it.
    const auto framed = [&](AVFilterContext* cur) -> AVFilterContext* {
        if (!cur || borderAlpha <= 0)
            return cur;
        char box[200];
        snprintf(box, sizeof box, "x=%d:y=%d:w=%d:h=%d:color=white@%s:t=1%s", ox + (ow - iw) / 2,
            oy + (oh - ih) / 2, iw, ih, num(borderAlpha / 255.0).c_str(),
            showWindow(im.showStart, im.showEnd, m_g.m_originUs).c_str());
        return m_g.add("drawbox", box, cur);
    };
    if (!shows.visible())
        return framed(main);
    // The picture's chain up to the overlay: shaped (before a mask), then faded and turned.
    char args[256];
    // The filters from a picture of the overlay to the part that shows, after its first cut.
    const auto scaleAndCut
        = [&args](std::vector<NcStillCache::Step>& steps, const NcOverlayWindow::Source& f) {
              for (const NcOverlayWindow::Op& op : f.ops) {
                  const NcOverlayWindow::Rect& r = op.rect;
                  if (op.kind == NcOverlayWindow::Op::Crop) {
                      snprintf(args, sizeof args, "w=%d:h=%d:x=%d:y=%d:exact=1", r.width, r.height, r.x, r.y);
                      steps.emplace_back("crop", args);
                  } else {
                      snprintf(args, sizeof args, "w=%d:h=%d%s", r.width, r.height,
                          op.nearest ? ":flags=neighbor" : "");
                      steps.emplace_back("scale", args);
                  }
              }
          };
    const NcOverlayWindow::Source from = shows.source(cw, ch);
    std::vector<NcStillCache::Step> shaped;
    if (from.cut.width == pic.width && from.cut.height == pic.height) {
        shaped.emplace_back("format", "pix_fmts=rgba");
    } else {
        // The cut counts in the mirrored picture. It is cut first in the picture's own format on its
        // chroma grid (even pixels), so that only the cut is converted, then exactly.
        const int cutX = x + (im.mirror ? cw - from.cut.x - from.cut.width : from.cut.x);
        const int cutY = y + from.cut.y;
        const int evenX = cutX & ~1, evenY = cutY & ~1;
        const int evenW = std::min(pic.width, (cutX + from.cut.width + 1) & ~1) - evenX;
        const int evenH = std::min(pic.height, (cutY + from.cut.height + 1) & ~1) - evenY;
        snprintf(args, sizeof args, "w=%d:h=%d:x=%d:y=%d:exact=1", evenW, evenH, evenX, evenY);
        shaped.emplace_back("crop", args);
        shaped.emplace_back("format", "pix_fmts=rgba");
        if (evenW != from.cut.width || evenH != from.cut.height) {
            snprintf(args, sizeof args, "w=%d:h=%d:x=%d:y=%d:exact=1", from.cut.width, from.cut.height,
                cutX - evenX, cutY - evenY);
            shaped.emplace_back("crop", args);
        }
    }
    if (im.mirror)
        shaped.emplace_back("hflip", "");
    scaleAndCut(shaped, from);
    std::vector<NcStillCache::Step> finish;
    const int alpha = std::clamp(im.alpha, 0, 255);
    if (alpha < 255)
        finish.emplace_back("colorchannelmixer", "aa=" + num(alpha / 255.0));
    if (angle != 0) {
        const NcOverlayWindow::Rect& turned = shows.turned();
        const NcOverlayWindow::Rect& window = shows.window();
        snprintf(args, sizeof args, "angle=%s:ow=%d:oh=%d:c=none", num(radians).c_str(), turned.width,
            turned.height);
        finish.emplace_back("rotate", args);
        if (turned != window) {
            snprintf(args, sizeof args, "w=%d:h=%d:x=%d:y=%d:exact=1", window.width, window.height,
                window.x - turned.x, window.y - turned.y);
            finish.emplace_back("crop", args);
        }
    }
    const auto addSteps = [this](const std::vector<NcStillCache::Step>& steps, AVFilterContext* cur) {
        for (const NcStillCache::Step& s : steps)
            cur = cur ? m_g.add(s.first.c_str(), s.second, cur) : nullptr;
        return cur;
    };
    AVFilterContext* img = nullptr;
    if (pic.frames == 1 && first && im.maskFile.empty()) {
        // A still picture is finished once, in the format the overlay blends, and enters the graph as it
        // is: a rebuild where only another overlay changed converts nothing.
        std::vector<NcStillCache::Step> steps = shaped;
        steps.insert(steps.end(), finish.begin(), finish.end());
        std::string why;
        nc::FramePtr done
            = NcStillCache::finished(first.get(), version, steps, kOverlayTakes, m_g.m_threads, why);
        if (!done) {
            m_g.fail(why);
            return nullptr;
        }
        img = m_g.stillPicture(std::move(done));
    } else {
        // Animations and masked pictures run their chain here. An animation plays once and then keeps
        // its last picture, or repeats: the demuxer's own repeat gives timestamps that run backwards, so
        // its pictures are kept and replayed with growing timestamps. A masked still picture comes from
        // the decoded copy kept across rebuilds; an animation is read anew.
        img = pic.frames == 1 && first ? m_g.stillPicture(std::move(first))
                                       : m_g.addWithOptions("movie", { { "filename", im.file } }, nullptr);
        if (img && pic.frames > 1 && im.loop) {
            const int64_t bytes = std::max<int64_t>(1, int64_t(pic.width) * pic.height * 4);
            const int64_t keep = std::min<int64_t>(pic.frames, std::max<int64_t>(1, kMaxLoopBytes / bytes));
            img = m_g.add("loop", "loop=-1:size=" + std::to_string(keep), img);
        }
        if (!(img = addSteps(shaped, img)))
            return nullptr;
        if (!im.maskFile.empty()) {
            // The mask is scaled to the drawn picture: the same part of it is made.
            const NcOverlayWindow::Source maskFrom = shows.source(maskPic.width, maskPic.height);
            std::vector<NcStillCache::Step> maskSteps { { "format", "pix_fmts=gray" } };
            if (maskFrom.cut.width != maskPic.width || maskFrom.cut.height != maskPic.height) {
                snprintf(args, sizeof args, "w=%d:h=%d:x=%d:y=%d:exact=1", maskFrom.cut.width,
                    maskFrom.cut.height, maskFrom.cut.x, maskFrom.cut.y);
                maskSteps.emplace_back("crop", args);
            }
            scaleAndCut(maskSteps, maskFrom);
            AVFilterContext* mask
                = addSteps(maskSteps, m_g.addWithOptions("movie", { { "filename", im.maskFile } }, nullptr));
            if (!mask)
                return nullptr;
            AVFilterContext* merge = m_g.add("alphamerge", "", img);
            if (!merge || !m_g.link(mask, 0, merge, 1))
                return nullptr;
            img = merge;
        }
        img = addSteps(finish, img);
    }
    if (!img)
        return nullptr;
    // A repeating animation never ends: the video's end ends the overlay.
    const bool endless = pic.frames > 1 && im.loop;
    snprintf(args, sizeof args, "x=%d:y=%d:format=yuv420%s%s", shows.shown().x, shows.shown().y,
        endless ? ":shortest=1" : "", showWindow(im.showStart, im.showEnd, m_g.m_originUs).c_str());
    if (im.mixMode != 1) {
        AVFilterContext* ov = m_g.add("overlay", args, main);
        if (!ov || !m_g.link(img, 0, ov, 1))
            return nullptr;
        return framed(ov);
    }
    // Screen: the picture laid on black (black leaves the video unchanged), then blended.
    AVFilterContext* split = m_g.add("split", "outputs=2", main);
    if (!split)
        return nullptr;
    AVFilterContext* canvas = m_g.add("drawbox", "x=0:y=0:w=iw:h=ih:color=black:t=fill", split, 1);
    AVFilterContext* layer = canvas ? m_g.add("overlay", args, canvas) : nullptr;
    if (!layer || !m_g.link(img, 0, layer, 1) || !(layer = m_g.add("format", "pix_fmts=gbrp", layer)))
        return nullptr;
    AVFilterContext* base = m_g.add("format", "pix_fmts=gbrp", split, 0);
    AVFilterContext* blend = base ? m_g.add("blend", "all_mode=screen", base) : nullptr;
    if (!blend || !m_g.link(layer, 0, blend, 1))
        return nullptr;
    return framed(blend);
}

AVFilterContext* NcEditLayers::text(const NcEditSettings::Watermark& wm, AVFilterContext* main, int width,
    int height, const NcEditSettings::TextFrame& frame, int borderAlpha)
{
    // Show times are source times; the script counts from the graph's start.
    const auto graphTime = [this](uint64_t us) {
        return static_cast<int64_t>(std::min<uint64_t>(us, 86400000000ULL)) - m_g.m_originUs;
    };
    const int64_t from = graphTime(wm.text.showStart);
    const int64_t to = wm.text.showEnd > 0 ? std::max<int64_t>(1, graphTime(wm.text.showEnd)) : 0;
    // The preview's frame around the measured box goes into the same script, so it turns as the text does.
    const std::string script = NcAssStyle::textScript(wm.text, width, height, from, to)
        + NcAssStyle::frameEvent(
            wm.text, width, height, frame.width * width, frame.height * height, borderAlpha, from, to);
    // The script's events show in whole centiseconds of graph time, from its start up to (not at) its end,
    // and do not change meanwhile: drawn once, they are laid over the picture while they show.
    const int64_t startCs = std::max<int64_t>(0, from) / 10000;
    const int64_t endCs = to > 0 ? to / 10000 : -1;
    if (endCs >= 0 && endCs <= startCs)
        return main;
    NcTextPicture::Placed text;
    if (!NcTextPicture::draw(script, width, height, startCs * 10, text)) {
        m_g.fail("cannot draw the text");
        return nullptr;
    }
    if (!text.picture)
        return main;
    std::string enable;
    if (endCs >= 0)
        enable = ":enable=gte(t\\," + num(startCs / 100.0) + ")*lt(t\\," + num(endCs / 100.0) + ")";
    else if (startCs > 0)
        enable = ":enable=gte(t\\," + num(startCs / 100.0) + ")";
    const std::string args
        = "x=" + std::to_string(text.x) + ":y=" + std::to_string(text.y) + ":format=" + m_textFormat + enable;
    AVFilterContext* img = m_g.stillPicture(std::move(text.picture));
    AVFilterContext* ov = img ? m_g.add("overlay", args, main) : nullptr;
    if (!ov || !m_g.link(img, 0, ov, 1))
        return nullptr;
    return ov;
}

AVFilterContext* NcEditLayers::subtitles(
    const NcEditSettings& s, AVFilterContext* main, int width, int height)
{
    const int64_t originUs = m_g.m_originUs;
    const bool file = !s.subtitleFile.empty();
    const bool captions = !file && s.closedCaptions && !s.subtitleSource.empty();
    if (!file && !captions && (s.subtitleSource.empty() || s.subtitleStream < 0))
        return main;
    const std::string path = file ? s.subtitleFile : s.subtitleSource;
    // Cue times count in source time (a stream's from the source's own start), the graph from the
    // segment's start; the delay moves the cues later.
    const int64_t delay = std::clamp<int64_t>(s.subtitleStyle.delay, -86400000000LL, 86400000000LL);
    const int64_t shift = originUs + (file ? 0 : s.subtitleSourceStartUs) - delay;
    const int64_t untilMs = m_g.m_lengthUs / 1000; // in graph time, where the segment starts at 0
    std::string script;
    std::string why;
    bool picture = false;
    if (captions) {
        // Only the segment's captions (and those shown into it) are read from the source.
        const int64_t from = s.subtitleSourceStartUs + originUs - std::max<int64_t>(0, delay);
        const int64_t to = m_g.m_lengthUs > 0
            ? s.subtitleSourceStartUs + originUs + m_g.m_lengthUs + std::max<int64_t>(0, -delay)
            : 0;
        if (!NcScriptCache::captions(path, s.captionStream, from, to, shift, script, why, m_g.interrupt())) {
            m_g.fail(why);
            return nullptr;
        }
    } else if (!NcScriptCache::text(path, file ? -1 : s.subtitleStream, shift, untilMs, script, why,
                   m_g.interrupt(), picture)) {
        if (picture)
            return pictureSubtitles(path, file ? -1 : s.subtitleStream, shift, untilMs, main, width, height);
        m_g.fail(why);
        return nullptr;
    }
    int playX = 384, playY = 288;
    NcSubtitleScript::playRes(script, playX, playY);
    const std::string style = NcAssStyle::subtitleStyle(s.subtitleStyle, playX, playY);
    if (NcAssBlend::drawable(m_outPixFmt)) {
        // Nothing after this layer moves a pixel: the subtitles are drawn on the finished pictures, in the
        // output's format, by a renderer kept across rebuilds (setting one up costs more than a rebuild).
        m_g.m_subtitleRenderer = NcSubtitleRenderer::take(script, style, width, height, why);
        if (!m_g.m_subtitleRenderer) {
            m_g.fail(why + ": " + path);
            return nullptr;
        }
        return main;
    }
    std::string temp;
    if (!writeTemp(script, temp)) {
        m_g.fail("cannot write the subtitle script");
        return nullptr;
    }
    // The filter reads the whole script when it is set up; the file is not needed after that.
    AVFilterContext* cur
        = m_g.addWithOptions("subtitles", { { "filename", temp }, { "force_style", style } }, main);
    unlink(temp.c_str());
    if (!cur)
        m_g.fail("subtitles cannot be drawn: " + path);
    return cur;
}

AVFilterContext* NcEditLayers::pictureSubtitles(const std::string& path, int stream, int64_t shiftUs,
    int64_t untilMs, AVFilterContext* main, int width, int height)
{
    std::string temp;
    std::string why;
    if (!writeTemp(std::string(), temp)) {
        m_g.fail("cannot write the picture subtitles");
        return nullptr;
    }
    if (!NcSubtitleScript::pictureCues(path, stream, shiftUs, untilMs, temp, why, m_g.interrupt())) {
        unlink(temp.c_str());
        m_g.fail(why);
        return nullptr;
    }
    // The reader opens the file when it is set up; the file is not needed by name after that.
    AVFilterContext* cues
        = m_g.addWithOptions("movie", { { "filename", temp }, { "format_name", "nut" } }, nullptr);
    unlink(temp.c_str());
    char args[64];
    snprintf(args, sizeof args, "w=%d:h=%d", width, height);
    // The canvas covers the edited picture, as text cues are laid out on it.
    if (!cues || !(cues = m_g.add("scale", args, cues))
        || !(cues = m_g.add("format", "pix_fmts=yuva444p|rgba", cues)))
        return nullptr;
    // The last picture stays after the stream ends: transparent, or a cue that has no end.
    AVFilterContext* ov = m_g.add("overlay", "x=0:y=0:eof_action=repeat:format=auto", main);
    if (!ov || !m_g.link(cues, 0, ov, 1))
        return nullptr;
    return ov;
}
