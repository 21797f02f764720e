#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class CoalescingWorker;
class QTimer;
class YWPlayerClass;

// The transport of both players: play, pause, stop, the steps and the seeks, range play, and the three
// GUI-thread ticks (the clock while playing, the picture refresh while paused or stopped so edits show,
// the sound level of a sound-only source). It keeps the range and the range play's bounds; the player
// comes from its owner, which draws what the signals report.
// The time labels follow the pictures, never the requests: a seek's target shows once the player stands
// there, which it reports only after the target's picture is shown (a seek in a file without an index
// may read it for seconds, the previous picture on screen meanwhile).
// The edit window's preview plays a range of the source (trim or chapter) in fractions of it, seeks at
// once and goes back to the range start on a stop. The main window's player panel plays the whole source
// in absolute times, seeks off the GUI thread (coalesced) and leaves a stopped player where it stands;
// it sets its Style so.
class YWPlayerTransport : public QObject
{
    Q_OBJECT

public:
    struct Style
    {
        // Seeks run on a thread of their own, a newer one replacing the one waiting: typing or dragging
        // never waits for a picture. The ticks wait for the seek in progress.
        bool coalescedSeeks = false;
        // The finish sends the player back to the range start; else the stopped player stands where the
        // library leaves it (at the source's start).
        bool returnToRangeStart = true;
    };

    // handle: the owner's player when it holds a handle, else null.
    explicit YWPlayerTransport(std::function<YWPlayerClass*()> handle, QObject* parent = nullptr);
    YWPlayerTransport(std::function<YWPlayerClass*()> handle, Style style, QObject* parent = nullptr);
    ~YWPlayerTransport() override;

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
    // While scrubbing (between the two async calls) the seek returns before its picture: the labels
    // follow the pictures as they land, at the refresh tick and at the scrub's end.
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
    // True when the player paused; the ticks then stand still.
    bool basePause();

    // ---- Whole-source transport (absolute times) ----
    enum class Start
    {
        Playing,
        Refused,
        NothingToPlay
    };
    // Plays from where the player stands (a finished source was stopped by the finish already); the
    // clock (and the level of a sound-only source) tick.
    Start playSource();
    // True when the player paused.
    bool pauseSource();
    // Stops where the player stands, after the seek in progress; false without a player.
    bool stopSource();
    // A frame or key-frame step after every seek asked for; the play time after it (0 when unknown).
    uint64_t stepSource(bool keyFrame, int direction);
    // The section a range play covers, in absolute times; end 0: to the source's end. Kept for the next
    // playSection; a section playing now ends at the new end.
    void setSection(uint64_t start, uint64_t end);
    uint64_t sectionStart() const { return m_trimPlayStart; }
    uint64_t sectionEnd() const { return m_trimPlayEnd == kOpenEnd ? 0 : m_trimPlayEnd; }
    // Range play: the player goes to the section's start, and once playing the clock's tick pauses it at
    // the section's end.
    void enterSection();
    bool isSectionPlaying() const { return m_bTrimPlaying; }
    // Range play ends without a pause: the player plays on.
    void endSection() { m_bTrimPlaying = false; }
    // A seek to time outside the section ends its play; true when it did.
    bool endSectionOutside(uint64_t time);

    // ---- Seeks ----
    // Coalesced in that style, else at once.
    void seekTo(uint64_t time);
    // After every seek asked for before; at once.
    void seekNow(uint64_t time);
    // A seek asked for has not delivered its picture yet.
    bool isSeeking() const;
    // No seek asked for runs or waits from here on: before the player is let go of.
    void settleSeeks();
    void endAsyncSeekAndShow();

    // ---- The ticks, for the owner's tests and drawing ----
    bool clockTicking() const;
    bool screenTicking() const;
    bool waveTicking() const;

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
    // The player stands at position (relative to the range start in trim mode): a tick, a range end.
    void reached(uint64_t position);
    void playProgress(double fraction);
    void startEndProgressValue(float percent);
    void playFinish();
    void playTime(QString text);
    void playTime2(QString text);
    void audioData(unsigned char* data, int length);
    void playState(bool playing);
    void trimPlayState(bool playing);
    void trimTimeChange(uint64_t start, uint64_t end);
    // Coalesced seeks: the seeks asked for have all ended (the latest picture is shown); none runs or waits.
    void seeksSettled();
    // After seeks: the player stood at position (relative to the range start in trim mode) as the seek
    // returned, its picture shown; a playing player plays on from there. The time labels show it (playTime
    // and playTime2 carry it as text) before any tick reports a later time.
    void landed(uint64_t position);

private:
    static constexpr uint64_t kOpenEnd = UINT64_MAX;

    // The finish of a player that stands where the library leaves it.
    void stopInPlace(YWPlayerClass* player);
    // The labels show where the player stands once a seek asked for has landed or given way.
    void showLanded();
    void showStanding(uint64_t time);

    std::function<YWPlayerClass*()> m_handle;
    Style m_style;
    CoalescingWorker* m_seeks = nullptr;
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
    bool m_scrubbing = false;
    // Scrubs begun so far: a seek asked for before a scrub began may have run in it.
    uint64_t m_scrubs = 0;
    // The position the refresh tick reported last while scrubbing; UINT64_MAX: none yet.
    uint64_t m_landed = UINT64_MAX;
};
