#pragma once

#include "TimeBandDrag.h"
#include "TimeItemInfo.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QWidget>

class QMouseEvent;
class QTimeItem;
class QTimer;

// The segment band of the Simple Mode time line: one QTimeItem per segment, side by side in list order
// over a film strip of the source, with the stretches no segment covers darkened. The user selects a
// segment by clicking it, drags an edge to resize it, or holds still inside it for 100 ms and drags to
// move it; neighbours stop every drag. All mouse input arrives from the time line's relay signals.
class QTimeContainer : public QWidget
{
    Q_OBJECT

public:
    enum DragState
    {
        DragNone = 0,
        DragLeftEdge = 3,
        DragRightEdge = 6,
        DragMove = 9,
        DragNarrow = 10,
    };

    explicit QTimeContainer(QWidget* parent = nullptr);
    ~QTimeContainer() override;

    int count() const { return m_itemList.size(); }
    TimeItemInfo getCurrentTimeItemInfo() const;
    // Where a segment appended at the end would go: the rest of the band after the last one.
    TimeItemInfo getCanAddTimeItemInfo() const;
    // Whether at least two free pixel columns remain after the last segment.
    bool isAddItem() const;
    // Appends a segment at the record's place and selects it; order and overlap are the caller's.
    void addTimeItem(const TimeItemInfo& info);
    // Deletes the selected segment and selects a neighbour; the others keep their places.
    void deleteSelectedTimeItem();
    // Selects without a signal; an index outside the list changes nothing.
    void selectedTimeItemIndex(int index);
    // Selects the segment at index as a click on it does, announced; nothing when it already is the
    // selected one or the index is outside the list.
    void choose(int index);
    // The selected segment's index, -1 for none.
    int currentIndex() const { return m_currentIndex; }
    // The film strip: the band's width in count slots, then one picture per slot from the left.
    void setImageCount(int count);
    // The size a picture is stored at without scaling; empty while the strip has no slots.
    QSize imageSlotSize() const;
    // A picture of the slot's size in Format_ARGB32_Premultiplied is stored as it is; any other is cut
    // around its centre to the slot's aspect and scaled.
    void setImageList(const QImage& image);
    void clearAllData();
    // Removes the segments only; the film strip stays.
    void clearContentData();
    bool pressNoIntoItem(QMouseEvent* event) const;
    void widthChange(QResizeEvent* event);

signals:
    // The segment's record, its index, and which end to show: true its start, false its end.
    void emitTimeItemInfoChange(TimeItemInfo info, int index, bool atStart);
    void emitDeleteFile(int index);
    // The selected segment, or its limits, may have changed: another was selected, added or deleted,
    // or the band was cleared.
    void currentChanged();

public slots:
    void setCurrentTimeItemInfoChange(TimeItemInfo info);
    void itemMousePress();
    void itemShowTreeMenu();
    void mainMouseMoveEvent(QMouseEvent* event);
    void mainMousePressEvent(QMouseEvent* event);
    void mainMouseReleaseEvent(QMouseEvent* event);
    void pressTimer();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectItem(QTimeItem* item, bool notify);
    void mousePressStateInSelectedItem(QMouseEvent* event);
    void mouseMoveStateInSelectedItem(QMouseEvent* event);
    void hoverFeedback(const QPoint& pos);
    void recordDragStart(const QPoint& pos);
    QRect dragArea(const QTimeItem* item) const;
    QPoint cursorPos() const;

    QList<QTimeItem*> m_itemList;
    QTimeItem* m_currentItem = nullptr;
    int m_currentIndex = -1;
    int m_dragState = DragNone;
    // Set when a drag grabs the selected segment.
    TimeBandDrag m_drag { TimeBandDrag::Move, 0, {}, 0, 0 };
    int m_pressY = 0;
    int m_imageSlotWidth = 0;
    QImage m_stripImage;
    QPoint m_nextSlotPos;
    QTimer* m_pressTimer = nullptr;
};
