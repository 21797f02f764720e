#pragma once

#include "NcConvertConfig.h"
#include "NcEditSettings.h"
#include "NcLog.h"
#include "NcSource.h"
#include "NcTrackMap.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class NcOutputFile;

// What one task reads and where it starts: its source, range and tracks, shared by the stages that make
// the output's streams, copy packets or decode, filter and encode. Also the task's first failure.
struct NcTaskPlan
{
    NcTaskPlan(const NcConvertConfig& c, bool copy)
        : config(c)
        , lossless(copy)
    {
    }

    NcConvertConfig config;
    bool lossless;
    NcSource source;
    std::string sourcePath; // to read a caption track a second time
    bool sourceDisc = false;
    const std::atomic<bool>* sourceStop = nullptr;
    NcSource subtitleFile;
    bool hasSubtitleFile = false;
    uint64_t start = 0; // microseconds from the source's start
    uint64_t length = 0; // 0: to the end of a source that does not tell its length
    std::vector<NcTrackMap> maps;
    int64_t offsetUs = 0; // where this task starts in the output
    int rotation = 0; // clockwise degrees the source's picture is shown turned by
    NcFirstError error;

    NcTrackMap* mapFor(int sourceIndex, bool external);
    // The source's video track, else null.
    NcTrackMap* video();
    // The start in the source's own time, microseconds.
    int64_t startUs() const { return source.startTime() + static_cast<int64_t>(start); }

    // The stream a track's reading starts with, and which part of a chained source holds it: the part
    // that holds the start may hold another stream than the input's (another codec or format). Else the
    // input's stream, part 0.
    AVStream* startStream(int index, int& part);
    // Seeks so that reading begins at or before the start with a key frame of the video (else the sound);
    // false, with the reason kept, where no seek gets there, or when stopped.
    bool seekToStart(const std::atomic<bool>& stop);
    // The chapters inside the range into the output, starting at `at` there; originUs: the source time
    // (from its start) that becomes the task's time 0.
    void chaptersTo(NcOutputFile& out, int64_t at, int64_t originUs) const;
    // The edits as the edit graph takes them, with the subtitle track to burn in.
    NcEditSettings editSettings() const;

    // Raises a position that only grows.
    static void advance(std::atomic<uint64_t>& position, uint64_t value);
};
