/*
 * Opens a media file, a disc folder or a subtitle file through libavformat and sorts its usable
 * streams into tracks by program and kind. Both public open calls drop the previous input, check
 * the path and hand a URL to one shared routine, which probes the input, reads its streams,
 * classifies them and measures the length. That routine may run a second time, once the measuring
 * has shown where the media ends. Packets are then read from the chain of parts when one is bound,
 * otherwise straight from the input.
 */
#include "NcSource.h"

#include "NcDiscFolder.h"
#include "NcGlobal.h"
#include "NcHeldLength.h"
#include "NcInputProbe.h"
#include "NcLatePicture.h"
#include "NcLog.h"

#include <sys/stat.h>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {
// Gives tracks() something lasting to return by reference when no program exists.
const std::vector<int> kNoTracks;

// A picture without a size or sound without a rate or channels is left out, and so is cover art: a
// song with an embedded cover counts as sound only.
bool usable(const AVStream* st)
{
    const AVCodecParameters* par = st->codecpar;
    if (par->codec_id == AV_CODEC_ID_NONE)
        return false;
    switch (par->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        return par->width > 0 && par->height > 0 && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC);
    case AVMEDIA_TYPE_AUDIO:
        return par->sample_rate > 0 && par->ch_layout.nb_channels > 0;
    case AVMEDIA_TYPE_SUBTITLE:
        return true;
    default:
        return false;
    }
}

// The default branch is right only for streams that passed usable(), which has already turned away
// data and attachment streams.
int kindOf(const AVStream* st)
{
    switch (st->codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        return NcSource::Video;
    case AVMEDIA_TYPE_AUDIO:
        return NcSource::Audio;
    default:
        return NcSource::Subtitle;
    }
}
} // namespace

NcSource::~NcSource()
{
    close();
}

bool NcSource::open(const std::string& path, bool disc, const std::atomic<bool>* stop)
{
    close();
    m_stop = stop;
    if (disc) {
        const NcDiscFolder folder = NcDiscFolder::resolve(path);
        if (folder.kind == NcDiscFolder::Kind::None)
            return refuse("not a DVD-Video or Blu-ray folder");
        // A concat: URL names its own protocol, so a file: prefix would turn it into a plain file
        // name.
        const std::string url = folder.url.rfind("concat:", 0) == 0 ? folder.url : "file:" + folder.url;
        return openUrl(url, folder.demuxer.c_str(), false);
    }
    struct stat st = {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return refuse("not a file, or an empty one");
    // The explicit protocol keeps a ':' in a file name from being read as a protocol name.
    return openUrl("file:" + path, nullptr, false);
}

bool NcSource::openSubtitleFile(const std::string& path, const std::atomic<bool>* stop)
{
    close();
    m_stop = stop;
    struct stat st = {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return refuse("not a file, or an empty one");
    return openUrl("file:" + path, nullptr, true);
}

// A negative mediaEnd means that the end is not known yet; the reopening below passes the measured
// one.
bool NcSource::openUrl(const std::string& url, const char* demuxer, bool subtitlesOnly, int64_t mediaEnd)
{
    if (NcGlobal::interrupted(m_stop))
        return refuse("stopped");
    // A script naming other files (a concat list, a playlist) may name a FIFO, whose open(2) would wait
    // for a writer out of reach of any stop: the guarded open refuses it as it refuses one named here.
    const AVIOInterruptCB interrupt = NcGlobal::interruptCallback(m_stop);
    int r = NcInputProbe::open(m_format, url, &interrupt, demuxer, nullptr, mediaEnd);
    if (r < 0)
        return refuse(r == AVERROR_EXIT ? std::string("stopped") : "opening: " + NcLog::errorText(r));
    r = avformat_find_stream_info(m_format.get(), nullptr);
    if (r < 0 || NcGlobal::interrupted(m_stop)) {
        // close() clears the reason, so refuse() has to come after it, here and below.
        close();
        return refuse(r < 0 ? "reading its streams: " + NcLog::errorText(r) : std::string("stopped"));
    }
    // A picture that starts after a long lead of sound is taken from its first decoded picture.
    if (!subtitlesOnly && NcLatePicture::needed(m_format.get())) {
        const bool back = NcLatePicture::complete(m_format.get());
        if (!back || NcGlobal::interrupted(m_stop)) {
            close();
            return refuse(back ? std::string("stopped") : "cannot read it again from its start");
        }
    }
    auto classify = [this, subtitlesOnly](Program& program, unsigned index) {
        const AVStream* st = m_format->streams[index];
        if (!usable(st))
            return;
        const int kind = kindOf(st);
        if (subtitlesOnly && kind != Subtitle)
            return;
        // The index kept is the stream's place in the whole input, not within its program, so it
        // can be given to stream() as it is.
        program.tracks[kind].push_back(static_cast<int>(index));
    };
    if (m_format->nb_programs > 0 && !subtitlesOnly) {
        for (unsigned p = 0; p < m_format->nb_programs; ++p) {
            const AVProgram* prog = m_format->programs[p];
            Program program;
            for (unsigned i = 0; i < prog->nb_stream_indexes; ++i) {
                if (prog->stream_index[i] < m_format->nb_streams)
                    classify(program, prog->stream_index[i]);
            }
            // Added even when it has no usable track, so that positions here match the input's own
            // program numbers.
            m_programs.push_back(std::move(program));
        }
    } else {
        Program program;
        for (unsigned i = 0; i < m_format->nb_streams; ++i)
            classify(program, i);
        m_programs.push_back(std::move(program));
    }
    bool any = false;
    for (const Program& p : m_programs) {
        // A file with nothing but subtitles is refused by open() and accepted by
        // openSubtitleFile().
        if (subtitlesOnly ? !p.tracks[Subtitle].empty()
                          : (!p.tracks[Video].empty() || !p.tracks[Audio].empty()))
            any = true;
    }
    if (!any) {
        close();
        return refuse(subtitlesOnly ? "no subtitle track" : "no video or audio track");
    }
    NcHeldLength::Held held = NcHeldLength::measure(m_format.get());
    // Other bytes after the media: read as the length was measured, up to where the media ends.
    if (mediaEnd < 0 && NcInputProbe::readsPast(m_format.get(), held.mediaBytes)) {
        close();
        return openUrl(url, demuxer, subtitlesOnly, held.mediaBytes);
    }
    m_duration = held.length;
    m_chain.bind(m_format.get(), std::move(held.parts));
    return true;
}

bool NcSource::refuse(const std::string& why)
{
    m_reason = why;
    return false;
}

// References that tracks() gave out end here, as do stream pointers, which belong to the input.
void NcSource::close()
{
    // It reads through the input.
    m_chain.reset();
    m_format.reset();
    m_programs.clear();
    m_reason.clear();
    m_duration = 0;
}

// Needs an input that opened successfully, since an unbound chain falls through to it unchecked.
int NcSource::read(AVPacket* pkt)
{
    return m_chain.bound() ? m_chain.read(pkt) : av_read_frame(m_format.get(), pkt);
}

const std::vector<int>& NcSource::tracks(int program, Kind kind) const
{
    if (m_programs.empty())
        return kNoTracks;
    // A program out of range falls back to the first: with two programs, both -1 and 2 give
    // program 0.
    if (program < 0 || program >= programCount())
        program = 0;
    return m_programs[static_cast<size_t>(program)].tracks[kind];
}

AVStream* NcSource::stream(int index) const
{
    if (!m_format || index < 0 || static_cast<unsigned>(index) >= m_format->nb_streams)
        return nullptr;
    return m_format->streams[index];
}

int64_t NcSource::startTime() const
{
    // AV_NOPTS_VALUE is the lowest 64-bit number, so an unknown start is given as 0 rather than
    // let into time sums.
    return m_format && m_format->start_time != AV_NOPTS_VALUE ? m_format->start_time : 0;
}

uint64_t NcSource::duration() const
{
    return m_format ? static_cast<uint64_t>(m_duration) : 0;
}
