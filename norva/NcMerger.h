#pragma once

#include "NcConvertConfig.h"
#include "NcLog.h"
#include "NcRunState.h"
#include "NorvaCodec.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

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
    bool isCompleted() const { return m_run.completed(); }
    bool isStopped() const { return m_run.stopped(); }
    uint64_t position() const { return m_run.position(); }
    uint64_t duration() const { return m_run.duration(); }
    // Ends the running task, or a task that another thread is still opening or setting up (either ends
    // the output; the adding call is not waited for, it ends stopped by itself). Between tasks it does
    // nothing.
    bool stop();
    // Only raises the stop flag: a release does so before it waits for the calls in progress.
    void requestStop() { m_run.requestStop(); }
    // Finishes the file when the last task handed in completed. False when the merged output was lost
    // to a failure: a task that failed by itself, or a file that could not be finished (a full disk);
    // the task then reads stopped, not completed.
    bool close();
    // The first failure since the output was opened, empty when none.
    std::string firstError() const { return m_error.message(); }

private:
    bool takeTask(
        const std::string& source, uint64_t start, uint64_t length, const NcConvertConfig* config, bool disc);
    void work();
    // Ends the output: nothing of it is kept. lost: by a failure rather than a stop.
    void endOutput(bool lost);
    bool freshOutput(const std::string& path, const std::string& format);

    const bool m_lossless;
    std::mutex m_mutex;
    NcFirstError m_error;
    std::unique_ptr<NcOutputFile> m_out;
    std::string m_format;
    NcConvertConfig m_config;
    std::unique_ptr<NcConvertTask> m_task;
    bool m_started = false;
    // The file is finished only when the last task handed in was taken and completed.
    std::atomic<bool> m_lastTaskOk { false };
    // The output has ended (a task failed or was stopped); lost: by a failure.
    std::atomic<bool> m_ended { false };
    std::atomic<bool> m_lost { false };
    // Last, so that its worker is joined before the task and the output go.
    NcRunState m_run;
};
