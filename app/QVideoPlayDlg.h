// Placeholder until the player branch lands.
#pragma once

#include "QImageWidget.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QImage;

// The player panel as the main window sees it: the signals and slots it wires, the calls it makes.
class QVideoPlayDlg : public QImageWidget
{
    Q_OBJECT

public:
    explicit QVideoPlayDlg(QWidget* parent = nullptr);
    ~QVideoPlayDlg() override;

    bool SetVideoPlay(const QString& path, void* player);
    void resetPlayDlg();
    void retranslateUi();
    void IsStartConverterSet(bool start);
    void SetTrimTime(uint64_t start, uint64_t end, bool unused);
    bool IsPlayTrim() const { return m_playSection; }
    uint64_t GetStartTime() const { return 0; }
    uint64_t GetEndTime();
    uint64_t getPlayLength();
    QImage* getVideoImage(uint64_t time);

signals:
    void emitTrimDSliderEnable(bool enable);
    void emitPlayProValue(double percent);
    void emitPausePlayTrim();
    void emitStopPlayTrim();
    void emitAddFileName(QString str);
    void emitAddFileNames(QStringList str);

public slots:
    void PlayProValueChange(double fraction);
    void PlaySeek(uint64_t time);
    void BeginAsyncSeek();
    void EndAsyncSeek();
    void OnPlayVideo();
    void OnPauseVideo();
    void OnBtnPause();
    void OnBtnStop();
    void PlaySection();
    void StopPlaySection();
    void setPlaySeekStart();

private:
    void* m_player = nullptr;
    bool m_playSection = false;
};
