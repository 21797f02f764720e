#pragma once

#include "NcCueWriter.h"
#include "NcTaskPlan.h"

#include <atomic>
#include <cstdint>
#include <deque>

struct AVFormatContext;
struct AVPacket;
class NcOutputFile;

// The stream copy of one task's range: the packets from the key frame at or before the start (without
// video: the sound packet that holds the start) up to the end, their times shifted to where the task
// begins in the output. Pictures past the end that earlier ones refer to go along, and with them every
// picture shown before the last one written, so the picture has no holes; the sound runs as far as the
// picture does.
class NcCopyCutter
{
public:
    NcCopyCutter(NcTaskPlan& plan, NcOutputFile& out);

    bool run(const std::atomic<bool>& stop, std::atomic<uint64_t>& position);

    // Writes a packet of a copied track shifted back by shiftUs, through its start-code filter if any.
    static bool writeShifted(
        NcOutputFile& out, NcTrackMap& m, AVPacket* pkt, int64_t shiftUs, NcFirstError& error);

private:
    // The next packet to work on into m_pkt: 0, AVERROR_EOF at the end, or a read error.
    int nextPacket();
    // A packet of a chained source's part: the copied stream takes that part's stream (its first packet
    // of each part is checked); false, with the reason kept, where it does not.
    bool partFits(int index);
    // A packet read before the start's key frame is certain (held until it is).
    bool beforeStart(NcTrackMap& m, int64_t ptsUs, int64_t dtsUs);
    // A packet once the start is known.
    bool inRange(NcTrackMap& m, int64_t ptsUs, int64_t dtsUs);
    bool finishStart();
    // Where this task starts in the output, and its header and chapters.
    bool chooseOffset();
    bool emit(AVPacket* p);
    // A held packet: dropped when it comes before the key frame, else written.
    bool release(AVPacket* p);
    bool allDone() const;
    // Sound past the range's end, held until the picture's end is known.
    bool holdSound(int64_t ptsUs);
    // Where the sound ends: the range's end, or the picture's where that runs further.
    int64_t soundEndUs() const;
    // The picture has ended: held sound up to where it ends goes out, the rest is dropped.
    bool pictureEnded();

    NcTaskPlan& m_plan;
    NcOutputFile& m_out;
    NcCueWriter m_cues;
    std::atomic<uint64_t>* m_position = nullptr;
    AVFormatContext* m_ic = nullptr;
    int64_t m_startUs = 0; // source time
    int64_t m_endUs = 0;
    NcTrackMap* m_video = nullptr;
    NcTrackMap* m_primary = nullptr; // the video, else the first sound track
    nc::PacketPtr m_pkt;
    std::deque<nc::PacketPtr> m_held; // read before the start key frame is certain
    std::deque<nc::PacketPtr> m_tail; // video past the end, written only if a frame before the end follows
    // Demuxers of containers without decode times (Matroska with B-frames) leave the first pictures'
    // decode times open; they are filled in backwards from the first one given, one frame apart.
    std::deque<nc::PacketPtr> m_ready;
    std::deque<nc::PacketPtr> m_undated;
    bool m_eof = false;
    bool m_refused = false; // a part that the copied streams cannot take
    int64_t m_keyUs = AV_NOPTS_VALUE; // source time that becomes the task's start
    bool m_keyFinal = false;
    bool m_offsetSet = false;
    // Source times of the pictures written: the latest shown, and where the last shown one ends.
    int64_t m_pictureReachUs = INT64_MIN;
    int64_t m_pictureEndUs = INT64_MIN;
    int64_t m_pictureStepUs = 40000;
    bool m_pictureEnded = false;
    std::deque<nc::PacketPtr> m_soundTail;
};
