#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, kill, a service manager, a closed terminal) turned into a Qt
// signal on the thread that made this object: the handler only writes the signal's number to a pipe, so
// what it starts (stopping a conversion, quitting) runs where the program's objects may be touched. A
// second one while the first is still being handled ends the process at once, in case the first hangs.
// Each one is noted in the log ("quitting on signal N") before it is reported.
// One object at a time; its end gives the signals back to the handlers they had.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // False when the pipe or a handler could not be set up; the signals then keep their handlers.
    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_previous[3] {};
};
