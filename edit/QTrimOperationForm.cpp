/*
 * Joins the range slider, the chapter list and the buttons to the edit model and, by signals, to
 * the window. A new range starts in onTrim, onReset or a chapter choice: the times are worked out,
 * the slider goes back to its full width and a signal carries the times out. The labels follow
 * through the model's announcement or trimTimeChange. Entry 0 of the chapter list is a working
 * entry, rewritten in the model's own configuration for each range asked for. The slider's setters
 * take percents and its getters return fractions, hence the factors of 100.
 */
#include "QTrimOperationForm.h"

#include "ButtonPair.h"
#include "EditBarLayout.h"
#include "QTrimOperationFormLook.h"
#include "QVideoEditingSettings.h"
#include "SectionFollower.h"
#include "TrimRangeMath.h"
#include "ui_QTrimOperationForm.h"

QTrimOperationForm::QTrimOperationForm(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_QTrimOperationForm)
    , m_follower(std::make_unique<SectionFollower>(
          this, QVector<QVideoEditingSettings::Section> { QVideoEditingSettings::Trim }, [this] { showModelRange(); }))
{
    ui->setupUi(this);
    initControls();
}

QTrimOperationForm::~QTrimOperationForm()
{
    // No announcement reaches the labels while they go.
    m_follower.reset();
    // The chapter list's view owns its scroll bar since it was handed over.
    delete ui;
}

// Runs once, from the constructor after setupUi. The look and the opening state come before the
// connections, so setting them up triggers none of this form's slots.
void QTrimOperationForm::initControls()
{
    m_chapterScrollBar = QTrimOperationFormLook::apply(*ui);

    const auto tip = [](QYWBaseButton* button, const QString& text) {
        button->setToolTip(text);
        // Return belongs to the dialog the tab sits in, never to a button that last had the focus.
        button->setAutoDefault(false);
    };
    tip(ui->m_btnPrevious, QObject::tr("Previous Frame"));
    tip(ui->m_btnTrimPause, QObject::tr("Pause Section"));
    tip(ui->m_btnTrimPlay, QObject::tr("Play Section"));
    tip(ui->m_btnTrimStop, QObject::tr("Stop"));
    tip(ui->m_btnNext, QObject::tr("Next Frame"));
    tip(ui->m_btnPause, QObject::tr("Pause"));
    tip(ui->m_btnPlay, QObject::tr("Play"));
    tip(ui->m_btnSnapshot, QObject::tr("Snapshot"));
    tip(ui->m_btnSnapshotMenu, QObject::tr("Snapshot Menu"));
    tip(ui->m_btnTrim, QObject::tr("Trim"));
    tip(ui->m_btnReset, QObject::tr("Reset"));
    showTrimPlayOrPause(false);
    // The two pairs open differently: the main one shows Pause, the section one shows Play.
    showPlayOrPause(true);

    QVEDualSlider* slider = ui->m_TrimDSlider;
    slider->setPlayValue(0, false);
    slider->setStartValue(0);
    slider->setEndValue(100);
    slider->raise();

    QCheckboxCombobox* chapters = ui->m_cbbChater;
    chapters->setCheckMode(false);
    // Hidden until loadingSetting finds chapters. updateLocation reads this state to decide
    // whether the bar needs room for the list.
    chapters->hide();
    chapters->raise();

    connect(ui->m_btnPrevious, &QYWBaseButton::clicked, this, &QTrimOperationForm::onPrevious);
    connect(ui->m_btnTrimPause, &QYWBaseButton::clicked, this, &QTrimOperationForm::onTrimPause);
    connect(ui->m_btnTrimPlay, &QYWBaseButton::clicked, this, &QTrimOperationForm::onTrimPlay);
    connect(ui->m_btnTrimStop, &QYWBaseButton::clicked, this, &QTrimOperationForm::onBtnStop);
    connect(ui->m_btnNext, &QYWBaseButton::clicked, this, &QTrimOperationForm::onNext);
    connect(ui->m_btnPause, &QYWBaseButton::clicked, this, &QTrimOperationForm::onBtnPause);
    connect(ui->m_btnPlay, &QYWBaseButton::clicked, this, &QTrimOperationForm::onBtnPlay);
    // Signal to signal: the form takes no part in snapshots beyond passing the click on.
    connect(ui->m_btnSnapshot, &QYWBaseButton::clicked, this, &QTrimOperationForm::emitSnapshot);
    connect(ui->m_btnSnapshotMenu, &QYWBaseButton::clicked, this, &QTrimOperationForm::emitSnapshotMenu);
    connect(ui->m_btnTrim, &QYWBaseButton::clicked, this, &QTrimOperationForm::onTrim);
    connect(ui->m_btnReset, &QYWBaseButton::clicked, this, &QTrimOperationForm::onReset);
    connect(slider, &QVEDualSlider::sendProgressValue, this, &QTrimOperationForm::startProgressValue);
    connect(slider, &QVEDualSlider::sendEndProgressValue, this, &QTrimOperationForm::endProgressValue);
    connect(slider, &QVEDualSlider::sendPlayProValue, this, &QTrimOperationForm::emitSliderSendPlayProToPlay);
    connect(slider, &QVEDualSlider::emitMousePress, this, &QTrimOperationForm::emitSliderMousePress);
    connect(slider, &QVEDualSlider::emitmouseRelease, this, &QTrimOperationForm::emitSliderMouseRelease);
    // The arrow keys on the slider step frames at the focused handle, as the two step buttons do.
    connect(slider, &QVEDualSlider::emitPreviousFrame, this, &QTrimOperationForm::onPrevious);
    connect(slider, &QVEDualSlider::emitNextFrame, this, &QTrimOperationForm::onNext);
}

void QTrimOperationForm::setEditSettings(QVideoEditingSettings* settings)
{
    m_follower->follow(settings);
}

QVideoEditingSettings* QTrimOperationForm::settings() const
{
    return m_follower->model();
}

void QTrimOperationForm::setDisableSnapshot(bool disable)
{
    ui->m_btnSnapshot->setEnabled(!disable);
    ui->m_btnSnapshotMenu->setEnabled(!disable);
}

void QTrimOperationForm::setLoading(bool loading)
{
    m_loading = loading;
    // The form's own state: the snapshot buttons keep theirs and follow it again once loaded.
    setEnabled(!loading);
    for (QWidget* label : { ui->m_lblTime, ui->m_lblStartTime, ui->m_lblEndTime })
        label->setVisible(!loading);
    // Only entering the loading state resets the buttons; leaving it keeps whatever they show by
    // then.
    if (loading) {
        showPlayOrPause(false);
        showTrimPlayOrPause(false);
    }
}

// Brings the tab in line with the model when its settings are loaded: the labels first, then the
// chapter list with the entry that matches the trim range selected. It asks for no range itself,
// so it can run again for the same model.
void QTrimOperationForm::loadingSetting()
{
    if (!settings())
        return;
    VEEditConfig config;
    settings()->getEditConfig(config);
    showRange(config.trimStart, config.trimEnd);

    QCheckboxCombobox* chapters = ui->m_cbbChater;
    // Without chapters the list is only hidden; its old items stay until the next load that has
    // some.
    if (config.chapters.isEmpty()) {
        chapters->hide();
        return;
    }
    // Filling the list moves its current item: a second load must not ask for a range either.
    disconnect(chapters, QOverload<int>::of(&QCheckboxCombobox::currentIndexChanged), this,
        &QTrimOperationForm::chapterSelectedChanged);
    chapters->deleteAllItem();
    chapters->show();
    for (int i = 0; i < config.chapters.size(); ++i) {
        const VEChapterInfo& entry = config.chapters.at(i);
        chapters->addItem(i == 0 ? currentEntryText(entry.start, entry.end) : QString::fromStdString(entry.text),
            QVariant());
    }
    const int preselected = TrimRangeMath::preselectedChapter(config.chapters, config.trimStart, config.trimEnd);
    chapters->setCheckState(preselected, true);
    chapters->setCurrentIndex(preselected);
    // Only now: the preselection asks for nothing.
    connect(chapters, QOverload<int>::of(&QCheckboxCombobox::currentIndexChanged), this,
        &QTrimOperationForm::chapterSelectedChanged);
    // Showing the list changes the layout without any resize, so the bar has to be laid out by
    // hand here.
    updateLocation();
}

// Makes the marked part the new range. The marks are fractions of the range already in force, so
// the calculation also needs that range's start, end and play length: trimming twice narrows the
// result of the first trim, not the whole source.
void QTrimOperationForm::onTrim()
{
    TrimRangeMath::Range range;
    bool withChapters = false;
    if (settings()) {
        VEEditConfig config;
        settings()->getEditConfig(config);
        withChapters = !config.chapters.isEmpty();
        QVEDualSlider* slider = ui->m_TrimDSlider;
        range = TrimRangeMath::trimRange(slider->getStartValue(), slider->getEndValue(), config.trimStart,
            settings()->getPlaylength(), config.trimEnd);
    }
    // Only after the marks were read above: the reset puts them at 0 and 100 percent, and the trim
    // would then cover the whole range again.
    resetSlider();
    // With chapters the range goes through entry 0, so the list shows what is in force. Without
    // them there is no entry to rewrite and the range is sent directly.
    if (withChapters)
        applyToCurrentEntry(range.start, range.end);
    else
        emit emitTrim(range.start, range.end);
}

// Goes back to the whole source. With chapters this is an ordinary range from 0 to the duration,
// put into entry 0; otherwise a signal without times asks for it.
void QTrimOperationForm::onReset()
{
    if (!settings())
        return;
    resetSlider();
    if (settings()->getEditConfig()->chapters.isEmpty())
        emit emitReset();
    else
        applyToCurrentEntry(0, settings()->getDuration());
}

// Entry 0's name in the language in force: a list kept from an earlier opening of the window was named
// in the language of that time.
QString QTrimOperationForm::currentEntryText(uint64_t start, uint64_t end)
{
    return TrimRangeMath::chapterText(QObject::tr("Current"), start, end);
}

// Writes into the model's own configuration, not a copy. It needs a model and at least one
// chapter, as entry 0 is taken unchecked; the paths that lead here test both beforehand.
void QTrimOperationForm::rewriteCurrentEntry(uint64_t start, uint64_t end)
{
    VEChapterInfo& current = settings()->getEditConfig()->chapters[0];
    current.start = start;
    current.end = end;
    // The times are unsigned, so an end before the start, say 3 after 5, would wrap to a huge
    // number; the duration is 0 then.
    current.duration = end > start ? end - start : 0;
    current.title = QObject::tr("Current").toStdString();
    const QString text = currentEntryText(start, end);
    current.text = text.toStdString();
    ui->m_cbbChater->setItemText(0, text);
}

// The entry is rewritten first, because moving the list to item 0 makes chapterSelectedChanged
// read the range back from the model. A combo box does not report a change to the item it is
// already on, so in that case the signal is sent from here. Either way the range is asked for
// once.
void QTrimOperationForm::applyToCurrentEntry(uint64_t start, uint64_t end)
{
    rewriteCurrentEntry(start, end);
    if (ui->m_cbbChater->currentIndex() == 0)
        emit emitTrimChapter(start, end);
    else
        ui->m_cbbChater->setCurrentIndex(0); // asks for entry 0's range through chapterSelectedChanged
}

// Serves the user's choice as well as the move to item 0 made by applyToCurrentEntry. Choosing
// entry 3, which runs from 10000000 to 20000000 microseconds, copies those times and a duration of
// 10000000 into entry 0 and asks for that range; entry 3 keeps its own values.
void QTrimOperationForm::chapterSelectedChanged(int index)
{
    // A combo box reports -1 when it has no current item left.
    if (!settings() || index < 0)
        return;
    QList<VEChapterInfo>& chapters = settings()->getEditConfig()->chapters;
    // The list and the model's chapters are separate, so an item without a chapter behind it is
    // ignored.
    if (index >= chapters.size())
        return;
    const uint64_t start = chapters.at(index).start;
    const uint64_t end = chapters.at(index).end;
    resetSlider();
    rewriteCurrentEntry(start, end);
    emit emitTrimChapter(start, end);
}

// The range being asked for will fill the slider's whole width, so the marks return to the two
// ends and the start handle becomes the marked one. The play handle is left where it is.
void QTrimOperationForm::resetSlider()
{
    ui->m_TrimDSlider->setStartValue(0);
    ui->m_TrimDSlider->setEndValue(100);
    ui->m_TrimDSlider->SetFocusInStartBtn(true);
}

// Sets the labels and the handles' tooltips together so that they agree, but moves no handle.
// Without a model the duration counts as 0.
void QTrimOperationForm::showRange(uint64_t start, uint64_t end)
{
    const uint64_t duration = settings() ? settings()->getDuration() : 0;
    const QString endText = TrimRangeMath::timeToString(TrimRangeMath::shownEnd(end, duration));
    const QString startText = TrimRangeMath::timeToString(start);
    ui->m_lblEndTime->setText(endText);
    ui->m_TrimDSlider->setEndBtnToolTip(endText);
    ui->m_lblStartTime->setText(startText);
    ui->m_TrimDSlider->setStartBtnToolTip(startText);
}

// The follower's callback. It uses the model unchecked, so it may run only while one is followed.
void QTrimOperationForm::showModelRange()
{
    showRange(settings()->getTrimStartTime(), settings()->getTrimEndTime());
}

// Shows the range it is given without looking at the model's.
void QTrimOperationForm::trimTimeChange(uint64_t start, uint64_t end)
{
    showRange(start, end);
}

// Follows the start handle while it is dragged. Only the tooltip shows the marked time; the label
// keeps the start of the range in force until a new range is announced.
void QTrimOperationForm::startProgressValue(double fraction)
{
    if (!settings())
        return;
    ui->m_TrimDSlider->setStartBtnToolTip(TrimRangeMath::timeToString(
        TrimRangeMath::timeAt(settings()->getTrimStartTime(), settings()->getPlaylength(), fraction)));
}

void QTrimOperationForm::endProgressValue(double fraction)
{
    if (!settings())
        return;
    ui->m_TrimDSlider->setEndBtnToolTip(TrimRangeMath::timeToString(
        TrimRangeMath::timeAt(settings()->getTrimStartTime(), settings()->getPlaylength(), fraction)));
}

// Asks for a step back at the marked handle. The handle does not move here:
// setStartEndProgressValue moves it once the new position is known. When no step is wanted,
// nothing is sent.
void QTrimOperationForm::onPrevious()
{
    const QVEDualSlider* slider = ui->m_TrimDSlider;
    const TrimRangeMath::Step step = TrimRangeMath::previousStep(
        slider->GetFocusInStartBtn(), slider->getPlayValue(), slider->getStartValue(), slider->getEndValue());
    if (step.wanted)
        emit emitPreviousStep(step.seekFirst, step.fraction);
}

void QTrimOperationForm::onNext()
{
    const QVEDualSlider* slider = ui->m_TrimDSlider;
    const TrimRangeMath::Step step = TrimRangeMath::nextStep(
        slider->GetFocusInStartBtn(), slider->getPlayValue(), slider->getStartValue(), slider->getEndValue());
    if (step.wanted)
        emit emitNextStep(step.seekFirst, step.fraction);
}

// Takes a percent, as the slider's setters do, and applies it to the handle that is marked at the
// time of the call, so a change of handle between the step and this answer would move the other
// one.
void QTrimOperationForm::setStartEndProgressValue(float percent)
{
    if (ui->m_TrimDSlider->GetFocusInStartBtn())
        ui->m_TrimDSlider->setStartValue(percent);
    else
        ui->m_TrimDSlider->setEndValue(percent);
}

void QTrimOperationForm::onBtnPlay()
{
    showPlayOrPause(true);
    emit emitPlay();
}

// What plays may be the section, so both pairs go back to Play.
void QTrimOperationForm::onBtnPause()
{
    showPlayOrPause(false);
    showTrimPlayOrPause(false);
    emit emitPause();
}

void QTrimOperationForm::onBtnStop()
{
    showPlayOrPause(false);
    emit emitStop();
}

void QTrimOperationForm::togglePlay()
{
    ButtonPair::clickShown(ui->m_btnPause, ui->m_btnPlay);
}

// The marks go out as fractions, not percents: handles at 25 and 75 percent are sent as 0.25 and
// 0.75.
void QTrimOperationForm::onTrimPlay()
{
    showPlayOrPause(true);
    showTrimPlayOrPause(true);
    emit emitTrimPlay(ui->m_TrimDSlider->getStartValue(), ui->m_TrimDSlider->getEndValue());
}

void QTrimOperationForm::onTrimPause()
{
    showPlayOrPause(false);
    emit emitTrimPause();
}

// The first button of the pair is the one that shows, so while playing it is Pause.
void QTrimOperationForm::showPlayOrPause(bool playing)
{
    if (playing)
        ButtonPair::show(ui->m_btnPause, ui->m_btnPlay);
    else
        ButtonPair::show(ui->m_btnPlay, ui->m_btnPause);
}

void QTrimOperationForm::showTrimPlayOrPause(bool playing)
{
    if (playing)
        ButtonPair::show(ui->m_btnTrimPause, ui->m_btnTrimPlay);
    else
        ButtonPair::show(ui->m_btnTrimPlay, ui->m_btnTrimPause);
}

void QTrimOperationForm::playFinish()
{
    // Moved silently: with notify on, the return to the start would leave through
    // emitSliderSendPlayProToPlay as if the user had moved the handle.
    ui->m_TrimDSlider->setPlayValue(0, false);
    showPlayOrPause(false);
    showTrimPlayOrPause(false);
}

// The player reports a fraction and the slider wants a percent, so 0.5 becomes 50. It is set
// without notifying, or each report would come back to the player as a request to move.
void QTrimOperationForm::setPlayProcess(double fraction)
{
    ui->m_TrimDSlider->setPlayValue(float(fraction * 100.0), false);
}

void QTrimOperationForm::setTime(QString text)
{
    ui->m_lblTime->setText(text);
}

void QTrimOperationForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateLocation();
}

// Lays out the bar for its present size and for whether the chapter list shows, then puts the
// slider's marks back where they were as fractions of the range.
void QTrimOperationForm::updateLocation()
{
    // The order has to match EditBarLayout's item numbers: sizes and rectangles are exchanged by
    // index alone, and a control out of place would take another one's rectangle.
    QWidget* const items[EditBarLayout::TrimItemCount] = {ui->m_btnSnapshot, ui->m_btnSnapshotMenu,
        ui->m_btnPrevious, ui->m_btnNext, ui->m_btnTrimPause, ui->m_btnTrimPlay, ui->m_btnTrimStop, ui->m_btnTrim,
        ui->m_btnReset, ui->m_cbbChater, ui->m_lblTime, ui->m_btnPlay, ui->m_btnPause, ui->m_TrimDSlider,
        ui->m_lblStartTime, ui->m_lblEndTime};
    std::array<QSize, EditBarLayout::TrimItemCount> sizes;
    for (int i = 0; i < EditBarLayout::TrimItemCount; ++i)
        sizes[i] = items[i]->size();
    const EditBarLayout::TrimRects rects = EditBarLayout::trimBar(sizes, size(), !ui->m_cbbChater->isHidden());

    // The marks are fractions of the range in force: a new width keeps them where they were in time.
    QVEDualSlider* slider = ui->m_TrimDSlider;
    // Read before the geometry changes. The slider works its fractions out from its current width,
    // so reading them after the resize would give other values for the same marks.
    const float start = slider->getStartValue();
    const float end = slider->getEndValue();
    const float play = slider->getPlayValue();
    for (int i = 0; i < EditBarLayout::TrimItemCount; ++i) {
        // A hidden list keeps its old geometry.
        if (i == EditBarLayout::TrimChapters && ui->m_cbbChater->isHidden())
            continue;
        items[i]->setGeometry(rects[i]);
    }
    // The start is parked at 0 while the end is placed, so the old start mark cannot be in its
    // way; its real value follows after the end.
    slider->setStartValue(0);
    // From fraction to percent: 0.4 becomes 40, while a fraction that rounding pushed to 1.002 is
    // held at 100.
    slider->setEndValue(end >= 1.0f ? 100.0f : end * 100.0f);
    slider->setStartValue(start * 100.0f);
    // Silent, because a new layout is no request to move the playback.
    slider->setPlayValue(play * 100.0f, false);
}
