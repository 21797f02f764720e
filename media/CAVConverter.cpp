#include "CAVConverter.h"

#include "CAVEncodeParam.h"
#include "NorvaCodec.h"
#include "YWConfigManager.h"

#include <algorithm>
#include <cmath>
#include <chrono>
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

void CAVConverter::SetConvertConfig(void* config, CAVEncodeParam* p)
{
    if (!config || !p)
        return;
    if (p->isLossless) {
        NcSetVideoCodec_ConvertConfig(config, p->videoCodecId);
        NcSetAudioCodec_ConvertConfig(config, p->audioCodecId);
        return;
    }
    NcSetEncodeFlagA_ConvertConfig(config, 1);
    NcSetEncodeFlagB_ConvertConfig(config, 1);
    NcSetVideoCodec_ConvertConfig(config, p->videoCodecId);
    NcSetAudioCodec_ConvertConfig(config, p->audioCodecId);
    if (p->videoCodecId == kHevcCodecId) {
        NcSetVideoCodecOption_ConvertConfig(config, 2);
        NcSetVideoProfile_ConvertConfig(config, 1);
    } else if (p->videoCodecId == kH264CodecId) {
        NcSetVideoCodecOption_ConvertConfig(config, 2);
        NcSetVideoProfile_ConvertConfig(config, 66);
    }
    if (p->width != 0 && p->height != 0)
        NcSetVideoSize_ConvertConfig(config, p->width, p->height);
    if (p->frameRate != 0)
        NcSetVideoFrameRate_ConvertConfig(config, p->frameRate, 100);
    else if (p->frameRateNum != 0)
        NcSetVideoFrameRate_ConvertConfig(config, p->frameRateNum, p->frameRateDen);
    if (p->videoBitRate != 0)
        NcSetVideoBitRate_ConvertConfig(config, unsigned(p->videoBitRate) * 1000u);
    NcSetAudioChannels_ConvertConfig(config, p->channels ? p->channels : 2);
    NcSetAudioSampleRate_ConvertConfig(config, p->sampleRate ? p->sampleRate : 44100);
    if (p->audioBitRate != 0)
        NcSetAudioBitRate_ConvertConfig(config, unsigned(p->audioBitRate) * 1000u);
    NcSetVideoQuality_ConvertConfig(config, p->videoQuality);
    NcSetAudioQuality_ConvertConfig(config, p->audioQuality);
    if (!p->optionString.empty())
        NcSetOptionString_ConvertConfig(config, p->optionString.c_str());
}

void* CAVConverter::createFilledConfig(CAVEncodeParam* param)
{
    void* config = NcCreate_ConvertConfig();
    if (!config)
        return nullptr;
    SetConvertConfig(config, param);
    YWConfigManager::setEditConfig(config, param->editConfig);
    return config;
}

bool CAVConverter::openOnce(void* converter, void* config, const char* formatName)
{
    // A stop ends the open it reaches; a retry after it would start one the stop never saw.
    if (m_stopRequested)
        return false;
    const CAVEncodeParam& p = *m_param;
    const int opened = p.isDisc
        ? NcOpenDVD_Converter(converter, m_source.c_str(), m_output.c_str(), formatName, config)
        : NcOpen_Converter(converter, m_source.c_str(), m_output.c_str(), formatName, config);
    if (opened != 1)
        return false;
    // After the converter's own open, which a stop can end, so the source is known to be readable.
    if (m_async)
        addSourceChapters(converter);
    // A refused range would otherwise convert the whole source.
    if (NcSetTimeRange_Converter(converter, p.cutStart, p.cutLength) != 1)
        return false;
    return NcStart_Converter(converter) == 1;
}

bool CAVConverter::openAndStart(void* converter, void* config)
{
    const char* format = m_param->formatName ? m_param->formatName : "";
    if (openOnce(converter, config, format))
        return true;
    if (!m_param->isLossless || !config)
        return false;
    // Stream copy refused: try without the subtitle tracks, then without any subtitle, then in the
    // QuickTime container, which takes more codecs than its mp4 relatives.
    NcSetSubtlTrackMask_ConvertConfig(config, 0);
    NcEnableClosedCaption_ConvertConfig(config, 0);
    NcSetSubtlFile_ConvertConfig(config, nullptr);
    if (openOnce(converter, config, format))
        return true;
    NcSetSubtlIndex_ConvertConfig(config, -1);
    NcEnableClosedCaption_ConvertConfig(config, 0);
    NcSetSubtlFile_ConvertConfig(config, nullptr);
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
    void* converter = param->isLossless ? NcCreateLossless_Converter(-1) : NcCreate_Converter(-1);
    if (!converter)
        return false;
    {
        std::lock_guard<std::mutex> guard(m_handleLock);
        m_converter = converter;
    }
    m_user = user;
    m_callback = callback;
    // Without a configuration the output would silently lose the user's settings and edits.
    void* config = createFilledConfig(param);
    if (!config)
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
        m_config = config;
        if (Start())
            return true;
        NcRelease_ConvertConfig(config);
        m_config = nullptr;
        return false;
    }

    bool started = openAndStart(converter, config);
    NcRelease_ConvertConfig(config);
    m_stopRequested = false;
    if (!started)
        return false;
    m_mergeMode = false;
    if (!Start()) {
        // Nobody would follow the run: end it rather than leave a file nobody finishes.
        std::lock_guard<std::mutex> guard(m_handleLock);
        NcStop_Converter(m_converter);
        return false;
    }
    return true;
}

void CAVConverter::StopConvert()
{
    m_stopRequested = true;
    std::unique_lock<std::mutex> lock(m_handleLock);
    if (!m_converter) {
        lock.unlock();
        Stop();
        return;
    }
    // The converter's own stop also ends an open still reading the source (an asynchronous start).
    // The library's abort switch is left alone: every other open of the program reads it too.
    if (NcStop_Converter(m_converter) == 0) {
        std::printf("stop convert failed! \r");
        std::fflush(stdout);
    }
    lock.unlock();
    Stop();
    closeConverterHandle();
    m_user = nullptr;
    m_callback = nullptr;
    if (m_config) {
        NcRelease_ConvertConfig(m_config);
        m_config = nullptr;
    }
}

bool CAVConverter::closeConverterHandle()
{
    std::lock_guard<std::mutex> guard(m_handleLock);
    if (!m_converter)
        return true;
    const bool closed = NcClose_Converter(m_converter) == 1;
    NcRelease_Converter(m_converter);
    m_converter = nullptr;
    return closed;
}

bool CAVConverter::closeMergerHandle()
{
    std::lock_guard<std::mutex> guard(m_handleLock);
    if (!m_merger)
        return true;
    const bool closed = NcClose_Merger(m_merger) == 1;
    NcRelease_Merger(m_merger);
    m_merger = nullptr;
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
    void* handle = merger ? m_merger : m_converter;
    if (!handle) {
        r.gone = true;
        return r;
    }
    r.completed = (merger ? NcIsCompleted_Merger(handle) : NcIsCompleted_Converter(handle)) == 1;
    if (!r.completed) {
        r.stopped = (merger ? NcIsStopped_Merger(handle) : NcIsStopped_Converter(handle)) != 0;
        r.total = merger ? NcGetDuration_Merger(handle) : NcGetDuration_Converter(handle);
        r.position = merger ? NcGetPosition_Merger(handle) : NcGetPosition_Converter(handle);
    }
    return r;
}

bool CAVConverter::waitForRun(bool merger)
{
    float last = 0;
    for (;;) {
        const RunState state = runState(merger);
        if (state.gone)
            return false;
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

void CAVConverter::addSourceChapters(void* converter)
{
    void* info = NcCreate_Info(-1);
    if (!info)
        return;
    const CAVEncodeParam& p = *m_param;
    int opened = 0;
    if (p.isDisc) {
        opened = NcOpenDVD_Info(info, m_source.c_str());
        if (opened)
            NcSetProgrIndex_Info(info, unsigned(p.editConfig.programValue.ProgramIndex));
    } else {
        opened = NcOpen_Info(info, m_source.c_str());
    }
    if (opened && !m_stopRequested) {
        const uint64_t cutEnd = p.cutLength ? p.cutStart + p.cutLength : UINT64_MAX;
        const int count = NcGetChapterCount_Info(info);
        for (int i = 0; i < count && !m_stopRequested; ++i) {
            uint64_t start = NcGetChapterStartTime_Info(info, unsigned(i));
            uint64_t end = start + NcGetChapterDuration_Info(info, unsigned(i));
            const char* title = NcGetChapterTitle_Info(info, unsigned(i));
            std::string name = title && *title ? std::string(title) : "Chapter " + std::to_string(i + 1);
            if (end <= p.cutStart || start >= cutEnd)
                continue;
            start = std::max(start, p.cutStart);
            end = std::min(end, cutEnd);
            if (end > start)
                NcAddChapter_Converter(converter, start - p.cutStart, end - start, name.c_str());
        }
    }
    NcClose_Info(info);
    NcRelease_Info(info);
}

void CAVConverter::runAsyncOpen()
{
    report(1, convertPreparing);
    void* converter = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_handleLock);
        converter = m_converter;
    }
    // Not under the handle lock, so that a stop reaches the open through the converter's own stop.
    // The handle stays: whoever closes it waits for this worker first.
    const bool started = converter && !m_stopRequested && openAndStart(converter, m_config);
    NcRelease_ConvertConfig(m_config);
    m_config = nullptr;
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
        if (m_converter)
            NcStop_Converter(m_converter);
        if (m_merger)
            NcStop_Merger(m_merger);
    }
    Stop();
    closeConverterHandle();
    closeMergerHandle();
    if (m_config) {
        NcRelease_ConvertConfig(m_config);
        m_config = nullptr;
    }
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
    void* merger = param->isLossless ? NcCreateLossless_Merger(-1) : NcCreate_Merger(-1);
    if (!merger)
        return false;
    {
        std::lock_guard<std::mutex> guard(m_handleLock);
        m_merger = merger;
    }
    void* config = createFilledConfig(param);
    if (!config)
        return false;
    const char* format = param->formatName ? param->formatName : "";
    const bool ok = NcOpen_Merger(merger, output, format, config) == 1 && NcStart_Merger(merger) == 1;
    NcRelease_ConvertConfig(config);
    return ok;
}

bool CAVConverter::AddMergerTask(
    const char* source, CAVEncodeParam* param, void* user, ConvertProgressCallback callback)
{
    if (!source || !param)
        return false;
    void* merger = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_handleLock);
        merger = m_merger;
    }
    if (!merger)
        return false;
    // The previous task's worker has reported its end; let it finish before the next one starts.
    Stop();
    void* config = createFilledConfig(param);
    if (!config)
        return false;
    m_user = user;
    m_mergeCallback = callback;
    const char* format = param->formatName ? param->formatName : "";
    // A stop ends the task's open it reaches; no retry starts after it.
    auto add = [&]() {
        if (m_stopRequested)
            return 0;
        return param->isDisc ? NcAddDVDTask_Merger(merger, source, param->cutStart, param->cutLength, config)
                             : NcAddTask_Merger(merger, source, param->cutStart, param->cutLength, config);
    };
    auto reopen = [&](const char* name) {
        return !m_stopRequested && NcOpen_Merger(merger, m_mergeOutput.c_str(), name, config) != 0
            && NcStart_Merger(merger) != 0;
    };
    int result = add();
    if (result != 1 && param->isLossless) {
        // Re-opening is a fresh start of the output: only while nothing has been merged yet, so a
        // completed segment is never put at risk by a later one's retry.
        const bool mayReopen = m_completedMergeTasks == 0;
        bool gaveUp = false;
        if (mayReopen && !reopen(format))
            gaveUp = true;
        if (!gaveUp) {
            NcSetSubtlTrackMask_ConvertConfig(config, 0);
            NcEnableClosedCaption_ConvertConfig(config, 0);
            NcSetSubtlFile_ConvertConfig(config, nullptr);
            result = add();
        }
        if (!gaveUp && result != 1) {
            if (mayReopen && !reopen(format))
                gaveUp = true;
            if (!gaveUp) {
                NcSetSubtlIndex_ConvertConfig(config, -1);
                NcEnableClosedCaption_ConvertConfig(config, 0);
                NcSetSubtlFile_ConvertConfig(config, nullptr);
                result = add();
            }
        }
        if (!gaveUp && result != 1 && mayReopen) {
            int kept = result;
            if (isMovFamily(param->formatName))
                kept = NcOpen_Merger(merger, m_mergeOutput.c_str(), "mov", config);
            if (kept == 0 || NcStart_Merger(merger) == 0)
                gaveUp = true;
            else
                result = add();
        }
        if (gaveUp)
            result = 0;
    }
    bool added = result == 1;
    if (added) {
        m_mergeMode = true;
        m_stopRequested = false;
        if (!Start()) {
            std::lock_guard<std::mutex> guard(m_handleLock);
            NcStop_Merger(m_merger);
            added = false;
        }
    }
    NcRelease_ConvertConfig(config);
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
        if (!m_merger && !m_mergeMode)
            return;
        // Asked by the owner either way: a task ended now is stopped, not failed.
        m_stopRequested = true;
        if (m_merger && NcStop_Merger(m_merger) == 0) {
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
