#pragma once

#include "NcTaskPlan.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct AVFrame;
struct AVPacket;
struct AVStream;
class NcOutputFile;

// The encoding side of a task: each track decoded, passed through its edit graph (or a generator of
// black pictures or silence where a merged source lacks the track) and handed to the output's encoder,
// from the start to the end of the range.
class NcEncodePipeline
{
public:
    NcEncodePipeline(NcTaskPlan& plan, NcOutputFile& out);

    // Opens the decoders and builds the graphs, once the output's encoders exist.
    bool prepare();
    bool run(const std::atomic<bool>& stop, std::atomic<uint64_t>& position);

private:
    // How a decoded track's decoder has answered over the run.
    struct Decoding
    {
        int64_t frames = 0;
        int64_t refused = 0;
        int refusedInARow = 0; // since its last frame
        int lastError = 0;
    };

    bool buildFilter(NcTrackMap& m, AVStream* in);
    bool buildGenerator(NcTrackMap& m);
    // Sends a packet (null: the end) to the track's decoder and what comes out through the graph.
    bool decodeTo(NcTrackMap& m, AVPacket* pkt, AVFrame* frame, std::atomic<uint64_t>& position);
    // A packet of another part of a chained source than the decoder's: the decoder is made anew for it.
    bool followPart(NcTrackMap& m, AVFrame* frame, std::atomic<uint64_t>& position);
    // Takes what the decoder has ready through the graph.
    bool takeFrames(NcTrackMap& m, AVFrame* frame, std::atomic<uint64_t>& position);
    bool filterFrame(NcTrackMap& m, AVFrame* frame);
    bool drainFilter(NcTrackMap& m, AVFrame* frame);
    // A packet the track's decoder refused (err): skipped, as players do, unless the decoder has refused
    // too many in a row since its last frame; false with the reason then.
    bool refused(const NcTrackMap& m, int err);
    void decoded(const NcTrackMap& m);
    // After the decoders' last frames: false with the reason where a track's decoder refused packets and
    // gave no frame at all over the run.
    bool everyTrackDecoded();
    bool noFrame(const NcTrackMap& m, const Decoding& d);

    NcTaskPlan& m_plan;
    NcOutputFile& m_out;
    // The run's stop flag: a graph may give many pictures for one input (a frame-rate change filling a
    // long gap), so the drain looks at it between pictures, not only between packets.
    const std::atomic<bool>* m_stop = nullptr;
    // Output time (microseconds of this task's part) from which the drains take nothing more: set where
    // the source ends inside the range, so that no track is padded on to the range's end.
    int64_t m_endUs = INT64_MAX;
    // By the plan's track.
    std::vector<Decoding> m_decoding;
};
