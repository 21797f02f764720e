#include "YWInfoClass.h"

#include "NorvaCodec.h"

namespace {

// The library's answer, or the failure value without a handle.
template <typename Result, typename Function, typename... Args>
Result forward(void* handle, Result none, Function function, Args... args)
{
    return handle ? Result(function(handle, args...)) : none;
}

template <typename Function, typename... Args> bool succeeds(void* handle, Function function, Args... args)
{
    return handle && function(handle, args...) != 0;
}

} // namespace

YWInfoClass::YWInfoClass(QObject* parent)
    : QObject(parent)
{
}

YWInfoClass::~YWInfoClass()
{
    Release_Info();
}

void YWInfoClass::Release_Info()
{
    if (!m_handle)
        return;
    NcClose_Info(m_handle);
    NcRelease_Info(m_handle);
    m_handle = nullptr;
}

void YWInfoClass::Create_Info()
{
    if (!m_handle)
        m_handle = NcCreate_Info(-1);
}

bool YWInfoClass::IsCreateInfo() const
{
    return m_handle != nullptr;
}

bool YWInfoClass::Open_Info(const char* path)
{
    return succeeds(m_handle, NcOpen_Info, path);
}

bool YWInfoClass::OpenDVD_Info(const char* path)
{
    return succeeds(m_handle, NcOpenDVD_Info, path);
}

bool YWInfoClass::OpenWithPlayer_Info(void* player)
{
    return succeeds(m_handle, NcOpenWithPlayer_Info, player);
}

bool YWInfoClass::HasVideo_Info() const
{
    return succeeds(m_handle, NcHasVideo_Info);
}

int YWInfoClass::GetVideoWidth_Info() const
{
    return forward(m_handle, 0, NcGetVideoWidth_Info);
}

int YWInfoClass::GetVideoHeight_Info() const
{
    return forward(m_handle, 0, NcGetVideoHeight_Info);
}

uint64_t YWInfoClass::GetDuration_Info() const
{
    return forward(m_handle, uint64_t(0), NcGetDuration_Info);
}

const char* YWInfoClass::GetMetaData_Info(const char* key) const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetMetaData_Info, key);
}

unsigned char* YWInfoClass::GetVideoImage_Info(
    unsigned long long time, unsigned kind, unsigned width, unsigned height, unsigned reserved)
{
    return forward(m_handle, static_cast<unsigned char*>(nullptr), NcGetVideoImage_Info, uint64_t(time), kind,
        width, height, reserved);
}

unsigned YWInfoClass::GetVideoImageSize_Info(const unsigned char* image) const
{
    return m_handle ? NcGetVideoImageSize_Info(image) : 0;
}

bool YWInfoClass::FreeVideoImage_Info(unsigned char* image)
{
    return succeeds(m_handle, NcFreeVideoImage_Info, image);
}

int YWInfoClass::GetSubtlCount_Info() const
{
    return forward(m_handle, 0, NcGetSubtlCount_Info);
}

bool YWInfoClass::SetProgrIndex_Info(unsigned index)
{
    return succeeds(m_handle, NcSetProgrIndex_Info, index);
}

bool YWInfoClass::SetAudioIndex_Info(unsigned index)
{
    return succeeds(m_handle, NcSetAudioIndex_Info, index);
}

bool YWInfoClass::SetSubtlIndex_Info(unsigned index)
{
    return succeeds(m_handle, NcSetSubtlIndex_Info, index);
}

bool YWInfoClass::SetSubtlFile_Info(const char* path)
{
    return succeeds(m_handle, NcSetSubtlFile_Info, path);
}

bool YWInfoClass::EnableClosedCaption_Info(unsigned enable)
{
    return succeeds(m_handle, NcEnableClosedCaption_Info, enable);
}

int YWInfoClass::GetChapterCount_Info() const
{
    return forward(m_handle, 0, NcGetChapterCount_Info);
}

uint64_t YWInfoClass::GetChapterStartTime_Info(unsigned index) const
{
    return forward(m_handle, uint64_t(0), NcGetChapterStartTime_Info, index);
}

uint64_t YWInfoClass::GetChapterDuration_Info(unsigned index) const
{
    return forward(m_handle, uint64_t(0), NcGetChapterDuration_Info, index);
}

const char* YWInfoClass::GetChapterTitle_Info(unsigned index) const
{
    const char* title = forward(m_handle, static_cast<const char*>(nullptr), NcGetChapterTitle_Info, index);
    return title ? title : "";
}
