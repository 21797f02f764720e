#include "QVideoCutManageDlg.h"

#include "NorvaCodec.h"
#include "ProductInfo.h"
#include "QButtonListDlg.h"
#include "QCheckButton.h"
#include "QConverterObject.h"
#include "QConverterOperate.h"
#include "QIAnyUtil.h"
#include "QImageButton.h"
#include "QImageButtonEx.h"
#include "QSimpleTimeLine.h"
#include "QSliderCtrlBtn.h"
#include "QVideoConvertItem.h"
#include "QVideoSettingXml.h"
#include "QYWMessageBox.h"
#include "SegmentFitting.h"
#include "SegmentListLook.h"
#include "ShowMessage.h"
#include "StripPicture.h"
#include "StyleScrollBar.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"
#include "qSliderCtrl.h"
#include "ui_QVideoCutManageDlg.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

const char* const kRowMime = "application/x-dnditemdata";

const int kStripSlots = 10;

QString res(const char* path)
{
    return QIAnyUtil::getResourcePath() + QLatin1String(path);
}

YwVideoConvertManager* itemList()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

} // namespace

QVideoCutManageDlg::QVideoCutManageDlg(QWidget* parent)
    : QImageWidget(parent)
    , ui(new Ui_QVideoCutManageDlg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    TimeItemInfo::registerMetaType();

    m_buttonListDlg = new QButtonListDlg(this);
    connect(m_buttonListDlg, SIGNAL(ClickIndex(int)), this, SLOT(OnClickItem(int)));
    m_buttonListDlg->show();
    m_infoHandle = NcCreate_Info(-1);

    m_timeLine = new QSimpleTimeLine(this);
    m_timeLine->setSliderButtonImageAndPos(res("/image/CutListDlg/btn_silder_proess.png"), 4);
    connect(m_timeLine, SIGNAL(emitTimeItemInfoChange(TimeItemInfo, int, bool)), this,
        SLOT(timeItemInfoChange(TimeItemInfo, int, bool)));
    connect(m_timeLine, SIGNAL(emitDeleteFile(int)), this, SLOT(lineDeleteFile(int)));
    connect(
        m_timeLine, SIGNAL(emitProgressValueChanged(double)), this, SIGNAL(emitProgressValueChanged(double)));
    connect(m_timeLine, SIGNAL(emitMousePress()), this, SIGNAL(emitTimeLineMousePress()));
    connect(m_timeLine, SIGNAL(emitMouseRelease()), this, SIGNAL(emitTimeLineMouseRelease()));
    connect(this, SIGNAL(seedLineImage(QImage, int)), this, SLOT(lineImage(QImage, int)));

    initButtons();
    // Collapsed until the list is shown.
    setMinimumHeight(m_nTitleHeight);
    setMaximumHeight(m_nTitleHeight);

    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_TranslucentBackground);
    setAcceptDrops(true);
    qRegisterMetaType<YwVideoConvertItem*>("YwVideoConvertItem*");

    // The list area is the panel's own layout below the header band.
    setLayout(ui->m_verticalLayout);
    ui->m_verticalLayout->setContentsMargins(10, SegmentListLook::kHeaderHeight, 10, 10);
    ui->verticalLayoutWidget->hide();
    ui->scrollArea->setFrameShape(QFrame::NoFrame);
    QPalette palette = ui->m_scrollAreaWidget->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(32, 32, 32));
    ui->m_scrollAreaWidget->setPalette(palette);
    ui->m_scrollAreaWidget->setAutoFillBackground(true);
    auto* bar = new StyleScrollBar(ui->scrollArea);
    bar->setImageUpallow(res("/image/ScrollBar/btn_up.png"), res("/image/ScrollBar/btn_up2.png"));
    bar->setImageDownallow(res("/image/ScrollBar/btn_down.png"), res("/image/ScrollBar/btn_down2.png"));
    ui->scrollArea->setVerticalScrollBar(bar);
    ui->m_scrollAreaWidget->setLayout(ui->m_ConvertLayout);
    ui->verticalLayoutWidget_2->hide();
    ui->m_listLayout->setContentsMargins(5, 2, 5, 2);
    ui->m_listLayout->setSpacing(2);
    ui->scrollArea->hide();

    m_bStyleLine
        = QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N") == QLatin1String("Y");
    ui->m_btnDelete->setEnabled(false);
    ui->m_btnEdit->setEnabled(false);
    showModeTools(m_bShowItem);
    m_timeLine->hide();
}

QVideoCutManageDlg::~QVideoCutManageDlg()
{
    // The worker reads the panel's flags and emits through it: it ends before anything goes.
    stopStripWorker();
    m_selectItem = nullptr;
    qDeleteAll(m_convertItemList);
    m_convertItemList.clear();
    delete m_converterObject;
    m_converterObject = nullptr;
    delete m_timeLine;
    m_timeLine = nullptr;
    if (m_infoHandle) {
        NcClose_Info(m_infoHandle);
        NcRelease_Info(m_infoHandle);
    }
    delete ui;
}

void QVideoCutManageDlg::initButtons()
{
    SegmentListLook::dressControls(*ui);
    connect(ui->m_btnAddItem, SIGNAL(clicked()), this, SIGNAL(emitBtnAdd()));
    const std::pair<QAbstractButton*, const char*> clicks[] = {
        { ui->m_btnShowList, SLOT(OnBtnShowList()) },
        { ui->m_btnHideList, SLOT(OnBtnHideList()) },
        { ui->m_btnDelete, SLOT(OnDelete()) },
        { ui->m_btnEdit, SLOT(OnEdit()) },
        { ui->m_btnStyleLine, SLOT(OnStyleLine()) },
        { ui->m_btnStyleList, SLOT(OnStyleList()) },
        { ui->m_btnUp, SLOT(OnBtnUp()) },
        { ui->m_btnDown, SLOT(OnBtnDown()) },
        { ui->m_btnOpen, SLOT(OnBtnOpen()) },
    };
    for (const auto& click : clicks)
        connect(click.first, SIGNAL(clicked()), this, click.second);
    connect(ui->m_btnSize, SIGNAL(mouseMoveY(QMouseEvent*, int)), this,
        SLOT(btnSizeMouseMove(QMouseEvent*, int)));
    connect(ui->m_btnSize, SIGNAL(mouseDownY(QMouseEvent*, int)), this,
        SLOT(btnSizeMouseDown(QMouseEvent*, int)));
    retranslateUi();
    OnBtnHideList();
    ui->m_btnAddItem->setEnabled(false);
}

void QVideoCutManageDlg::retranslateUi()
{
    ui->m_btnUp->setToolTip(tr("Move Up"));
    ui->m_btnDown->setToolTip(tr("Move Down"));
    ui->m_btnOpen->setToolTip(tr("Open The Output Folder"));
    ui->m_btnAddItem->setToolTip(tr("Add Segment"));
    ui->m_btnShowList->setToolTip(tr("Show Segment List"));
    ui->m_btnHideList->setToolTip(tr("Hide Segment List"));
    ui->m_btnDelete->setToolTip(tr("Delete"));
    ui->m_btnEdit->setToolTip(tr("Edit"));
    ui->m_btnStyleLine->setToolTip(tr("Simple Mode"));
    ui->m_btnStyleList->setToolTip(tr("Free Mode"));
    ui->m_chkMerger->setText(tr("Merge Segments"));
    SegmentListLook::fitCheckText(*ui->m_chkMerger);
    for (QVideoConvertItem* row : qAsConst(m_convertItemList))
        row->retranslateUi();
}

// ---- list shown or hidden, height ----

void QVideoCutManageDlg::updateStripVisibility()
{
    const bool hide = m_bShowItem || m_bConverting || m_buttonListDlg->getItemCount() < 2;
    m_buttonListDlg->setVisible(!hide);
}

void QVideoCutManageDlg::showModeTools(bool listShown)
{
    // The toggle offers the other mode. Edit and Delete act on the time line's selection, the move
    // buttons on the rows' order: each mode's tools show with the list only.
    ui->m_btnStyleLine->setVisible(!m_bStyleLine);
    ui->m_btnStyleList->setVisible(m_bStyleLine);
    ui->m_btnDelete->setVisible(m_bStyleLine && listShown);
    ui->m_btnEdit->setVisible(m_bStyleLine && listShown);
    ui->m_btnUp->setVisible(!m_bStyleLine && listShown);
    ui->m_btnDown->setVisible(!m_bStyleLine && listShown);
}

void QVideoCutManageDlg::OnBtnShowList()
{
    ui->m_btnShowList->hide();
    ui->m_btnHideList->show();
    ui->m_btnSize->show();
    m_buttonListDlg->hide();
    ui->m_btnStyleLine->setEnabled(true);
    ui->m_btnStyleList->setEnabled(true);
    showModeTools(true);
    if (!m_bShowItem) {
        m_bShowItem = true;
        const int h = m_nTitleHeight + m_nListHeight + m_nChangeHeight;
        setMinimumHeight(h);
        setMaximumHeight(h);
        emit emitChangeHeight(m_nListHeight + m_nChangeHeight, true);
    }
    placeHeader();
    update();
}

void QVideoCutManageDlg::OnBtnHideList()
{
    ui->m_btnShowList->show();
    ui->m_btnHideList->hide();
    ui->m_btnSize->hide();
    ui->m_btnStyleLine->setEnabled(false);
    ui->m_btnStyleList->setEnabled(false);
    showModeTools(false);
    if (m_bShowItem) {
        m_bShowItem = false;
        setMinimumHeight(m_nTitleHeight);
        setMaximumHeight(m_nTitleHeight);
        emit emitChangeHeight(m_nListHeight + m_nChangeHeight, false);
    }
    updateStripVisibility();
    placeHeader();
    update();
}

int QVideoCutManageDlg::playerSpareHeight() const
{
    // Asked of the main window by name, so the panel does not depend on it; whichever ancestor has it
    // answers, as the main window's form may nest the panel deeper than its central widget.
    for (QObject* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (ancestor->metaObject()->indexOfMethod("getPlayDlgVariableH()") < 0)
            continue;
        int spare = 0;
        QMetaObject::invokeMethod(
            ancestor, "getPlayDlgVariableH", Qt::DirectConnection, Q_RETURN_ARG(int, spare));
        return spare;
    }
    return 0;
}

void QVideoCutManageDlg::btnSizeMouseDown(QMouseEvent*, int y)
{
    const int l = m_nTitleHeight + m_nListHeight;
    m_nPressY = y + mapToGlobal(QPoint(0, 0)).y() + 10;
    m_nShrinkLimit = std::max(0, height() - l);
    m_nGrowLimit = std::max(0, playerSpareHeight());
    m_nChangeHeight = height() - l;
}

void QVideoCutManageDlg::btnSizeMouseMove(QMouseEvent* event, int)
{
    if (!event)
        return;
    const int l = m_nTitleHeight + m_nListHeight;
    const int d = qRound(event->screenPos().y()) - m_nPressY;
    int h = 0;
    if (d > 0) {
        h = d > m_nShrinkLimit ? l : l + m_nChangeHeight - d;
    } else {
        h = -d > m_nGrowLimit ? l + m_nChangeHeight + m_nGrowLimit : l + m_nChangeHeight - d;
    }
    setMinimumHeight(h);
    setMaximumHeight(h);
    if (d <= 0)
        m_nShrinkLimit = std::max(0, h - l);
}

void QVideoCutManageDlg::setMinHeigtChange(int h)
{
    m_nChangeHeight = h;
    if (!ui->m_btnHideList->isHidden()) {
        const int total = m_nTitleHeight + m_nListHeight + h;
        setMinimumHeight(total);
        setMaximumHeight(total);
    }
}

// ---- rows ----

void QVideoCutManageDlg::addConvertItem(YwVideoConvertItem* item)
{
    if (!item)
        return;
    if (m_bStyleLine && m_timeLine->isAddItem()) {
        const TimeItemInfo info = m_timeLine->getCanAddTimeItemInfo();
        SegmentFitting::takeRange(item, info);
        m_timeLine->addTrimTime(info);
        emit sendPlayProToPlay(item->m_TrimStartTime);
    }
    auto* row = new QVideoConvertItem(ui->m_scrollAreaWidget);
    m_convertItemList.append(row);
    row->setVideoItemInfo(item);
    connect(row, SIGNAL(emitMousePress()), this, SLOT(respondMouseStateEmit()));
    connect(row, SIGNAL(emitDelete()), this, SLOT(respondDeleteEmit()));
    connect(row, SIGNAL(emitEdit()), this, SLOT(respondEditEmit()));
    connect(row, SIGNAL(emitStartTimeChange(uint64_t)), this, SLOT(StartTimeChange(uint64_t)));
    connect(row, SIGNAL(emitEndTimeChange(uint64_t)), this, SLOT(EndTimeChange(uint64_t)));
    connect(row, SIGNAL(emitSwapItem(int, int)), this, SLOT(swapItemValue(int, int)));
    connect(this, SIGNAL(emitFormatChanged()), row, SLOT(UpdateData()));
    if (item->m_bSelected)
        m_selectItem = row;
    ui->m_listLayout->addWidget(row);
    m_buttonListDlg->addBtnItem(true);
    ListSetToCtrl();
    updateStripVisibility();
    changeSortBtn();
}

void QVideoCutManageDlg::ListSetToCtrl()
{
    const bool any = !m_convertItemList.isEmpty();
    if (m_bStyleLine) {
        ui->scrollArea->hide();
        m_timeLine->show();
        ui->m_btnAddItem->setEnabled(any);
        emit seedIsAddItem(any);
        const bool items = m_timeLine->count() > 0;
        ui->m_btnDelete->setEnabled(items);
        ui->m_btnEdit->setEnabled(items);
        return;
    }
    m_timeLine->hide();
    ui->scrollArea->setVisible(any);
    ui->m_btnAddItem->setEnabled(any);
    emit seedIsAddItem(any);
}

void QVideoCutManageDlg::changeSortBtn()
{
    const int n = m_convertItemList.size();
    if (n == 0) {
        ui->m_btnUp->setEnabled(false);
        ui->m_btnDown->setEnabled(false);
        return;
    }
    const int k = m_convertItemList.indexOf(m_selectItem);
    if (!m_selectItem || k < 0)
        return;
    if (k == 0) {
        ui->m_btnUp->setEnabled(false);
        ui->m_btnDown->setEnabled(n >= 2);
    } else if (k == n - 1) {
        ui->m_btnDown->setEnabled(false);
        ui->m_btnUp->setEnabled(n >= 2);
    } else {
        ui->m_btnUp->setEnabled(true);
        ui->m_btnDown->setEnabled(true);
    }
}

void QVideoCutManageDlg::selectRow(QVideoConvertItem* row, bool withTimeItem)
{
    for (int i = 0; i < m_convertItemList.size(); ++i) {
        QVideoConvertItem* r = m_convertItemList.at(i);
        if (r == row) {
            r->setMouseState(CListItemWgt::MouseSelected);
            r->ClickSelectChange(true);
            m_buttonListDlg->setCurrItem(i);
            if (withTimeItem && m_bStyleLine)
                m_timeLine->selectedTimeItemIndex(i);
        } else {
            r->setMouseState(CListItemWgt::MouseNormal);
            r->ClickSelectChange(false);
        }
    }
    m_selectItem = row;
}

void QVideoCutManageDlg::respondMouseStateEmit()
{
    auto* row = qobject_cast<QVideoConvertItem*>(sender());
    if (!row || row == m_selectItem || !m_convertItemList.contains(row))
        return;
    selectRow(row, false);
    emit emitSelectItemChange();
    changeSortBtn();
}

void QVideoCutManageDlg::OnClickItem(int index)
{
    if (index < 0 || index >= m_convertItemList.size())
        return;
    QVideoConvertItem* row = m_convertItemList.at(index);
    row->setMouseState(CListItemWgt::MouseSelected);
    row->OnClickItem();
    if (m_bStyleLine)
        m_timeLine->selectedTimeItemIndex(index);
}

void QVideoCutManageDlg::respondDeleteEmit()
{
    m_deleteItem = qobject_cast<QVideoConvertItem*>(sender());
    OnBarbtnDelete();
    changeSortBtn();
    if (itemList()->GetItemCount() == 0)
        OnBtnHideList();
}

void QVideoCutManageDlg::removeRowAt(int k)
{
    QVideoConvertItem* row = m_convertItemList.takeAt(k);
    ui->m_listLayout->removeWidget(row);
    if (row == m_deleteItem)
        m_deleteItem = nullptr;
    delete row;
    // The item goes after its row; anything still showing it (the cut bar) holds it weakly and reads
    // it as gone.
    itemList()->DeleteItemAt(k);
}

void QVideoCutManageDlg::afterLastRowGone()
{
    emit emitStopPlay();
    m_buttonListDlg->hide();
    ListSetToCtrl();
}

void QVideoCutManageDlg::OnBarbtnDelete()
{
    if (!m_deleteItem)
        return;
    const int k = m_convertItemList.indexOf(m_deleteItem);
    if (k >= 0) {
        const int n = m_convertItemList.size();
        m_buttonListDlg->deleteBtn(k);
        ui->m_listLayout->removeWidget(m_deleteItem);
        bool selectionMoved = false;
        if (m_deleteItem == m_selectItem) {
            m_selectItem = nullptr;
            if (n >= 2) {
                QVideoConvertItem* next = m_convertItemList.at(k == 0 ? 1 : k - 1);
                next->ClickSelectChange(true);
                next->setMouseState(CListItemWgt::MouseSelected);
                m_selectItem = next;
                selectionMoved = true;
            }
        }
        removeRowAt(k);
        // Told once the item is gone, so whoever shows the selection shows the new one.
        if (selectionMoved)
            emit emitSelectItemChange();
    }
    m_deleteItem = nullptr;
    if (m_convertItemList.isEmpty())
        afterLastRowGone();
}

void QVideoCutManageDlg::ActionDeleteALL()
{
    m_selectItem = nullptr;
    m_deleteItem = nullptr;
    m_buttonListDlg->deleteAll();
    for (int k = m_convertItemList.size() - 1; k >= 0; --k)
        removeRowAt(k);
    if (m_bStyleLine)
        m_timeLine->clearAllData();
    ListSetToCtrl();
    changeSortBtn();
}

void QVideoCutManageDlg::respondEditEmit()
{
    // The edit window is not part of this build yet.
}

void QVideoCutManageDlg::OnEdit()
{
    // The edit window is not part of this build yet.
}

void QVideoCutManageDlg::OnBtnUp()
{
    const int k = m_convertItemList.indexOf(m_selectItem);
    if (m_selectItem && k > 0)
        swapItemValue(k, k - 1);
    changeSortBtn();
}

void QVideoCutManageDlg::OnBtnDown()
{
    const int k = m_convertItemList.indexOf(m_selectItem);
    if (m_selectItem && k >= 0 && k < m_convertItemList.size() - 1)
        swapItemValue(k, k + 1);
    changeSortBtn();
}

void QVideoCutManageDlg::swapItemValue(int a, int b)
{
    if (a < 0 || b < 0 || a >= m_convertItemList.size() || b >= m_convertItemList.size())
        return;
    QVideoConvertItem* rowA = m_convertItemList.at(a);
    QVideoConvertItem* rowB = m_convertItemList.at(b);
    YwVideoConvertItem* itemA = rowA->getItemInfo();
    YwVideoConvertItem* itemB = rowB->getItemInfo();
    if (!itemA || !itemB || !itemList()->swapItem(a, b))
        return;
    itemA->setIndex(b);
    itemB->setIndex(a);
    YwVideoConvertItem* selected = m_selectItem ? m_selectItem->getItemInfo() : nullptr;
    // Both rows take their new items before the selection follows its item; a row telling its
    // selection midway would unselect the item the other row still shows.
    for (QVideoConvertItem* row : { rowA, rowB }) {
        const QSignalBlocker quiet(row);
        row->setVideoItemInfo(row == rowA ? itemB : itemA);
    }
    if (a == b || !selected || (selected != itemA && selected != itemB))
        return;
    QVideoConvertItem* target = selected == itemA ? rowB : rowA;
    selectRow(target, false);
    emit emitSelectItemChange();
    changeSortBtn();
}

void QVideoCutManageDlg::StartTimeChange(uint64_t time)
{
    if (m_selectItem && sender() == m_selectItem)
        emit emitStartTimeChange(time);
}

void QVideoCutManageDlg::EndTimeChange(uint64_t time)
{
    if (m_selectItem && sender() == m_selectItem)
        emit emitEndTimeChange(time);
}

void QVideoCutManageDlg::videoPlayPro(double percent)
{
    m_timeLine->setProgressValue(percent / 100.0);
}

void QVideoCutManageDlg::playProValueChange(double fraction)
{
    m_timeLine->setProgressValue(fraction);
}

// ---- painting, layout, drops ----

void QVideoCutManageDlg::placeHeader()
{
    SegmentListLook::placeHeader(*ui, m_buttonListDlg, width(), m_bStyleLine && m_bShowItem);
}

void QVideoCutManageDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    SegmentListLook::paint(painter, size(), m_bShowItem, m_bStyleLine);
    placeHeader();
}

void QVideoCutManageDlg::resizeEvent(QResizeEvent* event)
{
    QImageWidget::resizeEvent(event);
    m_timeLine->resize(width() - 20, height() - 65);
    m_timeLine->move(10, 45);
    placeHeader();
}

void QVideoCutManageDlg::mouseMoveEvent(QMouseEvent*)
{
    setCursor(Qt::ArrowCursor);
}

void QVideoCutManageDlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kRowMime))) {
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

void QVideoCutManageDlg::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kRowMime))) {
        event->ignore();
        return;
    }
    qDebug() << "segment list drop" << event->mimeData()->text();
    if (event->source() == this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

// ---- other operations ----

void QVideoCutManageDlg::CenterDlg(QDialog& dialog)
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const int sum = origin.x() + (width() - dialog.width()) / 2;
    const int x = sum < -9 ? 50 : sum + 10;
    const int y = std::max(0, origin.y() + (height() - dialog.height()) / 2 - 220);
    dialog.move(x, y);
}

bool QVideoCutManageDlg::hasVideo() const
{
    return m_infoHandle && NcHasVideo_Info(m_infoHandle) != 0;
}

void QVideoCutManageDlg::setLineImageList(QImage image)
{
    m_timeLine->setImageList(image);
}

// ---- Simple and Free Mode ----

QList<YwVideoConvertItem*> QVideoCutManageDlg::rowItems() const
{
    QList<YwVideoConvertItem*> items;
    for (QVideoConvertItem* row : m_convertItemList)
        items.append(row->getItemInfo());
    return items;
}

bool QVideoCutManageDlg::isStyleExchangeTips() const
{
    return SegmentFitting::needsFitting(rowItems());
}

void QVideoCutManageDlg::OnStyleLine()
{
    if (!m_convertItemList.isEmpty()) {
        m_timeLine->clearContainerData();
        if (isStyleExchangeTips()) {
            const int answer = QYWMessageBox::ShowMessage(parentWidget(),
                tr("Switching to the Simple Mode will change the segment length!"),
                QLatin1String(ProductInfo::kProductTitle), QYWMessageBox::IconWarning,
                QYWMessageBox::ButtonsYesNo);
            if (answer != QYWMessageBox::ResultYes)
                return;
            QList<int> moved;
            const QList<int> removed = SegmentFitting::fit(rowItems(), &moved);
            for (int i : qAsConst(moved))
                m_convertItemList.at(i)->setVideoItemInfo(m_convertItemList.at(i)->getItemInfo());
            for (int j = removed.size() - 1; j >= 0; --j) {
                const int k = removed.at(j);
                if (m_convertItemList.at(k) == m_selectItem)
                    m_selectItem = nullptr;
                m_buttonListDlg->deleteBtn(k);
                removeRowAt(k);
            }
            for (QVideoConvertItem* row : qAsConst(m_convertItemList)) {
                if (row->getItemInfo())
                    m_timeLine->addTrimTime(SegmentFitting::timeItemOf(row->getItemInfo()));
            }
            QVideoConvertItem* chosen = nullptr;
            for (QVideoConvertItem* row : qAsConst(m_convertItemList)) {
                if (row->getMouseState() == CListItemWgt::MouseSelected) {
                    chosen = row;
                    break;
                }
            }
            if (!chosen && !m_convertItemList.isEmpty())
                chosen = m_convertItemList.first();
            m_bStyleLine = true;
            if (chosen)
                selectRow(chosen, true);
            emit emitSelectItemChange();
        } else {
            for (QVideoConvertItem* row : qAsConst(m_convertItemList)) {
                if (row->getItemInfo())
                    m_timeLine->addTrimTime(SegmentFitting::timeItemOf(row->getItemInfo()));
            }
            m_selectItem = nullptr;
            for (int i = 0; i < m_convertItemList.size(); ++i) {
                QVideoConvertItem* row = m_convertItemList.at(i);
                if (row->getMouseState() != CListItemWgt::MouseSelected)
                    continue;
                row->ClickSelectChange(true);
                m_selectItem = row;
                m_buttonListDlg->setCurrItem(i);
                m_timeLine->selectedTimeItemIndex(i);
            }
            emit emitSelectItemChange();
        }
    }
    QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", "Y");
    m_bStyleLine = true;
    ui->scrollArea->hide();
    m_timeLine->show();
    showModeTools(true);
    ListSetToCtrl();
    changeSortBtn();
    update();
}

void QVideoCutManageDlg::OnStyleList()
{
    m_timeLine->clearContainerData();
    QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N");
    m_bStyleLine = false;
    ui->scrollArea->show();
    m_timeLine->hide();
    showModeTools(true);
    ListSetToCtrl();
    changeSortBtn();
    update();
}

void QVideoCutManageDlg::OnDelete()
{
    m_timeLine->deleteSelectedTimeItem();
}

void QVideoCutManageDlg::lineDeleteFile(int index)
{
    if (index >= 0 && index < m_convertItemList.size()) {
        m_deleteItem = m_convertItemList.at(index);
        m_buttonListDlg->deleteBtn(index);
        if (m_deleteItem == m_selectItem)
            m_selectItem = nullptr;
        removeRowAt(index);
        m_deleteItem = nullptr;
    }
    if (m_convertItemList.isEmpty())
        afterLastRowGone();
    changeSortBtn();
    if (itemList()->GetItemCount() == 0)
        OnBtnHideList();
}

void QVideoCutManageDlg::timeItemInfoChange(TimeItemInfo info, int index, bool atStart)
{
    if (m_convertItemList.isEmpty() || index < 0 || index >= m_convertItemList.size())
        return;
    QVideoConvertItem* row = m_convertItemList.at(index);
    if (row != m_selectItem) {
        selectRow(row, false);
        changeSortBtn();
    }
    YwVideoConvertItem* item = row->getItemInfo();
    if (!item)
        return;
    SegmentFitting::takeRange(item, info);
    emit sendPlayProToPlay(atStart ? item->m_TrimStartTime : item->m_TrimEndTime);
    row->setVideoItemInfo(item);
    emit emitSelectItemChange();
}

void QVideoCutManageDlg::lineStartTimeChange(double x)
{
    TimeItemInfo info = m_timeLine->getCurrentTimeItemInfo();
    info.start = float(x);
    info.width = info.end - info.start;
    m_timeLine->setCurrentTimeItemInfoChange(info);
}

void QVideoCutManageDlg::lineEndTimeChange(double x)
{
    TimeItemInfo info = m_timeLine->getCurrentTimeItemInfo();
    info.end = float(x);
    info.width = info.end - info.start;
    m_timeLine->setCurrentTimeItemInfoChange(info);
}

TimeItemInfo QVideoCutManageDlg::getCurrentTimelineInfo() const
{
    return m_timeLine->getCurrentTimeItemInfo();
}

void QVideoCutManageDlg::setLineTime(uint64_t duration)
{
    m_timeLine->setTime(duration);
}

bool QVideoCutManageDlg::isWhetherAddItem() const
{
    return m_timeLine->isAddItem();
}

// ---- film strip ----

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
    m_stripRequest = { m_sVideoPath, m_nVideoLength, m_nFileID, m_bStopLineImage };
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
                const QImage picture = GetVideoImage(info, request.duration * i / kStripSlots);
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

// ---- conversion run ----

void QVideoCutManageDlg::OnConvert()
{
    const QString root = QConverterOperate::getConverterPath();
    qDebug() << "output root" << root;
    if (!QDir().mkpath(root)) {
        QYWMessageBox::ShowMessage(parentWidget(), tr("The output path is invalid!"), QString(),
            QYWMessageBox::IconError, QYWMessageBox::ButtonsOk);
        return;
    }
    delete m_converterObject;
    m_converterObject = new QConverterObject(nullptr);
    connect(m_converterObject, SIGNAL(emitIsStartConverter(bool)), this, SLOT(setConvertState(bool)));
    connect(m_converterObject, SIGNAL(emitIsStartConverter(bool)), this, SIGNAL(emitIsStartConverter(bool)));
    connect(m_converterObject, SIGNAL(emitConvertProToCtrl(int)), this, SLOT(ConverterPro(int)));
    connect(m_converterObject, SIGNAL(emitConvertedFinish(bool)), this, SLOT(convertedFinish(bool)));
    connect(m_converterObject, SIGNAL(emitConvertedFinishCount()), ui->m_btnOpen, SLOT(addItemCount()));
    m_converterObject->OnStartToCoverter(ui->m_chkMerger->isChecked());
}

void QVideoCutManageDlg::OnStopConvert()
{
    if (m_converterObject)
        m_converterObject->StopConvert();
}

void QVideoCutManageDlg::ConverterPro(int percent)
{
    // A report already queued when the run stopped must not show at the start of the next run.
    if (m_bConverting)
        ui->m_progressBar->setValue(percent);
}

void QVideoCutManageDlg::setConvertState(bool converting)
{
    m_bConverting = converting;
    if (m_bShowItem)
        OnBtnHideList();
    else
        updateStripVisibility();
    ui->m_btnAddItem->setEnabled(!converting);
    ui->m_btnShowList->setEnabled(!converting);
    ui->m_chkMerger->setVisible(!converting);
    ui->m_progressBar->setVisible(converting);
    if (!converting)
        ui->m_progressBar->setValue(0);
    update();
}

void QVideoCutManageDlg::convertedFinish(bool ok)
{
    if (ok || (m_converterObject && m_converterObject->isStopConvert()))
        return;
    QYWMessageBox::ShowMessage(parentWidget(),
        tr("File conversion failed, please check whether the output format parameters \nand output file "
           "directory are set correctly."),
        QLatin1String(ProductInfo::kProductTitle), QYWMessageBox::IconError, QYWMessageBox::ButtonsOk);
}

void QVideoCutManageDlg::OnBtnOpen()
{
    ui->m_btnOpen->resetCount();
    const QString root = QConverterOperate::getConverterPath();
    qDebug() << "open output root" << root;
    if (QDir(root).exists())
        QDesktopServices::openUrl(QUrl::fromLocalFile(root));
    else
        ShowMessage(tr("Invalid path"), QString(), 1);
}
