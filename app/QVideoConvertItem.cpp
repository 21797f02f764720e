#include "QVideoConvertItem.h"
#include "ui_QVideoConvertItem.h"

#include "AttributeSetting.h"
#include "QIAnyUtil.h"
#include "QTimeEditEx.h"
#include "SegmentTimeMath.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QByteArray>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

const char* const QVideoConvertItem::kMimeFormat = "application/x-dnditemdata";

namespace {

const QColor kLabelText(228, 228, 228);

QString res(const char* path)
{
    return QIAnyUtil::getResourcePath() + QLatin1String(path);
}

} // namespace

QVideoConvertItem::QVideoConvertItem(QWidget* parent)
    : CListItemWgt(parent)
    , ui(new Ui_QVideoConvertItem)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_MouseTracking);
    setMinimumHeight(48);
    setMaximumHeight(48);
    OnInitCtrl();
    setAcceptDrops(true);
}

QVideoConvertItem::~QVideoConvertItem()
{
    delete ui;
}

void QVideoConvertItem::OnInitCtrl()
{
    ui->m_videoIconWidget->setAllImage(res("/image/CutListDlg/Video_icon.png"), nullptr, QString());
    ui->m_videoIconWidget->setMaximumSize(55, 45);

    ui->m_btnClose->setBtnImage(res("/image/CutListDlg/btn_delete.png"));
    ui->m_btnEdit->setBtnImage(res("/image/CutListDlg/btn_edit.png"));
    ui->m_btnClose->setToolTip(tr("Delete"));
    ui->m_btnEdit->setToolTip(tr("Edit"));

    for (QCustomTimeEdit* editor : { ui->m_startTimeEdit, ui->m_endTimeEdit }) {
        editor->setImageForRect(res("/image/Common_bg/spin_rect.png"), QRect(0, 0, 138, 24));
        editor->setUpAndDownBtnImage(
            res("/image/Common_bg/btn_up.png"), res("/image/Common_bg/btn_down.png"));
        editor->setBtnMode(false);
        editor->setEditColor(kLabelText, kLabelText);
    }

    // Display only: no thumbs, no pulling.
    QDualSlider* bar = ui->m_TrimItemDSlider;
    bar->setBottomImage(res("/image/CutListDlg/trake_cut1.png"));
    bar->setTopImage(res("/image/CutListDlg/trake_cut2.png"));
    bar->setStartBtnImage(QString(), 0);
    bar->setEndBtnImage(QString());
    bar->setEnabledPull(false);
    bar->setCircle(true);
    bar->setCircleLenght(5);
    bar->setPlayValue(0, false);
    bar->move(10, 10);
    bar->setStartValue(0);
    bar->setEndValue(100);
    bar->setMaximumHeight(7);

    for (QLabel* label : { ui->m_labStart, ui->m_labEnd }) {
        QFont font = label->font();
        font.setFamily(QStringLiteral("Tahoma"));
        font.setPixelSize(12);
        label->setFont(font);
        QPalette palette;
        palette.setColor(QPalette::All, QPalette::WindowText, kLabelText);
        label->setPalette(palette);
    }

    ui->m_startTimeEdit->setEnabled(false);
    ui->m_endTimeEdit->setEnabled(false);
    connect(ui->m_btnClose, &QPushButton::clicked, this, &QVideoConvertItem::OnBtnDelete);
    connect(
        ui->m_startTimeEdit, &QCustomTimeEdit::emitTimeChange, this, &QVideoConvertItem::emitStartTimeChange);
    connect(ui->m_endTimeEdit, &QCustomTimeEdit::emitTimeChange, this, &QVideoConvertItem::emitEndTimeChange);
    connect(ui->m_startTimeEdit, &QCustomTimeEdit::emitTimeChange, this, &QVideoConvertItem::startTimeChange);
    connect(ui->m_endTimeEdit, &QCustomTimeEdit::emitTimeChange, this, &QVideoConvertItem::endTimeChange);
    for (QCustomTimeEdit* editor : { ui->m_startTimeEdit, ui->m_endTimeEdit })
        connect(editor->editor(), &QAbstractSpinBox::editingFinished, this,
            &QVideoConvertItem::emitTimeEditFinished);
    connect(ui->m_btnEdit, &QPushButton::clicked, this, &QVideoConvertItem::emitEdit);
}

uint64_t QVideoConvertItem::duration() const
{
    return m_itemInfo ? m_itemInfo->m_duration : 0;
}

void QVideoConvertItem::limitEditors()
{
    ui->m_startTimeEdit->setTimeRange(0, m_itemInfo->m_TrimEndTime);
    ui->m_endTimeEdit->setTimeRange(m_itemInfo->m_TrimStartTime, duration());
}

void QVideoConvertItem::showBarStart(float percent)
{
    ui->m_TrimItemDSlider->setStartValue(percent);
}

void QVideoConvertItem::showBarEnd(float percent)
{
    ui->m_TrimItemDSlider->setEndValue(percent);
}

void QVideoConvertItem::setVideoItemInfo(YwVideoConvertItem* item)
{
    if (!item)
        return;
    if (m_itemInfo)
        disconnect(m_itemInfo, &YwVideoConvertItem::cutRangeChanged, this, &QVideoConvertItem::showCut);
    m_itemInfo = item;
    connect(item, &YwVideoConvertItem::cutRangeChanged, this, &QVideoConvertItem::showCut);
    setTrimTime(item->m_TrimStartTime, item->m_TrimEndTime);
    videoImgChange();
    const bool selected = item->m_bSelected;
    if (selected) {
        setMouseState(MouseSelected);
        ui->m_startTimeEdit->setEnabled(true);
        ui->m_endTimeEdit->setEnabled(true);
        emit emitMousePress();
    } else {
        setMouseState(MouseNormal);
        ui->m_startTimeEdit->setEnabled(false);
        ui->m_endTimeEdit->setEnabled(false);
    }
    // The selection signal may have let the list delete the item.
    if (!m_itemInfo)
        return;
    if (!selected)
        m_itemInfo->m_bSelected = false;
    retranslateUi();
    // Only a new row takes the output's default track choices; a swap or a refresh keeps the choices
    // the edit window made for the item.
    applyOutputSetting(!m_bShownItem);
    m_bShownItem = true;
}

void QVideoConvertItem::applyOutputSetting(bool resetTracks)
{
    AttributeSetting* setting = AttributeSetting::shared();
    if (!m_itemInfo || !setting)
        return;
    m_itemInfo->setEditConfigBLossless(setting);
    m_itemInfo->setEditConfigFormat(setting);
    if (resetTracks)
        m_itemInfo->resetTrackData();
}

void QVideoConvertItem::setTrimTime(uint64_t start, uint64_t end)
{
    if (!m_itemInfo)
        return;
    m_bStoring = true;
    SegmentTimeMath::storeCut(*m_itemInfo, duration(), start, end);
    m_bStoring = false;
    showCut();
}

void QVideoConvertItem::storeStart(uint64_t start)
{
    // The row shows its own change itself, as each control needs it.
    m_bStoring = true;
    m_itemInfo->setCutStart(SegmentTimeMath::clampStart(start, m_itemInfo->m_TrimEndTime));
    m_bStoring = false;
}

void QVideoConvertItem::storeEnd(uint64_t end)
{
    m_bStoring = true;
    m_itemInfo->setCutEnd(SegmentTimeMath::clampEnd(end, m_itemInfo->m_TrimStartTime, duration()));
    m_bStoring = false;
}

void QVideoConvertItem::showCut()
{
    if (m_bStoring || !m_itemInfo)
        return;
    const uint64_t d = duration();
    const uint64_t cutStart = m_itemInfo->m_TrimStartTime;
    const uint64_t cutEnd = m_itemInfo->m_TrimEndTime;
    limitEditors();
    ui->m_endTimeEdit->setCurrentTime(cutEnd);
    ui->m_startTimeEdit->setCurrentTime(cutStart);
    // End first, so a start beyond the old end is not held back; the start counts exact microseconds,
    // the end whole milliseconds.
    showBarEnd(100);
    showBarStart(SegmentTimeMath::percentExact(cutStart, d, 0));
    showBarEnd(SegmentTimeMath::percentFromMs(cutEnd, d, 100));
}

void QVideoConvertItem::trimTimeChanged(uint64_t start, uint64_t end)
{
    if (!m_itemInfo)
        return;
    setTrimTime(start, end);
    emit emitStartTimeChange(m_itemInfo->m_TrimStartTime);
    if (m_itemInfo)
        emit emitEndTimeChange(m_itemInfo->m_TrimEndTime);
}

void QVideoConvertItem::videoImgChange()
{
    if (!m_itemInfo)
        return;
    ui->m_videoIconWidget->setAllImage(
        res("/image/CutListDlg/Video_icon.png"), m_itemInfo->m_coverImage, QString());
    ui->m_videoIconWidget->repaint();
}

void QVideoConvertItem::OnClickItem()
{
    emit emitMousePress();
}

void QVideoConvertItem::OnBtnDelete()
{
    emit emitDelete();
}

void QVideoConvertItem::ClickSelectChange(bool selected)
{
    ui->m_startTimeEdit->setEnabled(selected);
    ui->m_endTimeEdit->setEnabled(selected);
    if (m_itemInfo)
        m_itemInfo->m_bSelected = selected;
}

void QVideoConvertItem::startValueChange(double fraction)
{
    uint64_t t = 0;
    if (!m_itemInfo || !SegmentTimeMath::timeFromFraction(duration(), fraction, t))
        return;
    const uint64_t start = SegmentTimeMath::clampStart(t, m_itemInfo->m_TrimEndTime);
    storeStart(start);
    ui->m_startTimeEdit->setCurrentTime(start);
    limitEditors();
    showBarStart(start == t ? float(std::clamp(fraction, 0.0, 1.0) * 100)
                            : SegmentTimeMath::percentExact(start, duration(), 0));
}

void QVideoConvertItem::endValueChange(double fraction)
{
    uint64_t t = 0;
    if (!m_itemInfo || !SegmentTimeMath::timeFromFraction(duration(), fraction, t))
        return;
    const uint64_t end = SegmentTimeMath::clampEnd(t, m_itemInfo->m_TrimStartTime, duration());
    storeEnd(end);
    limitEditors();
    ui->m_endTimeEdit->setCurrentTime(end);
    showBarEnd(end == t ? float(std::clamp(fraction, 0.0, 1.0) * 100)
                        : SegmentTimeMath::percentFromMs(end, duration(), 100));
}

void QVideoConvertItem::startTimeChange(uint64_t time)
{
    if (!m_itemInfo)
        return;
    storeStart(time);
    const uint64_t start = m_itemInfo->m_TrimStartTime;
    limitEditors();
    ui->m_startTimeEdit->setCurrentTime(start);
    showBarStart(SegmentTimeMath::percentFromMs(start, duration(), 0));
}

void QVideoConvertItem::endTimeChange(uint64_t time)
{
    if (!m_itemInfo)
        return;
    storeEnd(time);
    const uint64_t end = m_itemInfo->m_TrimEndTime;
    limitEditors();
    ui->m_endTimeEdit->setCurrentTime(end);
    showBarEnd(SegmentTimeMath::percentFromMs(end, duration(), 100));
}

void QVideoConvertItem::UpdateData()
{
    applyOutputSetting(true);
}

void QVideoConvertItem::retranslateUi()
{
    ui->retranslateUi(this);
    ui->m_labStart->setText(tr("Start Time:"));
    ui->m_labEnd->setText(tr("End Time:"));
    ui->m_labStart->adjustSize();
    ui->m_labEnd->adjustSize();
    ui->m_btnClose->setToolTip(tr("Delete"));
    ui->m_btnEdit->setToolTip(tr("Edit"));
    if (m_itemInfo && !m_itemInfo->m_editConfig.subtitleItems.isEmpty())
        m_itemInfo->m_editConfig.subtitleItems[0].label = tr("No Subtitle").toStdString();
    resetControlLocation();
}

void QVideoConvertItem::resetControlLocation()
{
    const int w = width();
    const int h = height();
    const int c = w / 2;
    auto v = [h](const QWidget* child) { return (h - child->height()) / 2; };

    QCustomTimeEdit* startEdit = ui->m_startTimeEdit;
    QCustomTimeEdit* endEdit = ui->m_endTimeEdit;
    startEdit->move(c - startEdit->width() - 10, v(startEdit) - 5);
    ui->m_labStart->move(startEdit->x() - ui->m_labStart->width() - 10, v(ui->m_labStart) - 5);
    ui->m_labEnd->move(c + 10, v(ui->m_labEnd) - 5);
    endEdit->move(ui->m_labEnd->x() + ui->m_labEnd->width() + 9, v(endEdit) - 5);
    ui->m_btnClose->move(w - ui->m_btnClose->width() - 20, v(ui->m_btnClose) - 6);
    ui->m_btnEdit->move(ui->m_btnClose->x() - ui->m_btnEdit->width() - 10, v(ui->m_btnEdit) - 6);
    ui->m_videoIconWidget->move(6, v(ui->m_videoIconWidget));

    QDualSlider* bar = ui->m_TrimItemDSlider;
    const float start = bar->getStartValue() * 100;
    const float end = bar->getEndValue() * 100;
    const int iconWidth = ui->m_videoIconWidget->width();
    // The bar's maximum height cuts the 20 px to 7.
    bar->setGeometry(iconWidth + 16, v(bar) + 15, w - iconWidth - 36, 20);
    // End out of the way first, so neither thumb is held back by the other's old pixel position.
    bar->setEndValue(100);
    bar->setStartValue(start);
    bar->setEndValue(end);
}

void QVideoConvertItem::paintEvent(QPaintEvent*)
{
    paintBackground();
}

void QVideoConvertItem::resizeEvent(QResizeEvent* event)
{
    CListItemWgt::resizeEvent(event);
    resetControlLocation();
}

void QVideoConvertItem::mousePressEvent(QMouseEvent* event)
{
    CListItemWgt::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->localPos().toPoint();
}

void QVideoConvertItem::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    startDrag();
}

void QVideoConvertItem::startDrag()
{
    QPixmap pixmap;
    if (m_itemInfo && m_itemInfo->m_coverImage && !m_itemInfo->m_coverImage->isNull())
        pixmap = QPixmap::fromImage(*m_itemInfo->m_coverImage);
    else
        pixmap = QPixmap(res("/image/CutListDlg/Video_icon.png"));

    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << pixmap;
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kMimeFormat), bytes);
    mime->setText(QString::number(m_itemInfo ? m_itemInfo->Index() : 0));

    // The row is the drag's parent, so a drop sees the row as its source.
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(0, 0));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    drag->deleteLater();
}

bool QVideoConvertItem::acceptRowDrag(QDropEvent* event, const QObject* receiver)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kMimeFormat))) {
        event->ignore();
        return false;
    }
    if (event->source() == receiver) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
    return true;
}

void QVideoConvertItem::dragEnterEvent(QDragEnterEvent* event)
{
    acceptRowDrag(event, this);
}

bool QVideoConvertItem::dropFrom(const QMimeData* mime, const QObject* source)
{
    if (!mime || !mime->hasFormat(QLatin1String(kMimeFormat)) || !m_itemInfo)
        return false;
    // Only a row of this same list may reorder it.
    const auto* row = qobject_cast<const QVideoConvertItem*>(source);
    if (!row || row->parentWidget() != parentWidget())
        return false;
    bool number = false;
    const int from = mime->text().trimmed().toInt(&number);
    const int count = YwVideoConvertManager::getConvertManagerObject(nullptr)->GetItemCount();
    const int to = m_itemInfo->Index();
    if (!number || from < 0 || from >= count || to < 0 || to >= count)
        return false;
    emit emitSwapItem(from, to);
    return true;
}

void QVideoConvertItem::dropEvent(QDropEvent* event)
{
    if (!dropFrom(event->mimeData(), event->source())) {
        event->ignore();
        return;
    }
    if (event->source() == this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}
