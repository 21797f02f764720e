#pragma once

#include "QImageWidget.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <mutex>

class QAudioDataWidget;
class QImage;
class Ui_QVideoPlayDlg;
class VideoImageWindow;
class YWInfoClass;
class YWPlayerClass;
class YWPlayerTransport;

// The player panel: plays the current source through a media-library player, shows its pictures in a
// VideoImageWindow (or a level view for a source without video), the time label, the buttons and the
// volume. Play, pause, stop, steps, seeks, section playback and the ticks are a YWPlayerTransport's; the
// panel forwards its buttons and slots to it and draws what it reports. A player lent by QPlayObject is
// driven, never closed.
class QVideoPlayDlg : public QImageWidget
{
    Q_OBJECT

public:
    explicit QVideoPlayDlg(QWidget* parent = nullptr);
    ~QVideoPlayDlg() override;

    // Lends player to the panel and starts it; the video window is kept for it.
    bool SetVideoPlay(const QString& path, void* player);
    // Lets go of the current player (a lent one stops calling the panel, an own one is closed) and
    // leaves the panel as it looks until the next SetVideoPlay: before its owner opens another source.
    void releasePlayer();
    bool SetVideoFile(const QString& path, unsigned int first, unsigned int second);
    void resetPlayDlg();
    void ResetPlay();
    void InitPayerView();
    void InitPlayView();
    void retranslateUi();

    void SetTrimTime(uint64_t start, uint64_t end, bool unused);
    bool IsPlayTrim() const;
    uint64_t GetStartTime() const;
    uint64_t GetEndTime();
    uint64_t getPlayLength();
    void IsStartConverterSet(bool converting);
    void showAudioDataDlg(bool audioOnly);

    // New images the caller owns; null when the library gives no picture.
    QImage* getVideoImage(uint64_t time);
    QImage* getVideoImage(uint64_t time, const QString& path);
    bool hasVideo(const QString& path);
    const QString& videoPath() const { return m_videoPath; }
    // A seek asked for has not delivered its picture yet.
    bool isSeeking() const;
    // The player's own state: it plays; where it stands (us); the volume it was given last (percent).
    bool isPlaying();
    uint64_t playTime();
    int playerVolume() const { return m_playerVolume; }

    // "h:mm:ss.hh" of a time in microseconds.
    static QString timeText(uint64_t time);
    // A position in percent of a duration; 0 for a source without a duration.
    static double percentOf(uint64_t time, uint64_t duration);

signals:
    void emitTrimDSliderEnable(bool enable);
    void emitPlayProValue(double percent);
    void emitPausePlayTrim();
    void emitStopPlayTrim();
    void emitAddFileName(QString path);
    void emitAddFileNames(QStringList paths);
    // The seeks asked for have all ended (the latest picture is shown); none runs or waits.
    void seeksSettled();

public slots:
    // Library playback thread: hands the frame's picture to the video window.
    unsigned DrawVideoFrame(void* frame);
    void UpdateTime();
    void UpdataScreen();
    void OnAudioDataTime();
    void PlayProValueChange(double fraction);
    void PlaySeek(uint64_t time);
    void BeginAsyncSeek();
    void EndAsyncSeek();
    void OnBtnPlay();
    void OnPlayVideo();
    void OnBtnPause();
    void OnPauseVideo();
    void OnBtnStop();
    void VideoFinished();
    void ShowTime(uint64_t time);
    void OnBtnPrevious();
    void OnBtnNext();
    void OnBtnPreKey();
    void OnBtnNextKet();
    void refreshProTime();
    void OnBtnSoundOpen();
    void OnBtnSoundClose();
    void SoundValueChange(double fraction);
    void PlaySection();
    void StopPlaySection();
    void setPlaySeekStart();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitDlg();
    void InitPlay();
    void InitBtn();
    void IsNoVideoSet();
    // The video window takes the player's picture size (display aspect when it has one).
    void fitVideoWindow(YWPlayerClass* player);
    void showTimeOf(uint64_t time, uint64_t length);
    void setupVideoWindow(VideoImageWindow* window);
    void replaceVideoWindow();
    void loadedSteps(const QString& path);
    void emptySteps();
    void endSection();
    void step(bool keyFrame, int direction);
    void closeOwnPlayer();
    void forgetLentPlayer();
    void closeInfo();
    // The volume handed to the player, if any (percent), as playerVolume tells it.
    void setPlayerVolume(YWPlayerClass* player, float percent);
    // An info handle, made when there is none; null when the library gives none.
    YWInfoClass* info();
    void setTransportEnabled(bool enabled);
    // The transport's reports drawn.
    void showPlaying(bool playing);
    void showReached(uint64_t time);
    void showFinished();
    // The player, or null; a lent player that its owner has closed is forgotten here.
    YWPlayerClass* livePlayer();
    uint64_t duration();

    Ui_QVideoPlayDlg* ui;
    QString m_videoPath;
    bool m_sharedPlayer = true;
    // The player shown (a lent handle borrowed, or the panel's own); null without one.
    YWPlayerClass* m_player = nullptr;
    YWInfoClass* m_info = nullptr;
    YWPlayerTransport* m_transport = nullptr;
    bool m_notPlaying = false;
    float m_volume = 100;
    int m_playerVolume = 100;
    QAudioDataWidget* m_audioDataWidget = nullptr;
    bool m_audioOnly = false;
    // Guards the video window against the playback thread while it is replaced.
    std::mutex m_windowLock;

    friend class tst_QVideoPlayDlg;
    friend class tst_QVideoPlayDlgCalls;
};
