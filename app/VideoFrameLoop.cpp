/*
 * Hands a frame to its panel, or answers 0 without one.
 */
#include "VideoFrameLoop.h"

#include "QVideoPlayDlg.h"

unsigned VideoFrameLoop(void* user, void* frame)
{
    auto* panel = static_cast<QVideoPlayDlg*>(user);
    return panel ? panel->DrawVideoFrame(frame) : 0;
}
