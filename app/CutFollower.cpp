// CutFollower: what follows an edit of the current segment's cut.

#include "CutFollower.h"

#include "CoalescingWorker.h"
#include "CoverQueue.h"
#include "ProductInfo.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoPlayDlg.h"
#include "QVideoSettingXml.h"
#include "QYWMessageBox.h"
#include "SegmentTimeMath.h"
#include "VideoThumbnail.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QImage>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// A cover waits this long after the panel's seeks settled: longer than the pause between typed keys.
constexpr int kCoverWaitMs = 300;

} // namespace

CutFollower::CutFollower(const Panels& panels, QObject* parent)
    : QObject(parent)
    , m_panels(panels)
    , m_covers(new CoalescingWorker(this))
    , m_newCovers(new CoverQueue(panels.list, this))
    , m_coverWait(new QTimer(this))
{
    m_coverWait->setSingleShot(true);
    m_coverWait->setInterval(kCoverWaitMs);
    connect(m_coverWait, &QTimer::timeout, this, [this] {
        if (!m_coverDue || m_panels.player->isSeeking())
            return; // the next settling starts the wait again
        QVideoConvertItem* row = m_coverDue;
        m_coverDue = nullptr;
        refreshThumbnail(row);
    });
    connect(m_panels.player, &QVideoPlayDlg::seeksSettled, this, [this] {
        if (m_coverDue)
            m_coverWait->start();
    });
}

bool CutFollower::holdThumbToRoom(double& value, float left, float right, bool atEnd)
{
    if (!(atEnd ? value > right : value < left))
        return false;
    value = atEnd ? right : left;
    return true;
}

bool CutFollower::playAtEdge(
    uint64_t wanted, uint64_t duration, float left, float right, bool atEnd, double& percent)
{
    if (duration == 0)
        return false;
    const float limit = (atEnd ? right : left) * float(duration);
    if (!(atEnd ? float(wanted) > limit : float(wanted) < limit))
        return false;
    percent = 100.0 * (atEnd ? right : left);
    return true;
}

bool CutFollower::isSimpleMode() const
{
    return QVideoSettingXml::GetItemValue(
               QLatin1String("LISTMODEL_ITEM"), QLatin1String("ListModel_Line"), QStringLiteral("N"))
        == QLatin1String("Y");
}

void CutFollower::refreshThumbnail(QVideoConvertItem* row)
{
    YwVideoConvertItem* item = row ? row->getItemInfo() : nullptr;
    if (!item)
        return;
    // Decoding the picture takes as long as a seek: it is fetched off this thread, and of the requests
    // made while one fetch runs only the latest follows it.
    // A cover decodes the same stretch of pictures as the panel's seek to the same start, and shares the
    // machine with it: while a time is typed, each keystroke's picture waited for covers no one looks at
    // yet. The cover follows once the seeks have settled and no key came for a moment.
    if (m_panels.player->isSeeking() || m_coverWait->isActive()) {
        m_coverDue = row;
        if (m_coverWait->isActive())
            m_coverWait->start();
        return;
    }
    const QString path = m_panels.player->videoPath();
    const uint64_t time = item->trimStart();
    const QPointer<QVideoConvertItem> rowLeft(row);
    const QPointer<YwVideoConvertItem> itemLeft(item);
    m_covers->request(time, [path, time, rowLeft, itemLeft] {
        // Freed with the finish when the row went away meanwhile.
        auto cover = std::make_shared<std::unique_ptr<QImage>>(VideoThumbnail::ofFile(path, time));
        return CoalescingWorker::Finish([cover, rowLeft, itemLeft] {
            if (!rowLeft || !itemLeft)
                return;
            itemLeft->setCoverImage(cover->release());
            rowLeft->videoImgChange();
        });
    });
}

void CutFollower::pauseSectionPlay()
{
    if (m_panels.player->IsPlayTrim())
        m_panels.player->OnBtnPause();
}

bool CutFollower::currentLineLimits(float& left, float& right) const
{
    const TimeItemInfo info = m_panels.list->getCurrentTimelineInfo();
    left = info.leftLimit;
    right = info.rightLimit;
    // Without a current time item the record is all zeros: there is no room to keep to.
    return right > 0;
}

YwVideoConvertItem* CutFollower::currentSegment() const
{
    QVideoConvertItem* row = m_panels.list->getSelectItem();
    YwVideoConvertItem* item = row ? row->getItemInfo() : nullptr;
    return item ? item : m_panels.cutBar->getItemInfo();
}

void CutFollower::keepCut()
{
    YwVideoConvertItem* item = currentSegment();
    if (!item || !keepable(item->trimStart(), item->trimEnd()))
        return;
    m_keptItem = item;
    m_keptStart = item->trimStart();
    m_keptEnd = item->trimEnd();
}

bool CutFollower::refuseEmptyCut(bool emptyAsked)
{
    YwVideoConvertItem* item = currentSegment();
    if (!item || !(emptyAsked || refusable(item->m_duration, item->trimStart(), item->trimEnd())))
        return false;
    // A segment never seen with a range (made empty) has none to go back to; it is still refused.
    if (m_keptItem == item)
        SegmentTimeMath::storeCut(*item, item->m_duration, m_keptStart, m_keptEnd);
    showCut(item);
    QYWMessageBox::ShowMessage(m_panels.window,
        tr("A segment cannot be empty: its end must come after its start. The segment keeps its "
           "previous times."),
        QLatin1String(ProductInfo::kProductTitle), QYWMessageBox::IconWarning, QYWMessageBox::ButtonsOk);
    return true;
}

void CutFollower::showCut(YwVideoConvertItem* item)
{
    if (m_panels.cutBar->getItemInfo() == item)
        m_panels.cutBar->setTrimTime(item->trimStart(), item->trimEnd());
    QVideoConvertItem* row = m_panels.list->getSelectItem();
    if (row && row->getItemInfo() == item) {
        row->setTrimTime(item->trimStart(), item->trimEnd());
        refreshThumbnail(row);
    }
    // The time item shows the range put back, as the cut bar and the row do.
    const double d = double(item->m_duration);
    if (isSimpleMode() && d > 0) {
        m_panels.list->lineStartTimeChange(double(item->trimStart()) / d);
        m_panels.list->lineEndTimeChange(double(item->trimEnd()) / d);
    }
}

void CutFollower::playAtRoomEdge(uint64_t wanted, bool atEnd)
{
    YwVideoConvertItem* item = m_panels.cutBar->getItemInfo();
    float left = 0;
    float right = 0;
    double percent = 0;
    if (item && isSimpleMode() && currentLineLimits(left, right)
        && playAtEdge(wanted, item->m_duration, left, right, atEnd, percent))
        m_panels.cutBar->videoPlayPro(percent);
}

void CutFollower::moveThumb(double value, bool atEnd)
{
    float left = 0;
    float right = 0;
    // The thumb goes back to the edge of the segment's room.
    if (isSimpleMode() && currentLineLimits(left, right) && holdThumbToRoom(value, left, right, atEnd)) {
        if (atEnd)
            m_panels.cutBar->setEndValue(100.0f * float(value));
        else
            m_panels.cutBar->setStartValue(100.0 * value);
        m_panels.cutBar->videoPlayPro(100.0 * value);
    }
    // The cut bar, the row and the time item follow the segment's item.
    YwVideoConvertItem* item = m_panels.cutBar->getItemInfo();
    uint64_t t = 0;
    if (item && SegmentTimeMath::timeFromFraction(item->m_duration, value, t)) {
        if (atEnd)
            item->setCutEnd(t);
        else
            item->setCutStart(t);
    }
    pauseSectionPlay();
}

void CutFollower::askStart(uint64_t t)
{
    // Asked through the cut bar, as a time typed into it; a row that stored it already changes nothing.
    m_panels.cutBar->startTimeChange(t);
    followTypedStart(t);
}

void CutFollower::askEnd(uint64_t t)
{
    m_panels.cutBar->endTimeChange(t);
    followTypedEnd(t);
}

void CutFollower::followTypedStart(uint64_t wanted)
{
    // Typing passes through empty ranges on its way (a digit at a time); only where it ends counts, and
    // an empty range is never kept.
    noteAsked(wanted, true);
    keepCut();
    if (m_panels.cutBar->getItemInfo())
        playAtRoomEdge(wanted, false);
    refreshThumbnail(m_panels.list->getSelectItem());
    pauseSectionPlay();
}

void CutFollower::followTypedEnd(uint64_t wanted)
{
    noteAsked(wanted, false);
    keepCut();
    if (m_panels.cutBar->getItemInfo())
        playAtRoomEdge(wanted, true);
    // The thumbnail shows the start, which has not moved.
    pauseSectionPlay();
}

void CutFollower::noteAsked(uint64_t wanted, bool start)
{
    // What was asked, not what was stored: an end asked at the source's first instant leaves the segment
    // empty as an end at its start does, though the list cannot hold it.
    YwVideoConvertItem* item = m_panels.cutBar->getItemInfo();
    m_emptyAsked = item
        && refusable(item->m_duration, start ? wanted : item->trimStart(), start ? item->trimEnd() : wanted);
}

void CutFollower::typingFinished()
{
    refuseEmptyCut(std::exchange(m_emptyAsked, false));
}

void CutFollower::thumbPressed()
{
    keepCut();
    m_panels.player->BeginAsyncSeek();
}

void CutFollower::thumbReleased()
{
    m_panels.player->EndAsyncSeek();
    refuseEmptyCut();
    refreshThumbnail(m_panels.list->getSelectItem());
}

void CutFollower::coverChanged()
{
    refreshThumbnail(m_panels.list->getSelectItem());
}

void CutFollower::playThumbMoved(double value)
{
    m_panels.player->PlayProValueChange(value / 100);
    m_panels.cutBar->videoPlayPro(value);
}

void CutFollower::setStartHere()
{
    keepCut();
    YwVideoConvertItem* item = m_panels.cutBar->getItemInfo();
    uint64_t t = 0;
    if (!item || !m_panels.cutBar->playTime(t))
        return;
    // The play position may lie left of the room the time line gives this segment.
    item->setCutStart(t);
    playAtRoomEdge(t, false);
    refuseEmptyCut();
}

void CutFollower::setEndHere()
{
    keepCut();
    YwVideoConvertItem* item = m_panels.cutBar->getItemInfo();
    uint64_t t = 0;
    if (!item || !m_panels.cutBar->playTime(t))
        return;
    item->setCutEnd(t);
    playAtRoomEdge(t, true);
    refuseEmptyCut();
}

void CutFollower::addSegment()
{
    if (isSimpleMode() && !m_panels.list->isWhetherAddItem()) {
        QYWMessageBox::ShowMessage(m_panels.window,
            QObject::tr("Adding segment failed. Please drag segment to leave some space at the end \nor "
                        "switch to the \"Free Mode\"."),
            QLatin1String(ProductInfo::kProductTitle), QYWMessageBox::IconWarning, QYWMessageBox::ButtonsOk);
        return;
    }
    YwVideoConvertManager* manager = YwVideoConvertManager::getConvertManagerObject(nullptr);
    if (manager->GetItemCount() > 99)
        return;
    QVideoConvertItem* row = m_panels.list->getSelectItem();
    YwVideoConvertItem* source = row ? row->getItemInfo() : nullptr;
    if (!source)
        return;
    source->m_bSelected = false;
    row->setMouseState(CListItemWgt::MouseNormal);
    row->ClickSelectChange(false);

    auto* item = new YwVideoConvertItem(nullptr);
    item->setVideoConvertItem(source, -1);
    // The list numbers its items itself.
    manager->addConverItem(item, -1);
    m_panels.list->addConvertItem(item);
    m_newCovers->add(item, m_panels.player->videoPath());
    m_panels.cutBar->setVideoItemInfo(item);
    if (!m_panels.list->IsShowItem())
        m_panels.list->OnBtnShowList();
}

void CutFollower::selectionChanged()
{
    if (QVideoConvertItem* row = m_panels.list->getSelectItem())
        m_panels.cutBar->setVideoItemInfo(row->getItemInfo());
    m_emptyAsked = false;
    keepCut();
    if (m_panels.player->IsPlayTrim())
        m_panels.player->StopPlaySection();
}

void CutFollower::playSection()
{
    YwVideoConvertItem* item = m_panels.cutBar->getItemInfo();
    if (!item) {
        m_panels.cutBar->OnStopTrim();
        return;
    }
    if (m_panels.player->IsPlayTrim()) {
        m_panels.player->OnPlayVideo();
        return;
    }
    m_panels.player->SetTrimTime(item->trimStart(), item->trimEnd(), false);
    m_panels.player->PlaySection();
}

void CutFollower::pauseSection()
{
    m_panels.player->OnPauseVideo();
}

void CutFollower::stopSection()
{
    YwVideoConvertItem* item = m_panels.cutBar->getItemInfo();
    if (!m_panels.player->IsPlayTrim() && item)
        m_panels.player->SetTrimTime(item->trimStart(), item->trimEnd(), false);
    m_panels.player->OnPauseVideo();
    m_panels.player->setPlaySeekStart();
}

void CutFollower::listEmptied()
{
    m_panels.player->resetPlayDlg();
    m_panels.cutBar->resetCutDlg();
}
