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

    // May be called again (with other settings) until a run starts; refused while a run is going and
    // for the output that an earlier run of this handle completed.
    bool open(const std::string& source, const std::string& output, const std::string& format,
        const NcConvertConfig* config, bool disc);
    bool setTimeRange(uint64_t start, uint64_t length);
    bool start();
    bool isCompleted() const { return m_completed; }
    bool isStopped() const { return m_stopped; }
    uint64_t position() const { return m_position; }
    uint64_t duration() const { return m_duration; }
    bool stop();
    void close();
    void addChapter(uint64_t start, uint64_t duration, const char* title);

private:
    void work();
    void joinWorker();

    const bool m_lossless;
    std::mutex m_mutex;
    std::unique_ptr<NcConvertTask> m_task;
    std::unique_ptr<NcOutputFile> m_out;
    std::thread m_worker;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_running { false };
    std::atomic<bool> m_completed { false };
    std::atomic<bool> m_stopped { false };
    std::atomic<uint64_t> m_position { 0 };
    std::atomic<uint64_t> m_duration { 0 };
    std::string m_completedPath;
};
