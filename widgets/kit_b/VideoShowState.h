#pragma once

#include "LogRateLimit.h"
#include "VideoFrameCopy.h"

#include <QColor>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

// The video surface's GL objects, picture geometry and queue. GL names, sizes and scales belong to the
// GUI thread; the queue and its counters are guarded by mutex. A standard mutex, not QMutex: the pictures
// cross from the producer's thread to the GUI thread through it, and ThreadSanitizer sees only locks in
// instrumented code (Debian's Qt is not).
struct VideoShowState
{
    uint32_t rgbTexture = 0;
    uint32_t yTexture = 0;
    uint32_t uTexture = 0;
    uint32_t vTexture = 0;
    uint32_t program = 0;
    uint32_t vertexShader = 0;
    uint32_t fragmentShader = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int pendingFrames = 0;
    mutable std::mutex mutex;
    std::deque<VideoFrameCopy> frames;
    QColor backgroundColor = QColor(0, 0, 0);

    // Pictures dropped because the queue was full, pictures uploaded, and pictures equal to the one on
    // screen (not uploaded again), since construction.
    int droppedFrames = 0;
    int uploadedFrames = 0;
    int unchangedFrames = 0;
    // Paces the debug line of a dropped picture.
    LogRateLimit lateLog;
    // The picture last uploaded, while it is on screen: a paused player hands the same one over again and
    // again, and it need not cross to the GPU each time. GUI thread.
    VideoFrameCopy shownFrame;
    // GL_MAX_TEXTURE_SIZE once a context exists (0 before); producers read it to refuse huge pictures early.
    std::atomic<int> maxTextureSize { 0 };
};
