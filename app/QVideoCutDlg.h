#pragma once

#include "QImageWidget.h"
#include "YwVideoConvertItem.h"

#include <cstdint>

class CutRangeEditor;
class Ui_QVideoCutDlg;

// The cut bar under the player: range slider, start and end editors, set-to-play-position buttons,
// segment Play/Pause/Stop, "Open", "Format" and "Start"/"Stop". It keeps no segment data: it asks the
// current item for a new cut range, shows whatever the item stores, and relays user actions to the
// main window.
class QVideoCutDlg : public QImageWidget
{
    Q_OBJECT

public:
    explicit QVideoCutDlg(QWidget* parent = nullptr);
    ~QVideoCutDlg() override;

    void setVideoItemInfo(YwVideoConvertItem* item);
    void setTrimTime(uint64_t start, uint64_t end);
    YwVideoConvertItem* getItemInfo() const;
    uint64_t getStartTime() const;
    uint64_t getEndTime() const;
    // The play thumb's time in the current segment's source; false without one.
    bool playTime(uint64_t& time) const;
    // The play thumb and the player to the segment's stored start (end). The first end after a new
    // range was shown keeps the player where it is.
    void playAtStart();
    void playAtEnd();
    void setCtrlEnable(bool enable);
    void resetCutDlg();
    void IsStartConverterSet(bool converting);
    // A stop was taken and the run is ending: Stop shows it is done with.
    void showConvertStopping();
    void retranslateUi();
    void resetControlLocation();
    // Open takes the focus, as the bar starts: where a window that holds the bar starts too.
    void focusOpen();

signals:
    void OnBtnAdd();
    void sendPlayProToPlay(double fraction);
    void sendStartTimeChange(uint64_t time);
    void emitStartValueChange(double fraction);
    void emitEndValueChange(double fraction);
    void emitSliderMousePress();
    void emitSliderMouseRelease();
    void emitStartTimeChange(uint64_t time);
    void emitEndTimeChange(uint64_t time);
    // Typing in the start or end editor ended (Enter, or the focus left it).
    void emitTimeEditFinished();
    void emitOnBtnStartSet();
    void emitOnBtnEndSet();
    void emitPlaySelect();
    void emitPauseSelect();
    void emitStopSelect();
    void emitOnConvert();
    void emitStopConvert();
    void emitShowFormatDlg();
    // The focused slider's keys, for the player: a frame or a key frame back or on.
    void emitPreviousFrame();
    void emitNextFrame();
    void emitPreviousKeyFrame();
    void emitNextKeyFrame();

public slots:
    void TrimDSliderEnable(bool enable);
    void videoPlayPro(double percent);
    void setStartValue(double percent);
    void setEndValue(float percent);
    void startValueChange(double fraction);
    void endValueChange(double fraction);
    void startTimeChange(uint64_t time);
    void endTimeChange(uint64_t time);
    void OnBtnStartTimeSet();
    void OnBtnEndTimeSet();
    void OnBtnTrim();
    void OnPauseTrim();
    void OnStopTrim();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnInitCtrl();
    uint64_t duration() const;
    // A new start (end) asked of the item's segment list and shown on the slider; the player stays.
    void requestStart(uint64_t time);
    void requestEnd(uint64_t time);
    // Play thumb and player to time (at percent of the track).
    void seekPlayer(uint64_t time, float percent);
    // The range on the slider, whenever the item reports a change the bar did not ask for.
    void showCut();
    // Play shown, Pause hidden, Stop disabled: no segment plays.
    void showSegmentStopped();

    Ui_QVideoCutDlg* ui;
    CutRangeEditor* m_range;
    bool m_bSeekOnEndChange = true;
};
