/*
 * Keeps the display geometry, the last picture and the frame callbacks, and turns pictures into
 * callback frames and BMP captures. The requested size and the source size may arrive in either
 * order: each change works out the output size again. deliver() and capture() copy the geometry
 * and a reference to the picture under short locks and convert outside them, so a slow conversion
 * does not hold up size queries. Geometry, pictures, callbacks and captured images each have a
 * mutex of their own; where two are held at once, the callback mutex is taken first.
 */
#include "NcVideoOutput.h"

#include "NcFrame.h"
#include "NcGlobal.h"
#include "NcPictureEncoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// Whatever is not BGRA is treated as planar 4:2:0, so turned() has just two layouts to handle.
AVPixelFormat pixelFormat(int libraryFormat)
{
    return libraryFormat == NC_FRAME_FORMAT_BGRA ? AV_PIX_FMT_BGRA : AV_PIX_FMT_YUV420P;
}

int preferredFormat()
{
    // The front of the list wins; an empty list falls back to planar 4:2:0.
    const std::vector<int> formats = NcGlobal::frameFormats();
    return formats.empty() ? NC_FRAME_FORMAT_YUV420P : formats.front();
}

// Built anew for each picture, so that a picture whose size or pixel format changed mid-stream is
// converted as it is.
nc::FramePtr processedPicture(const AVFrame* source, int width, int height)
{
    // Each side falls back on its own and no aspect ratio is kept here. With an output size of 0 x
    // 0 (no source set) the picture keeps its own size.
    const int w = width > 0 ? width : source->width;
    const int h = height > 0 ? height : source->height;
    return nc::FramePtr(NcPictureEncoder::convert(source, w, h, pixelFormat(preferredFormat())));
}

// A picture turned clockwise by a quarter-turn multiple, converted to format (planar 4:2:0 or packed
// BGRA) on the way.
nc::FramePtr turned(const AVFrame* source, int degrees, AVPixelFormat format)
{
    // Converting first means the loop below meets one known layout, whatever the decoder produced.
    nc::FramePtr flat(NcPictureEncoder::convert(source, source->width, source->height, format));
    if (!flat || degrees % 360 == 0)
        return flat;
    // The angles are compared exactly, so degrees has to be 0, 90, 180 or 270.
    const bool quarter = degrees == 90 || degrees == 270;
    nc::FramePtr out = nc::makeFrame();
    if (!out)
        return nullptr;
    out->format = format;
    out->width = quarter ? flat->height : flat->width;
    out->height = quarter ? flat->width : flat->height;
    if (av_frame_get_buffer(out.get(), 0) < 0)
        return nullptr;
    const bool packed = format == AV_PIX_FMT_BGRA;
    const int planes = packed ? 1 : 3;
    for (int p = 0; p < planes; ++p) {
        const int bytes = packed ? 4 : 1;
        // Chroma planes are half size, rounded up: a picture 5 wide has 3 chroma columns.
        const int sw = p == 0 ? flat->width : (flat->width + 1) / 2;
        const int sh = p == 0 ? flat->height : (flat->height + 1) / 2;
        const uint8_t* src = flat->data[p];
        const int ss = flat->linesize[p];
        uint8_t* dst = out->data[p];
        const int ds = out->linesize[p];
        const int dw = quarter ? sh : sw;
        const int dh = quarter ? sw : sh;
        for (int y = 0; y < dh; ++y) {
            uint8_t* row = dst + static_cast<ptrdiff_t>(y) * ds;
            for (int x = 0; x < dw; ++x) {
                int sx = x, sy = y;
                // For each output pixel the source pixel is looked up. At 90 degrees a plane of 4
                // x 3 gives output (0, 0) from source (0, 2) and output (2, 0) from (0, 0): the
                // left column, read upwards, becomes the top row.
                if (degrees == 90) {
                    sx = y;
                    sy = sh - 1 - x;
                } else if (degrees == 180) {
                    sx = sw - 1 - x;
                    sy = sh - 1 - y;
                } else {
                    // At 270 degrees the right column becomes the top row: in a 4 x 3 plane,
                    // output (0, 0) comes from source (3, 0).
                    sx = sw - 1 - y;
                    sy = x;
                }
                std::memcpy(row + x * bytes, src + static_cast<ptrdiff_t>(sy) * ss + sx * bytes, bytes);
            }
        }
    }
    // The properties include the unturned sample aspect ratio, so the turned one must be set after
    // this copy.
    av_frame_copy_props(out.get(), flat.get());
    out->sample_aspect_ratio = quarter ? AVRational { flat->sample_aspect_ratio.den, flat->sample_aspect_ratio.num }
                                       : flat->sample_aspect_ratio;
    return out;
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

void NcVideoOutput::setSource(int width, int height, AVRational sar, int rotation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Stored before the swap below, because differs() compares with pictures as decoded, not
    // upright.
    m_decodedWidth = width;
    m_decodedHeight = height;
    m_rotation = rotation;
    if (sar.num <= 0 || sar.den <= 0)
        sar = AVRational { 1, 1 };
    if (rotation == 90 || rotation == 270) {
        std::swap(width, height);
        sar = AVRational { sar.den, sar.num };
    }
    m_width = width;
    m_height = height;
    m_aspectX = m_aspectY = 0;
    if (width > 0 && height > 0) {
        // The display aspect is the size times the pixel shape: 720 x 576 with 16:15 gives
        // 11520:8640, reduced to 4:3. The products are 64-bit so that large sizes do not overflow.
        av_reduce(&m_aspectX, &m_aspectY, static_cast<int64_t>(width) * sar.num,
            static_cast<int64_t>(height) * sar.den, 1 << 30);
    }
    computeOutputSize();
}

bool NcVideoOutput::differs(const AVFrame* picture) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return picture->width != m_decodedWidth || picture->height != m_decodedHeight;
}

// The requested size survives, so the next setSource() applies it again. Captured images also stay
// until freeImage().
void NcVideoOutput::reset()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_width = m_height = m_aspectX = m_aspectY = 0;
        m_decodedWidth = m_decodedHeight = m_rotation = 0;
        m_outWidth = m_outHeight = 0;
    }
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    m_current.reset();
    m_processed.reset();
}

// Callers hold m_mutex already; it is not recursive, so locking it here would deadlock.
void NcVideoOutput::computeOutputSize()
{
    // Capped while still unsigned, so that a huge request cannot turn negative as an int.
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
        // The missing side follows the display aspect, rounded down to even and at least 2: height
        // 480 at 16:9 gives 853, then 852. When both sides are given, they are used as they are.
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

bool NcVideoOutput::sizeRequested() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requestWidth != 0 || m_requestHeight != 0;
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

int NcVideoOutput::rotation() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rotation;
}

bool NcVideoOutput::setCallback(bool original, NcVideoFrameCallback callback, void* user)
{
    // Taking the callback lock waits for a running callback to return.
    std::lock_guard<std::recursive_mutex> lock(m_callbackMutex);
    // The mutex is recursive, so a callback may replace or clear a callback from its own thread.
    Callback& slot = original ? m_originalCallback : m_processedCallback;
    slot.function = callback;
    slot.user = callback ? user : nullptr;
    return true;
}

void NcVideoOutput::setCurrent(nc::FramePtr picture, nc::FramePtr processed)
{
    // Both change under one lock, so a reader cannot pair a new picture with the processed form of
    // an older one.
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    m_current = std::move(picture);
    m_processed = std::move(processed);
}

void NcVideoOutput::setProcessed(nc::FramePtr processed)
{
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    m_processed = std::move(processed);
}

nc::FramePtr NcVideoOutput::processedCopy() const
{
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    // A clone is a new reference to the same pixel buffers, so it stays valid after the player
    // moves on and costs no pixel copy.
    return nc::FramePtr(m_processed ? av_frame_clone(m_processed.get()) : nullptr);
}

void NcVideoOutput::keepProcessed(const AVFrame* shown, const AVFrame* processed)
{
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    // Clones share their buffers, so an equal data pointer identifies the same picture. If another
    // picture has become current meanwhile, or a processed one is already there, the result is not
    // kept.
    if (!m_processed && m_current && m_current->data[0] == shown->data[0])
        m_processed.reset(av_frame_clone(processed));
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
    const int rotation = this->rotation();
    const nc::FramePtr edited = processedCopy();
    std::lock_guard<std::recursive_mutex> lock(m_callbackMutex);
    const int format = preferredFormat();
    if (processed && m_processedCallback.function) {
        // A picture from the graph counts as upright already; rotation is applied just to an
        // unedited one.
        const AVFrame* from = edited ? edited.get() : picture;
        nc::FramePtr upright;
        if (!edited && rotation != 0) {
            upright = turned(picture, rotation, pixelFormat(format));
            from = upright.get();
        }
        NcFrame* frame = nullptr;
        // At the right size no scaling is needed. A turned picture is still kept to save turning
        // it again; an unturned one cost nothing worth keeping.
        if (from && outW == from->width && outH == from->height) {
            frame = NcFrame::create(from, format);
            if (upright)
                keepProcessed(picture, upright.get());
        } else if (from) {
            const nc::FramePtr scaled = processedPicture(from, outW, outH);
            if (scaled) {
                frame = NcFrame::create(scaled.get(), format);
                if (!edited)
                    keepProcessed(picture, scaled.get());
            }
        }
        if (frame)
            m_processedCallback.function(m_processedCallback.user, frame);
        dropFrame(frame);
    }
    if (original && m_originalCallback.function) {
        NcFrame* frame = nullptr;
        // The original callback gets the picture at its full decoded size, without edits or
        // scaling, but upright.
        if (rotation != 0) {
            const nc::FramePtr upright = turned(picture, rotation, pixelFormat(format));
            if (upright)
                frame = NcFrame::create(upright.get(), format);
        } else {
            frame = NcFrame::create(picture, format);
        }
        if (frame)
            m_originalCallback.function(m_originalCallback.user, frame);
        dropFrame(frame);
    }
}

// Prefers the processed picture and otherwise turns the current one. Returns null when there is no
// picture or a conversion fails.
unsigned char* NcVideoOutput::capture(unsigned width, unsigned height)
{
    int outW = 0, outH = 0;
    outputSize(outW, outH);
    nc::FramePtr source = processedCopy();
    if (!source) {
        source = currentCopy();
        const int rotation = this->rotation();
        if (source && rotation != 0)
            source = turned(source.get(), rotation, AV_PIX_FMT_YUV420P);
    }
    if (!source)
        return nullptr;
    const nc::FramePtr processed = processedPicture(source.get(), outW, outH);
    if (!processed)
        return nullptr;
    // Each side falls back alone when it is 0 or above 16384: asking for 640 x 0 with a processed
    // 1280 x 720 gives 640 x 720.
    const int w = width > 0 && width <= 16384 ? static_cast<int>(width) : processed->width;
    const int h = height > 0 && height <= 16384 ? static_cast<int>(height) : processed->height;
    const std::vector<uint8_t> bmp = NcPictureEncoder::bmp(processed.get(), w, h);
    if (bmp.empty())
        return nullptr;
    auto* bytes = new unsigned char[bmp.size()];
    std::memcpy(bytes, bmp.data(), bmp.size());
    std::lock_guard<std::mutex> lock(m_bytesMutex);
    // The address is recorded as the handle that freeImage() looks up, and the caller has to
    // return the buffer through it.
    m_images[bytes] = static_cast<unsigned>(bmp.size());
    return bytes;
}

// Deletes just the addresses that capture() recorded, so null, a foreign pointer or a second call
// with the same one returns false.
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
