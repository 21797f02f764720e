#pragma once

struct AVFrame;
struct ass_image;

// Lays the subtitle renderer's (libass) images over a picture in its own format, the way FFmpeg's
// subtitle filters blend them: each image's coverage times its colour's opacity mixes the colour in
// (BT.601, limited range unless the format is a full-range one), and a subsampled chroma sample takes
// the mean coverage of the pixels it stands for. The picture's own alpha is left as it is.
class NcAssBlend
{
public:
    // Whether pictures of this format can be drawn on: 8 to 16 bits a component, little-endian, neither
    // palette nor bit-packed nor hardware, no component sharing its bytes with another.
    static bool drawable(int pixFmt);
    // Draws the list of images (null: none) on a writable picture of a drawable format.
    static void blend(AVFrame& picture, const ass_image* images);
};
