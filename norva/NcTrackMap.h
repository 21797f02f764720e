#pragma once

#include "NcAv.h"
#include "NcFrameAdapter.h"
#include "NcSubtitleDraw.h"

#include <climits>
#include <cstdint>
#include <memory>

extern "C" {
#include <libavcodec/bsf.h>
}

namespace nc {
struct BsfDeleter
{
    void operator()(AVBSFContext* b) const { av_bsf_free(&b); }
};
using BsfPtr = std::unique_ptr<AVBSFContext, BsfDeleter>;
} // namespace nc

// One track of a task's source and the output stream it feeds, with what converts it on the way.
struct NcTrackMap
{
    int source = -1; // stream index in its source
    bool external = false; // from the subtitle file
    bool generated = false; // black pictures or silence where a merged source has no such track
    int kind = 0;
    int out = -1;
    AVRational tb { 1, 1 }; // of its packets
    // A chained source's part whose stream the decoder was opened for, or the copy checked against the
    // output's (NcChainedReader::part).
    int part = 0;
    nc::CodecPtr decoder;
    nc::CodecPtr subtitleEncoder; // text subtitles converted for the container
    nc::BsfPtr bsf; // stream copy into a container that wants start codes
    nc::FilterGraphPtr graph;
    AVFilterContext* src = nullptr; // owned by the graph
    AVFilterContext* sink = nullptr;
    std::unique_ptr<NcSubtitleDraw> subtitles; // drawn on what the graph hands out
    std::unique_ptr<NcFrameAdapter> adapter; // decoded frames to the graph's input format
    int graphRate = 0; // audio: the sample rate the graph takes
    bool done = false;
    int64_t frameDuration = 0; // video, microseconds
    int64_t ptsBase = 0; // encoders: where this task's frames start, encoder time base
    int64_t captionEndUs = INT64_MIN; // closed captions: end of the last packet read
    int64_t endUs = INT64_MIN; // decoded tracks: end of the last frame taken, microseconds of the range
};
