#pragma once

#include <QString>

#include <csignal>
#include <sys/resource.h>

// Writes that fail past a chosen size, as on a disk that fills up there: the soft limit on file size
// (RLIMIT_FSIZE) of this process, with SIGXFSZ ignored so that a write past it fails with EFBIG
// instead of ending the process. It holds for every file the process writes while it lives (pipes and
// terminals are not concerned); the previous limit and signal handling come back when it goes.
class FullDisk
{
public:
    explicit FullDisk(qint64 bytes);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool active() const { return m_active; }

    // Where an MP4 file's media data ends (the end of its top-level mdat box), -1 without one. A limit
    // between it and the file's size lets every packet through and fails the trailer (the moov box).
    static qint64 mp4MediaEnd(const QString& path);

private:
    struct rlimit m_previous = {};
    struct sigaction m_previousAction = {};
    bool m_active = false;
};
