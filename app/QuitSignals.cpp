/*
 * Passes a quit signal from handler context to the object's thread through a pipe: onSignal writes
 * one byte, the notifier wakes readPipe, and that logs and emits the number. The pipe and the
 * pending flag are shared by the whole file, so one object at a time can own them.
 */
#include "QuitSignals.h"

#include <QSocketNotifier>
#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int kSignals[3] = { SIGTERM, SIGINT, SIGHUP };

int s_pipe[2] = { -1, -1 };
volatile sig_atomic_t s_pending = 0;

void onSignal(int number)
{
    // Only the constructor clears the flag, so a second signal exits with 128 plus its number: 143
    // for SIGTERM, which is 15.
    if (s_pending)
        _exit(128 + number);
    s_pending = 1;
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    if (write(s_pipe[1], &byte, 1) != 1)
        _exit(128 + number);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent)
{
    if (s_pipe[0] >= 0 || pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (s_pipe[0] < 0)
            s_pipe[0] = s_pipe[1] = -1;
        // Without a notifier the destructor leaves the other object's pipe and handlers alone.
        return;
    }
    s_pending = 0;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &action, &m_previous[i]);
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readPipe);
}

QuitSignals::~QuitSignals()
{
    if (!m_notifier)
        return;
    // The handlers go back before the pipe closes, or a late signal would write to a closed
    // descriptor.
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &m_previous[i], nullptr);
    delete m_notifier;
    close(s_pipe[0]);
    close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

void QuitSignals::readPipe()
{
    unsigned char byte = 0;
    while (read(s_pipe[0], &byte, 1) == 1) {
        // In the program's log, ahead of what the quit sets off (a run's stop, the loop's end).
        qInfo("quitting on signal %d", int(byte));
        emit received(byte);
    }
}
