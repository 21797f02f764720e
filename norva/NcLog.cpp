/*
 * Turns failures into lines on FFmpeg's log and keeps the first one of each handle. The fail calls
 * of NcFirstError pass through NcLog::error, so what is recorded is also logged. The mutex guards
 * the file name and the first message, since a worker may fail while another thread reads.
 */
#include "NcLog.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace {
// Before any handle exists: FFmpeg's own default is INFO.
const bool g_defaultLevel = [] {
    av_log_set_level(AV_LOG_WARNING);
    return true;
}();
} // namespace

void NcLog::setQuiet(bool quiet)
{
    (void)g_defaultLevel;
    av_log_set_level(quiet ? AV_LOG_ERROR : AV_LOG_WARNING);
}

void NcLog::error(const std::string& file, const std::string& what)
{
    if (file.empty())
        av_log(nullptr, AV_LOG_ERROR, "norva: %s\n", what.c_str());
    else
        av_log(nullptr, AV_LOG_ERROR, "norva: %s: %s\n", file.c_str(), what.c_str());
}

void NcLog::ffError(const std::string& file, const std::string& what, int err)
{
    error(file, what + ": " + errorText(err));
}

std::string NcLog::errorText(int err)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    // An unknown code still leaves a generic text in buf, so the result can be used without
    // checking the return value.
    av_strerror(err, buf, sizeof buf);
    return buf;
}

void NcFirstError::setFile(const std::string& file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_file = file;
}

bool NcFirstError::fail(const std::string& what)
{
    // The name is copied out so that the lock is released before the log is written.
    std::string file;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        file = m_file;
        if (m_first.empty())
            m_first = what;
    }
    NcLog::error(file, what);
    return false;
}

bool NcFirstError::ffFail(const std::string& what, int err)
{
    return fail(what + ": " + NcLog::errorText(err));
}

std::string NcFirstError::message() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_first;
}

std::string NcFirstError::because(const std::string& what, const NcFirstError& cause)
{
    // Taken once through message(), so cause's lock is not held while the text is joined.
    const std::string reason = cause.message();
    return reason.empty() ? what : what + ": " + reason;
}

bool NcFirstError::failed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_first.empty();
}

void NcFirstError::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_first.clear();
}
