/*
 * Opens one media source (a regular file, a disc folder or a stream in memory) through FFmpeg,
 * sorts its usable tracks by program and answers questions about it: tags, length, picture size,
 * chapters and still pictures. Each way of opening first closes what was open and then goes
 * through openInput, which keeps the source only when analyse finds a video or audio track. Track
 * lists belong to a program, and a selection is a position in such a list, so a change of program
 * chooses the selections anew. A still picture passes from image to decodeFrameAt, which seeks, to
 * decodeUntil, which decodes, and back to be encoded. These steps share the open source, one
 * decoder and one read budget, so a picture request moves the source's read position.
 */
#include "NcInfo.h"

#include "NcDecodeThreads.h"
#include "NcDiscFolder.h"
#include "NcGlobal.h"
#include "NcHeldLength.h"
#include "NcInputProbe.h"
#include "NcPictureEncoder.h"
#include "NcPictureLimit.h"
#include "NcStream.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/frame.h>
}

namespace {
// The index that selectTrack takes to mean "no track"; it is stored as -1.
constexpr unsigned kNone = UINT_MAX;
// Larger pictures are refused rather than allocated.
constexpr unsigned kMaxImageSide = 16384;

// The enumerator's value is used directly as an index into m_selected and Program::tracks, so each
// enumerator has to stay within the size of both arrays.
int trackSlot(NcInfo::Track kind)
{
    return static_cast<int>(kind);
}

// With no flags given, the key matches without regard to case. The text belongs to the dictionary
// and lasts only as long as it does.
const char* dictValue(const AVDictionary* dict, const char* key)
{
    const AVDictionaryEntry* e = av_dict_get(dict, key, nullptr, 0);
    return e ? e->value : nullptr;
}
} // namespace

NcInfo::NcInfo() = default;

NcInfo::~NcInfo()
{
    close();
    // Pictures that were not given back through freeImage end here, unregistered before their
    // memory goes.
    for (unsigned char* bytes : m_images) {
        NcGlobal::unregisterImage(bytes);
        delete[] bytes;
    }
}

bool NcInfo::openFile(const std::string& path)
{
    // Closing comes before the checks, so a refused path leaves nothing open rather than the
    // previous source.
    close();
    m_error.clear();
    m_error.setFile(path);
    struct stat st = {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return m_error.fail(path.empty() ? "no file named" : "no such file");
    // A FIFO or a device may wait for ever for a writer, and nothing can convert it afterwards.
    if (!S_ISREG(st.st_mode))
        return m_error.fail("not a regular file");
    // The explicit protocol keeps a ':' in a file name from being read as a protocol name.
    return openInput("file:" + path, nullptr, nullptr);
}

bool NcInfo::openDisc(const std::string& path)
{
    close();
    m_error.clear();
    m_error.setFile(path);
    const NcDiscFolder disc = NcDiscFolder::resolve(path);
    if (disc.kind == NcDiscFolder::Kind::None)
        return m_error.fail("not a disc folder");
    // These are set after close, which would clear them, and before openInput, because analyse
    // names the programs after the disc and keeps a format name that is already there.
    m_disc = true;
    m_formatName = disc.formatName;
    m_discName = disc.discName;
    m_discClip = disc.clip;
    // A concat: address already names its protocol; "file:" in front of it would make FFmpeg look
    // for a file of that name.
    const std::string url = disc.url.rfind("concat:", 0) == 0 ? disc.url : "file:" + disc.url;
    // When the open itself fails, openInput returns without closing, so the disc fields set above
    // are cleared here.
    if (!openInput(url, disc.demuxer.c_str(), nullptr)) {
        close();
        return false;
    }
    return true;
}

bool NcInfo::openStream(const NcStream& stream)
{
    close();
    m_error.clear();
    m_error.setFile("memory stream");
    auto io = NcCustomIo::forMemory(stream.bytes());
    if (!io)
        return m_error.fail("cannot read the memory stream");
    if (!openInput("", nullptr, std::move(io)))
        return false;
    // A memory source has an empty m_url, so these bytes are what decodeFromFreshInput reads when
    // it opens the source a second time.
    m_memory = stream.bytes();
    return true;
}

void NcInfo::close()
{
    closeDecoder();
    closeSubtitle();
    // The format context goes before m_io: with custom I/O its pb belongs to m_io, and the demuxer
    // may still use it while closing.
    m_format.reset();
    // The context that the budget was attached to no longer exists.
    m_budget.attach(nullptr);
    m_io.reset();
    m_programs.clear();
    m_program = 0;
    std::fill(std::begin(m_selected), std::end(m_selected), -1);
    m_closedCaptions = false;
    m_disc = false;
    m_formatName.clear();
    m_discName.clear();
    m_discClip.clear();
    m_url.clear();
    m_memory.reset();
    // m_cover points into m_coverBytes, so the two are cleared together.
    m_coverBytes.clear();
    m_cover = NcMetaDataBlob {};
    // -1 means not measured yet, which differs from 0, a length that was measured and is unknown.
    m_duration = -1;
}

// Serves both the source and a subtitle file. The caller keeps io and must let it outlive the
// returned context; a null io means that url is opened instead. On failure the reason is in
// m_error and the result is null.
nc::InputPtr NcInfo::openContext(
    const std::string& url, const char* demuxer, NcCustomIo* io, NcReadBudget* budget)
{
    if (NcGlobal::interrupted()) {
        m_error.fail("interrupted");
        return nullptr;
    }
    // Null, which is also what an unknown name gives, leaves FFmpeg to probe for the format.
    const AVInputFormat* forced = demuxer ? av_find_input_format(demuxer) : nullptr;
    AVIOInterruptCB interrupt = NcGlobal::interruptCallback();
    if (budget) {
        // The budget takes over the global stop, and its own callback replaces it in the context.
        // Without a budget the global callback is used as it is.
        budget->setStop(interrupt);
        interrupt = budget->callback();
    }
    if (!io) {
        // Files go through the guarded open: a script naming a FIFO (a concat list, a playlist) would
        // otherwise wait in open(2) for a writer, out of reach of the abort switch.
        nc::InputPtr input;
        const int err = NcInputProbe::open(input, url, &interrupt, forced, budget);
        if (err < 0)
            m_error.ffFail("cannot open", err);
        return input;
    }
    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx) {
        m_error.ffFail("cannot open", AVERROR(ENOMEM));
        return nullptr;
    }
    // Set before the open, so that the reads made while opening can be stopped too.
    ctx->interrupt_callback = interrupt;
    ctx->pb = io->context();
    // Tells FFmpeg that pb is the caller's and must not be closed with the context.
    ctx->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (budget) {
        budget->attach(ctx);
        budget->start();
    }
    // On failure FFmpeg frees the context (but never a caller's I/O context).
    const int err = avformat_open_input(&ctx, url.c_str(), forced, nullptr);
    if (err < 0) {
        // The failed open has already freed the context, so the budget must let go of it.
        if (budget)
            budget->attach(nullptr);
        m_error.ffFail("cannot open", err);
        return nullptr;
    }
    return nc::InputPtr(ctx);
}

// On success m_format, m_io and m_url describe the source; on failure m_error holds the reason.
// The context borrows io, which is therefore moved into m_io as soon as the context is kept.
bool NcInfo::openInput(const std::string& url, const char* demuxer, std::unique_ptr<NcCustomIo> io)
{
    nc::InputPtr ctx = openContext(url, demuxer, io.get(), &m_budget);
    if (!ctx)
        return false;
    m_format = std::move(ctx);
    m_io = std::move(io);
    // An empty address marks a source that is read through m_io.
    m_url = m_io ? std::string() : url;
    // Stills and covers are decoded while probing: the budget keeps a huge one from being allocated.
    const int err = NcPictureLimit::findStreamInfo(m_format.get());
    bool ok = false;
    // The budget is asked first, since running out of it stops the reads and could otherwise be
    // reported as a plain read error. The shift turns bytes into MiB: 8388608 >> 20 is 8.
    if (m_budget.spent())
        m_error.fail("nothing to read within " + std::to_string(NcReadBudget::bound() >> 20) + " MiB");
    else if (err < 0)
        m_error.ffFail("cannot read the streams", err);
    else if (NcGlobal::interrupted())
        m_error.fail("interrupted");
    else if (!analyse())
        m_error.fail("no playable video or audio track");
    else
        ok = true;
    // close leaves m_error alone, so the reason set above survives it.
    if (!ok)
        close();
    return ok;
}

// A stream counts only when its parameters are filled in: a codec, and then a picture size within
// the limit, or a sample rate with channels. Subtitles need the codec alone; other stream types
// are refused.
bool NcInfo::usable(const AVCodecParameters* par)
{
    if (par->codec_id == AV_CODEC_ID_NONE)
        return false;
    switch (par->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        return par->width > 0 && par->height > 0 && NcPictureLimit::fits(par);
    case AVMEDIA_TYPE_AUDIO:
        return par->sample_rate > 0 && par->ch_layout.nb_channels > 0;
    case AVMEDIA_TYPE_SUBTITLE:
        return true;
    default:
        return false;
    }
}

// Builds the programs with their track lists, takes a copy of the cover and selects the default
// tracks. It returns false when no program has a video or audio track, and openInput then closes
// the source.
bool NcInfo::analyse()
{
    // The lists hold FFmpeg's stream indexes, while m_selected holds positions in the lists. With
    // streams 0 video, 1 audio and 2 audio, the audio list is {1, 2}, and audio track 1 is stream
    // 2.
    auto classify = [this](Program& program, int index) {
        const AVStream* st = m_format->streams[index];
        if (!usable(st->codecpar))
            return;
        switch (st->codecpar->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            // An attached picture is a cover that FFmpeg presents as a video stream; listed as a
            // track, it would make a music file look like a video.
            if (!(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
                program.tracks[trackSlot(Track::Video)].push_back(index);
            break;
        case AVMEDIA_TYPE_AUDIO:
            program.tracks[trackSlot(Track::Audio)].push_back(index);
            break;
        case AVMEDIA_TYPE_SUBTITLE:
            program.tracks[trackSlot(Track::Subtitle)].push_back(index);
            break;
        default:
            break;
        }
    };

    if (m_format->nb_programs > 0) {
        for (unsigned p = 0; p < m_format->nb_programs; ++p) {
            const AVProgram* prog = m_format->programs[p];
            Program program;
            const char* name = dictValue(prog->metadata, "service_name");
            if (!name)
                name = dictValue(prog->metadata, "title");
            // The disc's name goes before the program's own tags; with neither, the name is empty
            // text, not null.
            program.name = !m_discName.empty() ? m_discName : (name ? name : "");
            for (unsigned i = 0; i < prog->nb_stream_indexes; ++i) {
                if (prog->stream_index[i] < m_format->nb_streams)
                    classify(program, static_cast<int>(prog->stream_index[i]));
            }
            m_programs.push_back(std::move(program));
        }
    } else {
        // A source without programs gets one that holds its streams, so m_programs is not empty
        // while a source is open. tracks and selectDefaults index it without checking.
        Program program;
        program.name = m_discName;
        for (unsigned i = 0; i < m_format->nb_streams; ++i)
            classify(program, static_cast<int>(i));
        m_programs.push_back(std::move(program));
    }

    // One program with media is enough, so setProgram may still choose a program that has no video
    // or audio track.
    const bool anyMedia = std::any_of(m_programs.begin(), m_programs.end(), [](const Program& p) {
        return !p.tracks[trackSlot(Track::Video)].empty() || !p.tracks[trackSlot(Track::Audio)].empty();
    });
    if (!anyMedia)
        return false;

    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        const AVStream* st = m_format->streams[i];
        // A cover that did not decode while probing (corrupt, or over the picture budget) is not handed out.
        if ((st->disposition & AV_DISPOSITION_ATTACHED_PIC) && st->attached_pic.size > 0
            && usable(st->codecpar)) {
            // A copy of our own: the record outlives any re-reading of the source.
            m_coverBytes.assign(st->attached_pic.data, st->attached_pic.data + st->attached_pic.size);
            // m_cover borrows the vector's memory, so it is filled after the copy, and
            // m_coverBytes must not change while m_cover is in use.
            m_cover.data = m_coverBytes.data();
            m_cover.size = static_cast<uint32_t>(m_coverBytes.size());
            break;
        }
    }
    // For a disc the name was already set by openDisc.
    if (m_formatName.empty())
        m_formatName = m_format->iformat->name;
    m_program = 0;
    selectDefaults();
    return true;
}

// Selects the first video and the first audio track, and no subtitle track. A subtitle file that
// is open is not touched.
void NcInfo::selectDefaults()
{
    const Program& p = m_programs[m_program];
    m_selected[trackSlot(Track::Video)] = p.tracks[trackSlot(Track::Video)].empty() ? -1 : 0;
    m_selected[trackSlot(Track::Audio)] = p.tracks[trackSlot(Track::Audio)].empty() ? -1 : 0;
    m_selected[trackSlot(Track::Subtitle)] = -1;
    m_closedCaptions = false;
}

const char* NcInfo::formatName() const
{
    return isOpen() ? m_formatName.c_str() : nullptr;
}

// In microseconds, and 0 when nothing is open or the length is unknown. The result is kept, 0
// included, so the file is measured once per open.
uint64_t NcInfo::duration() const
{
    if (!isOpen())
        return 0;
    // Measured when first asked for: an open for a picture or the tracks (on the GUI thread too) reads
    // no more of the file than FFmpeg does.
    if (m_duration < 0) {
        // The length's reads are bounded by their own reckoning, not the open's.
        m_budget.start();
        m_duration = NcHeldLength::of(m_format.get());
    }
    return static_cast<uint64_t>(m_duration);
}

bool NcInfo::canSeek() const
{
    // pb is tested because it is null for formats that do their own reading.
    return isOpen() && m_format->pb && (m_format->pb->seekable & AVIO_SEEKABLE_NORMAL);
}

// Three names are answered from the object's own fields; other keys are looked up in the
// container's tags, then the current program's, then, without video, the selected audio stream's.
// What is returned belongs to the open source and must not be used after close.
const char* NcInfo::metaData(const std::string& key) const
{
    if (!isOpen() || key.empty())
        return nullptr;
    if (key == "ffmpeg_format")
        return m_disc ? m_formatName.c_str() : m_format->iformat->name;
    // Here the result is not text: the pointer leads to an NcMetaDataBlob and has to be cast back
    // to reach its data and size.
    if (key == "cover_image")
        return m_cover.size > 0 ? reinterpret_cast<const char*>(&m_cover) : nullptr;
    if (key == "dvd_clip")
        return m_discClip.empty() ? nullptr : m_discClip.c_str();
    if (const char* v = dictValue(m_format->metadata, key.c_str()))
        return v;
    // m_program can be 0 with no FFmpeg program behind it, when analyse made up the only one.
    if (m_format->nb_programs > m_program) {
        if (const char* v = dictValue(m_format->programs[m_program]->metadata, key.c_str()))
            return v;
    }
    // Audio files such as Ogg and FLAC keep their tags on the audio stream; a video source's stream
    // tags describe single tracks and are not the file's.
    if (trackCount(Track::Video) == 0) {
        if (const AVStream* audio = selected(Track::Audio))
            return dictValue(audio->metadata, key.c_str());
    }
    return nullptr;
}

int NcInfo::programCount() const
{
    return isOpen() ? static_cast<int>(m_programs.size()) : 0;
}

bool NcInfo::setProgram(unsigned index)
{
    if (!isOpen() || index >= m_programs.size())
        return false;
    m_program = index;
    // Positions in the old program's lists mean nothing in the new one's.
    selectDefaults();
    return true;
}

const char* NcInfo::programName() const
{
    return isOpen() ? m_programs[m_program].name.c_str() : nullptr;
}

// Needs an open source, since m_programs is empty without one; the callers here test isOpen first.
const std::vector<int>& NcInfo::tracks(Track kind) const
{
    return m_programs[m_program].tracks[trackSlot(kind)];
}

int NcInfo::trackCount(Track kind) const
{
    return isOpen() ? static_cast<int>(tracks(kind).size()) : 0;
}

bool NcInfo::selectTrack(Track kind, unsigned index)
{
    if (!isOpen())
        return false;
    if (index != kNone && index >= tracks(kind).size())
        return false;
    m_selected[trackSlot(kind)] = index == kNone ? -1 : static_cast<int>(index);
    // A subtitle track, closed captions and a subtitle file exclude one another. Choosing a track,
    // or none, drops the other two.
    if (kind == Track::Subtitle) {
        m_closedCaptions = false;
        closeSubtitle();
    }
    return true;
}

bool NcInfo::enableClosedCaptions(bool on)
{
    if (!isOpen())
        return false;
    // Turning captions off does not bring back the subtitle that turning them on replaced.
    if (!on) {
        m_closedCaptions = false;
        return true;
    }
    // Captions ride inside the video track.
    if (tracks(Track::Video).empty())
        return false;
    m_closedCaptions = true;
    m_selected[trackSlot(Track::Subtitle)] = -1;
    closeSubtitle();
    return true;
}

bool NcInfo::setSubtitleFile(const std::string& path, unsigned track)
{
    if (!isOpen())
        return false;
    // An empty path takes the present subtitle file away and counts as success.
    if (path.empty()) {
        closeSubtitle();
        return true;
    }
    struct stat st = {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return openSubtitle("file:" + path, nullptr, track);
}

bool NcInfo::setSubtitleStream(const NcStream* stream, unsigned track)
{
    if (!isOpen())
        return false;
    if (!stream) {
        closeSubtitle();
        return true;
    }
    auto io = NcCustomIo::forMemory(stream->bytes());
    return io && openSubtitle("", std::move(io), track);
}

// The new input is opened and searched before the old one is closed, so a failure leaves the
// present subtitle as it was. track counts only subtitle streams with a known codec: in a file
// with video, subtitle, subtitle, track 1 is stream 2.
bool NcInfo::openSubtitle(const std::string& url, std::unique_ptr<NcCustomIo> io, unsigned track)
{
    // On an early return this local context is destroyed before the parameter io, which it reads
    // from.
    nc::InputPtr ctx = openContext(url, nullptr, io.get(), nullptr);
    if (!ctx)
        return false;
    int found = -1;
    if (NcPictureLimit::findStreamInfo(ctx.get()) >= 0) {
        unsigned position = 0;
        for (unsigned i = 0; i < ctx->nb_streams && found < 0; ++i) {
            const AVCodecParameters* par = ctx->streams[i]->codecpar;
            // The increment stands last in the condition, so streams of other types do not move
            // the count.
            if (par->codec_type == AVMEDIA_TYPE_SUBTITLE && par->codec_id != AV_CODEC_ID_NONE
                && position++ == track)
                found = static_cast<int>(i);
        }
    }
    if (found < 0)
        return m_error.fail(
            "no subtitle track " + std::to_string(track) + " in " + (url.empty() ? "the stream" : url));
    // The file replaces whatever subtitle was selected.
    closeSubtitle();
    m_subtitleFormat = std::move(ctx);
    m_subtitleIo = std::move(io);
    m_subtitleStream = found;
    m_selected[trackSlot(Track::Subtitle)] = -1;
    m_closedCaptions = false;
    return true;
}

void NcInfo::closeSubtitle()
{
    // The context goes before the I/O it reads from, as in close.
    m_subtitleFormat.reset();
    m_subtitleIo.reset();
    m_subtitleStream = -1;
}

// Turns the stored position into a stream. An open subtitle file goes before the source's own
// subtitle tracks. Null means that nothing of this kind is selected, and callers have to test for
// it.
AVStream* NcInfo::selected(Track kind) const
{
    if (!isOpen())
        return nullptr;
    if (kind == Track::Subtitle && m_subtitleFormat)
        return m_subtitleFormat->streams[m_subtitleStream];
    const int pos = m_selected[trackSlot(kind)];
    const std::vector<int>& list = tracks(kind);
    if (pos < 0 || pos >= static_cast<int>(list.size()))
        return nullptr;
    return m_format->streams[list[pos]];
}

int NcInfo::videoWidth() const
{
    const AVStream* st = selected(Track::Video);
    return st ? st->codecpar->width : 0;
}

int NcInfo::videoHeight() const
{
    const AVStream* st = selected(Track::Video);
    return st ? st->codecpar->height : 0;
}

int NcInfo::aspectX() const
{
    return displayAspect().x;
}

int NcInfo::aspectY() const
{
    return displayAspect().y;
}

// The shape of the picture as shown, from its size in pixels and the shape of one pixel. For
// 720x576 with pixels of 16:15 that is 11520:8640, reduced to 4:3. Without a video track both
// numbers are 0.
NcInfo::AspectRatio NcInfo::displayAspect() const
{
    AVStream* st = selected(Track::Video);
    if (!st)
        return AspectRatio { 0, 0 };
    AVRational sar = av_guess_sample_aspect_ratio(m_format.get(), st, nullptr);
    // An unknown pixel shape comes as 0/1; square pixels are assumed then.
    if (sar.num <= 0 || sar.den <= 0)
        sar = AVRational { 1, 1 };
    int x = 0;
    int y = 0;
    // The products are made in 64 bits, since a large picture times a large ratio can pass the
    // range of int; av_reduce brings them back within it.
    av_reduce(&x, &y, static_cast<int64_t>(st->codecpar->width) * sar.num,
        static_cast<int64_t>(st->codecpar->height) * sar.den, INT_MAX);
    return AspectRatio { x, y };
}

// The average rate is preferred, then FFmpeg's guessed base rate. 0/0 means unknown, so callers
// must test it before dividing.
AVRational NcInfo::frameRate() const
{
    const AVStream* st = selected(Track::Video);
    if (!st)
        return AVRational { 0, 0 };
    const AVRational r
        = st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 ? st->avg_frame_rate : st->r_frame_rate;
    return r.num > 0 && r.den > 0 ? r : AVRational { 0, 0 };
}

int NcInfo::frameRateNum() const
{
    return frameRate().num;
}

int NcInfo::frameRateDen() const
{
    return frameRate().den;
}

// Whole degrees counterclockwise, from 0 to 359. A matrix that gives -90 yields 270; no matrix
// yields 0.
int NcInfo::rotation() const
{
    const AVStream* st = selected(Track::Video);
    if (!st)
        return 0;
    const uint8_t* matrix = av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    const double ccw = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    // A matrix that cannot be inverted gives NaN, which has no meaningful rounding to an integer.
    if (std::isnan(ccw))
        return 0;
    const int degrees = static_cast<int>(std::lround(ccw)) % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

int NcInfo::chapterCount() const
{
    return isOpen() ? static_cast<int>(m_format->nb_chapters) : 0;
}

// Times are in microseconds. When the result is false, the output arguments are left unchanged.
bool NcInfo::chapter(unsigned index, uint64_t& start, uint64_t& length, const char*& title) const
{
    if (!isOpen() || index >= m_format->nb_chapters)
        return false;
    const AVChapter* ch = m_format->chapters[index];
    const int64_t s = av_rescale_q(ch->start, ch->time_base, AV_TIME_BASE_Q);
    const int64_t e = av_rescale_q(ch->end, ch->time_base, AV_TIME_BASE_Q);
    start = s > 0 ? static_cast<uint64_t>(s) : 0;
    // An end at or before the start gives 0 rather than a difference that wraps round in the
    // unsigned result.
    length = e > s ? static_cast<uint64_t>(e - s) : 0;
    const char* t = dictValue(ch->metadata, "title");
    // The title is empty text rather than null when the chapter has none; otherwise it belongs to
    // the open source.
    title = t ? t : "";
    return true;
}

// Leaves m_decoder ready for this stream, empty of earlier pictures. A decoder already open for
// the same stream is reused: the flush also ends the draining that the last request may have left
// it in, without which it would take no more packets.
bool NcInfo::openDecoder(AVStream* stream)
{
    if (m_decoder && m_decoderStream == stream->index) {
        avcodec_flush_buffers(m_decoder.get());
        return true;
    }
    closeDecoder();
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return m_error.fail("no decoder for the video track");
    m_decoder.reset(avcodec_alloc_context3(codec));
    if (!m_decoder)
        return m_error.ffFail("cannot open the video decoder", AVERROR(ENOMEM));
    int err = avcodec_parameters_to_context(m_decoder.get(), stream->codecpar);
    if (err >= 0) {
        // Tells the decoder the unit of the packets' timestamps. This and the settings below have
        // to be in place before avcodec_open2.
        m_decoder->pkt_timebase = stream->time_base;
        // Frame and slice threads for larger pictures: one far from its key frame is mostly decoding time.
        m_decoder->thread_count = NcDecodeThreads::forPictures(stream->codecpar);
        m_decoder->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        NcPictureLimit::limit(m_decoder.get());
        err = avcodec_open2(m_decoder.get(), codec, nullptr);
    }
    if (err < 0) {
        closeDecoder();
        return m_error.ffFail("cannot open the video decoder", err);
    }
    m_decoderStream = stream->index;
    return true;
}

void NcInfo::closeDecoder()
{
    m_decoder.reset();
    m_decoderStream = -1;
}

// time counts in microseconds from the source's start, and the caller owns the frame returned. The
// seek is tried from points further and further back until a picture at or before the target comes
// out; failing that, a later picture is accepted, and last of all the source is opened afresh.
AVFrame* NcInfo::decodeFrameAt(uint64_t time)
{
    AVStream* st = selected(Track::Video);
    if (!st)
        return nullptr;
    if (NcGlobal::interrupted()) {
        m_error.fail("interrupted");
        return nullptr;
    }
    if (!openDecoder(st))
        return nullptr;

    // Timestamps need not begin at 0. In a stream that starts at 1.4 s, time 2 s is timestamp 3.4
    // s, which is 306000 in units of 1/90000.
    int64_t startUs = 0;
    if (st->start_time != AV_NOPTS_VALUE)
        startUs = av_rescale_q(st->start_time, st->time_base, AV_TIME_BASE_Q);
    else if (m_format->start_time != AV_NOPTS_VALUE)
        startUs = m_format->start_time;
    const uint64_t length = duration();
    const int64_t targetUs = startUs + static_cast<int64_t>(std::min<uint64_t>(time, length));
    const int64_t target = av_rescale_q(targetUs, AV_TIME_BASE_Q, st->time_base);

    // Without seeking, decoding goes on from the present read position, with no picture skipped.
    if (!canSeek())
        return decodeUntil(m_format.get(), m_budget, st->index, target, AV_NOPTS_VALUE, nullptr).release();

    // Pictures more than a few frames before the target are never the answer, and those that no other
    // picture refers to need not be decoded. Near the target every picture is decoded: the picture at
    // the target may itself be one that nothing refers to.
    AVRational rate = frameRate();
    // An unknown rate is taken as 25 frames a second, just to size the stretch below.
    if (rate.num <= 0 || rate.den <= 0)
        rate = AVRational { 25, 1 };
    // Four frames before the target: at 25 frames a second and units of 1/90000 that is 14400
    // units. At least 1 is taken off, as a coarse time base may round four frames to 0.
    const int64_t skipBefore = target - std::max<int64_t>(1, av_rescale_q(4, av_inv_q(rate), st->time_base));

    // Seeking by timestamp alone (transport and program streams) may land past the key frame that
    // the target needs: then nothing or only a later picture comes out, and the seek goes back further.
    static const int64_t backoffs[] = { 0, 1000000, 3000000, 10000000, 30000000, INT64_MAX };
    // Holds a picture from after the target, for use when no attempt finds a better one.
    nc::FramePtr fallback;
    for (const int64_t backoff : backoffs) {
        // INT64_MAX is tested first, so it never enters the subtraction. A step that would pass
        // the start becomes the start and the last attempt: for a target 2 s in, the steps are 0,
        // 1 s back, then the start.
        const bool fromStart = backoff == INT64_MAX || targetUs - backoff <= startUs;
        const int64_t seekUs = fromStart ? startUs : targetUs - backoff;
        const int64_t seekTs = av_rescale_q(seekUs, AV_TIME_BASE_Q, st->time_base);
        auto seek = [&]() {
            // Each way of seeking has a budget of its own (a file without an index is sought by reading
            // it forward, up to the whole of it). One that ran out of it landed short, where FFmpeg's
            // fallback stopped.
            m_budget.startSeek();
            // Back to the first byte where the demuxer allows it: the only start that cannot miss.
            if (fromStart && !(m_format->iformat->flags & AVFMT_NO_BYTE_SEEK)
                && av_seek_frame(m_format.get(), -1, 0, AVSEEK_FLAG_BYTE) >= 0)
                return true;
            if (av_seek_frame(m_format.get(), st->index, seekTs, AVSEEK_FLAG_BACKWARD) >= 0
                && !m_budget.spent())
                return true;
            // The second way seeks by the whole source's time in microseconds, with seekUs as the
            // latest point allowed. It gets a fresh budget, as the first way may have used its own
            // up.
            m_budget.startSeek();
            return avformat_seek_file(m_format.get(), -1, INT64_MIN, seekUs, seekUs, 0) >= 0
                && !m_budget.spent();
        };
        // A failed seek leads to the next point further back; from the start there is none left.
        if (!seek()) {
            if (fromStart)
                break;
            continue;
        }
        // After a seek the decoder still holds pictures from the old position and may be draining,
        // so it is emptied before new packets arrive.
        avcodec_flush_buffers(m_decoder.get());
        bool late = false;
        nc::FramePtr frame = decodeUntil(m_format.get(), m_budget, st->index, target, skipBefore, &late);
        // A variable frame rate or a gap may put the answer before the skipped stretch: then the same
        // stretch is decoded again, whole.
        if (frame && !late && frame->best_effort_timestamp != AV_NOPTS_VALUE
            && frame->best_effort_timestamp < skipBefore && !NcGlobal::interrupted() && seek()) {
            avcodec_flush_buffers(m_decoder.get());
            frame = decodeUntil(m_format.get(), m_budget, st->index, target, AV_NOPTS_VALUE, &late);
        }
        if (frame && !late)
            return frame.release();
        if (frame)
            fallback = std::move(frame);
        if (fromStart || NcGlobal::interrupted())
            break;
    }
    // A newly opened input begins at the first byte without any seek, which helps when the demuxer
    // could not be brought back there.
    if (!fallback && !NcGlobal::interrupted()) {
        avcodec_flush_buffers(m_decoder.get());
        fallback = decodeFromFreshInput(st->index, target);
    }
    if (!fallback)
        m_error.fail(NcGlobal::interrupted() ? "interrupted" : "no picture at the asked time");
    return fallback.release();
}

// Reads the source from its beginning through a second input and leaves m_format alone. The
// pictures still go through m_decoder, so the caller must flush it first.
nc::FramePtr NcInfo::decodeFromFreshInput(int streamIndex, int64_t target)
{
    std::unique_ptr<NcCustomIo> io;
    if (m_memory)
        io = NcCustomIo::forMemory(m_memory);
    else if (m_url.empty())
        return nullptr;
    const AVIOInterruptCB stop = NcGlobal::interruptCallback();
    // A budget of its own, declared before the input like io, so that both are destroyed after the
    // context that uses them.
    NcReadBudget budget(&stop);
    const AVIOInterruptCB interrupt = budget.callback();
    nc::InputPtr owned;
    int err = 0;
    if (io) {
        AVFormatContext* input = avformat_alloc_context();
        if (!input)
            return nullptr;
        input->interrupt_callback = interrupt;
        input->pb = io->context();
        input->flags |= AVFMT_FLAG_CUSTOM_IO;
        budget.attach(input);
        // The demuxer found at the first open is forced, so that probing cannot choose another
        // one.
        err = avformat_open_input(&input, "", m_format->iformat, nullptr);
        if (err >= 0)
            owned.reset(input);
    } else {
        // The file may have been replaced since (by a FIFO): the same guarded open as the first time.
        err = NcInputProbe::open(owned, m_url, &interrupt, m_format->iformat, &budget);
    }
    if (err < 0) {
        m_error.ffFail("cannot read the source again", err);
        return nullptr;
    }
    return decodeUntil(owned.get(), budget, streamIndex, target, AV_NOPTS_VALUE, nullptr);
}

// Times are in the stream's time base. With pictures at 0, 40 and 80 and a target of 50, 0 and
// then 40 become best, 80 ends the search and 40 is returned; if 80 is the first to come out, it
// is returned and marked late. AV_NOPTS_VALUE as skipBefore turns skipping off. late may be null
// and is only ever set to true, so the caller clears it.
nc::FramePtr NcInfo::decodeUntil(AVFormatContext* input, NcReadBudget& budget, int streamIndex,
    int64_t target, int64_t skipBefore, bool* late)
{
    // Each picture decoded starts the budget again: only a stretch that decodes to nothing is bounded.
    budget.start();
    nc::FramePtr best;
    nc::FramePtr frame = nc::makeFrame();
    nc::PacketPtr packet = nc::makePacket();
    AVCodecContext* dec = m_decoder.get();
    bool done = false;
    bool draining = false;
    // The answer is the last picture at or before the target, or the first one after it when none came
    // before (then it is late).
    auto receive = [&]() {
        while (!done && avcodec_receive_frame(dec, frame.get()) >= 0) {
            budget.start();
            const int64_t pts = frame->best_effort_timestamp;
            // A picture without a timestamp cannot be compared with the target, so it is taken as
            // the answer and ends the search.
            if (pts == AV_NOPTS_VALUE || pts <= target) {
                // The clone is a new reference to the same picture, needed because frame is
                // emptied and used again.
                best.reset(av_frame_clone(frame.get()));
                if (pts == target || pts == AV_NOPTS_VALUE)
                    done = true;
            } else {
                if (!best) {
                    best.reset(av_frame_clone(frame.get()));
                    if (late)
                        *late = true;
                }
                // Pictures come out in the order they are shown, so the first one after the target
                // ends the search.
                done = true;
            }
            av_frame_unref(frame.get());
        }
    };
    // The loop does not start when the frame or the packet could not be allocated, and the result
    // is then null.
    while (frame && packet && !done && !draining) {
        if (NcGlobal::interrupted())
            return nullptr;
        // A read error is treated like the end of the file: the decoder is drained, as the answer
        // may be among the pictures it still holds.
        if (av_read_frame(input, packet.get()) < 0) {
            draining = true;
            dec->skip_frame = AVDISCARD_DEFAULT;
            avcodec_send_packet(dec, nullptr);
        } else {
            bool last = false;
            if (packet->stream_index == streamIndex) {
                const bool early = skipBefore != AV_NOPTS_VALUE && packet->pts != AV_NOPTS_VALUE
                    && packet->pts < skipBefore;
                dec->skip_frame = early ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
                // receive took out what the decoder had ready in the round before, so there is
                // room for this packet.
                avcodec_send_packet(dec, packet.get());
                // Every picture shown up to the target is decoded before this one: the rest comes out
                // by draining, without waiting for further pictures to fill the decoder's threads.
                last = packet->dts != AV_NOPTS_VALUE && packet->dts > target;
            }
            av_packet_unref(packet.get());
            if (last) {
                // The loop ends after this round, whose receive call takes out the remaining
                // pictures.
                draining = true;
                avcodec_send_packet(dec, nullptr);
            }
        }
        receive();
    }
    // The decoder is kept for later requests, which must not inherit the skipping.
    dec->skip_frame = AVDISCARD_DEFAULT;
    return best;
}

// Returns an encoded picture that the caller gives back through freeImage; what is not given back
// is freed with this object. Null means an unknown kind, a side over the limit, an interruption or
// a failure to decode or encode.
unsigned char* NcInfo::image(uint64_t time, unsigned kind, unsigned width, unsigned height)
{
    if (kind != NC_IMAGE_KIND_BMP && kind != NC_IMAGE_KIND_ENCODED)
        return nullptr;
    if (width > kMaxImageSide || height > kMaxImageSide)
        return nullptr;
    nc::FramePtr frame(decodeFrameAt(time));
    if (!frame || NcGlobal::interrupted())
        return nullptr;
    int w = static_cast<int>(width);
    int h = static_cast<int>(height);
    // Two zeros keep the frame's own size; a single zero is worked out from the other side. For a
    // 1920x1080 frame, width 640 and height 0 give 640 * 1080 / 1920 = 360. The lower bound of 1
    // keeps a very long, thin picture from rounding to 0.
    if (w == 0 && h == 0) {
        w = frame->width;
        h = frame->height;
    } else if (w == 0) {
        w = std::max(1, static_cast<int>(std::lround(double(h) * frame->width / frame->height)));
    } else if (h == 0) {
        h = std::max(1, static_cast<int>(std::lround(double(w) * frame->height / frame->width)));
    }
    const std::vector<uint8_t> bytes = kind == NC_IMAGE_KIND_BMP ? NcPictureEncoder::bmp(frame.get(), w, h)
                                                                 : NcPictureEncoder::jpeg(frame.get(), w, h);
    if (bytes.empty()) {
        m_error.fail("cannot encode the picture");
        return nullptr;
    }
    // The encoder's vector ends with this call, so the bytes move to an array of their own, which
    // m_images records as handed out.
    auto* out = new unsigned char[bytes.size()];
    std::memcpy(out, bytes.data(), bytes.size());
    m_images.insert(out);
    NcGlobal::registerImage(out, static_cast<unsigned>(bytes.size()));
    return out;
}

// Frees only what image of this same object returned. Null, a foreign pointer or one already given
// back is not in m_images, so it is refused with false and left untouched.
bool NcInfo::freeImage(unsigned char* bytes)
{
    auto it = m_images.find(bytes);
    if (it == m_images.end())
        return false;
    m_images.erase(it);
    NcGlobal::unregisterImage(bytes);
    delete[] bytes;
    return true;
}
