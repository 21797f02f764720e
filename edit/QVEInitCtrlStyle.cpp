/*
 * Gives each control its dark look through static functions that keep no state of their own, so
 * the only thing that changes is the control passed in. Image-based controls load their skin
 * pictures by resource path first and then get colours, margins and font, mostly through the
 * shared helpers for font, palette, box text and drop-down colours. The private helpers don't
 * check for null; the public functions that call them do so first. Order counts where text is
 * measured: the font must be on the control before its width is worked out.
 */
#include "QVEInitCtrlStyle.h"


#include <QCheckboxCombobox.h>
#include <QSkinImage.h>
#include <QYWBaseButton.h>
#include <QYWBaseSlider.h>
#include <QYWCheckBox.h>
#include <QYWComboBox.h>
#include <QYWDoubleSpinBox.h>
#include <QYWLineEdit.h>
#include <QYWRadioButton.h>
#include <QYWScrollBar.h>
#include <QYWScrollBarStyleAttribute.h>

#include <QFontMetrics>
#include <QLabel>

namespace {

// Read through QLatin1String here and in setComboFont, so the name must stay within Latin-1.
const char kFamily[] = "Tahoma";

} // namespace

// Needs no null check of its own, because SetFontFamily makes it before touching the widget.
void QVEInitCtrlStyle::SetFont(QWidget* widget, int pixelSize)
{
    SetFontFamily(widget, QLatin1String(kFamily), pixelSize);
}

void QVEInitCtrlStyle::SetFontFamily(QWidget* widget, const QString& family, int pixelSize)
{
    if (!widget)
        return;
    // Starting from the widget's current font keeps its weight, slant and other traits; just the
    // family and size are replaced.
    QFont font = widget->font();
    font.setFamily(family);
    font.setPixelSize(pixelSize);
    widget->setFont(font);
}

// Changes one role in a copy of the current palette, so colours set earlier for other roles
// survive and calls for different roles can be stacked.
void QVEInitCtrlStyle::SetPalette(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    // QPalette::All covers the disabled group too, so a disabled widget keeps this colour unless
    // that group is set again afterwards, as setBoxTextColours does.
    palette.setBrush(QPalette::All, role, QBrush(color));
    // The kit's edit keeps its own copy of the text colour; QWidget::setPalette is not virtual.
    if (auto* edit = qobject_cast<QYWLineEdit*>(widget))
        edit->setPalette(palette);
    else
        widget->setPalette(palette);
}

void QVEInitCtrlStyle::SetLabel(QLabel* label, const QString& text, int pixelSize)
{
    if (!label)
        return;
    SetFont(label, pixelSize);
    // The font is already set at this point. Measuring before SetFont would use the old font's
    // metrics and give a width that doesn't match the shown text.
    label->resize(QFontMetrics(label->font()).horizontalAdvance(text), label->height());
    label->setText(text);
    SetPalette(label, QPalette::WindowText, lightText());
}

// Since the width isn't touched, this suits labels whose geometry is fixed elsewhere; a longer
// text does not widen the label as SetLabel would.
void QVEInitCtrlStyle::SetLabel2(QLabel* label, const QString& text, int pixelSize)
{
    if (!label)
        return;
    SetFont(label, pixelSize);
    label->setText(text);
    SetPalette(label, QPalette::WindowText, lightText());
}

void QVEInitCtrlStyle::SetYWButton(QYWBaseButton* button, int width, int height)
{
    if (!button)
        return;
    button->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_common.png")), true);
    button->setTextColor(buttonText(), buttonText(), buttonText(), buttonText());
    button->resize(width, height);
    // FitYWButtonText measures with the button's font, so it belongs after this call and after the
    // text is set.
    SetFont(button, 12);
}

// With a text advance of 70 the need is 70 + 2 * 8 = 86: a width of 80 becomes 86, while 100 stays
// 100. A null button or an empty text gives the width back unchanged.
int QVEInitCtrlStyle::textFitWidth(const QYWBaseButton* button, int width)
{
    if (!button || button->text().isEmpty())
        return width;
    return qMax(width, QFontMetrics(button->font()).horizontalAdvance(button->text()) + 2 * kButtonTextMargin);
}

// Only ever widens. A second call with the same text changes nothing, and a shorter text set later
// does not shrink the button again.
void QVEInitCtrlStyle::FitYWButtonText(QYWBaseButton* button)
{
    if (button)
        button->resize(textFitWidth(button, button->width()), button->height());
}

void QVEInitCtrlStyle::SetQYWLineEdit(QYWLineEdit* edit)
{
    if (!edit)
        return;
    edit->setBackgroundImage(QSkinImage::resource(QStringLiteral("/VEditSource/edit_background.png")));
    edit->onlyInputNumber();
    edit->setAlignment(Qt::AlignCenter);
    SetFont(edit, 12);
    // A line edit draws its content with the Text role, not the WindowText role used for labels,
    // and SetPalette takes its QYWLineEdit branch here.
    SetPalette(edit, QPalette::Text, lightText());
}

void QVEInitCtrlStyle::SetQYWSlider(QYWBaseSlider* slider)
{
    if (!slider)
        return;
    slider->setProgressPolicy(QYWBaseProgress::ProgressPolicy(1));
    slider->setBottomImage(QSkinImage::resource(QStringLiteral("/VEditSource/slider_bottom.png")));
    slider->setTopImage(QSkinImage::resource(QStringLiteral("/VEditSource/slider_top.png")));
    slider->setBtnImage(QSkinImage::resource(QStringLiteral("/VEditSource/slider_image.png")));
    slider->setOffset(0, 0);
    slider->setBtnOffset(-4);
    slider->setFormat(QString());
}

// Shared by radio buttons and check boxes. It writes the palette itself because SetPalette gives
// all groups one colour, and here the disabled text must differ.
void QVEInitCtrlStyle::setBoxTextColours(QWidget* widget)
{
    SetFont(widget, 12);
    QPalette palette = widget->palette();
    // This must come before the Disabled line, since All would overwrite that group. Inactive
    // windows get their light text from this line alone.
    palette.setBrush(QPalette::All, QPalette::WindowText, lightText());
    palette.setBrush(QPalette::Active, QPalette::WindowText, lightText());
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, disabledText());
    widget->setPalette(palette);
}

void QVEInitCtrlStyle::SetRadioButton(QYWRadioButton* button)
{
    if (!button)
        return;
    button->setCheckImage(QSkinImage::resource(QStringLiteral("/VEditSource/Edit_selections_yes.png")),
        QSkinImage::resource(QStringLiteral("/VEditSource/Edit_selections_no.png")), false, false);
    setBoxTextColours(button);
}

void QVEInitCtrlStyle::SetCheckBox(QYWCheckBox* box)
{
    if (!box)
        return;
    box->setCheckImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_check_on.png")),
        QSkinImage::resource(QStringLiteral("/VEditSource/btn_check_off.png")), QString(), false);
    setBoxTextColours(box);
}

void QVEInitCtrlStyle::SetQYWScrollBar(QYWScrollBar* bar)
{
    if (!bar)
        return;
    // Works on a copy of the bar's attributes, so whatever isn't assigned below keeps its present
    // value, and nothing takes effect until setStyleAttribute.
    QYWScrollBarStyleAttribute style = bar->styleAttribute();
    style.grooveColor = darkGrey();
    style.grooveHoverColor = darkGrey();
    style.alwaysShowTrack = true;
    style.arrowAreaColors[0] = darkGrey();
    // The same grey for all three handle colours means the handle does not change when hovered or
    // pressed.
    style.handleColor = midGrey();
    style.handlePressedColor = midGrey();
    style.handleHoverColor = midGrey();
    style.handleInset = 1;
    bar->setStyleAttribute(style);
}

// Also takes the QCheckboxCombobox, which converts to QYWComboBox, so both kinds of drop-down
// share one set of greys.
void QVEInitCtrlStyle::setPopupColours(QYWComboBox* combo)
{
    combo->setItemBorder(1, midGrey());
    combo->setItemBgColor(darkGrey());
    combo->setItemSelectedColor(midGrey());
    combo->setItemHoverColor(hoverGrey());
}

// Uses 11 pixels where the other controls here use 12. Calling setFont through QYWComboBox matters
// if that class declares its own, because QWidget::setFont is not virtual and SetFont would bypass
// it.
void QVEInitCtrlStyle::setComboFont(QYWComboBox* combo)
{
    QFont font = combo->font();
    font.setFamily(QLatin1String(kFamily));
    font.setPixelSize(11);
    combo->setFont(font);
}

void QVEInitCtrlStyle::SetQYWComboBox(QYWComboBox* combo)
{
    if (!combo)
        return;
    combo->setBackgroundImage(QSkinImage::resource(QStringLiteral("/VEditSource/edit_background.png")));
    combo->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/cbb_trigonometric.png")), true);
    // The 22 on the right reserves room for the arrow. Styling the combo again puts this value
    // back, so placeComboArrow has to run after it.
    combo->setDrawTextMargins(5, 0, 22, 0);
    combo->setMaxVisibleItems(16);
    combo->setTextColor(lightText());
    setPopupColours(combo);
    combo->setItemTextColor(lightText());
    combo->setItemTextMargins(5, 0, 0, 0);
    setComboFont(combo);
}

void QVEInitCtrlStyle::placeComboArrow(QYWComboBox* combo, int left, int top)
{
    if (!combo)
        return;
    combo->setBtnMargins(left, top, 0, 0);
    // A long entry's ellipsis ends before the arrow, never under it.
    QMargins text = combo->drawTextMargins();
    // The space from the arrow's left edge to the combo's right edge becomes the least right
    // margin. In a combo 120 wide, left 90 needs 30 and replaces 22, while left 100 needs 20 and
    // 22 stays. The margin never shrinks here, and it isn't worked out again when the combo is
    // resized.
    text.setRight(qMax(text.right(), combo->width() - left));
    combo->setDrawTextMargins(text);
}

void QVEInitCtrlStyle::SetQYWDoubleSpinBox(QYWDoubleSpinBox* spin)
{
    if (!spin)
        return;
    spin->setBackgroundImage(QSkinImage::resource(QStringLiteral("/VEditSource/spinBox_bg.png")));
    spin->setUpAndDownBtnImage(QSkinImage::resource(QStringLiteral("/VEditSource/spinBox_up.png")),
        QSkinImage::resource(QStringLiteral("/VEditSource/spinBox_down.png")), true);
    // Overrides the size the spin box had, so a caller wanting another size must resize after
    // styling.
    spin->resize(78, 22);
    spin->setDrawTextMargins(3, 0, 0, 0);
    SetPalette(spin, QPalette::Text, lightText());
}

void QVEInitCtrlStyle::InitYWCheckCombox(QCheckboxCombobox* combo)
{
    if (!combo)
        return;
    combo->setBackgroundImage(QSkinImage::resource(QStringLiteral("/VEditSource/edit_background.png")));
    combo->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/cbb_trigonometric.png")), true);
    combo->setCheckImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_check_on.png")),
        QSkinImage::resource(QStringLiteral("/VEditSource/btn_check_off.png")));
    combo->setIconBtnMode(true);
    combo->setDrawTextMargins(5, 0, 22, 0);
    combo->setTextColor(lightText());
    setPopupColours(combo);
    combo->setItemTextColor(lightText(), lightText(), lightText(), lightText());
    setComboFont(combo);
    combo->setCheckboxPos(QPoint(2, -1));
    // Check boxes start at x 2 and item text at 18, leaving 16 pixels between their left edges;
    // the plain combo needs just 5.
    combo->setItemTextMargins(18, 1, 1, 1);
    combo->setMaxVisibleItems(20);
    combo->setSeparatorColor(midGrey());
    combo->setTextColor(lightText(), lightText(), lightText(), disabledText());
}
