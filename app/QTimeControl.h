#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// The ruler above the segment band: its width stands for the whole source, with a minor tick every fifth
// of the major step and a labelled major tick every major step, at most ten major steps to the width.
// It takes no mouse input of its own, so presses and moves over it reach the time line.
class QTimeControl : public QWidget
{
    Q_OBJECT

public:
    explicit QTimeControl(QWidget* parent = nullptr);

    // Back to the ticks of one hour without labels; no repaint.
    void clearData();
    // Sets the minor step for a duration in microseconds.
    void getSpaceTime2(unsigned long long duration);
    unsigned long long minorStep() const { return m_minorStep; }
    // "hh:mm:ss.zz" of a time in microseconds; hours are not wrapped.
    static QString timeToString(unsigned long long time);
    // The minor step for a duration: a fifth of the major step, which keeps ten steps or fewer.
    static unsigned long long minorStepFor(unsigned long long duration);

public slots:
    void setTime(unsigned long long duration);
    void setLineColor(QColor color) { m_lineColor = color; }
    void setTextColor(QColor color) { m_textColor = color; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    unsigned long long m_totalTime;
    QColor m_lineColor { 0, 160, 230 };
    QColor m_textColor { 0, 0, 0 };
    QFont m_timeFont;
    unsigned long long m_minorStep;
    bool m_bHasTime = false;
};
