#pragma once

#include "TimeItemInfo.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

// One segment on the time line's band: an outlined box whose position the band keeps both as pixels
// and as fractions. It takes no mouse input for itself beyond its selection: every press, move and
// release goes on to the band and the time line.
class QTimeItem : public QWidget
{
    Q_OBJECT

public:
    enum QMouseState
    {
        MouseNormal = 0,
        MouseHover = 1,
        MouseSelected = 2,
    };

    explicit QTimeItem(QWidget* parent = nullptr);

    void setMouseState(QMouseState state);
    void setItemInfo(const TimeItemInfo& info) { m_timeItemInfo = info; }
    TimeItemInfo getItemInfo() const { return m_timeItemInfo; }

    // The part of the item, in its own coordinates, in which a press may start a move; the columns
    // beside it belong to the edges.
    QPoint getDragAreaPos() const;
    QSize getDragAreaSize() const;

signals:
    void emitMousePress();
    void emitShowTreeMenu();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectByPress();

    QMouseState m_mouseState = MouseNormal;
    TimeItemInfo m_timeItemInfo;
};
