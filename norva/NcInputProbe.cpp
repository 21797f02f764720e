#include "NcInputProbe.h"

#include "NcPictureLimit.h"

#include <algorithm>

namespace {
bool interrupted(const AVIOInterruptCB* interrupt)
{
    return interrupt && interrupt->callback && interrupt->callback(interrupt->opaque);
}

// A file opened to decode its best stream of one kind; everything is freed with it.
struct StreamDecoder
{
    nc::InputPtr fc;
    nc::CodecPtr dec;
    nc::PacketPtr pkt = nc::makePacket();
    nc::FramePtr frame = nc::makeFrame();
    int index = -1;

    // False for a missing or unreadable file, one without such a stream, one it cannot decode, or a
    // picture over the budget.
    bool open(const std::string& path, AVMediaType type, const AVIOInterruptCB* interrupt)
    {
        if (!pkt || !frame || path.empty() || NcInputProbe::open(fc, path, interrupt) < 0)
            return false;
        if (NcPictureLimit::findStreamInfo(fc.get()) < 0)
            return false;
        index = av_find_best_stream(fc.get(), type, -1, -1, nullptr, 0);
        if (index < 0 || !NcPictureLimit::fits(fc->streams[index]->codecpar))
            return false;
        const AVCodec* codec = avcodec_find_decoder(fc->streams[index]->codecpar->codec_id);
        if (!codec)
            return false;
        dec.reset(avcodec_alloc_context3(codec));
        if (!dec || avcodec_parameters_to_context(dec.get(), fc->streams[index]->codecpar) < 0)
            return false;
        NcPictureLimit::limit(dec.get());
        return avcodec_open2(dec.get(), codec, nullptr) >= 0;
    }
};
} // namespace

int NcInputProbe::open(nc::InputPtr& input, const std::string& path, const AVIOInterruptCB* interrupt)
{
    input.reset();
    AVFormatContext* fc = avformat_alloc_context();
    if (!fc)
        return AVERROR(ENOMEM);
    if (interrupt)
        fc->interrupt_callback = *interrupt;
    const int ret = avformat_open_input(&fc, path.c_str(), nullptr, nullptr); // frees the context on failure
    input.reset(fc);
    return ret;
}

bool NcInputProbe::picture(const std::string& path, Picture& pic, const AVIOInterruptCB* interrupt)
{
    StreamDecoder d;
    if (!d.open(path, AVMEDIA_TYPE_VIDEO, interrupt))
        return false;
    int packets = 0;
    bool got = false;
    while (packets < kMaxPictureFrames && !interrupted(interrupt)
        && av_read_frame(d.fc.get(), d.pkt.get()) >= 0) {
        if (d.pkt->stream_index == d.index) {
            ++packets;
            if (!got && avcodec_send_packet(d.dec.get(), d.pkt.get()) >= 0
                && avcodec_receive_frame(d.dec.get(), d.frame.get()) >= 0)
                got = true;
        }
        av_packet_unref(d.pkt.get());
    }
    if (interrupted(interrupt))
        return false;
    if (!got && avcodec_send_packet(d.dec.get(), nullptr) >= 0
        && avcodec_receive_frame(d.dec.get(), d.frame.get()) >= 0)
        got = true;
    if (!got || d.frame->width <= 0 || d.frame->height <= 0)
        return false;
    pic.width = d.frame->width;
    pic.height = d.frame->height;
    pic.frames = std::max(1, packets);
    return true;
}

bool NcInputProbe::sound(const std::string& path, const AVIOInterruptCB* interrupt)
{
    StreamDecoder d;
    if (!d.open(path, AVMEDIA_TYPE_AUDIO, interrupt))
        return false;
    bool got = false;
    for (int n = 0; !got && n < 500 && !interrupted(interrupt) && av_read_frame(d.fc.get(), d.pkt.get()) >= 0;
         ++n) {
        if (d.pkt->stream_index == d.index && avcodec_send_packet(d.dec.get(), d.pkt.get()) >= 0)
            got = avcodec_receive_frame(d.dec.get(), d.frame.get()) >= 0 && d.frame->nb_samples > 0;
        av_packet_unref(d.pkt.get());
    }
    return got;
}
