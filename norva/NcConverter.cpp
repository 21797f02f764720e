#include "NcConverter.h"

#include "NcConvertTask.h"
#include "NcOutputFile.h"

NcConverter::NcConverter(bool lossless)
    : m_lossless(lossless)
{
}

NcConverter::~NcConverter()
{
    close();
}

void NcConverter::joinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

bool NcConverter::open(const std::string& source, const std::string& output, const std::string& format,
    const NcConvertConfig* config, bool disc)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running || source.empty() || output.empty())
        return false;
    // A finished result of this handle is never written over by a later open.
    if (m_completed && output == m_completedPath)
        return false;
    joinWorker();
    m_task.reset();
    m_out.reset();
    m_stop = false;
    m_completed = false;
    m_stopped = false;
    m_position = 0;
    m_duration = 0;
    auto task = std::make_unique<NcConvertTask>(config ? *config : NcConvertConfig(), m_lossless);
    if (!task->openSource(source, disc, &m_stop) || !task->setRange(0, 0))
        return false;
    auto out = std::make_unique<NcOutputFile>();
    if (!out->prepare(output, format))
        return false;
    m_duration = task->duration();
    m_task = std::move(task);
    m_out = std::move(out);
    return true;
}

bool NcConverter::setTimeRange(uint64_t start, uint64_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_task || m_running)
        return false;
    if (!m_task->setRange(start, length))
        return false;
    m_duration = m_task->duration();
    return true;
}

bool NcConverter::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_task || !m_out || m_running || m_completed)
        return false;
    if (!m_task->attach(*m_out)) {
        // The half-made output is dropped; a new open may try other settings.
        m_out->discard();
        m_out.reset();
        m_task.reset();
        m_stopped = true; // refused settings (an unreadable overlay, a crop outside the picture) end the run
        return false;
    }
    joinWorker();
    m_stop = false;
    m_stopped = false;
    m_position = 0;
    m_running = true;
    m_worker = std::thread(&NcConverter::work, this);
    return true;
}

void NcConverter::work()
{
    bool ok = m_task->run(*m_out, m_stop, m_position);
    if (ok && !m_stop)
        ok = m_out->finish();
    else
        m_out->discard();
    // The source is let go at once; the handle keeps only its state.
    m_task.reset();
    if (ok && !m_stop) {
        m_completedPath = m_out->path();
        m_position = m_duration.load();
        m_completed = true;
    } else {
        m_stopped = true;
    }
    m_running = false;
}

bool NcConverter::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running) {
        m_stop = true;
        joinWorker();
    } else if (!m_completed) {
        m_stop = true;
        m_stopped = true;
    }
    return true;
}

void NcConverter::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running)
        m_stop = true;
    joinWorker();
    if (m_out)
        m_out->discard(); // a finished file has its name already; this drops only an unfinished one
    m_out.reset();
    m_task.reset();
}

void NcConverter::addChapter(uint64_t start, uint64_t duration, const char* title)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_task && !m_running)
        m_task->addChapter(start, duration, title);
}
