#include "NcInputProbe.h"

#include "NcAdtsSync.h"
#include "NcDeclaredSamples.h"
#include "NcFileBytes.h"
#include "NcPictureLimit.h"
#include "NcReadBudget.h"
#include "NcSoundFrames.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <sys/stat.h>

namespace {
// Demuxers of raw elementary video, whose parsers gather the bytes between start codes (see NcReadBudget).
bool rawVideo(const AVInputFormat* format)
{
    static const char* const kRaw[]
        = { "h264", "hevc", "mpegvideo", "m4v", "cavsvideo", "avs2", "h261", "h263", "vc1", "dirac" };
    return format && format->name
        && std::any_of(std::begin(kRaw), std::end(kRaw),
            [format](const char* name) { return std::strcmp(format->name, name) == 0; });
}

// open(2) of a FIFO or a device waits for its other end where no interrupt callback reaches, and its
// reads may never end: only regular files are read, through the file protocol or (a disc's title) the
// concatenation of regular files. The URL to open, empty when refused.
std::string regularUrl(std::string url)
{
    auto regular = [](const std::string& path) {
        struct stat st = {};
        return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    };
    if (url.rfind("concat:", 0) == 0) {
        size_t from = 7;
        while (true) {
            const size_t bar = url.find('|', from);
            std::string part = url.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
            if (part.rfind("file:", 0) == 0)
                part.erase(0, 5);
            if (!regular(part))
                return std::string();
            if (bar == std::string::npos)
                return url;
            from = bar + 1;
        }
    }
    if (url.rfind("file:", 0) == 0)
        url.erase(0, 5);
    // The explicit protocol keeps a ':' in a file name from being read as a protocol name.
    return regular(url) ? "file:" + url : std::string();
}

// What a source's open may read of its own file, kept on its context while it opens: files a script or
// playlist names are read whole.
struct ViewBounds
{
    std::string url; // the source's, as opened
    int64_t atLeast = -1; // declared samples reach here: zeros before it are silence
    int64_t atMost = -1; // the media ends here: other bytes follow
    int64_t size = -1; // the file's size and where the view opened last ended
    int64_t end = -1;
};

// Every open of the demuxer, the named file's and those of files it names in turn (a concat script, a
// playlist), goes through the same check.
int openRegular(AVFormatContext* s, AVIOContext** pb, const char* url, int flags, AVDictionary** options)
{
    const std::string checked = regularUrl(url ? url : "");
    if ((flags & AVIO_FLAG_WRITE) || checked.empty())
        return AVERROR(EINVAL);
    // A file whose media is followed by a long stretch of zeros or by other bytes is read as if it ended
    // after its media.
    auto* bounds = static_cast<ViewBounds*>(s->opaque);
    if (checked.rfind("file:", 0) == 0) {
        const NcFileBytes file(checked.substr(5), &s->interrupt_callback);
        int64_t end = file.isOpen() ? file.visibleEnd() : file.size();
        if (end < 0 && file.stopped())
            return AVERROR_EXIT;
        // An end that could not be read back (the file cut shorter meanwhile) leaves the file whole: the
        // demuxer reads what there is.
        if (end < 0)
            end = file.size();
        if (bounds && bounds->url == checked) {
            if (bounds->atLeast > end)
                end = std::min(bounds->atLeast, file.size());
            if (bounds->atMost > 0 && bounds->atMost < end)
                end = bounds->atMost;
            bounds->size = file.size();
            bounds->end = end;
        }
        if (end < file.size()) {
            const std::string view = "subfile,,start,0,end," + std::to_string(end) + ",,:" + checked;
            return avio_open2(pb, view.c_str(), flags, &s->interrupt_callback, options);
        }
    }
    return avio_open2(pb, checked.c_str(), flags, &s->interrupt_callback, options);
}

// Every demuxer but those that open the files a script or playlist names with contexts of their own,
// which would not go through openRegular.
const std::string& formatWhitelist()
{
    static const std::string list = [] {
        std::string names;
        void* it = nullptr;
        while (const AVInputFormat* f = av_demuxer_iterate(&it)) {
            const std::string name = f->name;
            if (name == "concat" || name == "hls" || name == "dash" || name == "imf")
                continue;
            names += (names.empty() ? "" : ",") + name;
        }
        return names;
    }();
    return list;
}

// One open of the source through the bounds of its view. dataStart: where the reading stands once the
// header is read.
int openOnce(nc::InputPtr& input, ViewBounds& bounds, const AVIOInterruptCB* interrupt,
    const AVInputFormat* format, NcReadBudget* budget, int64_t& dataStart)
{
    // The budget counts a context's reads: it lets go of an earlier open's before that goes.
    if (budget)
        budget->attach(nullptr);
    input.reset();
    if (NcInputProbe::interrupted(interrupt))
        return AVERROR_EXIT;
    AVFormatContext* fc = avformat_alloc_context();
    if (!fc)
        return AVERROR(ENOMEM);
    if (interrupt)
        fc->interrupt_callback = *interrupt;
    if (budget) {
        budget->attach(fc);
        budget->start();
    }
    fc->io_open = &openRegular;
    fc->opaque = &bounds;
    fc->format_whitelist = av_strdup(formatWhitelist().c_str());
    int ret = avformat_open_input(&fc, bounds.url.c_str(), format, nullptr); // frees the context on failure
    input.reset(fc);
    if (ret >= 0) {
        fc->opaque = nullptr;
        dataStart = fc->pb ? avio_tell(fc->pb) : -1;
    }
    // A demuxer that reads its whole file while opening (a subtitle file) may take an interrupted read for
    // the end of the file and answer with part of it.
    if (ret >= 0 && NcInputProbe::interrupted(interrupt)) {
        input.reset();
        ret = AVERROR_EXIT;
    }
    if (ret >= 0 && budget && rawVideo(input->iformat))
        budget->narrow(NcReadBudget::kRawStreamBytes);
    if (ret >= 0 && (!NcAdtsSync::holdsStream(input.get()) || !NcSoundFrames::holdsStream(input.get()))) {
        // Asked before the input goes: the budget reads its byte count.
        ret = NcInputProbe::interrupted(interrupt) ? AVERROR_EXIT : AVERROR_INVALIDDATA;
        input.reset();
    }
    return ret;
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

bool NcInputProbe::interrupted(const AVIOInterruptCB* interrupt)
{
    return interrupt && interrupt->callback && interrupt->callback(interrupt->opaque);
}

int NcInputProbe::open(nc::InputPtr& input, const std::string& path, const AVIOInterruptCB* interrupt,
    const char* demuxer, NcReadBudget* budget, int64_t mediaEnd)
{
    return open(input, path, interrupt, demuxer && *demuxer ? av_find_input_format(demuxer) : nullptr, budget,
        mediaEnd);
}

bool NcInputProbe::readsPast(const AVFormatContext* input, int64_t mediaEnd)
{
    if (mediaEnd <= 0 || !input || !input->pb || !input->url || std::strncmp(input->url, "file:", 5) != 0)
        return false;
    // The view's size where a view was opened, the file's otherwise.
    const int64_t size = avio_size(input->pb);
    return size > mediaEnd;
}

int NcInputProbe::open(nc::InputPtr& input, const std::string& path, const AVIOInterruptCB* interrupt,
    const AVInputFormat* format, NcReadBudget* budget, int64_t mediaEnd)
{
    input.reset();
    ViewBounds bounds;
    bounds.url = regularUrl(path);
    bounds.atMost = mediaEnd;
    if (bounds.url.empty())
        return AVERROR(EINVAL);
    int ret = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int64_t dataStart = -1;
        ret = openOnce(input, bounds, interrupt, format, budget, dataStart);
        // Zeros the view left out that the container declares as uncompressed samples are silence: the
        // file is opened once more with them in view.
        if (ret < 0 || attempt > 0 || bounds.end < 0 || bounds.end >= bounds.size)
            break;
        const int64_t declared = NcDeclaredSamples::end(input.get(), dataStart);
        if (declared <= bounds.end || (mediaEnd > 0 && mediaEnd <= bounds.end))
            break;
        bounds.atLeast = declared;
    }
    if (budget && !input)
        budget->attach(nullptr);
    return ret;
}

bool NcInputProbe::picture(
    const std::string& path, Picture& pic, const AVIOInterruptCB* interrupt, AVFrame* first)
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
    return !first || av_frame_ref(first, d.frame.get()) >= 0;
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
