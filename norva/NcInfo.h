#pragma once

#include "NcAv.h"
#include "NcCustomIo.h"
#include "NcLog.h"
#include "NcReadBudget.h"
#include "NorvaCodec.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/rational.h>
}

struct AVCodecContext;
struct AVCodecParameters;
struct AVFormatContext;
struct AVFrame;
struct AVStream;
class NcStream;

// A media-info handle: one opened source, its programs and tracks, the current program and track
// selection, and still pictures decoded from the selected video track.
class NcInfo
{
public:
    NcInfo();
    ~NcInfo();
    NcInfo(const NcInfo&) = delete;
    NcInfo& operator=(const NcInfo&) = delete;

    // Each open first closes what the handle had open. A video track (a still picture among them) over
    // the picture budget (NcPictureLimit) is no track, and a cover over it is not handed out. Files open
    // through the guarded open (NcInputProbe): regular files only, never a concat script or a streaming
    // playlist (whose demuxers would open the files they name).
    bool openFile(const std::string& path);
    bool openDisc(const std::string& path);
    bool openStream(const NcStream& stream);
    void close();
    bool isOpen() const { return m_format != nullptr; }
    // Why the last open or picture request failed (the handle's first failure since its open).
    std::string error() const { return m_error.message(); }

    const char* formatName() const;
    uint64_t duration() const;
    bool canSeek() const;
    const char* metaData(const std::string& key) const;

    int programCount() const;
    bool setProgram(unsigned index);
    const char* programName() const;

    enum class Track
    {
        Video,
        Audio,
        Subtitle
    };
    int trackCount(Track kind) const;
    bool selectTrack(Track kind, unsigned index);
    bool enableClosedCaptions(bool on);
    // An external subtitle file or memory stream as the subtitle selection: its subtitle track of the
    // given position. An empty path (or no stream) drops it.
    bool setSubtitleFile(const std::string& path, unsigned track);
    bool setSubtitleStream(const NcStream* stream, unsigned track);
    // The selected track's stream, null for none (and for the closed captions).
    AVStream* selected(Track kind) const;
    bool closedCaptionsOn() const { return m_closedCaptions; }

    int videoWidth() const;
    int videoHeight() const;
    int aspectX() const;
    int aspectY() const;
    int frameRateNum() const;
    int frameRateDen() const;
    int rotation() const;

    int chapterCount() const;
    bool chapter(unsigned index, uint64_t& start, uint64_t& length, const char*& title) const;

    // The picture of the selected video track shown at a time (microseconds from the source's start,
    // clamped into it). The caller frees it with av_frame_free; null on failure.
    AVFrame* decodeFrameAt(uint64_t time);
    // Image bytes in the library's form (see NcGetVideoImage_Info); owned by this handle until freed.
    unsigned char* image(uint64_t time, unsigned kind, unsigned width, unsigned height);
    bool freeImage(unsigned char* bytes);

private:
    // The selected video track's frame rate, 0/0 when unknown.
    AVRational frameRate() const;
    // Opens a file (or the custom I/O, which stays the caller's) with the abort switch, its reads counted
    // by budget (may be null) from the open on; null on failure.
    nc::InputPtr openContext(
        const std::string& url, const char* demuxer, NcCustomIo* io, NcReadBudget* budget);
    struct Program
    {
        std::string name;
        std::vector<int> tracks[3];
    };

    bool openInput(const std::string& url, const char* demuxer, std::unique_ptr<NcCustomIo> io);
    bool openSubtitle(const std::string& url, std::unique_ptr<NcCustomIo> io, unsigned track);
    void closeSubtitle();
    bool analyse();
    void selectDefaults();
    const std::vector<int>& tracks(Track kind) const;
    // Decodes one stream from the demuxer's position; see decodeFrameAt. Packets before skipBefore
    // (stream time base) that no other picture refers to are not decoded.
    // The reads stop once budget's bound passes without a picture decoded.
    nc::FramePtr decodeUntil(AVFormatContext* input, NcReadBudget& budget, int streamIndex, int64_t target,
        int64_t skipBefore, bool* late);
    // For sources whose demuxer cannot seek back (single pictures read as a pipe): decodes from the
    // start of a second reading of the same source.
    nc::FramePtr decodeFromFreshInput(int streamIndex, int64_t target);
    bool openDecoder(AVStream* stream);
    // Display aspect ratio of the selected video track in lowest terms; 0:0 without one.
    struct AspectRatio
    {
        int x;
        int y;
    };
    AspectRatio displayAspect() const;
    void closeDecoder();
    static bool usable(const AVCodecParameters* par);

    // Bounds the reads of m_format and ends them on the abort switch; outlives it. Restarted by the
    // length measured on first ask, hence mutable.
    mutable NcReadBudget m_budget;
    nc::InputPtr m_format;
    std::unique_ptr<NcCustomIo> m_io;
    std::vector<Program> m_programs;
    size_t m_program = 0;
    int m_selected[3] = { -1, -1, -1 };
    bool m_closedCaptions = false;
    nc::InputPtr m_subtitleFormat;
    std::unique_ptr<NcCustomIo> m_subtitleIo;
    int m_subtitleStream = -1;
    bool m_disc = false;
    std::string m_formatName;
    // The length the source holds (NcHeldLength), taken once when first asked for; -1 before.
    mutable int64_t m_duration = -1;
    std::string m_discName;
    std::string m_discClip;
    std::string m_url;
    std::shared_ptr<const NcCustomIo::Bytes> m_memory;
    std::vector<uint8_t> m_coverBytes;
    NcMetaDataBlob m_cover {};
    nc::CodecPtr m_decoder;
    int m_decoderStream = -1;
    std::set<unsigned char*> m_images;
    NcFirstError m_error;
};
