#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The parts of a source whose times start again in each (a chained Ogg file's links): where each lies in
// the file and how far its times move so that it counts on from where the part before ended, so that the
// whole source runs on one time line. NcChainedReader reads them.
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
    // The part that holds us (the source's time, its start included): the last that starts at or before
    // it, the first for a time before the source's start. Not for an empty list.
    size_t holding(int64_t us) const;

private:
    std::vector<Part> m_parts;
};
