#pragma once

#include "NcSubtitleRenderer.h"

#include <cstdint>

extern "C" {
#include <libavutil/rational.h>
}

struct AVFrame;

// The text subtitles of an edit graph, drawn on the pictures its caller takes from the graph's end.
// Subtitles are the graph's last layer; what comes after them there (the count of pictures, the speed
// change and the conversion to the output format) moves no pixel, so they are drawn on the finished
// picture in its output format, at the time the picture had where the graph drew layers.
class NcSubtitleDraw
{
public:
    // layerTimeBase: the time base of the pictures where the layers are drawn; speedPercent: the speed
    // change after them (100: none).
    NcSubtitleDraw(NcSubtitleRenderer::Lease renderer, AVRational layerTimeBase, int speedPercent);

    // Draws on a picture taken from the graph's sink of time base sinkTimeBase; it is made writable first
    // (a picture may share its pixels with another). False when it cannot be.
    bool draw(AVFrame& picture, AVRational sinkTimeBase) const;

    // Script time in milliseconds of a picture time at the sink, as FFmpeg's subtitle filter would have
    // counted it where the layers are drawn.
    long long timeMs(int64_t pts, AVRational sinkTimeBase) const;

private:
    NcSubtitleRenderer::Lease m_renderer;
    AVRational m_layerTimeBase;
    int m_speedPercent;
};
