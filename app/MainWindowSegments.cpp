// MainWindow: the glue between the cut bar, the segment list and the player for the current segment.

#include "MainWindow.h"

#include "CoalescingWorker.h"
#include "ProductInfo.h"
#include "QVideoConvertItem.h"
#include "QVideoPlayDlg.h"
#include "QYWMessageBox.h"
#include "SegmentTimeMath.h"
#include "VideoThumbnail.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTimer>

#include <algorithm>
#include <memory>

bool MainWindow::isSimpleMode() const
{
    return settingValue("LISTMODEL_ITEM", "ListModel_Line", "N") == QLatin1String("Y");
}

void MainWindow::refreshThumbnail(QVideoConvertItem* row)
{
    YwVideoConvertItem* item = row ? row->getItemInfo() : nullptr;
    if (!item)
        return;
    // Decoding the picture takes as long as a seek: it is fetched off this thread, and of the requests
    // made while one fetch runs only the latest follows it.
    // A cover decodes the same stretch of pictures as the panel's seek to the same start, and shares the
    // machine with it: while a time is typed, each keystroke's picture waited for covers no one looks at
    // yet. The cover follows once the seeks have settled and no key came for a moment.
    if (m_videoPlayDlg->isSeeking() || m_coverWait->isActive()) {
        m_coverDue = row;
        if (m_coverWait->isActive())
            m_coverWait->start();
        return;
    }
    const QString path = m_videoPlayDlg->videoPath();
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

void MainWindow::pauseSectionPlay()
{
    if (m_videoPlayDlg->IsPlayTrim())
        m_videoPlayDlg->OnBtnPause();
}

bool MainWindow::currentLineLimits(float& left, float& right) const
{
    const TimeItemInfo info = m_videoItemDlg->getCurrentTimelineInfo();
    left = info.leftLimit;
    right = info.rightLimit;
    // Without a current time item the record is all zeros: there is no room to keep to.
    return right > 0;
}

YwVideoConvertItem* MainWindow::currentSegment() const
{
    QVideoConvertItem* row = m_videoItemDlg->getSelectItem();
    YwVideoConvertItem* item = row ? row->getItemInfo() : nullptr;
    return item ? item : m_videoCutToolbar->getItemInfo();
}

void MainWindow::keepCut()
{
    YwVideoConvertItem* item = currentSegment();
    if (!item || item->trimStart() >= item->trimEnd())
        return;
    m_keptItem = item;
    m_keptStart = item->trimStart();
    m_keptEnd = item->trimEnd();
}

bool MainWindow::refuseEmptyCut()
{
    YwVideoConvertItem* item = currentSegment();
    // Without a duration there is no range to choose; the conversion refuses such a source itself.
    if (!item || item->m_duration == 0 || item->trimStart() < item->trimEnd())
        return false;
    // A segment never seen with a range (made empty) has none to go back to; it is still refused.
    if (m_keptItem == item)
        SegmentTimeMath::storeCut(*item, item->m_duration, m_keptStart, m_keptEnd);
    showCut(item);
    QYWMessageBox::ShowMessage(this,
        tr("A segment cannot be empty: its end must come after its start. The segment keeps its "
           "previous times."),
        QLatin1String(ProductInfo::kProductTitle), QYWMessageBox::IconWarning, QYWMessageBox::ButtonsOk);
    return true;
}

void MainWindow::showCut(YwVideoConvertItem* item)
{
    if (m_videoCutToolbar->getItemInfo() == item)
        m_videoCutToolbar->setTrimTime(item->trimStart(), item->trimEnd());
    QVideoConvertItem* row = m_videoItemDlg->getSelectItem();
    if (row && row->getItemInfo() == item) {
        row->setTrimTime(item->trimStart(), item->trimEnd());
        refreshThumbnail(row);
    }
    // The time item shows the range put back, as the cut bar and the row do.
    const double d = double(item->m_duration);
    if (isSimpleMode() && d > 0) {
        m_videoItemDlg->lineStartTimeChange(double(item->trimStart()) / d);
        m_videoItemDlg->lineEndTimeChange(double(item->trimEnd()) / d);
    }
}

void MainWindow::playAtRoomEdge(uint64_t wanted, bool atEnd)
{
    YwVideoConvertItem* item = m_videoCutToolbar->getItemInfo();
    float left = 0;
    float right = 0;
    if (!item || item->m_duration == 0 || !isSimpleMode() || !currentLineLimits(left, right))
        return;
    const float limit = (atEnd ? right : left) * float(item->m_duration);
    if (atEnd ? float(wanted) > limit : float(wanted) < limit)
        m_videoCutToolbar->videoPlayPro(100.0 * (atEnd ? right : left));
}

void MainWindow::StartValueChange(double value)
{
    moveCutThumb(value, false);
}

void MainWindow::EndValueChange(double value)
{
    moveCutThumb(value, true);
}

void MainWindow::moveCutThumb(double value, bool atEnd)
{
    float left = 0;
    float right = 0;
    // The thumb goes back to the edge of the segment's room.
    if (isSimpleMode() && currentLineLimits(left, right) && (atEnd ? value > right : value < left)) {
        value = atEnd ? right : left;
        if (atEnd)
            m_videoCutToolbar->setEndValue(100.0f * float(value));
        else
            m_videoCutToolbar->setStartValue(100.0 * value);
        m_videoCutToolbar->videoPlayPro(100.0 * value);
    }
    // The cut bar, the row and the time item follow the segment's item.
    YwVideoConvertItem* item = m_videoCutToolbar->getItemInfo();
    uint64_t t = 0;
    if (item && SegmentTimeMath::timeFromFraction(item->m_duration, value, t)) {
        if (atEnd)
            item->setCutEnd(t);
        else
            item->setCutStart(t);
    }
    pauseSectionPlay();
}

void MainWindow::StartTimeChange(uint64_t t)
{
    // Asked through the cut bar, as a time typed into it; a row that stored it already changes nothing.
    m_videoCutToolbar->startTimeChange(t);
    followTypedStart(t);
}

void MainWindow::EndTimeChange(uint64_t t)
{
    m_videoCutToolbar->endTimeChange(t);
    followTypedEnd(t);
}

void MainWindow::followTypedStart(uint64_t wanted)
{
    // Typing passes through empty ranges on its way (a digit at a time); only where it ends counts, and
    // an empty range is never kept.
    keepCut();
    if (m_videoCutToolbar->getItemInfo())
        playAtRoomEdge(wanted, false);
    refreshThumbnail(m_videoItemDlg->getSelectItem());
    pauseSectionPlay();
}

void MainWindow::followTypedEnd(uint64_t wanted)
{
    keepCut();
    if (m_videoCutToolbar->getItemInfo())
        playAtRoomEdge(wanted, true);
    // The thumbnail shows the start, which has not moved.
    pauseSectionPlay();
}

void MainWindow::timeEditFinished()
{
    refuseEmptyCut();
}

void MainWindow::sliderMousePress()
{
    keepCut();
    m_videoPlayDlg->BeginAsyncSeek();
}

void MainWindow::sliderMouseRelease()
{
    m_videoPlayDlg->EndAsyncSeek();
    refuseEmptyCut();
    refreshThumbnail(m_videoItemDlg->getSelectItem());
}

void MainWindow::itemVideoImageChange()
{
    refreshThumbnail(m_videoItemDlg->getSelectItem());
}

void MainWindow::progressValueChanged(double value)
{
    m_videoPlayDlg->PlayProValueChange(value / 100);
    m_videoCutToolbar->videoPlayPro(value);
}

void MainWindow::OnBtnStartSet()
{
    keepCut();
    YwVideoConvertItem* item = m_videoCutToolbar->getItemInfo();
    uint64_t t = 0;
    if (!item || !m_videoCutToolbar->playTime(t))
        return;
    // The play position may lie left of the room the time line gives this segment.
    item->setCutStart(t);
    playAtRoomEdge(t, false);
    refuseEmptyCut();
}

void MainWindow::OnBtnEndSet()
{
    keepCut();
    YwVideoConvertItem* item = m_videoCutToolbar->getItemInfo();
    uint64_t t = 0;
    if (!item || !m_videoCutToolbar->playTime(t))
        return;
    item->setCutEnd(t);
    playAtRoomEdge(t, true);
    refuseEmptyCut();
}

void MainWindow::OnBtnAddItem()
{
    if (isSimpleMode() && !m_videoItemDlg->isWhetherAddItem()) {
        QYWMessageBox::ShowMessage(this,
            QObject::tr("Adding segment failed. Please drag segment to leave some space at the end \nor "
                        "switch to the \"Free Mode\"."),
            QLatin1String(ProductInfo::kProductTitle), QYWMessageBox::IconWarning, QYWMessageBox::ButtonsOk);
        return;
    }
    YwVideoConvertManager* manager = YwVideoConvertManager::getConvertManagerObject(nullptr);
    if (manager->GetItemCount() > 99)
        return;
    QVideoConvertItem* row = m_videoItemDlg->getSelectItem();
    YwVideoConvertItem* source = row ? row->getItemInfo() : nullptr;
    if (!source)
        return;
    source->m_bSelected = false;
    row->setMouseState(CListItemWgt::MouseNormal);
    row->ClickSelectChange(false);

    auto* item = new YwVideoConvertItem(nullptr);
    item->setVideoConvertItem(source, -1);
    item->setCoverImage(m_videoPlayDlg->getVideoImage(item->trimStart()));
    // The list numbers its items itself.
    manager->addConverItem(item, -1);
    m_videoItemDlg->addConvertItem(item);
    m_videoCutToolbar->setVideoItemInfo(item);
    if (!m_videoItemDlg->IsShowItem())
        m_videoItemDlg->OnBtnShowList();
}

void MainWindow::SelectItemChange()
{
    if (QVideoConvertItem* row = m_videoItemDlg->getSelectItem())
        m_videoCutToolbar->setVideoItemInfo(row->getItemInfo());
    keepCut();
    if (m_videoPlayDlg->IsPlayTrim())
        m_videoPlayDlg->StopPlaySection();
}

void MainWindow::OnPlayTrim()
{
    YwVideoConvertItem* item = m_videoCutToolbar->getItemInfo();
    if (!item) {
        m_videoCutToolbar->OnStopTrim();
        return;
    }
    if (m_videoPlayDlg->IsPlayTrim()) {
        m_videoPlayDlg->OnPlayVideo();
        return;
    }
    m_videoPlayDlg->SetTrimTime(item->trimStart(), item->trimEnd(), false);
    m_videoPlayDlg->PlaySection();
}

void MainWindow::OnPauseTrim()
{
    m_videoPlayDlg->OnPauseVideo();
}

void MainWindow::OnStopPlayTrim()
{
    YwVideoConvertItem* item = m_videoCutToolbar->getItemInfo();
    if (!m_videoPlayDlg->IsPlayTrim() && item)
        m_videoPlayDlg->SetTrimTime(item->trimStart(), item->trimEnd(), false);
    m_videoPlayDlg->OnPauseVideo();
    m_videoPlayDlg->setPlaySeekStart();
}

void MainWindow::IsAddVideoFile(bool bFile)
{
    if (bFile)
        return;
    m_videoPlayDlg->resetPlayDlg();
    m_videoCutToolbar->resetCutDlg();
}

void MainWindow::showVideoList(int changeH, bool Show)
{
    const int w = width();
    const int h = height();
    if (Show) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int available = screen ? screen->availableGeometry().height() : h + changeH;
        resize(w, std::min(available, h + changeH));
        setMinimumSize(710, 715);
    } else {
        setMinimumSize(710, 520);
        if (!isMaximized())
            resize(w, h - changeH);
    }
}

void MainWindow::RestoreDlg()
{
    m_videoItemDlg->setMinHeigtChange(m_nChangeH);
}
