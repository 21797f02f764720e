#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>

class CoalescingWorker;
class CoverQueue;
class QTimer;
class QVideoConvertItem;
class QVideoCutDlg;
class QVideoCutManageDlg;
class QVideoPlayDlg;
class QWidget;
class YwVideoConvertItem;

// What follows an edit of the current segment's cut, between the cut bar, the segment list and the
// player panel: the last range that was not empty (an edit leaving the segment empty, or asking for an
// empty range, is refused and that range put back), the play thumb on the edge of the segment's room
// (Simple Mode), the section play, and the segment's cover picture, fetched off the GUI thread once the
// panel's seeks have settled.
// The window owns it and hands each of its segment slots to it.
class CutFollower : public QObject
{
    Q_OBJECT

public:
    struct Panels
    {
        QWidget* window = nullptr; // parent of the refusal's message
        QVideoPlayDlg* player = nullptr;
        QVideoCutDlg* cutBar = nullptr;
        QVideoCutManageDlg* list = nullptr;
    };

    explicit CutFollower(const Panels& panels, QObject* parent = nullptr);

    // The decisions, without a window.
    // Simple Mode: a cut thumb asked past the edge of the room [left, right] (fractions of the source)
    // is put on that edge; false when it is inside.
    static bool holdThumbToRoom(double& value, float left, float right, bool atEnd);
    // A wanted start left of the room's left edge (an end right of its right edge), which the segment held
    // to the edge, puts the play thumb on the edge: true and the thumb's place in percent.
    static bool playAtEdge(
        uint64_t wanted, uint64_t duration, float left, float right, bool atEnd, double& percent);
    // A cut that may be kept to go back to: a range that is not empty.
    static bool keepable(uint64_t start, uint64_t end) { return start < end; }
    // A cut an edit must not leave: empty, of a source that has a duration (without one there is no
    // range to choose; the conversion refuses such a source itself).
    static bool refusable(uint64_t duration, uint64_t start, uint64_t end)
    {
        return duration != 0 && start >= end;
    }

    // The cut bar's thumbs, moved to a fraction of the source.
    void moveThumb(double value, bool atEnd);
    void thumbPressed();
    void thumbReleased();
    // A time asked through the cut bar (a row or the time line typed it).
    void askStart(uint64_t t);
    void askEnd(uint64_t t);
    // A time the cut bar asked of the segment list, stored by now.
    void followTypedStart(uint64_t wanted);
    void followTypedEnd(uint64_t wanted);
    void typingFinished();
    // The Set buttons: the play position as the start or the end.
    void setStartHere();
    void setEndHere();
    void addSegment();
    void selectionChanged();
    void playSection();
    void pauseSection();
    void stopSection();
    // The list's play thumb moved (percent).
    void playThumbMoved(double percent);
    void coverChanged();
    // The list emptied: the player and the cut bar show no source.
    void listEmptied();

private:
    bool isSimpleMode() const;
    // The current time item's limits; false when the time line has no current item.
    bool currentLineLimits(float& left, float& right) const;
    void refreshThumbnail(QVideoConvertItem* row);
    void pauseSectionPlay();
    void playAtRoomEdge(uint64_t wanted, bool atEnd);
    // The segment the cut bar edits; a gesture on it (a drag, a Set button, typing) starts from the range
    // kept here.
    YwVideoConvertItem* currentSegment() const;
    void keepCut();
    // Refuses the current segment's cut when it is empty, or when emptyAsked: the time last asked
    // through an editor left it empty.
    bool refuseEmptyCut(bool emptyAsked = false);
    // Whether a start (an end) asked through an editor leaves the current segment empty.
    void noteAsked(uint64_t wanted, bool start);
    // Shows the segment's stored range in the cut bar, its row and (Simple Mode) its time item.
    void showCut(YwVideoConvertItem* item);

    Panels m_panels;
    // Fetches the segments' cover pictures off the GUI thread.
    CoalescingWorker* m_covers = nullptr;
    // The covers of segments just added, each taken.
    CoverQueue* m_newCovers = nullptr;
    // A cover asked for while the panel seeks waits for its seeks to settle, and a moment after.
    QPointer<QVideoConvertItem> m_coverDue;
    QTimer* m_coverWait = nullptr;
    // The last range of the current segment that was not empty.
    QPointer<YwVideoConvertItem> m_keptItem;
    uint64_t m_keptStart = 0;
    uint64_t m_keptEnd = 0;
    // The time last asked through an editor left the segment empty; the refusal follows when the edit ends.
    bool m_emptyAsked = false;
};
