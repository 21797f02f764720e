#include "NcMerger.h"

#include "NcConvertTask.h"
#include "NcOutputFile.h"

NcMerger::NcMerger(bool lossless)
    : m_lossless(lossless)
{
}

NcMerger::~NcMerger()
{
    close();
}

void NcMerger::joinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

bool NcMerger::open(const std::string& output, const std::string& format, const NcConvertConfig* config)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running || output.empty())
        return false;
    if (m_out && m_out->initialized() && !m_failed) {
        // Earlier tasks' output stays; the container it was started with stays too.
        return output == m_out->path();
    }
    joinWorker();
    auto out = std::make_unique<NcOutputFile>();
    if (!out->prepare(output, format))
        return false;
    out->setDeferChapters(true);
    m_out = std::move(out);
    m_format = format;
    m_config = config ? *config : NcConvertConfig();
    m_failed = false;
    m_completed = false;
    m_stopped = false;
    m_started = false;
    return true;
}

bool NcMerger::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_out || m_failed)
        return false;
    m_started = true;
    return true;
}

bool NcMerger::addTask(
    const std::string& source, uint64_t start, uint64_t length, const NcConvertConfig* config, bool disc)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_started || !m_out || m_running || m_failed || source.empty())
        return false;
    joinWorker();
    m_stop = false;
    m_lastTaskOk = false;
    auto task = std::make_unique<NcConvertTask>(config ? *config : m_config, m_lossless);
    if (!task->openSource(source, disc, &m_stop) || !task->setRange(start, length))
        return false;
    if (!task->attach(*m_out)) {
        m_stopped = true; // refused settings (an unreadable overlay, a crop outside the picture)
        if (!m_out->initialized()) {
            // Streams half made by the refused first task are dropped with a fresh output.
            const std::string path = m_out->path();
            m_out = std::make_unique<NcOutputFile>();
            if (m_out->prepare(path, m_format))
                m_out->setDeferChapters(true);
            else
                m_out.reset();
        }
        return false;
    }
    m_task = std::move(task);
    m_completed = false;
    m_stopped = false;
    m_position = 0;
    m_duration = m_task->duration();
    m_running = true;
    m_worker = std::thread(&NcMerger::work, this);
    return true;
}

void NcMerger::work()
{
    const bool ok = m_task->run(*m_out, m_stop, m_position) && !m_stop;
    m_task.reset();
    if (ok) {
        m_position = m_duration.load();
        m_lastTaskOk = true;
        m_completed = true;
    } else {
        // The merged file cannot be finished without this task's part.
        m_failed = true;
        m_out->discard();
        m_stopped = true;
    }
    m_running = false;
}

bool NcMerger::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running) {
        m_stop = true;
        joinWorker();
    }
    // Between tasks there is nothing to end: the program stops a merger this way before closing it.
    return true;
}

void NcMerger::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running)
        m_stop = true;
    joinWorker();
    m_task.reset();
    if (m_out) {
        if (!m_failed && m_lastTaskOk && m_out->headerWritten() && m_out->wroteMedia())
            m_out->finish();
        else
            m_out->discard();
    }
    m_out.reset();
    m_started = false;
}
