#pragma once

#include "NcEditSettings.h"

#include <memory>
#include <mutex>
#include <string>

class NcAssRenderer;

// Where the edit graph puts an overlay slot's text and image in the processed picture, for the preview's
// boxes that the user drags. A box is in fractions of the picture: its position is the anchor the settings
// hold (the overlay's top-left corner before its angle; a text turns about it, an image about its centre),
// so writing a measured position back never moves the overlay; its size is the extent before the angle. An
// image is sized as the graph sizes it (its corner lands on the picture's 4:2:0 chroma grid, up to a pixel
// and a half from the anchor). A text is measured: the script the graph draws the text from is laid out by
// the same renderer (libass, set up as the graph's is: same font lookup, size, scale, spacing,
// outline, shadow) and the pixels its glyphs, outline and shadow cover are counted, however transparent
// their colours are. An outline wider than the first glyph's side bearing reaches past the anchor; the box
// starts at the anchor all the same. No text or no image gives a 0 x 0 box, and so does one the graph
// refuses. Results are kept per slot until that slot's overlay or the picture size changes. Calls may come
// from any thread.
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
    Box textBox(const NcConvertConfig::WatermarkText& t, int width, int height);
    static Box imageBox(const NcConvertConfig::WatermarkImage& im, int width, int height);

    NcOverlayBoxes();
    ~NcOverlayBoxes();
    NcOverlayBoxes(const NcOverlayBoxes&) = delete;
    NcOverlayBoxes& operator=(const NcOverlayBoxes&) = delete;

private:
    static constexpr int kSlots = 3;
    struct Entry
    {
        std::string key;
        Boxes boxes;
    };
    Box measureText(const NcConvertConfig::WatermarkText& t, int width, int height);

    std::mutex m_lock;
    Entry m_cache[kSlots];
    // The renderer is set up once (its font lookup is the slow part) and kept for every text.
    std::unique_ptr<NcAssRenderer> m_ass;
};
