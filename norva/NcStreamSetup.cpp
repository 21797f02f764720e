/*
 * Prepares the output side of a track: a stream that copies packets, one that re-encodes sound or
 * pictures, or one that turns text subtitles into another text format. Each create method picks a
 * codec the container accepts, opens the filter, decoder or encoder it needs, and then adds the
 * output stream and stores its index in the track map. Failures go through the plan's error object
 * and come back as false. matches() uses that index later to compare another input stream with the
 * output stream. Encoder options from the user's string are noted as encoders take them, so
 * unknownOption() makes sense only after the encoders have been created.
 */
#include "NcStreamSetup.h"

#include "NcCodecIds.h"
#include "NcConvertTime.h"
#include "NcEditGraph.h"
#include "NcGlobal.h"
#include "NcOutputFile.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

using nc::frameRateOf;
using nc::kMicros;

namespace {
// Indexed directly by the configured videoCodecOption, so the order matters: 0 is ultrafast, 5
// medium, 9 placebo.
constexpr const char* kPresets[] = { "ultrafast", "superfast", "veryfast", "faster", "fast", "medium", "slow",
    "slower", "veryslow", "placebo" };

// Encoders of our choice where FFmpeg has several for a codec.
const AVCodec* findEncoder(AVCodecID id)
{
    const char* name = nullptr;
    switch (id) {
    case AV_CODEC_ID_H264:
        name = "libx264";
        break;
    case AV_CODEC_ID_HEVC:
        name = "libx265";
        break;
    case AV_CODEC_ID_VP8:
        name = "libvpx";
        break;
    case AV_CODEC_ID_VP9:
        name = "libvpx-vp9";
        break;
    case AV_CODEC_ID_MP3:
        name = "libmp3lame";
        break;
    case AV_CODEC_ID_VORBIS:
        name = "libvorbis";
        break;
    case AV_CODEC_ID_OPUS:
        name = "libopus";
        break;
    case AV_CODEC_ID_AAC:
        name = "aac";
        break;
    default:
        break;
    }
    // An FFmpeg built without the named library falls back to whatever encoder it registers for
    // the codec.
    const AVCodec* c = name ? avcodec_find_encoder_by_name(name) : nullptr;
    return c ? c : avcodec_find_encoder(id);
}

// MPEG-4 part 2 flavours the profiles name: their own encoder where this FFmpeg has it, else the
// native one, and the stream tag players look for.
struct Mpeg4Flavour
{
    // The configured codec number, compared before it is mapped to an FFmpeg id, because the
    // mapping alone does not carry the tag.
    int libraryId;
    // Null when there is no special encoder to look for; the choice then goes to findEncoder.
    const char* encoder;
    unsigned tag;
};
constexpr Mpeg4Flavour kMpeg4Flavours[] = {
    { NcCodecIds::XvidFourcc, "libxvid", MKTAG('X', 'V', 'I', 'D') },
    { NcCodecIds::Divx5Fourcc, nullptr, MKTAG('D', 'X', '5', '0') },
};

const Mpeg4Flavour* mpeg4Flavour(int libraryId)
{
    for (const Mpeg4Flavour& f : kMpeg4Flavours) {
        if (f.libraryId == libraryId)
            return &f;
    }
    return nullptr;
}

// A tag the container's own tables give to the codec; others make the muxer refuse the stream.
bool containerTakesTag(const AVOutputFormat* fmt, AVCodecID id, unsigned tag)
{
    // Some muxers have no tag table at all, hence the null check before the lookup.
    return fmt->codec_tag && av_codec_get_id(fmt->codec_tag, tag) == id;
}

bool isTextSubtitle(AVCodecID id)
{
    // An id without a descriptor counts as not text, so it is never chosen for a text conversion.
    const AVCodecDescriptor* d = avcodec_descriptor_get(id);
    return d && (d->props & AV_CODEC_PROP_TEXT_SUB);
}

// 1 supported, 0 refused, -1 the muxer does not say.
int query(const AVOutputFormat* fmt, AVCodecID id)
{
    // FFmpeg answers with a negative error code when the muxer has neither a query function nor a
    // tag table to go by.
    const int r = avformat_query_codec(fmt, id, FF_COMPLIANCE_NORMAL);
    return r > 0 ? 1 : (r == 0 ? 0 : -1);
}

// Containers that take H.264 and HEVC only as start-code streams (MP4-style sources need converting).
bool wantsAnnexB(const AVOutputFormat* fmt)
{
    // Compared with the muxer's whole short name, so a new container has to be listed here by
    // exactly that name.
    for (const char* n : { "avi", "asf", "mpeg", "vob", "dvd", "svcd", "vcd", "h264", "hevc" }) {
        if (!strcmp(fmt->name, n))
            return true;
    }
    return false;
}

// WAV players expect PCM, ADPCM or MP3; other codecs that RIFF can tag are refused.
bool wavTakes(AVCodecID id)
{
    // FFmpeg numbers the PCM and ADPCM ids from FIRST_AUDIO up to just below AMR_NB, so one range
    // covers both families.
    return (id >= AV_CODEC_ID_FIRST_AUDIO && id < AV_CODEC_ID_AMR_NB) || id == AV_CODEC_ID_MP3;
}
} // namespace

NcStreamSetup::NcStreamSetup(NcTaskPlan& plan)
    : m_plan(plan)
{
}

// Returning true does not mean a filter was opened: when no conversion is needed m.bsf is left
// alone, and createCopyStream tests it to choose the parameters to copy.
bool NcStreamSetup::openBitstreamFilter(NcOutputFile& out, NcTrackMap& m, AVStream* in)
{
    const AVCodecParameters* par = in->codecpar;
    // The MP4-style configuration record of both codecs begins with version byte 1, while
    // start-code extradata begins with a zero byte.
    const bool avcc = par->extradata_size > 0 && par->extradata[0] == 1;
    if (!avcc || !wantsAnnexB(out.format())
        || (par->codec_id != AV_CODEC_ID_H264 && par->codec_id != AV_CODEC_ID_HEVC))
        return true;
    const AVBitStreamFilter* f
        = av_bsf_get_by_name(par->codec_id == AV_CODEC_ID_H264 ? "h264_mp4toannexb" : "hevc_mp4toannexb");
    if (!f)
        return m_plan.error.fail("no start-code bitstream filter");
    AVBSFContext* bsf = nullptr;
    int r = av_bsf_alloc(f, &bsf);
    // Handed to the track map before the result is checked, so a failure in a later step leaves
    // nothing to free by hand.
    m.bsf.reset(bsf);
    if (r >= 0)
        r = avcodec_parameters_copy(m.bsf->par_in, par);
    if (r >= 0) {
        // The input parameters and time base must be set before av_bsf_init, which works out the
        // output parameters that createCopyStream reads.
        m.bsf->time_base_in = in->time_base;
        r = av_bsf_init(m.bsf.get());
    }
    return r >= 0 || m_plan.error.ffFail(std::string("setting up ") + f->name, r);
}

bool NcStreamSetup::createCopyStream(NcOutputFile& out, NcTrackMap& m, AVStream* in)
{
    const AVOutputFormat* fmt = out.format();
    const AVCodecID id = in->codecpar->codec_id;
    // Only a clear refusal stops the copy here; a muxer that does not say (-1) is given the chance
    // to take the stream.
    if (query(fmt, id) == 0 || (!strcmp(fmt->name, "wav") && !wavTakes(id)))
        return m_plan.error.fail(
            std::string("the container ") + fmt->name + " does not take " + avcodec_get_name(id));
    // Opened before the stream is added, because the stream's parameters may have to come from the
    // filter's output side.
    if (!openBitstreamFilter(out, m, in))
        return false;
    m.out = out.addStream(m.kind, nullptr);
    if (m.out < 0)
        return m_plan.error.fail("cannot add a stream to the output");
    AVStream* st = out.streams()[static_cast<size_t>(m.out)].stream;
    const int r = avcodec_parameters_copy(st->codecpar, m.bsf ? m.bsf->par_out : in->codecpar);
    if (r < 0)
        return m_plan.error.ffFail("copying stream parameters", r);
    // The source container's tag may mean nothing in this one; zero lets the muxer choose from its
    // own tables.
    st->codecpar->codec_tag = 0;
    // In the MOV family some players accept HEVC only under hvc1, so the muxer's choice is
    // overridden.
    if (in->codecpar->codec_id == AV_CODEC_ID_HEVC && out.isMovFamily())
        st->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
    st->time_base = in->time_base;
    // AVI counts video in frames.
    if (m.kind == NcSource::Video && !strcmp(fmt->name, "avi"))
        st->time_base = av_inv_q(frameRateOf(in));
    st->avg_frame_rate = in->avg_frame_rate;
    st->r_frame_rate = in->r_frame_rate;
    st->sample_aspect_ratio = in->sample_aspect_ratio;
    // The track is written as ordinary packets, so the attached-picture mark must not follow it.
    st->disposition = in->disposition & ~AV_DISPOSITION_ATTACHED_PIC;
    av_dict_copy(&st->metadata, in->metadata, 0);
    size_t size = 0;
    // The display matrix carries the rotation. If no room can be had for the copy, the stream is
    // still made, without it.
    const uint8_t* matrix = av_stream_get_side_data(in, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (matrix && size > 0) {
        uint8_t* copy = av_stream_new_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, size);
        if (copy)
            memcpy(copy, matrix, size);
    }
    return true;
}

// Builds a list of codecs in order of preference and takes the first that the container accepts
// and the source can become. A source the container takes is copied unless another configured
// format wins first.
bool NcStreamSetup::createSubtitleStream(NcOutputFile& out, NcTrackMap& m, AVStream* in)
{
    const AVOutputFormat* fmt = out.format();
    const AVCodecID source = in->codecpar->codec_id;
    std::vector<AVCodecID> candidates;
    if (m_plan.config.subtitleCodec > 0) {
        const AVCodecID wanted = NcCodecIds::toAv(m_plan.config.subtitleCodec);
        if (wanted != AV_CODEC_ID_NONE)
            candidates.push_back(wanted);
    }
    // The source codec may already be in the list as the configured one; the repeat is harmless
    // because the search stops at the first match.
    candidates.push_back(source);
    if (isTextSubtitle(source)) {
        // Ahead of SubRip, so a SubRip source that an MP4 muxer refuses as it is ends up as MOV
        // text.
        if (out.isMovFamily())
            candidates.push_back(AV_CODEC_ID_MOV_TEXT);
        candidates.push_back(AV_CODEC_ID_SUBRIP);
        candidates.push_back(AV_CODEC_ID_WEBVTT);
        candidates.push_back(AV_CODEC_ID_ASS);
    }
    AVCodecID target = AV_CODEC_ID_NONE;
    for (AVCodecID id : candidates) {
        const int q = query(fmt, id);
        // Where the muxer does not say, only its own default subtitle codec is trusted.
        if (q == 1 || (q < 0 && id == fmt->subtitle_codec)) {
            // Bitmap subtitles can only be kept in their own codec; conversion works between text
            // formats alone.
            if (id == source || (isTextSubtitle(source) && isTextSubtitle(id))) {
                target = id;
                break;
            }
        }
    }
    if (target == AV_CODEC_ID_NONE)
        return m_plan.error.fail(
            std::string("the container ") + fmt->name + " takes no subtitles of " + avcodec_get_name(source));
    if (target == source)
        return createCopyStream(out, m, in);

    // Text subtitles in another text format: decoded to events and encoded again.
    if (!openSubtitleConversion(m, in, target, true, fmt->flags & AVFMT_GLOBALHEADER))
        return false;
    m.out = out.addStream(m.kind, nullptr);
    if (m.out < 0)
        return m_plan.error.fail("cannot add a stream to the output");
    AVStream* st = out.streams()[static_cast<size_t>(m.out)].stream;
    // Read after the encoder has been opened, since opening is what fills in its header data.
    const int r = avcodec_parameters_from_context(st->codecpar, m.subtitleEncoder.get());
    if (r < 0)
        return m_plan.error.ffFail("subtitle stream parameters", r);
    // Must equal the time base given to the subtitle encoder in openSubtitleConversion.
    st->time_base = kMicros;
    st->disposition = in->disposition;
    av_dict_copy(&st->metadata, in->metadata, 0);
    return true;
}

bool NcStreamSetup::openDecoder(NcTrackMap& m, AVStream* in)
{
    const AVCodec* dec = avcodec_find_decoder(in->codecpar->codec_id);
    if (!dec)
        return m_plan.error.fail(std::string("no decoder for ") + avcodec_get_name(in->codecpar->codec_id));
    // Replaces any decoder the track map held before, which makes the method usable again for
    // another input stream.
    m.decoder.reset(avcodec_alloc_context3(dec));
    if (!m.decoder)
        return m_plan.error.fail("out of memory");
    int r = avcodec_parameters_to_context(m.decoder.get(), in->codecpar);
    if (r >= 0) {
        m.decoder->pkt_timebase = m.tb; // a chained source's part may count in another
        // Zero lets FFmpeg pick the number of threads; one keeps decoding on a single thread.
        m.decoder->thread_count = NcGlobal::threadedDecoding() ? 0 : 1;
        r = avcodec_open2(m.decoder.get(), dec, nullptr);
    }
    return r >= 0 || m_plan.error.ffFail(std::string("opening the decoder ") + dec->name, r);
}

// Opens the decoder first because the encoder's header comes from it. With first set, as
// createSubtitleStream calls it, the decoder's subtitle header and the global-header flag are
// passed on; otherwise the encoder opens without either.
bool NcStreamSetup::openSubtitleConversion(
    NcTrackMap& m, AVStream* in, AVCodecID target, bool first, bool globalHeader)
{
    if (!openDecoder(m, in))
        return false;
    const AVCodec* enc = avcodec_find_encoder(target);
    if (!enc)
        return m_plan.error.fail(std::string("no encoder for ") + avcodec_get_name(target));
    m.subtitleEncoder.reset(avcodec_alloc_context3(enc));
    if (!m.subtitleEncoder)
        return m_plan.error.fail("out of memory");
    m.subtitleEncoder->time_base = kMicros;
    if (first && m.decoder->subtitle_header && m.decoder->subtitle_header_size > 0) {
        // Allocated with FFmpeg's allocator because the codec context frees it. The extra zeroed
        // byte ends the text, and the size set below leaves it out.
        m.subtitleEncoder->subtitle_header
            = static_cast<uint8_t*>(av_mallocz(static_cast<size_t>(m.decoder->subtitle_header_size) + 1));
        if (!m.subtitleEncoder->subtitle_header)
            return m_plan.error.fail("out of memory");
        memcpy(m.subtitleEncoder->subtitle_header, m.decoder->subtitle_header,
            static_cast<size_t>(m.decoder->subtitle_header_size));
        m.subtitleEncoder->subtitle_header_size = m.decoder->subtitle_header_size;
    }
    if (first && globalHeader)
        m.subtitleEncoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int r = avcodec_open2(m.subtitleEncoder.get(), enc, nullptr);
    return r >= 0 || m_plan.error.ffFail(std::string("opening the encoder ") + enc->name, r);
}

// Fills in the encoder's settings from the configuration, falling back on the source's own values,
// and opens it before a stream is added. The order is fixed by avcodec_open2: size, formats,
// rates, flags and options must all be set before it.
bool NcStreamSetup::createEncoder(NcOutputFile& out, NcTrackMap& m, AVStream* in)
{
    const AVOutputFormat* fmt = out.format();
    const bool video = m.kind == NcSource::Video;
    const int wanted = video ? m_plan.config.videoCodec : m_plan.config.audioCodec;
    // Without a configured codec the container's default for this kind of track is used.
    const AVCodecID id
        = wanted > 0 ? NcCodecIds::toAv(wanted) : (video ? fmt->video_codec : fmt->audio_codec);
    if (id == AV_CODEC_ID_NONE || query(fmt, id) == 0)
        return m_plan.error.fail(
            std::string("the container ") + fmt->name + " does not take " + avcodec_get_name(id));
    const Mpeg4Flavour* flavour = video ? mpeg4Flavour(wanted) : nullptr;
    // If the flavour names no encoder, or this FFmpeg lacks it, the general choice is used and
    // only the tag tells the flavour.
    const AVCodec* codec
        = flavour && flavour->encoder ? avcodec_find_encoder_by_name(flavour->encoder) : nullptr;
    if (!codec)
        codec = findEncoder(id);
    if (!codec)
        return m_plan.error.fail(std::string("no encoder for ") + avcodec_get_name(id));
    // Holds the context through the early returns until the output stream takes it over.
    nc::CodecPtr owned(avcodec_alloc_context3(codec));
    AVCodecContext* enc = owned.get();
    if (!enc)
        return m_plan.error.fail("out of memory");
    AVDictionary* opts = nullptr;
    const int quality = video ? m_plan.config.videoQuality : m_plan.config.audioQuality;
    if (video) {
        // The resolution asked for (or the edited picture's own size), shaped by the pad choice.
        NcEditGraph::Video v;
        v.width = in->codecpar->width;
        v.height = in->codecpar->height;
        v.sar = av_guess_sample_aspect_ratio(nullptr, in, nullptr);
        v.displayRotation = m_plan.rotation;
        v.outWidth = std::max(0, m_plan.config.width);
        v.outHeight = std::max(0, m_plan.config.height);
        // A size counts only when both sides are given: 1280 by 0 is treated as no size at all.
        if (v.outWidth == 0 || v.outHeight == 0)
            v.outWidth = v.outHeight = 0;
        int w = 0, h = 0;
        if (!NcEditGraph::frameSize(m_plan.editSettings(), v, w, h))
            return m_plan.error.fail("the edits leave no picture");
        // H.263 takes only its five picture sizes: the picture is boxed in the one asked for.
        if (id == AV_CODEC_ID_H263 && v.outWidth > 0) {
            w = v.outWidth;
            h = v.outHeight;
        }
        // Rounded down to even numbers, which 4:2:0 chroma needs, with a floor of 2: 853 becomes
        // 852, and 1 becomes 2 instead of 0.
        enc->width = std::max(2, w & ~1);
        enc->height = std::max(2, h & ~1);
        enc->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
        // An encoder that lists full-range 4:2:0 first (Motion JPEG) refuses limited-range pictures.
        if (enc->pix_fmt == AV_PIX_FMT_YUVJ420P) {
            enc->color_range = AVCOL_RANGE_JPEG;
        } else {
            // Elsewhere plain 4:2:0 is preferred wherever it stands in the encoder's list; without
            // it the first listed format stays.
            for (const AVPixelFormat* p = codec->pix_fmts; p && *p != AV_PIX_FMT_NONE; ++p) {
                if (*p == AV_PIX_FMT_YUV420P) {
                    enc->pix_fmt = *p;
                    break;
                }
            }
        }
        AVRational rate = m_plan.config.frameRateNum > 0 && m_plan.config.frameRateDen > 0
            ? AVRational { m_plan.config.frameRateNum, m_plan.config.frameRateDen }
            : frameRateOf(in);
        // Some encoders allow only a fixed set of rates, so the nearest one replaces the wanted
        // rate.
        if (codec->supported_framerates)
            rate = codec->supported_framerates[av_find_nearest_q_idx(rate, codec->supported_framerates)];
        enc->framerate = rate;
        // The inverse of the frame rate, so timestamps count frames: 30000/1001 fps gives
        // 1001/30000.
        enc->time_base = av_inv_q(rate);
        enc->sample_aspect_ratio = AVRational { 1, 1 };
        enc->thread_count = 0;
        // These two share the preset names and the crf scale used below.
        const bool x26x = !strcmp(codec->name, "libx264") || !strcmp(codec->name, "libx265");
        // A value outside the table sets no preset and leaves the encoder's own default.
        if (x26x && m_plan.config.videoCodecOption >= 0 && m_plan.config.videoCodecOption < 10)
            av_dict_set(&opts, "preset", kPresets[m_plan.config.videoCodecOption], 0);
        if (m_plan.config.videoProfile >= 0)
            enc->profile = m_plan.config.videoProfile;
        // A configured bit rate rules out the quality setting; the branches below apply only
        // without one.
        if (m_plan.config.videoBitRate > 0) {
            enc->bit_rate = m_plan.config.videoBitRate;
        } else if (x26x) {
            // Lower crf means better quality: setting 0 gives 28, 1 gives 20 and any other value
            // 23.
            av_dict_set(&opts, "crf", quality == 0 ? "28" : (quality == 1 ? "20" : "23"), 0);
        } else if (!strncmp(codec->name, "libvpx", 6)) {
            // A different scale from x264's, with just two levels: 40 for quality 0, otherwise 24.
            // The bit rate is zeroed so that no target rate is set beside it.
            av_dict_set(&opts, "crf", quality == 0 ? "40" : "24", 0);
            enc->bit_rate = 0;
        } else {
            enc->flags |= AV_CODEC_FLAG_QSCALE;
            // A fixed quantiser in lambda units, with FF_QP2LAMBDA being 118: quantiser 8 gives
            // 944, 3 gives 354.
            enc->global_quality = FF_QP2LAMBDA * (quality == 0 ? 8 : 3);
        }
    } else {
        const AVCodecParameters* par = in->codecpar;
        int rate = m_plan.config.sampleRate > 0 ? m_plan.config.sampleRate : par->sample_rate;
        if (codec->supported_samplerates) {
            int best = codec->supported_samplerates[0];
            // The list ends with 0. Wanting 96000 from 44100, 48000 and 32000 picks 48000; on a
            // tie the earlier entry stays.
            for (const int* r = codec->supported_samplerates; *r; ++r) {
                if (std::abs(*r - rate) < std::abs(best - rate))
                    best = *r;
            }
            rate = best;
        }
        enc->sample_rate = rate;
        int channels = m_plan.config.channels > 0 ? m_plan.config.channels : par->ch_layout.nb_channels;
        AVChannelLayout layout;
        // The default layout for the count, used as it stands when the encoder lists no layouts.
        av_channel_layout_default(&layout, channels);
        if (codec->ch_layouts) {
            const AVChannelLayout* chosen = nullptr;
            // An exact channel count wins first; this list ends with an entry of zero channels.
            for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l) {
                if (l->nb_channels == channels) {
                    chosen = l;
                    break;
                }
            }
            if (!chosen) {
                // The nearest count the encoder offers.
                for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l) {
                    if (!chosen
                        || std::abs(l->nb_channels - channels) < std::abs(chosen->nb_channels - channels))
                        chosen = l;
                }
            }
            av_channel_layout_copy(&layout, chosen);
        }
        av_channel_layout_copy(&enc->ch_layout, &layout);
        // A layout may own allocated memory, so the local one is released once the encoder has its
        // copy.
        av_channel_layout_uninit(&layout);
        enc->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        // Timestamps count samples, so a frame of 1024 samples moves the time on by 1024.
        enc->time_base = AVRational { 1, enc->sample_rate };
        if (m_plan.config.audioBitRate > 0) {
            enc->bit_rate = m_plan.config.audioBitRate;
        } else if (!strcmp(codec->name, "aac") || !strcmp(codec->name, "libmp3lame")) {
            // Quality 0 is a flat 96000 whatever the channels; otherwise it is 64000 per channel:
            // mono 64000, stereo 128000, six channels 384000.
            enc->bit_rate = quality == 0 ? 96000 : 128000 * std::max(1, enc->ch_layout.nb_channels) / 2;
        }
    }
    // Such containers keep codec headers in the file header instead of the packets, and the
    // encoder must know before it opens.
    if (fmt->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (!m_plan.config.optionString.empty()) {
        // Parsed into the same dictionary after the defaults, so a crf or preset in the string
        // replaces the one chosen above. Pairs are split at a colon or a comma.
        const int parsed = av_dict_parse_string(&opts, m_plan.config.optionString.c_str(), "=", ":,", 0);
        if (parsed < 0) {
            av_dict_free(&opts);
            return m_plan.error.ffFail("encoder options \"" + m_plan.config.optionString + "\"", parsed);
        }
    }
    const int ret = avcodec_open2(enc, codec, &opts);
    // What the encoder took is gone from the dictionary; an option of the string counts as known once
    // any of the output's encoders took it (a video option means nothing to the sound encoder).
    for (const std::string& key : optionKeys()) {
        if (!av_dict_get(opts, key.c_str(), nullptr, 0))
            m_knownOptions.insert(key);
    }
    av_dict_free(&opts);
    if (ret < 0)
        return m_plan.error.ffFail(std::string("opening the encoder ") + codec->name, ret);
    m.out = out.addStream(m.kind, enc);
    // On this path the context still belongs to owned and is freed on return; the release must
    // come after the check.
    if (m.out < 0)
        return m_plan.error.fail("cannot add a stream to the output");
    owned.release(); // the output's stream owns its encoder
    AVStream* st = out.streams()[static_cast<size_t>(m.out)].stream;
    const int r = avcodec_parameters_from_context(st->codecpar, enc);
    if (r < 0)
        return m_plan.error.ffFail("encoder stream parameters", r);
    if (id == AV_CODEC_ID_HEVC && out.isMovFamily())
        st->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
    // Set after the parameters are copied from the encoder, which would otherwise overwrite the
    // tag.
    if (flavour && containerTakesTag(fmt, id, flavour->tag))
        st->codecpar->codec_tag = flavour->tag;
    st->time_base = enc->time_base;
    if (video) {
        st->avg_frame_rate = enc->framerate;
        st->sample_aspect_ratio = enc->sample_aspect_ratio;
    }
    st->disposition = in->disposition & ~AV_DISPOSITION_ATTACHED_PIC;
    av_dict_copy(&st->metadata, in->metadata, 0);
    // A null value deletes the entry just copied, which named the encoder of the source.
    av_dict_set(&st->metadata, "encoder", nullptr, 0);
    return true;
}

// Tells whether packets of this input stream can go into the output stream the track already has.
// It needs a valid m.out, so the stream must have been created first.
bool NcStreamSetup::matches(NcOutputFile& out, const NcTrackMap& m, AVStream* in) const
{
    const NcOutputFile::Stream& s = out.streams()[static_cast<size_t>(m.out)];
    if (s.encoder)
        return true; // everything is converted to the encoder's format
    const AVCodecParameters* p = in->codecpar;
    if (static_cast<int>(p->codec_id) != s.codecId)
        return false;
    if (m.kind == NcSource::Video && (p->width != s.width || p->height != s.height))
        return false;
    if (m.kind == NcSource::Audio
        && (p->sample_rate != s.sampleRate || p->ch_layout.nb_channels != s.channels))
        return false;
    // Copied packets rely on the codec headers written for the stream, so these must agree byte
    // for byte. If either side has none there is nothing to compare, and the streams pass.
    if (m.kind != NcSource::Subtitle && !s.extradata.empty() && p->extradata_size > 0
        && (s.extradata.size() != static_cast<size_t>(p->extradata_size)
            || memcmp(s.extradata.data(), p->extradata, s.extradata.size()) != 0))
        return false;
    return true;
}

// Returns the first key that no encoder took, or an empty string when all were taken or there are
// none.
std::string NcStreamSetup::unknownOption() const
{
    for (const std::string& key : optionKeys()) {
        if (!m_knownOptions.count(key))
            return key;
    }
    return {};
}

std::vector<std::string> NcStreamSetup::optionKeys() const
{
    std::vector<std::string> keys;
    AVDictionary* opts = nullptr;
    // A string that does not parse gives no keys here; createEncoder is where it is reported as an
    // error.
    if (!m_plan.config.optionString.empty()
        && av_dict_parse_string(&opts, m_plan.config.optionString.c_str(), "=", ":,", 0) >= 0) {
        const AVDictionaryEntry* e = nullptr;
        // An empty key with the ignore-suffix flag matches every entry, which walks the whole
        // dictionary. A key repeated in the string shows up once, as the later value replaced the
        // earlier.
        while ((e = av_dict_get(opts, "", e, AV_DICT_IGNORE_SUFFIX)))
            keys.emplace_back(e->key);
    }
    av_dict_free(&opts);
    return keys;
}
