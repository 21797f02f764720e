#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QMouseEvent;
class QPainter;
class QSliderCtrlBtn;

// The range slider: a start and an end thumb that mark a section on a track and an optional play thumb.
// Setters take percentages 0..100, getters and signals give fractions of the usable length
// L = W - 2 x start-thumb width; an L of 0 or less gives 0. Positions s, e and p count in px from the track
// start at x = start-thumb width; the start thumb's left edge stands at s, the end thumb's at e + sw and the
// play thumb is centred on sw + p. Start and end thumbs never cross or leave the track.
class QDualSlider : public QWidget
{
    Q_OBJECT

public:
    // How strongly the selection shows while the slider is disabled.
    static constexpr qreal kDisabledOpacity = 0.3;

    explicit QDualSlider(QWidget* parent = nullptr);

    void setBottomImage(const QString& path);
    void setTopImage(const QString& path);
    void setBtnBgImage(const QString& path);
    // A second call of a thumb setter replaces that thumb and its connections.
    void setStartBtnImage(const QString& path, int dy);
    void setEndBtnImage(const QString& path);
    void setProgressBtnImage(const QString& path, int y);
    void setCircle(bool circle) { m_circle = circle; }
    void setCircleLenght(int length) { m_circleLength = length; }
    void setEnabledPull(bool pull) { m_pull = pull; }
    void showPlayBtn(bool show);
    void setBtnHide();
    void setWidth(int width);
    void setValueRange(long long minimum, long long maximum);
    void setStartBtnToolTip(const QString& tip);
    void setEndBtnToolTip(const QString& tip);

    void setStartValue(float percent);
    void setEndValue(float percent);
    void setPlayValue(float percent, bool emitValue);
    float getStartValue() const;
    float getEndValue() const;
    float getPlayValue() const;
    void resetStartEndValue();
    float getValue() const;
    bool GetFocusInStartBtn() const { return m_focusInStart; }
    void SetFocusInStartBtn(bool start) { m_focusInStart = start; }

    // Read-only views for tests and owners.
    float startPosition() const { return m_s; }
    float endPosition() const { return m_e; }
    float playPosition() const { return m_p; }
    QSliderCtrlBtn* startThumb() const { return m_startBtn; }
    QSliderCtrlBtn* endThumb() const { return m_endBtn; }
    QSliderCtrlBtn* playThumb() const { return m_playBtn; }

signals:
    void sendProgressValue(double fraction);
    void sendEndProgressValue(double fraction);
    void sendPlayProValue(double fraction);
    void emitPreviousFrame();
    void emitNextFrame();
    void emitMousePress();
    void emitmouseRelease();

public slots:
    void btnMouseMove(QMouseEvent* event, int offset);
    void btnEndMouseMove(QMouseEvent* event, int offset);
    void btnProMouseMove(QMouseEvent* event, int offset);
    void btnMousePress(QMouseEvent* event, int offset);
    void btnMouseRelease(QMouseEvent* event, int offset);
    void setValue(float value);
    void setShowValue(bool show = false);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QSliderCtrlBtn* makeThumb(
        QSliderCtrlBtn* old, const QString& path, void (QDualSlider::*onMove)(QMouseEvent*, int));
    float usable() const { return float(width() - 2 * m_sw); }
    double fraction(float position) const;
    float playLength() const { return float(width() - m_sw - m_ew); }
    int globalX(QMouseEvent* event) const;
    void placePlayThumb();
    void playFromMouse(int localX);
    void showTip(QSliderCtrlBtn* thumb, const QString& tip);
    void drawCircle(QPainter& painter, int yT);
    void dimWhenDisabled(QPainter& painter) const;

    QPixmap m_startImage;
    QPixmap m_endImage;
    QPixmap m_playImage;
    QPixmap m_track;
    QPixmap m_selection;
    QPixmap m_thumbBg;
    int m_trackWidth = 0;
    int m_trackHeight = 0;
    QSliderCtrlBtn* m_startBtn = nullptr;
    QSliderCtrlBtn* m_endBtn = nullptr;
    QSliderCtrlBtn* m_playBtn = nullptr;
    float m_s = 0;
    float m_e = 0;
    float m_p = 0;
    long long m_minimum = 0;
    long long m_maximum = 100;
    float m_percentage = 0;
    int m_thumbY = 0;
    int m_sw = 0;
    int m_ew = 0;
    int m_pw = 0;
    int m_playY = 0;
    bool m_hideStart = false;
    bool m_circle = false;
    int m_circleLength = 5;
    bool m_pull = true;
    bool m_showValue = false;
    bool m_focusInStart = true;
    bool m_hovered = false;
};
