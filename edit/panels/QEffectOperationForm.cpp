/*
 * Edits three parts of the model: the four colour values, the effect overlay and the frame
 * overlay. A slider or number box reports a value, the matching row converts it to stored units,
 * and the section is written only if it changed; the controls are then redrawn from the model when
 * it announces the section. A pick in either list becomes a file path, a selection index and
 * possibly a start time in that list's own overlay record. The constructor fills the lists and
 * connects the controls, while the model's values wait for loadingSetting.
 */
#include "QEffectOperationForm.h"

#include "OverlayStartRule.h"
#include "PackOverlayFit.h"
#include "QFrameChunk.h"
#include "QFrameChunkManager.h"
#include "QVEInitCtrlStyle.h"
#include "QVideoEffectManager.h"
#include "QYWNumberEdit.h"
#include "QYWScrollBar.h"
#include "ui_QEffectOperationForm.h"

#include <QPainter>
#include <QScrollArea>

QEffectOperationForm::QEffectOperationForm(QWidget* parent)
    : QEditPanelBase(parent)
    , ui(new Ui_QEffectOperationForm)
{
    ui->setupUi(this);
    initControls();
}

QEffectOperationForm::~QEffectOperationForm()
{
    // The scroll bars belong to their scroll areas, which delete them with the lists.
    delete m_frameManager;
    delete m_effectManager;
    // This frees only the holder of pointers; the controls are children of the form and go later,
    // in the QWidget destructor.
    delete ui;
}

void QEffectOperationForm::initSlider(QYWBaseSlider* slider)
{
    QVEInitCtrlStyle::SetQYWSlider(slider);
    // Range and starting value come before the connections, so preparing the slider cannot reach
    // the slots that write to the model. The neutral position stands until showColour puts in the
    // stored value.
    slider->setRange(0, EffectColourScale::kMaximum);
    slider->setValue(EffectColourScale::kNeutral);
    connect(slider, &QYWBaseSlider::sendProgressValue, this, &QEffectOperationForm::progressValue);
    connect(slider, &QYWBaseSlider::sendSteps, this, &QEffectOperationForm::sliderStepped);
}

void QEffectOperationForm::initLineEdit(QYWNumberEdit* edit)
{
    QVEInitCtrlStyle::SetQYWLineEdit(edit);
    edit->resize(45, 22);
    edit->setRange(0, EffectColourScale::kMaximum);
    connect(edit, &QYWNumberEdit::sendValue, this, &QEffectOperationForm::numberEdited);
}

// Ties each slider to its number box, its field in the colour record and the two conversions,
// control to stored first and stored to control second. The slots and showColour all walk this
// table, so a further colour value needs a line here as well as its controls. Swapping the two
// conversions would still compile if their signatures match.
QVector<QEffectOperationForm::Row> QEffectOperationForm::rows() const
{
    using S = EffectColourScale;
    return {
        { ui->m_sliderHue, ui->m_leHueValue, &VEVideoEffectSettings::hue, &S::hueFromValue, &S::valueFromHue },
        { ui->m_sliderContrast, ui->m_leConstrastValue, &VEVideoEffectSettings::contrast, &S::contrastFromValue,
            &S::valueFromContrast },
        { ui->m_sliderSaturation, ui->m_leSaturationValue, &VEVideoEffectSettings::saturation,
            &S::saturationFromValue, &S::valueFromSaturation },
        { ui->m_sliderBrightness, ui->m_leBrightnessValue, &VEVideoEffectSettings::brightness,
            &S::brightnessFromValue, &S::valueFromBrightness },
    };
}

// Runs on loading and on each announcement of the colour section. Slider and box get the same
// converted value, which keeps the pair in step whichever of them was used.
void QEffectOperationForm::showColour()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEVideoEffectSettings colour;
    model->getEffectSettings(colour);
    for (const Row& row : rows()) {
        const int value = row.valueOf(colour.*row.stored);
        row.slider->setValue(value); // reports nothing
        row.box->setValue(value);
    }
}

// Writes one colour value and leaves the controls alone; the other half of the pair catches up
// through showColour.
void QEffectOperationForm::requestValue(const Row& row, int value)
{
    changeSection(&QVideoEditingSettings::getEffectSettings, &QVideoEditingSettings::setEffectSettings,
        [&](VEVideoEffectSettings& colour) {
            const int stored = row.fromValue(value);
            // The comparison is made in stored units. Returning false makes changeSection skip the
            // write, so a report that changes nothing goes no further.
            if (colour.*row.stored == stored)
                return false;
            colour.*row.stored = stored;
            return true;
        });
}

void QEffectOperationForm::iniLabel(QLabel* label)
{
    QVEInitCtrlStyle::SetPalette(label, QPalette::WindowText, QVEInitCtrlStyle::lightText());
    QVEInitCtrlStyle::SetFont(label, 12);
}

void QEffectOperationForm::initControls()
{
    for (QYWBaseSlider* s : { ui->m_sliderBrightness, ui->m_sliderContrast, ui->m_sliderSaturation, ui->m_sliderHue })
        initSlider(s);
    for (QYWNumberEdit* e : { ui->m_leBrightnessValue, ui->m_leConstrastValue, ui->m_leSaturationValue, ui->m_leHueValue })
        initLineEdit(e);
    // This runs in the constructor, before a model can be set; the base class keeps the sections
    // and follows whichever model arrives later.
    followSections({ QVideoEditingSettings::VideoEffect }, [this] { showColour(); });
    ui->m_lblSaturation->setText(QObject::tr("Saturation:"));
    ui->m_lblHue->setText(QObject::tr("Hue:"));
    ui->m_lblContrast->setText(QObject::tr("Contrast:"));
    ui->m_lblBrightness->setText(QObject::tr("Brightness:"));
    for (QLabel* l : { ui->m_lblSaturation, ui->m_lblHue, ui->m_lblContrast, ui->m_lblBrightness })
        iniLabel(l);
    // A caption wider than the form's label column (Japanese "Contrast") takes its room from the
    // sliders, so the column still ends where the form's did.
    int widest = ui->m_lblBrightness->width();
    // With labels 60 wide and a caption measuring 70, widest becomes 72 and extra 12. The sliders
    // then start 12 pixels further right and are 12 shorter, so the number boxes keep their place.
    // If every caption fits, extra is 0 and nothing moves.
    for (QLabel* l : { ui->m_lblSaturation, ui->m_lblHue, ui->m_lblContrast, ui->m_lblBrightness })
        widest = qMax(widest, l->fontMetrics().horizontalAdvance(l->text()) + 2);
    const int extra = widest - ui->m_lblBrightness->width();
    for (QLabel* l : { ui->m_lblSaturation, ui->m_lblHue, ui->m_lblContrast, ui->m_lblBrightness })
        l->resize(widest, l->height());
    for (QYWBaseSlider* s :
        { ui->m_sliderBrightness, ui->m_sliderContrast, ui->m_sliderSaturation, ui->m_sliderHue })
        s->resize(s->width() - extra, s->height());

    ui->m_effectTag->createTag({ QObject::tr("Video effects"), QObject::tr("Frame") });
    ui->m_effectTag->setBackgroundColor(QVEInitCtrlStyle::midGrey());
    ui->m_effectTag->setFixedHeight(25);
    connect(ui->m_effectTag, &QVideoEditTag::emitSelectedTag, this, &QEffectOperationForm::selectedTag);

    ui->m_effectsList->setBackgroundColor(QVEInitCtrlStyle::midGrey());
    ui->m_frameList->setBackgroundColor(QVEInitCtrlStyle::midGrey());
    connect(ui->m_effectsList, &QHorizontalListFrom::currentIndexChanged, this,
        &QEffectOperationForm::effectsListIndexChanged);
    connect(ui->m_frameList, &QHorizontalListFrom::currentIndexChanged, this,
        &QEffectOperationForm::frameListIndexChanged);

    for (QHorizontalListFrom* list : { ui->m_effectsList, ui->m_frameList }) {
        auto* bar = new QYWScrollBar(list);
        bar->setOrientation(Qt::Horizontal);
        QVEInitCtrlStyle::SetQYWScrollBar(bar);
        list->setHorizontalScrollBar(bar);
    }

    connect(ui->m_buttonFrom, &QCommonButtonForm::emitApplyToAll, this, &QEffectOperationForm::emitApplyToAll);
    connect(ui->m_buttonFrom, &QCommonButtonForm::emitReset, this, &QEffectOperationForm::reset);

    m_frameManager = new QFrameChunkManager(nullptr);
    ui->m_frameList->clear();
    // The row number is later handed to getFrameChunk as it is and stored as selectionB, so the
    // rows must follow the manager's order with none skipped. The effects list below relies on the
    // same rule.
    for (const QFrameChunk* pack : m_frameManager->getFrameChunklist())
        ui->m_frameList->addListItem(pack->getThumbnailImage(), pack->shownName());
    m_effectManager = new QVideoEffectManager(this);
    ui->m_effectsList->clear();
    for (const QFrameChunk* pack : m_effectManager->getVideoEffectlist())
        ui->m_effectsList->addListItem(pack->getThumbnailImage(), pack->shownName());

    // Both lists stay hidden until loadingSetting has a model to read the selections from.
    ui->m_effectsList->hide();
    ui->m_frameList->hide();
}

// Runs on the first show and again at the end of reset(). Without a model it returns with the
// controls untouched; setting a model later clears the loaded flag, so the next show comes back
// here.
void QEffectOperationForm::loadingSetting()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    showColour();
    VEWatermarkSettings slot;
    model->getVideoEffectWkSettings(slot);
    ui->m_effectsList->setCurrentIndex(slot.selectionB);
    // The same local record serves both slots, so the effect's selection has to be used before
    // this call reads the frame's.
    model->getFrameWkSettings(slot);
    ui->m_frameList->setCurrentIndex(slot.selectionB);
    ui->m_effectsList->show();
    ui->m_frameList->show();
    ui->m_effectTag->setSelectedTag(0);
}

// The index follows the order given to createTag: 0 for the effects, 1 for the frames. Any other
// value leaves both lists as they are.
void QEffectOperationForm::selectedTag(int index)
{
    if (index == 0) {
        ui->m_effectsList->show();
        ui->m_frameList->hide();
    } else if (index == 1) {
        ui->m_effectsList->hide();
        ui->m_frameList->show();
    }
}

void QEffectOperationForm::progressValue(double fraction)
{
    // The row is found by the object that sent the signal. Called outside a signal, sender() is
    // null and no row matches, so nothing is written.
    QObject* from = sender();
    for (const Row& row : rows()) {
        if (row.slider == from)
            requestValue(row, getTextValue(fraction));
    }
}

void QEffectOperationForm::sliderStepped(int steps)
{
    QObject* from = sender();
    for (const Row& row : rows()) {
        // The step goes to the number box instead of the model, so the box decides what a step is
        // worth.
        if (row.slider == from)
            row.box->stepBy(steps);
    }
}

void QEffectOperationForm::numberEdited(int value)
{
    QObject* from = sender();
    for (const Row& row : rows()) {
        if (row.box == from)
            requestValue(row, value);
    }
}

// Without a model this is a default QSize, which Qt counts as invalid (-1 by -1), not as an empty
// picture.
QSize QEffectOperationForm::sourceSize() const
{
    QVideoEditingSettings* model = editSettings();
    return model ? model->getVideoSize() : QSize();
}

void QEffectOperationForm::getVideoEffectPath(int index, QSize outputSize, VEWatermarkSettings& record)
{
    const PackOverlayFit::Choice choice =
        PackOverlayFit::choose(m_effectManager->getFrameChunk(index), outputSize, sourceSize());
    // The path is stored before the check below, so a choice without an item still replaces the
    // file of the previous pick.
    record.image.file = choice.path.toStdString();
    if (choice.index < 0)
        return; // no item: the type stays as it was
    // The item's type travels in the first of the image block's stored-only integers; the blend of the
    // effect slot (screen) is the slot's own and stays.
    record.image.reservedA = choice.type;
    if (choice.hasCrop) {
        record.image.cropX = choice.crop.x();
        record.image.cropY = choice.crop.y();
        record.image.cropWidth = choice.crop.width();
        record.image.cropHeight = choice.crop.height();
    }
}

QString QEffectOperationForm::getVideoEffectPath(QFrameChunk* pack, QSize outputSize)
{
    // A frame takes the path alone; the type and crop of the choice are used for the effect slot
    // only.
    return PackOverlayFit::choose(pack, outputSize, sourceSize()).path;
}

// Moves the overlay's start to the trim start if the model has that option on. It uses the model
// unchecked, so callers must have made sure there is one, as both list slots do.
void QEffectOperationForm::followTrimStart(VEWatermarkSettings& record) const
{
    QVideoEditingSettings* model = editSettings();
    if (model->getIsWatermarkAudioStartTime())
        OverlayStartRule::picked(record.text, model->getTrimStartTime());
}

void QEffectOperationForm::effectsListIndexChanged(int index)
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    // File, selection and start time are edited in one record and go back in a single write, so
    // the model does not hold a new index with an old path in between. The lambda returns nothing,
    // so changeSection writes even when the same row is picked again.
    changeSection(&QVideoEditingSettings::getVideoEffectWkSettings, &QVideoEditingSettings::setVideoEffectWkSettings,
        [&](VEWatermarkSettings& record) {
            getVideoEffectPath(index, model->getResolutionSize(), record);
            record.selectionB = index;
            followTrimStart(record);
        });
}

void QEffectOperationForm::frameListIndexChanged(int index)
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    changeSection(&QVideoEditingSettings::getFrameWkSettings, &QVideoEditingSettings::setFrameWkSettings,
        [&](VEWatermarkSettings& record) {
            // The path depends on the output resolution as well as on the pack, so it is worked
            // out at the moment of the pick and stored ready to use.
            record.image.file = getVideoEffectPath(m_frameManager->getFrameChunk(index), model->getResolutionSize())
                                    .toStdString();
            record.selectionB = index;
            followTrimStart(record);
        });
}

void QEffectOperationForm::reset()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    // These are stored units, not slider positions: brightness and hue rest at 0, contrast and
    // saturation at 100. showColour converts them for the controls.
    VEVideoEffectSettings colour;
    colour.brightness = 0;
    colour.reserved = 0;
    colour.saturation = 100;
    colour.contrast = 100;
    colour.hue = 0;
    model->setEffectSettings(colour);
    // Only the file and the selection are cleared. The rest of the record, such as its text block,
    // is read and written back unchanged.
    const auto clearSlot = [](VEWatermarkSettings& record) {
        record.image.file.clear();
        record.selectionB = 0;
    };
    changeSection(&QVideoEditingSettings::getFrameWkSettings, &QVideoEditingSettings::setFrameWkSettings, clearSlot);
    changeSection(&QVideoEditingSettings::getVideoEffectWkSettings, &QVideoEditingSettings::setVideoEffectWkSettings,
        clearSlot);
    ui->m_frameList->clearSelectState();
    ui->m_effectsList->clearSelectState();
    // The lists drop their selection first, then the controls are filled from what the model now
    // holds, which also brings back the first tag.
    loadingSetting();
}

// At a width of 1000 the columns are 0 to 381, 384 to 863 and 866 to 999. The last one is 134
// wide, the width resizeEvent gives the button strip, so the two must change together.
QVector<QEditPanelBase::Column> QEffectOperationForm::columns() const
{
    const int w = width();
    return { { 0, 381 }, { 384, w - 137 }, { w - 134, w - 1 } };
}

void QEffectOperationForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    paintColumns(painter, size(), columns());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QVEInitCtrlStyle::darkGrey());
    // The line keeps about 10 pixels inside the middle column: at a width of 1000 it runs from 394
    // to 854 in a column from 384 to 863.
    painter.drawLine(394, 30, w - 146, 30);
}

void QEffectOperationForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const auto bottom = [](const QWidget* w) { return w->geometry().bottom(); };
    const auto right = [](const QWidget* w) { return w->geometry().right(); };
    const int w = width();
    const int h = height();
    const auto column = [&](QWidget* first, QWidget* second, QWidget* third, QWidget* fourth, int x, int extra) {
        // The 30 is the three gaps of 10 between four rows. With a height of 200 and rows 20 high,
        // the first sits at (200 - 80 - 30) / 2 = 45 and the second at 64 + 10 = 74.
        first->move(x, (h - 4 * first->height() - 30) / 2 + extra);
        second->move(x, bottom(first) + 10);
        third->move(x, bottom(second) + 10);
        fourth->move(x, bottom(third) + 10);
    };
    // Labels, sliders and boxes are placed in that order because each column starts 6 past the
    // right edge of the one before; moved earlier, a column would use a stale position.
    column(ui->m_lblBrightness, ui->m_lblContrast, ui->m_lblSaturation, ui->m_lblHue, 8, 0);
    column(ui->m_sliderBrightness, ui->m_sliderContrast, ui->m_sliderSaturation, ui->m_sliderHue,
        right(ui->m_lblBrightness) + 6, 2);
    column(ui->m_leBrightnessValue, ui->m_leConstrastValue, ui->m_leSaturationValue, ui->m_leHueValue,
        right(ui->m_sliderBrightness) + 6, 2);
    ui->m_effectTag->resize(w - 530, ui->m_effectTag->height());
    // The middle column is w - 520 wide and the tag strip w - 530, which leaves 5 pixels on each
    // side. The left edge therefore comes to 389, the same x the lists use.
    ui->m_effectTag->move((w - ui->m_effectTag->width() - 520) / 2 + 384, 6);
    ui->m_effectsList->resize(w - 530, ui->m_effectsList->height());
    ui->m_effectsList->move(389, bottom(ui->m_effectTag) + 6);
    // The frame list lies exactly over the effects list, since selectedTag shows one and hides the
    // other.
    ui->m_frameList->resize(ui->m_effectsList->size());
    ui->m_frameList->move(ui->m_effectsList->pos());
    ui->m_buttonFrom->resize(134, h);
    ui->m_buttonFrom->move(w - 134, 0);
}
