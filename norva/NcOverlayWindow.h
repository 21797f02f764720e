#pragma once

#include <vector>

// The part of an overlay picture that can show on the picture it is laid over. An overlay's size, scale
// and angle are the user's: a picture may be drawn a hundred times the frame's size and turned, and
// making all of it took seconds and gigabytes for a frame of a few thousand pixels. The edit graph makes
// only this part: the source pixels that reach the frame are cut out before scaling, and the turn of that
// part gives a window around the frame (it computes only the pixels its input reaches), from which the
// frame's window is cut. Those pixels are the whole picture's, but for a fraction of a pixel where the
// cuts move the scaler's or the turn's sampling grid.
class NcOverlayWindow
{
public:
    struct Rect
    {
        int x = 0, y = 0, width = 0, height = 0;

        bool operator==(const Rect& o) const
        {
            return x == o.x && y == o.y && width == o.width && height == o.height;
        }
        bool operator!=(const Rect& o) const { return !(*this == o); }
    };

    // The whole overlay as the graph lays it.
    struct Whole
    {
        int drawnWidth = 0, drawnHeight = 0; // the picture scaled, before its turn
        double angle = 0; // radians, clockwise, as the turn filter takes it; 0 for none
        int turnedWidth = 0, turnedHeight = 0; // the turned picture's box (the drawn size without a turn)
        int x = 0, y = 0; // where that box's top-left corner lies on the frame
        int frameWidth = 0, frameHeight = 0;
    };

    // How one source picture of the overlay (the image, or its mask), scaled to the drawn size, gives the
    // part: a cut of the picture, then crops and scales. A cut reaches a few pixels past what its scale
    // must give, as far as the scaler reads, so those pixels are the whole picture's scaled. Each pixel
    // of a cut costs the blow-up's square once scaled: a picture blown up so far that the pixels around
    // the part would cost more than the part itself is scaled in two steps, through a picture of the
    // geometric mean's size, which gives the part within a level or two. An axis of 3 pixels or fewer,
    // which the scaler samples at the nearest pixel, is sampled so in both steps.
    struct Op
    {
        enum Kind
        {
            Crop,
            Scale
        } kind
            = Crop;
        Rect rect; // a crop's rectangle; a scale's size in width and height
        bool nearest = false; // a scale sampling the nearest pixel
    };
    struct Source
    {
        Rect cut; // of the source picture
        std::vector<Op> ops; // then, to the part at its size
    };

    explicit NcOverlayWindow(const Whole& whole);

    // Some of the picture lies on the frame.
    bool visible() const { return m_visible; }
    // It is made whole: all of it lies on the frame, or it holds no more than kWholeFrames frames of
    // pixels.
    bool whole() const { return m_whole; }
    // The drawn picture's pixels that are made (and turned), inside it.
    const Rect& part() const { return m_part; }
    // In the turned picture's box: what the turn of the part gives (it maps the part's centre to its
    // own), and the window of it laid over the frame. The part's own place without a turn.
    const Rect& turned() const { return m_turned; }
    const Rect& window() const { return m_window; }
    // Where the window lands on the frame.
    const Rect& shown() const { return m_shown; }

    // The cut and what follows it, for a sourceWidth x sourceHeight picture scaled to the drawn size.
    Source source(int sourceWidth, int sourceHeight) const;

    // A picture of no more frames of pixels than this is made whole even where only some of it shows: it
    // costs little, and a move (which changes what shows) finds it made already.
    static constexpr int kWholeFrames = 2;
    // Pixels of the overlay made past each edge of the frame: the conversion to the overlay's 4:2:0 reads
    // neighbouring rows for a row's colour.
    static constexpr int kEdge = 8;

private:
    void turnedPart(const Whole& w);

    int m_drawnWidth = 0, m_drawnHeight = 0;
    bool m_visible = false;
    bool m_whole = false;
    Rect m_part, m_turned, m_window, m_shown;
};
