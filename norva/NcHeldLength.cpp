#include "NcHeldLength.h"

#include "NcContainerEnd.h"
#include "NcGlobal.h"
#include "NcLengthCache.h"
#include "NcPacketEnd.h"
#include "NcPictureLimit.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

bool counts(const AVStream* st)
{
    const AVMediaType type = st->codecpar->codec_type;
    return (type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
        || type == AVMEDIA_TYPE_AUDIO;
}

// MP4 and MOV: the demuxer's index lists every sample (those of all fragments too) with its place in the
// file. Whole when each stream's last sample lies in the file. Cut, the demuxer reads the samples in its
// own order (by decoding time, the one first in the file among those within a second of each other) and
// ends at the first that is not in the file: the samples read before it are what the file holds, however
// many lie whole in the file after it (a fragment's pictures come before its sound).
int64_t indexEnd(const AVFormatContext* ctx, int64_t size)
{
    struct Track
    {
        AVStream* st;
        int entries;
        int next = 0;
        int64_t shift = 0; // from the first decoding time to the first presentation time
        int64_t end = INT64_MIN; // end of the last sample read, in the stream's time base
    };
    std::vector<Track> tracks;
    bool cut = false;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        AVStream* st = ctx->streams[i];
        const int entries = avformat_index_get_entries_count(st);
        if (entries <= 0)
            continue;
        const AVIndexEntry* first = avformat_index_get_entry(st, 0);
        const AVIndexEntry* last = avformat_index_get_entry(st, entries - 1);
        cut = cut || last->pos < 0 || last->pos + last->size > size;
        Track t { st, entries };
        t.shift = st->start_time != AV_NOPTS_VALUE ? st->start_time - first->timestamp : 0;
        tracks.push_back(t);
    }
    if (!cut)
        return -1;
    for (;;) {
        Track* best = nullptr;
        const AVIndexEntry* sample = nullptr;
        int64_t bestDts = INT64_MAX;
        for (Track& t : tracks) {
            if (t.next >= t.entries)
                continue;
            const AVIndexEntry* e = avformat_index_get_entry(t.st, t.next);
            const int64_t dts = av_rescale_q(e->timestamp, t.st->time_base, AV_TIME_BASE_Q);
            const uint64_t apart
                = bestDts > dts ? uint64_t(bestDts) - uint64_t(dts) : uint64_t(dts) - uint64_t(bestDts);
            if (!sample || (apart <= uint64_t(AV_TIME_BASE) && e->pos < sample->pos)
                || (apart > uint64_t(AV_TIME_BASE) && dts < bestDts)) {
                best = &t;
                sample = e;
                bestDts = dts;
            }
        }
        if (!best || sample->pos < 0 || sample->pos + sample->size > size)
            break;
        ++best->next;
        // A sample ends where the stream's next one starts (its last, where the stream ends).
        AVStream* st = best->st;
        if (best->next < best->entries)
            best->end = avformat_index_get_entry(st, best->next)->timestamp;
        else if (st->duration != AV_NOPTS_VALUE)
            best->end = avformat_index_get_entry(st, 0)->timestamp + st->duration;
    }
    int64_t end = INT64_MIN;
    for (const Track& t : tracks) {
        if (counts(t.st) && t.end != INT64_MIN)
            end = std::max(end, av_rescale_q(t.end + t.shift, t.st->time_base, AV_TIME_BASE_Q));
    }
    if (end == INT64_MIN)
        return -1;
    return std::max<int64_t>(end - (ctx->start_time != AV_NOPTS_VALUE ? ctx->start_time : 0), 0);
}

bool named(const AVFormatContext* ctx, const char* name)
{
    return ctx->iformat && ctx->iformat->name && std::strstr(ctx->iformat->name, name);
}

int64_t sourceStart(const AVFormatContext* ctx)
{
    return ctx->start_time != AV_NOPTS_VALUE ? ctx->start_time : 0;
}

// The length FFmpeg reads from a file's first bytes, as if the file ended there (its demuxer, its reading
// of the end or of the size), with ctx's way to stop.
int64_t prefixLength(const AVFormatContext* ctx, const std::string& path, int64_t bytes)
{
    AVFormatContext* prefix = avformat_alloc_context();
    if (!prefix)
        return 0;
    prefix->interrupt_callback = ctx->interrupt_callback;
    const std::string url = "subfile,,start,0,end," + std::to_string(bytes) + ",,:file:" + path;
    if (avformat_open_input(&prefix, url.c_str(), ctx->iformat, nullptr) < 0)
        return 0;
    int64_t length = 0;
    if (NcPictureLimit::findStreamInfo(prefix) >= 0)
        length = NcHeldLength::declared(prefix);
    avformat_close_input(&prefix);
    return length;
}

} // namespace

int64_t NcHeldLength::declared(const AVFormatContext* ctx)
{
    if (!ctx)
        return 0;
    if (ctx->duration != AV_NOPTS_VALUE && ctx->duration > 0)
        return ctx->duration;
    int64_t longest = 0;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVStream* st = ctx->streams[i];
        if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
            longest = std::max(longest, av_rescale_q(st->duration, st->time_base, AV_TIME_BASE_Q));
    }
    return longest;
}

int64_t NcHeldLength::of(AVFormatContext* ctx)
{
    const int64_t header = declared(ctx);
    if (header <= 0 || !ctx->pb || !ctx->url)
        return header;
    // Files only: a memory stream is whole, and a disc's title is a list of files the demuxer joins.
    const std::string url = ctx->url;
    if (url.rfind("file:", 0) != 0)
        return header;
    if (named(ctx, "mov")) {
        const int64_t size = avio_size(ctx->pb);
        const int64_t end = size > 0 ? indexEnd(ctx, size) : -1;
        return end > 0 ? end : header;
    }
    const bool read = named(ctx, "matroska") || named(ctx, "flv") || named(ctx, "mp3") || named(ctx, "avi")
        || named(ctx, "flac") || named(ctx, "ogg");
    if (!read)
        return header;
    const std::string path = url.substr(5);
    const NcContainerEnd::File file(path);
    if (!file.isOpen())
        return header;
    // The same file opened again (by the info handle, the player, the converter) is not read again.
    const NcLengthCache::Key key { path, file.size(), file.modified(), file.identity(), header, sourceStart(ctx) };
    int64_t cached = 0;
    if (NcLengthCache::shared().find(key, cached))
        return cached;
    NcContainerEnd::End end;
    if (named(ctx, "matroska"))
        end = NcContainerEnd::matroska(ctx, file);
    else if (named(ctx, "flv"))
        end = NcContainerEnd::flv(ctx, file);
    else if (named(ctx, "mp3"))
        end = NcContainerEnd::mp3(file, header);
    else if (named(ctx, "avi"))
        end = NcContainerEnd::avi(ctx, file);
    else if (named(ctx, "flac"))
        end = NcPacketEnd::flac(file);
    else
        end = NcPacketEnd::ogg(file);
    // Cut short: what the file holds, even past what the demuxer made of the header (FFmpeg scales a cut
    // AVI's header by the part of the file there, which is no measure of its pictures). Other bytes
    // after the media: FFmpeg's length for the file without them, never more than the header's.
    int64_t length = header;
    if (end.length > 0) {
        length = end.length;
    } else if (end.mediaBytes > 0) {
        const int64_t media = prefixLength(ctx, path, end.mediaBytes);
        if (media > 0)
            length = std::min(media, header);
    }
    // An open cut short by the abort switch may have read too little to remember.
    if (!NcGlobal::interrupted() && !(ctx->interrupt_callback.callback
            && ctx->interrupt_callback.callback(ctx->interrupt_callback.opaque)))
        NcLengthCache::shared().add(key, length);
    return length;
}
