#pragma once

#include "NcAv.h"
#include "NcInputProbe.h"

#include <cstdint>
#include <string>

// Overlay pictures decoded once per version of their file. A drag of an overlay box rebuilds the edit
// graph at every step; decoding every full-frame effect or frame picture again each time took most of a
// step (some 200 ms for two 1920x1080 PNGs). A file is known by its path, size and modification time, so
// an edited file is read again. Process-wide and thread-safe; the decoded pictures kept are bounded.
class NcPictureCache
{
public:
    // The shape of an image file and its first picture (a new reference to the kept one), as
    // NcInputProbe::picture gives them. False (nothing kept) for what that refuses. version, where
    // asked, names the kept decode: the same number while the same decoded picture is handed out, a new
    // one for each new decode; 0 for a picture that is not kept (what is made from it must not be kept
    // either).
    static bool picture(const std::string& path, NcInputProbe::Picture& pic, nc::FramePtr& first,
        const AVIOInterruptCB* interrupt, uint64_t* version = nullptr);
    // The shape alone, from the kept decode where there is one.
    static bool shape(const std::string& path, NcInputProbe::Picture& pic, const AVIOInterruptCB* interrupt);
    // Forgets every kept picture.
    static void clear();

    static constexpr size_t kMaxBytes = 192u << 20;
    static constexpr size_t kMaxEntries = 32;
};
