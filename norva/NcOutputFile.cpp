/*
 * Writes one media file through an FFmpeg muxer into a hidden temporary file beside the target,
 * which takes the target's name only when finish() succeeds. The calls go in order: prepare(),
 * addStream(), initOutput(), writeHeader(), then write() for ready packets or encode() for frames,
 * and last finish() or discard(). Both kinds of packet meet in write(), which puts each stream's
 * timestamps in order before mux() hands them to FFmpeg. Everything belonging to one output is
 * reset in release(), so the object can be prepared again.
 */
#include "NcOutputFile.h"

#include "NcLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavutil/mathematics.h>
}

namespace {
struct Alias
{
    const char* name;
    const char* muxer;
};
// Container names of the program and their FFmpeg muxers; names that are muxer names already pass
// through.
constexpr Alias kAliases[] = {
    { "m4v", "mp4" },
    { "m4a", "ipod" },
    { "m4b", "ipod" },
    { "m4r", "ipod" },
    { "alac", "ipod" },
    { "mkv", "matroska" },
    { "mka", "matroska" },
    { "divx", "avi" },
    { "ts", "mpegts" },
    { "trp", "mpegts" },
    { "m2ts", "mpegts" },
    { "mts", "mpegts" },
    { "mpg", "mpeg" },
    { "wmv", "asf" },
    { "wma", "asf" },
    { "ogv", "ogg" },
    { "oga", "ogg" },
    { "aac", "adts" },
    { "aif", "aiff" },
    { "3gpp", "3gp" },
};

// Largest backwards step of a source's timestamps that is mended rather than refused.
constexpr int64_t kMaxMendUs = 1000000;

// Only ASCII letters change, whatever the locale; other bytes, such as those of UTF-8, pass as
// they are.
std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}
} // namespace

NcOutputFile::NcOutputFile(NcFirstError* errors)
    : m_errors(errors)
{
}

NcOutputFile::~NcOutputFile()
{
    discard();
}

// With an NcFirstError the failure is recorded and logged under the file set there; without one it
// is only logged, under m_path. False comes back either way, so callers can return the call
// itself.
bool NcOutputFile::fail(const std::string& what)
{
    if (m_errors)
        return m_errors->fail(what);
    NcLog::error(m_path, what);
    return false;
}

bool NcOutputFile::ffFail(const std::string& what, int err)
{
    return fail(what + ": " + NcLog::errorText(err));
}

// FFmpeg's I/O context buffers, so a failed write may show in pb->error although the muxer call
// before it returned success. That is why this is asked after the header, each packet and the
// trailer.
bool NcOutputFile::writeOk(const char* what)
{
    if (m_context && m_context->pb && m_context->pb->error < 0)
        return ffFail(what, m_context->pb->error);
    return true;
}

// The alias table is tried first, then FFmpeg's own names: "MKV" becomes "mkv", then "matroska".
// The path's extension counts only when no format was named, so an unknown name gives null rather
// than a guess from the path.
const AVOutputFormat* NcOutputFile::muxerFor(const std::string& formatName, const std::string& path)
{
    std::string name = lower(formatName);
    for (const Alias& a : kAliases) {
        if (name == a.name) {
            name = a.muxer;
            break;
        }
    }
    const AVOutputFormat* f = name.empty() ? nullptr : av_guess_format(name.c_str(), nullptr, nullptr);
    if (!f && formatName.empty())
        f = av_guess_format(nullptr, path.c_str(), nullptr);
    // Muxers that write no file of their own (images per frame, devices, null) are refused.
    if (f && (f->flags & AVFMT_NOFILE))
        return nullptr;
    return f;
}

bool NcOutputFile::isMovFamily() const
{
    if (!m_format)
        return false;
    const char* n = m_format->name;
    return !strcmp(n, "mp4") || !strcmp(n, "mov") || !strcmp(n, "ipod") || !strcmp(n, "3gp")
        || !strcmp(n, "3g2") || !strcmp(n, "f4v") || !strcmp(n, "psp") || !strcmp(n, "ismv");
}

bool NcOutputFile::prepare(const std::string& path, const std::string& formatName)
{
    // An output still open is dropped first, with its temporary file. This also resets the
    // deferred chapters flag, so that flag has to be set after prepare().
    discard();
    if (path.empty() || path.back() == '/')
        return fail("no output file name");
    const AVOutputFormat* fmt = muxerFor(formatName, path);
    if (!fmt)
        return fail("no muxer for the container \"" + formatName + "\"");
    // The temporary file lies in the target's own folder, so the final rename stays within one
    // file system. For "/a/b.mp4" dir is "/a", base is "b.mp4" and the temporary file is
    // "/a/.b.mp4.ncpart"; a bare "b.mp4" uses ".".
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    m_path = path;
    struct stat st = {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return fail("the output folder " + dir + " does not exist");
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return fail("the output is a folder");
    // The folder must really take a new file (read-only mounts pass access() for root).
    const std::string temp = dir + "/." + base + ".ncpart";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return ffFail("cannot create " + temp, AVERROR(errno));
    ::close(fd);
    // Set only once the file exists, because discard() unlinks whatever this names.
    m_tempPath = temp;
    m_format = fmt;
    AVFormatContext* context = nullptr;
    const int ret = avformat_alloc_output_context2(&context, fmt, nullptr, temp.c_str());
    m_context.reset(context);
    if (ret < 0 || !m_context) {
        discard();
        return ffFail("cannot create the muxer", ret < 0 ? ret : AVERROR(ENOMEM));
    }
    return true;
}

// Returns the index that write() and encode() take, or -1. The encoder is stored in m_encoders
// only after the stream was made, so after -1 this object does not hold it. Streams are refused
// once the header is out.
int NcOutputFile::addStream(int kind, AVCodecContext* encoder)
{
    if (!m_context || m_headerWritten) {
        fail("a stream added after the header");
        return -1;
    }
    AVStream* st = avformat_new_stream(m_context.get(), nullptr);
    if (!st) {
        fail("cannot add a stream");
        return -1;
    }
    if (encoder)
        m_encoders.emplace_back(encoder);
    Stream s;
    s.stream = st;
    s.encoder = encoder;
    s.kind = kind;
    m_streams.push_back(std::move(s));
    return static_cast<int>(m_streams.size()) - 1;
}

void NcOutputFile::setMetadata(const std::map<std::string, std::string>& values)
{
    if (!m_context)
        return;
    // An empty value passes null, which makes av_dict_set remove the key instead of storing an
    // empty tag.
    for (const auto& kv : values)
        av_dict_set(
            &m_context->metadata, kv.first.c_str(), kv.second.empty() ? nullptr : kv.second.c_str(), 0);
}

// Tells whether chapters can still be added once the header is written, because the muxer can
// write them with the trailer.
bool NcOutputFile::chaptersAtEnd() const
{
    return isMovFamily() || (m_format && !strcmp(m_format->name, "matroska"));
}

void NcOutputFile::addChapter(int64_t start, int64_t end, const std::string& title)
{
    if (end <= start)
        return;
    if (m_headerWritten && !chaptersAtEnd())
        return; // the container keeps its chapters in the header, which is out already
    m_chapters.push_back({ start, end, title });
}

// Moves the pending chapters into the muxer's context, with times in microseconds and ids counted
// from 1. The pending list is emptied at the end, so finish(), which calls this again, adds only
// those that came after the header or were deferred.
bool NcOutputFile::addChaptersToContext()
{
    for (const PendingChapter& c : m_chapters) {
        auto* ch = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        if (!ch)
            return fail("cannot add a chapter");
        ch->id = static_cast<int64_t>(m_context->nb_chapters) + 1;
        ch->time_base = AVRational { 1, 1000000 };
        ch->start = c.start;
        ch->end = c.end;
        if (!c.title.empty())
            av_dict_set(&ch->metadata, "title", c.title.c_str(), 0);
        // On failure the array does not take ch, so it and its title are freed here; on success
        // the context owns both.
        if (av_dynarray_add_nofree(&m_context->chapters, reinterpret_cast<int*>(&m_context->nb_chapters), ch)
            < 0) {
            av_dict_free(&ch->metadata);
            av_free(ch);
            return fail("cannot add a chapter");
        }
    }
    m_chapters.clear();
    return true;
}

bool NcOutputFile::initOutput()
{
    if (!m_context || m_initialized)
        return fail("the output opened twice");
    if (!(m_format->flags & AVFMT_NOFILE)) {
        AVIOInterruptCB none = {};
        const int ret = avio_open2(&m_context->pb, m_tempPath.c_str(), AVIO_FLAG_WRITE, &none, nullptr);
        if (ret < 0)
            return ffFail("cannot open " + m_tempPath, ret);
    }
    AVDictionary* opts = nullptr;
    if (!strcmp(m_format->name, "mpegts") && m_path.size() > 5
        && lower(m_path.substr(m_path.size() - 5)) == ".m2ts")
        av_dict_set(&opts, "mpegts_m2ts_mode", "1", 0);
    // The muxer may change the streams' time bases here or in the header call, which is why
    // write() reads st->time_base for each packet rather than a value kept from before.
    const int ret = avformat_init_output(m_context.get(), &opts);
    av_dict_free(&opts);
    if (ret < 0)
        return ffFail("the muxer refused the streams", ret);
    m_initialized = true;
    return true;
}

bool NcOutputFile::writeHeader()
{
    if (!m_initialized || m_headerWritten)
        return fail("the header written out of turn");
    if (!m_deferChapters && !addChaptersToContext())
        return false;
    const int ret = avformat_write_header(m_context.get(), nullptr);
    if (ret < 0)
        return ffFail("writing the header", ret);
    if (!writeOk("writing the header"))
        return false;
    for (Stream& s : m_streams) {
        const AVCodecParameters* par = s.stream->codecpar;
        // A FLAC stream copied into a .flac file needs its stream information corrected at the
        // end. The 34 bytes asked for are that block's size, which releaseFlac() copies from
        // extradata.
        s.flacCopy = !s.encoder && par->codec_id == AV_CODEC_ID_FLAC && par->extradata_size >= 34
            && !strcmp(m_format->name, "flac");
    }
    m_headerWritten = true;
    return true;
}

bool NcOutputFile::mux(AVPacket* pkt)
{
    // FFmpeg takes over the packet's reference, even on failure, so pkt is blank afterwards and
    // the caller may fill it again.
    const int ret = av_interleaved_write_frame(m_context.get(), pkt);
    av_packet_unref(pkt);
    m_wroteMedia = true;
    if (ret < 0)
        return ffFail("writing a packet", ret);
    return writeOk("writing a packet");
}

// Sends the last packet of a copied FLAC stream with new stream information attached, which the
// muxer writes over the header's when it finishes. write() holds one packet back for this, as only
// then is the number of samples known. Nothing held means nothing was written to the stream.
bool NcOutputFile::releaseFlac(Stream& s)
{
    if (!s.held)
        return true;
    // The copied stream information still gives the source's length (and checksum).
    const AVCodecParameters* par = s.stream->codecpar;
    uint8_t* info = av_packet_new_side_data(s.held.get(), AV_PKT_DATA_NEW_EXTRADATA, 34);
    if (info) {
        memcpy(info, par->extradata, 34);
        const uint64_t total = static_cast<uint64_t>(s.samples);
        // The sample count has 36 bits: the low four of byte 13, whose high four belong to another
        // field and are kept, then bytes 14 to 17. A count of 441000 is 0x6BAA8, so those four
        // bytes become 00 06 BA A8.
        info[13] = static_cast<uint8_t>((info[13] & 0xF0) | ((total >> 32) & 0x0F));
        info[14] = static_cast<uint8_t>(total >> 24);
        info[15] = static_cast<uint8_t>(total >> 16);
        info[16] = static_cast<uint8_t>(total >> 8);
        info[17] = static_cast<uint8_t>(total);
        // The last 16 bytes are the MD5 of the source's decoded audio, which need not fit the
        // range copied; zeros mean unknown in FLAC.
        memset(info + 18, 0, 16);
    }
    const bool ok = mux(s.held.get());
    s.held.reset();
    return ok;
}

// Consumes pkt on every path, whether it is written, held or refused. tb is the time base pkt
// arrives in; from the rescaling on, its times are in the stream's own.
bool NcOutputFile::write(int index, AVPacket* pkt, AVRational tb)
{
    if (!m_headerWritten || index < 0 || index >= static_cast<int>(m_streams.size())) {
        av_packet_unref(pkt);
        return fail("a packet for no stream of the output");
    }
    Stream& s = m_streams[static_cast<size_t>(index)];
    AVStream* st = s.stream;
    av_packet_rescale_ts(pkt, tb, st->time_base);
    if (pkt->dts == AV_NOPTS_VALUE)
        pkt->dts = pkt->pts;
    if (pkt->pts == AV_NOPTS_VALUE)
        pkt->pts = pkt->dts;
    if (pkt->dts == AV_NOPTS_VALUE) {
        // A packet with no time at all follows the one before it.
        pkt->dts = pkt->pts = s.lastDts == INT64_MIN ? 0 : s.lastDts + 1;
    }
    // INT64_MIN stands for no packet yet, so the first one may start at any time. After it, dts
    // has to rise by at least one tick, or may repeat where the muxer allows that. With a last dts
    // of 100 in milliseconds, a strict muxer and a packet at 95, back is 5000 us, so the packet is
    // moved to 101; one at -1000 would be 1100000 us back and is refused.
    if (s.lastDts != INT64_MIN) {
        const bool strict = !(m_format->flags & AVFMT_TS_NONSTRICT);
        const int64_t floor = strict ? s.lastDts + 1 : s.lastDts;
        if (pkt->dts < floor) {
            const int64_t back = av_rescale_q(s.lastDts - pkt->dts, st->time_base, AV_TIME_BASE_Q);
            if (back > kMaxMendUs) {
                av_packet_unref(pkt);
                return fail("timestamps of stream " + std::to_string(index) + " go back "
                    + std::to_string(back) + " us");
            }
            // A small step back (a muxer's rounding, a damaged source) is mended in place.
            pkt->dts = floor;
            if (pkt->pts < pkt->dts)
                pkt->pts = pkt->dts;
        }
    }
    // A picture cannot be shown before it is decoded, and muxers refuse a pts below the dts.
    if (pkt->pts < pkt->dts)
        pkt->pts = pkt->dts;
    s.lastDts = pkt->dts;
    // The furthest end is kept, not the latest packet's, because reordered pictures arrive with
    // pts that go up and down.
    const int64_t end = pkt->pts + (pkt->duration > 0 ? pkt->duration : 0);
    if (end > s.endPts)
        s.endPts = end;
    const int64_t endUs = av_rescale_q(end, st->time_base, AV_TIME_BASE_Q);
    if (endUs > m_endUs)
        m_endUs = endUs;
    pkt->stream_index = st->index;
    if (s.flacCopy) {
        s.samples += av_rescale_q(pkt->duration, st->time_base, AVRational { 1, st->codecpar->sample_rate });
        // The packet before goes out and this one takes its place, so the stream's last packet is
        // still in hand when finish() calls releaseFlac().
        nc::PacketPtr previous = std::move(s.held);
        s.held = nc::makePacket();
        if (!s.held) {
            av_packet_unref(pkt);
            return fail("out of memory");
        }
        av_packet_move_ref(s.held.get(), pkt);
        return !previous || mux(previous.get());
    }
    return mux(pkt);
}

// Gives the encoder one frame, or null to drain it, then writes all the packets it has ready.
// Emptying it each time leaves it able to take the next frame. The index has to be one that
// addStream() returned.
bool NcOutputFile::encode(int index, AVFrame* frame)
{
    Stream& s = m_streams[static_cast<size_t>(index)];
    if (!s.encoder)
        return fail("a frame for a stream without an encoder");
    int ret = avcodec_send_frame(s.encoder, frame);
    // End of file means the encoder was drained before, which is no failure: the loop below then
    // finds nothing more.
    if (ret < 0 && ret != AVERROR_EOF)
        return ffFail(frame ? "encoding" : "draining the encoder", ret);
    nc::PacketPtr pkt = nc::makePacket();
    if (!pkt)
        return fail("out of memory");
    for (;;) {
        ret = avcodec_receive_packet(s.encoder, pkt.get());
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return true;
        if (ret < 0)
            return ffFail(frame ? "encoding" : "draining the encoder", ret);
        if (!write(index, pkt.get(), s.encoder->time_base))
            return false;
    }
}

bool NcOutputFile::finish()
{
    if (!m_context)
        return fail("finishing an output that was never opened");
    bool ok = m_headerWritten || fail("finishing an output whose header was never written");
    // Encoders are drained and held FLAC packets sent before the trailer, since no packet can
    // follow it. The first failure stops the loop.
    for (size_t i = 0; ok && i < m_streams.size(); ++i) {
        if (m_streams[i].encoder)
            ok = encode(static_cast<int>(i), nullptr);
        else if (m_streams[i].flacCopy)
            ok = releaseFlac(m_streams[i]);
    }
    if (ok) {
        addChaptersToContext();
        const int ret = av_write_trailer(m_context.get());
        ok = ret >= 0 ? writeOk("writing the trailer") : ffFail("writing the trailer", ret);
    }
    if (m_context->pb) {
        // Closing flushes what the muxer still buffers: a full disk may show only here.
        const int ret = avio_closep(&m_context->pb);
        if (ret < 0 && ok)
            ok = ffFail("closing the file", ret);
    }
    // The file is closed by now, whether the steps above worked or not, so a failed output can be
    // removed.
    if (!ok) {
        discard();
        return false;
    }
    // Clears the streams, encoders and muxer but leaves both paths, which the rename needs. An
    // existing file at the target is replaced only at that point, so until then it keeps its old
    // content.
    release();
    if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        const int err = AVERROR(errno);
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
        return ffFail("cannot rename the finished file", err);
    }
    m_tempPath.clear();
    return true;
}

// Can be called at any time and again: after a successful finish() the temporary path is empty, so
// the finished file is not touched.
void NcOutputFile::discard()
{
    release();
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

void NcOutputFile::release()
{
    // The streams go before the encoders they point to, and the I/O context is closed before the
    // muxer's context that refers to it.
    m_streams.clear();
    m_encoders.clear();
    if (m_context) {
        if (m_context->pb)
            avio_closep(&m_context->pb);
        m_context.reset();
    }
    m_format = nullptr;
    m_initialized = false;
    m_headerWritten = false;
    m_deferChapters = false;
    m_wroteMedia = false;
    m_endUs = 0;
    m_chapters.clear();
}
