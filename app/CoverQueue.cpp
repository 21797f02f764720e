/*
 * Works through a first-in, first-out list of covers, handing the worker one request at a time.
 * Since the worker lets a newer request replace a waiting one, the next is made only from the
 * finish of the last, so none is lost. The running flag and the list together tell whether the
 * queue is busy.
 */
#include "CoverQueue.h"

#include "CoalescingWorker.h"
#include "QVideoConvertItem.h"
#include "QVideoCutManageDlg.h"
#include "VideoThumbnail.h"
#include "YwVideoConvertItem.h"

#include <QImage>

#include <memory>

CoverQueue::CoverQueue(QVideoCutManageDlg* list, QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_worker(new CoalescingWorker(this))
{
}

CoverQueue::~CoverQueue()
{
    // The picture in hand is waited for; its finish never runs.
    m_worker->settle();
}

void CoverQueue::add(YwVideoConvertItem* item, const QString& path)
{
    if (!item)
        return;
    // The start is read now, so a cut edited while the entry waits does not change the picture
    // taken.
    m_wanted.append({ item, path, item->trimStart() });
    if (!m_running)
        next();
}

bool CoverQueue::busy() const
{
    return m_running || !m_wanted.isEmpty();
}

void CoverQueue::next()
{
    m_running = false;
    // Entries whose item was deleted while waiting are skipped without opening their file.
    while (!m_wanted.isEmpty() && !m_wanted.first().item)
        m_wanted.removeFirst();
    if (m_wanted.isEmpty())
        return;
    const Wanted wanted = m_wanted.takeFirst();
    m_running = true;
    const QString path = wanted.path;
    const uint64_t time = wanted.time;
    const QPointer<YwVideoConvertItem> item = wanted.item;
    m_worker->request(time, [this, path, time, item] {
        // Freed with the finish when it never runs.
        auto cover = std::make_shared<std::unique_ptr<QImage>>(VideoThumbnail::ofFile(path, time));
        return [this, cover, item] {
            if (item && m_list) {
                item->setCoverImage(cover->release());
                for (QVideoConvertItem* row : m_list->rows()) {
                    if (row->getItemInfo() == item)
                        row->videoImgChange();
                }
            }
            // Called even when the item or list is gone, or the remaining covers would never be
            // taken.
            next();
        };
    });
}
