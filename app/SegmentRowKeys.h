#pragma once

#include <QList>
#include <QObject>

class QVideoConvertItem;
class QWidget;

// The keys that make another segment row current, as a click on it does, so that a keyboard user reaches
// every segment's times. The row holding the focus is the current one:
// - the focus coming into a row (Tab, Shift+Tab, a click) makes it current and scrolls it into view; Tab
//   into a row that was not current goes on to its first stop, its start time, which only the current
//   row's editors take;
// - Up and Down on the row itself or on one of its buttons make the row above or below current, the
//   focus going to the same control there; at the first or the last row they do nothing;
// - a time editor keeps Up and Down to step its time: they never reach this class.
class SegmentRowKeys : public QObject
{
    Q_OBJECT

public:
    // What the keys need of the list they move through (SegmentRows): its rows in order, the current one,
    // and the press that makes a row current as a click does.
    class Rows
    {
    public:
        virtual const QList<QVideoConvertItem*>& rows() const = 0;
        virtual QVideoConvertItem* selected() const = 0;
        virtual void press(QVideoConvertItem* row) = 0;

    protected:
        ~Rows() = default;
    };

    SegmentRowKeys(Rows& rows, QObject* parent);

    // Follows a new row: the row and each control of it that takes the focus.
    void watch(QVideoConvertItem* row);
    // Row is about to go: a focus inside it goes to the same control of heir, the row now current,
    // rather than on along the Tab chain to a row that would then take the selection.
    void handOver(QVideoConvertItem* row, QVideoConvertItem* heir);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVideoConvertItem* rowOf(QObject* watched) const;
    void focusCameIn(QVideoConvertItem* row, QWidget* focus, bool byTab);
    // Row steps away from row takes the focus on the control named as focus is; false when there is none.
    bool step(QVideoConvertItem* row, QWidget* focus, int steps);
    // The focus to target's control named as focus is, or to target itself.
    static void focusLike(QVideoConvertItem* target, QWidget* focus, QVideoConvertItem* from);

    Rows& m_rows;
};
