#pragma once

#include <QWidget>

class QMouseEvent;
class Ui_QPlayerOperationForm;

// The player bar under the edit window's preview on every tab but Trim and Tag: play, pause, stop,
// snapshot, a progress slider and the time. It holds no state: clicks, keys and slider moves become
// signals for the preview player, and what the player reports is shown as it comes. Tab reaches each
// button and the slider, as the bar reads.
class QPlayerOperationForm : public QWidget
{
    Q_OBJECT

public:
    explicit QPlayerOperationForm(QWidget* parent = nullptr);
    ~QPlayerOperationForm() override;


signals:
    void emitProgressValue(double fraction);
    void emitPlay();
    void emitPause();
    void emitStop();
    void emitSnapshot();
    void emitSnapshotMenu();
    void emitSliderPress();
    void emitSliderRelease();

public slots:
    void onBtnPlay();
    void onBtnPause();
    void onBtnStop();
    void showPlayOrPause(bool playing);
    void setTime(QString text);
    void playFinish();
    void setPlayProcess(double fraction);
    void sliderPressEvent(QMouseEvent* event);
    void sliderReleaseEvent(QMouseEvent* event);
    // A key or the wheel on the position bar: a hundredth of the source a step.
    void sliderStepped(int steps);
    // Presses whichever of Play and Pause shows, as the mouse would (the window's Space).
    void togglePlay();

protected:
    // The layout runs on every show, not on a resize: the window shows the bar when a tab that uses it
    // comes up, at its size then.
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateLocation();

    Ui_QPlayerOperationForm* ui;
};
