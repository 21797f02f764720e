#pragma once

#include "VEEditConfig.h"

#include <cstdint>

// Where the overlays and the background music start on the segment's time line when the trim range moves
// or a source is picked. Every writer of a start goes through here, so the preview, the record and the
// segments an edit is applied to agree.
class OverlayStartRule
{
public:
    // Both halves of one overlay start at `start`.
    static void startAt(VEWatermarkSettings& overlay, uint64_t start);
    // A new trim range while the starts follow it: every overlay and the music start with the range.
    static void followTrim(VEEditConfig& config, uint64_t start);
    // A whole configuration handed to the preview: the overlays' pictures and the music start with the
    // range; texts keep their own starts (a text's time is set where it is typed).
    static void onLoad(VEEditConfig& config);
    // A source picked while the starts follow the range: shown from the range start to the end.
    static void picked(VEWatermarkText& text, uint64_t trimStart);
    static void picked(VEWatermarkImage& image, uint64_t trimStart);
    static void picked(VEAudioBackgroundSettings& music, uint64_t trimStart);
    // Sections copied onto another segment start at that segment's range.
    static void appliedTo(VEWatermarkSettings& overlay, const VEEditConfig& target);
    static void appliedTo(VEAudioBackgroundSettings& music, const VEEditConfig& target);
};
