#pragma once

#include "NcAv.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Still overlay pictures finished once: cropped, flipped, scaled, faded, turned and converted to the
// format the overlay blends, as the edit graph would do it at every build. Dragging one overlay box
// rebuilds the whole graph at every mouse step; converting and scaling two full-frame pictures again each
// time took a large part of a step. A finished picture is known by the decode it was made from (the
// version NcPictureCache gives) and the filters it went through, so a moved or edited overlay makes a new
// one. Process-wide and thread-safe; the pictures kept are bounded.
class NcStillCache
{
public:
    // One filter of the chain and its arguments, as the edit graph would add it.
    using Step = std::pair<std::string, std::string>;

    // The picture run through steps in a graph of its own and handed out in pixel format `format` (the
    // conversion, where one is needed, is the one a graph inserts before a filter taking only that
    // format). Kept under (version, steps, format) when version is not 0; a later call with the same
    // key hands out the kept picture (a new reference). threads: of that graph, 0 = FFmpeg's default.
    // Null with why set when the chain cannot be built or run.
    static nc::FramePtr finished(const AVFrame* picture, uint64_t version, const std::vector<Step>& steps,
        int format, int threads, std::string& why);
    // Forgets every kept picture.
    static void clear();
    // Pictures kept now.
    static size_t size();

    static constexpr size_t kMaxBytes = 96u << 20;
    static constexpr size_t kMaxEntries = 32;
};
