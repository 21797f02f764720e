/*
 * Remembers values under a file's key in a list kept in order of use, latest first, with one mutex
 * held through each lookup and change.
 */
#include "NcLengthCache.h"

bool NcLengthCache::Key::operator==(const Key& other) const
{
    // One differing field is a miss, so a file whose size changed finds no old value.
    return size == other.size && changed == other.changed && identity == other.identity
        && declared == other.declared && start == other.start && path == other.path;
}

NcLengthCache& NcLengthCache::shared()
{
    static NcLengthCache cache;
    return cache;
}

bool NcLengthCache::find(const Key& key, Value& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->first == key) {
            value = it->second;
            // Relinks the node at the front without copying it; a hit thus postpones its eviction.
            m_entries.splice(m_entries.begin(), m_entries, it);
            return true;
        }
    }
    return false;
}

void NcLengthCache::add(const Key& key, const Value& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->first == key) {
            // Erasing ends the iterator's validity, hence the break; a key has one entry at most.
            m_entries.erase(it);
            break;
        }
    }
    m_entries.emplace_front(key, value);
    // An add grows the list by one at most, so dropping the longest unused entry is enough.
    if (m_entries.size() > kEntries)
        m_entries.pop_back();
}

void NcLengthCache::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}
