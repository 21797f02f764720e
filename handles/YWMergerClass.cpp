/*
 * Joins ranges of several sources into one output through a library merger handle. Create_Merger
 * picks the encoding or the lossless kind, Open_Merger names the output, the two task methods
 * supply the ranges, and Start_Merger begins the run that the remaining queries poll. All of them
 * share m_handle, and a config travels as the raw handle from getConfig.
 */
#include "YWMergerClass.h"

#include "HandleCall.h"
#include "NorvaCodec.h"
#include "YWConvertConfigClass.h"

using handle_call::forward;
using handle_call::succeeds;

YWMergerClass::YWMergerClass() = default;

YWMergerClass::~YWMergerClass()
{
    Release_Merger();
}

void YWMergerClass::Create_Merger(bool lossless)
{
    // Without this the old handle would be overwritten and never given back.
    Release_Merger();
    m_handle = lossless ? NcCreateLossless_Merger(-1) : NcCreate_Merger(-1);
}

void YWMergerClass::Release_Merger()
{
    if (!m_handle)
        return;
    NcRelease_Merger(m_handle);
    m_handle = nullptr;
}

bool YWMergerClass::IsCreateMerger() const
{
    return m_handle != nullptr;
}

bool YWMergerClass::Open_Merger(
    const char* output, const char* formatName, const YWConvertConfigClass& config)
{
    return succeeds(m_handle, NcOpen_Merger, output, formatName, config.getConfig());
}

bool YWMergerClass::Start_Merger()
{
    return succeeds(m_handle, NcStart_Merger);
}

// The range is a start and a length, not an end: 10 to 15 is passed as 10 and 5.
bool YWMergerClass::AddTask_Merger(
    const char* source, uint64_t start, uint64_t length, const YWConvertConfigClass& config)
{
    return succeeds(m_handle, NcAddTask_Merger, source, start, length, config.getConfig());
}

bool YWMergerClass::AddDVDTask_Merger(
    const char* source, uint64_t start, uint64_t length, const YWConvertConfigClass& config)
{
    return succeeds(m_handle, NcAddDVDTask_Merger, source, start, length, config.getConfig());
}

// Without a handle this and IsStopped_Merger both answer false, so a polling loop needs
// IsCreateMerger tested first.
bool YWMergerClass::IsCompleted_Merger() const
{
    return succeeds(m_handle, NcIsCompleted_Merger);
}

bool YWMergerClass::IsStopped_Merger() const
{
    return succeeds(m_handle, NcIsStopped_Merger);
}

uint64_t YWMergerClass::GetPosition_Merger() const
{
    return forward(m_handle, uint64_t(0), NcGetPosition_Merger);
}

// 0 without a handle; test it before dividing the position by it.
uint64_t YWMergerClass::GetDuration_Merger() const
{
    return forward(m_handle, uint64_t(0), NcGetDuration_Merger);
}

bool YWMergerClass::Stop_Merger()
{
    return succeeds(m_handle, NcStop_Merger);
}

bool YWMergerClass::Close_Merger()
{
    return succeeds(m_handle, NcClose_Merger);
}
