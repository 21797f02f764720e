#pragma once

#include <QImage>
#include <QSize>

class SkinRegistry;

// The frame packs: an opaque border around a transparent centre, laid over the video with its alpha.
// Each pack has one picture per overlay shape, drawn for that shape (the border keeps its thickness in
// pixels of the short side), and a thumbnail showing the frame around the sample picture.
class FramePackSkin
{
public:
    enum Frame
    {
        Classic,
        Film,
        Vignette,
        Print,
    };

    static void registerImages(SkinRegistry& registry);

    static QImage frame(Frame frame, QSize size);
    static QImage thumbnail(Frame frame);
    static QImage noneThumbnail();
};
