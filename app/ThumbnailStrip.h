#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

// The time line's film strip: ten pictures spread evenly over a source, decoded on a worker thread
// of their own. Each source asked for gets a new generation; pictures carry the generation they were
// made for, so that a picture of an earlier source, still under way when the next was asked for, can be
// told apart and dropped. The pictures come from the worker threads: receivers on the GUI thread get
// them queued.
class ThumbnailStrip : public QObject
{
    Q_OBJECT

public:
    static const int kSlots = 10;

    explicit ThumbnailStrip(QObject* parent = nullptr);
    // Asks every worker to end and joins them.
    ~ThumbnailStrip() override;

    // The time of picture i of kSlots over a source of that duration.
    static uint64_t slotTime(uint64_t duration, int i) { return duration * uint64_t(i) / uint64_t(kSlots); }
    // One picture of the source behind an open info handle, decoded at its display aspect within the
    // coded size; null when there is none.
    static QImage pictureAt(void* info, uint64_t time);

    // Starts a new generation for the source at path: the previous worker is told to end, not waited
    // for (the picture it is on would hold up the GUI thread). Pictures come fitted to slot; an empty
    // path only starts the generation.
    void show(const QString& path, uint64_t duration, const QSize& slot);
    // Asks the running worker to end after its current picture and joins every worker.
    void stop();
    // While held, a source asked for starts its generation but no worker: one that the next source
    // replaces at once (an import with files to come) is decoded for nothing. Letting go starts the
    // worker of the last source asked for, unless it has one already.
    void hold(bool held);

    quint32 generation() const { return m_generation; }
    bool isCurrent(int generation) const { return quint32(generation) == m_generation; }
    // The current worker has been asked to end.
    bool stopRequested() const { return m_stop && *m_stop; }
    QString path() const { return m_path; }
    uint64_t duration() const { return m_duration; }
    // Workers not joined yet.
    int workerCount() const { return int(m_workers.size()); }

signals:
    // Picture i of the generation: the last picture decoded when picture i gave none.
    void picture(QImage image, int generation);

private:
    // What one worker works on, copied for it when it starts, and its own stop request.
    struct Request
    {
        QString path;
        uint64_t duration = 0;
        quint32 generation = 0;
        QSize slot;
        std::shared_ptr<std::atomic_bool> stop;
    };
    // A worker's thread; `done` is raised as its body returns.
    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic_bool> stop;
        std::shared_ptr<std::atomic_bool> done;
    };
    void startWorker();
    void run(const Request& request);
    // Joins the workers that have ended, or every worker (after asking each to end).
    void join(bool all);

    uint64_t m_duration = 0;
    QString m_path;
    QSize m_slot;
    bool m_held = false;
    // The current generation's worker is still to be started (asked for while held).
    bool m_waiting = false;
    quint32 m_generation = 0;
    // The current worker's stop request; a new one is made for each worker.
    std::shared_ptr<std::atomic_bool> m_stop;
    // The current worker last; the earlier ones were asked to end and are joined once they have.
    std::vector<Worker> m_workers;
};
