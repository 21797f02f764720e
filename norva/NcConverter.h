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

// A converter handle: one range of one source into one output file, by stream copy (lossless) or by
// re-encoding, on a worker thread of its own. The caller polls completed, stopped, position and
// duration. A run that fails by itself ends stopped without a stop request and leaves no output file.
class NcConverter
{
public:
    explicit NcConverter(bool lossless);
    ~NcConverter();
    NcConverter(const NcConverter&) = delete;
    NcConverter& operator=(const NcConverter&) = delete;

    // May be called again (with other settings) until a run starts; refused while a run is going, for
    // the output that an earlier run of this handle completed, and after a stop until closed.
    bool open(const std::string& source, const std::string& output, const std::string& format,
        const NcConvertConfig* config, bool disc);
    bool setTimeRange(uint64_t start, uint64_t length);
    bool start();
    bool isCompleted() const { return m_run.completed(); }
    bool isStopped() const { return m_run.stopped(); }
    uint64_t position() const { return m_run.position(); }
    uint64_t duration() const { return m_run.duration(); }
    // Ends the run, or an open or start of this handle that another thread is still waiting on (without
    // waiting for that call: it ends stopped by itself). A stopped handle takes no open or start until it
    // is closed; a completed one is left as it is.
    bool stop();
    // Only raises the stop flag: a release does so before it waits for the calls in progress.
    void requestStop() { m_run.requestStop(); }
    // False when the last run failed by itself (its output could not be finished).
    bool close();
    void addChapter(uint64_t start, uint64_t duration, const char* title);
    // The first failure since the last open, empty when none.
    std::string firstError() const { return m_error.message(); }

private:
    void work();
    // Under the lock, in a long call: a stop raised meanwhile ends the run here, as a stop would have.
    bool stoppedMeanwhile();

    const bool m_lossless;
    std::mutex m_mutex;
    NcFirstError m_error;
    std::unique_ptr<NcConvertTask> m_task;
    std::unique_ptr<NcOutputFile> m_out;
    std::string m_completedPath;
    // The last run ended without a stop request and without its output.
    std::atomic<bool> m_failed { false };
    // Last, so that its worker is joined before the task and the output go.
    NcRunState m_run;
};
