#pragma once

#include "NcAv.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class NcFirstError;

// One output file being written. It is written under a hidden temporary name beside the target and
// only takes the target's name when it is finished, so a stopped or failed run never leaves a file
// that looks like a result. Holds the encoders of its streams (the merger feeds several sources into
// them), mends timestamps that would go backwards, and adds chapters and metadata. Every failure is
// logged once, into the owning handle's first-error record when one is given.
class NcOutputFile
{
public:
    explicit NcOutputFile(NcFirstError* errors = nullptr);
    ~NcOutputFile();
    NcOutputFile(const NcOutputFile&) = delete;
    NcOutputFile& operator=(const NcOutputFile&) = delete;

    // The FFmpeg muxer for a container name of the program ("mp4", "matroska", "m4a", "ts", ...); an
    // empty or unknown name is guessed from the file name. Null when neither names a muxer.
    static const AVOutputFormat* muxerFor(const std::string& formatName, const std::string& path);

    // Checks that the folder exists and takes a new file; nothing is written yet.
    bool prepare(const std::string& path, const std::string& formatName);
    bool prepared() const { return m_format != nullptr; }
    const std::string& path() const { return m_path; }
    const AVOutputFormat* format() const { return m_format; }
    bool isMovFamily() const;

    struct Stream
    {
        AVStream* stream = nullptr;
        AVCodecContext* encoder = nullptr; // null for stream copy; owned by the file
        int kind = 0; // NcSource::Kind
        int64_t lastDts = INT64_MIN; // in the stream's time base
        int64_t endPts = INT64_MIN;
        // What later merge tasks must match (stream copy) or feed (encoding).
        int codecId = 0, width = 0, height = 0, sampleRate = 0, channels = 0;
        std::vector<uint8_t> extradata;
        int64_t nextPts = 0; // encoders: next frame's pts in the encoder's time base
        // FLAC copies: the last packet waits for the stream information with the real length.
        bool flacCopy = false;
        nc::PacketPtr held;
        int64_t samples = 0;
    };

    // Adds a stream before the header is written; the index into streams(). The file takes the encoder
    // only when the stream is added (-1 leaves it with the caller).
    int addStream(int kind, AVCodecContext* encoder);
    std::vector<Stream>& streams() { return m_streams; }
    AVFormatContext* context() { return m_context.get(); }

    void setMetadata(const std::map<std::string, std::string>& values);
    // Chapters in microseconds of the output. Those known before the header go into it; later ones
    // (a merger's next tasks) only where the container writes chapters at the end (MP4 family,
    // Matroska). With deferred set, every chapter waits for the end.
    void addChapter(int64_t start, int64_t end, const std::string& title);
    void setDeferChapters(bool deferred) { m_deferChapters = deferred && chaptersAtEnd(); }
    // Opens the file and lets the muxer check the streams; the header follows with writeHeader.
    bool initOutput();
    bool initialized() const { return m_initialized; }
    bool writeHeader();
    bool headerWritten() const { return m_headerWritten; }
    bool wroteMedia() const { return m_wroteMedia; }

    // Writes a packet whose timestamps are in time base tb; false on a write error or timestamps
    // that cannot be mended. The packet is consumed.
    bool write(int index, AVPacket* pkt, AVRational tb);
    // Sends a frame (null to drain) to a stream's encoder and writes what comes out.
    bool encode(int index, struct AVFrame* frame);
    // End of everything written so far, microseconds (the merger's next task starts here).
    int64_t end() const { return m_endUs; }

    // Drains the encoders, writes the trailer and gives the file its name. On any failure (a full disk,
    // an encoder's last packets refused) the file is removed and false returned.
    bool finish();
    // Closes and removes the unfinished file.
    void discard();

private:
    void release();
    bool chaptersAtEnd() const;
    bool addChaptersToContext();
    bool mux(AVPacket* pkt);
    bool releaseFlac(Stream& s);
    bool fail(const std::string& what);
    bool ffFail(const std::string& what, int err);
    // The muxer's write error, if any; logged once.
    bool writeOk(const char* what);

    std::string m_path;
    std::string m_tempPath;
    NcFirstError* m_errors = nullptr;
    const AVOutputFormat* m_format = nullptr;
    nc::OutputPtr m_context;
    std::vector<Stream> m_streams;
    std::vector<nc::CodecPtr> m_encoders; // owners of the streams' encoders
    bool m_initialized = false;
    bool m_headerWritten = false;
    bool m_deferChapters = false;
    bool m_wroteMedia = false;
    int64_t m_endUs = 0;
    struct PendingChapter
    {
        int64_t start, end;
        std::string title;
    };
    std::vector<PendingChapter> m_chapters;
};
