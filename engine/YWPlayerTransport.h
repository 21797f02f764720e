#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QTimer;
class YWPlayerClass;

// The preview player's transport: play, pause, stop, the steps and the scrub, trim playback inside the
// range, and the three GUI-thread ticks (the clock while playing, the picture refresh while paused or
// stopped so edits show, the sound level of a sound-only source). It keeps the range and the trim play's
// bounds; the player comes from its owner, which forwards these signals as its own.
class YWPlayerTransport : public QObject
{
    Q_OBJECT

public:
    // handle: the owner's player when it holds a handle, else null.
    explicit YWPlayerTransport(std::function<YWPlayerClass*()> handle, QObject* parent = nullptr);

    // ---- Range ----
    void setTrimTime(uint64_t start, uint64_t end);
    void setIsTrim(bool trim) { m_bTrimMode = trim; }
    bool isTrim() const { return m_bTrimMode; }
    uint64_t rangeStart() const { return m_rangeStart; }
    uint64_t playLength() const;
    // A new range (trim, chapter, reset): the player stops at its start.
    void setRange(uint64_t start, uint64_t end, bool trimMode);

    // ---- State the owner sets ----
    // A sound-only source shows its level while playing.
    void setAudioOnly(bool audioOnly) { m_bAudioOnly = audioOnly; }
    void setWaveFreq(unsigned frequency) { m_waveFreq = frequency; }

    // ---- Transport ----
    void seekFraction(double fraction);
    void beginAsyncSeek();
    void endAsyncSeek();
    void play();
    void pause();
    // The stop: true when the player stopped and now stands at the range start.
    bool stopAtRangeStart();
    void startPlay();
    void pausePlay();
    void trimPlay(float start, float end);
    void trimPause();
    // Pauses first; with seek, goes to fraction of the range before stepping within it.
    void frameStep(bool seek, float fraction, bool forward);
    void plainStep(int direction);
    void basePause();

    // ---- Times and ticks ----
    void showTime(uint64_t position);
    void showTime2(uint64_t position);
    // Times and progress back to zero, and the finish.
    void playFinished();
    void updateTime();
    void updateScreen();
    void readWave();
    // An open source is refreshed while nothing plays.
    void startScreen();
    void stopTimers();
    // Paused or stopped: the refresh tick shows edits, the clock and the wave stop.
    void standStill();

signals:
    void playProgress(double fraction);
    void startEndProgressValue(float percent);
    void playFinish();
    void playTime(QString text);
    void playTime2(QString text);
    void audioData(unsigned char* data, int length);
    void playState(bool playing);
    void trimPlayState(bool playing);
    void trimTimeChange(uint64_t start, uint64_t end);

private:
    std::function<YWPlayerClass*()> m_handle;
    QTimer* m_pTimeTimer = nullptr;
    QTimer* m_pScreenTimer = nullptr;
    QTimer* m_pWaveTimer = nullptr;
    bool m_bAudioOnly = true;
    uint32_t m_waveFreq = 1;
    uint64_t m_rangeStart = 0;
    uint64_t m_rangeEnd = 0;
    uint64_t m_trimPlayStart = 0;
    uint64_t m_trimPlayEnd = 0;
    bool m_bTrimPlaying = false;
    bool m_bTrimMode = false;
};
