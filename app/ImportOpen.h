#pragma once

#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QPlayObject;

// Opens an imported file in a new player on a thread of its own, so that the window goes on drawing and
// answering its Stop while the open reads (a broken or slow file can take seconds to refuse). The player
// is made on the GUI thread and handed back there once the open has ended. The caller may wait a short
// while for the open (a healthy file opens in a few milliseconds, and the files of an import are listed
// in turns drawn once for them all); otherwise finished() reports the end, queued on the GUI thread,
// unless the open was taken by then. One open at a time. The GUI thread never waits for an open it cut
// short: a failed open's player lets go of its source on the open's thread, before the end is reported.
class ImportOpen : public QObject
{
    Q_OBJECT

public:
    // The steps of an open's end on its thread, in order: the open has returned (a cancel after this takes
    // no hold), a failed source is closed, the end is marked and reported.
    enum class Step
    {
        Returned,
        Closing,
        Ending,
    };
    // For tests: called on the open's thread before each step, so that a test can hold the open there.
    static void setStepHook(std::function<void(Step)> hook);

    explicit ImportOpen(QObject* parent = nullptr);
    // Waits for an open still under way (the caller cuts it short with the library's abort switch first).
    ~ImportOpen() override;

    // Starts opening path; false when no player could be made or an open is under way.
    bool start(const QString& path);
    bool isRunning() const;
    // Waits up to ms for the open under way to end; true when it has (or none was started).
    bool waitFor(int ms);
    // Cuts the open under way short with the library's abort switch, held until the open has returned;
    // returns at once. What the player opened is let go of on the open's thread, and finished() comes.
    // An open a cancel came into is never taken, however far it got (take() gives null for it); one that
    // has returned by then takes no hold.
    void cancel();
    // Waits until the open under way has ended.
    void wait();
    // After the open has ended: the player the file opened in, or null when it did not open or a cancel
    // came into it. No finished() comes for an open taken before its report was handled.
    std::unique_ptr<QPlayObject> take();

signals:
    void finished();

private:
    std::unique_ptr<QPlayObject> m_player;
    bool m_opened = false; // written by the thread, read after joining it
    unsigned m_serial = 0; // GUI thread: the open a queued report belongs to
    bool m_taken = true; // GUI thread: the current open was taken
    mutable std::mutex m_lock;
    std::condition_variable m_ended;
    bool m_done = true; // under m_lock
    // Under m_lock: the open reads (a cancel may hold the abort switch for it until it returns), and
    // whether a cancel holds it. The thread clears both in one step as the open returns.
    bool m_reading = false;
    bool m_holdsInterrupt = false;
    // Under m_lock: a cancel came into the current open before it was taken.
    bool m_cancelled = false;
    std::thread m_thread;
};
