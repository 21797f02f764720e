#pragma once

#include <QObject>

#include <cstdint>
#include <mutex>
#include <vector>

// The cut ranges of a source's segments, in microseconds, and the rules a range keeps: inside the
// source, an end never before its start, inside the room a time line gives the segment, and, while
// the segments are ordered (Simple Mode), between the end of the one before and the start of the one
// after. Everything that shows or edits a range asks the list for a change and follows rangeChanged;
// nothing else stores a range. An end of 0 stands for the end of the source.
// Entries are named by a key (the item that shows the segment) as well as by their place, since the
// import worker appends while the GUI thread reads: every access holds the list's lock.
class SegmentList : public QObject
{
    Q_OBJECT

public:
    struct Range
    {
        uint64_t start = 0;
        uint64_t end = 0;
        bool operator==(const Range& o) const { return start == o.start && end == o.end; }
        bool operator!=(const Range& o) const { return !(*this == o); }
    };

    explicit SegmentList(QObject* parent = nullptr);

    int count() const;
    // -1 when no entry has the key.
    int indexOf(const void* key) const;
    const void* keyAt(int index) const;
    // Out of range reads as an empty range of an empty source.
    Range range(int index) const;
    uint64_t start(int index) const { return range(index).start; }
    uint64_t end(int index) const { return range(index).end; }
    uint64_t duration(int index) const;

    // The smallest start and the largest end the segment may take now (an end of the source reads as
    // the duration).
    Range limits(int index) const;

    // Requests. The range is first held to the segment's limits, then the end to the duration and the
    // start to the end; an end of 0 is kept so unless the limits end earlier. A bound asked for alone
    // is the only one held to the limits, and it stops at the other bound. True and rangeChanged when
    // the stored range changed; a request that changes nothing announces nothing.
    bool requestRange(int index, uint64_t start, uint64_t end);
    bool requestStart(int index, uint64_t start);
    bool requestEnd(int index, uint64_t end);

    // Stores a range as it is, past every rule: a record made elsewhere (a test's setting, a range
    // read back) taken over whole. Announced like a request.
    bool place(int index, Range range);

    // The source's duration for one segment; the range stays as it is.
    void setDuration(int index, uint64_t duration);
    // Simple Mode: the segments keep their order without overlapping.
    void setOrdered(bool ordered);
    bool isOrdered() const;
    // The room the time line gives a segment (its neighbours' columns), in microseconds; a segment has
    // at most one, and a new one replaces it. Asked ranges are held to it until it is cleared.
    void setRoom(int index, uint64_t left, uint64_t right);
    void clearRoom(int index);
    void clearRooms();

    // Structure. An index outside the list appends (insert) or changes nothing.
    int insert(int index, const void* key, uint64_t duration, Range range);
    void remove(int index);
    void move(int from, int to);
    void clear();
    // Takes the entry out: its range, duration and key, for a list that adopts it.
    bool take(const void* key, uint64_t& duration, Range& range);

signals:
    void rangeChanged(int index);
    void inserted(int index);
    void removed(int index);
    void moved(int from, int to);
    void cleared();

private:
    struct Entry
    {
        const void* key = nullptr;
        uint64_t duration = 0;
        Range range;
        bool hasRoom = false;
        Range room;
    };
    bool valid(int index) const { return index >= 0 && index < int(m_entries.size()); }
    Range limitsLocked(int index) const;
    bool write(int index, uint64_t start, uint64_t end, bool holdStart, bool holdEnd);

    mutable std::mutex m_lock;
    std::vector<Entry> m_entries;
    bool m_ordered = false;
};
