#pragma once

#include "NcAv.h"
#include "NorvaCodec.h"

#include <map>
#include <mutex>

// The picture output of one player: the source's picture geometry and the size pictures are processed
// to, the picture shown last (for captures and re-deliveries), and the frame callbacks that receive
// each picture. Geometry and captures are asked for from any thread; pictures come from the playback
// thread.
class NcVideoOutput
{
public:
    NcVideoOutput() = default;
    NcVideoOutput(const NcVideoOutput&) = delete;
    NcVideoOutput& operator=(const NcVideoOutput&) = delete;

    // The processed size asked for at open: 0, 0 for the source's; one of them 0 keeps the display
    // aspect ratio.
    void setRequest(unsigned width, unsigned height);
    // The source pictures' size and sample aspect ratio; the processed size follows.
    void setSource(int width, int height, AVRational sar);
    // True when a picture's size differs from the source's as last set.
    bool differs(const AVFrame* picture) const;
    // Closed: no source, no picture. The callbacks stay.
    void reset();
    int width() const;
    int height() const;
    int aspectX() const;
    int aspectY() const;

    bool setCallback(bool original, NcVideoFrameCallback callback, void* user);
    void setCurrent(nc::FramePtr picture);
    nc::FramePtr currentCopy() const;
    // Hands a picture to the callbacks: as decoded to the original one, at the processed size to the
    // processed one. Scaled from the whole picture, whatever its size or pixel format.
    void deliver(const AVFrame* picture, bool original, bool processed);
    // The picture shown last at the processed size (or width x height) as a BMP image, or null.
    unsigned char* capture(unsigned width, unsigned height);
    bool freeImage(unsigned char* bytes);

private:
    struct Callback
    {
        NcVideoFrameCallback function = nullptr;
        void* user = nullptr;
    };

    void computeOutputSize();
    void outputSize(int& width, int& height) const;

    mutable std::mutex m_mutex; // the geometry
    unsigned m_requestWidth = 0;
    unsigned m_requestHeight = 0;
    int m_width = 0;
    int m_height = 0;
    int m_aspectX = 0;
    int m_aspectY = 0;
    int m_outWidth = 0;
    int m_outHeight = 0;

    mutable std::mutex m_pictureMutex;
    nc::FramePtr m_current;

    std::recursive_mutex m_callbackMutex;
    Callback m_processed;
    Callback m_original;

    std::mutex m_bytesMutex;
    std::map<unsigned char*, unsigned> m_images;
};
