#pragma once

#include "NorvaCodec.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

// A player's picture callback that copies every plane of the picture, as a video surface would, and
// counts the pictures and when the last one came. Header only, so that the bench runner, which needs
// nothing of Qt, can use it too. Set it with NcSetVideoFrameHandle_Player(player, &FrameCopier::onFrame,
// &copier); the callback runs on the player's thread.
class FrameCopier
{
public:
    using Clock = std::chrono::steady_clock;

    static unsigned onFrame(void* user, void* frame)
    {
        auto* c = static_cast<FrameCopier*>(user);
        copyPlanes(frame, c->m_buffer);
        std::lock_guard<std::mutex> lock(c->m_mutex);
        c->m_lastDelivery = Clock::now();
        ++c->m_pictures;
        return 1;
    }

    // Every plane of the picture, one after the other, into the buffer (grown as needed).
    static void copyPlanes(void* frame, std::vector<unsigned char>& buffer)
    {
        const int height = NcGetVideoHeight_Frame(frame);
        const int planes = NcGetVideoFormat_Frame(frame) == NC_FRAME_FORMAT_BGRA ? 1 : 3;
        size_t at = 0;
        for (int p = 0; p < planes; ++p) {
            const int rows = p == 0 ? height : (height + 1) / 2;
            const size_t bytes = static_cast<size_t>(NcGetVideoStride_Frame(frame, p)) * rows;
            if (buffer.size() < at + bytes)
                buffer.resize(at + bytes);
            std::memcpy(buffer.data() + at, NcGetVideoData_Frame(frame, p), bytes);
            at += bytes;
        }
    }

    int pictures() const { return m_pictures.load(); }
    Clock::time_point lastDelivery() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastDelivery;
    }

private:
    std::vector<unsigned char> m_buffer;
    std::atomic<int> m_pictures { 0 };
    mutable std::mutex m_mutex;
    Clock::time_point m_lastDelivery;
};
