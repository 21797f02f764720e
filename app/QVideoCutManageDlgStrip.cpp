// QVideoCutManageDlg: the time line's film strip, filled by the panel's worker threads (runStrip).

#include "QVideoCutManageDlg.h"

#include "QSimpleTimeLine.h"
#include "StripPicture.h"
#include "YWInfoClass.h"
#include "YwVideoConvertItem.h"

#include <QDebug>

#include <system_error>

namespace {

const int kStripSlots = 10;

} // namespace

void QVideoCutManageDlg::setLineImageList(QImage image)
{
    m_timeLine->setImageList(image);
}

void QVideoCutManageDlg::stopStripWorker()
{
    // Joins: a worker looks at its stop request before every picture, so this waits one at most.
    joinStripWorkers(true);
}

void QVideoCutManageDlg::joinStripWorkers(bool all)
{
    for (auto it = m_stripWorkers.begin(); it != m_stripWorkers.end();) {
        if (all)
            *it->stop = true;
        if (all || *it->done) {
            it->thread.join();
            it = m_stripWorkers.erase(it);
        } else {
            ++it;
        }
    }
}

void QVideoCutManageDlg::stopShowLineBgImage()
{
    stopStripWorker();
}

void QVideoCutManageDlg::setLineBgImage(YwVideoConvertItem* item)
{
    if (!item)
        return;
    m_nVideoLength = item->m_duration;
    m_sVideoPath = item->m_filePath;
    ++m_nFileID;
    // The previous file's worker is told to end, not waited for: on a busy machine the picture it is
    // on held up the import of the next file. What it still sends carries its generation and is dropped.
    if (m_bStopLineImage)
        *m_bStopLineImage = true;
    joinStripWorkers(false);
    m_timeLine->setImageCount(kStripSlots);
    if (m_sVideoPath.isEmpty())
        return;
    m_bStopLineImage = std::make_shared<std::atomic_bool>(false);
    const StripRequest request
        = { m_sVideoPath, m_nVideoLength, m_nFileID, m_timeLine->imageSlotSize(), m_bStopLineImage };
    auto done = std::make_shared<std::atomic_bool>(false);
    try {
        m_stripWorkers.push_back({ std::thread([this, request, done] {
                                      runStrip(request);
                                      *done = true;
                                  }),
            m_bStopLineImage, done });
    } catch (const std::system_error& error) {
        qWarning() << "film strip worker could not be started:" << error.what();
    }
}

void QVideoCutManageDlg::runStrip(const StripRequest& request)
{
    YWInfoClass info;
    info.Create_Info();
    if (info.IsCreateInfo()) {
        info.Open_Info(request.path.toUtf8().constData());
        if (info.HasVideo_Info()) {
            QImage last;
            for (uint64_t i = 0; i < uint64_t(kStripSlots); ++i) {
                if (*request.stop)
                    break;
                const QImage picture
                    = StripPicture::takeForSlot(info, request.duration * i / kStripSlots, request.slot);
                if (!picture.isNull())
                    last = picture;
                emit seedLineImage(last, int(request.generation));
            }
        }
    }
}

QImage QVideoCutManageDlg::GetVideoImage(void* info, uint64_t time)
{
    return StripPicture::take(info, time);
}

void QVideoCutManageDlg::lineImage(QImage image, int generation)
{
    if (quint32(generation) != m_nFileID)
        return;
    m_timeLine->setImageList(image);
}
