#pragma once

#include "DualSliderTrack.h"

#include <QPixmap>
#include <QWidget>

class QMouseEvent;
class QVESliderCtrlBtn;

// The Trim tab's range slider: a track drawn from images with a start, an end and a play handle. It knows
// nothing of time: it takes positions in percent and reports fractions of its track (DualSliderTrack
// holds the arithmetic). Tab or a click gives it the focus; Left and Right step frames at the focused
// handle, which shows the mark; Tab goes from the start handle to the end handle before it leaves the
// slider (Shift+Tab back), as each handle were a stop of its own; other keys go on to the parent, so
// Escape and Return still reach the dialog.
class QVEDualSlider : public QWidget
{
    Q_OBJECT

public:
    explicit QVEDualSlider(QWidget* parent = nullptr);
    ~QVEDualSlider() override;

    void setBottomImage(const QString& path);
    void setTopImage(const QString& path);
    void setStartBtnImage(const QString& path, int yOffset);
    void setEndBtnImage(const QString& path);
    void setProgressBtnImage(const QString& path, int y);
    void setCircle(bool on);
    void setCircleLenght(int length);
    void setEnabledPull(bool on);
    void setValueRange(qint64 minimum, qint64 maximum);

    void setPlayValue(float percent, bool notify);
    void setStartValue(float percent);
    void setEndValue(float percent);
    float getStartValue() const;
    float getEndValue() const;
    float getPlayValue() const;

    bool GetFocusInStartBtn() const { return m_focusOnStart; }
    void SetFocusInStartBtn(bool onStart);

    void setStartBtnToolTip(const QString& text);
    void setEndBtnToolTip(const QString& text);

    QVESliderCtrlBtn* startButton() const { return m_startBtn; }
    QVESliderCtrlBtn* endButton() const { return m_endBtn; }
    QVESliderCtrlBtn* playButton() const { return m_playBtn; }
    int handleRowY() const { return m_rowY; }

signals:
    void sendProgressValue(double startFraction);
    void sendEndProgressValue(double endFraction);
    void sendPlayProValue(double playFraction);
    void emitPreviousFrame();
    void emitNextFrame();
    void emitMousePress();
    void emitmouseRelease();

public slots:
    void btnMouseMove(QMouseEvent* event, int offsetX);
    void btnEndMouseMove(QMouseEvent* event, int offsetX);
    void btnProMouseMove(QMouseEvent* event, int offsetX);
    void btnMousePress(QMouseEvent* event, int offsetX);
    void btnMouseRelease(QMouseEvent* event, int offsetX);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVESliderCtrlBtn* makeHandle(const QString& path);
    // The arithmetic with this widget's current width.
    DualSliderTrack& track();
    const DualSliderTrack& track() const;
    // The proposed left edge of a dragged handle in slider coordinates.
    int proposedX(QMouseEvent* event, int offsetX) const;
    bool beginDrag();
    void showToolTip(QVESliderCtrlBtn* handle, const QString& text);
    void paintRounded(QPainter& painter, int top);

    QPixmap m_bottom;
    QPixmap m_top;
    int m_bottomWidth = 0;
    int m_bottomHeight = 0;
    QVESliderCtrlBtn* m_startBtn = nullptr;
    QVESliderCtrlBtn* m_endBtn = nullptr;
    QVESliderCtrlBtn* m_playBtn = nullptr;
    mutable DualSliderTrack m_track;
    int m_rowY = 0;
    int m_playY = 0;
    bool m_circle = false;
    int m_capLength = 5;
    bool m_dragEnabled = true;
    bool m_focusOnStart = true;
    bool m_mouseInside = false;
};
