#pragma once

#include "NcAv.h"

#include <string>

class NcReadBudget;

// The edit graph's checks of the files it reads besides the source (overlay pictures, masks, background
// music): each is opened and decoded a little before the graph relies on it, so that a missing, corrupt
// or oversized file fails the build with a reason instead of the run. Its open is also the converter's,
// merger's, player's and info handle's open of their sources: one gate for every file the library reads.
class NcInputProbe
{
public:
    struct Picture
    {
        int width = 0;
        int height = 0;
        int frames = 0; // counted up to kMaxPictureFrames
    };
    static constexpr int kMaxPictureFrames = 2000;

    // Opens a regular file with the interrupt callback (may be null) that ends long reads; FFmpeg's error
    // code. Anything else (a FIFO, a device, another protocol), here or named by the file, is refused
    // before it is opened; an interrupted open fails, and so does raw ADTS whose frames do not chain
    // (NcAdtsSync). path may carry "file:", or be a concat: list of files. demuxer (may be null) forces
    // FFmpeg's demuxer of that name. A budget (may be null), whose callback the interrupt then is, counts
    // the reads of the open and of what follows.
    // The demuxer reads the file through a view that ends after its media: zeros after it (but for
    // uncompressed samples the container declares, which are silence) are left out, and with mediaEnd
    // (where a measure of the media found other bytes following it) all from there on.
    static int open(nc::InputPtr& input, const std::string& path, const AVIOInterruptCB* interrupt,
        const char* demuxer = nullptr, NcReadBudget* budget = nullptr, int64_t mediaEnd = -1);
    // The same with the demuxer itself (may be null), as a file opened before names it.
    static int open(nc::InputPtr& input, const std::string& path, const AVIOInterruptCB* interrupt,
        const AVInputFormat* format, NcReadBudget* budget = nullptr, int64_t mediaEnd = -1);
    // Whether an input opened here reads past mediaEnd (> 0): it is to be opened again with it.
    static bool readsPast(const AVFormatContext* input, int64_t mediaEnd);
    // The callback (may be null) asks to end the reads.
    static bool interrupted(const AVIOInterruptCB* interrupt);
    // Decodes the first picture of an image file; false for a missing, unreadable or corrupt one, and
    // for one larger than the library's picture budget (refused before it is decoded). With first, that
    // picture is handed out too (a new reference).
    static bool picture(
        const std::string& path, Picture& pic, const AVIOInterruptCB* interrupt, AVFrame* first = nullptr);
    // Decodes a sound file's first samples; false for a missing, unreadable or silent-by-damage one.
    static bool sound(const std::string& path, const AVIOInterruptCB* interrupt);
};
