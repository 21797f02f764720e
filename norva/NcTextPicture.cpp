#include "NcTextPicture.h"

#include "NcAssRenderer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

extern "C" {
#include <ass/ass.h>
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace {

// A picture drawn lately: a dragged overlay rebuilds the graph with the other texts unchanged.
struct Drawn
{
    std::string key;
    nc::FramePtr picture; // null: nothing showed
    int x = 0, y = 0;
    size_t bytes = 0;
};

struct Renderer
{
    std::mutex lock;
    std::unique_ptr<NcAssRenderer> ass; // set up at the first draw
    std::vector<Drawn> recent; // the latest first
};

constexpr size_t kRecentEntries = 8;
constexpr size_t kRecentBytes = 64u << 20;

// A new reference to a kept picture: each graph takes its own frame (it sets the frame's time).
nc::FramePtr share(const AVFrame* picture)
{
    return nc::FramePtr(picture ? av_frame_clone(picture) : nullptr);
}

// Never destroyed: a converter thread may still draw while the process ends, and the fonts it found are
// the process's for its life.
Renderer& shared()
{
    static Renderer* r = new Renderer;
    return *r;
}

bool setUp(Renderer& r)
{
    if (!r.ass)
        r.ass = std::make_unique<NcAssRenderer>();
    return r.ass->valid();
}

// One image of the renderer laid over the picture: its colour at the image's coverage times the colour's
// own opacity, composed "over" what earlier images left (straight alpha).
void compose(const ASS_Image& img, AVFrame& dst, int originX, int originY)
{
    // Rows and columns past the picture are uncovered ones.
    const int rows = std::min(img.h, originY + dst.height - img.dst_y);
    const int cols = std::min(img.w, originX + dst.width - img.dst_x);
    const int firstRow = std::max(0, originY - img.dst_y), firstCol = std::max(0, originX - img.dst_x);
    const unsigned c = img.color;
    const int r = (c >> 24) & 0xff, g = (c >> 16) & 0xff, b = (c >> 8) & 0xff;
    const int opacity = 255 - static_cast<int>(c & 0xff);
    for (int row = firstRow; row < rows; ++row) {
        const unsigned char* m = img.bitmap + static_cast<ptrdiff_t>(row) * img.stride;
        uint8_t* p = dst.data[0] + static_cast<ptrdiff_t>(img.dst_y - originY + row) * dst.linesize[0]
            + static_cast<ptrdiff_t>(img.dst_x - originX + firstCol) * 4;
        for (int col = firstCol; col < cols; ++col, p += 4) {
            const int sa = (m[col] * opacity + 127) / 255;
            if (sa == 0)
                continue;
            const int da = p[3];
            if (da == 0) {
                p[0] = static_cast<uint8_t>(r);
                p[1] = static_cast<uint8_t>(g);
                p[2] = static_cast<uint8_t>(b);
                p[3] = static_cast<uint8_t>(sa);
                continue;
            }
            // In 255ths squared: what shows of the image, and what shows through of what lies under it.
            const int top = sa * 255;
            const int under = da * (255 - sa);
            const int outA = top + under;
            p[0] = static_cast<uint8_t>((r * top + p[0] * under + outA / 2) / outA);
            p[1] = static_cast<uint8_t>((g * top + p[1] * under + outA / 2) / outA);
            p[2] = static_cast<uint8_t>((b * top + p[2] * under + outA / 2) / outA);
            p[3] = static_cast<uint8_t>((outA + 127) / 255);
        }
    }
}

bool render(Renderer& r, const std::string& script, int width, int height, int64_t timeMs,
    NcTextPicture::Placed& out);

} // namespace

bool NcTextPicture::draw(const std::string& script, int width, int height, int64_t timeMs, Placed& out)
{
    out = Placed {};
    if (width <= 0 || height <= 0)
        return false;
    Renderer& r = shared();
    std::lock_guard<std::mutex> guard(r.lock);
    const std::string key
        = std::to_string(width) + 'x' + std::to_string(height) + '@' + std::to_string(timeMs) + '|' + script;
    const auto kept
        = std::find_if(r.recent.begin(), r.recent.end(), [&](const Drawn& d) { return d.key == key; });
    if (kept != r.recent.end()) {
        out.picture = share(kept->picture.get());
        if (kept->picture && !out.picture)
            return false;
        out.x = kept->x;
        out.y = kept->y;
        std::rotate(r.recent.begin(), kept, kept + 1);
        return true;
    }
    if (!setUp(r) || !render(r, script, width, height, timeMs, out))
        return false;
    Drawn d;
    d.key = key;
    d.picture = share(out.picture.get());
    d.x = out.x;
    d.y = out.y;
    d.bytes = key.size()
        + (out.picture ? static_cast<size_t>(out.picture->linesize[0]) * out.picture->height : 0);
    if (out.picture && !d.picture)
        return true; // drawn, not kept
    r.recent.insert(r.recent.begin(), std::move(d));
    size_t bytes = 0, count = 0;
    auto keep = r.recent.begin();
    for (; keep != r.recent.end() && count < kRecentEntries && bytes + keep->bytes <= kRecentBytes;
         ++keep, ++count)
        bytes += keep->bytes;
    r.recent.erase(keep, r.recent.end());
    return true;
}

namespace {

bool render(
    Renderer& r, const std::string& script, int width, int height, int64_t timeMs, NcTextPicture::Placed& out)
{
    ASS_Track* track = r.ass->read(script);
    if (!track)
        return false;
    ass_set_frame_size(r.ass->renderer(), width, height);
    int changed = 0;
    const ASS_Image* images
        = ass_render_frame(r.ass->renderer(), track, static_cast<long long>(timeMs), &changed);
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    // The renderer's images may be wider than what they cover: the picture holds only covered pixels.
    for (const ASS_Image* img = images; img; img = img->next) {
        if ((img->color & 0xff) == 0xff)
            continue; // a fully transparent part draws nothing
        for (int row = 0; row < img->h; ++row) {
            const unsigned char* m = img->bitmap + static_cast<ptrdiff_t>(row) * img->stride;
            int first = 0, last = img->w - 1;
            while (first <= last && !m[first])
                ++first;
            while (last >= first && !m[last])
                --last;
            if (first > last)
                continue;
            left = std::min(left, img->dst_x + first);
            right = std::max(right, img->dst_x + last + 1);
            top = std::min(top, img->dst_y + row);
            bottom = std::max(bottom, img->dst_y + row + 1);
        }
    }
    bool ok = true;
    if (left < right && top < bottom) {
        // The overlay filter puts a picture's corner on the chroma grid (even pixels): starting on it, the
        // text lands where the renderer placed it.
        left &= ~1;
        top &= ~1;
        nc::FramePtr picture = nc::makeFrame();
        ok = picture != nullptr;
        if (ok) {
            picture->format = AV_PIX_FMT_RGBA;
            picture->width = right - left;
            picture->height = bottom - top;
            picture->sample_aspect_ratio = AVRational { 1, 1 };
            ok = av_frame_get_buffer(picture.get(), 0) >= 0;
        }
        if (ok) {
            for (int row = 0; row < picture->height; ++row)
                memset(picture->data[0] + static_cast<ptrdiff_t>(row) * picture->linesize[0], 0,
                    static_cast<size_t>(picture->width) * 4);
            for (const ASS_Image* img = images; img; img = img->next) {
                if ((img->color & 0xff) != 0xff)
                    compose(*img, *picture, left, top);
            }
            out.picture = std::move(picture);
            out.x = left;
            out.y = top;
        }
    }
    ass_free_track(track);
    return ok;
}

} // namespace
