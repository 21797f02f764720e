#pragma once

#include "TimeItemInfo.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>

class QDrawLine;
class QEvent;
class QMouseEvent;
class QTimeContainer;
class QTimeControl;
class QYWBaseButton;

// The Simple Mode view of the segment list: the ruler on top, the segment band below it and a play head
// (an image button over a dashed line). Dragging the play head, or pressing and dragging on the ruler,
// reports the position in percent; the band's signals are relayed, and so is all mouse input to the
// band, which has no other.
// By the keyboard it is one Tab stop, as an item view is: Tab or a click gives it the focus while it holds
// segments, the selected segment shows the focus mark, and Left, Right, Home and End select the previous,
// next, first and last segment as a click on it does.
class QSimpleTimeLine : public QWidget
{
    Q_OBJECT

public:
    explicit QSimpleTimeLine(QWidget* parent = nullptr);

    void setImageCount(int count);
    QSize imageSlotSize() const;
    void setImageList(QImage image);
    void selectedTimeItemIndex(int index);
    bool isAddItem() const;
    TimeItemInfo getCanAddTimeItemInfo() const;
    TimeItemInfo getCurrentTimeItemInfo() const;
    void clearContainerData();
    int count() const;

    void deleteSelectedTimeItem();
    void clearAllData();
    // Loads the play head's four-state image and puts the button at height y.
    void setSliderButtonImageAndPos(const QString& path, int y);

signals:
    void emitTimeItemInfoChange(TimeItemInfo info, int index, bool atStart);
    // The play head's position in percent, 0 to 100.
    void emitProgressValueChanged(double percent);
    void emitDeleteFile(int index);
    // The current time item or its limits may have changed.
    void currentTimeItemChanged();
    // The start and the end of any press on the time line or on the play head.
    void emitMousePress();
    void emitMouseRelease();
    // Relays of the time line's mouse input to the band.
    void emitMouseMoveEvent(QMouseEvent* event);
    void emitMousePressEvent(QMouseEvent* event);
    void emitMouseReleaseEvent(QMouseEvent* event);

public slots:
    void setTime(unsigned long long duration);
    void addTrimTime(TimeItemInfo info);
    void setCurrentTimeItemInfoChange(TimeItemInfo info);
    // Places the play head at a fraction 0 to 1 of the source without any signal.
    void setProgressValue(double fraction);
    void sliderBtnMouseMove(QMouseEvent* event, int offset);
    void sliderBtnMouseEnter(QEvent* event);
    void sliderBtnMouseLeave(QEvent* event);
    void sliderBtnMouseDown(QMouseEvent* event, int offset);
    void sliderBtnMouseRelease(QMouseEvent* event, int offset);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void initControls();
    // A stop while there are segments to select; one that loses its last while it holds the focus hands
    // the focus on, as a hidden control does.
    void keepFocusStop();
    // The play head's travel, from x 10 to W - 10; 0 or less when the time line is too narrow for one.
    int span() const { return width() - 20; }
    // Puts the play head's centre at column x.
    void placeHeadAt(int buttonX, int lineX);
    int buttonBottom() const;
    void reportProgress(double fraction);

    QTimeControl* m_timeControl = nullptr;
    QTimeContainer* m_timeContainer = nullptr;
    QYWBaseButton* m_sliderBtn = nullptr;
    bool m_bEnabledPull = true;
    double m_progress = 0;
    bool m_bPressed = false;
    // A press reached the time line itself; the play head takes its own presses, and a release it lets
    // through must not end the press a second time.
    bool m_bMouseDown = false;
    QDrawLine* m_drawLine = nullptr;
    QColor m_bgColor { 51, 51, 51 };
    int m_sliderY = 20;
};
