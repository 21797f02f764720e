#include "NcEditGraph.h"

#include "NcCaptionData.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <unistd.h>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxBands = 32;
constexpr double kTextScaleLines = 288.0; // font sizes count on a picture this many lines high

template <typename T> T clampTo(T v, T lo, T hi)
{
    return std::min(hi, std::max(lo, v));
}

std::string num(double v)
{
    char buf[64];
    snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

int even(double v)
{
    return std::max(2, static_cast<int>(std::lround(v / 2.0)) * 2);
}

bool fractionsValid(double x, double y, double w, double h)
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h) && x >= 0 && y >= 0
        && x < 1 && y < 1 && w > 0 && h > 0;
}

// Pixel rectangle of a fraction rectangle inside a w x h picture; false when refused.
bool pixelRect(
    double fx, double fy, double fw, double fh, int w, int h, int align, int& x, int& y, int& cw, int& ch)
{
    if (!fractionsValid(fx, fy, fw, fh))
        return false;
    fw = std::min(fw, 1.0 - fx);
    fh = std::min(fh, 1.0 - fy);
    x = static_cast<int>(std::floor(fx * w)) / align * align;
    y = static_cast<int>(std::floor(fy * h)) / align * align;
    cw = static_cast<int>(std::lround(fw * w)) / align * align;
    ch = static_cast<int>(std::lround(fh * h)) / align * align;
    cw = std::min(cw, w - x);
    ch = std::min(ch, h - y);
    return cw >= align && ch >= align && cw >= 1 && ch >= 1;
}

int quarterTurns(int degrees)
{
    const int q = static_cast<int>(std::lround(degrees / 90.0)) % 4;
    return q < 0 ? q + 4 : q;
}

// ASS colour &HAABBGGRR from ARGB, its alpha scaled by a further opacity 0 .. 255.
std::string assColour(int argb, int opacity)
{
    const unsigned c = static_cast<unsigned>(argb);
    const unsigned a = ((c >> 24) & 0xff) * static_cast<unsigned>(clampTo(opacity, 0, 255)) / 255;
    char buf[16];
    snprintf(buf, sizeof buf, "&H%02X%02X%02X%02X", 255 - a, c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    return buf;
}

// The family fontconfig gives for a name; the default sans family when the name is unknown.
std::string resolveFamily(std::string family)
{
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    if (!family.empty() && family[0] == '@')
        family.erase(0, 1);
    // Characters that the style lines cannot carry.
    family.erase(std::remove_if(family.begin(), family.end(),
                     [](char c) { return c == ',' || c == '=' || c == '\n' || c == '\r'; }),
        family.end());
    auto match = [](const std::string& name, std::string& found) {
        FcPattern* pat = FcPatternCreate();
        if (!pat)
            return false;
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* m = FcFontMatch(nullptr, pat, &result);
        bool ok = false;
        FcChar8* fam = nullptr;
        if (m && FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch && fam) {
            found = reinterpret_cast<const char*>(fam);
            ok = true;
        }
        if (m)
            FcPatternDestroy(m);
        FcPatternDestroy(pat);
        return ok;
    };
    std::string found;
    if (!family.empty() && match(family, found) && strcasecmp(found.c_str(), family.c_str()) == 0)
        return found;
    if (match("sans-serif", found))
        return found;
    return "Sans";
}

// Text for an ASS event: override blocks and escapes are taken as plain characters.
std::string assText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n')
            out += "\\N";
        else if (c == '{' || c == '}')
            out += std::string("\\") + c;
        else if (c == '\\')
            out += "\\\xE2\x81\xA0"; // a word joiner keeps "\N" and the like literal
        else
            out += c;
    }
    return out;
}

// Opens a file for the checks and reads of the builder; the interrupt callback (may be null) ends long reads.
int openInput(AVFormatContext** fc, const std::string& path, const AVIOInterruptCB* interrupt)
{
    *fc = avformat_alloc_context();
    if (!*fc)
        return AVERROR(ENOMEM);
    if (interrupt)
        (*fc)->interrupt_callback = *interrupt;
    return avformat_open_input(fc, path.c_str(), nullptr, nullptr); // frees the context on failure
}

struct Picture
{
    int width = 0;
    int height = 0;
    int frames = 0; // counted up to kMaxPictureFrames
};

constexpr int kMaxPictureFrames = 2000;
constexpr int64_t kMaxLoopBytes = 256 << 20; // pictures an animation may keep for its repeats

// A file opened to decode its best stream of one kind; everything is freed with it.
struct StreamDecoder
{
    AVFormatContext* fc = nullptr;
    AVCodecContext* dec = nullptr;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int index = -1;

    StreamDecoder() = default;
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;
    ~StreamDecoder()
    {
        av_frame_free(&frame);
        av_packet_free(&pkt);
        avcodec_free_context(&dec);
        avformat_close_input(&fc);
    }

    // False for a missing or unreadable file, one without such a stream, or one it cannot decode.
    bool open(const std::string& path, AVMediaType type, const AVIOInterruptCB* interrupt)
    {
        if (!pkt || !frame || path.empty() || openInput(&fc, path, interrupt) < 0)
            return false;
        if (avformat_find_stream_info(fc, nullptr) < 0)
            return false;
        index = av_find_best_stream(fc, type, -1, -1, nullptr, 0);
        const AVCodec* codec
            = index >= 0 ? avcodec_find_decoder(fc->streams[index]->codecpar->codec_id) : nullptr;
        return codec && (dec = avcodec_alloc_context3(codec))
            && avcodec_parameters_to_context(dec, fc->streams[index]->codecpar) >= 0
            && avcodec_open2(dec, codec, nullptr) >= 0;
    }
};

// Opens and decodes the first picture of an image file; false for a missing, unreadable or corrupt one.
bool probePicture(const std::string& path, Picture& pic, const AVIOInterruptCB* interrupt)
{
    StreamDecoder d;
    if (!d.open(path, AVMEDIA_TYPE_VIDEO, interrupt))
        return false;
    int packets = 0;
    bool got = false;
    while (packets < kMaxPictureFrames && av_read_frame(d.fc, d.pkt) >= 0) {
        if (d.pkt->stream_index == d.index) {
            ++packets;
            if (!got && avcodec_send_packet(d.dec, d.pkt) >= 0 && avcodec_receive_frame(d.dec, d.frame) >= 0)
                got = true;
        }
        av_packet_unref(d.pkt);
    }
    if (!got && avcodec_send_packet(d.dec, nullptr) >= 0 && avcodec_receive_frame(d.dec, d.frame) >= 0)
        got = true;
    if (!got || d.frame->width <= 0 || d.frame->height <= 0)
        return false;
    pic.width = d.frame->width;
    pic.height = d.frame->height;
    pic.frames = std::max(1, packets);
    return true;
}

// Opens a sound file and decodes its first samples; false for a missing, unreadable or silent-by-damage one.
bool probeSound(const std::string& path, const AVIOInterruptCB* interrupt)
{
    StreamDecoder d;
    if (!d.open(path, AVMEDIA_TYPE_AUDIO, interrupt))
        return false;
    bool got = false;
    for (int n = 0; !got && n < 500 && av_read_frame(d.fc, d.pkt) >= 0; ++n) {
        if (d.pkt->stream_index == d.index && avcodec_send_packet(d.dec, d.pkt) >= 0)
            got = avcodec_receive_frame(d.dec, d.frame) >= 0 && d.frame->nb_samples > 0;
        av_packet_unref(d.pkt);
    }
    return got;
}

// The script size of an ASS header (text subtitles are laid out on it); 384 x 288 when it has none.
void assPlayRes(const std::string& header, int& x, int& y)
{
    x = 384;
    y = 288;
    std::istringstream in(header);
    std::string line;
    int rx = 0, ry = 0;
    while (std::getline(in, line)) {
        if (line.rfind("PlayResX:", 0) == 0)
            rx = atoi(line.c_str() + 9);
        else if (line.rfind("PlayResY:", 0) == 0)
            ry = atoi(line.c_str() + 9);
        else if (line.rfind("[Events]", 0) == 0)
            break;
    }
    if (ry > 0) {
        y = ry;
        x = rx > 0 ? rx : ry * 4 / 3;
    } else if (rx > 0) {
        x = rx;
        y = rx == 1280 ? 1024 : rx * 3 / 4;
    }
}

// A private temporary file holding the text; false when it cannot be written.
bool writeTemp(const std::string& text, std::string& path)
{
    const char* dir = getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/norva-script-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return false;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n <= 0)
            break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    close(fd);
    path = name.data();
    if (left > 0) {
        unlink(name.data());
        return false;
    }
    return true;
}

std::string assTime(int64_t ms)
{
    const int64_t cs = std::max<int64_t>(0, ms) / 10;
    char buf[48];
    snprintf(buf, sizeof buf, "%lld:%02lld:%02lld.%02lld", static_cast<long long>(cs / 360000),
        static_cast<long long>(cs / 6000 % 60), static_cast<long long>(cs / 100 % 60),
        static_cast<long long>(cs % 100));
    return buf;
}

// Opens a subtitle source and picks its stream (the first subtitle stream when stream is negative);
// every other stream is discarded. index stays -1 when no stream fits.
bool openSubtitleStream(const std::string& path, int stream, const AVIOInterruptCB* interrupt,
    AVFormatContext** fc, int& index, std::string& why)
{
    if (openInput(fc, path, interrupt) < 0) {
        why = "subtitle file unreadable: " + path;
        return false;
    }
    index = -1;
    if (avformat_find_stream_info(*fc, nullptr) >= 0) {
        for (unsigned i = 0; i < (*fc)->nb_streams; ++i) {
            const bool sub = (*fc)->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE;
            if (sub && index < 0 && (stream < 0 || static_cast<int>(i) == stream))
                index = static_cast<int>(i);
            else
                (*fc)->streams[i]->discard = AVDISCARD_ALL;
        }
    }
    return true;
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
        events << "Dialogue: " << line.substr(a + 1, b - a - 1) << "," << assTime(start) << ","
               << assTime(end) << "," << rest << "\n";
    }
}

// Caption decoding: the decoder only hands out a caption when the screen changes, so what is still shown
// when the reading stops is handed out by an "erase displayed memory" command at that time.
constexpr uint8_t kEraseDisplayed[3] = { 0xFC, 0x94, 0x2C };

bool openCaptionDecoder(AVCodecContext** dec)
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_EIA_608);
    if (!codec || !(*dec = avcodec_alloc_context3(codec)))
        return false;
    (*dec)->pkt_timebase = AVRational { 1, 1000000 };
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "data_field", "first", 0); // CC1, the captions a viewer means
    const int ret = avcodec_open2(*dec, codec, &opts);
    av_dict_free(&opts);
    return ret >= 0;
}

// Decodes one packet of caption constructs (pts in microseconds) into dialogue lines.
void decodeCaptions(AVCodecContext* dec, const uint8_t* data, int size, int64_t ptsUs, int64_t shiftMs,
    std::ostringstream& events)
{
    AVPacket* pkt = av_packet_alloc();
    if (!pkt || av_new_packet(pkt, size) < 0) {
        av_packet_free(&pkt);
        return;
    }
    memcpy(pkt->data, data, static_cast<size_t>(size));
    pkt->pts = ptsUs;
    AVSubtitle sub {};
    int got = 0;
    if (avcodec_decode_subtitle2(dec, &sub, &got, pkt) >= 0 && got)
        appendEvents(sub, shiftMs, 0, true, events);
    avsubtitle_free(&sub);
    av_packet_free(&pkt);
}

// Whether a subtitle packet lies so far past the segment's end (untilMs after its start; 0 unknown)
// that no cue of the segment can follow it: subtitle packets come nearly in time order.
bool pastEnd(const AVPacket* pkt, AVRational tb, int64_t shiftMs, int64_t untilMs)
{
    constexpr int64_t kSlackMs = 10000;
    return untilMs > 0 && pkt->pts != AV_NOPTS_VALUE
        && av_rescale_q(pkt->pts, tb, AVRational { 1, 1000 }) - shiftMs > untilMs + kSlackMs;
}

// The cues of a text subtitle stream (the file's first one when stream is negative) as one ASS script,
// moved earlier by shiftUs, up to the segment's end (untilMs after its start; 0 the file's end): the
// renderer takes damaged cues in its stride this way, where reading the file itself it gives up on the
// first one it cannot decode.
bool subtitleScript(const std::string& path, int stream, int64_t shiftUs, int64_t untilMs,
    std::string& script, std::string& why, const AVIOInterruptCB* interrupt, bool& picture)
{
    picture = false;
    AVFormatContext* fc = nullptr;
    int index = -1;
    if (!openSubtitleStream(path, stream, interrupt, &fc, index, why))
        return false;
    const AVCodecDescriptor* desc
        = index >= 0 ? avcodec_descriptor_get(fc->streams[index]->codecpar->codec_id) : nullptr;
    const AVCodec* codec
        = index >= 0 ? avcodec_find_decoder(fc->streams[index]->codecpar->codec_id) : nullptr;
    AVCodecContext* dec = nullptr;
    AVPacket* pkt = av_packet_alloc();
    bool ok = false;
    if (index < 0) {
        why = "no subtitle stream in " + path;
    } else if (!desc || !(desc->props & AV_CODEC_PROP_TEXT_SUB)) {
        picture = desc && (desc->props & AV_CODEC_PROP_BITMAP_SUB);
        why = "picture subtitles cannot be drawn as text";
    } else if (!codec || !pkt || !(dec = avcodec_alloc_context3(codec))
        || avcodec_parameters_to_context(dec, fc->streams[index]->codecpar) < 0
        || (dec->pkt_timebase = fc->streams[index]->time_base, avcodec_open2(dec, codec, nullptr) < 0)) {
        why = "subtitles cannot be decoded: " + path;
    } else {
        const bool caption = fc->streams[index]->codecpar->codec_id == AV_CODEC_ID_EIA_608;
        std::ostringstream events;
        const int64_t shiftMs = shiftUs / 1000;
        int64_t lastMs = 0;
        while (av_read_frame(fc, pkt) >= 0) {
            if (pkt->stream_index == index) {
                AVSubtitle sub {};
                int got = 0;
                const AVRational tb = fc->streams[index]->time_base;
                if (pastEnd(pkt, tb, shiftMs, untilMs)) {
                    av_packet_unref(pkt);
                    break;
                }
                if (pkt->pts != AV_NOPTS_VALUE)
                    lastMs = std::max(lastMs,
                        av_rescale_q(
                            pkt->pts + std::max<int64_t>(0, pkt->duration), tb, AVRational { 1, 1000 }));
                if (avcodec_decode_subtitle2(dec, &sub, &got, pkt) >= 0 && got)
                    appendEvents(sub, shiftMs,
                        pkt->duration > 0 ? av_rescale_q(pkt->duration, tb, AVRational { 1, 1000 }) : 0,
                        caption, events);
                avsubtitle_free(&sub);
            }
            av_packet_unref(pkt);
        }
        if (caption) {
            // A caption track's last caption stays up to the track's end.
            const AVRational tb = fc->streams[index]->time_base;
            av_packet_unref(pkt);
            if (av_new_packet(pkt, 3) >= 0) {
                memcpy(pkt->data, kEraseDisplayed, 3);
                pkt->pts = av_rescale_q(lastMs, AVRational { 1, 1000 }, tb);
                AVSubtitle sub {};
                int got = 0;
                if (avcodec_decode_subtitle2(dec, &sub, &got, pkt) >= 0 && got)
                    appendEvents(sub, shiftMs, 0, true, events);
                avsubtitle_free(&sub);
            }
        }
        script = scriptHeader(dec) + events.str();
        ok = true;
    }
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
    avformat_close_input(&fc);
    return ok;
}

// The closed captions carried in video stream `stream` of a source (its first video stream when
// negative) as one ASS script, moved earlier by shiftUs. Only the part from fromUs to toUs (source
// times; toUs 0 = the end) is read, with a lead-in for captions loaded or shown before it. A video
// without captions gives a script without cues.
bool captionScript(const std::string& path, int stream, int64_t fromUs, int64_t toUs, int64_t shiftUs,
    std::string& script, std::string& why, const AVIOInterruptCB* interrupt)
{
    constexpr int64_t kLeadInUs = 30000000; // a caption shown at the start may have been loaded long before
    AVFormatContext* fc = nullptr;
    if (openInput(&fc, path, interrupt) < 0) {
        why = "source unreadable: " + path;
        return false;
    }
    int index = -1;
    if (avformat_find_stream_info(fc, nullptr) >= 0) {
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
    AVCodecContext* dec = nullptr;
    if (index < 0) {
        avformat_close_input(&fc);
        why = "no video stream for closed captions in " + path;
        return false;
    }
    if (!openCaptionDecoder(&dec)) {
        avcodec_free_context(&dec);
        avformat_close_input(&fc);
        why = "closed captions cannot be decoded";
        return false;
    }
    const AVStream* st = fc->streams[index];
    const NcCaptionData finder(st->codecpar->codec_id, st->codecpar->extradata, st->codecpar->extradata_size);
    const int64_t seekTo = fromUs - kLeadInUs;
    if (finder.supported() && seekTo > 0)
        avformat_seek_file(fc, -1, INT64_MIN, seekTo, seekTo, 0); // on failure it reads from the start
    // Captions come in decoding order and are shown in picture order.
    struct Entry
    {
        int64_t ptsUs;
        std::vector<uint8_t> data;
    };
    std::vector<Entry> entries;
    AVPacket* pkt = av_packet_alloc();
    const int64_t stopUs = toUs > 0 ? toUs + 2000000 : INT64_MAX; // reordering reaches this far at most
    while (pkt && finder.supported() && av_read_frame(fc, pkt) >= 0) {
        if (pkt->stream_index == index && pkt->pts != AV_NOPTS_VALUE) {
            const int64_t pts = av_rescale_q(pkt->pts, st->time_base, AVRational { 1, 1000000 });
            const int64_t dts = pkt->dts != AV_NOPTS_VALUE
                ? av_rescale_q(pkt->dts, st->time_base, AVRational { 1, 1000000 })
                : pts;
            if (dts > stopUs) {
                av_packet_unref(pkt);
                break;
            }
            std::vector<uint8_t> cc;
            finder.extract(pkt->data, pkt->size, cc);
            if (!cc.empty())
                entries.push_back({ pts, std::move(cc) });
        }
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    std::stable_sort(
        entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.ptsUs < b.ptsUs; });
    std::ostringstream events;
    const int64_t shiftMs = shiftUs / 1000;
    for (const Entry& e : entries) {
        if (toUs > 0 && e.ptsUs >= toUs)
            break;
        decodeCaptions(dec, e.data.data(), static_cast<int>(e.data.size()), e.ptsUs, shiftMs, events);
    }
    if (!entries.empty()) {
        const int64_t endUs = toUs > 0 ? toUs : entries.back().ptsUs + 40000;
        decodeCaptions(dec, kEraseDisplayed, 3, endUs, shiftMs, events);
    }
    script = scriptHeader(dec) + events.str();
    avcodec_free_context(&dec);
    avformat_close_input(&fc);
    return true;
}

struct PictureCue
{
    int64_t startMs = 0;
    int64_t endMs = 0;
    bool ends = false; // else it stays until the next cue
    AVSubtitle sub {};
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
        const int colours = clampTo(rect->nb_colors, 0, 256);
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

// Writes the picture cues as a lossless RGBA picture stream (a picture where a cue starts, a transparent
// one where it ends) that the graph reads and lays over the video; libavfilter has no subtitle input.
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
    AVFormatContext* oc = nullptr;
    AVCodecContext* enc = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    AVStream* st = nullptr;
    bool ok = codec && frame && pkt && avformat_alloc_output_context2(&oc, nullptr, "nut", path.c_str()) >= 0
        && (enc = avcodec_alloc_context3(codec)) && (st = avformat_new_stream(oc, nullptr));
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
        ok = avcodec_open2(enc, codec, nullptr) >= 0
            && avcodec_parameters_from_context(st->codecpar, enc) >= 0 && av_frame_get_buffer(frame, 0) >= 0
            && avio_open2(&oc->pb, path.c_str(), AVIO_FLAG_WRITE, &oc->interrupt_callback, nullptr) >= 0
            && avformat_write_header(oc, nullptr) >= 0;
    }
    auto drain = [&]() {
        int ret;
        while ((ret = avcodec_receive_packet(enc, pkt)) >= 0) {
            av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
            pkt->stream_index = st->index;
            if (av_interleaved_write_frame(oc, pkt) < 0)
                return false;
        }
        return ret == AVERROR(EAGAIN) || ret == AVERROR_EOF;
    };
    for (size_t i = 0; ok && i < changes.size(); ++i) {
        if (i + 1 < changes.size() && changes[i + 1].first == changes[i].first)
            continue;
        ok = av_frame_make_writable(frame) >= 0;
        if (!ok)
            break;
        static const AVSubtitle none {};
        paintCue(changes[i].second >= 0 ? cues[static_cast<size_t>(changes[i].second)].sub : none, frame);
        frame->pts = changes[i].first;
        ok = avcodec_send_frame(enc, frame) >= 0 && drain();
    }
    if (ok)
        ok = avcodec_send_frame(enc, nullptr) >= 0 && drain() && av_write_trailer(oc) >= 0;
    if (!ok)
        why = "cannot prepare the picture subtitles";
    if (oc && oc->pb)
        avio_closep(&oc->pb);
    avformat_free_context(oc);
    avcodec_free_context(&enc);
    av_frame_free(&frame);
    av_packet_free(&pkt);
    return ok;
}

// Decodes the picture cues of a subtitle stream (the file's first one when stream is negative), moved
// earlier by shiftUs, into a picture stream written to out whose canvas stands for the whole picture.
bool writePictureCues(const std::string& path, int stream, int64_t shiftUs, int64_t untilMs,
    const std::string& out, std::string& why, const AVIOInterruptCB* interrupt)
{
    AVFormatContext* fc = nullptr;
    int index = -1;
    if (!openSubtitleStream(path, stream, interrupt, &fc, index, why))
        return false;
    const AVCodec* codec
        = index >= 0 ? avcodec_find_decoder(fc->streams[index]->codecpar->codec_id) : nullptr;
    AVCodecContext* dec = nullptr;
    AVPacket* pkt = av_packet_alloc();
    std::vector<PictureCue> cues;
    bool ok = false;
    if (!codec || !pkt || !(dec = avcodec_alloc_context3(codec))
        || avcodec_parameters_to_context(dec, fc->streams[index]->codecpar) < 0
        || (dec->pkt_timebase = fc->streams[index]->time_base, avcodec_open2(dec, codec, nullptr) < 0)) {
        why = "subtitles cannot be decoded: " + path;
    } else {
        const int64_t shiftMs = shiftUs / 1000;
        const AVRational tb = fc->streams[index]->time_base;
        int canvasW = 0, canvasH = 0; // how far the cues reach, for a stream that gives no canvas
        while (av_read_frame(fc, pkt) >= 0) {
            if (pkt->stream_index == index && pastEnd(pkt, tb, shiftMs, untilMs)) {
                av_packet_unref(pkt);
                break;
            }
            if (pkt->stream_index == index) {
                PictureCue cue;
                int got = 0;
                if (avcodec_decode_subtitle2(dec, &cue.sub, &got, pkt) >= 0 && got) {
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
                    cues.push_back(cue);
                } else {
                    avsubtitle_free(&cue.sub);
                }
            }
            av_packet_unref(pkt);
        }
        std::stable_sort(cues.begin(), cues.end(),
            [](const PictureCue& a, const PictureCue& b) { return a.startMs < b.startMs; });
        // The canvas the cues are placed on stands for the whole picture.
        int width = dec->width > 0 ? dec->width : fc->streams[index]->codecpar->width;
        int height = dec->height > 0 ? dec->height : fc->streams[index]->codecpar->height;
        if (width <= 0 || height <= 0) {
            width = canvasW;
            height = canvasH;
        }
        width = clampTo(width, 2, 8192);
        height = clampTo(height, 2, 8192);
        ok = writeCueStream(cues, width, height, out, why, interrupt);
    }
    for (PictureCue& c : cues)
        avsubtitle_free(&c.sub);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
    avformat_close_input(&fc);
    return ok;
}
} // namespace

NcEditGraph::~NcEditGraph()
{
    avfilter_graph_free(&m_graph);
}

AVFilterGraph* NcEditGraph::release()
{
    AVFilterGraph* g = m_graph;
    m_graph = nullptr;
    return g;
}

bool NcEditGraph::fail(const std::string& why)
{
    if (m_error.empty())
        m_error = why;
    return false;
}

bool NcEditGraph::link(AVFilterContext* from, int fromPad, AVFilterContext* to, int toPad)
{
    if (avfilter_link(from, static_cast<unsigned>(fromPad), to, static_cast<unsigned>(toPad)) < 0)
        return fail("cannot link filters");
    return true;
}

AVFilterContext* NcEditGraph::add(
    const char* filter, const std::string& args, AVFilterContext* from, int fromPad)
{
    if (!m_error.empty())
        return nullptr; // a step before failed: nothing is built on it
    const AVFilter* f = avfilter_get_by_name(filter);
    AVFilterContext* ctx = nullptr;
    char name[32];
    snprintf(name, sizeof name, "e%d", m_count++);
    if (!f
        || avfilter_graph_create_filter(
               &ctx, f, name, args.empty() ? nullptr : args.c_str(), nullptr, m_graph)
            < 0) {
        fail(std::string("cannot create filter ") + filter + " " + args);
        return nullptr;
    }
    if (from && !link(from, fromPad, ctx, 0))
        return nullptr;
    return ctx;
}

AVFilterContext* NcEditGraph::addWithOptions(const char* filter,
    const std::initializer_list<std::pair<const char*, std::string>>& opts, AVFilterContext* from,
    int fromPad)
{
    if (!m_error.empty())
        return nullptr;
    const AVFilter* f = avfilter_get_by_name(filter);
    char name[32];
    snprintf(name, sizeof name, "e%d", m_count++);
    AVFilterContext* ctx = f ? avfilter_graph_alloc_filter(m_graph, f, name) : nullptr;
    if (!ctx) {
        fail(std::string("cannot create filter ") + filter);
        return nullptr;
    }
    for (const auto& o : opts) {
        if (av_opt_set(ctx, o.first, o.second.c_str(), AV_OPT_SEARCH_CHILDREN) < 0) {
            fail(std::string("bad option ") + o.first + " of " + filter);
            return nullptr;
        }
    }
    if (avfilter_init_str(ctx, nullptr) < 0) {
        fail(std::string("cannot set up filter ") + filter);
        return nullptr;
    }
    if (from && !link(from, fromPad, ctx, 0))
        return nullptr;
    return ctx;
}

double NcEditGraph::speedFactor(const NcEditSettings& s)
{
    return clampTo(s.speed, 25, 400) / 100.0;
}

bool NcEditGraph::editedSize(const NcEditSettings& s, const Video& in, int& width, int& height)
{
    if (in.width <= 0 || in.height <= 0)
        return false;
    int w = in.width, h = in.height;
    const int display = quarterTurns(in.displayRotation);
    if (display % 2)
        std::swap(w, h);
    int x, y, cw, ch;
    if (!pixelRect(s.cropX, s.cropY, s.cropWidth, s.cropHeight, w, h, 2, x, y, cw, ch))
        return false;
    w = cw;
    h = ch;
    AVRational sar = in.sar.num > 0 && in.sar.den > 0 ? in.sar : AVRational { 1, 1 };
    if (display % 2)
        sar = av_inv_q(sar);
    if (quarterTurns(s.rotate) % 2) {
        std::swap(w, h);
        sar = av_inv_q(sar);
    }
    if (sar.num != sar.den)
        w = even(w * av_q2d(sar));
    if (s.aspectX > 0 && s.aspectY > 0) {
        const double r = static_cast<double>(s.aspectX) / s.aspectY;
        if (r >= 0.01 && r <= 100) {
            const double cur = static_cast<double>(w) / h;
            if (!s.pad) {
                w = even(h * r);
            } else if (cur < r) {
                w = even(h * r);
            } else if (cur > r) {
                h = even(w / r);
            }
        }
    }
    width = w;
    height = h;
    return true;
}

bool NcEditGraph::buildVideo(const NcEditSettings& s, const Video& in, int64_t originUs, int64_t lengthUs)
{
    m_error.clear();
    m_lengthUs = std::max<int64_t>(0, lengthUs);
    return finish(videoGraph(s, in, originUs));
}

bool NcEditGraph::buildAudio(const NcEditSettings& s, const Audio& in, int64_t originUs, int64_t lengthUs)
{
    m_error.clear();
    return finish(audioGraph(s, in, originUs, lengthUs));
}

bool NcEditGraph::finish(bool ok)
{
    if (!ok) {
        // Nothing half built is handed out.
        avfilter_graph_free(&m_graph);
        m_src = nullptr;
        m_sink = nullptr;
        if (m_error.empty())
            m_error = "cannot build the filter graph";
    }
    return ok;
}

bool NcEditGraph::videoGraph(const NcEditSettings& s, const Video& in, int64_t originUs)
{
    avfilter_graph_free(&m_graph);
    m_graph = avfilter_graph_alloc();
    if (!m_graph)
        return fail("out of memory");
    const AVRational sar = in.sar.num > 0 && in.sar.den > 0 ? in.sar : AVRational { 1, 1 };
    char args[256];
    snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/1000000:pixel_aspect=%d/%d",
        in.width, in.height, in.pixFmt, sar.num, sar.den);
    m_src = add("buffer", args, nullptr);
    AVFilterContext* cur = m_src;
    if (!cur)
        return false;
    int editedW = 0, editedH = 0;
    if (!editedSize(s, in, editedW, editedH))
        return fail("crop rectangle refused");

    // Upright as the source is shown.
    int w = in.width, h = in.height;
    const int display = quarterTurns(in.displayRotation);
    AVRational curSar = sar;
    if (display == 1)
        cur = add("transpose", "dir=clock", cur);
    else if (display == 2)
        cur = add("vflip", "", add("hflip", "", cur));
    else if (display == 3)
        cur = add("transpose", "dir=cclock", cur);
    if (!cur)
        return false;
    if (display % 2) {
        std::swap(w, h);
        curSar = av_inv_q(curSar);
    }
    // Crop.
    int x, y, cw, ch;
    pixelRect(s.cropX, s.cropY, s.cropWidth, s.cropHeight, w, h, 2, x, y, cw, ch);
    if (cw != w || ch != h) {
        snprintf(args, sizeof args, "w=%d:h=%d:x=%d:y=%d:exact=1", cw, ch, x, y);
        if (!(cur = add("crop", args, cur)))
            return false;
        w = cw;
        h = ch;
    }
    // Turn and mirror.
    const int turns = quarterTurns(s.rotate);
    if (turns == 1)
        cur = add("transpose", "dir=clock", cur);
    else if (turns == 2)
        cur = add("vflip", "", add("hflip", "", cur));
    else if (turns == 3)
        cur = add("transpose", "dir=cclock", cur);
    if (cur && s.mirror)
        cur = add("hflip", "", cur);
    if (!cur)
        return false;
    if (turns % 2) {
        std::swap(w, h);
        curSar = av_inv_q(curSar);
    }
    // Square pixels, then the aspect ratio by padding or stretching.
    if (curSar.num != curSar.den) {
        w = even(w * av_q2d(curSar));
        snprintf(args, sizeof args, "w=%d:h=%d", w, h);
        if (!(cur = add("scale", args, cur)))
            return false;
    }
    if (!(cur = add("setsar", "sar=1", cur)))
        return false;
    if (editedW != w || editedH != h) {
        if (s.pad && (editedW >= w && editedH >= h)) {
            const unsigned c = static_cast<unsigned>(s.padColor) & 0xffffffu;
            snprintf(args, sizeof args, "w=%d:h=%d:x=%d:y=%d:color=0x%06X", editedW, editedH,
                (editedW - w) / 2 / 2 * 2, (editedH - h) / 2 / 2 * 2, c);
            cur = add("pad", args, cur);
        } else {
            snprintf(args, sizeof args, "w=%d:h=%d", editedW, editedH);
            cur = add("scale", args, cur);
        }
        if (!cur)
            return false;
        w = editedW;
        h = editedH;
    }
    // Output size.
    const int outW = in.outWidth > 0 ? in.outWidth : w;
    const int outH = in.outHeight > 0 ? in.outHeight : h;
    if (outW != w || outH != h) {
        snprintf(args, sizeof args, "w=%d:h=%d", outW, outH);
        if (!(cur = add("scale", args, cur)) || !(cur = add("setsar", "sar=1", cur)))
            return false;
        w = outW;
        h = outH;
    }
    // Colour.
    const int brightness = clampTo(s.brightness, -254, 254);
    const int contrast = clampTo(s.contrast, 0, 300);
    const int saturation = clampTo(s.saturation, 0, 200);
    const int hue = clampTo(s.hue, -180, 180);
    if (brightness != 0 || contrast != 100 || saturation != 100) {
        const std::string eq = "brightness=" + num(brightness / 255.0) + ":contrast=" + num(contrast / 100.0)
            + ":saturation=" + num(saturation / 100.0);
        if (!(cur = add("eq", eq, cur)))
            return false;
    }
    if (hue != 0 && !(cur = add("hue", "h=" + std::to_string(hue), cur)))
        return false;
    // Overlay slots: effect pack, frame pack, watermark; texts on top unless a slot says otherwise.
    const size_t order[] = { 1, 2, 0 };
    std::vector<const NcEditSettings::Watermark*> topTexts;
    for (size_t slot : order) {
        if (slot >= s.watermarks.size() || slot >= 3)
            continue;
        const NcEditSettings::Watermark& wm = s.watermarks[slot];
        if (!wm.image.file.empty() && !(cur = overlayImage(wm, cur, w, h, static_cast<int>(slot))))
            return false;
        if (!wm.text.text.empty()) {
            if (wm.text.layerTopmost)
                topTexts.push_back(&wm);
            else if (!(cur = overlayText(wm, cur, w, h)))
                return false;
        }
    }
    for (const NcEditSettings::Watermark* wm : topTexts) {
        if (!(cur = overlayText(*wm, cur, w, h)))
            return false;
    }
    if (!(cur = subtitles(s, cur, w, h, originUs)))
        return false;
    // Speed, then the output's constant frame rate and format.
    const double speed = speedFactor(s);
    if (speed != 1.0 && !(cur = add("setpts", "expr=PTS*" + num(1.0 / speed), cur)))
        return false;
    if (in.outRate.num > 0 && in.outRate.den > 0) {
        snprintf(args, sizeof args, "fps=%d/%d:start_time=0", in.outRate.num, in.outRate.den);
        if (!(cur = add("fps", args, cur)))
            return false;
    }
    if (in.outPixFmt >= 0) {
        const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(in.outPixFmt));
        if (!name || !(cur = add("format", std::string("pix_fmts=") + name, cur)))
            return fail("bad output pixel format");
    }
    if (!(m_sink = add("buffersink", "", cur)))
        return false;
    if (avfilter_graph_config(m_graph, nullptr) < 0)
        return fail("cannot configure the video graph");
    return true;
}

AVFilterContext* NcEditGraph::overlayImage(
    const NcEditSettings::Watermark& wm, AVFilterContext* main, int width, int height, int)
{
    const NcConvertConfig::WatermarkImage& im = wm.image;
    Picture pic;
    if (!probePicture(im.file, pic, interrupt())) {
        fail("overlay image unreadable: " + im.file);
        return nullptr;
    }
    Picture maskPic;
    if (!im.maskFile.empty() && !probePicture(im.maskFile, maskPic, interrupt())) {
        fail("overlay mask unreadable: " + im.maskFile);
        return nullptr;
    }
    // An animation plays once and then keeps its last picture, or repeats: the demuxer's own repeat gives
    // timestamps that run backwards, so its pictures are kept and replayed with growing timestamps.
    AVFilterContext* img = addWithOptions("movie", { { "filename", im.file } }, nullptr);
    if (img && pic.frames > 1 && im.loop) {
        const int64_t bytes = std::max<int64_t>(1, int64_t(pic.width) * pic.height * 4);
        const int64_t keep = std::min<int64_t>(pic.frames, std::max<int64_t>(1, kMaxLoopBytes / bytes));
        img = add("loop", "loop=-1:size=" + std::to_string(keep), img);
    }
    if (!img || !(img = add("format", "pix_fmts=rgba", img)))
        return nullptr;
    int x, y, cw, ch;
    if (!pixelRect(im.cropX, im.cropY, im.cropWidth, im.cropHeight, pic.width, pic.height, 1, x, y, cw, ch)) {
        fail("overlay crop refused");
        return nullptr;
    }
    char args[256];
    if (cw != pic.width || ch != pic.height) {
        snprintf(args, sizeof args, "w=%d:h=%d:x=%d:y=%d:exact=1", cw, ch, x, y);
        if (!(img = add("crop", args, img)))
            return nullptr;
    }
    if (im.mirror && !(img = add("hflip", "", img)))
        return nullptr;
    // Size, then scale on top of it.
    double tw = im.sizeWidth > 0 && std::isfinite(im.sizeWidth) ? im.sizeWidth * width : cw;
    double th = im.sizeHeight > 0 && std::isfinite(im.sizeHeight) ? im.sizeHeight * height : ch;
    tw *= clampTo(im.scaleX, 1, 1000) / 100.0;
    th *= clampTo(im.scaleY, 1, 1000) / 100.0;
    const int iw = clampTo(static_cast<int>(std::lround(tw)), 1, 16384);
    const int ih = clampTo(static_cast<int>(std::lround(th)), 1, 16384);
    if (iw != cw || ih != ch) {
        snprintf(args, sizeof args, "w=%d:h=%d", iw, ih);
        if (!(img = add("scale", args, img)))
            return nullptr;
    }
    if (!im.maskFile.empty()) {
        AVFilterContext* mask = addWithOptions("movie", { { "filename", im.maskFile } }, nullptr);
        snprintf(args, sizeof args, "w=%d:h=%d", iw, ih);
        if (!mask || !(mask = add("format", "pix_fmts=gray", mask)) || !(mask = add("scale", args, mask)))
            return nullptr;
        AVFilterContext* merge = add("alphamerge", "", img);
        if (!merge || !link(mask, 0, merge, 1))
            return nullptr;
        img = merge;
    }
    const int alpha = clampTo(im.alpha, 0, 255);
    if (alpha < 255 && !(img = add("colorchannelmixer", "aa=" + num(alpha / 255.0), img)))
        return nullptr;
    int ow = iw, oh = ih;
    const int angle = im.angle % 360;
    if (angle != 0) {
        const double a = angle * kPi / 180.0;
        ow = static_cast<int>(std::ceil(std::fabs(iw * std::cos(a)) + std::fabs(ih * std::sin(a))));
        oh = static_cast<int>(std::ceil(std::fabs(iw * std::sin(a)) + std::fabs(ih * std::cos(a))));
        snprintf(args, sizeof args, "angle=%s:ow=%d:oh=%d:c=none", num(a).c_str(), ow, oh);
        if (!(img = add("rotate", args, img)))
            return nullptr;
    }
    const double px = std::isfinite(im.posX) ? im.posX : 0;
    const double py = std::isfinite(im.posY) ? im.posY : 0;
    const int ox = static_cast<int>(std::lround(px * width)) - (ow - iw) / 2;
    const int oy = static_cast<int>(std::lround(py * height)) - (oh - ih) / 2;
    // A repeating animation never ends: the video's end ends the overlay.
    const bool endless = pic.frames > 1 && im.loop;
    snprintf(args, sizeof args, "x=%d:y=%d%s", ox, oy, endless ? ":shortest=1" : "");
    if (im.mixMode != 1) {
        AVFilterContext* ov = add("overlay", args, main);
        if (!ov || !link(img, 0, ov, 1))
            return nullptr;
        return ov;
    }
    // Screen: the picture laid on black (black leaves the video unchanged), then blended.
    AVFilterContext* split = add("split", "outputs=2", main);
    if (!split)
        return nullptr;
    AVFilterContext* canvas = add("drawbox", "x=0:y=0:w=iw:h=ih:color=black:t=fill", split, 1);
    AVFilterContext* layer = canvas ? add("overlay", args, canvas) : nullptr;
    if (!layer || !link(img, 0, layer, 1) || !(layer = add("format", "pix_fmts=gbrp", layer)))
        return nullptr;
    AVFilterContext* base = add("format", "pix_fmts=gbrp", split, 0);
    AVFilterContext* blend = base ? add("blend", "all_mode=screen", base) : nullptr;
    if (!blend || !link(layer, 0, blend, 1))
        return nullptr;
    return blend;
}

bool NcEditGraph::assFilter(const std::string& script, AVFilterContext*& main)
{
    std::string temp;
    if (!writeTemp(script, temp))
        return fail("cannot write the text script");
    // The filter reads the whole script when it is set up; the file is not needed after that.
    AVFilterContext* ctx = addWithOptions("ass", { { "filename", temp } }, main);
    unlink(temp.c_str());
    if (!ctx)
        return fail("cannot draw the text");
    main = ctx;
    return true;
}

AVFilterContext* NcEditGraph::overlayText(
    const NcEditSettings::Watermark& wm, AVFilterContext* main, int width, int height)
{
    const NcConvertConfig::WatermarkText& t = wm.text;
    const NcConvertConfig::TextStyle& st = t.style;
    const double k = height / kTextScaleLines;
    const int size = st.size <= 0 ? 28 : clampTo(st.size, 1, 1000);
    const int alpha = clampTo(st.alpha, 0, 255);
    const double outline = clampTo(std::isfinite(st.outlineSize) ? st.outlineSize : 0.0, 0.0, 50.0) * k;
    const double shadow = clampTo(std::isfinite(st.shadowOffset) ? st.shadowOffset : 0.0, 0.0, 50.0) * k;
    const double spacingH = clampTo(std::isfinite(st.spacingH) ? st.spacingH : 0.0, -50.0, 200.0) * k;
    const double spacingV = clampTo(std::isfinite(st.spacingV) ? st.spacingV : 0.0, -50.0, 200.0) * k;
    const double fontPx = size * k;
    const double x = (std::isfinite(t.posX) ? t.posX : 0) * width;
    const double y = (std::isfinite(t.posY) ? t.posY : 0) * height;
    std::ostringstream s;
    s << "[Script Info]\nScriptType: v4.00+\nPlayResX: " << width << "\nPlayResY: " << height
      << "\nWrapStyle: 2\nScaledBorderAndShadow: no\n\n[V4+ Styles]\n"
      << "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
         "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, "
         "Alignment, "
         "MarginL, MarginR, MarginV, Encoding\n"
      << "Style: T," << resolveFamily(st.font) << "," << num(fontPx) << "," << assColour(st.color, alpha)
      << "," << assColour(st.color, alpha) << "," << assColour(st.outlineColor, alpha) << ","
      << assColour(st.shadowColor, alpha) << "," << (st.bold ? -1 : 0) << "," << (st.italic ? -1 : 0) << ","
      << (st.underline ? -1 : 0) << "," << (st.strikeout ? -1 : 0) << "," << clampTo(st.scaleX, 1, 1000)
      << "," << clampTo(st.scaleY, 1, 1000) << "," << num(spacingH) << ",0,1," << num(outline) << ","
      << num(shadow)
      << ",7,0,0,0,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
         "Text\n";
    const std::string angle = num(-(t.angle % 360));
    auto event = [&](double ly, const std::string& text) {
        s << "Dialogue: 0,0:00:00.00,9999:00:00.00,T,,0,0,0,,{\\pos(" << num(x) << "," << num(ly) << ")\\org("
          << num(x) << "," << num(y) << ")\\frz" << angle << "}" << assText(text) << "\n";
    };
    if (spacingV == 0) {
        event(y, t.text);
    } else {
        // The renderer has no line spacing: each line is placed on its own.
        std::istringstream lines(t.text);
        std::string line;
        double ly = y;
        const double step = fontPx * clampTo(st.scaleY, 1, 1000) / 100.0 + spacingV;
        while (std::getline(lines, line)) {
            event(ly, line);
            ly += step;
        }
    }
    AVFilterContext* cur = main;
    if (!assFilter(s.str(), cur))
        return nullptr;
    return cur;
}

AVFilterContext* NcEditGraph::subtitles(
    const NcEditSettings& s, AVFilterContext* main, int width, int height, int64_t originUs)
{
    const bool file = !s.subtitleFile.empty();
    const bool captions = !file && s.closedCaptions && !s.subtitleSource.empty();
    if (!file && !captions && (s.subtitleSource.empty() || s.subtitleStream < 0))
        return main;
    const std::string path = file ? s.subtitleFile : s.subtitleSource;
    // Cue times count in source time (a stream's from the source's own start), the graph from the
    // segment's start; the delay moves the cues later.
    const int64_t delay = clampTo<int64_t>(s.subtitleStyle.delay, -86400000000LL, 86400000000LL);
    const int64_t shift = originUs + (file ? 0 : s.subtitleSourceStartUs) - delay;
    const int64_t untilMs = m_lengthUs / 1000; // in graph time, where the segment starts at 0
    std::string script;
    std::string why;
    bool picture = false;
    if (captions) {
        // Only the segment's captions (and those shown into it) are read from the source.
        const int64_t from = s.subtitleSourceStartUs + originUs - std::max<int64_t>(0, delay);
        const int64_t to = m_lengthUs > 0
            ? s.subtitleSourceStartUs + originUs + m_lengthUs + std::max<int64_t>(0, -delay)
            : 0;
        if (!captionScript(path, s.captionStream, from, to, shift, script, why, interrupt())) {
            fail(why);
            return nullptr;
        }
    } else if (!subtitleScript(
                   path, file ? -1 : s.subtitleStream, shift, untilMs, script, why, interrupt(), picture)) {
        if (picture)
            return pictureSubtitles(path, file ? -1 : s.subtitleStream, shift, untilMs, main, width, height);
        fail(why);
        return nullptr;
    }
    int playX = 384, playY = 288;
    assPlayRes(script, playX, playY);
    const NcEditSettings::SubtitleStyle& ss = s.subtitleStyle;
    const NcConvertConfig::TextStyle& st = ss.text;
    const double k = playY / kTextScaleLines;
    const int alpha = clampTo(st.alpha, 0, 255);
    const int size = st.size <= 0 ? 18 : clampTo(st.size, 1, 1000);
    // Override alignments are the renderer's own codes, not the numpad ones of style lines.
    const int align = ss.align == 16 ? 6 : (ss.align == 32 ? 10 : 2);
    auto frac = [](double v) { return std::isfinite(v) ? clampTo(v, 0.0, 0.5) : 0.05; };
    auto val = [](double v, double lo, double hi) { return std::isfinite(v) ? clampTo(v, lo, hi) : 0.0; };
    // Style overrides take the scales as factors, unlike style lines (percent).
    std::ostringstream style;
    style << "FontName=" << resolveFamily(st.font) << ",FontSize=" << num(size * k)
          << ",PrimaryColour=" << assColour(st.color, alpha)
          << ",SecondaryColour=" << assColour(st.color, alpha)
          << ",OutlineColour=" << assColour(st.outlineColor, alpha)
          << ",BackColour=" << assColour(st.shadowColor, alpha) << ",Bold=" << (st.bold ? -1 : 0)
          << ",Italic=" << (st.italic ? -1 : 0) << ",Underline=" << (st.underline ? -1 : 0)
          << ",StrikeOut=" << (st.strikeout ? -1 : 0)
          << ",ScaleX=" << num(clampTo(st.scaleX, 25, 400) / 100.0)
          << ",ScaleY=" << num(clampTo(st.scaleY, 25, 400) / 100.0)
          << ",Spacing=" << num(val(st.spacingH, -50, 200) * k)
          << ",BorderStyle=1,Outline=" << num(val(st.outlineSize, 0, 50) * k)
          << ",Shadow=" << num(val(st.shadowOffset, 0, 50) * k) << ",Alignment=" << align
          << ",MarginL=" << std::lround(frac(ss.marginH) * playX)
          << ",MarginR=" << std::lround(frac(ss.marginH) * playX)
          << ",MarginV=" << std::lround(frac(ss.marginV) * playY);
    std::string temp;
    if (!writeTemp(script, temp)) {
        fail("cannot write the subtitle script");
        return nullptr;
    }
    // The filter reads the whole script when it is set up; the file is not needed after that.
    AVFilterContext* cur
        = addWithOptions("subtitles", { { "filename", temp }, { "force_style", style.str() } }, main);
    unlink(temp.c_str());
    if (!cur)
        fail("subtitles cannot be drawn: " + path);
    return cur;
}

bool NcEditGraph::audioGraph(const NcEditSettings& s, const Audio& in, int64_t originUs, int64_t lengthUs)
{
    avfilter_graph_free(&m_graph);
    m_graph = avfilter_graph_alloc();
    if (!m_graph)
        return fail("out of memory");
    AVChannelLayout layout {};
    if (in.layout.order == AV_CHANNEL_ORDER_UNSPEC || in.layout.nb_channels == 0)
        av_channel_layout_default(&layout, std::max(1, in.layout.nb_channels));
    else
        av_channel_layout_copy(&layout, &in.layout);
    char inLayout[128] = "";
    char outLayout[128] = "";
    av_channel_layout_describe(&layout, inLayout, sizeof inLayout);
    av_channel_layout_uninit(&layout);
    av_channel_layout_describe(&in.outLayout, outLayout, sizeof outLayout);
    const char* inFmt = av_get_sample_fmt_name(static_cast<AVSampleFormat>(in.sampleFmt));
    const char* outFmt = av_get_sample_fmt_name(static_cast<AVSampleFormat>(in.outSampleFmt));
    if (!inFmt || !outFmt || in.sampleRate <= 0 || in.outSampleRate <= 0)
        return fail("bad audio format");
    char args[512];
    snprintf(args, sizeof args, "time_base=1/%d:sample_rate=%d:sample_fmt=%s:channel_layout=%s",
        in.sampleRate, in.sampleRate, inFmt, inLayout);
    m_src = add("abuffer", args, nullptr);
    AVFilterContext* cur = m_src;
    if (!cur)
        return false;
    const double lengthSec = lengthUs > 0 ? lengthUs / 1e6 : 0.0;
    if (lengthSec > 0) {
        if (!(cur = add("atrim", "start=0:end=" + num(lengthSec), cur))
            || !(cur = add("apad", "whole_dur=" + num(lengthSec), cur)))
            return false;
    } else if (!(cur = add("atrim", "start=0", cur))) {
        return false;
    }
    const int rate = in.outSampleRate;
    snprintf(args, sizeof args, "%d:async=1:first_pts=0", rate);
    if (!(cur = add("aresample", args, cur)))
        return false;
    snprintf(args, sizeof args, "sample_fmts=fltp:sample_rates=%d:channel_layouts=%s", rate, outLayout);
    if (!(cur = add("aformat", args, cur)))
        return false;
    // Background music: the first slot with a file.
    for (const NcEditSettings::BackgroundAudio& b : s.backgrounds) {
        if (b.file.empty())
            continue;
        if (!(cur = music(b, cur, in, originUs, lengthUs)))
            return false;
        break;
    }
    const int volume = clampTo(s.volume, 0, 200);
    if (volume != 100 && !(cur = add("volume", "volume=" + num(volume / 100.0), cur)))
        return false;
    const size_t bands = std::min<size_t>(std::min(s.eqFrequencies.size(), s.eqGains.size()), kMaxBands);
    for (size_t i = 0; i < bands; ++i) {
        const double f = s.eqFrequencies[i];
        const double g = s.eqGains[i];
        if (!std::isfinite(f) || !std::isfinite(g) || g == 0)
            continue;
        const double freq = clampTo(f, 20.0, rate * 0.45);
        if (!(cur = add("equalizer", "f=" + num(freq) + ":t=o:w=1:g=" + num(clampTo(g, -30.0, 30.0)), cur)))
            return false;
    }
    const int pitch = clampTo(s.rate, 50, 200);
    if (pitch != 100) {
        if (!(cur = add("asetrate", "sample_rate=" + std::to_string(rate * pitch / 100), cur))
            || !(cur = add("aresample", std::to_string(rate), cur))
            || !(cur = add("atempo", "tempo=" + num(100.0 / pitch), cur)))
            return false;
    }
    double tempo = speedFactor(s);
    while (tempo < 0.5 - 1e-9) {
        if (!(cur = add("atempo", "tempo=0.5", cur)))
            return false;
        tempo /= 0.5;
    }
    if (std::fabs(tempo - 1.0) > 1e-9 && !(cur = add("atempo", "tempo=" + num(tempo), cur)))
        return false;
    snprintf(args, sizeof args, "sample_fmts=%s:sample_rates=%d:channel_layouts=%s", outFmt, rate, outLayout);
    if (!(cur = add("aformat", args, cur)) || !(m_sink = add("abuffersink", "", cur)))
        return false;
    if (avfilter_graph_config(m_graph, nullptr) < 0)
        return fail("cannot configure the audio graph");
    return true;
}

AVFilterContext* NcEditGraph::music(const NcEditSettings::BackgroundAudio& b, AVFilterContext* main,
    const Audio& in, int64_t originUs, int64_t lengthUs)
{
    // The file must give sound: one that opens but decodes to nothing would be repeated for ever.
    if (!probeSound(b.file, interrupt())) {
        fail("background music unreadable: " + b.file);
        return nullptr;
    }
    char outLayout[128] = "";
    av_channel_layout_describe(&in.outLayout, outLayout, sizeof outLayout);
    const int rate = in.outSampleRate;
    const int64_t partStart = static_cast<int64_t>(std::min<uint64_t>(b.splitStart, 86400000000ULL));
    const int64_t partEnd = static_cast<int64_t>(std::min<uint64_t>(b.splitEnd, 86400000000ULL));
    const bool part = partEnd > partStart;
    const bool loop = b.loop != 0;
    AVFilterContext* m = addWithOptions("amovie",
        { { "filename", b.file }, { "loop", loop && !part ? "0" : "1" },
            { "seek_point", num(partStart / 1e6) } },
        nullptr);
    char args[256];
    snprintf(args, sizeof args, "sample_fmts=fltp:sample_rates=%d:channel_layouts=%s", rate, outLayout);
    // Timestamps counted from the samples: the file's own ones start anew at every repeat.
    if (!m || !(m = add("aresample", std::to_string(rate), m)) || !(m = add("aformat", args, m))
        || !(m = add("asetpts", "expr=N/SR/TB", m)))
        return nullptr;
    if (part) {
        if (!(m = add("atrim", "duration=" + num((partEnd - partStart) / 1e6), m)))
            return nullptr;
        if (loop) {
            const int64_t samples = av_rescale(partEnd - partStart, rate, 1000000);
            if (!(m = add("aloop", "loop=-1:size=" + std::to_string(samples), m))
                || !(m = add("asetpts", "expr=N/SR/TB", m)))
                return nullptr;
        }
    }
    // Where the music plays, in the segment's time.
    const int64_t showStart
        = static_cast<int64_t>(std::min<uint64_t>(b.showStart, 86400000000ULL)) - originUs;
    const int64_t showEnd = b.showEnd > 0
        ? static_cast<int64_t>(std::min<uint64_t>(b.showEnd, 86400000000ULL)) - originUs
        : INT64_MAX;
    if (showEnd <= 0 || (lengthUs > 0 && showStart >= lengthUs) || showEnd <= showStart)
        return main; // the music lies outside the segment
    if (showStart < 0) {
        if (!(m = add("atrim", "start=" + num(-showStart / 1e6), m))
            || !(m = add("asetpts", "expr=PTS-STARTPTS", m)))
            return nullptr;
    } else if (showStart > 0) {
        if (!(m = add("adelay", "delays=" + std::to_string(showStart / 1000) + ":all=1", m)))
            return nullptr;
    }
    if (showEnd != INT64_MAX && !(m = add("atrim", "end=" + num(showEnd / 1e6), m)))
        return nullptr;
    const int weight = clampTo(b.weight, 0, 100);
    const int volume = clampTo(b.volume, 0, 200);
    if (!(m = add("volume", "volume=" + num(weight / 100.0 * volume / 100.0), m)))
        return nullptr;
    const double from = std::max<int64_t>(0, showStart) / 1e6;
    const double to = showEnd == INT64_MAX ? 1e9 : showEnd / 1e6;
    AVFilterContext* src = addWithOptions("volume",
        { { "volume", num((100 - weight) / 100.0) },
            { "enable", "between(t," + num(from) + "," + num(to) + ")" } },
        main);
    AVFilterContext* mix
        = src ? add("amix", "inputs=2:duration=first:dropout_transition=0:normalize=0", src) : nullptr;
    if (!mix || !link(m, 0, mix, 1))
        return nullptr;
    return mix;
}

AVFilterContext* NcEditGraph::pictureSubtitles(const std::string& path, int stream, int64_t shiftUs,
    int64_t untilMs, AVFilterContext* main, int width, int height)
{
    std::string temp;
    std::string why;
    if (!writeTemp(std::string(), temp)) {
        fail("cannot write the picture subtitles");
        return nullptr;
    }
    if (!writePictureCues(path, stream, shiftUs, untilMs, temp, why, interrupt())) {
        unlink(temp.c_str());
        fail(why);
        return nullptr;
    }
    // The reader opens the file when it is set up; the file is not needed by name after that.
    AVFilterContext* cues
        = addWithOptions("movie", { { "filename", temp }, { "format_name", "nut" } }, nullptr);
    unlink(temp.c_str());
    char args[64];
    snprintf(args, sizeof args, "w=%d:h=%d", width, height);
    // The canvas covers the edited picture, as text cues are laid out on it.
    if (!cues || !(cues = add("scale", args, cues))
        || !(cues = add("format", "pix_fmts=yuva444p|rgba", cues)))
        return nullptr;
    // The last picture stays after the stream ends: transparent, or a cue that has no end.
    AVFilterContext* ov = add("overlay", "x=0:y=0:eof_action=repeat:format=auto", main);
    if (!ov || !link(cues, 0, ov, 1))
        return nullptr;
    return ov;
}
