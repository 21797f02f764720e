#pragma once

#include "NcAv.h"
#include "NcChainedReader.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// A source opened for conversion: the demuxer and, like the info handle, its programs with their
// video, audio and subtitle tracks in stream order (attached pictures and unusable streams left out),
// so that track indices mean the same on both handles.
class NcSource
{
public:
    enum Kind
    {
        Video = 0,
        Audio = 1,
        Subtitle = 2
    };

    NcSource() = default;
    ~NcSource();
    NcSource(const NcSource&) = delete;
    NcSource& operator=(const NcSource&) = delete;

    // A plain file, or with disc a DVD-Video or Blu-ray folder. The stop flag (may be null) and the
    // library's abort switch interrupt the open and every later read.
    bool open(const std::string& path, bool disc, const std::atomic<bool>* stop);
    // A subtitle file: its subtitle streams as the subtitle tracks of program 0.
    bool openSubtitleFile(const std::string& path, const std::atomic<bool>* stop);
    void close();
    // Why the last open failed, with FFmpeg's own text where it said.
    const std::string& reason() const { return m_reason; }

    AVFormatContext* context() const { return m_format.get(); }
    int programCount() const { return static_cast<int>(m_programs.size()); }
    // Streams of one kind in a program; an index past the last program means program 0.
    const std::vector<int>& tracks(int program, Kind kind) const;
    AVStream* stream(int index) const;
    // The source's own start, in microseconds (0 when unknown).
    int64_t startTime() const;
    // Length in microseconds as the file holds it (NcHeldLength), 0 when unknown.
    uint64_t duration() const;
    // The next packet (av_read_frame's result), its times on the source's one time line: the parts of a
    // chained source count on from one another.
    int read(AVPacket* pkt);
    // A chained source's reading (null for most): seeks go through it, and its parts' streams may differ
    // from the input's.
    NcChainedReader* chain() { return m_chain.bound() ? &m_chain : nullptr; }

private:
    // mediaEnd: where the media's bytes end, when a first open measured other bytes after them.
    bool openUrl(const std::string& url, const char* demuxer, bool subtitlesOnly, int64_t mediaEnd = -1);
    bool refuse(const std::string& why);

    struct Program
    {
        std::vector<int> tracks[3];
    };

    nc::InputPtr m_format;
    std::vector<Program> m_programs;
    const std::atomic<bool>* m_stop = nullptr;
    std::string m_reason;
    int64_t m_duration = 0;
    NcChainedReader m_chain;
};
