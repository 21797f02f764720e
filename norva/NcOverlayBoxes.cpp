#include "NcOverlayBoxes.h"

#include "NcAssStyle.h"
#include "NcAv.h"
#include "NcEditGraph.h"
#include "NcInputProbe.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <sys/stat.h>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

namespace {
constexpr int64_t kMaxCanvasPixels = 16 << 20; // a text wider than this is measured as far as it fits
constexpr int kMaxCanvasSide = 16384;

double finiteOr0(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

// Opaque white where the colour shows at all: the box is where the text is, however faint it is drawn.
int shown(int argb)
{
    return (static_cast<unsigned>(argb) >> 24) ? static_cast<int>(0xffffffffu) : 0x00ffffff;
}

struct Ink
{
    bool any = false;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The covered pixels of the text layer on a gray canvas, false when the graph refuses it.
bool renderInk(const NcConvertConfig::WatermarkText& t, int width, int height, int canvasW, int canvasH,
    double x, double y, Ink& ink)
{
    NcEditGraph graph;
    if (!graph.buildTextLayer(t, width, height, canvasW, canvasH, x, y))
        return false;
    nc::FramePtr in = nc::makeFrame();
    nc::FramePtr out = nc::makeFrame();
    if (!in || !out)
        return false;
    in->format = AV_PIX_FMT_GRAY8;
    in->width = canvasW;
    in->height = canvasH;
    in->pts = 0;
    if (av_frame_get_buffer(in.get(), 0) < 0)
        return false;
    for (int row = 0; row < canvasH; ++row)
        std::fill_n(in->data[0] + static_cast<ptrdiff_t>(row) * in->linesize[0], canvasW, uint8_t(0));
    if (av_buffersrc_add_frame(graph.source(), in.get()) < 0 || av_buffersrc_add_frame(graph.source(), nullptr) < 0
        || av_buffersink_get_frame(graph.sink(), out.get()) < 0)
        return false;
    ink = Ink {};
    for (int row = 0; row < out->height; ++row) {
        const uint8_t* p = out->data[0] + static_cast<ptrdiff_t>(row) * out->linesize[0];
        for (int col = 0; col < out->width; ++col) {
            if (!p[col])
                continue;
            if (!ink.any) {
                ink = Ink { true, col, row, col, row };
                continue;
            }
            ink.minX = std::min(ink.minX, col);
            ink.maxX = std::max(ink.maxX, col);
            ink.minY = std::min(ink.minY, row);
            ink.maxY = std::max(ink.maxY, row);
        }
    }
    return true;
}

void field(std::ostringstream& k, double v)
{
    k << std::hexfloat << v << std::defaultfloat << '|';
}

// What a slot's boxes depend on; an overlay file counts with its size and time, as it may be replaced.
std::string keyOf(const NcEditSettings::Watermark& w, int width, int height)
{
    std::ostringstream k;
    k << width << 'x' << height << '|';
    const NcConvertConfig::WatermarkText& t = w.text;
    const NcConvertConfig::TextStyle& st = t.style;
    k << t.text.size() << ':' << t.text << '|' << st.font.size() << ':' << st.font << '|' << st.size << '|'
      << st.bold << st.italic << st.underline << st.strikeout << '|' << st.color << '|' << st.shadowColor
      << '|' << st.outlineColor << '|' << st.alpha << '|' << st.scaleX << '|' << st.scaleY << '|';
    field(k, st.shadowOffset);
    field(k, st.outlineSize);
    field(k, st.spacingH);
    field(k, st.spacingV);
    field(k, t.posX);
    field(k, t.posY);
    const NcConvertConfig::WatermarkImage& im = w.image;
    k << im.file.size() << ':' << im.file << '|';
    struct stat st2 {};
    if (!im.file.empty() && stat(im.file.c_str(), &st2) == 0)
        k << st2.st_size << '.' << st2.st_mtim.tv_sec << '.' << st2.st_mtim.tv_nsec << '|';
    k << im.scaleX << '|' << im.scaleY << '|';
    for (double v : { im.posX, im.posY, im.sizeWidth, im.sizeHeight, im.cropX, im.cropY, im.cropWidth,
             im.cropHeight })
        field(k, v);
    return k.str();
}
} // namespace

NcOverlayBoxes::Box NcOverlayBoxes::textBox(const NcConvertConfig::WatermarkText& t, int width, int height)
{
    Box box;
    if (t.text.empty() || width <= 0 || height <= 0)
        return box;
    // The text as drawn, turned back upright, in colours that show every covered pixel.
    NcConvertConfig::WatermarkText m = t;
    m.angle = 0;
    m.style.alpha = 255;
    m.style.color = static_cast<int>(0xffffffffu);
    m.style.outlineColor = shown(t.style.outlineColor);
    m.style.shadowColor = shown(t.style.shadowColor);
    const double ax = finiteOr0(t.posX) * width;
    const double ay = finiteOr0(t.posY) * height;
    // The layout does not depend on where the text stands, only on the anchor's fraction of a pixel
    // (glyphs are placed to sub-pixels): the canvas keeps that fraction and leaves room on every side.
    const double fx = ax - std::floor(ax);
    const double fy = ay - std::floor(ay);
    const double k = height / NcAssStyle::kTextScaleLines;
    const double em = (t.style.size <= 0 ? 28 : std::clamp(t.style.size, 1, 1000)) * k
        * std::max(std::clamp(t.style.scaleX, 1, 1000), std::clamp(t.style.scaleY, 1, 1000)) / 100.0;
    int margin = std::min(kMaxCanvasSide / 4, static_cast<int>(std::ceil(em + 110 * k)) + 4);
    int canvasW = std::min(kMaxCanvasSide, width + 2 * margin);
    int canvasH = std::min(kMaxCanvasSide, height + 2 * margin);
    Ink ink;
    for (;;) {
        if (!renderInk(m, width, height, canvasW, canvasH, margin + fx, margin + fy, ink))
            return box;
        if (!ink.any)
            break;
        // Ink on a canvas edge may go on past it: a larger canvas, as long as the budget allows.
        const bool left = ink.minX == 0 || ink.minY == 0;
        const bool right = ink.maxX >= canvasW - 1;
        const bool below = ink.maxY >= canvasH - 1;
        const int newMargin = left ? std::min(kMaxCanvasSide / 4, margin * 2) : margin;
        const int newW = std::min(kMaxCanvasSide, (right ? canvasW * 2 : canvasW) + 2 * (newMargin - margin));
        const int newH = std::min(kMaxCanvasSide, (below ? canvasH * 2 : canvasH) + 2 * (newMargin - margin));
        if ((newW == canvasW && newH == canvasH && newMargin == margin)
            || static_cast<int64_t>(newW) * newH > kMaxCanvasPixels)
            break;
        margin = newMargin;
        canvasW = newW;
        canvasH = newH;
    }
    box.x = finiteOr0(t.posX);
    box.y = finiteOr0(t.posY);
    if (ink.any) {
        box.width = std::max(0.0, ink.maxX + 1 - (margin + fx)) / width;
        box.height = std::max(0.0, ink.maxY + 1 - (margin + fy)) / height;
    }
    return box;
}

NcOverlayBoxes::Box NcOverlayBoxes::imageBox(const NcConvertConfig::WatermarkImage& im, int width, int height)
{
    Box box;
    NcInputProbe::Picture pic;
    if (im.file.empty() || width <= 0 || height <= 0 || !NcInputProbe::picture(im.file, pic, nullptr))
        return box;
    int drawnW = 0, drawnH = 0;
    if (!NcEditGraph::overlayImageSize(im, pic.width, pic.height, width, height, drawnW, drawnH))
        return box;
    box.x = finiteOr0(im.posX);
    box.y = finiteOr0(im.posY);
    box.width = static_cast<double>(drawnW) / width;
    box.height = static_cast<double>(drawnH) / height;
    return box;
}

NcOverlayBoxes::Boxes NcOverlayBoxes::measure(const NcEditSettings& s, int slot, int width, int height)
{
    if (slot < 0 || slot >= kSlots || static_cast<size_t>(slot) >= s.watermarks.size() || width <= 0
        || height <= 0)
        return Boxes {};
    const NcEditSettings::Watermark& w = s.watermarks[static_cast<size_t>(slot)];
    const std::string key = keyOf(w, width, height);
    std::lock_guard<std::mutex> guard(m_lock);
    Entry& e = m_cache[slot];
    if (e.key != key) {
        e.boxes.text = textBox(w.text, width, height);
        e.boxes.image = imageBox(w.image, width, height);
        e.key = key;
    }
    return e.boxes;
}
