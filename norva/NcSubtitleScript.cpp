#include "NcSubtitleScript.h"

#include "NcAssStyle.h"
#include "NcAv.h"
#include "NcCaptionData.h"
#include "NcInputProbe.h"
#include "NcLog.h"
#include "NcPictureLimit.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// Opens a subtitle source and picks its stream (the first subtitle stream when stream is negative);
// every other stream is discarded. index stays -1 when no stream fits.
bool openSubtitleStream(const std::string& path, int stream, const AVIOInterruptCB* interrupt,
    nc::InputPtr& fc, int& index, std::string& why)
{
    const int ret = NcInputProbe::open(fc, path, interrupt);
    if (ret < 0) {
        why = "subtitle file unreadable: " + path + ": " + NcLog::errorText(ret);
        return false;
    }
    index = -1;
    if (NcPictureLimit::findStreamInfo(fc.get()) >= 0) {
        for (unsigned i = 0; i < fc->nb_streams; ++i) {
            const bool sub = fc->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE;
            if (sub && index < 0 && (stream < 0 || static_cast<int>(i) == stream))
                index = static_cast<int>(i);
            else
                fc->streams[i]->discard = AVDISCARD_ALL;
        }
    }
    return true;
}

// A decoder for stream `index` of an opened file; null when it cannot be opened.
nc::CodecPtr openStreamDecoder(const AVStream* st)
{
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    nc::CodecPtr dec(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!dec || avcodec_parameters_to_context(dec.get(), st->codecpar) < 0)
        return nullptr;
    dec->pkt_timebase = st->time_base;
    NcPictureLimit::limit(dec.get());
    if (avcodec_open2(dec.get(), codec, nullptr) < 0)
        return nullptr;
    return dec;
}

// The ASS header a subtitle decoder hands out, with an events section to append to.
std::string scriptHeader(const AVCodecContext* dec)
{
    std::string header = dec->subtitle_header && dec->subtitle_header_size > 0
        ? std::string(reinterpret_cast<const char*>(dec->subtitle_header),
            static_cast<size_t>(dec->subtitle_header_size))
        : std::string("[Script Info]\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n");
    header.erase(std::find(header.begin(), header.end(), '\0'), header.end());
    if (header.find("[Events]") == std::string::npos)
        header += "\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                  "Effect, Text\n";
    else if (!header.empty() && header.back() != '\n')
        header += '\n';
    return header;
}

// Removes the alignment and position tags (\anN, \pos(x,y)) from the override blocks of an event's text:
// the caption decoder places each cue on the caption grid, while the user's style should place it.
void stripPlacement(std::string& text)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        const size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, open - i);
        std::string block = text.substr(open + 1, close - open - 1);
        for (size_t t; (t = block.find("\\pos(")) != std::string::npos;) {
            const size_t end = block.find(')', t);
            block.erase(t, end == std::string::npos ? std::string::npos : end - t + 1);
        }
        for (size_t t; (t = block.find("\\an")) != std::string::npos;) {
            size_t end = t + 3;
            while (end < block.size() && block[end] >= '0' && block[end] <= '9')
                ++end;
            block.erase(t, end - t);
        }
        if (!block.empty())
            out += "{" + block + "}";
        i = close + 1;
    }
    text = out;
}

// Appends a decoded cue as dialogue lines, moved earlier by shiftMs; fallbackMs is its length when the
// cue does not say. Caption cues lose their placement so that the subtitle style places them.
void appendEvents(
    const AVSubtitle& sub, int64_t shiftMs, int64_t fallbackMs, bool caption, std::ostringstream& events)
{
    const int64_t at = sub.pts != AV_NOPTS_VALUE ? sub.pts / 1000 : 0;
    const int64_t start = at + sub.start_display_time - shiftMs;
    int64_t length = static_cast<int64_t>(sub.end_display_time) - sub.start_display_time;
    if (sub.end_display_time == UINT32_MAX || length <= 0)
        length = fallbackMs;
    const int64_t end = start + length;
    for (unsigned r = 0; r < sub.num_rects && end > 0; ++r) {
        const AVSubtitleRect* rect = sub.rects[r];
        if (rect->type != SUBTITLE_ASS || !rect->ass)
            continue;
        // "ReadOrder, Layer, Style, Name, MarginL, MarginR, MarginV, Effect, Text".
        const std::string line = rect->ass;
        const size_t a = line.find(',');
        const size_t b = a == std::string::npos ? a : line.find(',', a + 1);
        if (b == std::string::npos)
            continue;
        std::string rest = line.substr(b + 1);
        if (caption)
            stripPlacement(rest);
        events << "Dialogue: " << line.substr(a + 1, b - a - 1) << "," << NcAssStyle::time(start * 1000) << ","
               << NcAssStyle::time(end * 1000) << "," << rest << "\n";
    }
}

// Caption decoding: the decoder only hands out a caption when the screen changes, so what is still shown
// when the reading stops is handed out by an "erase displayed memory" command at that time.
constexpr uint8_t kEraseDisplayed[3] = { 0xFC, 0x94, 0x2C };

nc::CodecPtr openCaptionDecoder()
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_EIA_608);
    nc::CodecPtr dec(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!dec)
        return nullptr;
    dec->pkt_timebase = AVRational { 1, 1000000 };
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "data_field", "first", 0); // CC1, the captions a viewer means
    const int ret = avcodec_open2(dec.get(), codec, &opts);
    av_dict_free(&opts);
    return ret >= 0 ? std::move(dec) : nullptr;
}

// Decodes one subtitle packet and appends its cue, if any.
void decodeInto(AVCodecContext* dec, AVPacket* pkt, int64_t shiftMs, int64_t fallbackMs, bool caption,
    std::ostringstream& events)
{
    AVSubtitle sub {};
    int got = 0;
    if (avcodec_decode_subtitle2(dec, &sub, &got, pkt) >= 0 && got)
        appendEvents(sub, shiftMs, fallbackMs, caption, events);
    avsubtitle_free(&sub);
}

// Decodes one packet of caption constructs (pts in microseconds) into dialogue lines.
void decodeCaptions(AVCodecContext* dec, const uint8_t* data, int size, int64_t ptsUs, int64_t shiftMs,
    std::ostringstream& events)
{
    nc::PacketPtr pkt = nc::makePacket();
    if (!pkt || av_new_packet(pkt.get(), size) < 0)
        return;
    memcpy(pkt->data, data, static_cast<size_t>(size));
    pkt->pts = ptsUs;
    decodeInto(dec, pkt.get(), shiftMs, 0, true, events);
}

// Whether a subtitle packet lies so far past the segment's end (untilMs after its start; 0 unknown)
// that no cue of the segment can follow it: subtitle packets come nearly in time order.
bool pastEnd(const AVPacket* pkt, AVRational tb, int64_t shiftMs, int64_t untilMs)
{
    constexpr int64_t kSlackMs = 10000;
    return untilMs > 0 && pkt->pts != AV_NOPTS_VALUE
        && av_rescale_q(pkt->pts, tb, AVRational { 1, 1000 }) - shiftMs > untilMs + kSlackMs;
}

struct PictureCue
{
    int64_t startMs = 0;
    int64_t endMs = 0;
    bool ends = false; // else it stays until the next cue
    AVSubtitle sub {};
};

// The decoded cues, freed with it.
struct PictureCues
{
    std::vector<PictureCue> list;
    PictureCues() = default;
    PictureCues(const PictureCues&) = delete;
    PictureCues& operator=(const PictureCues&) = delete;
    ~PictureCues()
    {
        for (PictureCue& c : list)
            avsubtitle_free(&c.sub);
    }
};

// Paints the palettized rectangles of a cue onto a transparent RGBA canvas.
void paintCue(const AVSubtitle& sub, AVFrame* canvas)
{
    for (int y = 0; y < canvas->height; ++y)
        memset(canvas->data[0] + y * canvas->linesize[0], 0, static_cast<size_t>(canvas->width) * 4);
    for (unsigned r = 0; r < sub.num_rects; ++r) {
        const AVSubtitleRect* rect = sub.rects[r];
        if (rect->type != SUBTITLE_BITMAP || !rect->data[0] || !rect->data[1])
            continue;
        const uint32_t* palette = reinterpret_cast<const uint32_t*>(rect->data[1]);
        const int colours = std::clamp(rect->nb_colors, 0, 256);
        for (int y = std::max(0, -rect->y); y < rect->h && rect->y + y < canvas->height; ++y) {
            const uint8_t* src = rect->data[0] + static_cast<ptrdiff_t>(y) * rect->linesize[0];
            uint8_t* dst = canvas->data[0] + static_cast<ptrdiff_t>(rect->y + y) * canvas->linesize[0];
            for (int x = std::max(0, -rect->x); x < rect->w && rect->x + x < canvas->width; ++x) {
                const uint32_t argb = src[x] < colours ? palette[src[x]] : 0;
                uint8_t* px = dst + static_cast<ptrdiff_t>(rect->x + x) * 4;
                px[0] = static_cast<uint8_t>(argb >> 16);
                px[1] = static_cast<uint8_t>(argb >> 8);
                px[2] = static_cast<uint8_t>(argb);
                px[3] = static_cast<uint8_t>(argb >> 24);
            }
        }
    }
}

// The output file of the cue pictures; the file is closed before its context is freed.
struct CueOutput
{
    nc::OutputPtr oc;
    ~CueOutput()
    {
        if (oc && oc->pb)
            avio_closep(&oc->pb);
    }
};

// Writes the picture cues as a lossless RGBA picture stream (a picture where a cue starts, a transparent
// one where it ends) that the graph reads and lays over the video.
bool writeCueStream(std::vector<PictureCue>& cues, int width, int height, const std::string& path,
    std::string& why, const AVIOInterruptCB* interrupt)
{
    // The picture in place from each time on: -1 none; a later change at the same time wins.
    std::vector<std::pair<int64_t, int>> changes { { 0, -1 } };
    for (size_t i = 0; i < cues.size(); ++i) {
        int64_t end = cues[i].endMs;
        bool ends = cues[i].ends;
        if (i + 1 < cues.size() && (!ends || end > cues[i + 1].startMs)) {
            end = cues[i + 1].startMs; // a new cue replaces the picture on screen
            ends = true;
        }
        if (cues[i].sub.num_rects == 0 || (ends && (end <= 0 || end <= cues[i].startMs)))
            continue;
        changes.emplace_back(std::max<int64_t>(0, cues[i].startMs), static_cast<int>(i));
        if (ends)
            changes.emplace_back(end, -1);
    }
    std::stable_sort(changes.begin(), changes.end(),
        [](const std::pair<int64_t, int>& a, const std::pair<int64_t, int>& b) { return a.first < b.first; });
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
    CueOutput out;
    nc::CodecPtr enc;
    nc::FramePtr frame = nc::makeFrame();
    nc::PacketPtr pkt = nc::makePacket();
    AVStream* st = nullptr;
    AVFormatContext* oc = nullptr;
    int err = 0;
    bool ok = codec && frame && pkt
        && (err = avformat_alloc_output_context2(&oc, nullptr, "nut", path.c_str())) >= 0;
    out.oc.reset(oc);
    if (ok) {
        enc.reset(avcodec_alloc_context3(codec));
        ok = enc && (st = avformat_new_stream(oc, nullptr));
    }
    if (ok) {
        if (interrupt)
            oc->interrupt_callback = *interrupt;
        enc->width = width;
        enc->height = height;
        enc->pix_fmt = AV_PIX_FMT_RGBA;
        enc->time_base = AVRational { 1, 1000 };
        if (oc->oformat->flags & AVFMT_GLOBALHEADER)
            enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        frame->width = width;
        frame->height = height;
        frame->format = AV_PIX_FMT_RGBA;
        st->time_base = enc->time_base;
        ok = (err = avcodec_open2(enc.get(), codec, nullptr)) >= 0
            && (err = avcodec_parameters_from_context(st->codecpar, enc.get())) >= 0
            && (err = av_frame_get_buffer(frame.get(), 0)) >= 0
            && (err = avio_open2(&oc->pb, path.c_str(), AVIO_FLAG_WRITE, &oc->interrupt_callback, nullptr))
                >= 0
            && (err = avformat_write_header(oc, nullptr)) >= 0;
    }
    auto drain = [&]() {
        while ((err = avcodec_receive_packet(enc.get(), pkt.get())) >= 0) {
            av_packet_rescale_ts(pkt.get(), enc->time_base, st->time_base);
            pkt->stream_index = st->index;
            if ((err = av_interleaved_write_frame(oc, pkt.get())) < 0)
                return false;
        }
        return err == AVERROR(EAGAIN) || err == AVERROR_EOF;
    };
    for (size_t i = 0; ok && i < changes.size(); ++i) {
        if (i + 1 < changes.size() && changes[i + 1].first == changes[i].first)
            continue;
        ok = (err = av_frame_make_writable(frame.get())) >= 0;
        if (!ok)
            break;
        static const AVSubtitle none {};
        paintCue(
            changes[i].second >= 0 ? cues[static_cast<size_t>(changes[i].second)].sub : none, frame.get());
        frame->pts = changes[i].first;
        ok = (err = avcodec_send_frame(enc.get(), frame.get())) >= 0 && drain();
    }
    if (ok)
        ok = (err = avcodec_send_frame(enc.get(), nullptr)) >= 0 && drain()
            && (err = av_write_trailer(oc)) >= 0;
    if (!ok)
        why = "cannot prepare the picture subtitles"
            + (err < 0 ? ": " + NcLog::errorText(err) : std::string());
    return ok;
}
} // namespace

void NcSubtitleScript::playRes(const std::string& header, int& x, int& y)
{
    x = 384;
    y = 288;
    std::istringstream in(header);
    std::string line;
    // Read wide and kept within int: a script may claim any number.
    auto value = [](const std::string& l) {
        return std::clamp<int64_t>(strtoll(l.c_str() + 9, nullptr, 10), 0, INT_MAX);
    };
    int64_t rx = 0, ry = 0;
    while (std::getline(in, line)) {
        if (line.rfind("PlayResX:", 0) == 0)
            rx = value(line);
        else if (line.rfind("PlayResY:", 0) == 0)
            ry = value(line);
        else if (line.rfind("[Events]", 0) == 0)
            break;
    }
    if (ry > 0) {
        y = static_cast<int>(ry);
        x = static_cast<int>(rx > 0 ? rx : std::min<int64_t>(ry * 4 / 3, INT_MAX));
    } else if (rx > 0) {
        x = static_cast<int>(rx);
        y = static_cast<int>(rx == 1280 ? 1024 : std::max<int64_t>(1, rx * 3 / 4));
    }
}

bool NcSubtitleScript::text(const std::string& path, int stream, int64_t shiftUs, int64_t untilMs,
    std::string& script, std::string& why, const AVIOInterruptCB* interrupt, bool& picture)
{
    picture = false;
    nc::InputPtr fc;
    int index = -1;
    if (!openSubtitleStream(path, stream, interrupt, fc, index, why))
        return false;
    if (index < 0) {
        why = "no subtitle stream in " + path;
        return false;
    }
    const AVStream* st = fc->streams[index];
    const AVCodecDescriptor* desc = avcodec_descriptor_get(st->codecpar->codec_id);
    if (!desc || !(desc->props & AV_CODEC_PROP_TEXT_SUB)) {
        picture = desc && (desc->props & AV_CODEC_PROP_BITMAP_SUB);
        why = "picture subtitles cannot be drawn as text";
        return false;
    }
    nc::CodecPtr dec = openStreamDecoder(st);
    nc::PacketPtr pkt = nc::makePacket();
    if (!dec || !pkt) {
        why = "subtitles cannot be decoded: " + path;
        return false;
    }
    const bool caption = st->codecpar->codec_id == AV_CODEC_ID_EIA_608;
    const AVRational tb = st->time_base;
    std::ostringstream events;
    const int64_t shiftMs = shiftUs / 1000;
    int64_t lastMs = 0;
    // A long file is read after the demuxer has queued it all: the stop is watched here too.
    while (!NcInputProbe::interrupted(interrupt) && av_read_frame(fc.get(), pkt.get()) >= 0) {
        if (pkt->stream_index == index) {
            if (pastEnd(pkt.get(), tb, shiftMs, untilMs)) {
                av_packet_unref(pkt.get());
                break;
            }
            if (pkt->pts != AV_NOPTS_VALUE)
                lastMs = std::max(lastMs,
                    av_rescale_q(pkt->pts + std::max<int64_t>(0, pkt->duration), tb, AVRational { 1, 1000 }));
            decodeInto(dec.get(), pkt.get(), shiftMs,
                pkt->duration > 0 ? av_rescale_q(pkt->duration, tb, AVRational { 1, 1000 }) : 0, caption,
                events);
        }
        av_packet_unref(pkt.get());
    }
    if (NcInputProbe::interrupted(interrupt)) {
        why = "stopped while reading " + path;
        return false;
    }
    if (caption) {
        // A caption track's last caption stays up to the track's end.
        av_packet_unref(pkt.get());
        if (av_new_packet(pkt.get(), 3) >= 0) {
            memcpy(pkt->data, kEraseDisplayed, 3);
            pkt->pts = av_rescale_q(lastMs, AVRational { 1, 1000 }, tb);
            decodeInto(dec.get(), pkt.get(), shiftMs, 0, true, events);
        }
    }
    script = scriptHeader(dec.get()) + events.str();
    return true;
}

bool NcSubtitleScript::captions(const std::string& path, int stream, int64_t fromUs, int64_t toUs,
    int64_t shiftUs, std::string& script, std::string& why, const AVIOInterruptCB* interrupt)
{
    constexpr int64_t kLeadInUs = 30000000; // a caption shown at the start may have been loaded long before
    nc::InputPtr fc;
    const int ret = NcInputProbe::open(fc, path, interrupt);
    if (ret < 0) {
        why = "source unreadable: " + path + ": " + NcLog::errorText(ret);
        return false;
    }
    int index = -1;
    if (avformat_find_stream_info(fc.get(), nullptr) >= 0) {
        for (unsigned i = 0; i < fc->nb_streams; ++i) {
            const AVStream* st = fc->streams[i];
            const bool video = st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO
                && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC);
            if (video && index < 0 && (stream < 0 || static_cast<int>(i) == stream))
                index = static_cast<int>(i);
            else
                fc->streams[i]->discard = AVDISCARD_ALL;
        }
    }
    if (index < 0) {
        why = "no video stream for closed captions in " + path;
        return false;
    }
    nc::CodecPtr dec = openCaptionDecoder();
    if (!dec) {
        why = "closed captions cannot be decoded";
        return false;
    }
    const AVStream* st = fc->streams[index];
    const NcCaptionData finder(st->codecpar->codec_id, st->codecpar->extradata, st->codecpar->extradata_size);
    const int64_t seekTo = fromUs - kLeadInUs;
    if (finder.supported() && seekTo > 0)
        avformat_seek_file(fc.get(), -1, INT64_MIN, seekTo, seekTo, 0); // on failure it reads from the start
    // Captions come in decoding order and are shown in picture order.
    struct Entry
    {
        int64_t ptsUs;
        std::vector<uint8_t> data;
    };
    std::vector<Entry> entries;
    nc::PacketPtr pkt = nc::makePacket();
    const int64_t stopUs = toUs > 0 ? toUs + 2000000 : INT64_MAX; // reordering reaches this far at most
    while (pkt && finder.supported() && !NcInputProbe::interrupted(interrupt)
        && av_read_frame(fc.get(), pkt.get()) >= 0) {
        if (pkt->stream_index == index && pkt->pts != AV_NOPTS_VALUE) {
            const int64_t pts = av_rescale_q(pkt->pts, st->time_base, AVRational { 1, 1000000 });
            const int64_t dts = pkt->dts != AV_NOPTS_VALUE
                ? av_rescale_q(pkt->dts, st->time_base, AVRational { 1, 1000000 })
                : pts;
            if (dts > stopUs) {
                av_packet_unref(pkt.get());
                break;
            }
            std::vector<uint8_t> cc;
            finder.extract(pkt->data, pkt->size, cc);
            if (!cc.empty())
                entries.push_back({ pts, std::move(cc) });
        }
        av_packet_unref(pkt.get());
    }
    if (NcInputProbe::interrupted(interrupt)) {
        why = "stopped while reading " + path;
        return false;
    }
    std::stable_sort(
        entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.ptsUs < b.ptsUs; });
    std::ostringstream events;
    const int64_t shiftMs = shiftUs / 1000;
    for (const Entry& e : entries) {
        if (toUs > 0 && e.ptsUs >= toUs)
            break;
        decodeCaptions(dec.get(), e.data.data(), static_cast<int>(e.data.size()), e.ptsUs, shiftMs, events);
    }
    if (!entries.empty()) {
        const int64_t endUs = toUs > 0 ? toUs : entries.back().ptsUs + 40000;
        decodeCaptions(dec.get(), kEraseDisplayed, 3, endUs, shiftMs, events);
    }
    script = scriptHeader(dec.get()) + events.str();
    return true;
}

bool NcSubtitleScript::pictureCues(const std::string& path, int stream, int64_t shiftUs, int64_t untilMs,
    const std::string& out, std::string& why, const AVIOInterruptCB* interrupt)
{
    nc::InputPtr fc;
    int index = -1;
    if (!openSubtitleStream(path, stream, interrupt, fc, index, why))
        return false;
    nc::CodecPtr dec = index >= 0 ? openStreamDecoder(fc->streams[index]) : nullptr;
    nc::PacketPtr pkt = nc::makePacket();
    if (!dec || !pkt) {
        why = "subtitles cannot be decoded: " + path;
        return false;
    }
    PictureCues cues;
    const int64_t shiftMs = shiftUs / 1000;
    const AVRational tb = fc->streams[index]->time_base;
    int canvasW = 0, canvasH = 0; // how far the cues reach, for a stream that gives no canvas
    while (!NcInputProbe::interrupted(interrupt) && av_read_frame(fc.get(), pkt.get()) >= 0) {
        if (pkt->stream_index == index && pastEnd(pkt.get(), tb, shiftMs, untilMs)) {
            av_packet_unref(pkt.get());
            break;
        }
        if (pkt->stream_index == index) {
            PictureCue cue;
            int got = 0;
            if (avcodec_decode_subtitle2(dec.get(), &cue.sub, &got, pkt.get()) >= 0 && got) {
                int64_t at = cue.sub.pts != AV_NOPTS_VALUE ? cue.sub.pts / 1000 : -1;
                if (at < 0 && pkt->pts != AV_NOPTS_VALUE)
                    at = av_rescale_q(pkt->pts, tb, AVRational { 1, 1000 });
                cue.startMs = std::max<int64_t>(0, at) + cue.sub.start_display_time - shiftMs;
                int64_t length = -1;
                if (cue.sub.end_display_time != UINT32_MAX
                    && cue.sub.end_display_time > cue.sub.start_display_time)
                    length = static_cast<int64_t>(cue.sub.end_display_time) - cue.sub.start_display_time;
                else if (pkt->duration > 0)
                    length = av_rescale_q(pkt->duration, tb, AVRational { 1, 1000 });
                if (length > 86400000LL)
                    length = -1; // the largest durations stand for "no end"
                cue.ends = length >= 0;
                cue.endMs = cue.startMs + std::max<int64_t>(0, length);
                for (unsigned r = 0; r < cue.sub.num_rects; ++r) {
                    const AVSubtitleRect* rect = cue.sub.rects[r];
                    canvasW = std::max(canvasW, rect->x + rect->w);
                    canvasH = std::max(canvasH, rect->y + rect->h);
                }
                cues.list.push_back(cue);
            } else {
                avsubtitle_free(&cue.sub);
            }
        }
        av_packet_unref(pkt.get());
    }
    if (NcInputProbe::interrupted(interrupt)) {
        why = "stopped while reading " + path;
        return false;
    }
    std::stable_sort(cues.list.begin(), cues.list.end(),
        [](const PictureCue& a, const PictureCue& b) { return a.startMs < b.startMs; });
    // The canvas the cues are placed on stands for the whole picture.
    int width = dec->width > 0 ? dec->width : fc->streams[index]->codecpar->width;
    int height = dec->height > 0 ? dec->height : fc->streams[index]->codecpar->height;
    if (width <= 0 || height <= 0) {
        width = canvasW;
        height = canvasH;
    }
    width = std::clamp(width, 2, 8192);
    height = std::clamp(height, 2, 8192);
    return writeCueStream(cues.list, width, height, out, why, interrupt);
}
