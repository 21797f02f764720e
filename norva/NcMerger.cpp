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

bool NcMerger::freshOutput(const std::string& path, const std::string& format)
{
    auto out = std::make_unique<NcOutputFile>(&m_error);
    if (!out->prepare(path, format)) {
        m_out.reset();
        return false;
    }
    out->setDeferChapters(true);
    m_out = std::move(out);
    return true;
}

bool NcMerger::open(const std::string& output, const std::string& format, const NcConvertConfig* config)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_run.running() || output.empty())
        return false;
    if (m_out && m_out->initialized() && !m_ended) {
        // Earlier tasks' output stays; the container it was started with stays too.
        return output == m_out->path();
    }
    m_run.join();
    m_error.clear();
    m_error.setFile(output);
    auto previous = std::move(m_out);
    if (!freshOutput(output, format)) {
        m_out = std::move(previous);
        return false;
    }
    m_format = format;
    m_config = config ? *config : NcConvertConfig();
    m_ended = false;
    m_lost = false;
    m_lastTaskOk = false;
    m_run.reset();
    m_run.clearStop();
    m_started = false;
    return true;
}

bool NcMerger::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_out || m_ended)
        return false;
    m_started = true;
    return true;
}

void NcMerger::endOutput(bool lost)
{
    m_ended = true;
    if (lost)
        m_lost = true;
    if (m_out)
        m_out->discard();
}

bool NcMerger::addTask(
    const std::string& source, uint64_t start, uint64_t length, const NcConvertConfig* config, bool disc)
{
    NcRunState::LongCall longCall(m_run);
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool taken = takeTask(source, start, length, config, disc);
    if (m_run.running() || !m_run.stopRequested())
        return taken;
    // A stop that came while the task was opened or set up was left to this call: it ends the output,
    // as a stop of a running task does, and is used up.
    if (!m_ended)
        endOutput(false);
    m_run.markStopped();
    m_run.clearStop();
    return false;
}

bool NcMerger::takeTask(
    const std::string& source, uint64_t start, uint64_t length, const NcConvertConfig* config, bool disc)
{
    if (!m_started || !m_out || m_run.running() || m_ended || source.empty())
        return false;
    m_run.join();
    m_lastTaskOk = false;
    // The stop flag is not lowered here: a stop raised meanwhile is meant for this task's open.
    auto task = std::make_unique<NcConvertTask>(config ? *config : m_config, m_lossless);
    if (!task->openSource(source, disc, &m_run.stopFlag())) {
        // Stopped while it waited for the source: the caller ends the merge.
        if (!m_run.stopRequested())
            m_error.fail(NcFirstError::because("cannot read the source " + source, task->error()));
        return false;
    }
    if (!task->setRange(start, length))
        return m_error.fail("the range is outside the source " + source);
    // Setting up reads the edit's own files (subtitles, overlay pictures, music), which may take long.
    const bool attached = task->attach(*m_out);
    if (m_run.stopRequested())
        return false; // the caller ends the output
    if (!attached) {
        m_run.markStopped(); // refused settings (an unreadable overlay, a crop outside the picture)
        m_error.fail(NcFirstError::because(
            "the task could not be set up for the merged output (" + source + ")", task->error()));
        // Streams half made by the refused first task are dropped with a fresh output.
        if (!m_out->initialized()) {
            const std::string path = m_out->path();
            freshOutput(path, m_format);
        }
        return false;
    }
    m_task = std::move(task);
    m_run.setDuration(m_task->duration());
    m_run.begin([this] { work(); });
    return true;
}

void NcMerger::work()
{
    const bool ok = m_task->run(*m_out, m_run.stopFlag(), m_run.positionCounter());
    const bool stopped = m_run.stopRequested();
    const std::string why
        = NcFirstError::because("a task failed; the merged output is dropped", m_task->error());
    m_task.reset();
    if (ok && !stopped) {
        m_lastTaskOk = true;
        m_run.end(true);
        return;
    }
    // The merged file cannot be finished without this task's part.
    if (!stopped)
        m_error.fail(why);
    endOutput(!stopped);
    m_run.end(false);
}

bool NcMerger::stop()
{
    // Raised before the lock: a task being added on another thread holds it while it reads its files.
    if (m_run.requestStopOfLongCall())
        return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_run.join();
    // Between tasks there is nothing to end: the program stops a merger this way before closing it.
    // A task that was running or opening has ended the output by now.
    m_run.clearStop();
    return true;
}

bool NcMerger::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_run.running())
        m_run.requestStop();
    m_run.join();
    m_task.reset();
    if (m_out) {
        if (!m_ended && m_lastTaskOk) {
            const bool written = m_out->headerWritten() && m_out->wroteMedia();
            if (!written)
                m_error.fail("the merged output holds nothing to finish");
            if (!written || !m_out->finish()) {
                // The last task's completion is taken back: the merge as a whole did not happen.
                endOutput(true);
                m_run.markStopped();
            }
        } else {
            m_out->discard();
        }
    }
    m_out.reset();
    m_started = false;
    m_run.clearStop();
    return !m_lost;
}
