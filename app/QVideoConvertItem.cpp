/*
 * Shows one segment's cut range in two editors and a bar, and passes requests for a new range on
 * to it. A request goes through m_range to the item, and the bar is then set from what the item
 * holds afterwards, which may differ from what was asked. Signals sent from here can lead to the
 * item's deletion, so the item is looked up again after them. Rows can also be dragged: the
 * dragged row's index travels as text, and the row dropped on checks it before asking for a swap.
 */
#include "QVideoConvertItem.h"
#include "ui_QVideoConvertItem.h"

#include "CutRangeEditor.h"

#include "AttributeSetting.h"
#include "FocusMark.h"
#include "QSkinImage.h"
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
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

// Marks a drag as a row of the list. startDrag writes it, and acceptRowDrag and dropFrom test for
// it, so the three must use the same string.
const char* const QVideoConvertItem::kMimeFormat = "application/x-dnditemdata";

namespace {

const QColor kLabelText(228, 228, 228);

} // namespace

QVideoConvertItem::QVideoConvertItem(QWidget* parent)
    : CListItemWgt(parent)
    , ui(new Ui_QVideoConvertItem)
{
    ui->setupUi(this);
    // Needs the editors that setupUi creates, and has to exist before OnInitCtrl connects to its
    // signals.
    m_range = new CutRangeEditor(ui->m_startTimeEdit, ui->m_endTimeEdit, this);
    setAttribute(Qt::WA_MouseTracking);
    // Equal minimum and maximum fix the row height at 48 px, which the vertical offsets in
    // resetControlLocation count on.
    setMinimumHeight(48);
    setMaximumHeight(48);
    OnInitCtrl();
    setAcceptDrops(true);
}

QVideoConvertItem::~QVideoConvertItem()
{
    // Frees the form object only; the widgets it points to are children of the row and are deleted
    // with it.
    delete ui;
}

void QVideoConvertItem::OnInitCtrl()
{
    ui->m_videoIconWidget->setAllImage(
        QSkinImage::resource("/image/CutListDlg/Video_icon.png"), nullptr, QString());
    ui->m_videoIconWidget->setMaximumSize(55, 45);

    ui->m_btnClose->setBtnImage(QSkinImage::resource("/image/CutListDlg/btn_delete.png"));
    ui->m_btnEdit->setBtnImage(QSkinImage::resource("/image/CutListDlg/btn_edit.png"));
    ui->m_btnClose->setToolTip(tr("Delete"));
    ui->m_btnEdit->setToolTip(tr("Edit"));

    for (QCustomTimeEdit* editor : { ui->m_startTimeEdit, ui->m_endTimeEdit })
        CutRangeEditor::styleEditor(editor);

    // Display only: no thumbs, no pulling.
    QDualSlider* bar = ui->m_TrimItemDSlider;
    bar->setBottomImage(QSkinImage::resource("/image/CutListDlg/trake_cut1.png"));
    bar->setTopImage(QSkinImage::resource("/image/CutListDlg/trake_cut2.png"));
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

    CutRangeEditor::styleLabel(ui->m_labStart);
    CutRangeEditor::styleLabel(ui->m_labEnd);

    // The editors work only in a selected row: setVideoItemInfo and ClickSelectChange enable them.
    ui->m_startTimeEdit->setEnabled(false);
    ui->m_endTimeEdit->setEnabled(false);
    connect(ui->m_btnClose, &QPushButton::clicked, this, &QVideoConvertItem::OnBtnDelete);
    // The main window hears a typed time first, to keep the range it replaces.
    connect(m_range, &CutRangeEditor::startTyped, this, &QVideoConvertItem::emitStartTimeChange);
    connect(m_range, &CutRangeEditor::endTyped, this, &QVideoConvertItem::emitEndTimeChange);
    // Qt runs the connections of one signal in the order they were made, so these two must stay
    // below the two relays above.
    connect(m_range, &CutRangeEditor::startTyped, this, &QVideoConvertItem::startTimeChange);
    connect(m_range, &CutRangeEditor::endTyped, this, &QVideoConvertItem::endTimeChange);
    connect(m_range, &CutRangeEditor::editFinished, this, &QVideoConvertItem::emitTimeEditFinished);
    connect(m_range, &CutRangeEditor::rangeChangedElsewhere, this, &QVideoConvertItem::showCut);
    connect(ui->m_btnEdit, &QPushButton::clicked, this, &QVideoConvertItem::emitEdit);
}

uint64_t QVideoConvertItem::duration() const
{
    return m_range->duration();
}

YwVideoConvertItem* QVideoConvertItem::getItemInfo() const
{
    return m_range->item();
}

void QVideoConvertItem::showBarStart(float percent)
{
    ui->m_TrimItemDSlider->setStartValue(percent);
}

void QVideoConvertItem::showBarEnd(float percent)
{
    ui->m_TrimItemDSlider->setEndValue(percent);
}

// Attaches the row to an item and refreshes all it shows. A null item leaves the previous one in
// place. An item already marked as selected makes the row announce itself with emitMousePress,
// just as a click does.
void QVideoConvertItem::setVideoItemInfo(YwVideoConvertItem* item)
{
    if (!item)
        return;
    // First, because setTrimTime and the steps after it find the item through m_range.
    m_range->setItem(item);
    setTrimTime(item->trimStart(), item->trimEnd());
    videoImgChange();
    // Read before the signal goes out, since the item may no longer exist afterwards.
    const bool selected = item->m_bSelected;
    if (selected) {
        setMouseState(MouseSelected);
        // Enabled before the signal, so its receivers already find the row in its selected state.
        ui->m_startTimeEdit->setEnabled(true);
        ui->m_endTimeEdit->setEnabled(true);
        emit emitMousePress();
    } else {
        setMouseState(MouseNormal);
        ui->m_startTimeEdit->setEnabled(false);
        ui->m_endTimeEdit->setEnabled(false);
    }
    // The selection signal may have let the list delete the item.
    if (!getItemInfo())
        return;
    if (!selected)
        getItemInfo()->m_bSelected = false;
    // Needs the item in place, as it also translates a label stored in it.
    retranslateUi();
    // Only a new row takes the output's default track choices; a swap or a refresh keeps the choices
    // the edit window made for the item.
    applyOutputSetting(!m_bShownItem);
    m_bShownItem = true;
}

// Does nothing without an item or while there are no shared settings, so a row can be built before
// either exists.
void QVideoConvertItem::applyOutputSetting(bool resetTracks)
{
    AttributeSetting* setting = AttributeSetting::shared();
    if (!getItemInfo() || !setting)
        return;
    getItemInfo()->setEditConfigBLossless(setting);
    getItemInfo()->setEditConfigFormat(setting);
    if (resetTracks)
        getItemInfo()->resetTrackData();
}

// Stores the range first and then draws from the item, so the editors and the bar show what
// storeCut left there rather than the raw arguments. Sends no signal of the row; trimTimeChanged
// is the variant that does.
void QVideoConvertItem::setTrimTime(uint64_t start, uint64_t end)
{
    YwVideoConvertItem* item = getItemInfo();
    if (!item)
        return;
    SegmentTimeMath::storeCut(*item, duration(), start, end);
    m_range->showRange();
    showCut();
}

void QVideoConvertItem::showCut()
{
    YwVideoConvertItem* item = getItemInfo();
    if (!item)
        return;
    const uint64_t d = duration();
    // End first, so a start beyond the old end is not held back; the start counts exact microseconds,
    // the end whole milliseconds.
    showBarEnd(100);
    showBarStart(SegmentTimeMath::percentExact(item->trimStart(), d, 0));
    showBarEnd(SegmentTimeMath::percentFromMs(item->trimEnd(), d, 100));
}

// Sets the range and announces both ends as stored. The end is read only after the start signal
// has returned, so it includes a change made by a receiver, and the item is checked again in case
// a receiver removed it.
void QVideoConvertItem::trimTimeChanged(uint64_t start, uint64_t end)
{
    if (!getItemInfo())
        return;
    setTrimTime(start, end);
    emit emitStartTimeChange(getItemInfo()->trimStart());
    if (getItemInfo())
        emit emitEndTimeChange(getItemInfo()->trimEnd());
}

void QVideoConvertItem::videoImgChange()
{
    if (!getItemInfo())
        return;
    // The same icon as in OnInitCtrl, now together with the item's cover picture.
    ui->m_videoIconWidget->setAllImage(
        QSkinImage::resource("/image/CutListDlg/Video_icon.png"), getItemInfo()->m_coverImage, QString());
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

// Keeps the flag in the item as well, so that setVideoItemInfo shows the same selection when the
// item is put into a row again. Sends no signal.
void QVideoConvertItem::ClickSelectChange(bool selected)
{
    ui->m_startTimeEdit->setEnabled(selected);
    ui->m_endTimeEdit->setEnabled(selected);
    if (getItemInfo())
        getItemInfo()->m_bSelected = selected;
}

// Takes a fraction of the source, 0 to 1, while the bar counts in percent. For 0.25 of a 40 s
// source 10 s is requested: if the item stores 10 s the bar goes to 25, and if it keeps 8 s the
// bar goes to 20.
void QVideoConvertItem::startValueChange(double fraction)
{
    uint64_t t = 0;
    if (!getItemInfo() || !SegmentTimeMath::timeFromFraction(duration(), fraction, t))
        return;
    m_range->requestStart(t);
    const uint64_t start = getItemInfo()->trimStart();
    // An accepted time uses the fraction itself, which spares the bar a rounding through the time;
    // otherwise the bar shows the stored start.
    showBarStart(start == t ? float(std::clamp(fraction, 0.0, 1.0) * 100)
                            : SegmentTimeMath::percentExact(start, duration(), 0));
}

// The counterpart of startValueChange for the end. A fraction that gives no time leaves the item
// and the bar as they are.
void QVideoConvertItem::endValueChange(double fraction)
{
    uint64_t t = 0;
    if (!getItemInfo() || !SegmentTimeMath::timeFromFraction(duration(), fraction, t))
        return;
    m_range->requestEnd(t);
    const uint64_t end = getItemInfo()->trimEnd();
    // The clamp keeps the bar within 0 to 100 even when the fraction lies outside 0 to 1.
    showBarEnd(end == t ? float(std::clamp(fraction, 0.0, 1.0) * 100)
                        : SegmentTimeMath::percentFromMs(end, duration(), 100));
}

// Runs for a time typed in the start editor, after the signal to the outside. The bar is set from
// the item, so a request that was not taken as asked does not leave the bar at the typed time.
void QVideoConvertItem::startTimeChange(uint64_t time)
{
    if (!getItemInfo())
        return;
    m_range->requestStart(time);
    showBarStart(SegmentTimeMath::percentFromMs(getItemInfo()->trimStart(), duration(), 0));
}

void QVideoConvertItem::endTimeChange(uint64_t time)
{
    if (!getItemInfo())
        return;
    m_range->requestEnd(time);
    showBarEnd(SegmentTimeMath::percentFromMs(getItemInfo()->trimEnd(), duration(), 100));
}

// For a change of output: unlike showing the item again, this also resets the audio and subtitle
// choices, so those made in the edit window are replaced by the defaults.
void QVideoConvertItem::UpdateData()
{
    applyOutputSetting(true);
}

void QVideoConvertItem::retranslateUi()
{
    // Before the texts below, since the form sets its own texts again and would overwrite them.
    ui->retranslateUi(this);
    ui->m_labStart->setText(tr("Start Time:"));
    ui->m_labEnd->setText(tr("End Time:"));
    // The labels must have their new widths before resetControlLocation, which places the
    // neighbouring controls by them.
    ui->m_labStart->adjustSize();
    ui->m_labEnd->adjustSize();
    ui->m_btnClose->setToolTip(tr("Delete"));
    ui->m_btnEdit->setToolTip(tr("Edit"));
    // This text is stored in the item and not in a widget, so the form's translation does not
    // reach it. The list may be empty, hence the check before taking entry 0.
    if (getItemInfo() && !getItemInfo()->m_editConfig.subtitleItems.isEmpty())
        getItemInfo()->m_editConfig.subtitleItems[0].label = tr("No Subtitle").toStdString();
    resetControlLocation();
}

// Places everything by hand around the middle of the row. The order matters: a label is placed
// from its editor, the end editor from its label, and the Edit button from the Delete button, so
// each reads a position that has just been set.
void QVideoConvertItem::resetControlLocation()
{
    const int w = width();
    const int h = height();
    const int c = w / 2;
    // Centres a child vertically: one of 24 px in a 48 px row gets y = 12. The callers add a small
    // offset.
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
    // Read before the new geometry is set. The getters give fractions and the setters take
    // percent, hence the factor 100.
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
    QPainter painter(this);
    FocusMark::paint(painter, this);
}

void QVideoConvertItem::resizeEvent(QResizeEvent* event)
{
    CListItemWgt::resizeEvent(event);
    resetControlLocation();
}

void QVideoConvertItem::mousePressEvent(QMouseEvent* event)
{
    // A click on the row, not into one of its controls, gives it the keys (Up and Down then move the
    // current row); Tab stops on its controls only. A click into an editor that passes the press on
    // leaves the focus the editor took.
    QWidget* focus = QApplication::focusWidget();
    // With no focus widget at all isAncestorOf answers false, so the row takes the focus then too.
    if (event->button() == Qt::LeftButton && focus != this && !isAncestorOf(focus))
        setFocus(Qt::MouseFocusReason);
    CListItemWgt::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->localPos().toPoint();
}

void QVideoConvertItem::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking also delivers moves without a button held; those must not start a drag.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Below the platform's drag distance the press still counts as a click, so a slightly shaky
    // hand does not start a drag.
    if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    startDrag();
}

// Packs the picture and the row's index into a drag and runs it. exec returns only when the drag
// has ended, so a swap caused by the drop has already been asked for by then.
void QVideoConvertItem::startDrag()
{
    QPixmap pixmap;
    // The cover may be missing or an empty image; the standard icon is dragged instead.
    if (getItemInfo() && getItemInfo()->m_coverImage && !getItemInfo()->m_coverImage->isNull())
        pixmap = QPixmap::fromImage(*getItemInfo()->m_coverImage);
    else
        pixmap = QSkinImage::loadPixmap(QSkinImage::resource("/image/CutListDlg/Video_icon.png"));
    // Dragged at its pixel size, whichever picture it is.
    pixmap.setDevicePixelRatio(1);

    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << pixmap;
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kMimeFormat), bytes);
    // dropFrom reads the dragged index from this text. The picture stored under kMimeFormat is not
    // read back there; only the presence of the format counts.
    mime->setText(QString::number(getItemInfo() ? getItemInfo()->Index() : 0));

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
    // A row over itself is taken as a move. For another receiver the proposed action is kept,
    // which exec in startDrag sets to copy by default.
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

// Emits only after all checks have passed. With three items, text "2" dropped on the row of item 0
// emits (2, 0), while "3" is refused. A row dropped on itself passes too, with both indexes equal.
bool QVideoConvertItem::dropFrom(const QMimeData* mime, const QObject* source)
{
    if (!mime || !mime->hasFormat(QLatin1String(kMimeFormat)) || !getItemInfo())
        return false;
    // Only a row of this same list may reorder it.
    const auto* row = qobject_cast<const QVideoConvertItem*>(source);
    // The source is null for a drag from another application, and the cast then gives null as
    // well. Rows of one list have the same parent widget.
    if (!row || row->parentWidget() != parentWidget())
        return false;
    // toInt returns 0 for text that is not a number, and 0 is a valid index, so the flag has to be
    // tested too.
    bool number = false;
    const int from = mime->text().trimmed().toInt(&number);
    const int count = YwVideoConvertManager::getConvertManagerObject(nullptr)->GetItemCount();
    const int to = getItemInfo()->Index();
    if (!number || from < 0 || from >= count || to < 0 || to >= count)
        return false;
    emit emitSwapItem(from, to);
    return true;
}

void QVideoConvertItem::dropEvent(QDropEvent* event)
{
    // The swap is asked for inside dropFrom, before the event is accepted; a refused drop is
    // ignored so that the drag's source sees it was not taken.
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
