#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

// A file whose probe waits as long as the test wants: a concat script (a regular file) naming a FIFO
// that a thread of the test feeds one byte at a time, so that the reader's FFmpeg interrupt callback is
// consulted between bytes. Fed with zeros the open never ends by
// itself; fed with a file, it ends once released. SIGPIPE is ignored from then on (the reader may go
// away while the feed writes). The info handle reads it; the converter, merger and player refuse a
// script that names a FIFO (EndlessSource stalls their opens).
class SlowSource
{
public:
    // content: the bytes the FIFO delivers; empty for zeros without end.
    SlowSource(const QString& dir, const QString& name, const QByteArray& content = QByteArray());
    ~SlowSource();
    SlowSource(const SlowSource&) = delete;
    SlowSource& operator=(const SlowSource&) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_script; }
    // A reader has opened the FIFO: its open is under way inside FFmpeg.
    bool connected() const { return m_connected; }
    // The rest of the content at once, then the end of the file.
    void release() { m_released = true; }

private:
    void feed();

    QString m_script;
    QString m_fifo;
    QByteArray m_content;
    bool m_valid = false;
    std::atomic<bool> m_connected { false };
    std::atomic<bool> m_released { false };
    std::atomic<bool> m_end { false };
    std::thread m_writer;
};
