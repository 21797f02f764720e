#pragma once

#include <cstdint>
#include <vector>

class NcFileBytes;

// The tag blocks sound files carry around their frames: an ID3v2 tag before them (also before each part
// of files joined one after another), ID3v1 and APEv2 tags after them.
class NcTagBlocks
{
public:
    // Where the ID3v2 tag that starts at at ends (its footer included); at when none starts there.
    static int64_t afterId3v2(const NcFileBytes& file, int64_t at = 0);
    // Where the APEv2 tag that starts at at with its header ends (its footer included); at when none starts
    // there. footer (may be null) receives what its footer says.
    struct Ape
    {
        uint32_t bytes = 0; // of its items and its footer
        uint32_t items = 0;
    };
    static int64_t afterApe(const NcFileBytes& file, int64_t at, Ape* footer = nullptr);
    // Where the sound may end when whole, the last first: the file's end, before an ID3v1 tag there, then
    // before an APEv2 tag (never before from).
    static std::vector<int64_t> soundEnds(const NcFileBytes& file, int64_t from);
};
