#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QCheckboxCombobox;
class QLabel;
class QWidget;
class QYWBaseButton;
class QYWBaseSlider;
class QYWCheckBox;
class QYWComboBox;
class QYWDoubleSpinBox;
class QYWLineEdit;
class QYWRadioButton;
class QYWScrollBar;

// The dark look the edit window, its panels and dialogs give their controls, one control at a time while
// they set themselves up: Tahoma by pixel size, light text, the /VEditSource/ images. Every operation
// ignores a null control and applies its other steps when an image is missing; running one twice gives
// the same look as running it once.
class QVEInitCtrlStyle
{
public:
    QVEInitCtrlStyle() = delete;

    static QColor lightText() { return QColor(246, 246, 246); }
    static QColor buttonText() { return QColor(51, 51, 51); }
    static QColor disabledText() { return QColor(89, 104, 130); }
    static QColor darkGrey() { return QColor(51, 51, 51); }
    static QColor midGrey() { return QColor(74, 74, 74); }
    static QColor hoverGrey() { return QColor(105, 105, 105); }

    static void SetFont(QWidget* widget, int pixelSize);
    static void SetFontFamily(QWidget* widget, const QString& family, int pixelSize);
    // The role in every colour group at once.
    static void SetPalette(QWidget* widget, QPalette::ColorRole role, const QColor& color);
    // Label fitted to its text's advance, keeping its height.
    static void SetLabel(QLabel* label, const QString& text, int pixelSize);
    // Label keeping its size.
    static void SetLabel2(QLabel* label, const QString& text, int pixelSize);
    static void SetYWButton(QYWBaseButton* button, int width, int height);
    // The width a text button needs so that its text keeps kButtonTextMargin from both edges, and never
    // less than the width it was styled for: only a translation longer than that widens it.
    static int textFitWidth(const QYWBaseButton* button, int width);
    // Widens the button to textFitWidth of its current width.
    static void FitYWButtonText(QYWBaseButton* button);
    static constexpr int kButtonTextMargin = 8;
    static void SetQYWLineEdit(QYWLineEdit* edit);
    static void SetQYWSlider(QYWBaseSlider* slider);
    static void SetRadioButton(QYWRadioButton* button);
    static void SetCheckBox(QYWCheckBox* box);
    static void SetQYWScrollBar(QYWScrollBar* bar);
    static void SetQYWComboBox(QYWComboBox* combo);
    static void SetQYWDoubleSpinBox(QYWDoubleSpinBox* spin);
    // Before items are added: the item check boxes take their images when they are made.
    static void InitYWCheckCombox(QCheckboxCombobox* combo);
    // The drop-down arrow at (left, top) inside the combo, after it has its size, and the shown text kept
    // clear of it.
    static void placeComboArrow(QYWComboBox* combo, int left, int top);

private:
    static void setBoxTextColours(QWidget* widget);
    static void setPopupColours(QYWComboBox* combo);
    static void setComboFont(QYWComboBox* combo);
};
