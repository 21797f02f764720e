// Renders every control of the kit in its states onto one sheet, the way the edit window's panels style
// them, and writes it to the build folder (control_sheet.png) for a look. The checks below pin the
// points of the sheet that show whether the skins are really drawn.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTextEdit>
#include <QtTest/QTest>

#include "QCheckboxCombobox.h"
#include "QProgressIndicator.h"
#include "QYWBaseButton.h"
#include "QYWBaseSlider.h"
#include "QYWCheckBox.h"
#include "QYWComboBox.h"
#include "QYWComboBoxItem.h"
#include "QYWDateTimeEdit.h"
#include "QYWDoubleSpinBox.h"
#include "QYWLineEdit.h"
#include "QYWMenu.h"
#include "QYWProjectPath.h"
#include "QYWRadioButton.h"
#include "QYWScrollBar.h"
#include "QYWSkinImages.h"
#include "QYWTextEdit.h"
#include "QYWTimeEdit.h"
#include "TestWait.h"

namespace {

// Builds one window with the kit's controls in fixed states, saves its picture to the build folder
// and then compares a few pixels with the skin colours. The helpers below give controls of one
// kind the same look, so that the differences on the sheet come from state alone. Hover and press
// states are set by direct calls or events, since no real mouse takes part. The order matters: the
// controls are built and the window shown, then popups and the menu are opened, pictured and
// pasted in as labels, and last the whole window is grabbed.
const QColor kBody(58, 58, 58);
const QColor kLightText(246, 246, 246);
const QColor kDisabledText(89, 104, 130);
const QColor kDarkGrey(51, 51, 51);
const QColor kMidGrey(74, 74, 74);
const QColor kHoverGrey(105, 105, 105);

// The size is in pixels rather than points, so the text does not grow with the screen's resolution
// setting.
QFont tahoma(int pixels)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixels);
    return f;
}

// Gives a control light text that greys out when disabled. The role differs by control: check
// boxes and radio buttons are given WindowText, edits and spin boxes Text.
void lightText(QWidget* w, QPalette::ColorRole role)
{
    QPalette pal = w->palette();
    // All also fills the Disabled group, so the disabled colour has to be set after it.
    pal.setColor(QPalette::All, role, kLightText);
    pal.setColor(QPalette::Disabled, role, kDisabledText);
    w->setPalette(pal);
    w->setFont(tahoma(12));
}

// A small grey heading at a fixed place on the sheet. The sheet is the label's parent and deletes
// it.
QLabel* caption(QWidget* sheet, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, sheet);
    label->setFont(tahoma(11));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(160, 160, 160));
    label->setPalette(pal);
    label->setGeometry(x, y, 380, 16);
    return label;
}

// The shared look of the plain combo boxes: the closed box first, then the rows of its popup. The
// check-box combo further down repeats these settings with its own margins and check images.
void styleCombo(QYWComboBox* box)
{
    box->setBackgroundImage(QYWSkinImages::editBackground());
    box->setButtonImage(QYWSkinImages::comboArrow(), true);
    box->setDrawTextMargins(5, 0, 22, 0);
    box->setMaxVisibleItems(16);
    box->setTextColor(kLightText);
    box->setItemBorder(1, kMidGrey);
    box->setItemBgColor(kDarkGrey);
    box->setItemSelectedColor(kMidGrey);
    box->setItemHoverColor(kHoverGrey);
    box->setItemTextColor(kLightText);
    box->setItemTextMargins(5, 0, 0, 0);
    box->setFont(tahoma(11));
}

// Track, fill and thumb images for the value sliders. The position bar sets its own track and fill
// and does not go through here.
void styleSlider(QYWBaseSlider* s)
{
    s->setProgressPolicy(QYWBaseProgress::HorizontalBar);
    s->setBottomImage(QYWSkinImages::sliderTrack());
    s->setTopImage(QYWSkinImages::sliderFill());
    s->setBtnImage(QYWSkinImages::sliderThumb());
    s->setOffset(0, 0);
    s->setBtnOffset(0);
    s->setFormat(QString());
}

// Opens the popup, makes one row look hovered, takes its picture and closes it again. The box must
// belong to a window already on the screen, since the popup opens beside it. If there is no item
// at that row, the picture simply shows no hover.
QImage popupImage(QYWComboBox* box, int hovered)
{
    box->showPopup();
    if (QWidget* item = box->comboItem(hovered)) {
        // sendEvent() delivers at once and does not take ownership, so the event can live on the
        // stack. The item has handled it by the time the picture is taken.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(item, &enter);
    }
    // The view sits inside a container, which is the actual popup window; grabbing the container
    // brings its frame into the picture too.
    QWidget* container = box->view()->parentWidget();
    // The picture is taken before hidePopup(), while the hovered look is still there.
    const QImage image = container->grab().toImage();
    box->hidePopup();
    return image;
}

} // namespace

class tst_ControlSheet : public QObject
{
    Q_OBJECT

private slots:
    void renderSheet()
    {
        // The sheet lives on the stack and is the parent of the controls created with new below,
        // so they are deleted with it when the test ends, also when a failed check returns early.
        QWidget sheet;
        sheet.setFixedSize(820, 640);
        QPalette pal = sheet.palette();
        pal.setColor(QPalette::Window, kBody);
        sheet.setPalette(pal);
        sheet.setAutoFillBackground(true);

        // Check boxes: unchecked, checked, partially checked, disabled.
        caption(&sheet, "QYWCheckBox", 10, 8);
        // Kept in order because the checks at the end read pixels of boxes[0], unchecked, and
        // boxes[1], checked.
        QList<QYWCheckBox*> boxes;
        const QStringList boxTexts = { "Mute", "Fade in", "Partial", "Disabled" };
        for (int i = 0; i < 4; ++i) {
            auto* box = new QYWCheckBox(&sheet);
            box->setTristate(i == 2);
            box->setCheckImage(QYWSkinImages::checkOn(), QYWSkinImages::checkOff(), QString(), false);
            lightText(box, QPalette::WindowText);
            box->setText(boxTexts[i]);
            box->move(10 + i * 95, 28);
            // adjustSize() works from the size hint, so it comes after the font and the text.
            box->adjustSize();
            boxes << box;
        }
        boxes[1]->setChecked(true);
        boxes[2]->setCheckState(Qt::PartiallyChecked);
        // The disabled box is checked as well, so the sheet shows how the mark itself looks when
        // disabled.
        boxes[3]->setChecked(true);
        boxes[3]->setEnabled(false);

        // Radio buttons in box mode, and in push-button mode.
        caption(&sheet, "QYWRadioButton", 400, 8);
        QList<QYWRadioButton*> radios;
        for (int i = 0; i < 3; ++i) {
            auto* radio = new QYWRadioButton(&sheet);
            radio->setCheckImage(QYWSkinImages::radioOn(), QYWSkinImages::radioOff(), false, false);
            lightText(radio, QPalette::WindowText);
            radio->setText(i == 2 ? "Disabled" : QString("Track %1").arg(i + 1));
            radio->move(400 + i * 90, 28);
            radio->adjustSize();
            radios << radio;
        }
        radios[1]->setChecked(true);
        radios[2]->setEnabled(false);
        for (int i = 0; i < 2; ++i) {
            auto* push = new QYWRadioButton(&sheet);
            // The push-button look uses a single picture and a true third argument, where the
            // radio buttons above pass an on and off pair and false.
            push->setCheckImage(
                QYWProjectPath::getResourcePath("/pic/btn_common.png"), QString(), true, false);
            push->setText(i == 0 ? "Left" : "Right");
            push->setTextColor(QColor(51, 51, 51));
            push->setFont(tahoma(12));
            push->setGeometry(680 + i * 66, 24, 62, 24);
            push->setChecked(i == 0);
        }

        // Line edit, placeholder, disabled; text edit.
        caption(&sheet, "QYWLineEdit / QYWTextEdit", 10, 64);
        QList<QYWLineEdit*> edits;
        for (int i = 0; i < 3; ++i) {
            auto* edit = new QYWLineEdit(&sheet);
            edit->setBackgroundImage(QYWSkinImages::editBackground());
            // These fields are limited to numbers, which is why the texts given below are digits.
            // The placeholder is a hint and not input, so it can be a word.
            edit->onlyInputNumber();
            edit->setAlignment(Qt::AlignCenter);
            lightText(edit, QPalette::Text);
            edit->setPalette(edit->palette());
            edit->setGeometry(10 + i * 110, 84, 100, 22);
            edits << edit;
        }
        edits[0]->setText("1920");
        edits[1]->setPlaceholderText("Width");
        edits[1]->setPlaceholderTextColor(QColor(130, 130, 130), true);
        edits[2]->setText("1080");
        edits[2]->setEnabled(false);
        auto* textEdit = new QYWTextEdit(&sheet);
        textEdit->setBackgroundImage(QYWSkinImages::editBackground());
        textEdit->setEditMargins(4, 3, 4, 3);
        // The visible text belongs to the inner editor, so the palette and font go there and not
        // to the surrounding control.
        lightText(textEdit->textEdit(), QPalette::Text);
        textEdit->textEdit()->setPlainText("Watermark text\nsecond line");
        textEdit->setGeometry(350, 84, 200, 48);

        // Spin box (normal, up hovered, down pressed), date-time and time edits.
        caption(&sheet, "QYWDoubleSpinBox / QYWDateTimeEdit / QYWTimeEdit", 10, 140);
        QList<QYWDoubleSpinBox*> spins;
        for (int i = 0; i < 3; ++i) {
            auto* spin = new QYWDoubleSpinBox(&sheet);
            spin->setBackgroundImage(QYWSkinImages::spinBackground());
            spin->setUpAndDownBtnImage(QYWSkinImages::spinUp(), QYWSkinImages::spinDown(), true);
            spin->setGeometry(10 + i * 88, 160, 78, 22);
            spin->setTextMargins(3, 0, 0, 0);
            lightText(spin, QPalette::Text);
            // The range comes before the value, because a spin box holds a new value to the range
            // it has at that moment. The three get 1.5, 2.5 and 3.5.
            spin->setRange(0, 10);
            spin->setValue(1.5 + i);
            spins << spin;
        }
        // State 1 is hovered and 2 is pressed. They are set directly on the inner buttons, so the
        // look does not depend on where the real cursor is.
        spins[1]->upButton()->setBtnState(1);
        spins[2]->downButton()->setBtnState(2);
        auto* dateTime = new QYWDateTimeEdit(&sheet);
        dateTime->setBackgroundImage(QYWSkinImages::spinBackground());
        dateTime->setUpAndDownBtnImage(QYWSkinImages::spinUp(), QYWSkinImages::spinDown(), true);
        dateTime->setDisplayFormat("yyyy-MM-dd HH:mm");
        // A fixed moment rather than the current time, so the sheet looks the same on each run.
        dateTime->setDateTime(QDateTime(QDate(2026, 12, 12), QTime(10, 30)));
        lightText(dateTime, QPalette::Text);
        dateTime->setTextMargins(3, 0, 0, 0);
        dateTime->setGeometry(280, 160, 150, 22);
        auto* time = new QYWTimeEdit(QTime(0, 1, 23), &sheet);
        time->setBackgroundImage(QYWSkinImages::spinBackground());
        time->setUpAndDownBtnImage(QYWSkinImages::spinUp(), QYWSkinImages::spinDown(), true);
        time->setDisplayFormat("HH:mm:ss");
        lightText(time, QPalette::Text);
        time->setTextMargins(3, 0, 0, 0);
        time->setGeometry(440, 160, 90, 22);

        // Sliders at 0, half and full, a hovered thumb, a disabled one; the position bar; plain bars.
        caption(&sheet, "QYWBaseSlider / QYWBaseProgress", 10, 196);
        QList<QYWBaseSlider*> sliders;
        for (int i = 0; i < 4; ++i) {
            auto* s = new QYWBaseSlider(&sheet);
            s->setGeometry(10 + i * 130, 216, 120, 20);
            styleSlider(s);
            s->setRange(0, 100);
            // The value is picked by the slider's index: empty, half, full and, for the one
            // disabled below, 30. The half slider is the one whose pixels are checked at the end.
            s->setValue(QList<double> { 0, 50, 100, 30 }[i]);
            sliders << s;
        }
        sliders[1]->getButton()->setBtnState(1);
        sliders[3]->setEnabled(false);
        // The position bar is the same class without a thumb image and only 12 px high.
        auto* play = new QYWBaseSlider(&sheet);
        play->setBottomImage(QYWSkinImages::playTrack());
        play->setTopImage(QYWSkinImages::playFill());
        play->setCircleLenght(3);
        play->setFormat(QString());
        play->setGeometry(530, 216, 280, 12);
        play->setValue(37);
        // Without images the bars take their track, fill and text colours from the palette.
        auto darkBar = [](QYWBaseProgress* bar) {
            QPalette p = bar->palette();
            p.setColor(QPalette::All, QPalette::Window, QColor(30, 30, 30));
            p.setColor(QPalette::All, QPalette::Highlight, QColor(74, 144, 217));
            p.setColor(QPalette::All, QPalette::Shadow, QColor(30, 30, 30));
            p.setColor(QPalette::All, QPalette::WindowText, kLightText);
            bar->setPalette(p);
            bar->setFont(tahoma(11));
        };
        auto* plain = new QYWBaseProgress(&sheet);
        plain->setGeometry(10, 248, 200, 16);
        plain->setValue(25);
        darkBar(plain);
        auto* vertical = new QYWBaseProgress(&sheet);
        vertical->setProgressPolicy(QYWBaseProgress::VerticalBar);
        vertical->setFormat(QString());
        vertical->setGeometry(220, 244, 10, 40);
        vertical->setValue(60);
        darkBar(vertical);
        auto* ring = new QYWBaseProgress(&sheet);
        ring->setProgressPolicy(QYWBaseProgress::Ring);
        ring->setFormat(QString());
        ring->setGeometry(240, 244, 40, 40);
        ring->setValue(70);
        darkBar(ring);
        auto* thin = new QYWBaseProgress(&sheet);
        thin->setProgressPolicy(QYWBaseProgress::Ring);
        thin->setBarStyle(QYWBaseProgress::ThinCircle);
        thin->setOutlinePenWidth(2);
        thin->setDataPenWidth(2);
        thin->setFormat("%p%");
        thin->setDecimals(0);
        lightText(thin, QPalette::WindowText);
        thin->setFont(tahoma(10));
        thin->setGeometry(290, 244, 40, 40);
        thin->setValue(40);
        darkBar(thin);
        // The palette is read again after darkBar(), so that Base is added to the dark colours. A
        // copy taken earlier would put the old ones back.
        QPalette thinPal = thin->palette();
        thinPal.setColor(QPalette::Base, QColor(30, 30, 30));
        thin->setPalette(thinPal);

        // Busy indicators: dots running, bars drawn while stopped.
        caption(&sheet, "QProgressIndicator", 350, 248);
        auto* dots = new QProgressIndicator(&sheet);
        dots->setIndicatorPolicy(QProgressIndicator::Dots);
        dots->setColor(QColor(157, 157, 204));
        dots->setDisplayedWhenStopped(true);
        dots->setGeometry(470, 240, 48, 48);
        auto* bars = new QProgressIndicator(&sheet);
        bars->setColor(kLightText);
        // The bars are not started here, so this flag is what lets them appear on the sheet.
        bars->setDisplayedWhenStopped(true);
        bars->setGeometry(530, 248, 32, 32);

        // Combo boxes: closed, hovered drop-down button, disabled; check-box combo.
        caption(&sheet, "QYWComboBox / QCheckboxCombobox", 10, 296);
        QList<QYWComboBox*> combos;
        for (int i = 0; i < 3; ++i) {
            auto* box = new QYWComboBox(&sheet);
            box->setGeometry(10 + i * 130, 316, 120, 22);
            styleCombo(box);
            box->addItems({ "MP4", "MKV", "Audio only (AAC)", "WebM" });
            box->setItemSeparator(1, true);
            box->setSeparatorColor(kMidGrey);
            combos << box;
        }
        // Row 2 is current and row 3 is hovered later in popupImage(), so the popup's picture
        // shows the selected and the hover colour on separate rows.
        combos[0]->setCurrentIndex(2);
        // The hovered look again comes from the button's state and not from a mouse.
        combos[1]->dropDownButton()->setBtnState(1);
        combos[2]->setEnabled(false);
        auto* checkCombo = new QCheckboxCombobox(&sheet);
        checkCombo->setGeometry(400, 316, 160, 22);
        checkCombo->setBackgroundImage(QYWSkinImages::editBackground());
        checkCombo->setButtonImage(QYWSkinImages::comboArrow(), true);
        checkCombo->setCheckImage(QYWSkinImages::checkOn(), QYWSkinImages::checkOff());
        checkCombo->setDrawTextMargins(5, 0, 22, 0);
        checkCombo->setTextColor(kLightText, kLightText, kLightText, kDisabledText);
        checkCombo->setItemBorder(1, kMidGrey);
        checkCombo->setItemBgColor(kDarkGrey);
        checkCombo->setItemSelectedColor(kMidGrey);
        checkCombo->setItemHoverColor(kHoverGrey);
        checkCombo->setItemTextColor(kLightText, kLightText, kLightText, kLightText);
        checkCombo->setFont(tahoma(11));
        checkCombo->setCheckboxPos(QPoint(2, -1));
        checkCombo->setItemTextMargins(18, 1, 1, 1);
        checkCombo->setSeparatorColor(kMidGrey);
        checkCombo->addItems({ "No Audio", "All Audio", "English", "French" });
        // Two of the four rows are checked, so the popup shows both marks. Row 2 is also the one
        // hovered in the picture, which puts a checked box on the hover colour.
        checkCombo->setCheckState(2, true);
        checkCombo->setCheckState(3, true);

        sheet.show();
        // The window has to be on the screen before popups open beside it; without the wait they
        // could be placed and pictured before the sheet is there.
        QVERIFY(QTest::qWaitForWindowExposed(&sheet, TestWait::kMs));

        // Open popups and menus are separate windows: their pictures go onto the sheet as images.
        caption(&sheet, "popup", 10, 350);
        auto* popup = new QLabel(&sheet);
        // popupImage() has already closed the popup when it returns, so the two popups are never
        // open together and the label holds a still picture.
        popup->setPixmap(QPixmap::fromImage(popupImage(combos[0], 3)));
        popup->move(10, 368);
        popup->adjustSize();
        auto* checkPopup = new QLabel(&sheet);
        checkPopup->setPixmap(QPixmap::fromImage(popupImage(checkCombo, 2)));
        checkPopup->move(400, 368);
        checkPopup->adjustSize();
        // A child added to a parent that is already visible stays hidden until it is shown itself,
        // so these labels need their own call before the sheet is grabbed.
        popup->show();
        checkPopup->show();

        caption(&sheet, "QYWMenu", 180, 350);
        // The menu is a window of its own on the stack and not a child of the sheet, so grabbing
        // the sheet would not include it. It gets there as a picture, like the popups.
        QYWMenu menu;
        menu.setFont(tahoma(12));
        menu.setFrameColor(QColor(40, 40, 40));
        menu.setAreaColor(kDarkGrey);
        menu.setItemColor(kDarkGrey);
        menu.setItemTextColor(kLightText);
        menu.setItemSelectColor(kMidGrey);
        menu.setItemTextSelectColor(QColor(255, 255, 255));
        menu.setItemEabledColor(kDarkGrey);
        menu.setItemTextEabledColor(QColor(120, 120, 120));
        menu.setSeparatorColor(kMidGrey);
        menu.setFrameWidth(1);
        // Disabled entries are etched in the palette's light colour; on a dark menu that is the item colour.
        QPalette menuPal = menu.palette();
        menuPal.setColor(QPalette::Light, kDarkGrey);
        menu.setPalette(menuPal);
        QAction* prefs = menu.addAction("Preferences");
        menu.addAction("About")->setShortcut(QKeySequence("Ctrl+B"));
        menu.addSeparator();
        // An action group is exclusive by default, so PNG and JPG form a choice of one, and
        // checking JPG gives the menu one marked and one unmarked entry.
        auto* group = new QActionGroup(&menu);
        QAction* png = menu.addAction("PNG");
        QAction* jpg = menu.addAction("JPG");
        for (QAction* a : { png, jpg }) {
            a->setCheckable(true);
            group->addAction(a);
        }
        jpg->setChecked(true);
        QAction* disabled = menu.addAction("Disabled entry");
        disabled->setEnabled(false);
        // The submenu gives its row the look of an entry that opens further. It is not opened
        // itself, so the entry inside it does not appear on the sheet.
        QYWMenu* sub = menu.addMenu("Help");
        sub->addAction("Home");
        // popup() returns at once. exec() would wait for someone to choose an entry and hold up
        // the test.
        menu.popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(&menu, TestWait::kMs));
        // Highlights the first entry without a mouse. It follows the wait, so the menu is already
        // open when the entry is made active.
        menu.setActiveAction(prefs);
        auto* menuLabel = new QLabel(&sheet);
        // Grabbed while the menu is still open and the entry highlighted; hiding it comes
        // afterwards.
        menuLabel->setPixmap(menu.grab());
        menuLabel->move(180, 368);
        menuLabel->adjustSize();
        menuLabel->show();
        menu.hide();

        // Scroll bars: default look, hover look, the panels' dark look.
        caption(&sheet, "QYWScrollBar", 600, 350);
        QList<QYWScrollBar*> bars3;
        for (int i = 0; i < 3; ++i) {
            auto* bar = new QYWScrollBar(Qt::Vertical, &sheet);
            bar->setRange(0, 100);
            bar->setPageStep(40);
            bar->setValue(30);
            bar->setGeometry(600 + i * 24, 368, 10, 160);
            // Created after the sheet was shown, so each bar has to be shown on its own.
            bar->show();
            bars3 << bar;
        }
        // The attributes are changed in a local copy, and the bar takes the new look when the copy
        // is set back. The first bar is left alone and shows the default look.
        QYWScrollBarStyleAttribute hover = bars3[1]->styleAttribute();
        hover.alwaysShowTrack = true;
        bars3[1]->setStyleAttribute(hover);
        QYWScrollBarStyleAttribute dark = bars3[2]->styleAttribute();
        dark.grooveColor = kDarkGrey;
        dark.grooveHoverColor = kDarkGrey;
        dark.alwaysShowTrack = true;
        dark.arrowAreaColors[0] = kDarkGrey;
        // Normal, hovered and pressed get the same colour, so the dark handle does not change
        // under the mouse.
        dark.handleColor = dark.handlePressedColor = dark.handleHoverColor = kMidGrey;
        dark.handleInset = 1;
        bars3[2]->setStyleAttribute(dark);
        auto* horizontal = new QYWScrollBar(Qt::Horizontal, &sheet);
        horizontal->setRange(0, 100);
        horizontal->setValue(60);
        // The same dark set is used for the horizontal bar, so both directions can be compared on
        // the sheet.
        horizontal->setStyleAttribute(dark);
        horizontal->setGeometry(600, 540, 160, 10);
        horizontal->show();

        // The checks below use widget coordinates as pixel positions in this image. That holds
        // while one widget unit is one image pixel; on a scaled screen the grab would be larger
        // and the positions would no longer match.
        const QImage out = sheet.grab().toImage();
        // NORVA_BUILD_DIR is a string macro that the build has to define; without it the file does
        // not compile.
        const QString file = QDir(QStringLiteral(NORVA_BUILD_DIR)).filePath("control_sheet.png");
        // Saved before the pixel checks, so that when one of them fails the picture is there to
        // look at.
        QVERIFY(out.save(file));
        qInfo("control sheet: %s", qPrintable(file));

        // A checked box shows the accent mark, an unchecked one the dark field.
        const QRect on = QRect(boxes[1]->pos() + boxes[1]->boxRect().topLeft(), boxes[1]->boxRect().size());
        QCOMPARE(on.size(), QSize(14, 14));
        const QColor accent(74, 144, 217);
        // 3 px in from the corner is inside the filled square yet clear of its edge, so the colour
        // can be compared exactly.
        QCOMPARE(QColor(out.pixel(on.left() + 3, on.top() + 3)), accent);
        // The centre of the 14-px square, which sits at the left of the control and in the middle
        // of its height. With a height of 20 that is (20 - 14) / 2 + 7 = 10 px down.
        const QPoint offCentre = boxes[0]->pos() + QPoint(7, (boxes[0]->height() - 14) / 2 + 7);
        QCOMPARE(QColor(out.pixel(offCentre)), QColor(38, 38, 38));
        // The half slider is filled up to its thumb and dark beyond it.
        const QYWBaseSlider* half = sliders[1];
        // The middle row of the slider: 216 + 20 / 2 = 226.
        const int trackY = half->y() + half->height() / 2;
        // The thumb's x counts from the slider, so the slider's own x is added to get a sheet
        // position.
        const int thumbLeft = half->x() + half->getButton()->x();
        // A point 8 px into the track, left of the thumb at half value, so it must show the fill
        // colour.
        QCOMPARE(QColor(out.pixel(half->x() + half->getTLOffset() + 8, trackY)), accent);
        // 10 px beyond the thumb's right edge, clear of the thumb, where the empty track has to
        // show.
        QCOMPARE(QColor(out.pixel(thumbLeft + half->getButton()->width() + 10, trackY)), QColor(30, 30, 30));
        // The line edit is skinned, not the toolkit's white field.
        QCOMPARE(QColor(out.pixel(edits[0]->x() + 4, edits[0]->y() + 11)), QColor(38, 38, 38));
    }
};

QTEST_MAIN(tst_ControlSheet)
#include "tst_ControlSheet.moc"
