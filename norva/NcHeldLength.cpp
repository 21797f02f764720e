#include "NcHeldLength.h"

#include "NcAsfPackets.h"
#include "NcContainerEnd.h"
#include "NcDeclaredSamples.h"
#include "NcFileBytes.h"
#include "NcFileRange.h"
#include "NcGlobal.h"
#include "NcLengthCache.h"
#include "NcOggLinks.h"
#include "NcPacketEnd.h"
#include "NcSoundFrames.h"
#include "NcTsPackets.h"

#include <algorithm>
#include <cstdlib>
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
// A sample is in the file where all its bytes are and it starts before the zeros after the media (dataEnd):
// a sample of zeros holds no picture or compressed sound. Uncompressed sound of zeros is silence.
// Whole, the end of the last samples too where the source starts after time zero, which the header's
// length counts from (an edit list that starts with nothing shown).
int64_t indexEnd(const AVFormatContext* ctx, int64_t size, int64_t dataEnd, bool& cut)
{
    const auto held = [&](const AVStream* st, const AVIndexEntry* e) {
        return e->pos >= 0 && e->pos + e->size <= size
            && (e->pos < dataEnd || NcDeclaredSamples::pcm(st->codecpar->codec_id));
    };
    struct Track
    {
        AVStream* st;
        int entries;
        int next = 0;
        int64_t shift = 0; // from the first decoding time to the first presentation time
        int64_t end = INT64_MIN; // end of the last sample read, in the stream's time base
    };
    std::vector<Track> tracks;
    cut = false;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        AVStream* st = ctx->streams[i];
        const int entries = avformat_index_get_entries_count(st);
        if (entries <= 0)
            continue;
        const AVIndexEntry* first = avformat_index_get_entry(st, 0);
        const AVIndexEntry* last = avformat_index_get_entry(st, entries - 1);
        cut = cut || !held(st, last);
        Track t { st, entries };
        t.shift = st->start_time != AV_NOPTS_VALUE ? st->start_time - first->timestamp : 0;
        tracks.push_back(t);
    }
    if (!cut && NcContainerEnd::startOf(ctx) == 0)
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
        if (!best || !held(best->st, sample))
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
    return std::max<int64_t>(end - NcContainerEnd::startOf(ctx), 0);
}

// The links of a chained file as parts of one time line: each starts where the one before ended.
NcChainedParts chained(const AVFormatContext* ctx, const std::vector<NcOggLinks::Link>& links)
{
    std::vector<NcChainedParts::Part> parts;
    int64_t at = NcContainerEnd::startOf(ctx);
    for (const NcOggLinks::Link& link : links) {
        parts.push_back({ link.from, link.to, at, at - link.start });
        at += link.length;
    }
    return NcChainedParts(std::move(parts));
}

bool named(const AVFormatContext* ctx, const char* name)
{
    return ctx->iformat && ctx->iformat->name && std::strstr(ctx->iformat->name, name);
}

} // namespace

int64_t NcHeldLength::of(AVFormatContext* ctx)
{
    return measure(ctx).length;
}

bool NcHeldLength::agrees(int64_t media, int64_t header)
{
    return header > 0 && std::abs(media - header) <= kAgreeUs;
}

NcHeldLength::Held NcHeldLength::measure(AVFormatContext* ctx)
{
    Held held;
    const int64_t header = NcFileRange::declared(ctx);
    held.length = header;
    if (!ctx || !ctx->pb || !ctx->url)
        return held;
    // Files only: a memory stream is whole, and a disc's title is a list of files the demuxer joins.
    const std::string url = ctx->url;
    if (url.rfind("file:", 0) != 0)
        return held;
    const bool mov = named(ctx, "mov");
    const std::string format = ctx->iformat->name;
    const bool frames = format == "aac" || format == "ac3" || format == "eac3" || format == "dts";
    const bool read = mov || frames || named(ctx, "matroska") || named(ctx, "flv") || named(ctx, "mp3")
        || named(ctx, "avi") || named(ctx, "flac") || named(ctx, "ogg") || format == "asf"
        || format == "mpegts" || format == "wv";
    if (!read || (mov && header <= 0))
        return held;
    const std::string path = url.substr(5);
    // The reads stop when the source's reads do: its stop, the library's abort switch.
    const NcFileBytes file(path, &ctx->interrupt_callback);
    if (!file.isOpen())
        return held;
    // The same file opened again (by the info handle, the player, the converter) is not read again.
    const NcLengthCache::Key key { path, file.size(), file.changed(), file.identity(), header,
        NcContainerEnd::startOf(ctx) };
    NcLengthCache::Value cached;
    if (NcLengthCache::shared().find(key, cached)) {
        held.length = cached.length;
        held.parts = cached.parts;
        held.mediaBytes = cached.mediaBytes;
        return held;
    }
    NcMediaEnd end;
    if (mov) {
        // The index against the file: exact for a cut file, whatever the header says; for a whole one
        // starting after time zero, the header's where the two agree.
        const int64_t data = file.dataEnd();
        bool cut = false;
        const int64_t indexed = data >= 0 ? indexEnd(ctx, file.size(), data, cut) : -1;
        if (indexed > 0)
            held.length = cut || !agrees(indexed, header) ? indexed : header;
    } else if (named(ctx, "matroska")) {
        end = NcContainerEnd::matroska(ctx, file, header > 0);
    } else if (named(ctx, "flv")) {
        end = NcContainerEnd::flv(ctx, file);
    } else if (named(ctx, "mp3")) {
        end = NcSoundFrames::mp3(file);
    } else if (named(ctx, "avi")) {
        end = NcContainerEnd::avi(ctx, file);
    } else if (named(ctx, "flac")) {
        end = NcPacketEnd::flac(file);
    } else if (named(ctx, "ogg")) {
        const NcOggLinks::Result links = NcOggLinks::of(ctx, file, path);
        end = links.end;
        held.parts = chained(ctx, links.links);
    } else if (format == "asf") {
        end = NcAsfPackets::end(ctx, file);
    } else if (format == "mpegts") {
        end = NcTsPackets::end(file);
    } else if (format == "wv") {
        end = NcPacketEnd::wavpack(ctx, file);
    } else if (format == "aac") {
        end = NcSoundFrames::adts(file);
    } else if (format == "dts") {
        end = NcSoundFrames::dts(file);
    } else {
        end = NcSoundFrames::ac3(file);
    }
    // What the media holds, unless the header agrees with it; where other bytes follow the media, FFmpeg's
    // length for the file without them stands for the header's.
    if (end.length > 0) {
        int64_t reference = header;
        if (end.mediaBytes > 0) {
            const int64_t prefix = NcFileRange::of(ctx, path, 0, end.mediaBytes).length;
            if (prefix > 0)
                reference = prefix;
        }
        held.length = agrees(end.length, reference) ? reference : end.length;
    } else if (end.mediaBytes > 0) {
        // Only where the media ends is known: FFmpeg's length for the file up to there, never more than
        // the header's (where it gives one: FFmpeg may give none for a file larger than its header says).
        const int64_t prefix = NcFileRange::of(ctx, path, 0, end.mediaBytes).length;
        if (prefix > 0)
            held.length = header > 0 ? std::min(prefix, header) : prefix;
    }
    held.mediaBytes = end.mediaBytes > 0 && end.mediaBytes < file.size() ? end.mediaBytes : -1;
    // A measure cut short by a stop read too little to remember.
    if (!file.stopped() && !NcGlobal::interrupted()
        && !(ctx->interrupt_callback.callback
            && ctx->interrupt_callback.callback(ctx->interrupt_callback.opaque)))
        NcLengthCache::shared().add(key, { held.length, held.parts, held.mediaBytes });
    return held;
}
