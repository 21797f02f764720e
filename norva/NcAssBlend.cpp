/*
 * Draws libass's coverage bitmaps into a picture in place. The same descriptor test serves
 * drawable() and blend(), so a format reported as not drawable is left untouched. For each image
 * in list order, blend() clips it to the picture, targets() turns its colour into one value per
 * component, and blendComponent() mixes that value into the component's plane. Alpha components
 * are not written.
 */
#include "NcAssBlend.h"

#include <algorithm>
#include <cstdint>

extern "C" {
#include <ass/ass.h>
#include <libavutil/csp.h>
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

namespace {

// Any other flag rules a format out, which excludes big-endian, palette, bitstream and hardware
// formats.
constexpr uint64_t kAllowedFlags = AV_PIX_FMT_FLAG_PLANAR | AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_ALPHA;

const AVPixFmtDescriptor* drawableDescriptor(int pixFmt)
{
    const AVPixFmtDescriptor* d
        = pixFmt >= 0 ? av_pix_fmt_desc_get(static_cast<AVPixelFormat>(pixFmt)) : nullptr;
    if (!d || !d->name || (d->flags & ~kAllowedFlags) || d->nb_components < 1)
        return nullptr;
    const bool rgb = (d->flags & AV_PIX_FMT_FLAG_RGB) != 0;
    // One colour component is grey; three are YUV or RGB.
    const int colours = d->nb_components - ((d->flags & AV_PIX_FMT_FLAG_ALPHA) ? 1 : 0);
    if (colours != 1 && colours != 3)
        return nullptr;
    if (rgb && colours != 3)
        return nullptr;
    int step[4] = { 0, 0, 0, 0 };
    // Depth 8 gives 1 byte, 10 gives 2. All components must share this width.
    const int bytes = (d->comp[0].depth + 7) / 8;
    for (int i = 0; i < d->nb_components; ++i) {
        const AVComponentDescriptor& c = d->comp[i];
        // Whole bytes or whole little-endian words per component, nothing shifted within them.
        if (c.depth < 8 || c.depth > 16 || c.shift != 0 || c.plane < 0 || c.plane > 3)
            return nullptr;
        if ((c.depth + 7) / 8 != bytes || c.offset % bytes != 0 || c.step >= 8)
            return nullptr;
        // Components packed in one plane must advance by the same step.
        if (step[c.plane] != 0 && step[c.plane] != c.step)
            return nullptr;
        step[c.plane] = c.step;
    }
    return d;
}

// A component's share of a colour, in the component's own scale.
struct Target
{
    // hsub and vsub are powers of two: 1 means one sample for two pixels.
    int plane = 0, step = 0, offset = 0, hsub = 0, vsub = 0;
    bool wide = false; // two bytes
    unsigned value = 0;
};

// These formats carry full range in the format itself; the frame's own range field is not
// consulted.
bool fullRange(AVPixelFormat f)
{
    return f == AV_PIX_FMT_YUVJ420P || f == AV_PIX_FMT_YUVJ422P || f == AV_PIX_FMT_YUVJ444P
        || f == AV_PIX_FMT_YUVJ411P || f == AV_PIX_FMT_YUVJ440P;
}

// The colour's components (alpha left out) for a format, as FFmpeg's drawing helpers compute them.
int targets(const AVPixFmtDescriptor& d, AVPixelFormat format, uint32_t rgba, Target* out)
{
    const bool rgb = (d.flags & AV_PIX_FMT_FLAG_RGB) != 0;
    // libass packs colours as red, green, blue, transparency from the top byte down. The lowest
    // byte is left to blend().
    const double r = (rgba >> 24) / 255.0, g = ((rgba >> 16) & 0xff) / 255.0,
                 b = ((rgba >> 8) & 0xff) / 255.0;
    double v[3] = { r, g, b };
    if (!rgb) {
        // The BT.601 weights are used for every YUV picture, whatever colour space the frame
        // names.
        const AVLumaCoefficients* k = av_csp_luma_coeffs_from_avcsp(AVCOL_SPC_SMPTE170M);
        const double cr = av_q2d(k->cr), cg = av_q2d(k->cg), cb = av_q2d(k->cb);
        // U = (B - Y) / (2 (1 - cb)), V = (R - Y) / (2 (1 - cr)).
        const double bscale = 0.5 / (cb - 1.0), rscale = 0.5 / (cr - 1.0);
        const double m[3][3]
            = { { cr, cg, cb }, { bscale * cr, bscale * cg, 0.5 }, { 0.5, rscale * cg, rscale * cb } };
        for (int i = 0; i < 3; ++i)
            v[i] = m[i][0] * r + m[i][1] * g + m[i][2] * b;
        const bool limited = !fullRange(format);
        for (int i = 0; i < 3; ++i) {
            const bool chroma = i > 0;
            if (limited) {
                // White luma becomes 219/255 + 16/255 = 235/255, so 235 in 8 bits; neutral chroma
                // lands on 128.
                v[i] = v[i] * (chroma ? 224.0 : 219.0) / 255.0 + (chroma ? 128.0 : 16.0) / 255.0;
            } else if (chroma) {
                v[i] += 0.5;
            }
        }
    }
    const int colours = d.nb_components - ((d.flags & AV_PIX_FMT_FLAG_ALPHA) ? 1 : 0);
    for (int i = 0; i < colours; ++i) {
        const AVComponentDescriptor& c = d.comp[i];
        Target& t = out[i];
        t.plane = c.plane;
        t.step = c.step;
        t.offset = c.offset;
        t.hsub = (c.plane == 1 || c.plane == 2) ? d.log2_chroma_w : 0;
        t.vsub = (c.plane == 1 || c.plane == 2) ? d.log2_chroma_h : 0;
        t.wide = c.depth > 8;
        // Scaled to the depth and rounded: limited-range white in 10 bits is 943.
        t.value = static_cast<unsigned>(v[i] * ((1u << c.depth) - 1) + 0.5);
    }
    return colours;
}

// One component of the picture under one image: each sample mixes towards the colour by the image's
// summed coverage of the pixels it stands for, over the count of pixels a whole sample stands for.
void blendComponent(
    AVFrame& f, const Target& t, unsigned opacity, const ASS_Image& img, int x0, int y0, int x1, int y1)
{
    const unsigned shift = static_cast<unsigned>(t.hsub + t.vsub);
    // Opacity scaled so that coverage times it spans the mixing range (2^24 for bytes, 2^16 for words).
    const uint32_t scale = t.wide ? (0x101u * opacity + 2) >> 8 : (0x10307u * opacity + 3) >> 8;
    // This times the largest sample, 0x1010101 * 255 or 0x10001 * 65535, is exactly 0xFFFFFFFF, so
    // the weighted sums below fit 32 bits as long as alpha does not exceed it.
    const uint32_t one = t.wide ? 0x10001u : 0x1010101u;
    // The last sample is inclusive: with hsub 1, pixels 3 to 5 touch samples 1 and 2.
    const int cx0 = x0 >> t.hsub, cx1 = (x1 - 1) >> t.hsub;
    const int cy0 = y0 >> t.vsub, cy1 = (y1 - 1) >> t.vsub;
    for (int cy = cy0; cy <= cy1; ++cy) {
        const int rowFrom = std::max(y0, cy << t.vsub), rowTo = std::min(y1, (cy + 1) << t.vsub);
        uint8_t* line = f.data[t.plane] + static_cast<ptrdiff_t>(cy) * f.linesize[t.plane] + t.offset;
        for (int cx = cx0; cx <= cx1; ++cx) {
            const int colFrom = std::max(x0, cx << t.hsub), colTo = std::min(x1, (cx + 1) << t.hsub);
            uint32_t sum = 0;
            for (int row = rowFrom; row < rowTo; ++row) {
                // Shifted back by dst_x so that picture columns index the bitmap directly.
                const unsigned char* m
                    = img.bitmap + static_cast<ptrdiff_t>(row - img.dst_y) * img.stride - img.dst_x;
                for (int col = colFrom; col < colTo; ++col)
                    sum += m[col];
            }
            if (sum == 0)
                continue;
            // Dividing by all the pixels of a sample keeps edges soft: in 4:2:0, two covered
            // pixels of four give 510 >> 2 = 127.
            const uint32_t alpha = (sum >> shift) * scale;
            uint8_t* p = line + static_cast<ptrdiff_t>(cx) * t.step;
            if (t.wide) {
                // Put together byte by byte, low byte first, so the host's byte order does not
                // matter.
                const uint32_t under = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8);
                const uint32_t mixed = ((one - alpha) * under + alpha * t.value) >> 16;
                p[0] = static_cast<uint8_t>(mixed & 0xff);
                p[1] = static_cast<uint8_t>(mixed >> 8);
            } else {
                *p = static_cast<uint8_t>(((one - alpha) * *p + alpha * t.value) >> 24);
            }
        }
    }
}

} // namespace

bool NcAssBlend::drawable(int pixFmt)
{
    return drawableDescriptor(pixFmt) != nullptr;
}

// Writes straight into the picture's planes, so the caller must pass a frame whose buffers are
// writable.
void NcAssBlend::blend(AVFrame& picture, const ass_image* images)
{
    const AVPixFmtDescriptor* d = drawableDescriptor(picture.format);
    if (!d)
        return;
    const AVPixelFormat format = static_cast<AVPixelFormat>(picture.format);
    for (const ASS_Image* img = images; img; img = img->next) {
        // The low byte is transparency: 0 is opaque and gives 255.
        const unsigned opacity = 255u - (img->color & 0xffu);
        // The part of the image on the picture.
        const int x0 = std::max(0, img->dst_x), y0 = std::max(0, img->dst_y);
        const int x1 = std::min(picture.width, img->dst_x + img->w);
        const int y1 = std::min(picture.height, img->dst_y + img->h);
        if (opacity == 0 || x0 >= x1 || y0 >= y1)
            continue;
        // Three are enough, since drawableDescriptor() accepts only one or three colour
        // components.
        Target t[3];
        const int n = targets(*d, format, img->color, t);
        for (int i = 0; i < n; ++i)
            blendComponent(picture, t[i], opacity, *img, x0, y0, x1, y1);
    }
}
