/*
 * Holds at most one reference to a library picture: Reference_Frame takes it, the getters read
 * format, size and plane data through it, and Release_Frame or the destructor gives it back.
 */
#include "YWFrameClass.h"

#include "NorvaCodec.h"

YWFrameClass::YWFrameClass(QObject* parent)
    : QObject(parent)
{
}

YWFrameClass::~YWFrameClass()
{
    Release_Frame();
}

void YWFrameClass::Release_Frame()
{
    if (!m_handle)
        return;
    NcRelease_Frame(m_handle);
    // Cleared so that a second release, such as the destructor's, does nothing.
    m_handle = nullptr;
}

void YWFrameClass::Reference_Frame(void* frame)
{
    // The old reference goes first, so frame must stay alive without it.
    Release_Frame();
    m_handle = NcReference_Frame(frame);
}

bool YWFrameClass::IsCreateFrame() const
{
    return m_handle != nullptr;
}

int YWFrameClass::GetVideoFormat_Frame() const
{
    return m_handle ? NcGetVideoFormat_Frame(m_handle) : -1;
}

int YWFrameClass::GetVideoWidth_Frame() const
{
    return m_handle ? NcGetVideoWidth_Frame(m_handle) : 0;
}

int YWFrameClass::GetVideoHeight_Frame() const
{
    return m_handle ? NcGetVideoHeight_Frame(m_handle) : 0;
}

int YWFrameClass::GetVideoStride_Frame(unsigned plane) const
{
    return m_handle ? NcGetVideoStride_Frame(m_handle, plane) : 0;
}

unsigned char* YWFrameClass::GetVideoData_Frame(unsigned plane) const
{
    return m_handle ? NcGetVideoData_Frame(m_handle, plane) : nullptr;
}
