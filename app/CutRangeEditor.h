#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>

class QCustomTimeEdit;
class QLabel;
class YwVideoConvertItem;

// The start and end editors of one segment's cut range, as the cut bar and each row hold them. It asks
// the segment's item for a new start or end, shows what the item stores, keeps each editor to what
// leaves start <= end <= duration, and tells when the user ends a change. A range left empty (a step held
// to the other bound, a time typed there) is the owner's to refuse when the change ends; an end of 0 (the
// list's mark of the source's end) is never written. Its owner draws the range on its own bar: after its
// own request, and on rangeChangedElsewhere for any other writer's.
class CutRangeEditor : public QObject
{
    Q_OBJECT

public:
    CutRangeEditor(QCustomTimeEdit* start, QCustomTimeEdit* end, QObject* parent);

    // Skins the two editors and their captions alike.
    static void styleEditor(QCustomTimeEdit* editor);
    static void styleLabel(QLabel* label);

    void setItem(YwVideoConvertItem* item);
    YwVideoConvertItem* item() const { return m_item; }
    uint64_t duration() const;

    // Ask the item for a new start (end); the other bound stays. The editor of that bound shows what
    // the item stored, and both editors take their new limits.
    void requestStart(uint64_t start);
    void requestEnd(uint64_t end);
    // Both editors show the item's range.
    void showRange();
    void limitEditors();

signals:
    // A time the user typed or stepped to, before anything is written.
    void startTyped(uint64_t time);
    void endTyped(uint64_t time);
    // The user ended a change: Enter, the focus leaving an editor, or a step (an arrow, a key, the wheel).
    void editFinished();
    // Another writer changed the item's range; the editors show it already.
    void rangeChangedElsewhere();

private:
    void itemChanged();

    QCustomTimeEdit* m_start;
    QCustomTimeEdit* m_end;
    // The item list owns the items; a deleted item reads as none.
    QPointer<YwVideoConvertItem> m_item;
    bool m_bRequesting = false;
};
