#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class YwVideoConvertItem;

// Probes the files of an import one after another on a thread of its own and hands each over as it is
// done: an item the receiver then owns, or null for a file refused, not opened or still in its probe when
// the import was stopped. A file is handed over only while fewer than a given number handed over are
// still to be taken (taken()), so a busy GUI thread never faces a backlog. The signals come from the worker thread; receivers on the GUI thread get them
// queued, in order.
class ImportWorker : public QObject
{
    Q_OBJECT

public:
    // Probes one file on the worker thread: a new item, or null.
    using Probe = std::function<YwVideoConvertItem*(const QString& path)>;

    explicit ImportWorker(QObject* parent = nullptr);
    // Stops and joins a worker still running.
    ~ImportWorker() override;

    // The files an import takes: any suffix but the protected audio books'.
    static bool isSupportedSuffix(const QString& suffix);
    static bool isSupportedFile(const QString& path);
    // A file opened into a new item of the caller's; null when refused or not opened. firstPicture: the
    // item's picture is the source's first, taken through the same open.
    static YwVideoConvertItem* openItem(const QString& path, int program, bool firstPicture = false);
    // openItem, the item then put on the process-wide item list.
    static YwVideoConvertItem* createItem(const QString& path, int program);
    // The probe used unless another is set: openItem with the item's first picture. The item is not on
    // the item list: whoever takes it lists it, so a file that fails its probe leaves the list as it was.
    static YwVideoConvertItem* probeFile(const QString& path);

    // Set while no worker runs.
    void setProbe(Probe probe);
    // Joins the previous worker (which must have reported its end or been stopped), then probes paths,
    // handing over at most `ahead` files not yet taken. False when no thread could be made; nothing is
    // reported then.
    bool start(const QStringList& paths, int ahead = 1);
    // The file in hand stops being probed (the library's abort switch, held until the worker has ended)
    // and is handed over as null, and nothing after it is started; returns at once, the worker ending on
    // its own thread. Its last reports still come.
    void stop();
    // Waits for the worker to end (at a shutdown; the next start joins an ended one).
    void join();
    bool isStarted() const { return m_thread.joinable(); }
    bool stopRequested() const { return m_stop; }
    // The receiver has taken the file handed over last: the next may come.
    void taken();
    // An item handed over has reached its receiver, who owns it from now on.
    void received(YwVideoConvertItem* item);
    // Once the worker has ended and its receiver is going: the items handed over that never reached it
    // (their queued reports are dropped with the receiver), for the caller to delete.
    QList<YwVideoConvertItem*> takeUnreceived();

signals:
    // Before file number (from 1) of count is probed.
    void progress(const QString& path, int number, int count);
    void probed(YwVideoConvertItem* item);
    // After the last file, or the one in hand at a stop.
    void finished();

private:
    void run(const QStringList& paths);
    // Takes a slot for the next file handed over, waiting at most the poll for one.
    bool takeSlot();

    Probe m_probe;
    std::atomic<bool> m_stop { false };
    // The worker runs, and whether a stop holds the abort switch for it; under m_handedLock.
    bool m_running = false;
    bool m_holdsInterrupt = false;
    std::mutex m_slotLock;
    std::condition_variable m_slotFreed;
    int m_slots = 0;
    std::mutex m_handedLock;
    QList<YwVideoConvertItem*> m_handed;
    std::thread m_thread;
};
