#pragma once

#include "QVideoEditingSettings.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QYWScrollBar;
class SectionFollower;
class Ui_QTrimOperationForm;

// The Trim tab: a range slider over the range in force, section playback, frame steps at the marked
// ends, Trim and Reset, and the chapter list. It keeps no range of its own: it reads the edit model's
// range, turns slider fractions into microseconds (TrimRangeMath) and asks for a new range (emitTrim,
// emitTrimChapter, emitReset: the window hands them to the model); its labels follow the range the model
// announces, alone or with a whole configuration (SectionFollower).
class QTrimOperationForm : public QWidget
{
    Q_OBJECT

public:
    explicit QTrimOperationForm(QWidget* parent = nullptr);
    ~QTrimOperationForm() override;

    void setEditSettings(QVideoEditingSettings* settings);
    void setDisableSnapshot(bool disable);
    // While the media loads nothing here can be used and no time is known yet: the controls are drawn
    // disabled, play shows in place of pause and the time labels stay empty.
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }

signals:
    void emitPreviousStep(bool seekFirst, float fraction);
    void emitNextStep(bool seekFirst, float fraction);
    void emitTrimPlay(float start, float end);
    void emitTrimPause();
    void emitPause();
    void emitStop();
    void emitPlay();
    void emitSliderSendPlayProToPlay(double fraction);
    void emitSliderMousePress();
    void emitSliderMouseRelease();
    void emitSnapshot();
    void emitSnapshotMenu();
    void emitTrim(uint64_t start, uint64_t end);
    void emitTrimChapter(uint64_t start, uint64_t end);
    void emitReset();

public slots:
    void loadingSetting();
    void onTrim();

    // From the preview player.
    void playFinish();
    void setPlayProcess(double fraction);
    void setTime(QString text);
    void showPlayOrPause(bool playing);
    void showTrimPlayOrPause(bool playing);
    void setStartEndProgressValue(float percent);
    void trimTimeChange(uint64_t start, uint64_t end);

    // From the form's own controls.
    void startProgressValue(double fraction);
    void endProgressValue(double fraction);
    void onPrevious();
    void onNext();
    void onTrimPlay();
    void onTrimPause();
    void onBtnPlay();
    void onBtnPause();
    void onBtnStop();
    // Presses whichever of Play and Pause shows, as the mouse would (the window's Space).
    void togglePlay();
    void onReset();
    void chapterSelectedChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initControls();
    // The model followed; null when none is set or it has gone.
    QVideoEditingSettings* settings() const;
    // The labels from the model's range.
    void showModelRange();
    void resetSlider();
    // Entry 0 of the chapter list takes the range, in the model and in the list; then the range is asked
    // for, through item 0 when another item is current.
    void applyToCurrentEntry(uint64_t start, uint64_t end);
    // Entry 0's range, name and text, in the model and in the list.
    void rewriteCurrentEntry(uint64_t start, uint64_t end);
    static QString currentEntryText(uint64_t start, uint64_t end);
    void showRange(uint64_t start, uint64_t end);
    void updateLocation();

    Ui_QTrimOperationForm* ui;
    std::unique_ptr<SectionFollower> m_follower;
    QYWScrollBar* m_chapterScrollBar = nullptr;
    bool m_loading = false;
};
