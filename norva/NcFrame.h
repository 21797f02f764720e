#pragma once

#include "NcAv.h"
#include "NorvaCodec.h"

// A frame handle: one picture in a frame format of the library (0 planar YUV 4:2:0, 30 packed BGRA).
// References share the picture's buffers; each handle is released on its own.
class NcFrame
{
public:
    // A handle without picture.
    NcFrame();
    ~NcFrame();
    NcFrame(const NcFrame&) = delete;
    NcFrame& operator=(const NcFrame&) = delete;

    // A registered handle holding the picture converted to the given library format; null when the
    // format is not 0 or 30 or the conversion fails.
    static NcFrame* create(const AVFrame* picture, int format);
    // A registered handle sharing this handle's picture; null when there is none.
    NcFrame* reference() const;

    int format() const; // -1 without picture
    int width() const;
    int height() const;
    int stride(unsigned plane) const;
    unsigned char* data(unsigned plane) const;

private:
    bool hasPlane(unsigned plane) const;

    nc::FramePtr m_frame;
    int m_format = -1;
};
