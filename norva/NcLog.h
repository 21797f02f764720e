#pragma once

#include <mutex>
#include <string>

// The library's one way to report a failure: a line on FFmpeg's log at error level, naming the file the
// handle works on, what failed and FFmpeg's own error text.
class NcLog
{
public:
    // FFmpeg's log defaults to warnings and errors, so that an encode does not print the encoder's
    // statistics; the quiet flag of the global set-up lowers it to errors.
    static void setQuiet(bool quiet);

    static void error(const std::string& file, const std::string& what);
    // what failed, with av_err2str(err) appended.
    static void ffError(const std::string& file, const std::string& what, int err);
    static std::string errorText(int err);
};

// The first failure of one handle, kept so that a stopped run can say why. Later failures are logged
// but do not replace it: they are usually consequences of the first.
class NcFirstError
{
public:
    void setFile(const std::string& file);
    // Records and logs; returns false so that callers can write `return m_error.fail(...)`.
    bool fail(const std::string& what);
    bool ffFail(const std::string& what, int err);
    std::string message() const;
    bool failed() const;
    // what, followed by the first failure of another part (a task of this handle) when it has one.
    static std::string because(const std::string& what, const NcFirstError& cause);
    void clear();

private:
    mutable std::mutex m_mutex;
    std::string m_file;
    std::string m_first;
};
