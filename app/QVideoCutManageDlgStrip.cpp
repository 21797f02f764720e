// QVideoCutManageDlg: the time line's film strip, filled by the panel's worker thread (OnExecute).

#include "QVideoCutManageDlg.h"

#include "NorvaCodec.h"
#include "QSimpleTimeLine.h"
#include "StripPicture.h"
#include "YwVideoConvertItem.h"

namespace {

const int kStripSlots = 10;

} // namespace

void QVideoCutManageDlg::setLineImageList(QImage image)
{
    m_timeLine->setImageList(image);
}

void QVideoCutManageDlg::stopStripWorker()
{
    if (m_bStopLineImage)
        *m_bStopLineImage = true;
    // Joins: the worker looks at its stop request before every picture, so this waits one at most.
    Stop();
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
    stopStripWorker();
    m_timeLine->setImageCount(kStripSlots);
    if (m_sVideoPath.isEmpty())
        return;
    m_bStopLineImage = std::make_shared<std::atomic_bool>(false);
    m_stripRequest
        = { m_sVideoPath, m_nVideoLength, m_nFileID, m_timeLine->imageSlotSize(), m_bStopLineImage };
    m_bLineImageDone = false;
    if (!Start())
        m_bLineImageDone = true;
}

void QVideoCutManageDlg::OnExecute()
{
    const StripRequest request = m_stripRequest;
    void* info = NcCreate_Info(-1);
    if (info) {
        NcOpen_Info(info, request.path.toUtf8().constData());
        if (NcHasVideo_Info(info)) {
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
        NcClose_Info(info);
        NcRelease_Info(info);
    }
    m_bLineImageDone = true;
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
