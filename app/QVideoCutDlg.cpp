/*
 * Runs the cut bar: a slider with start, end and play thumbs, two time fields, and the buttons
 * that set, play and convert the segment. The current item sits in m_range, new times are
 * requested through it, and the thumbs are mostly set from the times the item then holds. Slider
 * drags are only relayed outwards, to come back through startValueChange and endValueChange, while
 * a typed time is also stored here and moves the player. Times are microseconds, slider setters
 * take percent, and slider getters and the seek signal use fractions from 0 to 1.
 */
#include "QVideoCutDlg.h"
#include "ui_QVideoCutDlg.h"

#include "ButtonPair.h"
#include "CutRangeEditor.h"

#include "QConverterOperate.h"
#include "QSkinImage.h"
#include "QTimeEditEx.h"
#include "SegmentTimeMath.h"
#include "TabOrder.h"
#include "YwVideoConvertItem.h"

#include <QKeyEvent>

namespace {

const QColor kCaption(58, 48, 48);
const QColor kCaptionDisabled(34, 31, 31);
const QString kCaptionFamily = QStringLiteral("苹方-简");

// Gives Open, Start and Stop the same look. Three of the colours are equal, so the caption changes
// only for the disabled state.
void styleTextButton(QTextImageButton* button, const QString& caption)
{
    button->setBtnImageAndText(QSkinImage::resource("/image/Common_bg/btn_common1.png"), caption, 14);
    button->setFontBold(true);
    button->setTextColor(kCaption, kCaption, kCaption, kCaptionDisabled);
    button->setFontFormat(kCaptionFamily);
}

} // namespace

QVideoCutDlg::QVideoCutDlg(QWidget* parent)
    : QImageWidget(parent)
    , ui(new Ui_QVideoCutDlg)
{
    ui->setupUi(this);
    // After setupUi, which creates the editors, and before OnInitCtrl, which connects to its
    // signals.
    m_range = new CutRangeEditor(ui->m_startTimeEdit, ui->m_endTimeEdit, this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_TranslucentBackground);
    setBackgroundImage(QSkinImage::resource("/image/CutToolDlg/bg_cutTool.png"), true);
    OnInitCtrl();
}

QVideoCutDlg::~QVideoCutDlg()
{
    delete ui;
}

void QVideoCutDlg::OnInitCtrl()
{
    styleTextButton(ui->m_btnAddFile, tr("Open"));
    ui->m_btnAddFile->setToolTip(tr("Open File"));

    ui->m_btnStartSet->setBtnImage(QSkinImage::resource("/image/CutToolDlg/btn_start_time.png"));
    ui->m_btnEndSet->setBtnImage(QSkinImage::resource("/image/CutToolDlg/btn_end_time.png"));
    connect(ui->m_btnStartSet, &QPushButton::clicked, this, &QVideoCutDlg::emitOnBtnStartSet);
    connect(ui->m_btnEndSet, &QPushButton::clicked, this, &QVideoCutDlg::emitOnBtnEndSet);

    QDualSlider* slider = ui->m_TrimDSlider;
    slider->setBtnBgImage(QSkinImage::resource("/image/CutToolDlg/trake_cut_btn_bg.png"));
    slider->setBottomImage(QSkinImage::resource("/image/CutToolDlg/trake_cut1.png"));
    slider->setTopImage(QSkinImage::resource("/image/CutToolDlg/trake_cut2.png"));
    slider->setStartBtnImage(QSkinImage::resource("/image/CutToolDlg/btn_silder_left.png"), 2);
    slider->setEndBtnImage(QSkinImage::resource("/image/CutToolDlg/btn_silder_right.png"));
    slider->setProgressBtnImage(QSkinImage::resource("/image/CutToolDlg/btn_silder_proess.png"), 4);
    slider->setCircle(true);
    slider->setCircleLenght(10);
    slider->setPlayValue(0, false);
    slider->move(10, 10);
    // Stays disabled and without a play thumb until TrimDSliderEnable(true).
    slider->setEnabled(false);
    slider->showPlayBtn(false);

    CutRangeEditor::styleEditor(ui->m_startTimeEdit);
    CutRangeEditor::styleEditor(ui->m_endTimeEdit);

    ui->m_btnPlayTrim->setBtnImage(QSkinImage::resource("/image/CutToolDlg/btn_play_section.png"));
    ui->m_btnPauseTrim->setBtnImage(QSkinImage::resource("/image/CutToolDlg/btn_pause_section.png"));
    ui->m_btnStopTrim->setBtnImage(QSkinImage::resource("/image/CutToolDlg/btn_stop_section.png"));
    // Play and Pause share one place, so one of them must be hidden at any time.
    ui->m_btnPauseTrim->hide();
    // Also puts the segment buttons into their stopped state, so Stop starts out disabled.
    setCtrlEnable(false);
    // The bar's own state changes before the main window hears the click.
    connect(ui->m_btnPlayTrim, &QPushButton::clicked, this, &QVideoCutDlg::OnBtnTrim);
    connect(ui->m_btnPauseTrim, &QPushButton::clicked, this, &QVideoCutDlg::OnPauseTrim);
    connect(ui->m_btnStopTrim, &QPushButton::clicked, this, &QVideoCutDlg::OnStopTrim);
    connect(ui->m_btnPlayTrim, &QPushButton::clicked, this, &QVideoCutDlg::emitPlaySelect);
    connect(ui->m_btnPauseTrim, &QPushButton::clicked, this, &QVideoCutDlg::emitPauseSelect);
    connect(ui->m_btnStopTrim, &QPushButton::clicked, this, &QVideoCutDlg::emitStopSelect);

    styleTextButton(ui->m_btnConvert, tr("Start"));
    connect(ui->m_btnConvert, &QPushButton::clicked, this, &QVideoCutDlg::emitOnConvert);
    styleTextButton(ui->m_btnCancel, tr("Stop"));
    // Shares the place of the Start button; IsStartConverterSet swaps the two.
    ui->m_btnCancel->hide();
    connect(ui->m_btnCancel, &QPushButton::clicked, this, &QVideoCutDlg::emitStopConvert);

    ui->m_btnFormat->setBtnImageAndText(
        QSkinImage::resource("/image/Common_bg/btn_common.png"), tr("Format"), 12);
    ui->m_btnFormat->setTextColor(kCaption);
    ui->m_btnFormat->setImgBtnRect(QRect(0, 0, 60, 24));
    ui->m_btnFormat->setFontFormat(kCaptionFamily);
    ui->m_btnFormat->setFontBold(true);
    connect(ui->m_btnFormat, &QPushButton::clicked, this, &QVideoCutDlg::emitShowFormatDlg);

    CutRangeEditor::styleLabel(ui->m_labStart);
    CutRangeEditor::styleLabel(ui->m_labEnd);

    // After the labels are styled, since it fits them to their text and places the controls by the
    // resulting widths.
    retranslateUi();

    connect(ui->m_btnAddFile, &QPushButton::clicked, this, &QVideoCutDlg::OnBtnAdd);
    connect(slider, &QDualSlider::sendPlayProValue, this, &QVideoCutDlg::sendPlayProToPlay);
    // A typed time is told, and the telling is the bar's one request to the segment list, after which
    // the player follows; whoever else hears it (the main window) hears it once it is stored.
    connect(m_range, &CutRangeEditor::startTyped, this, &QVideoCutDlg::emitStartTimeChange);
    connect(m_range, &CutRangeEditor::endTyped, this, &QVideoCutDlg::emitEndTimeChange);
    connect(this, &QVideoCutDlg::emitStartTimeChange, this, &QVideoCutDlg::startTimeChange);
    connect(this, &QVideoCutDlg::emitEndTimeChange, this, &QVideoCutDlg::endTimeChange);
    connect(m_range, &CutRangeEditor::editFinished, this, &QVideoCutDlg::emitTimeEditFinished);
    connect(m_range, &CutRangeEditor::rangeChangedElsewhere, this, &QVideoCutDlg::showCut);
    // Dragging a thumb stores nothing by itself: these signals carry the fraction out, and the
    // range changes when startValueChange or endValueChange is called with it.
    connect(slider, &QDualSlider::sendProgressValue, this, &QVideoCutDlg::emitStartValueChange);
    connect(slider, &QDualSlider::sendEndProgressValue, this, &QVideoCutDlg::emitEndValueChange);
    connect(slider, &QDualSlider::emitMousePress, this, &QVideoCutDlg::emitSliderMousePress);
    connect(slider, &QDualSlider::emitmouseRelease, this, &QVideoCutDlg::emitSliderMouseRelease);
    // The focused slider seeks by keys: the arrows step a frame (the slider's own keys), the page keys a
    // key frame, Home and End go to the ends as a click there does.
    connect(slider, &QDualSlider::emitPreviousFrame, this, &QVideoCutDlg::emitPreviousFrame);
    connect(slider, &QDualSlider::emitNextFrame, this, &QVideoCutDlg::emitNextFrame);
    // The filter sees the slider's keys before the slider does, which lets it take over the page
    // keys, Home and End.
    slider->installEventFilter(this);
    ui->m_btnAddFile->setFocusPolicy(Qt::WheelFocus);
    focusOpen();
    // Tab walks from the slider to the bottom row from Open as it reads, then the buttons that set the
    // ends and play the segment; the form's own order is its controls' placement order, and the time
    // fields take the focus in their inner editors.
    TabOrder::chain({ slider, ui->m_btnAddFile, ui->m_startTimeEdit->editor(), ui->m_endTimeEdit->editor(),
        ui->m_btnFormat, ui->m_btnConvert, ui->m_btnCancel, ui->m_btnStartSet, ui->m_btnEndSet,
        ui->m_btnPlayTrim, ui->m_btnPauseTrim, ui->m_btnStopTrim });
}

void QVideoCutDlg::focusOpen()
{
    ui->m_btnAddFile->setFocus(Qt::OtherFocusReason);
}

uint64_t QVideoCutDlg::duration() const
{
    return m_range->duration();
}

YwVideoConvertItem* QVideoCutDlg::getItemInfo() const
{
    return m_range->item();
}

// A null item leaves the previous one in place. The item goes into m_range first, because
// setTrimTime finds it there.
void QVideoCutDlg::setVideoItemInfo(YwVideoConvertItem* item)
{
    if (!item)
        return;
    m_range->setItem(item);
    setTrimTime(item->trimStart(), item->trimEnd());
}

// Moves the thumbs to the item's range. For 20 s to 32 s of a 40 s source the end goes to 100, the
// start to 50 and then the end to 80.
void QVideoCutDlg::showCut()
{
    YwVideoConvertItem* item = m_range->item();
    if (!item)
        return;
    const uint64_t d = duration();
    // End first: a new start beyond the old end must not be held back by the old end thumb.
    ui->m_TrimDSlider->setEndValue(100);
    ui->m_TrimDSlider->setStartValue(SegmentTimeMath::percentFromMs(item->trimStart(), d, 0));
    ui->m_TrimDSlider->setEndValue(SegmentTimeMath::percentFromMs(item->trimEnd(), d, 100));
}

// Stores the range and shows what the item holds afterwards, without a signal of the bar and
// without a seek.
void QVideoCutDlg::setTrimTime(uint64_t start, uint64_t end)
{
    YwVideoConvertItem* item = m_range->item();
    if (!item)
        return;
    SegmentTimeMath::storeCut(*item, duration(), start, end);
    // Makes the next playAtEnd skip its seek, so the first end change after a range is set leaves
    // the player where it is.
    m_bSeekOnEndChange = false;
    showCut();
    m_range->showRange();
}

// Gives 0 without an item, which is also a valid start; getItemInfo tells the two apart.
uint64_t QVideoCutDlg::getStartTime() const
{
    return getItemInfo() ? getItemInfo()->trimStart() : 0;
}

uint64_t QVideoCutDlg::getEndTime() const
{
    return getItemInfo() ? getItemInfo()->trimEnd() : 0;
}

void QVideoCutDlg::setCtrlEnable(bool enable)
{
    ui->m_startTimeEdit->setEnabled(enable);
    ui->m_endTimeEdit->setEnabled(enable);
    ui->m_btnStartSet->setEnabled(enable);
    ui->m_btnEndSet->setEnabled(enable);
    ui->m_btnPlayTrim->setEnabled(enable);
    ui->m_btnConvert->setEnabled(enable);
    // Last, because it hands the focus to Play only if Play is already enabled. As a result both
    // enabling and disabling the controls reset the segment buttons to stopped.
    showSegmentStopped();
}

// Resets the display only: m_range is not told to let go of its item.
void QVideoCutDlg::resetCutDlg()
{
    setCtrlEnable(false);
    for (QCustomTimeEdit* editor : { ui->m_startTimeEdit, ui->m_endTimeEdit }) {
        editor->setTimeRange(0, 0);
        editor->setCurrentTime(0);
    }
    ui->m_TrimDSlider->setPlayValue(0, false);
    // These are the outermost places, so neither thumb can hold the other back, whatever the old
    // range was.
    ui->m_TrimDSlider->setStartValue(0);
    ui->m_TrimDSlider->setEndValue(100);
}

// Switches the whole bar between converting and editing. Both directions pass through
// setCtrlEnable, so a segment shown as playing or paused goes back to stopped.
void QVideoCutDlg::IsStartConverterSet(bool converting)
{
    ui->m_btnConvert->setVisible(!converting);
    ui->m_btnCancel->setVisible(converting);
    // showConvertStopping disables this button, so it must be enabled again before the next
    // conversion.
    ui->m_btnCancel->setEnabled(true);
    ui->m_btnAddFile->setEnabled(!converting);
    ui->m_TrimDSlider->setEnabled(!converting);
    ui->m_btnFormat->setEnabled(!converting);
    setCtrlEnable(!converting);
}

void QVideoCutDlg::showConvertStopping()
{
    ui->m_btnCancel->setEnabled(false);
}

// Also shows or hides the play thumb, whereas IsStartConverterSet enables and disables the slider
// but leaves that thumb as it is.
void QVideoCutDlg::TrimDSliderEnable(bool enable)
{
    ui->m_TrimDSlider->setEnabled(enable);
    ui->m_TrimDSlider->showPlayBtn(enable);
}

void QVideoCutDlg::videoPlayPro(double percent)
{
    // With false the thumb moves without asking the player to seek; eventFilter passes true for
    // Home and End to get that request.
    ui->m_TrimDSlider->setPlayValue(float(percent), false);
}

void QVideoCutDlg::setStartValue(double percent)
{
    ui->m_TrimDSlider->setStartValue(float(percent));
}

void QVideoCutDlg::setEndValue(float percent)
{
    ui->m_TrimDSlider->setEndValue(percent);
}

// Takes a fraction from 0 to 1, unlike setStartValue, which takes percent and only moves the
// thumb. The request goes to the item, but the thumb is not set here, in contrast to requestStart.
// Without an item, or when the fraction gives no time, nothing happens.
void QVideoCutDlg::startValueChange(double fraction)
{
    uint64_t t = 0;
    if (!getItemInfo() || !SegmentTimeMath::timeFromFraction(duration(), fraction, t))
        return;
    m_range->requestStart(t);
}

void QVideoCutDlg::endValueChange(double fraction)
{
    uint64_t t = 0;
    if (!getItemInfo() || !SegmentTimeMath::timeFromFraction(duration(), fraction, t))
        return;
    m_range->requestEnd(t);
}

// Requests the start and puts the thumb where the item's start then is, so a time that was not
// taken as asked does not stay on the slider. The player is left alone; startTimeChange adds the
// seek.
void QVideoCutDlg::requestStart(uint64_t time)
{
    YwVideoConvertItem* item = getItemInfo();
    if (!item)
        return;
    m_range->requestStart(time);
    ui->m_TrimDSlider->setStartValue(SegmentTimeMath::percentFromMs(item->trimStart(), duration(), 0));
}

void QVideoCutDlg::requestEnd(uint64_t time)
{
    YwVideoConvertItem* item = getItemInfo();
    if (!item)
        return;
    m_range->requestEnd(time);
    ui->m_TrimDSlider->setEndValue(SegmentTimeMath::percentFromMs(item->trimEnd(), duration(), 100));
}

// Connected to the bar's own emitStartTimeChange, so emitting that signal stores the time and
// seeks. For the same reason this slot must not emit it, or it would call itself.
void QVideoCutDlg::startTimeChange(uint64_t time)
{
    requestStart(time);
    // The player follows to the new start.
    playAtStart();
}

// As startTimeChange, except that playAtEnd may skip the seek.
void QVideoCutDlg::endTimeChange(uint64_t time)
{
    requestEnd(time);
    playAtEnd();
}

void QVideoCutDlg::playAtStart()
{
    if (YwVideoConvertItem* item = getItemInfo())
        seekPlayer(item->trimStart(), SegmentTimeMath::percentFromMs(item->trimStart(), duration(), 0));
}

void QVideoCutDlg::playAtEnd()
{
    YwVideoConvertItem* item = getItemInfo();
    if (!item)
        return;
    // The first call after setTrimTime only arms the flag and returns; later calls seek until the
    // next setTrimTime.
    if (!m_bSeekOnEndChange) {
        m_bSeekOnEndChange = true;
        return;
    }
    seekPlayer(item->trimEnd(), SegmentTimeMath::percentFromMs(item->trimEnd(), duration(), 100));
}

// Moves the play thumb silently and sends the seek request separately: for 10 s of a 40 s source
// the thumb gets 25 and the signal carries 0.25.
void QVideoCutDlg::seekPlayer(uint64_t time, float percent)
{
    ui->m_TrimDSlider->setPlayValue(percent, false);
    // The fraction of the time itself rather than of the thumb's place, which a float percentage holds
    // only to some microseconds: the player lands on the picture of the time typed, not the one before.
    const uint64_t d = duration();
    // An unknown duration of 0 would divide by zero; the player is sent to the beginning instead.
    emit sendPlayProToPlay(d > 0 ? double(time) / double(d) : 0.0);
}

// Converts the play thumb's place into a time. The result may be used only on true; without an
// item or a convertible position it answers false.
bool QVideoCutDlg::playTime(uint64_t& time) const
{
    return getItemInfo()
        && SegmentTimeMath::timeFromFraction(duration(), ui->m_TrimDSlider->getPlayValue(), time);
}

// Makes the play position the new start. No seek follows, since the time came from the play thumb
// itself. The start thumb is then set from the item, which may have kept another start.
void QVideoCutDlg::OnBtnStartTimeSet()
{
    uint64_t t = 0;
    if (!playTime(t))
        return;
    m_range->requestStart(t);
    ui->m_TrimDSlider->setStartValue(
        SegmentTimeMath::percentFromMs(getItemInfo()->trimStart(), duration(), 0));
}

// The counterpart for the end. It does not go through playAtEnd, so the flag that holds back the
// first seek stays as it was.
void QVideoCutDlg::OnBtnEndTimeSet()
{
    uint64_t t = 0;
    if (!playTime(t))
        return;
    m_range->requestEnd(t);
    ui->m_TrimDSlider->setEndValue(SegmentTimeMath::percentFromMs(getItemInfo()->trimEnd(), duration(), 100));
}

// Stop is enabled from here on and stays so through a pause, until showSegmentStopped disables it.
void QVideoCutDlg::OnBtnTrim()
{
    ButtonPair::show(ui->m_btnPauseTrim, ui->m_btnPlayTrim);
    ui->m_btnStopTrim->setEnabled(true);
}

void QVideoCutDlg::OnPauseTrim()
{
    ButtonPair::show(ui->m_btnPlayTrim, ui->m_btnPauseTrim);
}

void QVideoCutDlg::OnStopTrim()
{
    showSegmentStopped();
}

// Brings the three segment buttons to their resting state. Called again while already stopped, it
// changes nothing visible.
void QVideoCutDlg::showSegmentStopped()
{
    // Stop, pressed by Space, hands the focus to Play rather than to whatever follows it.
    const bool stopFocused = ui->m_btnStopTrim->hasFocus();
    ButtonPair::show(ui->m_btnPlayTrim, ui->m_btnPauseTrim);
    ui->m_btnStopTrim->setEnabled(false);
    // Play is disabled when setCtrlEnable(false) led here, and a disabled button cannot take the
    // focus.
    if (stopFocused && ui->m_btnPlayTrim->isVisible() && ui->m_btnPlayTrim->isEnabled())
        ui->m_btnPlayTrim->setFocus(Qt::OtherFocusReason);
}

// Handles four keys of the slider; returning true keeps them from the slider, which would
// otherwise act on them as well. Other keys and events go on, so the arrows still reach the
// slider. The event type is tested first, which makes the casts to QKeyEvent valid.
bool QVideoCutDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->m_TrimDSlider || event->type() != QEvent::KeyPress)
        return QImageWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    // Page Up goes forward in time and Page Down back.
    case Qt::Key_PageUp:
        emit emitNextKeyFrame();
        return true;
    case Qt::Key_PageDown:
        emit emitPreviousKeyFrame();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End: {
        // As a click at that end of the track: the thumb goes there and the player is asked to follow.
        const bool end = static_cast<QKeyEvent*>(event)->key() == Qt::Key_End;
        ui->m_TrimDSlider->setPlayValue(end ? 100 : 0, true);
        return true;
    }
    default:
        return QImageWidget::eventFilter(watched, event);
    }
}

void QVideoCutDlg::retranslateUi()
{
    // First, because the form writes its own texts, and the ones set below must win.
    ui->retranslateUi(this);
    ui->m_labStart->setText(tr("Start Time:"));
    ui->m_labEnd->setText(tr("End Time:"));
    ui->m_labStart->adjustSize();
    ui->m_labEnd->adjustSize();

    // Field and button widths depend on the language, so they are set again at each translation
    // and not just once.
    const int language = QConverterOperate::getLanguageType();
    const int editWidth = language == 3 ? 114 : 138;
    const int openWidth = language == 4 ? 87 : 77;
    const int convertWidth = language == 2 ? 87 : 77;
    ui->m_startTimeEdit->setImgBtnRect(QRect(0, 0, editWidth, 24));
    ui->m_endTimeEdit->setImgBtnRect(QRect(0, 0, editWidth, 24));
    ui->m_btnAddFile->setImgBtnRect(QRect(0, 0, openWidth, 58));
    ui->m_btnConvert->setImgBtnRect(QRect(0, 0, convertWidth, 58));
    ui->m_btnCancel->setImgBtnRect(QRect(0, 0, convertWidth, 58));

    ui->m_btnAddFile->setBtnText(tr("Open"));
    ui->m_btnAddFile->setToolTip(tr("Open File"));
    ui->m_btnFormat->setBtnText(tr("Format"));
    ui->m_btnConvert->setBtnText(tr("Start"));
    ui->m_btnCancel->setBtnText(tr("Stop"));
    ui->m_btnStartSet->setToolTip(tr("Set Segment Start Time"));
    ui->m_btnEndSet->setToolTip(tr("Set Segment End Time"));
    ui->m_btnPlayTrim->setToolTip(tr("Play Segment"));
    ui->m_btnPauseTrim->setToolTip(tr("Pause Segment"));
    ui->m_btnStopTrim->setToolTip(tr("Stop Segment"));
    // Last, since it places the controls by the widths that the new texts and rectangles have
    // given them.
    resetControlLocation();
}

// Lays out the bar by hand; several controls take their x from one placed just before, so the
// order of the moves matters. The lower row is built around the middle with a gap of half the
// Format button: at width 800 and a button of 60, the start field ends at 364 and the end label
// begins at 376.
void QVideoCutDlg::resetControlLocation()
{
    const int w = width();
    const int h = height();
    const int c = w / 2;
    const int f = ui->m_btnFormat->width() / 2;
    auto v = [h](const QWidget* child) { return (h - child->height()) / 2; };

    QDualSlider* slider = ui->m_TrimDSlider;
    // Thumbs sit at pixels: keep their percentages across the new width.
    const float start = slider->getStartValue() * 100;
    const float end = slider->getEndValue() * 100;
    const float play = slider->getPlayValue() * 100;
    slider->setGeometry(10, 5, w - 20, 38);
    // End to 100 first, so the start is not held back by an end thumb still at its old place.
    slider->setEndValue(100);
    slider->setStartValue(start);
    slider->setEndValue(end);
    slider->setPlayValue(play, false);

    ui->m_btnAddFile->move(5, v(ui->m_btnAddFile) + 25);
    QCustomTimeEdit* startEdit = ui->m_startTimeEdit;
    QCustomTimeEdit* endEdit = ui->m_endTimeEdit;
    startEdit->move(c - f - startEdit->width() - 6, v(startEdit) + 30);
    ui->m_labStart->move(startEdit->x() - ui->m_labStart->width() - 8, v(ui->m_labStart) + 30);
    ui->m_labEnd->move(c - f + 6, v(ui->m_labEnd) + 30);
    endEdit->move(ui->m_labEnd->x() + ui->m_labEnd->width() + 7, v(endEdit) + 30);
    ui->m_btnFormat->move(endEdit->x() + endEdit->width() + 12, v(ui->m_btnFormat) + 30);
    ui->m_btnEndSet->move(c - ui->m_btnEndSet->width() - 6, v(ui->m_btnEndSet));
    ui->m_btnStartSet->move(ui->m_btnEndSet->x() - ui->m_btnStartSet->width() - 13, v(ui->m_btnStartSet));
    ui->m_btnPlayTrim->move(c + 6, v(ui->m_btnPlayTrim));
    // The same place as Play, as only one of the two is shown; Stop is placed from Play's width.
    ui->m_btnPauseTrim->move(c + 6, v(ui->m_btnPauseTrim));
    ui->m_btnStopTrim->move(ui->m_btnPlayTrim->x() + ui->m_btnPlayTrim->width() + 12, v(ui->m_btnStopTrim));
    ui->m_btnConvert->move(w - ui->m_btnConvert->width() - 5, v(ui->m_btnConvert) + 25);
    // Right-aligned by its own width in the place of the Start button, which is hidden while this
    // one shows.
    ui->m_btnCancel->move(w - ui->m_btnCancel->width() - 5, v(ui->m_btnCancel) + 25);
}

void QVideoCutDlg::paintEvent(QPaintEvent* event)
{
    QImageWidget::paintEvent(event);
}

void QVideoCutDlg::resizeEvent(QResizeEvent* event)
{
    QImageWidget::resizeEvent(event);
    // No layout manages these controls, so each new size has to place them again.
    resetControlLocation();
}
