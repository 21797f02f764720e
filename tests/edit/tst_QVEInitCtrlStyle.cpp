/*
 * Applies the operations of QVEInitCtrlStyle to newly made controls and reads the result back
 * through getters, fonts, palettes or drawn pixels. The controls are locals of the test that uses
 * them and there is no init or cleanup, so the tests do not depend on each other's order. Two
 * tests are tables: the null test picks a call by index, and the colour test picks a control by
 * name and reads it through one function object. The last test compares drawn check boxes, because
 * the marks show up in the picture.
 */
#include "QVEInitCtrlStyle.h"

#include <QCheckboxCombobox.h>
#include <QComboboxCheckbox.h>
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

#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>

#include <functional>
#include <memory>

// The edit window's control look, applied one control at a time: what each operation leaves on the
// control, and that a null control is ignored.
class tst_QVEInitCtrlStyle : public QObject
{
    Q_OBJECT

private slots:
    void nullControlIsIgnored_data()
    {
        QTest::addColumn<int>("operation");
        // The names label the rows, while the index selects the entry of calls in
        // nullControlIsIgnored. A new operation goes into both lists at the same place, and the
        // loop's count of 14 grows with them.
        const char* names[] = { "SetFont", "SetFontFamily", "SetPalette", "SetLabel", "SetLabel2", "SetYWButton",
            "SetQYWLineEdit", "SetQYWSlider", "SetRadioButton", "SetCheckBox", "SetQYWScrollBar", "SetQYWComboBox",
            "SetQYWDoubleSpinBox", "InitYWCheckCombox" };
        for (int i = 0; i < 14; ++i)
            QTest::newRow(names[i]) << i;
    }

    void nullControlIsIgnored()
    {
        QFETCH(int, operation);
        // Kept as functions so that building the table runs nothing; the row's index then picks
        // the one call to make.
        const std::function<void()> calls[] = {
            [] { QVEInitCtrlStyle::SetFont(nullptr, 12); },
            [] { QVEInitCtrlStyle::SetFontFamily(nullptr, "DejaVu Sans", 12); },
            [] { QVEInitCtrlStyle::SetPalette(nullptr, QPalette::Text, Qt::red); },
            [] { QVEInitCtrlStyle::SetLabel(nullptr, "text", 12); },
            [] { QVEInitCtrlStyle::SetLabel2(nullptr, "text", 12); },
            [] { QVEInitCtrlStyle::SetYWButton(nullptr, 70, 28); },
            [] { QVEInitCtrlStyle::SetQYWLineEdit(nullptr); },
            [] { QVEInitCtrlStyle::SetQYWSlider(nullptr); },
            [] { QVEInitCtrlStyle::SetRadioButton(nullptr); },
            [] { QVEInitCtrlStyle::SetCheckBox(nullptr); },
            [] { QVEInitCtrlStyle::SetQYWScrollBar(nullptr); },
            [] { QVEInitCtrlStyle::SetQYWComboBox(nullptr); },
            [] { QVEInitCtrlStyle::SetQYWDoubleSpinBox(nullptr); },
            [] { QVEInitCtrlStyle::InitYWCheckCombox(nullptr); },
        };
        // A widget elsewhere in the application keeps its look.
        QWidget bystander;
        // Copied before the call. A font or palette set on the whole application instead of on a
        // control would reach this widget and show as a difference.
        const QFont font = bystander.font();
        const QPalette palette = bystander.palette();
        calls[operation]();
        QCOMPARE(bystander.font(), font);
        QCOMPARE(bystander.palette(), palette);
    }

    void labelWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        // The advance of an empty text is 0, so the fitted label must end up 0 pixels wide.
        QTest::newRow("empty") << QString() << 12;
        QTest::newRow("time") << "00:00:00.000 / 00:00:00.000" << 12;
        QTest::newRow("large") << "Save to:" << 20;
        QTest::newRow("cjk") << QString::fromUtf8("保存先：") << 12;
    }

    // SetLabel fits the label to its text's advance at the new size and keeps the height; SetLabel2 keeps
    // the size. Both give light text in Tahoma by pixel size.
    void labelWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QLabel fitted;
        // A starting size to tell the two directions apart: the width 333 must be replaced, the
        // height 17 must survive.
        fitted.resize(333, 17);
        QVEInitCtrlStyle::SetLabel(&fitted, text, pixelSize);
        QCOMPARE(fitted.font().pixelSize(), pixelSize);
        // QFont::family gives the family that was asked for, so this holds even where Tahoma is
        // not installed and another font draws the text.
        QCOMPARE(fitted.font().family(), QStringLiteral("Tahoma"));
        // Measured with the label's own font after the call, so the expected width follows the
        // font the system supplies and needs no fixed number.
        QCOMPARE(fitted.width(), QFontMetrics(fitted.font()).horizontalAdvance(text));
        QCOMPARE(fitted.height(), 17);
        QCOMPARE(fitted.text(), text);
        QCOMPARE(fitted.palette().color(QPalette::WindowText), QColor(246, 246, 246));

        QLabel kept;
        kept.resize(61, 22);
        QVEInitCtrlStyle::SetLabel2(&kept, text, pixelSize);
        // The same text and font size as above, but here the starting size 61 x 22 must not follow
        // the text.
        QCOMPARE(kept.size(), QSize(61, 22));
        QCOMPARE(kept.text(), text);
        QCOMPARE(kept.font().pixelSize(), pixelSize);
    }

    void fontKeepsWeightAndTakesFamily()
    {
        QLabel label;
        // Bold and italic are set beforehand to show that the operation changes the label's
        // present font and does not put a new one in its place.
        QFont bold = label.font();
        bold.setBold(true);
        bold.setItalic(true);
        label.setFont(bold);
        QVEInitCtrlStyle::SetFontFamily(&label, "DejaVu Serif", 15);
        QCOMPARE(label.font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(label.font().pixelSize(), 15);
        QVERIFY(label.font().bold());
        QVERIFY(label.font().italic());
        // Twice gives the same as once.
        const QFont once = label.font();
        QVEInitCtrlStyle::SetFontFamily(&label, "DejaVu Serif", 15);
        QCOMPARE(label.font(), once);
    }

    void paletteInEveryGroup()
    {
        QLabel label;
        QVEInitCtrlStyle::SetPalette(&label, QPalette::Window, QColor(10, 20, 30));
        // A palette keeps separate colours for these three groups. A colour set for Active alone
        // would be lost when the window loses focus or the label is disabled.
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            QCOMPARE(label.palette().color(group, QPalette::Window), QColor(10, 20, 30));
    }

    // The requested size wins over the image's cell size, and the strip stretches to it.
    void buttonTakesRequestedSize()
    {
        QYWBaseButton button;
        QVEInitCtrlStyle::SetYWButton(&button, 70, 28);
        QCOMPARE(button.size(), QSize(70, 28));
        QVERIFY(!button.buttonImage().isNull());
        // One cell of the image is an eighth of its width by half its height. If that were 70 x 28
        // too, the size check above would pass even for a button that took its size from the
        // image.
        QVERIFY(button.buttonImage().width() / 8 != 70 || button.buttonImage().height() / 2 != 28);
        // The text keeps one dark colour through the four states, unlike the check boxes and radio
        // buttons below, which grey when disabled.
        for (int state = 0; state < 4; ++state)
            QCOMPARE(button.textColor(state), QColor(51, 51, 51));
        QCOMPARE(button.font().pixelSize(), 12);
        QCOMPARE(button.font().family(), QStringLiteral("Tahoma"));
    }

    void disabledTextColour_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("enabled");
        QTest::addColumn<QColor>("disabled");
        // Rows with light twice expect no greying: the disabled colour must equal the enabled one.
        const QColor light(246, 246, 246);
        const QColor dim(89, 104, 130);
        QTest::newRow("check box") << "check" << light << dim;
        QTest::newRow("radio button") << "radio" << light << dim;
        QTest::newRow("check-box combo") << "checkCombo" << light << dim;
        QTest::newRow("label") << "label" << light << light;
        QTest::newRow("line edit") << "edit" << light << light;
        QTest::newRow("combo box") << "combo" << light << light;
        QTest::newRow("spin box") << "spin" << light << light;
    }

    // A disabled check box, radio button or check-box combo greys its text; labels, edits and plain
    // combos keep the light text.
    void disabledTextColour()
    {
        QFETCH(QString, control);
        QFETCH(QColor, enabled);
        QFETCH(QColor, disabled);
        std::unique_ptr<QWidget> widget;
        // One reader for the different controls: true asks for the enabled colour, false for the
        // disabled one. The lambdas hold a raw pointer to the control that widget owns, so they
        // may be called just while widget lives.
        std::function<QColor(bool)> colour;
        if (control == "check") {
            auto* box = new QYWCheckBox;
            widget.reset(box);
            QVEInitCtrlStyle::SetCheckBox(box);
            colour = [box](bool on) { return box->palette().color(on ? QPalette::Active : QPalette::Disabled, QPalette::WindowText); };
        } else if (control == "radio") {
            auto* radio = new QYWRadioButton;
            widget.reset(radio);
            QVEInitCtrlStyle::SetRadioButton(radio);
            // Reads the Inactive group where the other palette readers use Active, so the enabled
            // colour is checked in both groups.
            colour = [radio](bool on) { return radio->palette().color(on ? QPalette::Inactive : QPalette::Disabled, QPalette::WindowText); };
        } else if (control == "checkCombo") {
            auto* combo = new QCheckboxCombobox;
            widget.reset(combo);
            QVEInitCtrlStyle::InitYWCheckCombox(combo);
            // The combos are asked by state number and not by palette group: 0 is read as enabled,
            // 3 as disabled.
            colour = [combo](bool on) { return combo->textColor(on ? 0 : 3); };
        } else if (control == "label") {
            auto* label = new QLabel;
            widget.reset(label);
            QVEInitCtrlStyle::SetLabel(label, "x", 12);
            colour = [label](bool on) { return label->palette().color(on ? QPalette::Active : QPalette::Disabled, QPalette::WindowText); };
        } else if (control == "edit") {
            auto* edit = new QYWLineEdit;
            widget.reset(edit);
            QVEInitCtrlStyle::SetQYWLineEdit(edit);
            // Edit and spin box are read through the Text role; labels, check boxes and radio
            // buttons through WindowText.
            colour = [edit](bool on) { return edit->palette().color(on ? QPalette::Active : QPalette::Disabled, QPalette::Text); };
        } else if (control == "combo") {
            auto* combo = new QYWComboBox;
            widget.reset(combo);
            QVEInitCtrlStyle::SetQYWComboBox(combo);
            colour = [combo](bool on) { return combo->textColor(on ? 0 : 3); };
        } else {
            // This branch takes every name not matched above, so a new control needs a branch of
            // its own or its row would test a spin box.
            auto* spin = new QYWDoubleSpinBox;
            widget.reset(spin);
            QVEInitCtrlStyle::SetQYWDoubleSpinBox(spin);
            colour = [spin](bool on) { return spin->palette().color(on ? QPalette::Active : QPalette::Disabled, QPalette::Text); };
        }
        // The readers name the palette group or state they want, so the enabled colour can still
        // be read from a disabled control.
        widget->setEnabled(false);
        QCOMPARE(colour(true), enabled);
        QCOMPARE(colour(false), disabled);
    }

    void editAndSpinBox()
    {
        QYWLineEdit edit;
        QVEInitCtrlStyle::SetQYWLineEdit(&edit);
        // The qualified call reads the alignment held by QLineEdit itself, whatever the subclass
        // offers under the same name.
        QCOMPARE(edit.QLineEdit::alignment(), Qt::AlignCenter);
        QVERIFY(!edit.backgroundImage().isNull());
        QCOMPARE(edit.editTextColor(), QColor(246, 246, 246));
        // Positive whole numbers only.
        QTest::keyClicks(&edit, "1a-2.3");
        // The keys arrive one at a time: the letter, the minus and the point are refused, and the
        // digits 1, 2 and 3 close up to 123.
        QCOMPARE(edit.text(), QStringLiteral("123"));

        QYWDoubleSpinBox spin;
        QVEInitCtrlStyle::SetQYWDoubleSpinBox(&spin);
        QCOMPARE(spin.size(), QSize(78, 22));
        QCOMPARE(spin.drawTextMargins(), QMargins(3, 0, 0, 0));
        QVERIFY(!spin.backgroundImage().isNull());
        QVERIFY(spin.upButton() && spin.downButton());
    }

    void slider()
    {
        QYWBaseSlider slider;
        QVEInitCtrlStyle::SetQYWSlider(&slider);
        QVERIFY(!slider.bottomImage().isNull());
        QVERIFY(!slider.topImage().isNull());
        QVERIFY(slider.getButton());
        QCOMPARE(slider.btnOffset(), -4);
        QCOMPARE(slider.format(), QString());
        // The kit raises the offsets to half the thumb, so the thumb stays inside at both ends.
        QCOMPARE(slider.getTLOffset(), slider.getButton()->width() / 2);
    }

    // A flat dark bar whose handle looks the same in every state; the other fields stay as they were.
    void scrollBar()
    {
        QYWScrollBar bar;
        // A copy taken before the styling, so that the fields left alone are compared with the
        // bar's own starting values and not with numbers copied from the kit.
        const QYWScrollBarStyleAttribute before = bar.styleAttribute();
        QVEInitCtrlStyle::SetQYWScrollBar(&bar);
        const QYWScrollBarStyleAttribute after = bar.styleAttribute();
        QCOMPARE(after.handleColor, QColor(74, 74, 74));
        // Hover and pressed are compared with handleColor, so a new shade changes just the check
        // above.
        QCOMPARE(after.handleHoverColor, after.handleColor);
        QCOMPARE(after.handlePressedColor, after.handleColor);
        QVERIFY(after.alwaysShowTrack);
        QCOMPARE(after.grooveColor, QColor(51, 51, 51));
        QCOMPARE(after.grooveHoverColor, QColor(51, 51, 51));
        QCOMPARE(after.arrowAreaColors[0], QColor(51, 51, 51));
        QCOMPARE(after.handleInset, 1);
        QCOMPARE(after.extent, before.extent);
        QCOMPARE(after.cornerRadius, before.cornerRadius);
    }

    void comboBox()
    {
        QYWComboBox combo;
        QVEInitCtrlStyle::SetQYWComboBox(&combo);
        QCOMPARE(combo.maxVisibleItems(), 16);
        // QMargins lists left, top, right, bottom: the combo's own text keeps 5 pixels on the left
        // and 22 on the right, its items 5 on the left and none on the right.
        QCOMPARE(combo.drawTextMargins(), QMargins(5, 0, 22, 0));
        QCOMPARE(combo.itemTextMargins(), QMargins(5, 0, 0, 0));
        QCOMPARE(combo.itemHoverColor(), QColor(105, 105, 105));
        QCOMPARE(combo.itemTextColor(0), QColor(246, 246, 246));
        QCOMPARE(combo.font().pixelSize(), 11);
        // The item font is a setting apart from the combo's own font, so both sizes are checked.
        QCOMPARE(combo.itemFont().pixelSize(), 11);
        QCOMPARE(combo.font().family(), QStringLiteral("Tahoma"));
        QVERIFY(!combo.backgroundImage().isNull());
        QVERIFY(combo.dropDownButton());
    }

    // Item check boxes made after the styling show the edit window's marks; the combo's popup colours
    // follow the other combos.
    void checkComboItemsAddedLater()
    {
        QCheckboxCombobox combo;
        // Must come before addItem: the combo is still empty here, so it has to remember the marks
        // and hand them to check boxes made later.
        QVEInitCtrlStyle::InitYWCheckCombox(&combo);
        QCOMPARE(combo.maxVisibleItems(), 20);
        QCOMPARE(combo.itemTextMargins(), QMargins(18, 1, 1, 1));
        QCOMPARE(combo.itemWidgtPos(), QPoint(2, -1));
        QVERIFY(combo.IsIconBtnMode());
        combo.addItem("Current, 00:00:00-00:00:10");
        combo.addItem("Chapter 1");
        // One check box per item, so index 1 used below belongs to "Chapter 1".
        QCOMPARE(combo.checkboxCount(), 2);

        const QImage on(QSkinImage::resource("/VEditSource/btn_check_on.png"));
        const QImage off(QSkinImage::resource("/VEditSource/btn_check_off.png"));
        // With images that failed to load, item and reference could both be blank and would still
        // match.
        QVERIFY(!on.isNull() && !off.isNull());
        for (bool checked : { true, false }) {
            QComboboxCheckbox* item = combo.checkbox(1);
            item->setChecked(checked);
            QComboboxCheckbox reference;
            // A second check box given the same two images draws the expected look, so no picture
            // has to be kept with the test. on and off are declared outside the loop and outlive
            // it.
            reference.setCheckImage(&on, &off, nullptr, false, true);
            reference.adjustSize();
            // Pictures of different sizes are unequal, so the reference gives up its own size for
            // the item's.
            reference.resize(item->size());
            reference.setChecked(checked);
            // QImage also counts a different pixel format as a difference; converting both sides
            // leaves just the pixels to compare.
            QCOMPARE(item->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                reference.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        // Checked and unchecked do look different, so the comparison above can fail.
        combo.checkbox(1)->setChecked(true);
        const QImage checkedLook = combo.checkbox(1)->grab().toImage();
        combo.checkbox(1)->setChecked(false);
        QVERIFY(combo.checkbox(1)->grab().toImage() != checkedLook);
    }
};

// Runs the private slots one after another, and a test with a matching _data slot once for each of
// its rows.
QTEST_MAIN(tst_QVEInitCtrlStyle)
#include "tst_QVEInitCtrlStyle.moc"
