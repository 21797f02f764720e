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
    // The decoded pictures' size, sample aspect ratio and display rotation (clockwise degrees); the sizes
    // reported and the processed size are those of the upright picture.
    void setSource(int width, int height, AVRational sar, int rotation = 0);
    // True when a picture's size differs from the decoded size as last set.
    bool differs(const AVFrame* picture) const;
    // Closed: no source, no picture. The callbacks stay.
    void reset();
    int width() const;
    int height() const;
    int aspectX() const;
    int aspectY() const;
    int rotation() const;
    // The size pictures are processed to.
    void outputSize(int& width, int& height) const;
    // True when the open asked for a size of its own: pictures then go into that frame as the output
    // would have them, not merely scaled to it.
    bool sizeRequested() const;

    bool setCallback(bool original, NcVideoFrameCallback callback, void* user);
    // The picture shown and, when its edits needed a graph, the graph's picture of it (else null: the
    // processed picture is the shown one scaled).
    void setCurrent(nc::FramePtr picture, nc::FramePtr processed = nullptr);
    void setProcessed(nc::FramePtr processed);
    nc::FramePtr currentCopy() const;
    // Hands the current picture to the callbacks: upright to the original one, processed to the processed
    // one. Scaled from the whole picture, whatever its size or pixel format; picture is the current one.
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
    nc::FramePtr processedCopy() const;
    // A picture without edits is scaled (or turned) once: the result stands in for the graph's picture
    // while shown is still the current one, so that showing it again costs no conversion.
    void keepProcessed(const AVFrame* shown, const AVFrame* processed);

    mutable std::mutex m_mutex; // the geometry
    unsigned m_requestWidth = 0;
    unsigned m_requestHeight = 0;
    int m_decodedWidth = 0;
    int m_decodedHeight = 0;
    int m_rotation = 0;
    int m_width = 0; // upright
    int m_height = 0;
    int m_aspectX = 0;
    int m_aspectY = 0;
    int m_outWidth = 0;
    int m_outHeight = 0;

    mutable std::mutex m_pictureMutex;
    nc::FramePtr m_current;
    nc::FramePtr m_processed;

    std::recursive_mutex m_callbackMutex;
    Callback m_processedCallback;
    Callback m_originalCallback;

    std::mutex m_bytesMutex;
    std::map<unsigned char*, unsigned> m_images;
};
