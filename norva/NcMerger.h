#pragma once

#include "NcConvertConfig.h"
#include "NorvaCodec.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class NcConvertTask;
class NcOutputFile;

// A merger handle: ranges of several sources written one after another into one output file, each task
// on a worker thread of its own, continuing the timestamps of the task before. Completed and position
// describe the current task; the file gets its name when the merger is closed after the last task handed
// in completed. A task that fails or is stopped while it runs ends the whole output (nothing is left).
class NcMerger
{
public:
    explicit NcMerger(bool lossless);
    ~NcMerger();
    NcMerger(const NcMerger&) = delete;
    NcMerger& operator=(const NcMerger&) = delete;

    // Opening again keeps what earlier tasks wrote (same output) and is refused for another output
    // once anything has been written.
    bool open(const std::string& output, const std::string& format, const NcConvertConfig* config);
    bool start();
    // Refused (and nothing written) for a source that cannot be read, a range outside it, or streams
    // that do not match the first task's. A later task may still be added; a merger closed right after
    // a refused task leaves no file (the merge is incomplete).
    bool addTask(
        const std::string& source, uint64_t start, uint64_t length, const NcConvertConfig* config, bool disc);
    bool isCompleted() const { return m_completed; }
    bool isStopped() const { return m_stopped; }
    uint64_t position() const { return m_position; }
    uint64_t duration() const { return m_duration; }
    bool stop();
    void close();

private:
    void work();
    void joinWorker();

    const bool m_lossless;
    std::mutex m_mutex;
    std::unique_ptr<NcOutputFile> m_out;
    std::string m_format;
    NcConvertConfig m_config;
    std::unique_ptr<NcConvertTask> m_task;
    std::thread m_worker;
    bool m_started = false;
    // The file is finished only when the last task handed in was taken and completed.
    std::atomic<bool> m_lastTaskOk { false };
    std::atomic<bool> m_failed { false };
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_running { false };
    std::atomic<bool> m_completed { false };
    std::atomic<bool> m_stopped { false };
    std::atomic<uint64_t> m_position { 0 };
    std::atomic<uint64_t> m_duration { 0 };
};
