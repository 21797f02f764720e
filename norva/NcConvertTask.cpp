#include "NcConvertTask.h"

#include "NcCodecIds.h"
#include "NcEditGraph.h"
#include "NcGlobal.h"
#include "NcOutputFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace {
constexpr AVRational kMicros { 1, 1000000 };
constexpr const char* kPresets[] = { "ultrafast", "superfast", "veryfast", "faster", "fast", "medium", "slow",
    "slower", "veryslow", "placebo" };

struct PacketDeleter
{
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameDeleter
{
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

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
    const AVCodec* c = name ? avcodec_find_encoder_by_name(name) : nullptr;
    return c ? c : avcodec_find_encoder(id);
}

bool isTextSubtitle(AVCodecID id)
{
    const AVCodecDescriptor* d = avcodec_descriptor_get(id);
    return d && (d->props & AV_CODEC_PROP_TEXT_SUB);
}

// 1 supported, 0 refused, -1 the muxer does not say.
int query(const AVOutputFormat* fmt, AVCodecID id)
{
    const int r = avformat_query_codec(fmt, id, FF_COMPLIANCE_NORMAL);
    return r > 0 ? 1 : (r == 0 ? 0 : -1);
}

// Containers that take H.264 and HEVC only as start-code streams (MP4-style sources need converting).
bool wantsAnnexB(const AVOutputFormat* fmt)
{
    for (const char* n : { "avi", "asf", "mpeg", "vob", "dvd", "svcd", "vcd", "h264", "hevc" }) {
        if (!strcmp(fmt->name, n))
            return true;
    }
    return false;
}

// WAV players expect PCM, ADPCM or MP3; other codecs that RIFF can tag are refused.
bool wavTakes(AVCodecID id)
{
    return (id >= AV_CODEC_ID_FIRST_AUDIO && id < AV_CODEC_ID_AMR_NB) || id == AV_CODEC_ID_MP3;
}

int64_t toMicros(int64_t ts, AVRational tb)
{
    return ts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : av_rescale_q(ts, tb, kMicros);
}

// Clockwise degrees the display matrix turns the stored picture by.
int displayRotation(const AVStream* st)
{
    const uint8_t* matrix = av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    const double ccw = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (std::isnan(ccw))
        return 0;
    int cw = static_cast<int>(std::lround(-ccw)) % 360;
    if (cw < 0)
        cw += 360;
    return (cw + 45) / 90 * 90 % 360;
}

AVRational frameRateOf(const AVStream* st)
{
    AVRational r = st->avg_frame_rate;
    if (r.num <= 0 || r.den <= 0 || av_q2d(r) > 240)
        r = st->r_frame_rate;
    if (r.num <= 0 || r.den <= 0 || av_q2d(r) > 240)
        r = AVRational { 25, 1 };
    return r;
}
} // namespace

NcConvertTask::NcConvertTask(const NcConvertConfig& config, bool lossless)
    : m_config(config)
    , m_lossless(lossless)
{
}

NcConvertTask::~NcConvertTask()
{
    for (Map& m : m_maps) {
        avcodec_free_context(&m.decoder);
        avcodec_free_context(&m.subtitleEncoder);
        avfilter_graph_free(&m.graph);
        av_bsf_free(&m.bsf);
    }
}

void NcConvertTask::advance(std::atomic<uint64_t>& position, uint64_t value)
{
    uint64_t cur = position.load();
    while (value > cur && !position.compare_exchange_weak(cur, value)) { }
}

bool NcConvertTask::openSource(const std::string& path, bool disc, const std::atomic<bool>* stop)
{
    m_error.setFile(path);
    if (!m_source.open(path, disc, stop))
        return m_error.fail("cannot open the source");
    m_sourcePath = path;
    m_sourceDisc = disc;
    m_sourceStop = stop;
    if (m_lossless && !m_config.subtitleFile.empty())
        m_hasSubtitleFile = m_subtitleFile.openSubtitleFile(m_config.subtitleFile, stop);
    return true;
}

void NcConvertTask::addChapter(uint64_t start, uint64_t duration, const char* title)
{
    m_config.addChapter(start, duration, title);
}

bool NcConvertTask::setRange(uint64_t start, uint64_t length)
{
    if (length > static_cast<uint64_t>(INT64_MAX) || start > static_cast<uint64_t>(INT64_MAX))
        return false;
    const uint64_t total = m_source.duration();
    if (total > 0 && start >= total)
        return false;
    uint64_t len = length;
    if (total > 0 && (len == 0 || start + len > total))
        len = total - start;
    m_start = start;
    m_length = len; // 0 only when the source does not tell its length: to its end
    m_rangeSet = true;
    return true;
}

bool NcConvertTask::selectTracks(
    std::vector<int>& video, std::vector<int>& audio, std::vector<int>& subs) const
{
    const int program = m_config.program;
    const auto& v = m_source.tracks(program, NcSource::Video);
    const auto& a = m_source.tracks(program, NcSource::Audio);
    const auto& s = m_source.tracks(program, NcSource::Subtitle);
    if (m_config.videoCodec != -1 && !v.empty())
        video.push_back(v.front());
    if (m_config.audioIndex != -1 && m_config.audioCodec != -1 && !a.empty()) {
        if (m_lossless && m_config.audioTrackMask != 0) {
            for (size_t i = 0; i < a.size() && i < 64; ++i) {
                if (m_config.audioTrackMask & (1ull << i))
                    audio.push_back(a[i]);
            }
        }
        if (audio.empty()) {
            const size_t i = m_config.audioIndex >= 0 && static_cast<size_t>(m_config.audioIndex) < a.size()
                ? static_cast<size_t>(m_config.audioIndex)
                : 0;
            audio.push_back(a[i]);
        }
    }
    // Subtitles become tracks of a stream-copy output; a re-encoded output shows them in the picture.
    if (m_lossless) {
        if (m_config.subtitleTrackMask != 0) {
            for (size_t i = 0; i < s.size() && i < 64; ++i) {
                if (m_config.subtitleTrackMask & (1ull << i))
                    subs.push_back(s[i]);
            }
        } else if (m_config.subtitleIndex >= 0 && static_cast<size_t>(m_config.subtitleIndex) < s.size()) {
            subs.push_back(s[static_cast<size_t>(m_config.subtitleIndex)]);
        }
    }
    return !video.empty() || !audio.empty();
}

bool NcConvertTask::openBitstreamFilter(NcOutputFile& out, Map& m, AVStream* in)
{
    const AVCodecParameters* par = in->codecpar;
    const bool avcc = par->extradata_size > 0 && par->extradata[0] == 1;
    if (!avcc || !wantsAnnexB(out.format())
        || (par->codec_id != AV_CODEC_ID_H264 && par->codec_id != AV_CODEC_ID_HEVC))
        return true;
    const AVBitStreamFilter* f
        = av_bsf_get_by_name(par->codec_id == AV_CODEC_ID_H264 ? "h264_mp4toannexb" : "hevc_mp4toannexb");
    if (!f || av_bsf_alloc(f, &m.bsf) < 0)
        return false;
    if (avcodec_parameters_copy(m.bsf->par_in, par) < 0)
        return false;
    m.bsf->time_base_in = in->time_base;
    return av_bsf_init(m.bsf) >= 0;
}

bool NcConvertTask::createCopyStream(NcOutputFile& out, Map& m, AVStream* in)
{
    const AVOutputFormat* fmt = out.format();
    if (query(fmt, in->codecpar->codec_id) == 0)
        return false;
    if (!strcmp(fmt->name, "wav") && !wavTakes(in->codecpar->codec_id))
        return false;
    if (!openBitstreamFilter(out, m, in))
        return false;
    m.out = out.addStream(m.kind, nullptr);
    if (m.out < 0)
        return false;
    AVStream* st = out.streams()[static_cast<size_t>(m.out)].stream;
    if (avcodec_parameters_copy(st->codecpar, m.bsf ? m.bsf->par_out : in->codecpar) < 0)
        return false;
    st->codecpar->codec_tag = 0;
    if (in->codecpar->codec_id == AV_CODEC_ID_HEVC && out.isMovFamily())
        st->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
    st->time_base = in->time_base;
    // AVI counts video in frames.
    if (m.kind == NcSource::Video && !strcmp(fmt->name, "avi"))
        st->time_base = av_inv_q(frameRateOf(in));
    st->avg_frame_rate = in->avg_frame_rate;
    st->r_frame_rate = in->r_frame_rate;
    st->sample_aspect_ratio = in->sample_aspect_ratio;
    st->disposition = in->disposition & ~AV_DISPOSITION_ATTACHED_PIC;
    av_dict_copy(&st->metadata, in->metadata, 0);
    size_t size = 0;
    const uint8_t* matrix = av_stream_get_side_data(in, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (matrix && size > 0) {
        uint8_t* copy = av_stream_new_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, size);
        if (copy)
            memcpy(copy, matrix, size);
    }
    return true;
}

bool NcConvertTask::createSubtitleStream(NcOutputFile& out, Map& m, AVStream* in)
{
    const AVOutputFormat* fmt = out.format();
    const AVCodecID source = in->codecpar->codec_id;
    std::vector<AVCodecID> candidates;
    if (m_config.subtitleCodec > 0) {
        const AVCodecID wanted = NcCodecIds::toAv(m_config.subtitleCodec);
        if (wanted != AV_CODEC_ID_NONE)
            candidates.push_back(wanted);
    }
    candidates.push_back(source);
    if (isTextSubtitle(source)) {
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
            if (id == source || (isTextSubtitle(source) && isTextSubtitle(id))) {
                target = id;
                break;
            }
        }
    }
    if (target == AV_CODEC_ID_NONE)
        return false;
    if (target == source)
        return createCopyStream(out, m, in);

    // Text subtitles in another text format: decoded to events and encoded again.
    if (!openDecoder(m, in))
        return false;
    const AVCodec* enc = avcodec_find_encoder(target);
    if (!enc)
        return false;
    m.subtitleEncoder = avcodec_alloc_context3(enc);
    if (!m.subtitleEncoder)
        return false;
    m.subtitleEncoder->time_base = kMicros;
    if (m.decoder->subtitle_header && m.decoder->subtitle_header_size > 0) {
        m.subtitleEncoder->subtitle_header
            = static_cast<uint8_t*>(av_mallocz(static_cast<size_t>(m.decoder->subtitle_header_size) + 1));
        if (!m.subtitleEncoder->subtitle_header)
            return false;
        memcpy(m.subtitleEncoder->subtitle_header, m.decoder->subtitle_header,
            static_cast<size_t>(m.decoder->subtitle_header_size));
        m.subtitleEncoder->subtitle_header_size = m.decoder->subtitle_header_size;
    }
    if (fmt->flags & AVFMT_GLOBALHEADER)
        m.subtitleEncoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(m.subtitleEncoder, enc, nullptr) < 0)
        return false;
    m.out = out.addStream(m.kind, nullptr);
    if (m.out < 0)
        return false;
    AVStream* st = out.streams()[static_cast<size_t>(m.out)].stream;
    if (avcodec_parameters_from_context(st->codecpar, m.subtitleEncoder) < 0)
        return false;
    st->time_base = kMicros;
    st->disposition = in->disposition;
    av_dict_copy(&st->metadata, in->metadata, 0);
    return true;
}

bool NcConvertTask::openDecoder(Map& m, AVStream* in)
{
    const AVCodec* dec = avcodec_find_decoder(in->codecpar->codec_id);
    if (!dec)
        return false;
    m.decoder = avcodec_alloc_context3(dec);
    if (!m.decoder || avcodec_parameters_to_context(m.decoder, in->codecpar) < 0)
        return false;
    m.decoder->pkt_timebase = in->time_base;
    m.decoder->thread_count = NcGlobal::threadedDecoding() ? 0 : 1;
    return avcodec_open2(m.decoder, dec, nullptr) >= 0;
}

bool NcConvertTask::createEncoder(NcOutputFile& out, Map& m, AVStream* in)
{
    const AVOutputFormat* fmt = out.format();
    const bool video = m.kind == NcSource::Video;
    const int wanted = video ? m_config.videoCodec : m_config.audioCodec;
    const AVCodecID id
        = wanted > 0 ? NcCodecIds::toAv(wanted) : (video ? fmt->video_codec : fmt->audio_codec);
    if (id == AV_CODEC_ID_NONE || query(fmt, id) == 0)
        return false;
    const AVCodec* codec = findEncoder(id);
    if (!codec)
        return false;
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    if (!enc)
        return false;
    AVDictionary* opts = nullptr;
    const int quality = video ? m_config.videoQuality : m_config.audioQuality;
    if (video) {
        int w = m_config.width, h = m_config.height;
        if (w <= 0 || h <= 0) {
            // The edited picture's own size.
            NcEditGraph::Video v;
            v.width = in->codecpar->width;
            v.height = in->codecpar->height;
            v.sar = in->codecpar->sample_aspect_ratio;
            v.displayRotation = m_rotation;
            if (!NcEditGraph::editedSize(editSettings(), v, w, h)) {
                avcodec_free_context(&enc);
                return false;
            }
        }
        enc->width = std::max(2, w & ~1);
        enc->height = std::max(2, h & ~1);
        enc->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
        for (const AVPixelFormat* p = codec->pix_fmts; p && *p != AV_PIX_FMT_NONE; ++p) {
            if (*p == AV_PIX_FMT_YUV420P) {
                enc->pix_fmt = *p;
                break;
            }
        }
        AVRational rate = m_config.frameRateNum > 0 && m_config.frameRateDen > 0
            ? AVRational { m_config.frameRateNum, m_config.frameRateDen }
            : frameRateOf(in);
        if (codec->supported_framerates)
            rate = codec->supported_framerates[av_find_nearest_q_idx(rate, codec->supported_framerates)];
        enc->framerate = rate;
        enc->time_base = av_inv_q(rate);
        enc->sample_aspect_ratio = AVRational { 1, 1 };
        enc->thread_count = 0;
        const bool x26x = !strcmp(codec->name, "libx264") || !strcmp(codec->name, "libx265");
        if (x26x && m_config.videoCodecOption >= 0 && m_config.videoCodecOption < 10)
            av_dict_set(&opts, "preset", kPresets[m_config.videoCodecOption], 0);
        if (m_config.videoProfile >= 0)
            enc->profile = m_config.videoProfile;
        if (m_config.videoBitRate > 0) {
            enc->bit_rate = m_config.videoBitRate;
        } else if (x26x) {
            av_dict_set(&opts, "crf", quality == 0 ? "28" : (quality == 1 ? "20" : "23"), 0);
        } else if (!strncmp(codec->name, "libvpx", 6)) {
            av_dict_set(&opts, "crf", quality == 0 ? "40" : "24", 0);
            enc->bit_rate = 0;
        } else {
            enc->flags |= AV_CODEC_FLAG_QSCALE;
            enc->global_quality = FF_QP2LAMBDA * (quality == 0 ? 8 : 3);
        }
    } else {
        const AVCodecParameters* par = in->codecpar;
        int rate = m_config.sampleRate > 0 ? m_config.sampleRate : par->sample_rate;
        if (codec->supported_samplerates) {
            int best = codec->supported_samplerates[0];
            for (const int* r = codec->supported_samplerates; *r; ++r) {
                if (std::abs(*r - rate) < std::abs(best - rate))
                    best = *r;
            }
            rate = best;
        }
        enc->sample_rate = rate;
        int channels = m_config.channels > 0 ? m_config.channels : par->ch_layout.nb_channels;
        AVChannelLayout layout;
        av_channel_layout_default(&layout, channels);
        if (codec->ch_layouts) {
            const AVChannelLayout* chosen = nullptr;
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
        av_channel_layout_uninit(&layout);
        enc->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        enc->time_base = AVRational { 1, enc->sample_rate };
        if (m_config.audioBitRate > 0) {
            enc->bit_rate = m_config.audioBitRate;
        } else if (!strcmp(codec->name, "aac") || !strcmp(codec->name, "libmp3lame")) {
            enc->bit_rate = quality == 0 ? 96000 : 128000 * std::max(1, enc->ch_layout.nb_channels) / 2;
        }
    }
    if (fmt->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (!m_config.optionString.empty()) {
        const int parsed = av_dict_parse_string(&opts, m_config.optionString.c_str(), "=", ":,", 0);
        if (parsed < 0) {
            av_dict_free(&opts);
            avcodec_free_context(&enc);
            return m_error.ffFail("encoder options \"" + m_config.optionString + "\"", parsed);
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
    if (ret < 0) {
        avcodec_free_context(&enc);
        return m_error.ffFail(std::string("opening the encoder ") + codec->name, ret);
    }
    m.out = out.addStream(m.kind, enc);
    if (m.out < 0) {
        avcodec_free_context(&enc);
        return false;
    }
    AVStream* st = out.streams()[static_cast<size_t>(m.out)].stream;
    if (avcodec_parameters_from_context(st->codecpar, enc) < 0)
        return false;
    if (id == AV_CODEC_ID_HEVC && out.isMovFamily())
        st->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
    st->time_base = enc->time_base;
    if (video) {
        st->avg_frame_rate = enc->framerate;
        st->sample_aspect_ratio = enc->sample_aspect_ratio;
    }
    st->disposition = in->disposition & ~AV_DISPOSITION_ATTACHED_PIC;
    av_dict_copy(&st->metadata, in->metadata, 0);
    av_dict_set(&st->metadata, "encoder", nullptr, 0);
    return true;
}

bool NcConvertTask::matches(NcOutputFile& out, const Map& m, AVStream* in) const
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
    if (m.kind != NcSource::Subtitle && !s.extradata.empty() && p->extradata_size > 0
        && (s.extradata.size() != static_cast<size_t>(p->extradata_size)
            || memcmp(s.extradata.data(), p->extradata, s.extradata.size()) != 0))
        return false;
    return true;
}

bool NcConvertTask::attach(NcOutputFile& out)
{
    if (!m_source.context() || !out.prepared())
        return false;
    if (!m_rangeSet && !setRange(0, 0))
        return false;
    std::vector<int> video, audio, subs;
    if (!selectTracks(video, audio, subs))
        return false;
    if (!video.empty())
        m_rotation = displayRotation(m_source.stream(video.front()));
    for (Map& m : m_maps) {
        avcodec_free_context(&m.decoder);
        avcodec_free_context(&m.subtitleEncoder);
        avfilter_graph_free(&m.graph);
        av_bsf_free(&m.bsf);
    }
    m_maps.clear();
    auto add = [this](int index, int kind, bool external) {
        Map m;
        m.source = index;
        m.kind = kind;
        m.external = external;
        const NcSource& src = external ? m_subtitleFile : m_source;
        m.tb = src.stream(index)->time_base;
        m_maps.push_back(std::move(m));
    };
    for (int i : video)
        add(i, NcSource::Video, false);
    for (int i : audio)
        add(i, NcSource::Audio, false);
    for (int i : subs)
        add(i, NcSource::Subtitle, false);
    if (m_hasSubtitleFile) {
        const auto& fileSubs = m_subtitleFile.tracks(0, NcSource::Subtitle);
        if (!fileSubs.empty())
            add(fileSubs.front(), NcSource::Subtitle, true);
    }

    const bool first = !out.initialized();
    if (first) {
        for (Map& m : m_maps) {
            AVStream* in = (m.external ? m_subtitleFile : m_source).stream(m.source);
            bool ok;
            if (m.kind == NcSource::Subtitle)
                ok = createSubtitleStream(out, m, in);
            else
                ok = m_lossless ? createCopyStream(out, m, in) : createEncoder(out, m, in);
            if (!ok)
                return false;
            NcOutputFile::Stream& s = out.streams()[static_cast<size_t>(m.out)];
            const AVCodecParameters* p = in->codecpar;
            s.codecId = p->codec_id;
            s.width = p->width;
            s.height = p->height;
            s.sampleRate = p->sample_rate;
            s.channels = p->ch_layout.nb_channels;
            if (p->extradata_size > 0)
                s.extradata.assign(p->extradata, p->extradata + p->extradata_size);
        }
        if (!m_lossless) {
            for (const std::string& key : optionKeys()) {
                if (!m_knownOptions.count(key))
                    return m_error.fail("no encoder knows the option \"" + key + "\"");
            }
        }
        std::map<std::string, std::string> meta;
        const AVDictionaryEntry* e = nullptr;
        while ((e = av_dict_get(m_source.context()->metadata, "", e, AV_DICT_IGNORE_SUFFIX)))
            meta[e->key] = e->value;
        for (const char* key : { "major_brand", "minor_version", "compatible_brands", "encoder" })
            meta.erase(key);
        for (const auto& kv : m_config.metadata)
            meta[kv.first] = kv.second;
        out.setMetadata(meta);
        if (!out.initOutput())
            return false;
    } else if (!m_lossless) {
        // A later encoding task feeds each of the output's streams from its first track of that kind,
        // or with black pictures or silence where the source has none; further tracks are left out.
        std::vector<Map> maps;
        for (size_t i = 0; i < out.streams().size(); ++i) {
            const NcOutputFile::Stream& os = out.streams()[i];
            if (!os.encoder)
                return false;
            auto it = std::find_if(
                m_maps.begin(), m_maps.end(), [&](const Map& m) { return m.kind == os.kind && m.out < 0; });
            Map m;
            if (it != m_maps.end()) {
                it->out = static_cast<int>(i);
                m = std::move(*it);
            } else {
                m.kind = os.kind;
                m.generated = true;
                m.out = static_cast<int>(i);
            }
            maps.push_back(std::move(m));
        }
        m_maps = std::move(maps);
    } else {
        // A later task feeds the streams the first one made, one for one and in the same order.
        if (m_maps.size() != out.streams().size())
            return false;
        for (size_t i = 0; i < m_maps.size(); ++i) {
            Map& m = m_maps[i];
            m.out = static_cast<int>(i);
            if (out.streams()[i].kind != m.kind)
                return false;
            AVStream* in = (m.external ? m_subtitleFile : m_source).stream(m.source);
            if (!matches(out, m, in))
                return false;
            if (m_lossless && m.kind == NcSource::Video && !openBitstreamFilter(out, m, in))
                return false;
            if (m.kind == NcSource::Subtitle && !m_lossless)
                return false;
            if (m.kind == NcSource::Subtitle) {
                const AVCodecID target = out.streams()[i].stream->codecpar->codec_id;
                if (target != in->codecpar->codec_id) {
                    // Converted text subtitles: the same conversion again.
                    if (!openDecoder(m, in))
                        return false;
                    const AVCodec* enc = avcodec_find_encoder(target);
                    m.subtitleEncoder = enc ? avcodec_alloc_context3(enc) : nullptr;
                    if (!m.subtitleEncoder)
                        return false;
                    m.subtitleEncoder->time_base = kMicros;
                    if (avcodec_open2(m.subtitleEncoder, enc, nullptr) < 0)
                        return false;
                }
            }
        }
    }
    if (!m_lossless) {
        for (Map& m : m_maps) {
            if (m.kind == NcSource::Subtitle)
                continue;
            if (m.generated) {
                if (!buildGenerator(out, m))
                    return false;
                continue;
            }
            AVStream* in = m_source.stream(m.source);
            if (!openDecoder(m, in) || !buildFilter(out, m, in))
                return false;
        }
    }
    return true;
}

bool NcConvertTask::buildGenerator(NcOutputFile& out, Map& m)
{
    if (m_length == 0)
        return false; // a source of unknown length gives no length to fill
    AVCodecContext* enc = out.streams()[static_cast<size_t>(m.out)].encoder;
    // As long as this task's edited part: the speed change shortens or lengthens it.
    const double lengthSec = static_cast<double>(m_length) / 1e6 / NcEditGraph::speedFactor(editSettings());
    char chain[512];
    if (m.kind == NcSource::Video) {
        snprintf(chain, sizeof chain, "color=c=black:s=%dx%d:r=%d/%d:d=%.6f,setsar=1,format=pix_fmts=%s",
            enc->width, enc->height, enc->framerate.num, enc->framerate.den, lengthSec,
            av_get_pix_fmt_name(enc->pix_fmt));
    } else {
        char layout[128] = "";
        av_channel_layout_describe(&enc->ch_layout, layout, sizeof layout);
        snprintf(chain, sizeof chain, "anullsrc=r=%d:cl=%s,atrim=end=%.6f,aformat=sample_fmts=%s",
            enc->sample_rate, layout, lengthSec, av_get_sample_fmt_name(enc->sample_fmt));
    }
    m.graph = avfilter_graph_alloc();
    if (!m.graph)
        return false;
    const AVFilter* sinkFilter
        = avfilter_get_by_name(m.kind == NcSource::Video ? "buffersink" : "abuffersink");
    if (avfilter_graph_create_filter(&m.sink, sinkFilter, "out", nullptr, nullptr, m.graph) < 0)
        return false;
    AVFilterInOut* inputs = avfilter_inout_alloc();
    if (!inputs)
        return false;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m.sink;
    AVFilterInOut* outputs = nullptr;
    const int ret = avfilter_graph_parse_ptr(m.graph, chain, &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (ret < 0 || avfilter_graph_config(m.graph, nullptr) < 0)
        return false;
    if (m.kind == NcSource::Audio && !(enc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)
        && enc->frame_size > 0)
        av_buffersink_set_frame_size(m.sink, static_cast<unsigned>(enc->frame_size));
    return true;
}

NcEditSettings NcConvertTask::editSettings() const
{
    NcEditSettings s = NcEditSettings::fromConfig(m_config);
    // A re-encoded output shows its subtitle in the picture: the chosen file, else the video's closed
    // captions when chosen, else the chosen track.
    if (s.subtitleFile.empty() && m_config.closedCaptions && m_source.context()) {
        s.subtitleSource = m_source.context()->url ? m_source.context()->url : "";
        s.subtitleSourceStartUs = m_source.startTime();
        s.closedCaptions = true;
    } else if (s.subtitleFile.empty() && m_config.subtitleIndex >= 0 && m_source.context()) {
        const auto& subs = m_source.tracks(m_config.program, NcSource::Subtitle);
        if (static_cast<size_t>(m_config.subtitleIndex) < subs.size()) {
            s.subtitleSource = m_source.context()->url ? m_source.context()->url : "";
            s.subtitleStream = subs[static_cast<size_t>(m_config.subtitleIndex)];
            s.subtitleSourceStartUs = m_source.startTime();
        }
    }
    return s;
}

bool NcConvertTask::buildFilter(NcOutputFile& out, Map& m, AVStream* in)
{
    AVCodecContext* enc = out.streams()[static_cast<size_t>(m.out)].encoder;
    AVCodecContext* dec = m.decoder;
    NcEditSettings settings = editSettings();
    if (m.kind == NcSource::Video && !m.external)
        settings.captionStream = m.source; // the captions ride in the picture being converted
    NcEditGraph graph;
    graph.setInterrupt(NcGlobal::interruptCallback()); // the abort switch ends long subtitle reads
    bool ok;
    if (m.kind == NcSource::Video) {
        NcEditGraph::Video v;
        v.width = dec->width;
        v.height = dec->height;
        v.pixFmt = dec->pix_fmt;
        v.sar = dec->sample_aspect_ratio;
        v.displayRotation = m_rotation;
        v.outWidth = enc->width;
        v.outHeight = enc->height;
        v.outPixFmt = enc->pix_fmt;
        v.outRate = enc->framerate;
        ok = graph.buildVideo(settings, v, static_cast<int64_t>(m_start), static_cast<int64_t>(m_length));
        const AVRational rate = frameRateOf(in);
        m.frameDuration = av_rescale_q(1, av_inv_q(rate), kMicros);
    } else {
        NcEditGraph::Audio a;
        a.sampleRate = dec->sample_rate;
        a.sampleFmt = dec->sample_fmt;
        a.layout = dec->ch_layout;
        a.outSampleRate = enc->sample_rate;
        a.outSampleFmt = enc->sample_fmt;
        a.outLayout = enc->ch_layout;
        ok = graph.buildAudio(settings, a, static_cast<int64_t>(m_start), static_cast<int64_t>(m_length));
    }
    if (!ok) {
        av_log(nullptr, AV_LOG_ERROR, "edit graph: %s\n", graph.error().c_str());
        return false;
    }
    m.src = graph.source();
    m.sink = graph.sink();
    m.graph = graph.release();
    m.adapter = std::make_unique<NcFrameAdapter>();
    if (m.kind == NcSource::Video) {
        m.adapter->setVideo(dec->width, dec->height, dec->pix_fmt, dec->sample_aspect_ratio);
    } else {
        m.graphRate = dec->sample_rate;
        if (!m.adapter->setAudio(dec->sample_rate, dec->sample_fmt, dec->ch_layout))
            return m_error.fail("out of memory");
    }
    if (m.kind == NcSource::Audio && !(enc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)
        && enc->frame_size > 0)
        av_buffersink_set_frame_size(m.sink, static_cast<unsigned>(enc->frame_size));
    return true;
}

std::vector<std::string> NcConvertTask::optionKeys() const
{
    std::vector<std::string> keys;
    AVDictionary* opts = nullptr;
    if (!m_config.optionString.empty()
        && av_dict_parse_string(&opts, m_config.optionString.c_str(), "=", ":,", 0) >= 0) {
        const AVDictionaryEntry* e = nullptr;
        while ((e = av_dict_get(opts, "", e, AV_DICT_IGNORE_SUFFIX)))
            keys.emplace_back(e->key);
    }
    av_dict_free(&opts);
    return keys;
}

NcConvertTask::Map* NcConvertTask::mapFor(int sourceIndex, bool external)
{
    for (Map& m : m_maps) {
        if (m.source == sourceIndex && m.external == external)
            return &m;
    }
    return nullptr;
}

bool NcConvertTask::seekToStart(const std::atomic<bool>& stop)
{
    if (m_start == 0)
        return true;
    AVFormatContext* ic = m_source.context();
    const int64_t base = m_source.startTime();
    const int64_t target = base + static_cast<int64_t>(m_start);
    // The track that must begin at or before the start: the video's key frame, else the sound.
    const Map* lead = nullptr;
    for (const Map& m : m_maps) {
        if (m.kind == NcSource::Video && !m.external && !m.generated)
            lead = &m;
    }
    for (const Map& m : m_maps) {
        if (!lead && m.kind == NcSource::Audio && !m.external && !m.generated)
            lead = &m;
    }
    auto seekTo = [&](int64_t t) -> bool {
        int r;
        if (t <= base) {
            // The very start: by bytes for streams (MPEG-TS/PS), whose timestamp seek may land behind the
            // first key frame.
            if ((ic->iformat->flags & AVFMT_TS_DISCONT) && av_seek_frame(ic, -1, 0, AVSEEK_FLAG_BYTE) >= 0)
                return true;
            t = base;
        }
        r = avformat_seek_file(ic, -1, INT64_MIN, t, t, 0);
        if (r < 0)
            r = av_seek_frame(ic, -1, t, AVSEEK_FLAG_BACKWARD);
        if (r < 0)
            return m_error.ffFail("seeking to " + std::to_string(t - base) + " us", r);
        return true;
    };
    // Seeking lands on the key frame at or before the target where the container has an index; others
    // (transport streams) may land after it: then the seek goes back further, twice as far each time,
    // until the lead track's first key frame comes at or before the start, or back to the very start.
    PacketPtr pkt(av_packet_alloc());
    if (!pkt)
        return m_error.fail("out of memory");
    int64_t backoff = 0;
    while (true) {
        const int64_t t = target - backoff;
        if (!seekTo(t))
            return false;
        if (t <= base || !lead)
            return true;
        bool late = false;
        while (true) {
            if (stop)
                return false;
            const int r = av_read_frame(ic, pkt.get());
            if (r == AVERROR_EOF || (r < 0 && avio_feof(ic->pb))) {
                late = true; // no key frame after the seek at all
                break;
            }
            if (r < 0)
                return m_error.ffFail("reading the source at the cut start", r);
            const bool mine = pkt->stream_index == lead->source;
            const bool key = pkt->flags & AV_PKT_FLAG_KEY;
            const int64_t ptsUs = toMicros(pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts, lead->tb);
            const int64_t dtsUs = toMicros(pkt->dts != AV_NOPTS_VALUE ? pkt->dts : pkt->pts, lead->tb);
            av_packet_unref(pkt.get());
            if (!mine || ptsUs == AV_NOPTS_VALUE)
                continue;
            if (key) {
                late = ptsUs > target;
                break;
            }
            if (dtsUs > target) {
                late = true; // past the start before any key frame
                break;
            }
        }
        if (!late)
            return seekTo(t);
        backoff = backoff == 0 ? 1000000 : backoff * 2;
    }
}

void NcConvertTask::chaptersTo(NcOutputFile& out, int64_t offsetUs, int64_t originUs) const
{
    // originUs: the source time (from its start) that becomes the task's time 0.
    const int64_t start = originUs;
    const int64_t end = m_length > 0 ? static_cast<int64_t>(m_start + m_length) : INT64_MAX;
    if (!m_config.chapters.empty()) {
        // The program hands chapters already relative to the range.
        for (const NcConvertConfig::Chapter& c : m_config.chapters) {
            if (c.duration > 0)
                out.addChapter(offsetUs + static_cast<int64_t>(c.start),
                    offsetUs + static_cast<int64_t>(c.start + c.duration), c.title);
        }
        return;
    }
    const AVFormatContext* ic = m_source.context();
    for (unsigned i = 0; i < ic->nb_chapters; ++i) {
        const AVChapter* c = ic->chapters[i];
        int64_t cs = av_rescale_q(c->start, c->time_base, kMicros) - m_source.startTime();
        int64_t ce = av_rescale_q(c->end, c->time_base, kMicros) - m_source.startTime();
        cs = std::max(cs, start);
        ce = std::min(ce, end);
        if (ce <= cs)
            continue;
        const AVDictionaryEntry* t = av_dict_get(c->metadata, "title", nullptr, 0);
        out.addChapter(offsetUs + cs - start, offsetUs + ce - start, t ? t->value : "");
    }
}

bool NcConvertTask::run(NcOutputFile& out, const std::atomic<bool>& stop, std::atomic<uint64_t>& position)
{
    if (m_maps.empty() || !out.initialized())
        return false;
    const bool ok = m_lossless ? runCopy(out, stop, position) : runEncode(out, stop, position);
    if (ok && !stop)
        advance(position, m_length);
    return ok && !stop;
}

// ---- Stream copy ----

bool NcConvertTask::writeCopy(NcOutputFile& out, Map& m, AVPacket* pkt, int64_t keyUs)
{
    const int64_t shift = av_rescale_q(keyUs - m_offsetUs, kMicros, m.tb);
    if (pkt->pts != AV_NOPTS_VALUE)
        pkt->pts -= shift;
    if (pkt->dts != AV_NOPTS_VALUE)
        pkt->dts -= shift;
    pkt->pos = -1;
    if (!m.bsf)
        return out.write(m.out, pkt, m.tb);
    if (av_bsf_send_packet(m.bsf, pkt) < 0) {
        av_packet_unref(pkt);
        return false;
    }
    while (true) {
        const int ret = av_bsf_receive_packet(m.bsf, pkt);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return true;
        if (ret < 0 || !out.write(m.out, pkt, m.tb))
            return false;
    }
}

bool NcConvertTask::writeSubtitle(NcOutputFile& out, Map& m, AVPacket* pkt, int64_t keyUs)
{
    // Closed captions are a stream of screen commands: every packet counts for what shows later, and a
    // caption's times are only known when the screen changes.
    if (isCaption(m)) {
        if (pkt->pts != AV_NOPTS_VALUE)
            m.captionEndUs = std::max(m.captionEndUs,
                toMicros(pkt->pts, m.tb) + (pkt->duration > 0 ? toMicros(pkt->duration, m.tb) : 0));
        return decodeCue(out, m, pkt, keyUs, AV_NOPTS_VALUE, 0);
    }
    // A subtitle shown across the start keeps its part inside the range.
    int64_t pts = toMicros(pkt->pts, m.tb);
    int64_t dur = pkt->duration > 0 ? toMicros(pkt->duration, m.tb) : 0;
    if (pts != AV_NOPTS_VALUE && pts < keyUs) {
        if (dur <= 0 || pts + dur <= keyUs) {
            av_packet_unref(pkt);
            return true;
        }
        dur -= keyUs - pts;
        pts = keyUs;
        pkt->pts = pkt->dts = av_rescale_q(pts, kMicros, m.tb);
        pkt->duration = av_rescale_q(dur, kMicros, m.tb);
    }
    if (!m.subtitleEncoder)
        return writeCopy(out, m, pkt, keyUs);
    return decodeCue(out, m, pkt, keyUs, pts, dur);
}

bool NcConvertTask::isCaption(const Map& m)
{
    return m.subtitleEncoder && m.decoder && m.decoder->codec_id == AV_CODEC_ID_EIA_608;
}

bool NcConvertTask::decodeCue(
    NcOutputFile& out, Map& m, AVPacket* pkt, int64_t keyUs, int64_t showUs, int64_t lengthUs)
{
    AVSubtitle sub;
    int got = 0;
    const int ret = avcodec_decode_subtitle2(m.decoder, &sub, &got, pkt);
    av_packet_unref(pkt);
    if (ret < 0 || !got)
        return true; // an undecodable subtitle is left out, the run goes on
    bool ok = true;
    uint8_t buf[65536];
    if (sub.num_rects > 0) {
        // Without the packet's times (captions) the cue's own count; those are in microseconds.
        if (showUs == AV_NOPTS_VALUE)
            showUs = sub.pts == AV_NOPTS_VALUE ? keyUs : sub.pts + int64_t(sub.start_display_time) * 1000;
        if (lengthUs <= 0)
            lengthUs = static_cast<int64_t>(sub.end_display_time) * 1000;
        if (showUs < keyUs) {
            lengthUs -= keyUs - showUs;
            showUs = keyUs;
        }
        if (lengthUs <= 0) {
            avsubtitle_free(&sub);
            return true; // over before the range starts
        }
        sub.pts = showUs - keyUs + m_offsetUs;
        sub.end_display_time = static_cast<uint32_t>(std::max<int64_t>(lengthUs / 1000, 1));
        sub.start_display_time = 0;
        const int size = avcodec_encode_subtitle(m.subtitleEncoder, buf, sizeof buf, &sub);
        if (size > 0) {
            AVPacket* outPkt = av_packet_alloc();
            if (outPkt && av_new_packet(outPkt, size) == 0) {
                memcpy(outPkt->data, buf, static_cast<size_t>(size));
                outPkt->pts = outPkt->dts = sub.pts;
                outPkt->duration = lengthUs;
                ok = out.write(m.out, outPkt, kMicros);
            }
            av_packet_free(&outPkt);
        }
    }
    avsubtitle_free(&sub);
    return ok;
}

bool NcConvertTask::copyCaptionTrack(
    NcOutputFile& out, Map& m, int64_t keyUs, int64_t endUs, const std::atomic<bool>& stop)
{
    // A caption shown at the start may have been loaded long before it: the track is read from well
    // before the start, and what ends before it is left out by the cue writer.
    constexpr int64_t kLeadInUs = 30000000;
    NcSource again;
    if (!again.open(m_sourcePath, m_sourceDisc, m_sourceStop))
        return false;
    AVFormatContext* ic = again.context();
    if (m.source < 0 || static_cast<unsigned>(m.source) >= ic->nb_streams)
        return false;
    for (unsigned i = 0; i < ic->nb_streams; ++i)
        ic->streams[i]->discard = static_cast<int>(i) == m.source ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    const int64_t from = keyUs - kLeadInUs;
    if (from > again.startTime()) {
        const int64_t ts = av_rescale_q(from, kMicros, m.tb);
        avformat_seek_file(ic, m.source, INT64_MIN, ts, ts, 0); // on failure: from the start
    }
    PacketPtr pkt(av_packet_alloc());
    if (!pkt)
        return false;
    bool ok = true;
    while (ok && !stop && av_read_frame(ic, pkt.get()) >= 0) {
        if (pkt->stream_index != m.source) {
            av_packet_unref(pkt.get());
            continue;
        }
        if (pkt->pts != AV_NOPTS_VALUE && toMicros(pkt->pts, m.tb) >= endUs) {
            av_packet_unref(pkt.get());
            break;
        }
        ok = writeSubtitle(out, m, pkt.get(), keyUs);
    }
    return ok && !stop && flushCaptions(out, m, keyUs, endUs);
}

bool NcConvertTask::flushCaptions(NcOutputFile& out, Map& m, int64_t keyUs, int64_t endUs)
{
    if (!isCaption(m) || m.captionEndUs == INT64_MIN)
        return true;
    // "Erase displayed memory" at the end hands out the caption still on screen.
    static const uint8_t kErase[3] = { 0xFC, 0x94, 0x2C };
    AVPacket* pkt = av_packet_alloc();
    if (!pkt || av_new_packet(pkt, 3) < 0) {
        av_packet_free(&pkt);
        return false;
    }
    memcpy(pkt->data, kErase, 3);
    pkt->pts = pkt->dts = av_rescale_q(std::min(endUs, m.captionEndUs), kMicros, m.tb);
    const bool ok = decodeCue(out, m, pkt, keyUs, AV_NOPTS_VALUE, 0);
    av_packet_free(&pkt);
    return ok;
}

bool NcConvertTask::runCopy(NcOutputFile& out, const std::atomic<bool>& stop, std::atomic<uint64_t>& position)
{
    AVFormatContext* ic = m_source.context();
    const int64_t base = m_source.startTime();
    const int64_t startUs = base + static_cast<int64_t>(m_start);
    const int64_t endUs = m_length > 0 ? startUs + static_cast<int64_t>(m_length) : INT64_MAX;

    Map* video = nullptr;
    for (Map& m : m_maps) {
        if (m.kind == NcSource::Video && !m.external)
            video = &m;
    }
    // Only the chosen streams are read; a caption track is read apart, from well before the start.
    for (unsigned i = 0; i < ic->nb_streams; ++i) {
        const Map* m = mapFor(static_cast<int>(i), false);
        ic->streams[i]->discard = m && !isCaption(*m) ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    if (!seekToStart(stop))
        return false;

    PacketPtr pkt(av_packet_alloc());
    if (!pkt)
        return false;
    std::deque<AVPacket*> held; // read before the start key frame is certain
    std::deque<AVPacket*> tail; // video past the end, written only if a frame before the end follows
    auto freeAll = [](std::deque<AVPacket*>& q) {
        for (AVPacket* p : q)
            av_packet_free(&p);
        q.clear();
    };
    // Without video the range starts with the sound packet that holds the start.
    Map* primary = video;
    for (Map& m : m_maps) {
        if (!primary && m.kind == NcSource::Audio && !m.external)
            primary = &m;
    }
    int64_t keyUs = AV_NOPTS_VALUE;
    bool keyFinal = false;
    bool ok = true;
    bool offsetSet = false;

    auto chooseOffset = [&]() -> bool {
        // Where this task starts in the output: after everything already written, far enough that no
        // stream's decode times step back.
        int64_t offset = out.end();
        for (AVPacket* p : held) {
            Map* m = mapFor(p->stream_index, false);
            if (!m || p->dts == AV_NOPTS_VALUE)
                continue;
            const NcOutputFile::Stream& s = out.streams()[static_cast<size_t>(m->out)];
            if (s.lastDts == INT64_MIN)
                continue;
            const int64_t lastUs = toMicros(s.lastDts, s.stream->time_base);
            const int64_t relUs = toMicros(p->dts, m->tb) - keyUs;
            offset = std::max(offset, lastUs + 1 - relUs);
        }
        m_offsetUs = offset;
        offsetSet = true;
        chaptersTo(out, m_offsetUs, keyUs - base);
        return out.headerWritten() || out.writeHeader();
    };

    auto emit = [&](AVPacket* p) -> bool {
        Map* m = mapFor(p->stream_index, false);
        const int64_t ptsUs = toMicros(p->pts != AV_NOPTS_VALUE ? p->pts : p->dts, m->tb);
        if (m->kind == NcSource::Subtitle)
            return writeSubtitle(out, *m, p, keyUs);
        if (ptsUs != AV_NOPTS_VALUE && ptsUs >= keyUs)
            advance(position,
                static_cast<uint64_t>(std::min<int64_t>(ptsUs - keyUs, static_cast<int64_t>(m_length))));
        return writeCopy(out, *m, p, keyUs);
    };

    auto release = [&](AVPacket* p) -> bool {
        // Packets held until the key frame is known: those before it are dropped.
        Map* m = mapFor(p->stream_index, false);
        const int64_t ptsUs = toMicros(p->pts != AV_NOPTS_VALUE ? p->pts : p->dts, m->tb);
        if (m->kind != NcSource::Subtitle && ptsUs != AV_NOPTS_VALUE && ptsUs < keyUs) {
            av_packet_free(&p);
            return true;
        }
        AVPacket* q = p;
        const bool r = emit(q);
        av_packet_free(&p);
        return r;
    };

    auto finishStart = [&]() -> bool {
        keyFinal = true;
        if (keyUs == AV_NOPTS_VALUE)
            keyUs = startUs;
        bool r = chooseOffset();
        while (!held.empty() && r) {
            AVPacket* p = held.front();
            held.pop_front();
            r = release(p);
        }
        freeAll(held);
        return r;
    };

    // Demuxers of containers without decode times (Matroska with B-frames) leave the first pictures'
    // decode times open; they are filled in backwards from the first one given, one frame apart.
    std::deque<AVPacket*> ready;
    std::deque<AVPacket*> undated;
    bool eof = false;
    auto nextPacket = [&]() -> int {
        while (ready.empty()) {
            if (eof) {
                if (undated.empty())
                    return AVERROR_EOF;
                ready.swap(undated);
                break;
            }
            const int r = av_read_frame(ic, pkt.get());
            if (r == AVERROR_EOF || (r < 0 && avio_feof(ic->pb))) {
                eof = true;
                continue;
            }
            if (r < 0)
                return r;
            if (pkt->flags & AV_PKT_FLAG_CORRUPT) {
                av_packet_unref(pkt.get()); // a damaged packet (cut-off end) is left out
                continue;
            }
            AVPacket* p = av_packet_clone(pkt.get());
            av_packet_unref(pkt.get());
            if (!p)
                return AVERROR(ENOMEM);
            const bool isVideo = video && p->stream_index == video->source;
            if (isVideo && p->dts == AV_NOPTS_VALUE && p->pts != AV_NOPTS_VALUE) {
                undated.push_back(p);
                continue;
            }
            if (isVideo && !undated.empty()) {
                const int64_t step = p->duration > 0 ? p->duration : av_rescale_q(40000, kMicros, video->tb);
                int64_t n = static_cast<int64_t>(undated.size());
                for (AVPacket* u : undated)
                    u->dts = p->dts - step * n--;
                for (AVPacket* u : undated)
                    ready.push_back(u);
                undated.clear();
            }
            ready.push_back(p);
        }
        AVPacket* p = ready.front();
        ready.pop_front();
        av_packet_move_ref(pkt.get(), p);
        av_packet_free(&p);
        return 0;
    };

    while (ok) {
        if (stop) {
            ok = false;
            break;
        }
        int ret = nextPacket();
        if (ret == AVERROR_EOF)
            break;
        if (ret < 0) {
            ok = false;
            break;
        }
        Map* m = mapFor(pkt->stream_index, false);
        if (!m || m->done || isCaption(*m)) {
            av_packet_unref(pkt.get());
            continue;
        }
        const int64_t ptsUs = toMicros(pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts, m->tb);
        const int64_t dtsUs = toMicros(pkt->dts != AV_NOPTS_VALUE ? pkt->dts : pkt->pts, m->tb);

        if (!keyFinal) {
            if (m == video) {
                if (pkt->flags & AV_PKT_FLAG_KEY) {
                    if (keyUs == AV_NOPTS_VALUE || (ptsUs != AV_NOPTS_VALUE && ptsUs <= startUs)) {
                        // A later key frame still at or before the start: begin there instead.
                        keyUs = ptsUs == AV_NOPTS_VALUE ? startUs : ptsUs;
                        for (AVPacket* p : held)
                            av_packet_free(&p);
                        held.clear();
                    }
                } else if (keyUs == AV_NOPTS_VALUE) {
                    av_packet_unref(pkt.get()); // nothing decodable before the first key frame
                    continue;
                }
            } else if (m == primary) {
                const int64_t durUs = pkt->duration > 0 ? toMicros(pkt->duration, m->tb) : 0;
                const bool before
                    = ptsUs != AV_NOPTS_VALUE && (durUs > 0 ? ptsUs + durUs <= startUs : ptsUs < startUs);
                if (before) {
                    av_packet_unref(pkt.get());
                    continue;
                }
                keyUs = ptsUs == AV_NOPTS_VALUE ? startUs : ptsUs;
            }
            AVPacket* copy = av_packet_clone(pkt.get());
            av_packet_unref(pkt.get());
            if (!copy) {
                ok = false;
                break;
            }
            held.push_back(copy);
            if ((m == video && keyUs != AV_NOPTS_VALUE
                    && ((dtsUs != AV_NOPTS_VALUE && dtsUs > startUs) || keyUs > startUs))
                || (m == primary && m != video))
                ok = finishStart();
            continue;
        }

        if (m == video) {
            if (dtsUs != AV_NOPTS_VALUE && dtsUs >= endUs) {
                m->done = true;
                freeAll(tail);
                av_packet_unref(pkt.get());
            } else if (ptsUs != AV_NOPTS_VALUE && ptsUs >= endUs) {
                tail.push_back(av_packet_clone(pkt.get()));
                av_packet_unref(pkt.get());
            } else {
                // A frame inside the range: what it may refer to goes out first.
                while (ok && !tail.empty()) {
                    AVPacket* p = tail.front();
                    tail.pop_front();
                    ok = p && emit(p);
                    av_packet_free(&p);
                }
                if (ok) {
                    if (ptsUs != AV_NOPTS_VALUE && ptsUs < keyUs)
                        av_packet_unref(pkt.get()); // leading pictures of an open GOP
                    else
                        ok = emit(pkt.get());
                }
            }
        } else {
            if (ptsUs != AV_NOPTS_VALUE && ptsUs >= endUs) {
                m->done = true;
                av_packet_unref(pkt.get());
            } else if (m->kind != NcSource::Subtitle && ptsUs != AV_NOPTS_VALUE && ptsUs < keyUs) {
                av_packet_unref(pkt.get());
            } else {
                ok = emit(pkt.get());
            }
        }
        bool allDone = true;
        for (const Map& x : m_maps) {
            if (x.kind != NcSource::Subtitle && !x.external && !x.done)
                allDone = false;
        }
        if (allDone)
            break;
    }
    if (ok && !stop && !keyFinal)
        ok = finishStart();
    if (ok && !offsetSet)
        ok = chooseOffset();
    freeAll(held);
    freeAll(tail);
    freeAll(ready);
    freeAll(undated);
    if (!ok || stop)
        return false;
    for (Map& m : m_maps) {
        if (!m.external && isCaption(m) && !copyCaptionTrack(out, m, keyUs, endUs, stop))
            return false;
    }

    // The subtitle file's entries inside the range.
    for (Map& m : m_maps) {
        if (!m.external)
            continue;
        AVFormatContext* sc = m_subtitleFile.context();
        while (ok && !stop) {
            const int ret = av_read_frame(sc, pkt.get());
            if (ret < 0)
                break;
            if (pkt->stream_index != m.source) {
                av_packet_unref(pkt.get());
                continue;
            }
            const int64_t ptsUs = toMicros(pkt->pts, m.tb);
            const int64_t keyRel = keyUs - base; // the file's times count from the source's start
            if (ptsUs != AV_NOPTS_VALUE && ptsUs >= endUs - base) {
                av_packet_unref(pkt.get());
                break;
            }
            ok = writeSubtitle(out, m, pkt.get(), keyRel);
        }
        if (ok && !stop)
            ok = flushCaptions(out, m, keyUs - base, endUs == INT64_MAX ? endUs : endUs - base);
    }
    return ok && !stop;
}

// ---- Re-encoding ----

bool NcConvertTask::drainFilter(NcOutputFile& out, Map& m, AVFrame* frame)
{
    NcOutputFile::Stream& s = out.streams()[static_cast<size_t>(m.out)];
    AVCodecContext* enc = s.encoder;
    const AVRational sinkTb = av_buffersink_get_time_base(m.sink);
    const int64_t base = m.ptsBase;
    while (true) {
        const int ret = av_buffersink_get_frame(m.sink, frame);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return true;
        if (ret < 0)
            return false;
        int64_t pts = frame->pts == AV_NOPTS_VALUE ? 0 : av_rescale_q(frame->pts, sinkTb, enc->time_base);
        pts += base;
        if (pts < s.nextPts)
            pts = s.nextPts;
        frame->pts = pts;
        frame->pict_type = AV_PICTURE_TYPE_NONE;
        const int64_t step = m.kind == NcSource::Video ? 1 : frame->nb_samples;
        s.nextPts = pts + step;
        const bool ok = out.encode(m.out, frame);
        av_frame_unref(frame);
        if (!ok)
            return false;
    }
}

bool NcConvertTask::decodeTo(
    NcOutputFile& out, Map& m, AVPacket* pkt, AVFrame* frame, std::atomic<uint64_t>& position)
{
    int ret = avcodec_send_packet(m.decoder, pkt);
    if (ret < 0 && ret != AVERROR_EOF && ret != AVERROR(EAGAIN))
        return pkt != nullptr; // a damaged packet is skipped, as players do
    const int64_t startUs = m_source.startTime() + static_cast<int64_t>(m_start);
    const int64_t lengthUs = m_length > 0 ? static_cast<int64_t>(m_length) : INT64_MAX;
    while (true) {
        ret = avcodec_receive_frame(m.decoder, frame);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return true;
        if (ret < 0)
            return false;
        const int64_t ts
            = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
        const int64_t rel = ts == AV_NOPTS_VALUE ? 0 : toMicros(ts, m.tb) - startUs;
        if (m.kind == NcSource::Video) {
            // The frame shown at a cut point is the one nearest to it.
            const int64_t half = m.frameDuration / 2;
            if (rel < -half || m.done) {
                av_frame_unref(frame);
                continue;
            }
            if (rel >= lengthUs - half) {
                m.done = true;
                av_frame_unref(frame);
                continue;
            }
            advance(position, static_cast<uint64_t>(std::max<int64_t>(0, rel)));
            frame->pts = rel;
        } else {
            if (m.done) {
                av_frame_unref(frame);
                continue;
            }
            if (rel >= lengthUs) {
                m.done = true;
                av_frame_unref(frame);
                continue;
            }
            advance(position, static_cast<uint64_t>(std::max<int64_t>(0, rel)));
            frame->pts = av_rescale_q(rel, kMicros, AVRational { 1, m.graphRate });
        }
        // Captions burned into the picture are not carried a second time as caption data; otherwise
        // the encoder keeps them.
        if (m.kind == NcSource::Video && m_config.closedCaptions && m_config.subtitleFile.empty())
            av_frame_remove_side_data(frame, AV_FRAME_DATA_A53_CC);
        AVFrame* fed = m.adapter ? m.adapter->adapt(frame) : frame;
        if (!fed) {
            av_frame_unref(frame);
            return m_error.fail(m.adapter->error());
        }
        ret = av_buffersrc_add_frame_flags(m.src, fed, AV_BUFFERSRC_FLAG_KEEP_REF);
        av_frame_unref(frame);
        if (ret < 0)
            return m_error.ffFail("filtering a decoded frame", ret);
        if (!drainFilter(out, m, frame))
            return false;
    }
}

bool NcConvertTask::runEncode(
    NcOutputFile& out, const std::atomic<bool>& stop, std::atomic<uint64_t>& position)
{
    AVFormatContext* ic = m_source.context();
    for (unsigned i = 0; i < ic->nb_streams; ++i)
        ic->streams[i]->discard = mapFor(static_cast<int>(i), false) ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    // Continues after what the output holds (the merger's earlier tasks).
    int64_t offset = out.end();
    for (const NcOutputFile::Stream& s : out.streams()) {
        if (s.encoder)
            offset = std::max(offset, av_rescale_q(s.nextPts, s.encoder->time_base, kMicros));
    }
    m_offsetUs = offset;
    for (Map& m : m_maps) {
        const NcOutputFile::Stream& s = out.streams()[static_cast<size_t>(m.out)];
        if (s.encoder)
            m.ptsBase = std::max(s.nextPts, av_rescale_q(m_offsetUs, kMicros, s.encoder->time_base));
    }
    chaptersTo(out, m_offsetUs, static_cast<int64_t>(m_start));
    if (!out.headerWritten() && !out.writeHeader())
        return false;
    if (!seekToStart(stop))
        return false;

    PacketPtr pkt(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    if (!pkt || !frame)
        return false;
    bool ok = true;
    while (ok) {
        if (stop)
            return false;
        const int ret = av_read_frame(ic, pkt.get());
        if (ret == AVERROR_EOF || (ret < 0 && avio_feof(ic->pb)))
            break;
        if (ret < 0)
            return false;
        Map* m = mapFor(pkt->stream_index, false);
        if (m && !m->done && m->decoder)
            ok = decodeTo(out, *m, pkt.get(), frame.get(), position);
        av_packet_unref(pkt.get());
        bool allDone = true;
        for (const Map& x : m_maps) {
            if (x.decoder && !x.done)
                allDone = false;
        }
        if (allDone)
            break;
    }
    if (!ok || stop)
        return false;
    const int64_t lengthUs = m_length > 0 ? static_cast<int64_t>(m_length) : AV_NOPTS_VALUE;
    for (Map& m : m_maps) {
        if (m.generated) {
            if (!drainFilter(out, m, frame.get()))
                return false;
            continue;
        }
        if (!m.decoder || !m.src)
            continue;
        if (!m.done && !decodeTo(out, m, nullptr, frame.get(), position))
            return false;
        if (AVFrame* rest = m.adapter ? m.adapter->flush() : nullptr) {
            const int r = av_buffersrc_add_frame_flags(m.src, rest, AV_BUFFERSRC_FLAG_KEEP_REF);
            if (r < 0)
                return m_error.ffFail("filtering the last sound", r);
        }
        // The range's end closes the picture and sound at the same time.
        const int64_t endPts = lengthUs == AV_NOPTS_VALUE
            ? AV_NOPTS_VALUE
            : (m.kind == NcSource::Video ? lengthUs
                                         : av_rescale_q(lengthUs, kMicros, AVRational { 1, m.graphRate }));
        if (av_buffersrc_close(m.src, endPts, AV_BUFFERSRC_FLAG_PUSH) < 0
            || !drainFilter(out, m, frame.get()))
            return false;
        if (stop)
            return false;
    }
    return true;
}
