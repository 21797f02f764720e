#pragma once

class QMediaElementWindow;

// Hands one frame the player lends to a frame callback to a picture window. It runs on the playback
// thread: the window's show functions copy the frame before they return, and nothing here waits on the
// GUI thread.
class YWFramePresenter
{
public:
    // 1 when the window took the frame: planar YUV (format 0) or BGRA (format 30); 0 for a null window or
    // frame and for any other format.
    static unsigned show(void* frame, QMediaElementWindow* window);
};
