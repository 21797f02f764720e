// QVideoCutManageDlg: the panel itself (construction, header band, height, painting, drops), Simple and
// Free Mode, and its entries into the rows, the film strip, the conversion run and the time line's room.

#include "QVideoCutManageDlg.h"

#include "ButtonPair.h"
#include "ConversionRun.h"
#include "DesktopOpener.h"
#include "ProductInfo.h"
#include "QButtonListDlg.h"
#include "QCheckButton.h"
#include "QConverterObject.h"
#include "QConverterOperate.h"
#include "QImageButton.h"
#include "QImageButtonEx.h"
#include "QSimpleTimeLine.h"
#include "QSkinImage.h"
#include "QSliderCtrlBtn.h"
#include "QVideoConvertItem.h"
#include "QYWMessageBox.h"
#include "RetiredWidgets.h"
#include "SegmentListLook.h"
#include "SegmentListMode.h"
#include "SegmentRows.h"
#include "ShowMessage.h"
#include "StyleScrollBar.h"
#include "TabOrder.h"
#include "ThumbnailStrip.h"
#include "TimeLineRoom.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"
#include "qSliderCtrl.h"
#include "ui_QVideoCutManageDlg.h"

#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>

namespace {

// Short name for the manager of the source items. The constructor's delete handler asks it for the
// item count, which is a different thing from the number of segment rows.
YwVideoConvertManager* itemList()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

} // namespace

// Helpers are made in the order they need each other: button strip, time line, room, rows, mode,
// run, film strip. Where a helper has to ask one made after it, it gets a lambda that reads the
// member at call time and allows for null. The buttons are set up after all of them, because that
// step already calls into the rows, the time line and the button strip.
QVideoCutManageDlg::QVideoCutManageDlg(QWidget* parent)
    : QImageWidget(parent)
    , ui(new Ui_QVideoCutManageDlg)
{
    // Comes first, since every ui-> pointer used below is filled in here.
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Qt must know the type before it can carry a TimeItemInfo through a queued or by-name call;
    // the time line's change signal, connected below, has one as an argument.
    TimeItemInfo::registerMetaType();

    // Takes rows that have left the list but are not deleted yet; the destructor deletes what is
    // still waiting.
    m_retiredRows = new RetiredWidgets(this);
    m_buttonListDlg = new QButtonListDlg(this);
    connect(m_buttonListDlg, SIGNAL(ClickIndex(int)), this, SLOT(OnClickItem(int)));
    // Not the final state: initButtons ends up in updateStripVisibility, which hides the strip
    // again while it has fewer than two buttons.
    m_buttonListDlg->show();
    // No info handle until a source is opened into it: creating one loads the media library, which the
    // first window does not need.

    m_timeLine = new QSimpleTimeLine(this);
    m_timeLine->setSliderButtonImageAndPos(
        QSkinImage::resource("/image/CutListDlg/btn_silder_proess.png"), 4);
    connect(m_timeLine, SIGNAL(emitTimeItemInfoChange(TimeItemInfo, int, bool)), this,
        SLOT(timeItemInfoChange(TimeItemInfo, int, bool)));
    connect(m_timeLine, SIGNAL(emitDeleteFile(int)), this, SLOT(lineDeleteFile(int)));
    // The room asks for the selected item each time it needs it. The rows do not exist yet at this
    // point, hence the null check in the lambda.
    m_room = new TimeLineRoom(
        m_timeLine, [this] { return m_rows ? m_rows->selectedItem() : nullptr; }, this);
    connect(m_timeLine, &QSimpleTimeLine::currentTimeItemChanged, m_room, &TimeLineRoom::offer);
    // Everything the rows work on is handed over in one bundle, so SegmentRows needs no access to
    // the panel's form.
    SegmentRows::Parts parts;
    parts.panel = this;
    parts.host = ui->m_scrollAreaWidget;
    parts.layout = ui->m_listLayout;
    parts.view = ui->scrollArea;
    parts.buttons = m_buttonListDlg;
    parts.line = m_timeLine;
    parts.room = m_room;
    parts.retired = m_retiredRows;
    parts.up = ui->m_btnUp;
    parts.down = ui->m_btnDown;
    // The rows ask for the mode through a lambda because m_mode is made after them; until then the
    // answer is Free Mode.
    m_rows = new SegmentRows(
        parts, [this] { return m_mode && m_mode->isSimple(); }, this);
    // The mode gets its question to the user as a callback, so it needs no message box of its own.
    // Any answer other than Yes counts as a refusal.
    m_mode = new SegmentListMode(
        m_rows, m_timeLine, m_room,
        [this] {
            return QYWMessageBox::ShowMessage(parentWidget(),
                       tr("Switching to the Simple Mode will change the segment length!"),
                       QLatin1String(ProductInfo::kProductTitle), QYWMessageBox::IconWarning,
                       QYWMessageBox::ButtonsYesNo)
                == QYWMessageBox::ResultYes;
        },
        this);
    // Both a mode switch and a click on a row can change the selection, so both feed the same
    // outgoing signal.
    connect(m_mode, &SegmentListMode::selectionChanged, this, &QVideoCutManageDlg::emitSelectItemChange);
    connect(m_rows, &SegmentRows::selectionChanged, this, &QVideoCutManageDlg::emitSelectItemChange);
    connect(m_rows, &SegmentRows::startTimeChanged, this, &QVideoCutManageDlg::emitStartTimeChange);
    connect(m_rows, &SegmentRows::endTimeChanged, this, &QVideoCutManageDlg::emitEndTimeChange);
    connect(m_rows, &SegmentRows::timeEditFinished, this, &QVideoCutManageDlg::emitTimeEditFinished);
    connect(m_rows, &SegmentRows::playAt, this, &QVideoCutManageDlg::sendPlayProToPlay);
    connect(m_rows, &SegmentRows::editOpening, this, &QVideoCutManageDlg::emitPausePlay);
    connect(m_rows, &SegmentRows::emptied, this, &QVideoCutManageDlg::afterLastRowGone);
    // A user's delete that took the last item closes the list.
    connect(m_rows, &SegmentRows::userDeleted, this, [this] {
        // Asks the manager, not the rows: the list stays open as long as a source item is left.
        if (itemList()->GetItemCount() == 0)
            OnBtnHideList();
    });
    connect(this, &QVideoCutManageDlg::emitFormatChanged, m_rows, &SegmentRows::formatChanged);
    connect(
        m_timeLine, SIGNAL(emitProgressValueChanged(double)), this, SIGNAL(emitProgressValueChanged(double)));
    connect(m_timeLine, SIGNAL(emitMousePress()), this, SIGNAL(emitTimeLineMousePress()));
    connect(m_timeLine, SIGNAL(emitMouseRelease()), this, SIGNAL(emitTimeLineMouseRelease()));
    m_run = new ConversionRun(this);
    // Locked first, then told on.
    connect(m_run, &ConversionRun::stateChanged, this, &QVideoCutManageDlg::setConvertState);
    // Slots run in the order they were connected, so whoever hears emitIsStartConverter finds
    // m_bConverting and the buttons already up to date. Swapping these two connections would break
    // that.
    connect(m_run, &ConversionRun::stateChanged, this, &QVideoCutManageDlg::emitIsStartConverter);
    connect(m_run, &ConversionRun::stopping, this, &QVideoCutManageDlg::emitConvertStopping);
    connect(m_run, &ConversionRun::progress, this, &QVideoCutManageDlg::ConverterPro);
    connect(m_run, &ConversionRun::finished, this, &QVideoCutManageDlg::convertedFinish);
    // Each finished file raises the count on the Open button; OnBtnOpen sets it back.
    connect(m_run, &ConversionRun::fileDone, ui->m_btnOpen, &QImageButtonEx::addItemCount);

    m_strip = new ThumbnailStrip(this);
    // The strip's pictures pass through the panel's own signal on the worker thread, so that the
    // connection below queues them for the GUI thread.
    connect(
        m_strip, &ThumbnailStrip::picture, this, &QVideoCutManageDlg::seedLineImage, Qt::DirectConnection);
    connect(this, SIGNAL(seedLineImage(QImage, int)), this, SLOT(lineImage(QImage, int)));

    // Must follow the creation of the rows, the time line, the mode and the button strip: it calls
    // retranslateUi and OnBtnHideList, which use them without a null check.
    initButtons();
    // Collapsed until the list is shown.
    setMinimumHeight(m_nTitleHeight);
    // Equal minimum and maximum pin the height, so a surrounding layout cannot stretch the panel.
    // Every later height change sets both for the same reason.
    setMaximumHeight(m_nTitleHeight);

    setAttribute(Qt::WA_MouseTracking);
    // The window system fills no background for the panel; paintEvent draws it.
    setAttribute(Qt::WA_TranslucentBackground);
    setAcceptDrops(true);
    qRegisterMetaType<YwVideoConvertItem*>("YwVideoConvertItem*");

    // The list area is the panel's own layout below the header band.
    setLayout(ui->m_verticalLayout);
    // The top margin keeps the layout's content clear of the header band, whose buttons are placed
    // by hand in placeHeader.
    ui->m_verticalLayout->setContentsMargins(10, SegmentListLook::kHeaderHeight, 10, 10);
    ui->verticalLayoutWidget->hide();
    ui->scrollArea->setFrameShape(QFrame::NoFrame);
    QPalette palette = ui->m_scrollAreaWidget->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(32, 32, 32));
    ui->m_scrollAreaWidget->setPalette(palette);
    // Without auto fill a child widget does not paint its palette's Window colour, and the dark
    // colour set above would not show.
    ui->m_scrollAreaWidget->setAutoFillBackground(true);
    auto* bar = new StyleScrollBar(ui->scrollArea);
    bar->setImageUpallow(QSkinImage::resource("/image/ScrollBar/btn_up.png"),
        QSkinImage::resource("/image/ScrollBar/btn_up2.png"));
    bar->setImageDownallow(QSkinImage::resource("/image/ScrollBar/btn_down.png"),
        QSkinImage::resource("/image/ScrollBar/btn_down2.png"));
    ui->scrollArea->setVerticalScrollBar(bar);
    ui->m_scrollAreaWidget->setLayout(ui->m_ConvertLayout);
    ui->verticalLayoutWidget_2->hide();
    ui->m_listLayout->setContentsMargins(5, 2, 5, 2);
    ui->m_listLayout->setSpacing(2);
    ui->scrollArea->hide();

    ui->m_btnDelete->setEnabled(false);
    ui->m_btnEdit->setEnabled(false);
    showModeTools(m_bShowItem);
    m_timeLine->hide();
}

QVideoCutManageDlg::~QVideoCutManageDlg()
{
    // The strip's worker emits through the panel: it ends before anything goes.
    m_strip->stop();
    // Live rows go first, then those retired earlier, while the time line and the form they were
    // built on still exist.
    m_rows->destroyRows();
    m_retiredRows->deleteAll();
    // Deleted by hand before ui: the run's signals end in slots of the panel that use the form's
    // buttons and progress bar.
    delete m_run;
    m_run = nullptr;
    delete m_timeLine;
    m_timeLine = nullptr;
    delete ui;
}

// Rows taken out of the list that still wait to be deleted.
int QVideoCutManageDlg::retiredRowCount() const
{
    return m_retiredRows->pending();
}

QVideoConvertItem* QVideoCutManageDlg::getSelectItem() const
{
    return m_rows->selected();
}

const QList<QVideoConvertItem*>& QVideoCutManageDlg::rows() const
{
    return m_rows->rows();
}

// True in Simple Mode. Before the mode object exists the answer is false, so an early layout or
// paint is treated as Free Mode.
bool QVideoCutManageDlg::isStyleLine() const
{
    return m_mode && m_mode->isSimple();
}

void QVideoCutManageDlg::initButtons()
{
    // Looks are applied before the texts, which retranslateUi sets further down.
    SegmentListLook::dressControls(*ui);
    connect(ui->m_btnAddItem, SIGNAL(clicked()), this, SIGNAL(emitBtnAdd()));
    // The slots are connected by name, so a renamed or misspelt slot shows up as a runtime warning
    // and a dead button, not as a compile error.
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
    // Run for its button states and tool visibility. The height signal goes out only if
    // m_bShowItem was set.
    OnBtnHideList();
    // There is nothing to add a segment to yet; ListSetToCtrl enables the button once a row
    // exists.
    ui->m_btnAddItem->setEnabled(false);
    // Tab walks the header band as it reads, left to right (of each pair the one shown is the stop), then
    // the list area below it: the time line in Simple Mode, or the rows, made later, in Free Mode.
    TabOrder::chain({ ui->m_btnAddItem, ui->m_btnEdit, ui->m_btnDelete, ui->m_chkMerger, ui->m_btnUp,
        ui->m_btnDown, ui->m_btnStyleLine, ui->m_btnStyleList, ui->m_btnOpen, ui->m_btnHideList,
        ui->m_btnShowList, m_timeLine });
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
    // Has to follow setText, because the room the check box needs depends on the translated text.
    SegmentListLook::fitCheckText(*ui->m_chkMerger);
    for (QVideoConvertItem* row : m_rows->rows())
        row->retranslateUi();
}

// ---- the rows: entries into SegmentRows ----

void QVideoCutManageDlg::addConvertItem(YwVideoConvertItem* item)
{
    // If the rows did not take the item, nothing on the panel has changed and no refresh is
    // needed.
    if (!m_rows->add(item))
        return;
    ListSetToCtrl();
    // The new row may have brought the strip its second button, the least it needs to be shown.
    updateStripVisibility();
    changeSortBtn();
    m_room->offer();
}

void QVideoCutManageDlg::showListArea()
{
    // Collapsed, the panel is its header band alone: what lies below it is hidden, not only covered, so
    // that Tab never stops on a row or the time line the user cannot see.
    const bool simple = isStyleLine();
    // An empty scroll area is kept hidden in Free Mode, while the time line in Simple Mode shows
    // even without items.
    ui->scrollArea->setVisible(m_bShowItem && !simple && !m_rows->rows().isEmpty());
    m_timeLine->setVisible(m_bShowItem && simple);
}

// Brings the list area and the buttons in line with the present rows. Call it after any change to
// the rows or the mode.
void QVideoCutManageDlg::ListSetToCtrl()
{
    const bool any = !m_rows->rows().isEmpty();
    showListArea();
    if (isStyleLine()) {
        ui->m_btnAddItem->setEnabled(any);
        emit seedIsAddItem(any);
        // Edit and Delete follow the time line's item count, not the row count. Free Mode leaves
        // them alone, as showModeTools hides them there.
        const bool items = m_timeLine->count() > 0;
        ui->m_btnDelete->setEnabled(items);
        ui->m_btnEdit->setEnabled(items);
        return;
    }
    ui->m_btnAddItem->setEnabled(any);
    emit seedIsAddItem(any);
}

void QVideoCutManageDlg::changeSortBtn()
{
    m_rows->updateMoveButtons();
}

void QVideoCutManageDlg::afterLastRowGone()
{
    // Playback is told to stop before the controls change, since the segment it was showing is
    // gone.
    emit emitStopPlay();
    m_buttonListDlg->hide();
    ListSetToCtrl();
}

void QVideoCutManageDlg::respondMouseStateEmit()
{
    // The row is found through sender(), so this slot works only when a row's signal calls it.
    // Called directly, it passes null on. The same holds for the delete, edit and time slots below
    // that use sender().
    m_rows->press(qobject_cast<QVideoConvertItem*>(sender()));
}

void QVideoCutManageDlg::OnClickItem(int index)
{
    m_rows->clickButton(index);
}

void QVideoCutManageDlg::respondDeleteEmit()
{
    m_rows->remove(qobject_cast<QVideoConvertItem*>(sender()));
}

void QVideoCutManageDlg::OnBarbtnDelete()
{
    m_rows->remove(qobject_cast<QVideoConvertItem*>(sender()));
}

void QVideoCutManageDlg::ActionDeleteALL()
{
    m_rows->removeAll();
    // Refreshed once after all rows are gone; the move buttons are brought up to date separately.
    ListSetToCtrl();
    changeSortBtn();
}

void QVideoCutManageDlg::respondEditEmit()
{
    m_rows->edit(qobject_cast<QVideoConvertItem*>(sender()));
}

void QVideoCutManageDlg::OnEdit()
{
    m_rows->edit(m_rows->selected());
}

void QVideoCutManageDlg::OnBtnUp()
{
    m_rows->moveUp();
}

void QVideoCutManageDlg::OnBtnDown()
{
    m_rows->moveDown();
}

void QVideoCutManageDlg::swapItemValue(int a, int b)
{
    m_rows->swap(a, b);
}

void QVideoCutManageDlg::StartTimeChange(uint64_t time)
{
    m_rows->rowStartChanged(qobject_cast<QVideoConvertItem*>(sender()), time);
}

void QVideoCutManageDlg::EndTimeChange(uint64_t time)
{
    m_rows->rowEndChanged(qobject_cast<QVideoConvertItem*>(sender()), time);
}

void QVideoCutManageDlg::lineDeleteFile(int index)
{
    m_rows->removeAt(index);
}

void QVideoCutManageDlg::videoPlayPro(double percent)
{
    // Takes percent where playProValueChange takes a fraction: 25 here and 0.25 there put the
    // thumb at the same place.
    m_timeLine->setProgressValue(percent / 100.0);
}

void QVideoCutManageDlg::playProValueChange(double fraction)
{
    m_timeLine->setProgressValue(fraction);
}

// ---- list shown or hidden, height ----

void QVideoCutManageDlg::updateStripVisibility()
{
    // The button strip stands in for the list: it shows while the list is closed, no run is on and
    // there are at least two buttons to choose from.
    const bool hide = m_bShowItem || m_bConverting || m_buttonListDlg->getItemCount() < 2;
    m_buttonListDlg->setVisible(!hide);
}

// The list state is a parameter because OnBtnShowList calls this before it sets m_bShowItem. The
// mode slots pass true, as their buttons are enabled only while the list is shown.
void QVideoCutManageDlg::showModeTools(bool listShown)
{
    // The toggle offers the other mode. Edit and Delete act on the time line's selection, the move
    // buttons on the rows' order: each mode's tools show with the list only.
    const bool simple = isStyleLine();
    if (simple)
        ButtonPair::show(ui->m_btnStyleList, ui->m_btnStyleLine);
    else
        ButtonPair::show(ui->m_btnStyleLine, ui->m_btnStyleList);
    ui->m_btnDelete->setVisible(simple && listShown);
    ui->m_btnEdit->setVisible(simple && listShown);
    ui->m_btnUp->setVisible(!simple && listShown);
    ui->m_btnDown->setVisible(!simple && listShown);
}

void QVideoCutManageDlg::OnBtnShowList()
{
    ButtonPair::show(ui->m_btnHideList, ui->m_btnShowList);
    ui->m_btnSize->show();
    m_buttonListDlg->hide();
    ui->m_btnStyleLine->setEnabled(true);
    ui->m_btnStyleList->setEnabled(true);
    showModeTools(true);
    // A repeated call must not report the height again, or the receiver would count the list
    // twice.
    if (!m_bShowItem) {
        m_bShowItem = true;
        // With a title of 40, a list of 200 and an extra of 30, the panel becomes 270 high and 230
        // is reported. The title is left out since it is on screen in both states.
        const int h = m_nTitleHeight + m_nListHeight + m_nChangeHeight;
        setMinimumHeight(h);
        setMaximumHeight(h);
        emit emitChangeHeight(m_nListHeight + m_nChangeHeight, true);
    }
    // Reads m_bShowItem, so it has to come after the flag is set.
    showListArea();
    placeHeader();
    update();
}

void QVideoCutManageDlg::OnBtnHideList()
{
    ButtonPair::show(ui->m_btnShowList, ui->m_btnHideList);
    ui->m_btnSize->hide();
    ui->m_btnStyleLine->setEnabled(false);
    ui->m_btnStyleList->setEnabled(false);
    showModeTools(false);
    if (m_bShowItem) {
        // Cleared before showListArea and updateStripVisibility run below, as both decide by it.
        m_bShowItem = false;
        setMinimumHeight(m_nTitleHeight);
        setMaximumHeight(m_nTitleHeight);
        emit emitChangeHeight(m_nListHeight + m_nChangeHeight, false);
    }
    showListArea();
    updateStripVisibility();
    placeHeader();
    update();
}

int QVideoCutManageDlg::playerSpareHeight() const
{
    // Asked of the main window by name, so the panel does not depend on it; whichever ancestor has it
    // answers, as the main window's form may nest the panel deeper than its central widget.
    for (QObject* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        // indexOfMethod finds slots, signals and invokable methods by their exact signature. A
        // plain member function of that name would be passed over.
        if (ancestor->metaObject()->indexOfMethod("getPlayDlgVariableH()") < 0)
            continue;
        int spare = 0;
        // The direct call fills spare before the next line returns it; a queued one could not
        // deliver a result.
        QMetaObject::invokeMethod(
            ancestor, "getPlayDlgVariableH", Qt::DirectConnection, Q_RETURN_ARG(int, spare));
        return spare;
    }
    // With no ancestor to ask, the spare height is 0 and dragging cannot make the panel taller.
    return 0;
}

void QVideoCutManageDlg::btnSizeMouseDown(QMouseEvent*, int y)
{
    // The height without any extra: title plus basic list. Both drag handlers measure from it.
    const int l = m_nTitleHeight + m_nListHeight;
    m_nPressY = y + mapToGlobal(QPoint(0, 0)).y() + 10;
    m_nShrinkLimit = std::max(0, height() - l);
    // Asked once at the press, because the player's spare height shrinks while the panel grows. A
    // negative answer counts as none.
    m_nGrowLimit = std::max(0, playerSpareHeight());
    m_nChangeHeight = height() - l;
}

void QVideoCutManageDlg::btnSizeMouseMove(QMouseEvent* event, int)
{
    if (!event)
        return;
    const int l = m_nTitleHeight + m_nListHeight;
    // Distance from the press point in screen coordinates, which stay valid while the panel itself
    // changes size. Positive means dragged down, negative means dragged up.
    const int d = qRound(event->screenPos().y()) - m_nPressY;
    int h = 0;
    if (d > 0) {
        h = d > m_nShrinkLimit ? l : l + m_nChangeHeight - d;
    } else {
        // Dragging up adds height until the player has none to spare. With l at 240, an extra of
        // 60 and a grow limit of 30, d = -20 gives 320 and d = -50 stops at 330.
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
    // The Hide button is out exactly when the list is. isHidden reads the button's own flag, so
    // this also works while the window is not on screen. With the list closed the value is just
    // stored for the next opening.
    if (!ui->m_btnHideList->isHidden()) {
        const int total = m_nTitleHeight + m_nListHeight + h;
        setMinimumHeight(total);
        setMaximumHeight(total);
    }
}

// ---- painting, layout, drops ----

void QVideoCutManageDlg::placeHeader()
{
    // The last argument is true just when Edit and Delete are shown, so that the header leaves
    // room for them.
    SegmentListLook::placeHeader(*ui, m_buttonListDlg, width(), isStyleLine() && m_bShowItem);
}

void QVideoCutManageDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    SegmentListLook::paint(painter, size(), m_bShowItem, isStyleLine());
    // Placed again with each paint, so a change that ends in update() alone, such as
    // setConvertState, also gets its header laid out.
    placeHeader();
}

void QVideoCutManageDlg::resizeEvent(QResizeEvent* event)
{
    QImageWidget::resizeEvent(event);
    // The time line is in no layout and is sized by hand: an 800 by 300 panel gives it 780 by 235
    // at (10, 45), leaving 10 free at each side and 20 below.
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
    QVideoConvertItem::acceptRowDrag(event, this);
}

void QVideoCutManageDlg::dropEvent(QDropEvent* event)
{
    if (QVideoConvertItem::acceptRowDrag(event, this))
        qDebug() << "segment list drop" << event->mimeData()->text();
}

// ---- other operations ----

void QVideoCutManageDlg::CenterDlg(QDialog& dialog)
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // For a panel at x 100, 800 wide, and a dialog 400 wide, sum is 300 and x is 310. A sum below
    // -9 would put the dialog past the left screen edge, so it goes to 50 instead.
    const int sum = origin.x() + (width() - dialog.width()) / 2;
    const int x = sum < -9 ? 50 : sum + 10;
    // Raised 220 above the panel's middle but not above the top of the screen: panel y 600, height
    // 300 and dialog height 200 give 430.
    const int y = std::max(0, origin.y() + (height() - dialog.height()) / 2 - 220);
    dialog.move(x, y);
}

void QVideoCutManageDlg::setLineImageList(QImage image)
{
    // Stores the picture without the generation check that lineImage makes.
    m_timeLine->setImageList(image);
}

void QVideoCutManageDlg::stopShowLineBgImage()
{
    m_strip->stop();
}

void QVideoCutManageDlg::setLineBgImage(YwVideoConvertItem* item)
{
    if (!item)
        return;
    // The slot count is set before the slot size is asked for and before the strip can deliver its
    // first picture.
    m_timeLine->setImageCount(ThumbnailStrip::kSlots);
    // The slot's size, so that pictures arrive ready to store.
    m_strip->show(item->m_filePath, item->m_duration, m_timeLine->imageSlotSize());
}

QImage QVideoCutManageDlg::GetVideoImage(void* info, uint64_t time)
{
    return ThumbnailStrip::pictureAt(info, time);
}

void QVideoCutManageDlg::lineImage(QImage image, int generation)
{
    // Pictures arrive queued, so some may still come in after the strip has moved on to another
    // source. Those carry an old generation and are dropped, or they would land among the new
    // source's pictures.
    if (!m_strip->isCurrent(generation))
        return;
    m_timeLine->setImageList(image);
}

void QVideoCutManageDlg::holdLineImages(bool held)
{
    m_strip->hold(held);
}

quint32 QVideoCutManageDlg::getFileID() const
{
    return m_strip->generation();
}

bool QVideoCutManageDlg::stripStopRequested() const
{
    return m_strip->stopRequested();
}

void QVideoCutManageDlg::OnConvert()
{
    const QString root = QConverterOperate::getConverterPath();
    qDebug() << "output root" << root;
    // mkpath creates missing parent folders too and succeeds if the path is already there. If it
    // fails, no run is started and the panel stays unlocked.
    if (!QDir().mkpath(root)) {
        QYWMessageBox::ShowMessage(parentWidget(), tr("The output path is invalid!"), QString(),
            QYWMessageBox::IconError, QYWMessageBox::ButtonsOk);
        return;
    }
    // The merge choice is read once here; the check box is hidden while the run is on.
    m_run->start(ui->m_chkMerger->isChecked());
}

void QVideoCutManageDlg::OnStopConvert()
{
    m_run->stop();
}

QConverterObject* QVideoCutManageDlg::converterObject() const
{
    return m_run->converter();
}

void QVideoCutManageDlg::ConverterPro(int percent)
{
    // A report already queued when the run stopped must not show at the start of the next run.
    if (m_bConverting)
        ui->m_progressBar->setValue(percent);
}

void QVideoCutManageDlg::setConvertState(bool converting)
{
    // Set before the branch below, because both ways lead to updateStripVisibility, which reads
    // it.
    m_bConverting = converting;
    if (m_bShowItem)
        OnBtnHideList();
    else
        updateStripVisibility();
    ui->m_btnAddItem->setEnabled(!converting);
    // The list cannot be opened during a run, so rows and time line stay out of reach until it
    // ends.
    ui->m_btnShowList->setEnabled(!converting);
    ui->m_chkMerger->setVisible(!converting);
    ui->m_progressBar->setVisible(converting);
    // Emptied at the end of a run so that the next one starts from zero.
    if (!converting)
        ui->m_progressBar->setValue(0);
    update();
}

void QVideoCutManageDlg::convertedFinish(bool ok)
{
    // Success needs no message here; the count on the Open button already tells of finished files.
    if (ok)
        return;
    const QString text = runFailureText(m_run->unreadableSource());
    QYWMessageBox::ShowMessage(parentWidget(), text, QLatin1String(ProductInfo::kProductTitle),
        QYWMessageBox::IconError, QYWMessageBox::ButtonsOk);
}

// Works from its argument alone: a path gives the text that names the file, an empty string gives
// the general one.
QString QVideoCutManageDlg::runFailureText(const QString& unreadableSource)
{
    // A source that went away or went bad after import is named; the settings text is for the output.
    if (!unreadableSource.isEmpty()) {
        return tr("File conversion failed: the source file could not be read.\n%1\nIt may have been moved, "
                  "deleted or damaged since it was added.")
            .arg(QDir::toNativeSeparators(unreadableSource));
    }
    return tr("File conversion failed, please check whether the output format parameters \nand output file "
              "directory are set correctly.");
}

void QVideoCutManageDlg::OnBtnOpen()
{
    ui->m_btnOpen->resetCount();
    const QString root = QConverterOperate::getConverterPath();
    qDebug() << "open output root" << root;
    // Unlike OnConvert, this does not create the folder; a missing one is reported.
    if (QDir(root).exists())
        DesktopOpener::open(parentWidget(), QUrl::fromLocalFile(root));
    else
        ShowMessage(tr("Invalid path"), QString(), 1);
}

bool QVideoCutManageDlg::isStyleExchangeTips() const
{
    return m_mode->needsFitting();
}

void QVideoCutManageDlg::OnStyleLine()
{
    // If the switch did not take place, for instance because the user said no, buttons and list
    // stay as they were.
    if (!m_mode->toSimple())
        return;
    showModeTools(true);
    ListSetToCtrl();
    changeSortBtn();
    update();
}

void QVideoCutManageDlg::OnStyleList()
{
    // Going to Free Mode cannot be refused, so there is no result to check.
    m_mode->toFree();
    showModeTools(true);
    ListSetToCtrl();
    changeSortBtn();
    update();
}

void QVideoCutManageDlg::OnDelete()
{
    // Acts on the time line's selection. The matching row is handled in lineDeleteFile, which is
    // connected to the time line's emitDeleteFile.
    m_timeLine->deleteSelectedTimeItem();
}

void QVideoCutManageDlg::timeItemInfoChange(TimeItemInfo info, int index, bool atStart)
{
    // The way back from time line to rows: a range changed on the line is passed on to the row
    // side, with its index and which end it was.
    m_rows->takeTimeItem(info, index, atStart);
}

void QVideoCutManageDlg::lineStartTimeChange(double x)
{
    m_room->showStart(x);
}

void QVideoCutManageDlg::lineEndTimeChange(double x)
{
    m_room->showEnd(x);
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
