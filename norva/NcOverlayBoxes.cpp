#include "NcOverlayBoxes.h"

#include "NcAssRenderer.h"
#include "NcAssStyle.h"
#include "NcEditGraph.h"
#include "NcInputProbe.h"
#include "NcPictureCache.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <sys/stat.h>

extern "C" {
#include <ass/ass.h>
}

namespace {
// The renderer's canvas: it allocates nothing for it, and a text larger than it is measured as far as it
// fits, its anchor a quarter in from the top-left corner.
constexpr int kCanvas = 16384;
constexpr int kCanvasAnchor = kCanvas / 4;

double finiteOr0(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

// Opaque white where the colour shows at all: the box is where the text is, however faint it is drawn.
int shown(int argb)
{
    return (static_cast<unsigned>(argb) >> 24) ? static_cast<int>(0xffffffffu) : 0x00ffffff;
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
    struct stat st2
    {
    };
    if (!im.file.empty() && stat(im.file.c_str(), &st2) == 0)
        k << st2.st_size << '.' << st2.st_mtim.tv_sec << '.' << st2.st_mtim.tv_nsec << '|';
    k << im.scaleX << '|' << im.scaleY << '|';
    for (double v :
        { im.posX, im.posY, im.sizeWidth, im.sizeHeight, im.cropX, im.cropY, im.cropWidth, im.cropHeight })
        field(k, v);
    return k.str();
}
} // namespace

NcOverlayBoxes::NcOverlayBoxes() = default;
NcOverlayBoxes::~NcOverlayBoxes() = default;

NcOverlayBoxes::Box NcOverlayBoxes::textBox(const NcConvertConfig::WatermarkText& t, int width, int height)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return measureText(t, width, height);
}

NcOverlayBoxes::Box NcOverlayBoxes::measureText(
    const NcConvertConfig::WatermarkText& t, int width, int height)
{
    Box box;
    if (t.text.empty() || width <= 0 || height <= 0)
        return box;
    if (!m_ass) {
        // Set up as the graph's text renderer is: the same fonts, the same layout.
        m_ass = std::make_unique<NcAssRenderer>();
        if (m_ass->valid()) {
            ass_set_frame_size(m_ass->renderer(), kCanvas, kCanvas);
            ass_set_storage_size(m_ass->renderer(), kCanvas, kCanvas);
        }
    }
    if (!m_ass->valid())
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
    // (glyphs are placed to sub-pixels): on the canvas the anchor keeps that fraction.
    const double x0 = kCanvasAnchor + (ax - std::floor(ax));
    const double y0 = kCanvasAnchor + (ay - std::floor(ay));
    std::string script = NcAssStyle::textScript(m, width, height, kCanvas, kCanvas, x0, y0);
    ASS_Track* track = m_ass->read(script);
    if (!track)
        return box;
    int changed = 0;
    bool any = false;
    int maxX = 0, maxY = 0;
    for (const ASS_Image* img = ass_render_frame(m_ass->renderer(), track, 0, &changed); img;
         img = img->next) {
        if ((img->color & 0xff) == 0xff)
            continue; // a fully transparent part draws nothing
        for (int row = 0; row < img->h; ++row) {
            const unsigned char* p = img->bitmap + static_cast<ptrdiff_t>(row) * img->stride;
            for (int col = img->w - 1; col >= 0; --col) {
                if (!p[col])
                    continue;
                maxX = any ? std::max(maxX, img->dst_x + col) : img->dst_x + col;
                maxY = any ? std::max(maxY, img->dst_y + row) : img->dst_y + row;
                any = true;
                break;
            }
        }
    }
    ass_free_track(track);
    box.x = finiteOr0(t.posX);
    box.y = finiteOr0(t.posY);
    if (any) {
        box.width = std::max(0.0, maxX + 1 - x0) / width;
        box.height = std::max(0.0, maxY + 1 - y0) / height;
    }
    return box;
}

NcOverlayBoxes::Box NcOverlayBoxes::imageBox(const NcConvertConfig::WatermarkImage& im, int width, int height)
{
    Box box;
    NcInputProbe::Picture pic;
    if (im.file.empty() || width <= 0 || height <= 0 || !NcPictureCache::shape(im.file, pic, nullptr))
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
        e.boxes.text = measureText(w.text, width, height);
        e.boxes.image = imageBox(w.image, width, height);
        e.key = key;
    }
    return e.boxes;
}
