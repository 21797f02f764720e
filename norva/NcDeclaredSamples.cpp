/*
 * Works out the furthest byte that the PCM streams of an opened container claim. Each stream is
 * measured by its index entries if it has some, otherwise by its frame count laid out from
 * dataStart, and the largest end wins. Streams that give neither leave the result as it was.
 */
#include "NcDeclaredSamples.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
}

bool NcDeclaredSamples::pcm(int codecId)
{
    // FFmpeg numbers its audio codecs in blocks: PCM comes first and ADPCM follows.
    return codecId >= AV_CODEC_ID_FIRST_AUDIO && codecId < AV_CODEC_ID_ADPCM_IMA_QT;
}

int64_t NcDeclaredSamples::end(const AVFormatContext* ctx, int64_t dataStart)
{
    int64_t end = -1;
    for (unsigned i = 0; ctx && i < ctx->nb_streams; ++i) {
        AVStream* st = ctx->streams[i];
        const AVCodecParameters* par = st->codecpar;
        if (par->codec_type != AVMEDIA_TYPE_AUDIO || !pcm(par->codec_id))
            continue;
        // A sample table (MOV, AVI, NUT): where each run of samples lies.
        const int entries = avformat_index_get_entries_count(st);
        if (entries > 0) {
            for (int e = 0; e < entries; ++e) {
                const AVIndexEntry* entry = avformat_index_get_entry(st, e);
                if (entry->pos >= 0)
                    end = std::max(end, entry->pos + int64_t(entry->size));
            }
            continue;
        }
        // One run from the data's start: the header's count of sample frames (AU, AIFF, WAV, CAF).
        const int bits = av_get_bits_per_sample(par->codec_id);
        const int channels = par->ch_layout.nb_channels;
        if (dataStart < 0 || bits <= 0 || channels <= 0 || par->sample_rate <= 0)
            continue;
        int64_t frames = -1;
        if (st->duration > 0 && st->duration != AV_NOPTS_VALUE)
            frames = av_rescale_q(st->duration, st->time_base, AVRational { 1, par->sample_rate });
        else if (st->nb_frames > 0)
            frames = st->nb_frames;
        const int64_t frameBytes = par->block_align > 0 ? par->block_align : int64_t(bits) * channels / 8;
        // Dividing first keeps the sum below from overflowing. With dataStart 44, 1000 frames of 4
        // bytes end at 4044.
        if (frames > 0 && frameBytes > 0 && frames <= (INT64_MAX - dataStart) / frameBytes)
            end = std::max(end, dataStart + frames * frameBytes);
    }
    return end;
}
