#pragma once

#include <QByteArray>
#include <QString>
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
        qint64 atUs = 0; // when it arrived, on the steady clock
    };

    PlayerProbe() = default;
    ~PlayerProbe();

    // Now on the steady clock that stamps the pictures (microseconds).
    static qint64 nowUs();

    // The callback shape of the library; user is a PlayerProbe.
    static unsigned callback(void* user, void* frame);

    QVector<Picture> pictures() const;
    int count() const;
    Picture last() const;
    QVector<int> numbers() const;
    // Follows a playing player's position (the clock of its latest round) from a thread of its own,
    // about every millisecond, until stopSampling; each call starts a new record.
    void samplePositions(void* player);
    void stopSampling();
    // The positions sampled, each change once.
    QVector<qint64> positions() const;
    // Checks a real-time playback at 100 % that began to be asked for at startUs (steady clock), with
    // pictures of frameUs each, whose positions were sampled. A picture may be dropped only when the
    // player was too late for it: positions sampled within a picture's time say the player ran rounds
    // then, and a player that ran several rounds while a picture was due shows it. A loaded machine
    // leaves the player fewer rounds (and the sampler fewer samples), which excuses its drops; a player
    // that skips pictures it had time for fails, whatever the machine's speed. No picture may come
    // before its time either. Returns the first fault, or an empty string.
    QString unexcusedDrop(qint64 startUs, qint64 frameUs) const;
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
    std::thread m_sampler;
    std::atomic<bool> m_sampling { false };
    QVector<qint64> m_positions; // guarded by m_mutex
};
