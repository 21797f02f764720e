#include "CAVConverter.h"

#include "CAVEncodeParam.h"
#include "YWConfigManager.h"
#include "YWConvertConfigClass.h"
#include "YWInfoClass.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr int kHevcCodecId = 0x48323635;
constexpr int kH264CodecId = 28;

bool isMovFamily(const char* formatName)
{
    if (!formatName)
        return false;
    for (const char* name : { "mp4", "m4a", "3gp", "3g2" }) {
        if (std::strcmp(formatName, name) == 0)
            return true;
    }
    return false;
}

void pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(CAVConverter::kPollIntervalMs));
}

} // namespace

IAVConverter* CreateAVConverter()
{
    return new CAVConverter();
}

void DestroyAVConverter(IAVConverter* converter)
{
    if (!converter)
        return;
    auto* av = static_cast<CAVConverter*>(converter);
    av->ReleaseCovertert();
    delete av;
}

CAVConverter::CAVConverter() = default;

CAVConverter::~CAVConverter()
{
    ReleaseCovertert();
}

void CAVConverter::report(unsigned int percent, convertState state)
{
    if (m_callback)
        m_callback(percent, m_user, state);
}

void CAVConverter::reportMerge(unsigned int percent, convertState state)
{
    if (m_mergeCallback)
        m_mergeCallback(percent, m_user, state);
}

void CAVConverter::SetConvertConfig(void* handle, CAVEncodeParam* p)
{
    if (!handle || !p)
        return;
    YWConvertConfigClass config = YWConvertConfigClass::borrow(handle);
    if (p->isLossless) {
        config.SetVideoCodec_ConvertConfig(p->videoCodecId);
        config.SetAudioCodec_ConvertConfig(p->audioCodecId);
        return;
    }
    config.SetEncodeFlagA_ConvertConfig(1);
    config.SetEncodeFlagB_ConvertConfig(1);
    config.SetVideoCodec_ConvertConfig(p->videoCodecId);
    config.SetAudioCodec_ConvertConfig(p->audioCodecId);
    if (p->videoCodecId == kHevcCodecId) {
        config.SetVideoCodecOption_ConvertConfig(2);
        config.SetVideoProfile_ConvertConfig(1);
    } else if (p->videoCodecId == kH264CodecId) {
        config.SetVideoCodecOption_ConvertConfig(2);
        config.SetVideoProfile_ConvertConfig(66);
    }
    if (p->width != 0 && p->height != 0)
        config.SetVideoSize_ConvertConfig(p->width, p->height);
    if (p->frameRate != 0)
        config.SetVideoFrameRate_ConvertConfig(p->frameRate, 100);
    else if (p->frameRateNum != 0)
        config.SetVideoFrameRate_ConvertConfig(p->frameRateNum, p->frameRateDen);
    if (p->videoBitRate != 0)
        config.SetVideoBitRate_ConvertConfig(unsigned(p->videoBitRate) * 1000u);
    config.SetAudioChannels_ConvertConfig(p->channels ? p->channels : 2);
    config.SetAudioSampleRate_ConvertConfig(p->sampleRate ? p->sampleRate : 44100);
    if (p->audioBitRate != 0)
        config.SetAudioBitRate_ConvertConfig(unsigned(p->audioBitRate) * 1000u);
    config.SetVideoQuality_ConvertConfig(p->videoQuality);
    config.SetAudioQuality_ConvertConfig(p->audioQuality);
    if (!p->optionString.empty())
        config.SetOptionString_ConvertConfig(p->optionString.c_str());
}

YWConvertConfigClass CAVConverter::createFilledConfig(CAVEncodeParam* param)
{
    YWConvertConfigClass config;
    config.Create_ConvertConfig();
    if (!config.IsCreateConfig())
        return config;
    SetConvertConfig(config.getConfig(), param);
    YWConfigManager::setEditConfig(config.getConfig(), param->editConfig);
    return config;
}

bool CAVConverter::openOnce(YWConverterClass& converter, YWConvertConfigClass& config, const char* formatName)
{
    // A stop ends the open it reaches; a retry after it would start one the stop never saw.
    if (m_stopRequested)
        return false;
    const CAVEncodeParam& p = *m_param;
    const bool opened = p.isDisc
        ? converter.OpenDVD_Converter(m_source.c_str(), m_output.c_str(), formatName, config)
        : converter.Open_Converter(m_source.c_str(), m_output.c_str(), formatName, config);
    if (!opened)
        return false;
    // After the converter's own open, which a stop can end, so the source is known to be readable.
    if (m_async)
        addSourceChapters(converter);
    // A refused range would otherwise convert the whole source.
    if (!converter.SetTimeRange_Converter(p.cutStart, p.cutLength))
        return false;
    return converter.Start_Converter();
}

bool CAVConverter::openAndStart(YWConverterClass& converter, YWConvertConfigClass& config)
{
    const char* format = m_param->formatName ? m_param->formatName : "";
    if (openOnce(converter, config, format))
        return true;
    if (!m_param->isLossless || !config.IsCreateConfig())
        return false;
    // Stream copy refused: try without the subtitle tracks, then without any subtitle, then in the
    // QuickTime container, which takes more codecs than its mp4 relatives.
    config.SetSubtlTrackMask_ConvertConfig(0);
    config.EnableClosedCaption_ConvertConfig(0);
    config.SetSubtlFile_ConvertConfig(nullptr);
    if (openOnce(converter, config, format))
        return true;
    config.SetSubtlIndex_ConvertConfig(-1);
    config.EnableClosedCaption_ConvertConfig(0);
    config.SetSubtlFile_ConvertConfig(nullptr);
    if (openOnce(converter, config, format))
        return true;
    if (isMovFamily(m_param->formatName))
        return openOnce(converter, config, "mov");
    return false;
}

bool CAVConverter::StartConvert(const char* source, const char* output, CAVEncodeParam* param, void* user,
    ConvertProgressCallback callback, bool async)
{
    if (!source || !output || !param)
        return false;
    // One conversion per object at a time: whatever ran before is ended and released first.
    ReleaseCovertert();
    m_async = async;
    {
        std::lock_guard<std::mutex> guard(m_handleLock);
        m_converter.Create_Converter(param->isLossless);
        if (!m_converter.IsCreateConverter())
            return false;
    }
    m_user = user;
    m_callback = callback;
    // Without a configuration the output would silently lose the user's settings and edits.
    YWConvertConfigClass config = createFilledConfig(param);
    if (!config.IsCreateConfig())
        return false;
    std::printf("video: 0x%0x, %u*%u, %u fps, %u kbps %u\nAudio: 0x%0x, %u Hz, %u bps, %u\n",
        unsigned(param->videoCodecId), unsigned(param->width), unsigned(param->height),
        unsigned(param->frameRate), unsigned(param->videoBitRate), unsigned(param->videoQuality),
        unsigned(param->audioCodecId), unsigned(param->sampleRate), unsigned(param->audioBitRate),
        unsigned(param->channels));
    std::fflush(stdout);
    m_param = std::make_unique<CAVEncodeParam>(*param);
    m_source = source;
    m_output = output;

    if (async) {
        m_mergeMode = false;
        m_stopRequested = false;
        m_config = std::move(config);
        if (Start())
            return true;
        m_config.Release_ConvertConfig();
        return false;
    }

    bool started = openAndStart(m_converter, config);
    config.Release_ConvertConfig();
    m_stopRequested = false;
    if (!started)
        return false;
    m_mergeMode = false;
    if (!Start()) {
        // Nobody would follow the run: end it rather than leave a file nobody finishes.
        std::lock_guard<std::mutex> guard(m_handleLock);
        m_converter.Stop_Converter();
        return false;
    }
    return true;
}

void CAVConverter::StopConvert()
{
    m_stopRequested = true;
    std::unique_lock<std::mutex> lock(m_handleLock);
    if (!m_converter.IsCreateConverter()) {
        lock.unlock();
        Stop();
        return;
    }
    // The converter's own stop also ends an open still reading the source (an asynchronous start).
    // The library's abort switch is left alone: every other open of the program reads it too.
    if (!m_converter.Stop_Converter()) {
        std::printf("stop convert failed! \r");
        std::fflush(stdout);
    }
    lock.unlock();
    Stop();
    closeConverterHandle();
    m_user = nullptr;
    m_callback = nullptr;
    m_config.Release_ConvertConfig();
}

bool CAVConverter::closeConverterHandle()
{
    std::lock_guard<std::mutex> guard(m_handleLock);
    if (!m_converter.IsCreateConverter())
        return true;
    const bool closed = m_converter.Close_Converter();
    m_converter.Release_Converter();
    return closed;
}

bool CAVConverter::closeMergerHandle()
{
    std::lock_guard<std::mutex> guard(m_handleLock);
    if (!m_merger.IsCreateMerger())
        return true;
    const bool closed = m_merger.Close_Merger();
    m_merger.Release_Merger();
    return closed;
}

void CAVConverter::printFailure(const char* what) const
{
    // The library's log names the cause; this names the run.
    std::printf("%s failed: %s\n", what, m_mergeMode ? m_mergeOutput.c_str() : m_output.c_str());
    std::fflush(stdout);
}

void CAVConverter::OnExecute()
{
    if (m_mergeMode)
        runMergeTask();
    else if (m_async)
        runAsyncOpen();
    else
        runConversion();
}

CAVConverter::RunState CAVConverter::runState(bool merger)
{
    RunState r;
    std::lock_guard<std::mutex> guard(m_handleLock);
    if (merger ? !m_merger.IsCreateMerger() : !m_converter.IsCreateConverter()) {
        r.gone = true;
        return r;
    }
    r.completed = merger ? m_merger.IsCompleted_Merger() : m_converter.IsCompleted_Converter();
    if (!r.completed) {
        r.stopped = merger ? m_merger.IsStopped_Merger() : m_converter.IsStopped_Converter();
        r.total = merger ? m_merger.GetDuration_Merger() : m_converter.GetDuration_Converter();
        r.position = merger ? m_merger.GetPosition_Merger() : m_converter.GetPosition_Converter();
    }
    return r;
}

bool CAVConverter::waitForRun(bool merger)
{
    float last = 0;
    for (;;) {
        const RunState state = runState(merger);
        if (state.gone) {
            // Closed under the worker: the run is over all the same, and its end is told as a stop's
            // or a failure's, so the caller never waits for a report that cannot come.
            reportRun(merger, 0, m_stopRequested ? convertStopped : convertFailed);
            return false;
        }
        if (state.completed)
            return true;
        if (state.stopped) {
            // Stopped without being asked: the library gave up on the run.
            if (!m_stopRequested)
                printFailure(merger ? "merge" : "convert");
            reportRun(merger, 0, m_stopRequested ? convertStopped : convertFailed);
            return false;
        }
        float p = state.percent();
        // A conversion counts whole percents and keeps 100 for its finish.
        if (!merger)
            p = p > 0 ? std::min(99.0f, std::floor(p)) : 0;
        if (p > last) {
            reportRun(merger, unsigned(p), convertProgress);
            last = p;
        }
        pause();
    }
}

void CAVConverter::reportRun(bool merger, unsigned int percent, convertState state)
{
    if (merger)
        reportMerge(percent, state);
    else
        report(percent, state);
}

void CAVConverter::runConversion()
{
    if (!waitForRun(false))
        return;
    if (!closeConverterHandle()) {
        printFailure("convert");
        report(0, convertFailed);
        return;
    }
    setAudioTag();
    report(100, convertFinished);
    m_user = nullptr;
    m_callback = nullptr;
    m_param.reset();
    m_source.clear();
}

void CAVConverter::addSourceChapters(YWConverterClass& converter)
{
    YWInfoClass info;
    info.Create_Info();
    if (!info.IsCreateInfo())
        return;
    const CAVEncodeParam& p = *m_param;
    bool opened = false;
    if (p.isDisc) {
        opened = info.OpenDVD_Info(m_source.c_str());
        if (opened)
            info.SetProgrIndex_Info(unsigned(p.editConfig.programValue.ProgramIndex));
    } else {
        opened = info.Open_Info(m_source.c_str());
    }
    if (opened && !m_stopRequested) {
        const uint64_t cutEnd = p.cutLength ? p.cutStart + p.cutLength : UINT64_MAX;
        const int count = info.GetChapterCount_Info();
        for (int i = 0; i < count && !m_stopRequested; ++i) {
            uint64_t start = info.GetChapterStartTime_Info(unsigned(i));
            uint64_t end = start + info.GetChapterDuration_Info(unsigned(i));
            const char* title = info.GetChapterTitle_Info(unsigned(i));
            std::string name = title && *title ? std::string(title) : "Chapter " + std::to_string(i + 1);
            if (end <= p.cutStart || start >= cutEnd)
                continue;
            start = std::max(start, p.cutStart);
            end = std::min(end, cutEnd);
            if (end > start)
                converter.AddChapter_Converter(start - p.cutStart, end - start, name.c_str());
        }
    }
}

void CAVConverter::runAsyncOpen()
{
    report(1, convertPreparing);
    bool created = false;
    {
        std::lock_guard<std::mutex> guard(m_handleLock);
        created = m_converter.IsCreateConverter();
    }
    // Not under the handle lock, so that a stop reaches the open through the converter's own stop.
    // The handle stays: whoever closes it waits for this worker first.
    const bool started = created && !m_stopRequested && openAndStart(m_converter, m_config);
    m_config.Release_ConvertConfig();
    if (started && !m_stopRequested) {
        runConversion();
        return;
    }
    if (m_stopRequested) {
        report(100, convertStopped);
    } else {
        printFailure("convert");
        report(0, convertFailed);
        closeConverterHandle();
    }
    m_user = nullptr;
    m_callback = nullptr;
    m_param.reset();
}

void CAVConverter::setAudioTag()
{
    if (m_param)
        YWConfigManager::setAudioTagInfoSettings(m_output.c_str(), m_param->editConfig.audioTag);
}

void CAVConverter::ReleaseCovertert()
{
    // Tell any running worker to end, then wait for it before releasing what it uses.
    m_stopRequested = true;
    {
        std::lock_guard<std::mutex> guard(m_handleLock);
        m_converter.Stop_Converter();
        m_merger.Stop_Merger();
    }
    Stop();
    closeConverterHandle();
    closeMergerHandle();
    m_config.Release_ConvertConfig();
    m_param.reset();
    m_user = nullptr;
    m_callback = nullptr;
    m_mergeCallback = nullptr;
    m_completedMergeTasks = 0;
    m_lastMergeTask = false;
    m_stopRequested = false;
}

bool CAVConverter::StartMerger(const char* output, CAVEncodeParam* param)
{
    if (!output || !param)
        return false;
    ReleaseCovertert();
    m_mergeOutput = output;
    {
        std::lock_guard<std::mutex> guard(m_handleLock);
        m_merger.Create_Merger(param->isLossless);
        if (!m_merger.IsCreateMerger())
            return false;
    }
    const YWConvertConfigClass config = createFilledConfig(param);
    if (!config.IsCreateConfig())
        return false;
    const char* format = param->formatName ? param->formatName : "";
    return m_merger.Open_Merger(output, format, config) && m_merger.Start_Merger();
}

bool CAVConverter::AddMergerTask(
    const char* source, CAVEncodeParam* param, void* user, ConvertProgressCallback callback)
{
    if (!source || !param)
        return false;
    {
        std::lock_guard<std::mutex> guard(m_handleLock);
        if (!m_merger.IsCreateMerger())
            return false;
    }
    // The previous task's worker has reported its end; let it finish before the next one starts.
    Stop();
    YWConvertConfigClass config = createFilledConfig(param);
    if (!config.IsCreateConfig())
        return false;
    m_user = user;
    m_mergeCallback = callback;
    const char* format = param->formatName ? param->formatName : "";
    // A stop ends the task's open it reaches; no retry starts after it.
    auto add = [&]() {
        if (m_stopRequested)
            return false;
        return param->isDisc ? m_merger.AddDVDTask_Merger(source, param->cutStart, param->cutLength, config)
                             : m_merger.AddTask_Merger(source, param->cutStart, param->cutLength, config);
    };
    auto reopen = [&](const char* name) {
        return !m_stopRequested && m_merger.Open_Merger(m_mergeOutput.c_str(), name, config)
            && m_merger.Start_Merger();
    };
    bool result = add();
    if (!result && param->isLossless) {
        // Re-opening is a fresh start of the output: only while nothing has been merged yet, so a
        // completed segment is never put at risk by a later one's retry.
        const bool mayReopen = m_completedMergeTasks == 0;
        bool gaveUp = false;
        if (mayReopen && !reopen(format))
            gaveUp = true;
        if (!gaveUp) {
            config.SetSubtlTrackMask_ConvertConfig(0);
            config.EnableClosedCaption_ConvertConfig(0);
            config.SetSubtlFile_ConvertConfig(nullptr);
            result = add();
        }
        if (!gaveUp && !result) {
            if (mayReopen && !reopen(format))
                gaveUp = true;
            if (!gaveUp) {
                config.SetSubtlIndex_ConvertConfig(-1);
                config.EnableClosedCaption_ConvertConfig(0);
                config.SetSubtlFile_ConvertConfig(nullptr);
                result = add();
            }
        }
        if (!gaveUp && !result && mayReopen) {
            bool kept = result;
            if (isMovFamily(param->formatName))
                kept = m_merger.Open_Merger(m_mergeOutput.c_str(), "mov", config);
            if (!kept || !m_merger.Start_Merger())
                gaveUp = true;
            else
                result = add();
        }
        if (gaveUp)
            result = false;
    }
    bool added = result;
    if (added) {
        m_mergeMode = true;
        m_stopRequested = false;
        if (!Start()) {
            std::lock_guard<std::mutex> guard(m_handleLock);
            m_merger.Stop_Merger();
            added = false;
        }
    }
    return added;
}

void CAVConverter::runMergeTask()
{
    if (!waitForRun(true))
        return;
    // After the last task the merged file is finished here: a disk that fills up while its index is
    // written fails this task, and the batch takes its failure path.
    if (m_lastMergeTask && !closeMergerHandle()) {
        printFailure("merge");
        reportMerge(0, convertFailed);
        return;
    }
    ++m_completedMergeTasks;
    reportMerge(100, convertFinished);
}

void CAVConverter::MarkLastMergerTask()
{
    m_lastMergeTask = true;
}

void CAVConverter::StopMerger(bool wait)
{
    {
        std::lock_guard<std::mutex> guard(m_handleLock);
        if (!m_merger.IsCreateMerger() && !m_mergeMode)
            return;
        // Asked by the owner either way: a task ended now is stopped, not failed.
        m_stopRequested = true;
        if (m_merger.IsCreateMerger() && !m_merger.Stop_Merger()) {
            std::printf("stop Merger failed! \r");
            std::fflush(stdout);
        }
    }
    // Waits in both cases: the handle is released next and no worker may poll it then. Without a
    // running task (the usual close after the last one) this returns at once.
    Stop();
    closeMergerHandle();
    m_mergeCallback = nullptr;
    m_mergeMode = false;
}
