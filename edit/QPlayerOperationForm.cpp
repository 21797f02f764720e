/*
 * Turns clicks and slider moves into signals and shows the play state, time and position it is
 * told. The play, pause and stop slots first switch the button pair through showPlayOrPause and
 * then emit; setPlayProcess and playFinish go the other way and change the display without
 * emitting. The slider's own progress values are passed on as they come, while sliderStepped turns
 * steps into a new fraction. EditBarLayout computes the item positions when the form is shown.
 */
#include "QPlayerOperationForm.h"

#include "ButtonPair.h"
#include "EditBarLayout.h"
#include "QPlayerOperationFormLook.h"
#include "QVEInitCtrlStyle.h"
#include "ui_QPlayerOperationForm.h"

#include <QBaseImageDraw.h>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

QPlayerOperationForm::QPlayerOperationForm(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_QPlayerOperationForm)
{
    ui->setupUi(this);

    QPlayerOperationFormLook::apply(*ui);

    const auto tip = [](QYWBaseButton* button, const QString& text) {
        button->setToolTip(text);
        button->setAutoDefault(false);
    };
    tip(ui->m_btnPlay, QObject::tr("Play"));
    tip(ui->m_btnPause, QObject::tr("Pause"));
    tip(ui->m_btnStop, QObject::tr("Stop"));
    tip(ui->m_btnSnapshot, QObject::tr("Snapshot"));
    tip(ui->m_btnSnapshotMenu, QObject::tr("Snapshot Menu"));
    // The form starts in the paused state, with Play showing.
    showPlayOrPause(false);

    QYWBaseSlider* slider = ui->m_playProgress;
    slider->setEnabledPull(true);
    slider->setValue(0.0);

    connect(ui->m_btnPlay, &QYWBaseButton::clicked, this, &QPlayerOperationForm::onBtnPlay);
    connect(ui->m_btnPause, &QYWBaseButton::clicked, this, &QPlayerOperationForm::onBtnPause);
    connect(ui->m_btnStop, &QYWBaseButton::clicked, this, &QPlayerOperationForm::onBtnStop);
    connect(ui->m_btnSnapshot, &QYWBaseButton::clicked, this, &QPlayerOperationForm::emitSnapshot);
    connect(ui->m_btnSnapshotMenu, &QYWBaseButton::clicked, this, &QPlayerOperationForm::emitSnapshotMenu);
    connect(slider, &QYWBaseSlider::sendProgressValue, this, &QPlayerOperationForm::emitProgressValue);
    connect(slider, &QYWBaseSlider::sendPressEvent, this, &QPlayerOperationForm::sliderPressEvent);
    connect(slider, &QYWBaseSlider::sendReleseEvent, this, &QPlayerOperationForm::sliderReleaseEvent);
    connect(slider, &QYWBaseSlider::sendSteps, this, &QPlayerOperationForm::sliderStepped);
}

QPlayerOperationForm::~QPlayerOperationForm()
{
    delete ui;
}

// The buttons switch before the signal goes out, so a slot called during the emission can still
// set them back, for instance through playFinish.
void QPlayerOperationForm::onBtnPlay()
{
    showPlayOrPause(true);
    emit emitPlay();
}

void QPlayerOperationForm::onBtnPause()
{
    showPlayOrPause(false);
    emit emitPause();
}

void QPlayerOperationForm::togglePlay()
{
    ButtonPair::clickShown(ui->m_btnPause, ui->m_btnPlay);
}

void QPlayerOperationForm::onBtnStop()
{
    showPlayOrPause(false);
    emit emitStop();
}

void QPlayerOperationForm::showPlayOrPause(bool playing)
{
    if (playing)
        ButtonPair::show(ui->m_btnPause, ui->m_btnPlay);
    else
        ButtonPair::show(ui->m_btnPlay, ui->m_btnPause);
}

void QPlayerOperationForm::setTime(QString text)
{
    ui->m_lblTime->setText(text);
}

// Emits nothing, unlike onBtnStop: the bar returns to the start and Play shows again.
void QPlayerOperationForm::playFinish()
{
    ui->m_playProgress->setValue(0.0);
    showPlayOrPause(false);
}

// The fraction runs from 0 to 1 and the slider is set in percent: 0.25 becomes 25.
void QPlayerOperationForm::setPlayProcess(double fraction)
{
    // The slider's own setter does not report: the player's position reports never seek.
    ui->m_playProgress->setValue(fraction * 100.0);
}

void QPlayerOperationForm::sliderPressEvent(QMouseEvent*)
{
    emit emitSliderPress();
}

void QPlayerOperationForm::sliderReleaseEvent(QMouseEvent*)
{
    emit emitSliderRelease();
}

void QPlayerOperationForm::sliderStepped(int steps)
{
    // The bar moves at once, as under the pointer; the player's reports follow the seek.
    QYWBaseSlider* slider = ui->m_playProgress;
    // One step is a hundredth of the bar. On a range of 0 to 100, a count of -5 at 0.30 gives 0.25
    // and the value 25; one step up from 0.995 stops at 1.
    const double fraction = std::clamp(slider->fraction() + steps / 100.0, 0.0, 1.0);
    slider->setValue(slider->minimum() + fraction * (slider->maximum() - slider->minimum()));
    // Setting the value reports nothing, so the new position has to be announced here.
    emit emitProgressValue(fraction);
}

void QPlayerOperationForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateLocation();
}

void QPlayerOperationForm::updateLocation()
{
    // The order must match the item order of EditBarLayout, since sizes go in and rectangles come
    // back by position.
    QWidget* const items[EditBarLayout::PlayerItemCount] = {ui->m_btnSnapshot, ui->m_btnSnapshotMenu,
        ui->m_btnPlay, ui->m_btnPause, ui->m_btnStop, ui->m_playProgress, ui->m_lblTime};
    std::array<QSize, EditBarLayout::PlayerItemCount> sizes;
    for (int i = 0; i < EditBarLayout::PlayerItemCount; ++i)
        sizes[i] = items[i]->size();
    const EditBarLayout::PlayerRects rects = EditBarLayout::playerBar(sizes, size());
    for (int i = 0; i < EditBarLayout::PlayerItemCount; ++i)
        items[i]->setGeometry(rects[i]);
}

void QPlayerOperationForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(QBaseImageDraw::GetRoundedRectanglePath(QRectF(0, 0, width(), height()), 4),
        QVEInitCtrlStyle::midGrey());
}
