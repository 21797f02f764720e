/*
 * Serves a script file whose data trickles in through a named pipe. The constructor makes both and
 * starts a thread in feed(), which waits for a reader and then writes. The thread polls flags set
 * by release() and the destructor, which joins it before removing the two paths.
 */
#include "SlowSource.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SlowSource::SlowSource(const QString& dir, const QString& name, const QByteArray& content)
    : m_script(dir + "/" + name + ".ffconcat")
    , m_fifo(dir + "/" + name + ".feed")
    , m_content(content)
{
    std::signal(SIGPIPE, SIG_IGN);
    if (::mkfifo(QFile::encodeName(m_fifo).constData(), 0600) != 0)
        return;
    QFile script(m_script);
    if (!script.open(QIODevice::WriteOnly))
        return;
    script.write("ffconcat version 1.0\nfile '" + QFile::encodeName(name) + ".feed'\n");
    script.close();
    m_valid = true;
    m_writer = std::thread([this] { feed(); });
}

SlowSource::~SlowSource()
{
    // Set before the pipe is opened below, so that a feed let through there finds it and writes
    // nothing.
    m_end = true;
    if (m_writer.joinable()) {
        // A feed still waiting for its reader is let through by one that reads nothing.
        const int unblock = ::open(QFile::encodeName(m_fifo).constData(), O_RDONLY | O_NONBLOCK);
        m_writer.join();
        if (unblock >= 0)
            ::close(unblock);
    }
    QFile::remove(m_fifo);
    QFile::remove(m_script);
}

void SlowSource::feed()
{
    // Blocks until the pipe is opened for reading, so m_connected stays false until then.
    const int fd = ::open(QFile::encodeName(m_fifo).constData(), O_WRONLY);
    if (fd < 0)
        return;
    m_connected = true;
    const bool zeros = m_content.isEmpty();
    int pos = 0;
    while (!m_end && (zeros || pos < m_content.size())) {
        if (m_released && !zeros) {
            // Blocks while the reader is busy; fails at once (EPIPE) when it has gone.
            const ssize_t n = ::write(fd, m_content.constData() + pos, size_t(m_content.size() - pos));
            if (n <= 0)
                break;
            pos += int(n);
            continue;
        }
        const char byte = zeros ? '\0' : m_content.at(pos);
        if (::write(fd, &byte, 1) != 1)
            break;
        ++pos;
        // At least 5 ms a byte: 200 bytes take a second or more unless released.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd);
}
