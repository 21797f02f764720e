#pragma once

#include "IAVConverter.h"
#include "QUtilThread.h"
#include "YWConvertConfigClass.h"
#include "YWConverterClass.h"
#include "YWMergerClass.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class CAVEncodeParam;

// The converter on the media library: a converter handle for one segment into one file, or a merger
// handle for segments into one merged file, each followed to its end by a worker that polls the
// library. One lock guards the library handles, so a stop racing the natural end of a run never
// uses a handle the other side released, and each handle is released exactly once. A stop reaches
// only this object's handles (their own stop also ends an open still reading the source); the
// library's abort switch, which every open of the program reads, is never raised here.
class CAVConverter : public IAVConverter, public QUtilThread
{
public:
    CAVConverter();
    ~CAVConverter() override;

    bool StartConvert(const char* source, const char* output, CAVEncodeParam* param, void* user,
        ConvertProgressCallback callback, bool async) override;
    void StopConvert() override;
    bool StartMerger(const char* output, CAVEncodeParam* param) override;
    bool AddMergerTask(
        const char* source, CAVEncodeParam* param, void* user, ConvertProgressCallback callback) override;
    void StopMerger(bool wait) override;
    void MarkLastMergerTask() override;

    // Fills a configuration handle with the codec, picture and rate settings of param.
    static void SetConvertConfig(void* config, CAVEncodeParam* param);
    // Writes the segment's tags into the finished output.
    void setAudioTag();
    // Ends any worker, then releases every library handle and the parameter copy.
    void ReleaseCovertert();

    // Pause between two polls of the library: short, so progress stays live, and not zero, so the
    // poll does not take a processor from the encoder.
    static constexpr int kPollIntervalMs = 20;

protected:
    void OnExecute() override;

private:
    // Open, time range and start, with the stream-copy retries. Runs with no worker polling.
    bool openAndStart(YWConverterClass& converter, YWConvertConfigClass& config);
    bool openOnce(YWConverterClass& converter, YWConvertConfigClass& config, const char* formatName);
    // One look at the running converter or merger; gone when its handle was closed meanwhile.
    struct RunState
    {
        bool gone = false;
        bool completed = false;
        bool stopped = false;
        uint64_t position = 0;
        uint64_t total = 0;
        float percent() const { return total ? float(position) * 100.0f / float(total) : 0.0f; }
    };
    RunState runState(bool merger);
    // Polls the running conversion or merge task, reporting its progress, until it completes
    // (true) or ends otherwise (false: its stop or failure is reported, a handle found released too).
    bool waitForRun(bool merger);
    void reportRun(bool merger, unsigned int percent, convertState state);
    void runConversion();
    void runMergeTask();
    void runAsyncOpen();
    // The source's chapters that fall in the range, onto the opened converter.
    void addSourceChapters(YWConverterClass& converter);
    void report(unsigned int percent, convertState state);
    void reportMerge(unsigned int percent, convertState state);
    // A configuration filled from param and its edits; without a handle when the library cannot create one.
    static YWConvertConfigClass createFilledConfig(CAVEncodeParam* param);
    // False when the library could not finish the output.
    bool closeConverterHandle();
    bool closeMergerHandle();
    void printFailure(const char* what) const;

    std::mutex m_handleLock;
    YWConverterClass m_converter;
    YWMergerClass m_merger;
    // The filled configuration an asynchronous start hands to its worker.
    YWConvertConfigClass m_config;

    void* m_user = nullptr;
    ConvertProgressCallback m_callback = nullptr;
    ConvertProgressCallback m_mergeCallback = nullptr;

    std::atomic<bool> m_stopRequested { false };
    std::atomic<bool> m_mergeMode { false };
    std::atomic<bool> m_async { false };
    // Merge tasks that completed into the open merger; re-opening it is tried only before the first.
    std::atomic<int> m_completedMergeTasks { 0 };
    // The task handed in next is the merge's last: its worker finishes the merged file.
    std::atomic<bool> m_lastMergeTask { false };

    std::unique_ptr<CAVEncodeParam> m_param;
    std::string m_source;
    std::string m_output;
    std::string m_mergeOutput;
};
