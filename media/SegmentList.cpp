/*
 * Holds the entries in one vector behind m_lock and sends every request through write, which fits
 * the range to the limits from limitsLocked, stores it and tells whether it changed. Structure
 * changes and place bypass those rules. Signals go out after the lock is released, since the mutex
 * is not recursive and a directly connected slot may read the list again.
 */
#include "SegmentList.h"

#include <algorithm>

namespace {

uint64_t resolvedEnd(const SegmentList::Range& r, uint64_t duration)
{
    return r.end == 0 ? duration : r.end;
}

} // namespace

SegmentList::SegmentList(QObject* parent)
    : QObject(parent)
{
}

int SegmentList::count() const
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return int(m_entries.size());
}

int SegmentList::indexOf(const void* key) const
{
    const std::lock_guard<std::mutex> locker(m_lock);
    for (int i = 0; i < int(m_entries.size()); ++i) {
        if (m_entries.at(i).key == key)
            return i;
    }
    return -1;
}

const void* SegmentList::keyAt(int index) const
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return valid(index) ? m_entries.at(index).key : nullptr;
}

SegmentList::Range SegmentList::range(int index) const
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return valid(index) ? m_entries.at(index).range : Range();
}

uint64_t SegmentList::duration(int index) const
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return valid(index) ? m_entries.at(index).duration : 0;
}

SegmentList::Range SegmentList::limits(int index) const
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return limitsLocked(index);
}

// The caller holds m_lock. Each rule can only narrow the span: with a duration of 100, a room of
// 10 to 90, a previous end of 30 and a next start of 70, the result is 30 to 70.
SegmentList::Range SegmentList::limitsLocked(int index) const
{
    if (!valid(index))
        return {};
    const Entry& e = m_entries.at(index);
    Range r { 0, e.duration };
    if (e.hasRoom) {
        r.start = std::max(r.start, e.room.start);
        r.end = std::min(r.end, e.room.end);
    }
    if (m_ordered) {
        // A previous segment that runs to the end of the source (end 0) counts as ending at this
        // entry's duration, which leaves no span after it.
        if (index > 0)
            r.start = std::max(r.start, resolvedEnd(m_entries[index - 1].range, e.duration));
        if (index + 1 < int(m_entries.size()))
            r.end = std::min(r.end, m_entries[index + 1].range.start);
    }
    return r;
}

bool SegmentList::requestRange(int index, uint64_t start, uint64_t end)
{
    return write(index, start, end, true, true);
}

bool SegmentList::requestStart(int index, uint64_t start)
{
    // The other bound is read before write takes the lock, as range() locks too. For a bad index
    // it reads as 0 and write then refuses.
    return write(index, start, range(index).end, true, false);
}

bool SegmentList::requestEnd(int index, uint64_t end)
{
    return write(index, range(index).start, end, false, true);
}

// The hold flags say which bounds were asked for; only those are held to the limits, while both
// are still fitted to the duration. With a duration of 0 every request ends as {0, 0}.
bool SegmentList::write(int index, uint64_t start, uint64_t end, bool holdStart, bool holdEnd)
{
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        if (!valid(index))
            return false;
        Entry& e = m_entries[index];
        const uint64_t d = e.duration;
        if (d > 0) {
            const Range room = limitsLocked(index);
            if (holdStart && start < room.start)
                start = room.start;
            // An end of 0 is compared as the duration, so it stays 0 when the limit is the
            // source's end and becomes a number only when the limit is earlier.
            if (holdEnd && (end == 0 ? d : end) > room.end)
                end = room.end;
        }
        uint64_t last = end == 0 ? d : std::min(end, d);
        // An end asked for alone stops at the start it keeps, as a start asked for alone stops at the end.
        if (holdEnd && !holdStart)
            last = std::max(last, std::min(start, d));
        if (end != 0)
            end = last;
        // The end wins over the start: asking for a start of 90 on 20 to 80 gives 80 to 80.
        start = std::min(start, last);
        const Range next { start, end };
        // Compared after fitting, so a listener that asks again for the stored range does not set
        // off another round of signals.
        if (next == e.range)
            return false;
        e.range = next;
    }
    emit rangeChanged(index);
    return true;
}

bool SegmentList::place(int index, Range range)
{
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        if (!valid(index) || m_entries[index].range == range)
            return false;
        m_entries[index].range = range;
    }
    emit rangeChanged(index);
    return true;
}

void SegmentList::setDuration(int index, uint64_t duration)
{
    // Nothing is announced, and a range that now passes the duration stays until the next request
    // fits it.
    const std::lock_guard<std::mutex> locker(m_lock);
    if (valid(index))
        m_entries[index].duration = duration;
}

void SegmentList::setOrdered(bool ordered)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    // Ranges that already overlap are left alone; the order only counts in later requests.
    m_ordered = ordered;
}

bool SegmentList::isOrdered() const
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return m_ordered;
}

void SegmentList::setRoom(int index, uint64_t left, uint64_t right)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    if (!valid(index))
        return;
    Entry& e = m_entries[index];
    e.hasRoom = true;
    e.room = { left, right };
}

void SegmentList::clearRoom(int index)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    if (valid(index))
        m_entries[index].hasRoom = false;
}

void SegmentList::clearRooms()
{
    const std::lock_guard<std::mutex> locker(m_lock);
    for (Entry& e : m_entries)
        e.hasRoom = false;
}

int SegmentList::insert(int index, const void* key, uint64_t duration, Range range)
{
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        // The corrected index is the one announced and returned, so callers learn the real place.
        if (index < 0 || index > int(m_entries.size()))
            index = int(m_entries.size());
        Entry e;
        e.key = key;
        e.duration = duration;
        e.range = range;
        m_entries.insert(m_entries.begin() + index, e);
    }
    emit inserted(index);
    return index;
}

void SegmentList::remove(int index)
{
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        if (!valid(index))
            return;
        m_entries.erase(m_entries.begin() + index);
    }
    // The index is the entry's former place; by now the one that followed it stands there.
    emit removed(index);
}

void SegmentList::move(int from, int to)
{
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        if (!valid(from) || !valid(to) || from == to)
            return;
        const auto first = m_entries.begin();
        // The entry ends up at index to, and those between shift by one: in A B C D, moving 1 to 3
        // gives A C D B, and 3 to 1 gives A D B C.
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
    }
    emit moved(from, to);
}

void SegmentList::clear()
{
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        if (m_entries.empty())
            return;
        m_entries.clear();
    }
    emit cleared();
}

bool SegmentList::take(const void* key, uint64_t& duration, Range& range)
{
    int index = -1;
    {
        // Search, copy and erase share one lock, so the index cannot go stale in between. When the
        // key is not found, duration and range are left untouched.
        const std::lock_guard<std::mutex> locker(m_lock);
        for (int i = 0; i < int(m_entries.size()) && index < 0; ++i) {
            if (m_entries.at(i).key == key)
                index = i;
        }
        if (index < 0)
            return false;
        duration = m_entries.at(index).duration;
        range = m_entries.at(index).range;
        m_entries.erase(m_entries.begin() + index);
    }
    emit removed(index);
    return true;
}
