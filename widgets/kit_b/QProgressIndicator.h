#pragma once

#include <QColor>
#include <QWidget>

// A small spinning busy indicator: twelve elements in a circle, each fainter than the one before,
// turning in 30-degree steps on a timer.
class QProgressIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
    Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    enum IndicatorPolicy
    {
        RoundedBars = 1,
        Dots = 2,
    };

    explicit QProgressIndicator(QWidget* parent = nullptr);

    void setIndicatorPolicy(IndicatorPolicy policy);
    IndicatorPolicy indicatorPolicy() const;
    bool isAnimated() const;
    int animationDelay() const;
    bool isDisplayedWhenStopped() const;
    const QColor& color() const;
    int angle() const;

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

    // The drawing sizes for a side length: outer and inner radius, element length and width, largest dot.
    struct Metrics
    {
        int outer;
        int inner;
        int length;
        int width;
        int radius;
        int maxDot;
    };
    static Metrics metricsFor(int side);
    // Diameter of dot i (0 the brightest) for the largest dot m.
    static int dotDiameter(int i, int maxDot);

public slots:
    void startAnimation();
    void stopAnimation();
    void setAnimationDelay(int delay);
    void setDisplayedWhenStopped(bool state);
    void setColor(const QColor& color);

protected:
    virtual void DrawAnimation(QPainter& painter);

    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_angle = 0;
    int m_timerId = -1;
    int m_delay = 40;
    bool m_displayedWhenStopped = false;
    QColor m_color = Qt::black;
    int m_policy = RoundedBars;
};
