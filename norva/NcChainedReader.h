#pragma once

#include "NcAv.h"
#include "NcChainedParts.h"

#include <memory>
#include <vector>

class NcCustomIo;

// The reading of a chained source (NcChainedParts): each part through a demuxer of its own over the
// part's bytes alone, opened as the reading comes to it, one at a time. FFmpeg's demuxer of the whole file
// follows a chained Ogg file into its next link only where that link has a single stream of the codec
// before; read apart, every link reads, whatever its streams. The reads go through the input's own I/O, so
// they are counted, bounded (NcReadBudget) and stopped as the input's are.
//
// Packets come on the source's one time line, numbered and timed as the input's streams (its first
// part's): a part's n-th stream of a kind is read as the input's n-th of that kind, one the input lacks is
// left out. A part's stream may differ from the input's (another codec, rate, size): a decoder made for
// one part is made anew from stream() once part() changes.
class NcChainedReader
{
public:
    NcChainedReader();
    ~NcChainedReader();
    NcChainedReader(const NcChainedReader&) = delete;
    NcChainedReader& operator=(const NcChainedReader&) = delete;

    // Reads input's parts from its start on: input is open, its streams found, and is not read otherwise
    // from now on (its streams' discard flags still choose what is read). Fewer than two parts: none.
    void bind(AVFormatContext* input, NcChainedParts parts);
    // Before the input closes.
    void reset();
    bool bound() const { return m_input != nullptr; }

    // The next packet, as av_read_frame gives it (AVERROR_EOF after the last part). A read interrupted
    // (a stop, a read bound) leaves the reading there until the next seek.
    int read(AVPacket* pkt);
    // The reading goes on from the part that holds us (the source's time, its start included), from its
    // packets at or before us (its start where its demuxer cannot seek by time), as a demuxer seeks: where
    // that part lacks a stream in use (not discarded), from the last key frame of the last part before
    // that has it. False where it cannot read there.
    bool seek(int64_t us);
    // The part read now, that of the last packet; -1 before the first.
    int part() const { return m_link ? m_index : -1; }
    // The part's stream read as the input's stream index; null where it has none.
    AVStream* stream(int index) const;
    // The part that holds us.
    int partHolding(int64_t us) const;
    // The source's time of the last key frame at or before us of the input's stream index, by the index the
    // part read now has built; INT64_MAX when unknown (us in another part, nothing indexed there yet).
    int64_t keyFrameBefore(int index, int64_t us) const;
    // The stream a part has for the input's stream index, the reading standing at that part's start; null
    // where it has none (or cannot be read).
    AVStream* streamIn(int part, int index);

private:
    bool open(int index);
    void close();
    bool interrupted() const;
    // The reading at us in the part index.
    bool place(int index, int64_t us);
    // What streams part index has, opening it the first time; false when that was interrupted.
    bool learn(int index);
    // The last part before index that has every stream in use that index lacks; -1 for none (or nothing
    // lacking), -2 when interrupted.
    int carrierBefore(int index);

    AVFormatContext* m_input = nullptr;
    NcChainedParts m_parts;
    int m_index = 0;
    // The part read now: its demuxer over its bytes, and its streams as the input's (-1: left out).
    std::unique_ptr<NcCustomIo> m_io;
    nc::InputPtr m_link;
    std::vector<int> m_map;
    // Per part, which of the input's streams it has (empty until it was opened).
    std::vector<std::vector<char>> m_carried;
    int m_failure = 0; // why the last part could not be opened
};
