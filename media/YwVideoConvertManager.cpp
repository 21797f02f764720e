/*
 * Keeps an ordered list of media items and, beside it, a segment list holding their cut ranges in
 * the same order. A new item is probed first, then put in the list under the mutex, and its cut
 * range joins the segment list after the mutex is released. Removal also has two steps: the
 * pointer leaves the list under the mutex and the object is deleted afterwards. The merge check at
 * the end holds the mutex throughout and compares the later items with the first.
 */
#include "YwVideoConvertManager.h"

#include "SegmentList.h"
#include "YwVideoConvertItem.h"

#include <QThread>

namespace {

// The audio track a segment's output uses: the checked one, else the first.
const VEAudioTrackInfo* chosenAudio(const YwVideoConvertItem* item)
{
    // The reference matters: the function returns a pointer into this config, so the result is
    // valid only while the item lives and its track list is unchanged.
    const VEEditConfig& config = item->m_editConfig;
    if (config.audioTracks.isEmpty())
        return nullptr;
    const int checked = config.firstCheckedAudioIndex();
    return &config.audioTracks.at(checked >= 0 ? checked : 0).trackInfo;
}

bool sameVideo(const YwVideoConvertItem* a, const YwVideoConvertItem* b)
{
    // Two items without video match each other; one with and one without do not.
    if (a->m_videoTracks.isEmpty() || b->m_videoTracks.isEmpty())
        return a->m_videoTracks.isEmpty() == b->m_videoTracks.isEmpty();
    const VideoTrackInfo& x = a->m_videoTracks.first();
    const VideoTrackInfo& y = b->m_videoTracks.first();
    return x.codecId == y.codecId && x.width == y.width && x.height == y.height && x.paramA == y.paramA
        && x.aspectX == y.aspectX && x.aspectY == y.aspectY && x.extraData == y.extraData;
}

bool sameAudio(const YwVideoConvertItem* a, const YwVideoConvertItem* b)
{
    const VEAudioTrackInfo* x = chosenAudio(a);
    const VEAudioTrackInfo* y = chosenAudio(b);
    if (!x || !y)
        return !x && !y;
    return x->codecName == y->codecName && x->paramA == y->paramA && x->paramB == y->paramB
        && x->paramC == y->paramC && x->paramE == y->paramE && x->value64 == y->value64
        && x->extraData == y->extraData;
}

// Two unchecked tracks count as equal whatever else they hold; the track details are compared only
// when both are checked.
bool sameSubtitle(const YwVideoConvertItem* a, const YwVideoConvertItem* b)
{
    const EVSubtitleTrack x = a->m_editConfig.firstCheckedSubtitleTrack();
    const EVSubtitleTrack y = b->m_editConfig.firstCheckedSubtitleTrack();
    if (x.bChecked != y.bChecked)
        return false;
    return !x.bChecked
        || (x.trackInfo.kind == y.trackInfo.kind && x.trackInfo.codecId == y.trackInfo.codecId
            && x.trackInfo.codecName == y.trackInfo.codecName
            && x.trackInfo.extraData == y.trackInfo.extraData);
}

} // namespace

YwVideoConvertManager* YwVideoConvertManager::m_myConvertManager = nullptr;
std::mutex YwVideoConvertManager::s_instanceLock;

// The segment list is a child object, so Qt deletes it together with the manager.
YwVideoConvertManager::YwVideoConvertManager(QObject* parent)
    : QObject(parent)
    , m_segments(new SegmentList(this))
{
}

YwVideoConvertManager::~YwVideoConvertManager() = default;

YwVideoConvertManager* YwVideoConvertManager::getConvertManagerObject(QObject* parent)
{
    // The lock covers both the test and the creation, so two threads calling at once cannot make
    // two managers. The parent counts only in the call that creates the object.
    const std::lock_guard<std::mutex> locker(s_instanceLock);
    if (!m_myConvertManager)
        m_myConvertManager = new YwVideoConvertManager(parent);
    return m_myConvertManager;
}

// The caller must already hold m_lock, which is not recursive. Entries before index keep their
// numbers, and null entries are skipped but still take up a position.
void YwVideoConvertManager::renumberFrom(int index)
{
    for (int i = qMax(index, 0); i < m_itemList.size(); ++i) {
        if (YwVideoConvertItem* item = m_itemList.at(i))
            item->setIndex(i);
    }
}

int YwVideoConvertManager::addConverItem(YwVideoConvertItem* item, int index)
{
    // An item made on the import worker would otherwise stay bound to a thread that ends; only the
    // thread an object lives in may move it, so that is the only case handled here.
    if (item && item->thread() == QThread::currentThread() && item->thread() != thread())
        item->moveToThread(thread());

    int position = index;
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        // An index equal to the size also appends: with three items, both 3 and -1 give position
        // 3.
        if (index < 0 || index >= m_itemList.size()) {
            position = m_itemList.size();
            if (item)
                item->setIndex(position);
            m_itemList.append(item);
        } else {
            m_itemList.insert(index, item);
            renumberFrom(index);
        }
    }
    // Uses the position settled under the lock, because the index passed in may have been -1.
    if (item)
        item->joinSegments(m_segments, position);
    return position;
}

void YwVideoConvertManager::DeleteItemAt(int index)
{
    YwVideoConvertItem* item = nullptr;
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        if (index < 0 || index >= m_itemList.size())
            return;
        item = m_itemList.takeAt(index);
        renumberFrom(index);
    }
    // Deleted after the lock is released, so code run by the destructor may call the manager
    // without deadlocking on the non-recursive mutex.
    delete item;
}

void YwVideoConvertManager::ClearItems()
{
    QList<YwVideoConvertItem*> items;
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        // The swap empties the shared list at once, leaving the slow deletion to run on a private
        // list without the lock.
        items.swap(m_itemList);
    }
    qDeleteAll(items);
}

int YwVideoConvertManager::GetItemCount()
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return m_itemList.size();
}

bool YwVideoConvertManager::swapItem(int a, int b)
{
    std::unique_lock<std::mutex> locker(m_lock);
    if (a < 0 || b < 0 || a >= m_itemList.size() || b >= m_itemList.size())
        return false;
    m_itemList.swapItemsAt(a, b);
    locker.unlock();
    const int low = qMin(a, b);
    const int high = qMax(a, b);
    // Two moves make one exchange. With a = 1 and b = 3, A B C D first becomes A C D B, then the
    // move from 2 to 1 gives A D C B.
    m_segments->move(low, high);
    m_segments->move(high - 1, low);
    return true;
}

YwVideoConvertItem* YwVideoConvertManager::GetItem(int index)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    if (index < 0 || index >= m_itemList.size())
        return nullptr;
    return m_itemList.at(index);
}

int YwVideoConvertManager::appendProbed(YwVideoConvertItem* item)
{
    return addConverItem(item, -1);
}

YwVideoConvertItem* YwVideoConvertManager::CreateConvertItemInfo(QString* path, int programIndex, bool disc)
{
    if (!path)
        return nullptr;
    // Created without a parent, since Qt refuses to move an object with a parent to another
    // thread, as addConverItem may need to do. Probing happens before the item is listed, so the
    // lock is not held meanwhile and other threads cannot find a half-filled item.
    auto* item = new YwVideoConvertItem(nullptr);
    if (!item->setVideoPath(*path, programIndex, disc)) {
        delete item;
        return nullptr;
    }
    appendProbed(item);
    return item;
}

YwVideoConvertItem* YwVideoConvertManager::CreateConvertItemInfoEx(
    QString* path, YWInfoClass* info, int programIndex, bool disc)
{
    if (!path)
        return nullptr;
    auto* item = new YwVideoConvertItem(nullptr);
    if (!item->setVideoPathAndInfo(*path, info, programIndex, disc)) {
        delete item;
        return nullptr;
    }
    appendProbed(item);
    return item;
}

bool YwVideoConvertManager::IsValid(int index)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return index >= 0 && index < m_itemList.size();
}

bool YwVideoConvertManager::IsEmpty()
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return m_itemList.isEmpty();
}

// The caller gets a snapshot: later insertions and removals do not alter it, but the pointers in
// it still refer to the list's own items and dangle once those are deleted.
QList<YwVideoConvertItem*> YwVideoConvertManager::GetItemList()
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return m_itemList;
}

void YwVideoConvertManager::RemoveOne(YwVideoConvertItem* item)
{
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        // Compares addresses without touching the object, so a pointer that is not listed is left
        // alone and not deleted.
        const int index = m_itemList.indexOf(item);
        if (index < 0)
            return;
        m_itemList.removeAt(index);
        renumberFrom(index);
    }
    delete item;
}

bool YwVideoConvertManager::OrginalItemInsert(int from, int to)
{
    std::unique_lock<std::mutex> locker(m_lock);
    if (from < 0 || to < 0 || from >= m_itemList.size() || to >= m_itemList.size())
        return false;
    m_itemList.move(from, to);
    // Every item between the two positions shifts: moving 0 to 2 turns A B C into B C A. Starting
    // from 0 also renews indexes left stale by an earlier swapItem.
    renumberFrom(0);
    locker.unlock();
    m_segments->move(from, to);
    return true;
}

bool YwVideoConvertManager::IsLosslessMerger()
{
    const std::lock_guard<std::mutex> locker(m_lock);
    if (m_itemList.isEmpty())
        return false;
    const YwVideoConvertItem* first = m_itemList.first();
    if (!first)
        return false;
    // A single item passes before the subtitle test below is reached.
    if (m_itemList.size() == 1)
        return true;
    if (first->m_editConfig.programValue.subtlType == -3)
        return false;
    // Comparing with the first item is enough, because items equal to it are equal to each other.
    // One null entry or mismatch settles the answer.
    for (int i = 1; i < m_itemList.size(); ++i) {
        const YwVideoConvertItem* item = m_itemList.at(i);
        if (!item || item->m_bHasVideo != first->m_bHasVideo || item->m_bHasAudio != first->m_bHasAudio)
            return false;
        if (!sameVideo(first, item) || !sameAudio(first, item) || !sameSubtitle(first, item))
            return false;
    }
    return true;
}
