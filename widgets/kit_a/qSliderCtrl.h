#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QMouseEvent;
class QPainter;
class QSliderCtrlBtn;

// A single-value slider or progress bar drawn from a track and a fill image (ratio 2), with or without a
// thumb. Values go in through setValue in range units; mouse changes come out through sendProgressValue as
// fractions 0..1 of the usable length W - thumb width. A usable length of 0 or less reports 0.
// Given the focus by its owner, it takes the keys as the mouse: the arrows (a twentieth of the track),
// Page Up and Down (a fifth), Home and End each send the new fraction, and the owner sets the value it
// takes; it shows the focus mark.
class qSliderCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit qSliderCtrl(QWidget* parent = nullptr);

    void setBottomImage(const QString& path);
    void setTopImage(const QString& path);
    // Creates the thumb; a second call replaces the thumb, its connections and its share of the width.
    void setBtnImage(const QString& path);
    void setCircle(bool circle) { m_circle = circle; }
    void setCircleLenght(int length) { m_circleLength = length; }
    void setEnabledPull(bool pull) { m_pull = pull; }
    void setShowValue(bool show) { m_showValue = show; }
    void SetVerticalMode(bool vertical);
    void setBtnHide();
    void setWidth(int width);
    void setValueRange(long long minimum, long long maximum);
    void setValue(float value);
    void resizeWidth();
    float getValue() const;

    // Read-only views for the owner's layout and for tests.
    float thumbPosition() const { return m_pos; }
    float percentage() const { return m_percentage; }
    QSliderCtrlBtn* thumb() const { return m_thumb; }

signals:
    void sendProgressValue(double fraction);

public slots:
    void btnMouseMove(QMouseEvent* event, int offset);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int usable() const { return width() - m_thumbWidth; }
    double fraction() const;
    void placeThumb();
    void changedByMouse();
    void drawCircleTrack(QPainter& painter, int y0);
    void drawCircleFill(QPainter& painter, int y0);
    void drawValueText(QPainter& painter);

    QPixmap m_thumbImage;
    QPixmap m_track;
    QPixmap m_fill;
    int m_trackWidth = 0;
    int m_trackHeight = 0;
    QSliderCtrlBtn* m_thumb = nullptr;
    float m_pos = 0;
    long long m_minimum = 0;
    long long m_maximum = 100;
    float m_percentage = 0;
    int m_thumbY = 0;
    int m_thumbWidth = 0;
    bool m_hideThumb = false;
    bool m_circle = false;
    int m_circleLength = 5;
    bool m_pull = true;
    bool m_showValue = false;
    bool m_vertical = false;
};
