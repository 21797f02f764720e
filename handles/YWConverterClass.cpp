/*
 * Runs one conversion through a media library handle: Create_Converter makes it, an open ties in
 * the paths and a configuration, Start_Converter begins the work and the query methods report on
 * it. Without a handle the answers are false or 0.
 */
#include "YWConverterClass.h"

#include "HandleCall.h"
#include "NorvaCodec.h"
#include "YWConvertConfigClass.h"

using handle_call::forward;
using handle_call::succeeds;

YWConverterClass::YWConverterClass() = default;

YWConverterClass::~YWConverterClass()
{
    Release_Converter();
}

void YWConverterClass::Create_Converter(bool lossless)
{
    // The old converter goes first, so a failed creation leaves none behind.
    Release_Converter();
    m_handle = lossless ? NcCreateLossless_Converter(-1) : NcCreate_Converter(-1);
}

void YWConverterClass::Release_Converter()
{
    if (!m_handle)
        return;
    NcRelease_Converter(m_handle);
    m_handle = nullptr;
}

bool YWConverterClass::IsCreateConverter() const
{
    return m_handle != nullptr;
}

bool YWConverterClass::Open_Converter(
    const char* source, const char* output, const char* formatName, const YWConvertConfigClass& config)
{
    // Only m_handle is tested: a configuration without a handle is still passed on, as null.
    return succeeds(m_handle, NcOpen_Converter, source, output, formatName, config.getConfig());
}

bool YWConverterClass::OpenDVD_Converter(
    const char* source, const char* output, const char* formatName, const YWConvertConfigClass& config)
{
    return succeeds(m_handle, NcOpenDVD_Converter, source, output, formatName, config.getConfig());
}

bool YWConverterClass::SetTimeRange_Converter(uint64_t start, uint64_t length)
{
    // The second value is a length: 10 to 25 is passed as 10 and 15.
    return succeeds(m_handle, NcSetTimeRange_Converter, start, length);
}

bool YWConverterClass::Start_Converter()
{
    return succeeds(m_handle, NcStart_Converter);
}

bool YWConverterClass::IsCompleted_Converter() const
{
    // False without a handle too, so a loop waiting only for completion would never end.
    return succeeds(m_handle, NcIsCompleted_Converter);
}

bool YWConverterClass::IsStopped_Converter() const
{
    return succeeds(m_handle, NcIsStopped_Converter);
}

uint64_t YWConverterClass::GetPosition_Converter() const
{
    // uint64_t(0) also fixes the result type; a plain 0 would make it int and cut large positions.
    return forward(m_handle, uint64_t(0), NcGetPosition_Converter);
}

uint64_t YWConverterClass::GetDuration_Converter() const
{
    // Can be 0, so test it before dividing a position by it.
    return forward(m_handle, uint64_t(0), NcGetDuration_Converter);
}

bool YWConverterClass::Stop_Converter()
{
    return succeeds(m_handle, NcStop_Converter);
}

bool YWConverterClass::Close_Converter()
{
    return succeeds(m_handle, NcClose_Converter);
}

bool YWConverterClass::AddChapter_Converter(uint64_t start, uint64_t duration, const char* title)
{
    return succeeds(m_handle, NcAddChapter_Converter, start, duration, title);
}
