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

bool NcConverter::stoppedMeanwhile()
{
    if (!m_run.stopRequested())
        return false;
    if (m_out)
        m_out->discard();
    m_out.reset();
    m_task.reset();
    m_run.markStopped();
    return true;
}

bool NcConverter::open(const std::string& source, const std::string& output, const std::string& format,
    const NcConvertConfig* config, bool disc)
{
    NcRunState::LongCall longCall(m_run);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_run.running() || source.empty() || output.empty())
        return false;
    if (m_run.stopRequested()) {
        m_run.markStopped();
        return false;
    }
    // A finished result of this handle is never written over by a later open.
    if (m_run.completed() && output == m_completedPath)
        return false;
    m_run.join();
    m_task.reset();
    m_out.reset();
    m_run.reset();
    m_failed = false;
    m_error.clear();
    m_error.setFile(output);
    auto task = std::make_unique<NcConvertTask>(config ? *config : NcConvertConfig(), m_lossless);
    if (!task->openSource(source, disc, &m_run.stopFlag())) {
        // A stop of this open is not a failure of the source.
        if (!stoppedMeanwhile())
            m_error.fail(NcFirstError::because("cannot read the source " + source, task->error()));
        return false;
    }
    if (!task->setRange(0, 0))
        return m_error.fail("nothing to convert in the source " + source);
    auto out = std::make_unique<NcOutputFile>(&m_error);
    if (!out->prepare(output, format))
        return false;
    m_run.setDuration(task->duration());
    m_task = std::move(task);
    m_out = std::move(out);
    return !stoppedMeanwhile();
}

bool NcConverter::setTimeRange(uint64_t start, uint64_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_task || m_run.running())
        return false;
    if (!m_task->setRange(start, length))
        return false;
    m_run.setDuration(m_task->duration());
    return true;
}

bool NcConverter::start()
{
    NcRunState::LongCall longCall(m_run);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_task || !m_out || m_run.running() || m_run.completed())
        return false;
    if (stoppedMeanwhile())
        return false;
    // Setting up reads the edit's own files (subtitles, overlay pictures, music), which may take long.
    const bool attached = m_task->attach(*m_out);
    if (stoppedMeanwhile())
        return false;
    if (!attached) {
        const std::string why = NcFirstError::because("the conversion could not be set up", m_task->error());
        // The half-made output is dropped; a new open may try other settings.
        m_out->discard();
        m_out.reset();
        m_task.reset();
        m_run.markStopped(); // refused settings (an unreadable overlay, a crop outside the picture) end the
                             // run
        return m_error.fail(why);
    }
    m_run.begin([this] { work(); });
    return true;
}

void NcConverter::work()
{
    bool ok = m_task->run(*m_out, m_run.stopFlag(), m_run.positionCounter());
    const bool stopped = m_run.stopRequested();
    if (ok && !stopped) {
        // A full disk or an encoder refusing its last frames shows here; the file is removed then.
        ok = m_out->finish();
        if (!ok)
            m_error.fail("the output could not be finished");
    } else {
        m_out->discard();
        if (!stopped)
            m_error.fail(NcFirstError::because("the conversion failed", m_task->error()));
    }
    // The source is let go at once; the handle keeps only its state.
    m_task.reset();
    if (ok)
        m_completedPath = m_out->path();
    else if (!stopped)
        m_failed = true;
    m_run.end(ok);
}

bool NcConverter::stop()
{
    // Raised before the lock: an open or start on another thread holds it while it reads its files.
    if (m_run.requestStopOfLongCall())
        return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_run.join();
    if (m_run.completed())
        m_run.clearStop(); // the run finished its file before the stop reached it
    else
        m_run.markStopped();
    return true;
}

bool NcConverter::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_run.running())
        m_run.requestStop();
    m_run.join();
    if (m_out)
        m_out->discard(); // a finished file has its name already; this drops only an unfinished one
    m_out.reset();
    m_task.reset();
    // A closed handle may be opened again.
    m_run.clearStop();
    return !m_failed;
}

void NcConverter::addChapter(uint64_t start, uint64_t duration, const char* title)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_task && !m_run.running())
        m_task->addChapter(start, duration, title);
}
