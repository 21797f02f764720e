#pragma once

#include <QObject>

#include <functional>

class QSimpleTimeLine;
class SegmentRows;
class TimeLineRoom;

// Whether the segment list shows as rows (Free Mode) or as one time line (Simple Mode), and the switch
// between them. The mode is kept in the settings; in Simple Mode the segment list keeps its segments in
// order without overlap. Entering Simple Mode puts every segment on the time line; when the segments do
// not fit one line as they are, the user is asked first and, on agreeing, their starts are moved and the
// ones that no longer fit are dropped.
class SegmentListMode : public QObject
{
    Q_OBJECT

public:
    // agreeToFit: asks the user whether the segments may change to fit; true to go on.
    SegmentListMode(SegmentRows* rows, QSimpleTimeLine* line, TimeLineRoom* room,
        std::function<bool()> agreeToFit, QObject* parent = nullptr);

    // The mode as stored in the settings when this was made, then as switched.
    bool isSimple() const { return m_simple; }
    // Whether the rows, in their order, need fitting to go on one time line.
    bool needsFitting() const;

    // False when the user did not agree to the fitting: nothing changed but the time line's items.
    bool toSimple();
    void toFree();

signals:
    // Entering Simple Mode with rows chose the selected segment anew.
    void selectionChanged();

private:
    // Every row's segment as a time item, in order.
    void fillLine();
    void store(bool simple);

    SegmentRows* m_rows;
    QSimpleTimeLine* m_line;
    TimeLineRoom* m_room;
    std::function<bool()> m_agreeToFit;
    bool m_simple = false;
};
