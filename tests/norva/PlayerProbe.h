#pragma once

#include <QByteArray>
#include <QVector>
#include <atomic>
#include <mutex>
#include <thread>

// Records what a player's frame callbacks deliver. The player fixtures draw frame n with luma 3 x n,
// so each planar picture tells its own frame number.
class PlayerProbe
{
public:
    struct Picture
    {
        int number = -1; // from the brightness; -1 for packed pictures
        int format = -1;
        int width = 0;
        int height = 0;
        QByteArray bytes; // plane 0, rows packed without padding
    };

    // The callback shape of the library; user is a PlayerProbe.
    static unsigned callback(void* user, void* frame);

    QVector<Picture> pictures() const;
    int count() const;
    Picture last() const;
    QVector<int> numbers() const;
    void clear();
    // True once a picture arrived on the thread that registered the probe.
    bool sawCallerThread() const { return m_onCaller.load(); }
    // Any picture delivered after this call counts as late (a callback after release).
    void closeGate() { m_closed = true; }
    int late() const { return m_late.load(); }

private:
    mutable std::mutex m_mutex;
    QVector<Picture> m_pictures;
    std::thread::id m_caller = std::this_thread::get_id();
    std::atomic<bool> m_onCaller { false };
    std::atomic<bool> m_closed { false };
    std::atomic<int> m_late { 0 };
};
