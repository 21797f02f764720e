#include "NcVideoOutput.h"

#include "NcFrame.h"
#include "NcGlobal.h"
#include "NcPictureEncoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
AVPixelFormat pixelFormat(int libraryFormat)
{
    return libraryFormat == NC_FRAME_FORMAT_BGRA ? AV_PIX_FMT_BGRA : AV_PIX_FMT_YUV420P;
}

int preferredFormat()
{
    const std::vector<int> formats = NcGlobal::frameFormats();
    return formats.empty() ? NC_FRAME_FORMAT_YUV420P : formats.front();
}

// Built anew for each picture, so that a picture whose size or pixel format changed mid-stream is
// converted as it is.
nc::FramePtr processedPicture(const AVFrame* source, int width, int height)
{
    const int w = width > 0 ? width : source->width;
    const int h = height > 0 ? height : source->height;
    return nc::FramePtr(NcPictureEncoder::convert(source, w, h, pixelFormat(preferredFormat())));
}

// Takes back a frame handle lent to a callback, unless the callback released it itself.
void dropFrame(NcFrame* frame)
{
    // Retiring waits for calls on the frame still running on other threads.
    if (frame && NcGlobal::retire(frame, NcGlobal::Kind::Frame))
        delete frame;
}
} // namespace

void NcVideoOutput::setRequest(unsigned width, unsigned height)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requestWidth = width;
    m_requestHeight = height;
    computeOutputSize();
}

void NcVideoOutput::setSource(int width, int height, AVRational sar)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_width = width;
    m_height = height;
    m_aspectX = m_aspectY = 0;
    if (width > 0 && height > 0) {
        if (sar.num <= 0 || sar.den <= 0)
            sar = AVRational { 1, 1 };
        av_reduce(&m_aspectX, &m_aspectY, static_cast<int64_t>(width) * sar.num,
            static_cast<int64_t>(height) * sar.den, 1 << 30);
    }
    computeOutputSize();
}

bool NcVideoOutput::differs(const AVFrame* picture) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return picture->width != m_width || picture->height != m_height;
}

void NcVideoOutput::reset()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_width = m_height = m_aspectX = m_aspectY = 0;
        m_outWidth = m_outHeight = 0;
    }
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    m_current.reset();
}

void NcVideoOutput::computeOutputSize()
{
    int w = static_cast<int>(std::min(m_requestWidth, 16384u));
    int h = static_cast<int>(std::min(m_requestHeight, 16384u));
    if (m_width <= 0 || m_height <= 0) {
        m_outWidth = m_outHeight = 0;
        return;
    }
    const double aspect = m_aspectX > 0 && m_aspectY > 0 ? static_cast<double>(m_aspectX) / m_aspectY
                                                         : static_cast<double>(m_width) / m_height;
    if (w == 0 && h == 0) {
        w = m_width;
        h = m_height;
    } else if (w == 0) {
        w = std::max(2, static_cast<int>(h * aspect + 0.5) & ~1);
    } else if (h == 0) {
        h = std::max(2, static_cast<int>(w / aspect + 0.5) & ~1);
    }
    m_outWidth = w;
    m_outHeight = h;
}

void NcVideoOutput::outputSize(int& width, int& height) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    width = m_outWidth;
    height = m_outHeight;
}

int NcVideoOutput::width() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_width;
}

int NcVideoOutput::height() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_height;
}

int NcVideoOutput::aspectX() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_aspectX;
}

int NcVideoOutput::aspectY() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_aspectY;
}

bool NcVideoOutput::setCallback(bool original, NcVideoFrameCallback callback, void* user)
{
    // Taking the callback lock waits for a running callback to return.
    std::lock_guard<std::recursive_mutex> lock(m_callbackMutex);
    Callback& slot = original ? m_original : m_processed;
    slot.function = callback;
    slot.user = callback ? user : nullptr;
    return true;
}

void NcVideoOutput::setCurrent(nc::FramePtr picture)
{
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    m_current = std::move(picture);
}

nc::FramePtr NcVideoOutput::currentCopy() const
{
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    return nc::FramePtr(m_current ? av_frame_clone(m_current.get()) : nullptr);
}

void NcVideoOutput::deliver(const AVFrame* picture, bool original, bool processed)
{
    if (!picture)
        return;
    int outW = 0, outH = 0;
    outputSize(outW, outH);
    std::lock_guard<std::recursive_mutex> lock(m_callbackMutex);
    const int format = preferredFormat();
    if (processed && m_processed.function) {
        NcFrame* frame = nullptr;
        if (outW == picture->width && outH == picture->height) {
            frame = NcFrame::create(picture, format);
        } else {
            const nc::FramePtr scaled = processedPicture(picture, outW, outH);
            if (scaled)
                frame = NcFrame::create(scaled.get(), format);
        }
        if (frame)
            m_processed.function(m_processed.user, frame);
        dropFrame(frame);
    }
    if (original && m_original.function) {
        NcFrame* frame = NcFrame::create(picture, format);
        if (frame)
            m_original.function(m_original.user, frame);
        dropFrame(frame);
    }
}

unsigned char* NcVideoOutput::capture(unsigned width, unsigned height)
{
    int outW = 0, outH = 0;
    outputSize(outW, outH);
    const nc::FramePtr source = currentCopy();
    if (!source)
        return nullptr;
    const nc::FramePtr processed = processedPicture(source.get(), outW, outH);
    if (!processed)
        return nullptr;
    const int w = width > 0 && width <= 16384 ? static_cast<int>(width) : processed->width;
    const int h = height > 0 && height <= 16384 ? static_cast<int>(height) : processed->height;
    const std::vector<uint8_t> bmp = NcPictureEncoder::bmp(processed.get(), w, h);
    if (bmp.empty())
        return nullptr;
    auto* bytes = new unsigned char[bmp.size()];
    std::memcpy(bytes, bmp.data(), bmp.size());
    std::lock_guard<std::mutex> lock(m_bytesMutex);
    m_images[bytes] = static_cast<unsigned>(bmp.size());
    return bytes;
}

bool NcVideoOutput::freeImage(unsigned char* bytes)
{
    std::lock_guard<std::mutex> lock(m_bytesMutex);
    auto it = m_images.find(bytes);
    if (it == m_images.end())
        return false;
    delete[] it->first;
    m_images.erase(it);
    return true;
}
