/*
 * Links the Adjust tab's controls to the crop section of the editing model, in both directions.
 * Aspect, turn and flip controls change the section through changeSection, while sizes go out
 * through requestCropSize: a step at once, typing only after a pause timed by m_timer. The model's
 * crop comes back through showCrop, which refills the size boxes. m_widthEdited remembers which
 * side was typed last, so that the request can name it.
 */
#include "QAdjustOperationForm.h"

#include "AdjustCropMath.h"
#include "CropRule.h"
#include "QSkinImage.h"
#include "QVEInitCtrlStyle.h"
#include "QYWNumberEdit.h"
#include "TabOrder.h"
#include "ui_QAdjustOperationForm.h"

#include <QPainter>
#include <QTimer>

#include <climits>

namespace {

// How long a typed size waits after the last change before it is requested.
constexpr int kDebounceMs = 1500;

int fieldValue(const QLineEdit* field)
{
    return field->text().toInt(); // empty or not a number: 0
}

} // namespace

QAdjustOperationForm::QAdjustOperationForm(QWidget* parent)
    : QEditPanelBase(parent)
    , ui(new Ui_QAdjustOperationForm)
{
    ui->setupUi(this);
    initControls();
}

QAdjustOperationForm::QAdjustOperationForm(QVideoEditingSettings* settings, QWidget* parent)
    : QAdjustOperationForm(parent)
{
    // The delegated constructor has already built the controls, the timer and the connections, so
    // whatever setting the model triggers finds them in place.
    setEditSettings(settings);
}

QAdjustOperationForm::~QAdjustOperationForm()
{
    // The size boxes outlive this part of the tab while the widget goes: a typing that ends as they lose the
    // focus on the way must not reach it (the base takes the model's announcements away before them).
    for (QYWNumberEdit* box : { ui->m_leCropArea_W, ui->m_leCropArea_H })
        disconnect(box, nullptr, this, nullptr);
    // Frees only the struct of pointers, and only after the loop above has used them; the widgets
    // themselves are children of this widget and go with its QWidget base.
    delete ui;
}

void QAdjustOperationForm::initControls()
{
    // One row of the table that sets up the four turn and flip buttons alike; the member pointer
    // lets a single connect call serve them all.
    struct Turn
    {
        QYWBaseButton* button;
        const char* image;
        QString tip;
        void (QAdjustOperationForm::*slot)();
    };
    const Turn turns[] = {
        { ui->m_btnRotate_L_90, "/VEditSource/adjust/rotate_L_90.png", QObject::tr("Rotate Anticlockwise"),
            &QAdjustOperationForm::onRotate_L_90 },
        { ui->m_btnRotate_R_90, "/VEditSource/adjust/rotate_R_90.png", QObject::tr("Rotate Clockwise"),
            &QAdjustOperationForm::onRotate_R_90 },
        { ui->m_btnFlipH, "/VEditSource/adjust/flip_H.png", QObject::tr("Flip Horizontal"),
            &QAdjustOperationForm::onFlipH },
        { ui->m_btnFlipV, "/VEditSource/adjust/flip_V.png", QObject::tr("Flip Vertical"),
            &QAdjustOperationForm::onFlipV },
    };
    for (const Turn& t : turns) {
        // Four state frames side by side; the button takes one frame's size.
        t.button->setButtonImage(QSkinImage::load(QSkinImage::resource(QString::fromLatin1(t.image))), true);
        t.button->setToolTip(t.tip);
        connect(t.button, &QAbstractButton::clicked, this, t.slot);
    }

    QVEInitCtrlStyle::SetQYWComboBox(ui->m_cbbAspectRatio);
    QVEInitCtrlStyle::placeComboArrow(ui->m_cbbAspectRatio, 184, 8);
    ui->m_cbbAspectRatio->addItems({ QObject::tr("Original Display"), QObject::tr("Original Resolution"),
        QObject::tr("Full Screen"), QObject::tr("16:9"), QObject::tr("4:3"), QObject::tr("Pan Scan") });
    // Connected after addItems, because filling an empty combo selects its first entry and emits
    // this signal.
    connect(ui->m_cbbAspectRatio, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &QAdjustOperationForm::aspectRatioChanged);
    // No entry: the first selection made by loading counts as a change and pushes the section.
    ui->m_cbbAspectRatio->setCurrentIndex(-1);

    QVEInitCtrlStyle::SetQYWLineEdit(ui->m_leCropArea_H);
    QVEInitCtrlStyle::SetQYWLineEdit(ui->m_leCropArea_W);
    ui->m_leCropArea_H->resize(50, 22);
    ui->m_leCropArea_W->resize(50, 22);
    ui->m_lblX->setFixedSize(22, 22);
    for (QYWNumberEdit* box : { ui->m_leCropArea_W, ui->m_leCropArea_H }) {
        box->onlyInputNumber();
        // Until a picture gives the sides.
        box->setRange(0, INT_MAX);
        connect(box, &QYWNumberEdit::sendValue, this, &QAdjustOperationForm::cropSizeEdited);
        connect(box, &QYWNumberEdit::sendTypingEnded, this, &QAdjustOperationForm::saveEditingSettings);
    }

    QVEInitCtrlStyle::SetLabel(ui->m_lblAspectRatio, QObject::tr("Aspect Ratio:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblCropAreaSize, QObject::tr("Crop Area Size:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblOriginalSize, QObject::tr("Original Resolution:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblRotion, QObject::tr("Rotation:"), 12);
    // As tall as the other column captions: their texts are centred in them, so one baseline runs across.
    ui->m_lblRotion->resize(ui->m_lblRotion->width(), ui->m_lblCropAreaSize->height());
    QVEInitCtrlStyle::SetLabel(ui->m_lblX, QStringLiteral("x"), 12);
    ui->m_lblX->setFixedSize(22, 22);
    QVEInitCtrlStyle::SetFont(ui->m_lblOriginalSizeValue, 12);
    QVEInitCtrlStyle::SetPalette(ui->m_lblOriginalSizeValue, QPalette::WindowText, QVEInitCtrlStyle::lightText());

    connect(ui->m_buttonFrom, &QCommonButtonForm::emitReset, this, &QAdjustOperationForm::reset);
    connect(ui->m_buttonFrom, &QCommonButtonForm::emitApplyToAll, this, &QAdjustOperationForm::emitApplyToAll);

    // Tab as the tab reads: the turns row by row (the clockwise turn stands first), then the crop sizes and
    // the aspect ratio; the reset strip follows.
    TabOrder::chain({ ui->m_btnRotate_R_90, ui->m_btnRotate_L_90, ui->m_btnFlipH, ui->m_btnFlipV,
        ui->m_leCropArea_W, ui->m_leCropArea_H, ui->m_cbbAspectRatio });

    // Single shot: one pause after typing leads to one request, and the next typing starts it
    // again.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QAdjustOperationForm::wideTimer);
    followSections({ QVideoEditingSettings::Crop }, [this] { showCrop(); });
}

// Sends a typed size that is still waiting instead of letting its pause run out. With no timer
// running it does nothing, so leaving a box untouched requests no crop.
void QAdjustOperationForm::saveEditingSettings()
{
    if (m_timer->isActive())
        wideTimer();
}

void QAdjustOperationForm::setAspectRatio(int index)
{
    // Goes through the combo, so an index other than the current one reaches the section by way of
    // aspectRatioChanged, just as if the user had picked it. The current index again emits
    // nothing.
    ui->m_cbbAspectRatio->setCurrentIndex(index);
}

// Shows fractions of the picture as pixels in the size boxes.
void QAdjustOperationForm::setCropAreaSize(QSizeF fractions)
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    const QSize video = model->getVideoSize();
    // The limits are set before the values so that the values meet the new picture's range. With
    // no picture size the boxes keep the range they had.
    if (!video.isEmpty()) {
        const QSize minimum = model->getCropMinSize();
        ui->m_leCropArea_W->setRange(minimum.width(), video.width());
        ui->m_leCropArea_H->setRange(minimum.height(), video.height());
    }
    // Adding 0.5 rounds to the nearest pixel: 0.3333 of 1920 is 639.9 and shows as 640, where
    // plain truncation would show 639.
    ui->m_leCropArea_H->setValue(int(video.height() * fractions.height() + 0.5));
    ui->m_leCropArea_W->setValue(int(video.width() * fractions.width() + 0.5));
}

// Fills every field from the model. A change of combo entry here runs aspectRatioChanged, which
// writes the entry back to the section.
void QAdjustOperationForm::loadingSetting()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VECropSettings crop;
    model->getCropSettings(crop);
    const QSize video = model->getVideoSize();
    ui->m_lblOriginalSizeValue->setText(QStringLiteral("%1 x %2").arg(video.width()).arg(video.height()));
    if (crop.panScanInEffect())
        setCropAreaSize(QSizeF(crop.panWidth, crop.panHeight));
    else
        setCropAreaSize(QSizeF(crop.cropWidth, crop.cropHeight));
    ui->m_cbbAspectRatio->setCurrentIndex(AdjustCropMath::entryOf(crop));
}

// Notes which side was typed and restarts the pause, so typing 6, 64, 640 in quick succession ends
// in one request for 640. Typing in the other box meanwhile replaces the noted side, but both
// fields are read when the pause ends.
void QAdjustOperationForm::typed(bool width)
{
    if (!editSettings())
        return;
    m_timer->stop();
    m_widthEdited = width;
    m_timer->start(kDebounceMs);
}

void QAdjustOperationForm::cropSizeEdited(int pixels)
{
    // sender() names the box only while its signal is being delivered; in a direct call it is null
    // and the function returns.
    auto* box = qobject_cast<QYWNumberEdit*>(sender());
    QVideoEditingSettings* model = editSettings();
    if (!box || !model)
        return;
    const bool width = box == ui->m_leCropArea_W;
    // Half-typed numbers must not reach the model: the 6 of 640 would be taken as a size of its
    // own.
    if (box->isTyping()) {
        typed(width);
        return;
    }
    // A step: with the other side as it stands (typed and still waiting, it goes along).
    m_timer->stop();
    const QSize size = width ? QSize(pixels, fieldValue(ui->m_leCropArea_H))
                             : QSize(fieldValue(ui->m_leCropArea_W), pixels);
    // The flag tells the model which side the user changed: stepping the width to 640 beside a
    // height of 360 sends 640 x 360 with true.
    model->requestCropSize(size, width);
}

// Runs when the pause ends, and from saveEditingSettings while the timer is still active. Without
// the stop, that second path would request the same size again at the timeout.
void QAdjustOperationForm::wideTimer()
{
    m_timer->stop();
    if (editSettings())
        sizeTyped(m_widthEdited);
}

// Requests the size as the two boxes read. It needs a model, which wideTimer has checked before
// calling.
void QAdjustOperationForm::sizeTyped(bool widthTyped)
{
    QVideoEditingSettings* model = editSettings();
    const QSize minimum = model->getCropMinSize();
    // The typed field shows its size raised to the minimum until the model's crop comes back.
    QLineEdit* typedField = widthTyped ? ui->m_leCropArea_W : ui->m_leCropArea_H;
    const int typedMinimum = widthTyped ? minimum.width() : minimum.height();
    typedField->setText(QString::number(CropRule::raisedToMinimum(fieldValue(typedField), typedMinimum)));
    // Only the typed side was raised; the other goes out exactly as its box reads, 0 when that is
    // empty.
    model->requestCropSize(QSize(fieldValue(ui->m_leCropArea_W), fieldValue(ui->m_leCropArea_H)), widthTyped);
}

void QAdjustOperationForm::aspectRatioChanged(int index)
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    const QSize video = model->getVideoSize();
    const QSize resolution = model->getResolutionSize();
    // applyEntry returns false without touching the section for index -1, the combo's state with
    // no entry. The picture size serves "Original Resolution" and the output resolution serves
    // "Full Screen".
    changeSection(&QVideoEditingSettings::getCropSettings, &QVideoEditingSettings::setCropSettings,
        [&](VECropSettings& crop) { return AdjustCropMath::applyEntry(crop, index, video, resolution); });
}

// The turn and flip slots only name the function to apply. How a mirror reverses a turn is settled
// inside AdjustCropMath, so no slot tests for it.
void QAdjustOperationForm::onRotate_R_90()
{
    changeSection(&QVideoEditingSettings::getCropSettings, &QVideoEditingSettings::setCropSettings,
        &AdjustCropMath::rotateClockwise);
}

void QAdjustOperationForm::onRotate_L_90()
{
    changeSection(&QVideoEditingSettings::getCropSettings, &QVideoEditingSettings::setCropSettings,
        &AdjustCropMath::rotateAnticlockwise);
}

void QAdjustOperationForm::onFlipH()
{
    changeSection(&QVideoEditingSettings::getCropSettings, &QVideoEditingSettings::setCropSettings,
        &AdjustCropMath::flipHorizontal);
}

void QAdjustOperationForm::onFlipV()
{
    changeSection(&QVideoEditingSettings::getCropSettings, &QVideoEditingSettings::setCropSettings,
        &AdjustCropMath::flipVertical);
}

// While pan scan is in effect the boxes show the pan rectangle, otherwise the crop rectangle.
// loadingSetting makes the same choice, so the two must change together.
void QAdjustOperationForm::cropAreaChange(VECropSettings settings)
{
    if (settings.panScanInEffect())
        setCropAreaSize(QSizeF(settings.panWidth, settings.panHeight));
    else
        setCropAreaSize(QSizeF(settings.cropWidth, settings.cropHeight));
}

// Refreshes the size boxes only and leaves the combo as it is. It uses the model without a check,
// so one must be set when it runs.
void QAdjustOperationForm::showCrop()
{
    VECropSettings crop;
    editSettings()->getCropSettings(crop);
    cropAreaChange(crop);
}

void QAdjustOperationForm::reset()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    // A size typed just before would otherwise land on top of the defaults.
    m_timer->stop();
    VECropSettings defaults = AdjustCropMath::defaults();
    // This can run aspectRatioChanged and write the section by itself, so the full defaults are
    // written after it.
    ui->m_cbbAspectRatio->setCurrentIndex(0);
    model->setCropSettings(defaults);
}

QVector<QEditPanelBase::Column> QAdjustOperationForm::columns() const
{
    const int w = width();
    // The two middle columns share what the fixed parts leave: at width 1000, d is 341 and the
    // columns are 0..177, 180..520, 523..863 and 866..999. An odd width leaves its spare pixel in
    // the last gap.
    const int d = (w - 318) / 2;
    return { { 0, 177 }, { 180, 179 + d }, { 182 + d, 181 + 2 * d }, { w - 134, w - 1 } };
}

void QAdjustOperationForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintColumns(painter, size(), columns());
}

// Places the controls by hand, many from the edge of one already moved, so the order of the calls
// matters.
void QAdjustOperationForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const auto bottom = [](const QWidget* w) { return w->geometry().bottom(); };
    const auto right = [](const QWidget* w) { return w->geometry().right(); };
    const int w = width();
    // Must match the value in columns(), or the controls drift off the painted columns: the
    // contents at 200 and d + 202 start 20 pixels inside columns that begin at 180 and 182 + d.
    const int d = (w - 318) / 2;
    // Centres a pair of buttons: 172 is the first column's 178 pixels less the 6 added between the
    // two. Buttons 60 wide would start at 26.
    const int x0 = (172 - 2 * ui->m_btnRotate_L_90->width()) / 2;
    ui->m_lblRotion->move(x0, 12);
    ui->m_btnRotate_R_90->move(x0, bottom(ui->m_lblRotion) + 15);
    ui->m_btnRotate_L_90->move(right(ui->m_btnRotate_R_90) + 6, ui->m_btnRotate_R_90->y());
    ui->m_btnFlipH->move(x0, bottom(ui->m_btnRotate_L_90) + 5);
    ui->m_btnFlipV->move(right(ui->m_btnFlipH) + 6, ui->m_btnFlipH->y());
    ui->m_buttonFrom->resize(134, height());
    ui->m_buttonFrom->move(w - 134, 0);
    ui->m_lblCropAreaSize->move(200, 12);
    ui->m_leCropArea_W->move(200, bottom(ui->m_lblCropAreaSize) + 20);
    ui->m_lblX->move(right(ui->m_leCropArea_W), ui->m_leCropArea_W->y());
    ui->m_leCropArea_H->move(right(ui->m_lblX), ui->m_leCropArea_W->y());
    ui->m_lblOriginalSize->move(200, bottom(ui->m_leCropArea_W) + 15);
    ui->m_lblOriginalSizeValue->move(right(ui->m_lblOriginalSize) + 10, ui->m_lblOriginalSize->y());
    ui->m_lblAspectRatio->move(d + 202, 12);
    ui->m_cbbAspectRatio->move(d + 202, bottom(ui->m_lblAspectRatio) + 30);
}
