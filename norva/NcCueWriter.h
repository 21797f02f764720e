#pragma once

#include "NcTaskPlan.h"

#include <atomic>
#include <cstdint>

struct AVPacket;
class NcOutputFile;

// The subtitle side of a stream copy: cues cut to the range and shifted with it, text converted to the
// container's text format where needed, closed captions decoded to cues, and the cues of a subtitle
// file that joins the copy. keyUs is the source time that becomes the task's start.
class NcCueWriter
{
public:
    NcCueWriter(NcTaskPlan& plan, NcOutputFile& out);

    static bool isCaption(const NcTrackMap& m);
    // One packet of a subtitle track (taken: the packet is unreferenced).
    bool write(NcTrackMap& m, AVPacket* pkt, int64_t keyUs);
    // A caption track read apart, from well before the start to the end.
    bool copyCaptionTrack(NcTrackMap& m, int64_t keyUs, int64_t endUs, const std::atomic<bool>& stop);
    // The subtitle file's entries inside the range.
    bool copySubtitleFile(NcTrackMap& m, int64_t keyUs, int64_t endUs, const std::atomic<bool>& stop);

private:
    // Decodes a subtitle packet and writes its cue; showUs AV_NOPTS_VALUE: the cue's own times.
    bool decodeCue(NcTrackMap& m, AVPacket* pkt, int64_t keyUs, int64_t showUs, int64_t lengthUs);
    // The caption still on screen at the end.
    bool flushCaptions(NcTrackMap& m, int64_t keyUs, int64_t endUs);

    NcTaskPlan& m_plan;
    NcOutputFile& m_out;
};
