#include "NcLatePicture.h"

#include "NcAv.h"

#include <algorithm>
#include <cmath>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {
// As the player's search for a first picture: a camera's ten seconds between key frames at 100 Mbit/s.
constexpr int64_t kBoundBytes = int64_t(128) << 20;
// Packets timed for the rate: enough to average out a millisecond time base's rounding.
constexpr size_t kTimedPackets = 24;

struct Late
{
    int index = -1;
    nc::CodecPtr decoder;
    nc::FramePtr picture; // the first one decoded
    std::vector<int64_t> pts;
};

bool lacksFormat(const AVStream* st)
{
    return st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && st->codecpar->codec_id != AV_CODEC_ID_NONE
        && st->codecpar->format < 0 && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

bool rateKnown(const AVStream* st)
{
    const auto fine = [](AVRational r) { return r.num > 0 && r.den > 0 && av_q2d(r) <= 240; };
    return fine(st->avg_frame_rate) || fine(st->r_frame_rate);
}

void decode(Late& s, const AVPacket* pkt)
{
    if (s.picture)
        return;
    if (avcodec_send_packet(s.decoder.get(), pkt) < 0 && pkt)
        return; // a damaged packet: the next one may decode
    nc::FramePtr frame(av_frame_alloc());
    while (frame && avcodec_receive_frame(s.decoder.get(), frame.get()) >= 0) {
        if (frame->format >= 0 && frame->width > 0 && frame->height > 0) {
            s.picture = std::move(frame);
            return;
        }
        av_frame_unref(frame.get());
    }
}

// The rate the packets' times give, as a common rate where it is one within their rounding.
AVRational rateOf(std::vector<int64_t> pts, AVRational tb)
{
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 2)
        return { 0, 1 };
    const double span = static_cast<double>(pts.back() - pts.front()) * av_q2d(tb);
    if (span <= 0)
        return { 0, 1 };
    const double fps = static_cast<double>(pts.size() - 1) / span;
    const AVRational common[] = { { 24000, 1001 }, { 24, 1 }, { 25, 1 }, { 30000, 1001 }, { 30, 1 },
        { 48, 1 }, { 50, 1 }, { 60000, 1001 }, { 60, 1 }, { 15, 1 }, { 12, 1 }, { 10, 1 }, { 5, 1 },
        { 100, 1 }, { 120, 1 } };
    AVRational best { 0, 1 };
    double bestError = 0.002; // under 29.97 against 30
    for (const AVRational r : common) {
        const double error = std::fabs(av_q2d(r) - fps) / fps;
        if (error < bestError) {
            bestError = error;
            best = r;
        }
    }
    if (best.num == 0)
        best = av_d2q(fps, 1000000);
    return best.num > 0 && av_q2d(best) <= 240 ? best : AVRational { 0, 1 };
}

bool backToStart(AVFormatContext* ic)
{
    // Streams (MPEG-TS and -PS) by bytes: a timestamp seek may land behind their first packets.
    if ((ic->iformat->flags & AVFMT_TS_DISCONT) && av_seek_frame(ic, -1, 0, AVSEEK_FLAG_BYTE) >= 0)
        return true;
    // By the sound where there is some: a seek by the picture lands on its first key frame (a Matroska
    // index lists the picture's alone), after the lead of sound.
    const int audio = av_find_best_stream(ic, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audio >= 0) {
        const AVStream* st = ic->streams[audio];
        const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
        if (avformat_seek_file(ic, audio, INT64_MIN, start, start, 0) >= 0)
            return true;
    }
    const int64_t start = ic->start_time != AV_NOPTS_VALUE ? ic->start_time : 0;
    if (avformat_seek_file(ic, -1, INT64_MIN, start, start, 0) >= 0)
        return true;
    return av_seek_frame(ic, -1, start, AVSEEK_FLAG_BACKWARD) >= 0;
}
} // namespace

bool NcLatePicture::needed(const AVFormatContext* ic)
{
    for (unsigned i = 0; i < ic->nb_streams; ++i) {
        if (lacksFormat(ic->streams[i]))
            return true;
    }
    return false;
}

bool NcLatePicture::complete(AVFormatContext* ic)
{
    std::vector<Late> late;
    std::vector<AVDiscard> discard(ic->nb_streams);
    for (unsigned i = 0; i < ic->nb_streams; ++i) {
        AVStream* st = ic->streams[i];
        discard[i] = st->discard;
        const AVCodec* codec = lacksFormat(st) ? avcodec_find_decoder(st->codecpar->codec_id) : nullptr;
        nc::CodecPtr decoder(codec ? avcodec_alloc_context3(codec) : nullptr);
        if (!decoder || avcodec_parameters_to_context(decoder.get(), st->codecpar) < 0)
            continue;
        decoder->pkt_timebase = st->time_base;
        decoder->thread_count = 1; // one picture is wanted: frame threads would only hold it back
        if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
            continue;
        late.push_back(Late { static_cast<int>(i), std::move(decoder), nullptr, {} });
    }
    if (late.empty())
        return true;
    // Only these streams are read: the demuxers skip the others' data.
    for (unsigned i = 0; i < ic->nb_streams; ++i)
        ic->streams[i]->discard = AVDISCARD_ALL;
    for (const Late& s : late)
        ic->streams[s.index]->discard = AVDISCARD_DEFAULT;
    const auto done = [&late] {
        return std::all_of(late.begin(), late.end(),
            [](const Late& s) { return s.picture && s.pts.size() >= kTimedPackets; });
    };
    nc::PacketPtr pkt(av_packet_alloc());
    const int64_t from = ic->pb ? avio_tell(ic->pb) : 0;
    while (pkt && !done() && (!ic->pb || avio_tell(ic->pb) - from < kBoundBytes)) {
        if (av_read_frame(ic, pkt.get()) < 0)
            break; // the end, a damaged tail, or the stop
        for (Late& s : late) {
            if (pkt->stream_index != s.index)
                continue;
            const int64_t t = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
            if (t != AV_NOPTS_VALUE && s.pts.size() < kTimedPackets)
                s.pts.push_back(t);
            decode(s, pkt.get());
        }
        av_packet_unref(pkt.get());
    }
    for (Late& s : late) {
        decode(s, nullptr); // what a decoder with a delay still holds
        AVStream* st = ic->streams[s.index];
        if (s.picture) {
            const AVFrame* f = s.picture.get();
            AVCodecParameters* par = st->codecpar;
            par->format = f->format;
            par->width = f->width;
            par->height = f->height;
            if (par->sample_aspect_ratio.num <= 0 && f->sample_aspect_ratio.num > 0)
                par->sample_aspect_ratio = f->sample_aspect_ratio;
            par->color_range = f->color_range;
            par->color_primaries = f->color_primaries;
            par->color_trc = f->color_trc;
            par->color_space = f->colorspace;
            par->chroma_location = f->chroma_location;
        }
        if (!rateKnown(st)) {
            const AVRational rate = rateOf(s.pts, st->time_base);
            if (rate.num > 0) {
                st->avg_frame_rate = rate;
                st->r_frame_rate = rate;
            }
        }
    }
    for (unsigned i = 0; i < ic->nb_streams; ++i)
        ic->streams[i]->discard = discard[i];
    return backToStart(ic);
}
