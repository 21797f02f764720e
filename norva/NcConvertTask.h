#pragma once

#include "NcConvertConfig.h"
#include "NcEditSettings.h"
#include "NcFrameAdapter.h"
#include "NcLog.h"
#include "NcSource.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/rational.h>
}

struct AVBSFContext;
struct AVCodecContext;
struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;
struct AVPacket;
struct AVStream;
class NcOutputFile;

// One range of one source written into an output file, by stream copy or by decoding, converting and
// encoding. The converter runs one task per output; the merger runs one after another into the same
// output, each continuing the timestamps of the one before.
class NcConvertTask
{
public:
    NcConvertTask(const NcConvertConfig& config, bool lossless);
    ~NcConvertTask();
    NcConvertTask(const NcConvertTask&) = delete;
    NcConvertTask& operator=(const NcConvertTask&) = delete;

    bool openSource(const std::string& path, bool disc, const std::atomic<bool>* stop);
    uint64_t sourceDuration() const { return m_source.duration(); }

    // start and length in microseconds of the source, length 0 = to the end. Refused: a start at or past
    // the end, and a length that came from an end before the start (beyond the signed range).
    bool setRange(uint64_t start, uint64_t length);
    uint64_t duration() const { return m_length; }
    void addChapter(uint64_t start, uint64_t duration, const char* title);

    // Chooses the tracks and makes the output's streams (the first task of an output, which then
    // writes the header) or checks that this source feeds the output's streams (later tasks).
    bool attach(NcOutputFile& out);
    // Runs to the end of the range; false when stopped or failed. The position (microseconds of the
    // range) only grows.
    bool run(NcOutputFile& out, const std::atomic<bool>& stop, std::atomic<uint64_t>& position);

    // The task's first failure, for the handle that runs it.
    const NcFirstError& error() const { return m_error; }

private:
    struct Map
    {
        int source = -1; // stream index in its source
        bool external = false; // from the subtitle file
        bool generated = false; // black pictures or silence where a merged source has no such track
        int kind = 0;
        int out = -1;
        AVRational tb { 1, 1 };
        AVCodecContext* decoder = nullptr;
        AVCodecContext* subtitleEncoder = nullptr; // text subtitles converted for the container
        AVBSFContext* bsf = nullptr; // stream copy into a container that wants start codes
        AVFilterGraph* graph = nullptr;
        AVFilterContext* src = nullptr;
        AVFilterContext* sink = nullptr;
        bool done = false;
        int64_t frameDuration = 0; // video, microseconds
        int64_t ptsBase = 0; // encoders: where this task's frames start, encoder time base
        int64_t captionEndUs = INT64_MIN; // closed captions: end of the last packet read
        std::unique_ptr<NcFrameAdapter> adapter; // decoded frames to the graph's input format
        int graphRate = 0; // audio: the sample rate the graph takes
    };

    bool selectTracks(std::vector<int>& video, std::vector<int>& audio, std::vector<int>& subtitles) const;
    bool openBitstreamFilter(NcOutputFile& out, Map& m, AVStream* in);
    bool createCopyStream(NcOutputFile& out, Map& m, AVStream* in);
    bool createSubtitleStream(NcOutputFile& out, Map& m, AVStream* in);
    bool createEncoder(NcOutputFile& out, Map& m, AVStream* in);
    bool matches(NcOutputFile& out, const Map& m, AVStream* in) const;
    bool openDecoder(Map& m, AVStream* in);
    bool buildFilter(NcOutputFile& out, Map& m, AVStream* in);
    bool buildGenerator(NcOutputFile& out, Map& m);
    void chaptersTo(NcOutputFile& out, int64_t offsetUs, int64_t originUs) const;
    // The edits as the edit graph takes them, with the subtitle track to burn in.
    NcEditSettings editSettings() const;

    bool runCopy(NcOutputFile& out, const std::atomic<bool>& stop, std::atomic<uint64_t>& position);
    bool runEncode(NcOutputFile& out, const std::atomic<bool>& stop, std::atomic<uint64_t>& position);
    bool writeCopy(NcOutputFile& out, Map& m, AVPacket* pkt, int64_t keyUs);
    bool writeSubtitle(NcOutputFile& out, Map& m, AVPacket* pkt, int64_t keyUs);
    static bool isCaption(const Map& m);
    // Decodes a subtitle packet and writes its cue; showUs AV_NOPTS_VALUE: the cue's own times.
    bool decodeCue(NcOutputFile& out, Map& m, AVPacket* pkt, int64_t keyUs, int64_t showUs, int64_t lengthUs);
    bool flushCaptions(NcOutputFile& out, Map& m, int64_t keyUs, int64_t endUs);
    bool copyCaptionTrack(
        NcOutputFile& out, Map& m, int64_t keyUs, int64_t endUs, const std::atomic<bool>& stop);
    bool drainFilter(NcOutputFile& out, Map& m, AVFrame* frame);
    bool decodeTo(NcOutputFile& out, Map& m, AVPacket* pkt, AVFrame* frame, std::atomic<uint64_t>& position);
    bool seekToStart(const std::atomic<bool>& stop);
    // The names in the configuration's encoder option string.
    std::vector<std::string> optionKeys() const;
    Map* mapFor(int sourceIndex, bool external);
    static void advance(std::atomic<uint64_t>& position, uint64_t value);

    NcConvertConfig m_config;
    bool m_lossless;
    NcSource m_source;
    std::string m_sourcePath; // to read a caption track a second time
    bool m_sourceDisc = false;
    const std::atomic<bool>* m_sourceStop = nullptr;
    NcSource m_subtitleFile;
    bool m_hasSubtitleFile = false;
    uint64_t m_start = 0;
    uint64_t m_length = 0;
    bool m_rangeSet = false;
    std::vector<Map> m_maps;
    int64_t m_offsetUs = 0; // where this task starts in the output
    int m_rotation = 0; // clockwise degrees the source's picture is shown turned by
    std::set<std::string> m_knownOptions; // options of the string that an encoder took
    NcFirstError m_error;
};
