/*
 * Runs a still picture through a filter chain once and hands out the result again for later
 * requests with the same key. finished() looks in a process-wide list under a mutex, and on a miss
 * builds a throwaway filter graph in run() without holding the lock, then stores a second
 * reference to the result. The list is kept in order of use, so the tail is what goes first when
 * the count or the byte total passes its limit. Frames handed out share their buffers with the
 * kept ones, so callers must not write into them in place.
 */
#include "NcStillCache.h"

#include "NcFilterArg.h"
#include "NcLog.h"

#include <cstdio>
#include <list>
#include <mutex>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
}

namespace {

struct StillEntry
{
    std::string key;
    nc::FramePtr frame;
    size_t bytes = 0;
};

// Guards both the list and the byte total, which must change together.
std::mutex g_stillMutex;
std::list<StillEntry> g_stills; // most recently used first
// Sum of bytes over the entries in g_stills; each insert, erase and clear has to adjust it or
// eviction goes wrong.
size_t g_stillBytes = 0;

size_t stillFrameBytes(const AVFrame* f)
{
    // Counts the allocated buffers, padding included, rather than width times height, as that is
    // the memory a kept reference holds on to.
    size_t bytes = 0;
    for (int i = 0; i < AV_NUM_DATA_POINTERS && f->buf[i]; ++i)
        bytes += f->buf[i]->size;
    return bytes;
}

std::string keyOf(uint64_t version, const std::vector<NcStillCache::Step>& steps, int format)
{
    std::string key = std::to_string(version) + "|" + std::to_string(format);
    for (const NcStillCache::Step& s : steps)
        key += "|" + s.first + "=" + s.second;
    return key;
}

AVFilterContext* create(AVFilterGraph* graph, const char* filter, const std::string& args, std::string& why)
{
    const AVFilter* f = avfilter_get_by_name(filter);
    AVFilterContext* ctx = nullptr;
    char name[32];
    // The filter count makes the name unique in the graph: the source is s0, the first step s1.
    snprintf(name, sizeof name, "s%u", graph->nb_filters);
    const int err = f
        ? avfilter_graph_create_filter(&ctx, f, name, args.empty() ? nullptr : args.c_str(), nullptr, graph)
        : AVERROR_FILTER_NOT_FOUND;
    if (err < 0) {
        why = std::string("cannot create filter ") + filter + " " + args + ": " + NcLog::errorText(err);
        return nullptr;
    }
    return ctx;
}

// The chain between the picture's source and a sink taking only `format`: the same filters in the same
// order as the edit graph links them before its overlay, so the formats negotiate (and the conversion
// lands) where they did there.
nc::FramePtr run(const AVFrame* picture, const std::vector<NcStillCache::Step>& steps, int format,
    int threads, std::string& why)
{
    // The graph owns the filters created in it, so each early return below frees them all.
    nc::FilterGraphPtr graph(avfilter_graph_alloc());
    if (!graph) {
        why = "out of memory";
        return nullptr;
    }
    if (threads > 0)
        graph->nb_threads = threads;
    AVFilterContext* src = create(graph.get(), "buffer", nc::pictureSource(*picture), why);
    AVFilterContext* cur = src;
    for (const NcStillCache::Step& s : steps) {
        if (!cur)
            return nullptr;
        AVFilterContext* next = create(graph.get(), s.first.c_str(), s.second, why);
        if (next && avfilter_link(cur, 0, next, 0) < 0) {
            why = "cannot link filters";
            return nullptr;
        }
        // A failed create leaves cur null with why already set, and the next pass or the check
        // after the loop returns.
        cur = next;
    }
    if (!cur)
        return nullptr;
    // Allocated without initialising, because the format list must be in place before
    // avfilter_init_str.
    AVFilterContext* sink
        = avfilter_graph_alloc_filter(graph.get(), avfilter_get_by_name("buffersink"), "sink");
    const AVPixelFormat formats[] = { static_cast<AVPixelFormat>(format), AV_PIX_FMT_NONE };
    if (!sink || av_opt_set_int_list(sink, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN) < 0
        || avfilter_init_str(sink, nullptr) < 0 || avfilter_link(cur, 0, sink, 0) < 0) {
        why = "cannot set up the overlay picture's sink";
        return nullptr;
    }
    int err = avfilter_graph_config(graph.get(), nullptr);
    if (err < 0) {
        why = "cannot configure the overlay picture's filters: " + NcLog::errorText(err);
        return nullptr;
    }
    // The pts is set on a clone, since the caller's picture is const; the buffer source then takes
    // over the clone's reference.
    nc::FramePtr in(av_frame_clone(picture));
    if (!in) {
        why = "out of memory";
        return nullptr;
    }
    in->pts = 0;
    err = av_buffersrc_add_frame(src, in.get());
    // A null frame marks the end of the stream, so a filter waiting for more input gives out what
    // it has.
    if (err >= 0)
        err = av_buffersrc_add_frame(src, nullptr);
    nc::FramePtr out = nc::makeFrame();
    if (err >= 0 && !out)
        err = AVERROR(ENOMEM);
    if (err >= 0)
        err = av_buffersink_get_frame(sink, out.get());
    if (err < 0) {
        why = "cannot finish an overlay picture: " + NcLog::errorText(err);
        return nullptr;
    }
    return out;
}

} // namespace

nc::FramePtr NcStillCache::finished(const AVFrame* picture, uint64_t version, const std::vector<Step>& steps,
    int format, int threads, std::string& why)
{
    // Version 0 means the picture has no identity to key on: it is neither looked up nor kept.
    const std::string key = version ? keyOf(version, steps, format) : std::string();
    if (version) {
        std::lock_guard<std::mutex> lock(g_stillMutex);
        for (auto it = g_stills.begin(); it != g_stills.end(); ++it) {
            if (it->key != key)
                continue;
            // Cloned under the lock, so another thread cannot evict the entry while its frame is
            // being referenced.
            nc::FramePtr copy(av_frame_clone(it->frame.get()));
            if (!copy) {
                why = "out of memory";
                return nullptr;
            }
            g_stills.splice(g_stills.begin(), g_stills, it);
            return copy;
        }
    }
    // The lock is not held here, so slow filtering does not block other threads; two of them may
    // finish the same key at once.
    nc::FramePtr frame = run(picture, steps, format, threads, why);
    if (!frame || !version)
        return frame;
    const size_t bytes = stillFrameBytes(frame.get());
    nc::FramePtr kept(av_frame_clone(frame.get()));
    // A picture above the whole budget would push out every entry including itself, so it is only
    // returned.
    if (!kept || bytes > kMaxBytes)
        return frame;
    std::lock_guard<std::mutex> lock(g_stillMutex);
    for (auto it = g_stills.begin(); it != g_stills.end(); ++it) {
        if (it->key == key) {
            // Another thread finished it meanwhile.
            g_stillBytes -= it->bytes;
            g_stills.erase(it);
            break;
        }
    }
    g_stills.push_front(StillEntry { key, std::move(kept), bytes });
    g_stillBytes += bytes;
    // With 32 entries kept, a 33rd drops the last one; 70 MiB kept plus a new 40 MiB exceeds 96
    // MiB and drops entries from the tail until the total fits. The new entry at the front
    // survives, as it fits the budget alone.
    while (g_stills.size() > kMaxEntries || g_stillBytes > kMaxBytes) {
        g_stillBytes -= g_stills.back().bytes;
        g_stills.pop_back();
    }
    return frame;
}

void NcStillCache::clear()
{
    std::lock_guard<std::mutex> lock(g_stillMutex);
    // Frames already handed out stay valid through their own buffer references.
    g_stills.clear();
    g_stillBytes = 0;
}

size_t NcStillCache::size()
{
    std::lock_guard<std::mutex> lock(g_stillMutex);
    return g_stills.size();
}
