/*
 * Edits the watermark's image, text and two opacities without keeping a copy of them. The edit
 * handlers read the whole record from the model, change their own field and write the record back,
 * so the other fields survive. Sliders and number boxes meet in requestAlpha, which writes to the
 * model only; showOpacity, registered for the Watermark section, sets the controls from it.
 * loadingSetting fills the whole form, and resizeEvent places everything by hand.
 */
#include "QWatermarkOperationForm.h"

#include "DialogStartFolder.h"
#include "OverlayStartRule.h"
#include "PanelOpacity.h"
#include "PickedPicture.h"
#include "QSkinImage.h"
#include "QVEInitCtrlStyle.h"
#include "QYWNumberEdit.h"
#include "QYWScrollBar.h"
#include "ui_QWatermarkOperationForm.h"

#include <QFileDialog>
#include <QPainter>
#include <QStandardPaths>
#include <QTextEdit>

namespace {

// Width of the button strip at the right edge. The middle column in columns() ends at width() -
// 137, three less than this, so the two numbers must change together.
const int kStripWidth = 134;

} // namespace

QWatermarkOperationForm::QWatermarkOperationForm(QWidget* parent)
    : QEditPanelBase(parent)
    , ui(new Ui_QWatermarkOperationForm)
{
    // The widgets exist only after setupUi, and initControls uses them at once.
    ui->setupUi(this);
    initControls();
}

// The text edit owns the scroll bar it was given and deletes it with itself.
QWatermarkOperationForm::~QWatermarkOperationForm()
{
    delete ui;
}

void QWatermarkOperationForm::initControls()
{
    ui->m_btnAddWKImg->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/add_watermark_image.png")), true);
    ui->m_btnAddWKImg->setBackgroundColor(QColor(51, 51, 51));
    ui->m_btnAddWKImg->setToolTip(tr("Add Watermark Image"));
    ui->m_btnDelete->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/delete_watermark_image.png")), true);
    ui->m_btnDelete->setToolTip(tr("Delete"));
    // Hidden until there is an image to delete: loadingSetting and onSetAddWKImg show it,
    // onDeleteImage hides it again.
    ui->m_btnDelete->hide();
    connect(ui->m_btnAddWKImg, &QAbstractButton::clicked, this, &QWatermarkOperationForm::onSetAddWKImg);
    connect(ui->m_btnDelete, &QAbstractButton::clicked, this, &QWatermarkOperationForm::onDeleteImage);

    // The sliders carry the raw alpha, 0 to 255, while the number boxes below carry 0 to 100
    // percent; PanelOpacity converts between them. Both sliders share their slots, which tell them
    // apart by sender().
    for (QYWBaseSlider* slider : { ui->m_sliderAlpha, ui->m_sliderTextAlpha }) {
        QVEInitCtrlStyle::SetQYWSlider(slider);
        slider->setRange(0.0, 255.0);
        // Set before the signals are connected, so this starting value cannot reach progressValue
        // and be written to the model.
        slider->setValue(255);
        connect(slider, &QYWBaseSlider::sendProgressValue, this, &QWatermarkOperationForm::progressValue);
        connect(slider, &QYWBaseSlider::sendSteps, this, &QWatermarkOperationForm::sliderStepped);
    }

    QVEInitCtrlStyle::SetLabel(ui->m_lblWatermarkImage, tr("Image:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblWatermarkText, tr("Text:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblTransparency, tr("Transparency:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblTextTransparency, tr("Transparency:"), 12);

    ui->m_leAddWKText->setBackgroundImage(QSkinImage::resource(QStringLiteral("/VEditSource/edit_background.png")));
    QTextEdit* edit = ui->m_leAddWKText->textEdit();
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setAcceptRichText(false);
    QVEInitCtrlStyle::SetFont(edit, 12);
    QVEInitCtrlStyle::SetPalette(edit, QPalette::Text, QVEInitCtrlStyle::lightText());
    edit->setAlignment(Qt::AlignLeft);
    ui->m_leAddWKText->resize(220, 22);
    // The bar starts without a parent: setVerticalScrollBar deletes the edit's former bar and
    // takes this one over.
    auto* bar = new QYWScrollBar(Qt::Vertical, nullptr);
    QVEInitCtrlStyle::SetQYWScrollBar(bar);
    edit->setVerticalScrollBar(bar);
    // Kept in m_links rather than connected directly, because loadingSetting needs to hand this
    // link to its Refill while it sets the text.
    m_links.add([this, edit] {
        return connect(edit, &QTextEdit::textChanged, this, &QWatermarkOperationForm::wkTextEdited);
    });

    for (QYWNumberEdit* field : { ui->m_leAlphaValue, ui->m_leTextAlphaValue }) {
        QVEInitCtrlStyle::SetQYWLineEdit(field);
        field->resize(46, 22);
        field->setRange(0, 100);
        connect(field, &QYWNumberEdit::sendValue, this, &QWatermarkOperationForm::numberEdited);
    }
    // A moved slider does not set its number box, nor a box its slider: both are set from the
    // model by showOpacity.
    followSections({ QVideoEditingSettings::Watermark }, [this] { showOpacity(); });

    ui->m_btnSetWKTFont->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_text_font.png")), true);
    ui->m_btnSetWKTFont->setToolTip(tr("Set Font"));
    connect(ui->m_btnSetWKTFont, &QAbstractButton::clicked, this, &QWatermarkOperationForm::emitWatermartTextSetting);

    connect(ui->m_buttonFrom, &QCommonButtonForm::emitApplyToAll, this, &QWatermarkOperationForm::emitApplyToAll);
    connect(ui->m_buttonFrom, &QCommonButtonForm::emitReset, this, &QWatermarkOperationForm::reset);
}

void QWatermarkOperationForm::loadingSetting()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEWatermarkSettings record;
    model->getWatermarkSettings(record);
    // Filling the text box emits textChanged, which would run wkTextEdited and write the loaded
    // text back as if it were typed; hence the Refill around that call only.
    showOpacity();
    {
        // Plain text both ways: a stored "<b>A</b>" is shown and kept as typed, not read as markup.
        Refill refill(m_links);
        ui->m_leAddWKText->textEdit()->setPlainText(QString::fromStdString(record.text.text));
    }
    const QString path = QString::fromStdString(record.image.file);
    // A null thumbnail makes setTagImg hide the picture, so a record without an image also clears
    // the one shown before.
    showThumbnail(PickedPicture(path, thumbnailSize()).thumbnail());
    ui->m_btnDelete->setVisible(!path.isEmpty());
}

int QWatermarkOperationForm::thumbnailSize() const
{
    // Sharp at device-pixel ratio 2: the picture's shorter side, which the well shows whole.
    return 2 * qMax(ui->m_btnAddWKImg->width(), ui->m_btnAddWKImg->height());
}

void QWatermarkOperationForm::showThumbnail(const QImage& image)
{
    // The picture fills the well, its shape kept: centred over the well's dark face.
    ui->m_btnAddWKImg->setTagImg(ui->m_btnAddWKImg->rect(), image);
}

QString QWatermarkOperationForm::startFolder() const
{
    // Stays empty without a model or an image; the pictures folder is handed over for that case.
    QString last;
    if (QVideoEditingSettings* model = editSettings()) {
        VEWatermarkSettings record;
        model->getWatermarkSettings(record);
        last = QString::fromStdString(record.image.file);
    }
    return DialogStartFolder::forFile(last, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

void QWatermarkOperationForm::onSetAddWKImg()
{
    emit emitOpenDlg(true);
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Image"), startFolder(),
        tr("Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.JPG *.JPEG *.PNG *.GIF *.BMP *.WEBP)"));
    // Sent before the path is checked, so a cancelled dialog also gets its closing signal.
    emit emitOpenDlg(false);
    // Fetched after the dialog, not before: the dialog runs its own event loop, in which the
    // panel's model may change. The record is read after it for the same reason.
    QVideoEditingSettings* model = editSettings();
    if (path.isEmpty() || !model)
        return;
    VEWatermarkSettings record;
    model->getWatermarkSettings(record);
    // Picking the file already set leaves the record alone, its start time included.
    if (record.image.file == path.toStdString())
        return;
    // A file the edit graph cannot take would fail the conversion later: refuse it now, keep the old one.
    const PickedPicture picture(path, thumbnailSize());
    if (!picture.isUsable()) {
        PickedPicture::refuse(this, path);
        return;
    }
    record.image.file = path.toStdString();
    // Runs before the write, since a change it makes to the record afterwards would not reach the
    // model.
    if (model->getIsWatermarkAudioStartTime())
        OverlayStartRule::picked(record.image, model->getTrimStartTime());
    // Both flags are true wherever the image path or the text may have changed, here as in
    // onDeleteImage, wkTextEdited and reset; a mere opacity change passes false for both.
    model->setWatermarkSettings(record, true, true);
    showThumbnail(picture.thumbnail());
    ui->m_btnDelete->show();
}

void QWatermarkOperationForm::onDeleteImage()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEWatermarkSettings record;
    model->getWatermarkSettings(record);
    // Only the path is cleared. The opacity stays in the record, so the next image picked starts
    // with it.
    record.image.file.clear();
    model->setWatermarkSettings(record, true, true);
    // The QString argument selects the path overload of setTagImg, where an empty path hides the
    // picture.
    ui->m_btnAddWKImg->setTagImg(ui->m_btnAddWKImg->rect(), QString());
    ui->m_btnDelete->hide();
}

void QWatermarkOperationForm::showOpacity()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEWatermarkSettings record;
    model->getWatermarkSettings(record);
    ui->m_sliderAlpha->setValue(record.image.alpha);
    ui->m_leAlphaValue->setValue(PanelOpacity::percentOf(record.image.alpha));
    ui->m_sliderTextAlpha->setValue(record.text.alpha);
    ui->m_leTextAlphaValue->setValue(PanelOpacity::percentOf(record.text.alpha));
}

void QWatermarkOperationForm::requestAlpha(bool image, int alpha)
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEWatermarkSettings record;
    model->getWatermarkSettings(record);
    // A reference into the local record: assigning to it changes the chosen opacity in the very
    // record that is written below.
    int& stored = image ? record.image.alpha : record.text.alpha;
    // An unchanged alpha is not written, so a control that reports the value showOpacity has just
    // given it cannot start another round of write and refresh.
    if (stored == alpha)
        return;
    stored = alpha;
    model->setWatermarkSettings(record, false, false);
}

void QWatermarkOperationForm::progressValue(double fraction)
{
    // Serves both sliders. Called directly rather than through a signal, sender() is null and
    // nothing is written.
    const QObject* from = sender();
    if (from == ui->m_sliderAlpha || from == ui->m_sliderTextAlpha)
        requestAlpha(from == ui->m_sliderAlpha, PanelOpacity::alphaOfFraction(fraction));
}

// Keys and the wheel go through the number box, so they move the opacity in the box's percent
// steps rather than in alpha units; the new percentage then arrives in numberEdited.
void QWatermarkOperationForm::sliderStepped(int steps)
{
    if (sender() == ui->m_sliderAlpha)
        ui->m_leAlphaValue->stepBy(steps);
    else if (sender() == ui->m_sliderTextAlpha)
        ui->m_leTextAlphaValue->stepBy(steps);
}

void QWatermarkOperationForm::numberEdited(int percent)
{
    const QObject* from = sender();
    if (from == ui->m_leAlphaValue || from == ui->m_leTextAlphaValue)
        requestAlpha(from == ui->m_leAlphaValue, PanelOpacity::alphaOfPercent(percent));
}

void QWatermarkOperationForm::wkTextEdited()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    const std::string text = ui->m_leAddWKText->textEdit()->toPlainText().toStdString();
    VEWatermarkSettings record;
    model->getWatermarkSettings(record);
    // QTextEdit also emits textChanged when only formatting changes. The start rule is kept for a
    // real change of the text, while the record is written either way.
    if (record.text.text != text) {
        record.text.text = text;
        if (model->getIsWatermarkAudioStartTime())
            OverlayStartRule::picked(record.text, model->getTrimStartTime());
    }
    model->setWatermarkSettings(record, true, true);
}

void QWatermarkOperationForm::reset()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    // With the sources: the player must drop the text and picture it draws, as the output will.
    VEWatermarkSettings record;
    // A default-constructed record replaces the whole stored one: image, text, opacities and the
    // text's style.
    model->setWatermarkSettings(record, true, true);
    // showOpacity covers the opacities alone; the text box, the thumbnail and the delete button
    // need the full reload.
    loadingSetting();
}

QVector<QEditPanelBase::Column> QWatermarkOperationForm::columns() const
{
    // Pairs of first and last x, both included, with two free pixels between columns. At width 800
    // they are 0-386, 389-663 and 666-799, the last being the 134 pixels of the strip.
    return { { 0, 386 }, { 389, width() - 137 }, { width() - kStripWidth, width() - 1 } };
}

void QWatermarkOperationForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintColumns(painter, size(), columns());
}

void QWatermarkOperationForm::resizeEvent(QResizeEvent* event)
{
    QEditPanelBase::resizeEvent(event);
    // The text column first: the image column's opacity row stands on the same line as the text's.
    ui->m_lblWatermarkText->move(407, 12);
    // QRect::bottom() and right() name the last pixel inside, so + 10 leaves nine free rows.
    // Likewise the field, 220 wide at x 407, has right() 626, which puts the font button at 634.
    ui->m_leAddWKText->move(407, ui->m_lblWatermarkText->geometry().bottom() + 10);
    const QRect text = ui->m_leAddWKText->geometry();
    ui->m_btnSetWKTFont->move(text.right() + 8, text.bottom() - ui->m_btnSetWKTFont->height());
    ui->m_lblTextTransparency->move(ui->m_lblWatermarkText->x(), text.bottom() + 10);
    ui->m_sliderTextAlpha->move(
        ui->m_lblTextTransparency->x() - 6, ui->m_lblTextTransparency->geometry().bottom() + 10);
    ui->m_leTextAlphaValue->move(ui->m_sliderTextAlpha->geometry().right() + 8, ui->m_sliderTextAlpha->y());

    // The image column: the caption over the well, the opacity row beside the well.
    ui->m_lblWatermarkImage->move(18, 12);
    ui->m_btnAddWKImg->move(18, ui->m_lblWatermarkImage->geometry().bottom() + 9);
    const QRect add = ui->m_btnAddWKImg->geometry();
    // Lies over the well's top right corner.
    ui->m_btnDelete->move(add.right() - ui->m_btnDelete->width(), add.top());
    // Takes its y from the text's label, and the slider below from the text's slider, so both must
    // already be in place.
    ui->m_lblTransparency->move(add.right() + 24, ui->m_lblTextTransparency->y());
    ui->m_sliderAlpha->move(ui->m_lblTransparency->x() - 6, ui->m_sliderTextAlpha->y());
    ui->m_leAlphaValue->move(ui->m_sliderAlpha->geometry().right() + 8, ui->m_sliderAlpha->y());

    // Fills the last column that columns() describes, over the panel's full height.
    ui->m_buttonFrom->resize(kStripWidth, height());
    ui->m_buttonFrom->move(width() - kStripWidth, 0);
}
