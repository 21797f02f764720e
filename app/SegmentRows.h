#pragma once

#include "SegmentRowKeys.h"
#include "TimeItemInfo.h"

#include <QList>
#include <QObject>

#include <cstdint>
#include <functional>

class QBoxLayout;
class QButtonListDlg;
class QSimpleTimeLine;
class QVideoConvertItem;
class QWidget;
class RetiredWidgets;
class TimeLineRoom;
class YwVideoConvertItem;

// The segment list's rows: one row per item of the process-wide item list, in its order, each with its
// numbered button and, in Simple Mode, its time item at the same index. It adds rows, keeps one of them
// selected, deletes and moves them (every change reaching the row, the button, the time item and the
// item alike), and passes on what the selected row reports. The panel around it shows the tools.
class SegmentRows : public QObject, public SegmentRowKeys::Rows
{
    Q_OBJECT

public:
    // The widgets the rows live among; all owned by the panel.
    struct Parts
    {
        // The panel: parent of the windows a row opens.
        QWidget* panel = nullptr;
        // The rows' parent and the layout that stands them in order.
        QWidget* host = nullptr;
        QBoxLayout* layout = nullptr;
        // Hidden while a whole list goes, so that hiding each row costs little.
        QWidget* view = nullptr;
        QButtonListDlg* buttons = nullptr;
        QSimpleTimeLine* line = nullptr;
        TimeLineRoom* room = nullptr;
        RetiredWidgets* retired = nullptr;
        // The move buttons, enabled by the selected row's place.
        QWidget* up = nullptr;
        QWidget* down = nullptr;
    };

    // simpleMode: whether the list shows as the time line (Simple Mode) now.
    SegmentRows(const Parts& parts, std::function<bool()> simpleMode, QObject* parent = nullptr);

    const QList<QVideoConvertItem*>& rows() const override { return m_rows; }
    QVideoConvertItem* selected() const override { return m_selected; }
    YwVideoConvertItem* selectedItem() const;
    // Each row's item, in order.
    QList<YwVideoConvertItem*> items() const;

    // A row for an item just added to the item list; in Simple Mode the item first takes the room the
    // time line has free. The panel shows its tools afterwards. False for no item.
    bool add(YwVideoConvertItem* item);
    // Makes row the selected one: its look, its numbered button and, when asked in Simple Mode, its time
    // item; the selected segment takes its room on the time line.
    void select(QVideoConvertItem* row, bool withTimeItem);
    // A press on a row selects it, told when the selection changed.
    void press(QVideoConvertItem* row) override;
    // A click on numbered button index, as a press on its row.
    void clickButton(int index);

    // A user's delete of one row (its Delete button) or of the one at index (the time line's); the row
    // before takes the selection when the deleted one had it, the row after when it was the first.
    void remove(QVideoConvertItem* row);
    void removeAt(int index);
    // Every row: the rows are let go of at once and destroyed over later turns.
    void removeAll();
    // Rows whose segments a fitting dropped, at ascending indexes; the selection goes if it was one.
    void drop(const QList<int>& ascending);
    // Destroys the rows now, as the panel goes.
    void destroyRows();

    // Moves the selected row one place up or down, exchanging it with its neighbour.
    void moveUp();
    void moveDown();
    // Exchanges the items of rows a and b (and their places in the item list); the selection follows
    // its item.
    void swap(int a, int b);
    // Up is enabled unless the selected row is the first, down unless it is the last.
    void updateMoveButtons();

    // The time line wrote time item index: its segment takes the range, and the player goes to the
    // bound that moved.
    void takeTimeItem(const TimeItemInfo& info, int index, bool atStart);
    // Entering Simple Mode without a fitting: the row that looks selected is the selection, shown on
    // the button strip and the time line; none when no row looks so.
    void takeSelectionFromLooks();
    // The row that looks selected, else the first; null for no rows.
    QVideoConvertItem* lookSelectedOrFirst() const;
    // Row index shows its item again (its range changed under it).
    void refresh(int index);

    // What a row reported, taken on when it is the selected row's.
    void rowStartChanged(QVideoConvertItem* row, uint64_t time);
    void rowEndChanged(QVideoConvertItem* row, uint64_t time);
    // Opens the edit window on a row's segment and writes back what it gives; sections applied to all
    // reach every segment.
    void edit(QVideoConvertItem* row);

signals:
    void selectionChanged();
    void startTimeChanged(uint64_t time);
    void endTimeChanged(uint64_t time);
    // Typing in the selected row's time editor ended.
    void timeEditFinished();
    // The player is to show this time of the source.
    void playAt(uint64_t time);
    // The last row went by a user's delete.
    void emptied();
    // A user's delete is done (the last row may have gone with it).
    void userDeleted();
    // The edit window is about to open.
    void editOpening();
    // The output format changed: every row shows its item again.
    void formatChanged();

private:
    void removeRowAt(int k);
    void connectRow(QVideoConvertItem* row);

    Parts m_parts;
    std::function<bool()> m_simpleMode;
    QList<QVideoConvertItem*> m_rows;
    QVideoConvertItem* m_selected = nullptr;
    // Up, Down and the focus making a row current.
    SegmentRowKeys* m_keys;
};
