#include "NcFrame.h"

#include "NcGlobal.h"
#include "NcPictureEncoder.h"

NcFrame::NcFrame() = default;

NcFrame::~NcFrame() = default;

NcFrame* NcFrame::create(const AVFrame* picture, int format)
{
    if (!picture || (format != NC_FRAME_FORMAT_YUV420P && format != NC_FRAME_FORMAT_BGRA))
        return nullptr;
    const AVPixelFormat target = format == NC_FRAME_FORMAT_BGRA ? AV_PIX_FMT_BGRA : AV_PIX_FMT_YUV420P;
    // A picture already in the wanted format is lent by reference: the callbacks only read it, and a
    // conversion per picture (a scaler set up afresh and a whole-picture copy) cost a drag step of the
    // preview some milliseconds and every played picture as much again.
    AVFrame* converted = picture->format == target
        ? av_frame_clone(picture)
        : NcPictureEncoder::convert(picture, picture->width, picture->height, target);
    if (!converted)
        return nullptr;
    auto* frame = new NcFrame;
    frame->m_frame.reset(converted);
    frame->m_format = format;
    NcGlobal::registerHandle(frame, NcGlobal::Kind::Frame);
    return frame;
}

NcFrame* NcFrame::reference() const
{
    if (!m_frame)
        return nullptr;
    nc::FramePtr ref(av_frame_clone(m_frame.get()));
    if (!ref)
        return nullptr;
    auto* frame = new NcFrame;
    frame->m_frame = std::move(ref);
    frame->m_format = m_format;
    NcGlobal::registerHandle(frame, NcGlobal::Kind::Frame);
    return frame;
}

int NcFrame::format() const
{
    return m_frame ? m_format : -1;
}

int NcFrame::width() const
{
    return m_frame ? m_frame->width : 0;
}

int NcFrame::height() const
{
    return m_frame ? m_frame->height : 0;
}

bool NcFrame::hasPlane(unsigned plane) const
{
    if (!m_frame)
        return false;
    return m_format == NC_FRAME_FORMAT_BGRA ? plane == 0 : plane < 3;
}

int NcFrame::stride(unsigned plane) const
{
    return hasPlane(plane) ? m_frame->linesize[plane] : 0;
}

unsigned char* NcFrame::data(unsigned plane) const
{
    return hasPlane(plane) ? m_frame->data[plane] : nullptr;
}
