/*
 * Saves the old bytes of a range before changing it and stacks them so that Undo can put them
 * back. An entry is pushed only after its change has succeeded. Offsets are not adjusted by later
 * changes, so entries fit the stream only when taken back in reverse.
 */
#include "CTagWriteLog.h"

#include "CTagStream.h"
#include "TagStreamRegion.h"

#include <cstddef>
#include <new>

CTagWriteLog::CTagWriteLog(CTagStream* stream)
    : m_stream(stream)
{
}

int CTagWriteLog::WriteAt(int64_t offset, const void* data, int size)
{
    if (!m_stream || offset < 0 || size < 0 || (size > 0 && !data))
        return -1;
    if (size == 0)
        return 0;
    Entry entry;
    entry.offset = offset;
    entry.newSize = -1;
    try {
        entry.old.resize(size_t(size));
        // Room is reserved before the stream is touched, so the push_back at the end cannot run
        // out of memory and leave a change unrecorded.
        m_entries.reserve(m_entries.size() + 1);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // Only bytes that exist can be overwritten: a write past the end would grow the file
    // outside any region the caller sized.
    if (m_stream->ReadAt(offset, entry.old.data(), size) != size)
        return -1;
    if (m_stream->WriteAt(offset, data, size) != 0) {
        // A torn write may have changed part of the range.
        m_stream->WriteAt(offset, entry.old.data(), size);
        return -1;
    }
    m_entries.push_back(std::move(entry));
    return 0;
}

int CTagWriteLog::Replace(int64_t offset, int oldSize, const void* data, int newSize)
{
    if (!m_stream || offset < 0 || oldSize < 0 || newSize < 0)
        return -1;
    Entry entry;
    entry.offset = offset;
    entry.newSize = newSize;
    try {
        entry.old.resize(size_t(oldSize));
        m_entries.reserve(m_entries.size() + 1);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (oldSize > 0 && m_stream->ReadAt(offset, entry.old.data(), oldSize) != oldSize)
        return -1;
    if (ReplaceStreamRegion(m_stream, offset, oldSize, data, newSize) != 0)
        return -1;
    m_entries.push_back(std::move(entry));
    return 0;
}

int CTagWriteLog::Undo()
{
    int result = 0;
    // Suppose 10 bytes at 100 became 30, then bytes at 200 were overwritten: undoing the
    // replacement first would shift those bytes to 180 and miss them.
    while (!m_entries.empty()) {
        Entry& e = m_entries.back();
        const int oldSize = int(e.old.size());
        if (e.newSize < 0) {
            if (m_stream->WriteAt(e.offset, e.old.data(), oldSize) != 0)
                result = -1;
        } else if (ReplaceStreamRegion(m_stream, e.offset, e.newSize, e.old.data(), oldSize) != 0) {
            result = -1;
        }
        // Dropped even after a failure, so older changes still get their turn.
        m_entries.pop_back();
    }
    return result;
}
