#pragma once

#include "NcConvertConfig.h"
#include "NcLog.h"
#include "NcTaskPlan.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class NcOutputFile;

// One range of one source written into an output file, by stream copy or by decoding, converting and
// encoding. The converter runs one task per output; the merger runs one after another into the same
// output, each continuing the timestamps of the one before.
class NcConvertTask
{
public:
    NcConvertTask(const NcConvertConfig& config, bool lossless);
    NcConvertTask(const NcConvertTask&) = delete;
    NcConvertTask& operator=(const NcConvertTask&) = delete;

    bool openSource(const std::string& path, bool disc, const std::atomic<bool>* stop);
    uint64_t sourceDuration() const { return m_plan.source.duration(); }

    // start and length in microseconds of the source, length 0 = to the end. Refused: a start at or past
    // the end, and a length that came from an end before the start (beyond the signed range).
    bool setRange(uint64_t start, uint64_t length);
    uint64_t duration() const { return m_plan.length; }
    void addChapter(uint64_t start, uint64_t duration, const char* title);

    // Chooses the tracks and makes the output's streams (the first task of an output, which then
    // writes the header) or checks that this source feeds the output's streams (later tasks).
    bool attach(NcOutputFile& out);
    // Runs to the end of the range; false when stopped or failed. The position (microseconds of the
    // range) only grows.
    bool run(NcOutputFile& out, const std::atomic<bool>& stop, std::atomic<uint64_t>& position);

    // The task's first failure, for the handle that runs it.
    const NcFirstError& error() const { return m_plan.error; }

private:
    bool selectTracks(std::vector<int>& video, std::vector<int>& audio, std::vector<int>& subtitles) const;
    void addMaps(const std::vector<int>& video, const std::vector<int>& audio, const std::vector<int>& subs);
    bool createStreams(NcOutputFile& out);
    bool feedEncoders(NcOutputFile& out);
    bool feedCopies(NcOutputFile& out);

    NcTaskPlan m_plan;
    bool m_rangeSet = false;
};
