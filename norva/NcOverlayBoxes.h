#pragma once

#include "NcEditSettings.h"

#include <mutex>
#include <string>

// Where the edit graph puts an overlay slot's text and image in the processed picture, for the preview's
// boxes that the user drags. A box is in fractions of the picture: its position is the anchor the
// settings hold (the top-left corner the overlay turns about), so writing a measured position back never
// moves the overlay; its size is the extent before the angle. An image is sized as the graph sizes it; a
// text is measured: its layer is rendered alone by the graph's own text renderer (same font lookup,
// size, scale, spacing, outline, shadow) and its covered pixels counted, so the box is what is drawn,
// however transparent the text's colours are. No text or no image gives a 0 x 0 box, and so does one the
// graph refuses. Results are kept per slot until that slot's overlay or the picture size changes.
class NcOverlayBoxes
{
public:
    struct Box
    {
        double x = 0, y = 0, width = 0, height = 0;
    };
    struct Boxes
    {
        Box text;
        Box image;
    };

    // The boxes of overlay slot `slot` of s on a width x height processed picture; all 0 for a slot that
    // s does not hold or for an empty picture.
    Boxes measure(const NcEditSettings& s, int slot, int width, int height);

    // Uncached: the text box and the image box on a width x height picture.
    static Box textBox(const NcConvertConfig::WatermarkText& t, int width, int height);
    static Box imageBox(const NcConvertConfig::WatermarkImage& im, int width, int height);

private:
    static constexpr int kSlots = 3;
    struct Entry
    {
        std::string key;
        Boxes boxes;
    };
    std::mutex m_lock;
    Entry m_cache[kSlots];
};
