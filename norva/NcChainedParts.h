#pragma once

#include <cstdint>
#include <vector>

struct AVFormatContext;
struct AVPacket;

// The parts of a source whose times start again in each (a chained Ogg file's links): where each lies in
// the file and how far its times move so that it counts on from where the part before ended. Packets read
// from the source are moved by the part their bytes lie in, so the player, the converter and the merger
// see one time line; a seek goes to the start of the part that holds the time asked for (a later part's
// streams are known to the demuxer only from its first pages on), and the reading goes on from there.
class NcChainedParts
{
public:
    struct Part
    {
        int64_t from = 0; // its bytes
        int64_t to = 0;
        int64_t at = 0; // where it starts on the source's time line, in microseconds (the source's start
                        // included, as the demuxer's times)
        int64_t shift = 0; // microseconds added to its own times
    };

    NcChainedParts() = default;
    explicit NcChainedParts(std::vector<Part> parts);

    // Fewer than two parts: nothing to move.
    bool empty() const { return m_parts.size() < 2; }
    const std::vector<Part>& parts() const { return m_parts; }

    // The streams the input had when it opened (a reader binds its own copy): a later part's streams, which
    // the demuxer makes anew when a seek meets that part's first pages, are read as the first of the same
    // kind among them.
    void bind(const AVFormatContext* ctx);
    // Moves the packet's times by the part its bytes lie in (a packet of no known place stays), and a
    // later part's new stream onto the bound one of its kind.
    void restamp(const AVFormatContext* ctx, AVPacket* pkt) const;
    // Puts the input at the start of the part that holds us (the source's time, its start included; past
    // the last part's start: the last part), so that its next packets lead up to that time; false when
    // the input cannot seek there.
    bool seek(AVFormatContext* ctx, int64_t us) const;

private:
    const Part* partAt(int64_t pos) const;

    std::vector<Part> m_parts;
    unsigned m_streams = 0;
};
