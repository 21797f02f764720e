#include "NcSubtitleRenderer.h"

#include "NcAssBlend.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

extern "C" {
#include <ass/ass.h>
#include <libavutil/frame.h>
}

namespace {

// Renderers given back, the latest last. A preview keeps up to three graphs at once (the one drawing,
// the one ready, the one being built), a conversion one per running task.
constexpr size_t kKeptRenderers = 4;
constexpr int kBitmapCacheMb = 32;

struct Renderers
{
    std::mutex lock;
    std::vector<NcSubtitleRenderer*> idle;
};

// Never destroyed: a converter thread may still give its renderer back while the process ends.
Renderers& renderers()
{
    static Renderers* k = new Renderers;
    return *k;
}

std::atomic<int> g_rendererSetUps { 0 };
std::atomic<int> g_trackReads { 0 };

// The style override as the renderer takes it: its Name=value pairs, empty ones skipped.
std::vector<std::string> styleOverrides(const std::string& style)
{
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= style.size()) {
        const size_t comma = std::min(style.find(',', from), style.size());
        if (comma > from)
            out.push_back(style.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

} // namespace

NcSubtitleRenderer::Lease NcSubtitleRenderer::take(
    const std::string& script, const std::string& style, int width, int height, std::string& why)
{
    NcSubtitleRenderer* r = nullptr;
    {
        Renderers& k = renderers();
        std::lock_guard<std::mutex> guard(k.lock);
        // The latest one holding the script, else the latest one.
        auto it = std::find_if(k.idle.rbegin(), k.idle.rend(), [&](const NcSubtitleRenderer* c) {
            return c->m_track && c->m_script == script && c->m_style == style;
        });
        if (it == k.idle.rend() && !k.idle.empty())
            it = k.idle.rbegin();
        if (it != k.idle.rend()) {
            r = *it;
            k.idle.erase(std::next(it).base());
        }
    }
    if (!r) {
        r = new NcSubtitleRenderer;
        ++g_rendererSetUps;
        if (!r->m_ass.valid()) {
            delete r;
            why = "the subtitle renderer cannot be set up";
            return nullptr;
        }
        // As FFmpeg's subtitle filter: fonts a script carries are used, and its text is shaped simply.
        ass_set_extract_fonts(r->m_ass.library(), 1);
        ass_set_shaper(r->m_ass.renderer(), ASS_SHAPING_SIMPLE);
        // Kept renderers keep their caches: bounded below the library's default (128 MB of bitmaps),
        // which a filter freed with its graph.
        ass_set_cache_limits(r->m_ass.renderer(), 0, kBitmapCacheMb);
    }
    Lease lease(r, &NcSubtitleRenderer::giveBack);
    if (!r->load(script, style)) {
        why = "the subtitle script cannot be read";
        return nullptr;
    }
    r->layOut(width, height);
    return lease;
}

int NcSubtitleRenderer::setUps()
{
    return g_rendererSetUps.load();
}

int NcSubtitleRenderer::reads()
{
    return g_trackReads.load();
}

NcSubtitleRenderer::~NcSubtitleRenderer()
{
    if (m_track)
        ass_free_track(m_track);
}

void NcSubtitleRenderer::giveBack(NcSubtitleRenderer* r)
{
    NcSubtitleRenderer* dropped = nullptr;
    {
        Renderers& k = renderers();
        std::lock_guard<std::mutex> guard(k.lock);
        k.idle.push_back(r);
        if (k.idle.size() > kKeptRenderers) {
            dropped = k.idle.front();
            k.idle.erase(k.idle.begin());
        }
    }
    delete dropped;
}

bool NcSubtitleRenderer::load(const std::string& script, const std::string& style)
{
    if (m_track && m_script == script && m_style == style)
        return true;
    if (m_track)
        ass_free_track(m_track);
    m_track = nullptr;
    m_script.clear();
    m_style.clear();
    // The override is the library's, applied to the styles of each script read after it is set.
    std::vector<std::string> pairs = styleOverrides(style);
    std::vector<char*> list;
    for (std::string& p : pairs)
        list.push_back(p.data());
    list.push_back(nullptr);
    ass_set_style_overrides(m_ass.library(), list.size() > 1 ? list.data() : nullptr);
    ++g_trackReads;
    m_track = m_ass.read(script);
    if (!m_track)
        return false;
    m_script = script;
    m_style = style;
    return true;
}

void NcSubtitleRenderer::layOut(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    ass_set_frame_size(m_ass.renderer(), width, height);
    ass_set_storage_size(m_ass.renderer(), width, height);
}

void NcSubtitleRenderer::draw(AVFrame& picture, long long timeMs)
{
    if (!m_track)
        return;
    layOut(picture.width, picture.height);
    int changed = 0;
    const ASS_Image* images = ass_render_frame(m_ass.renderer(), m_track, timeMs, &changed);
    NcAssBlend::blend(picture, images);
}
