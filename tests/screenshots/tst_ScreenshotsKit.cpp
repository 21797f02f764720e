// The widget kit's controls in their states (buttons, dialog and window bases, message boxes, list and
// combo controls, sliders, editors, the level view) into build/screenshots, at device-pixel ratio 1
// (<name>.png) and 2 (<name>@2x.png). To add a case: a private slot that builds the widgets on a stage
// and calls shoot().

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "AudioDataAttribute.h"
#include "QAudioDataWidget.h"
#include "QCheckButton.h"
#include "QCustomComboBox.h"
#include "QCustomSpinBox.h"
#include "QCustomTimeEdit.h"
#include "QDualSlider.h"
#include "QEditTimeEx.h"
#include "QImageButton.h"
#include "QImageButtonEx.h"
#include "QImageWidget.h"
#include "QMessageCommonDlg.h"
#include "QNinePointsImageDialog.h"
#include "QTextImageButton.h"
#include "QVariableSizeWidget.h"
#include "QYWMessageDlg.h"
#include "RetractLabel.h"
#include "ScreenshotSheet.h"
#include "ScreenshotStage.h"
#include "StyleScrollBar.h"
#include "qSliderCtrl.h"

using namespace ScreenshotStage;

// Puts widgets into fixed states with scripted setters and synthetic input, then has them
// rendered; nothing here compares the pictures with earlier ones. A slot either fills a stage,
// whose scoped pointer deletes the child widgets with it, or creates a dialog or window on the
// stack. It then calls show(), wraps the widget in a ScreenshotSheet and passes that to shoot()
// with the picture's name. A sheet gets a name of its own where it needs more than one window or a
// hook that runs before rendering. The class has no fields, so the slots share no state through
// it.
class tst_ScreenshotsKit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, ahead of the others, so what composited() sets up is in place
    // before the first widget is created.
    void initTestCase() { ScreenshotStage::composited(); }

    // The upper row steps by 84 px, which puts its buttons at x = 16, 100, 184, 268 and 352. The
    // last caption, 80 wide, ends at 432 on the 440 px stage, so a sixth state needs a wider
    // stage.
    void kitA_buttons()
    {
        QScopedPointer<QWidget> w(stage(QSize(440, 200)));
        const char* names[] = { "normal", "hover", "pressed", "disabled", "checked" };
        // The index ties each caption to the branch below that produces its state, so reordering
        // the names means renumbering those conditions.
        for (int i = 0; i < 5; ++i) {
            caption(w.data(), QString::fromLatin1(names[i]), 16 + i * 84, 10, 80);
            QTextImageButton* b = textButton(w.data(), QStringLiteral("OK"), 16 + i * 84, 28);
            if (i == 1)
                QTest::mouseMove(b);
            // The stage is still hidden here, so no real pointer can enter a button. The Enter
            // event is sent by hand, to the pressed button as well, since a real press follows an
            // enter. sendEvent() delivers it before returning and takes no ownership, which is why
            // a local event is enough.
            if (i == 1 || i == 2) {
                QEvent enter(QEvent::Enter);
                QApplication::sendEvent(b, &enter);
            }
            // No release follows, so the button is still held down when the picture is taken.
            if (i == 2)
                QTest::mousePress(b, Qt::LeftButton);
            if (i == 3)
                b->setEnabled(false);
            if (i == 4)
                b->setCheckState(true);
        }
        caption(w.data(), QStringLiteral("overlong caption"), 16, 62);
        textButton(w.data(), QStringLiteral("A caption far too long to fit"), 16, 80);
        caption(w.data(), QStringLiteral("count badges: 7 and 99+"), 180, 62, 200);
        // Both badges are set up alike and differ only in position (x = 180 and 310) and in how
        // many items they count.
        for (int i = 0; i < 2; ++i) {
            auto* badge = new QImageButtonEx(w.data());
            badge->setBtnImageForRect(res("/image/Common_bg/btn_common2.png"), QRect(0, 0, 110, 34));
            badge->setBtnText(QObject::tr("Open Folder"));
            badge->setTextRect(QRect(0, 0, 92, 34));
            badge->setTextColor(kButtonText);
            badge->move(180 + i * 130, 80);
            // The count grows one call at a time: 7 calls for the first badge and 120 for the
            // second, well past the 99 at which its caption expects "99+".
            for (int n = 0; n < (i == 0 ? 7 : 120); ++n)
                badge->addItemCount();
        }
        caption(
            w.data(), QStringLiteral("title-bar buttons: normal, hover, pressed, disabled"), 16, 130, 360);
        const char* strips[] = { "/image/btn_close.png", "/image/btn_min.png", "/image/btn_max.png" };
        // The buttons are grouped by state, not by kind: states lie 90 px apart and the three
        // kinds 22 px apart within a state. In state 2, for example, close, minimize and maximize
        // stand at x = 196, 218 and 240. States 0 to 3 follow the order of the words in the
        // caption above.
        for (int s = 0; s < 3; ++s) {
            for (int state = 0; state < 4; ++state) {
                auto* b = new QImageButton(w.data());
                b->setBtnImage(res(strips[s]));
                b->setBtnState(state);
                b->move(16 + state * 90 + s * 22, 152);
            }
        }
        w->show();
        shoot(ScreenshotSheet(w.data()), "kit_a_buttons");
    }

    // The dialog is its own top-level window instead of a child on a stage, so its frameless,
    // translucent surface is part of the picture.
    void kitA_dialogBase()
    {
        QNinePointsImageDialog dlg;
        // The flags and the translucency are set ahead of show(): changing the flags of a visible
        // widget hides it, and the translucency has to be known when the native window is created.
        dlg.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        dlg.setAttribute(Qt::WA_TranslucentBackground);
        // QVERIFY leaves the slot when the skin cannot be set, so the case fails and no picture
        // without a background is written.
        QVERIFY(dlg.setBackgroundImage(res("/image/Common_bg/bg_2.png"), false));
        // All four corners get the same 80 by 80 size. In the 448 by 261 window set below, that
        // leaves 288 by 101 px between them.
        const rectSize corner { 80, 80 };
        dlg.setGridViewInfo(corner, corner, corner, corner);
        dlg.setFixedSize(448, 261);
        dlg.setTitleRect(QRect(0, 5, 0, 0));
        dlg.setTextColor(QColor(245, 245, 245));
        dlg.setTitle(QStringLiteral("Preferences"));
        dlg.addCloseBtn(res("/image/btn_close.png"), true);
        dlg.addMinBtn(res("/image/btn_min.png"), true);
        dlg.addMaxBtn(res("/image/btn_max.png"), true);
        // Counted back from the bottom right corner of the fixed size, which gives x = 349 and y =
        // 218. A change to setFixedSize() has to be repeated in these two sums.
        textButton(&dlg, QStringLiteral("OK"), 448 - 75 - 24, 261 - 23 - 20);
        dlg.move(40, 40);
        dlg.show();
        shoot(ScreenshotSheet(&dlg), "kit_a_dialog_base");
    }

    void kitA_mainWindowBase()
    {
        QVariableSizeWidget w;
        w.setWindowFlags(Qt::FramelessWindowHint);
        w.setAttribute(Qt::WA_TranslucentBackground);
        // Here the second argument is true and no corner sizes follow, whereas the dialog above
        // passes false and then gives its own through setGridViewInfo().
        QVERIFY(w.setBackgroundImage(res("/image/Common_bg/bg_2.png"), true));
        w.setTitleColor(QColor(235, 235, 235));
        w.setTitleRect(QRect(0, 4, 0, 26)); // centred on the skin's title band
        w.setDlgTitle(QStringLiteral("Marloven Free Snipwell"));
        w.setGeometry(40, 40, 720, 420);
        w.show();
        shoot(ScreenshotSheet(&w), "kit_a_main_window_base");
    }

    // Qt Test runs this slot first and then calls kitA_messageBox() once per row. A row's name
    // doubles as the name of its picture, so it has to be unique and usable as a file name.
    void kitA_messageBox_data()
    {
        // The u suffix on the styles in the rows is needed: a row checks each streamed value
        // against its column's type, and a plain int would not match unsigned int.
        QTest::addColumn<unsigned int>("style");
        QTest::addColumn<QString>("message");
        QTest::newRow("kit_a_message_box_yes_no")
            << 0x412u << QStringLiteral("The output folder does not exist. Create it now?");
        QTest::newRow("kit_a_message_box_ok") << 0u << QStringLiteral("The file was saved.");
        // The plus binds tighter than the stream operator, so the 120 letters join the message
        // before it enters the row. They hold no space, which tests a run of text with no place to
        // wrap between words.
        QTest::newRow("kit_a_message_box_error_long")
            << 0x032u
            << QStringLiteral(
                   "File conversion failed, please check whether the output format parameters \nand "
                   "output file directory are set correctly.\n")
                + QString(120, QLatin1Char('x'));
        // Sixty numbered lines joined by 59 line breaks make a message far taller than those of
        // the other rows.
        QStringList lines;
        for (int i = 1; i <= 60; ++i)
            lines << QStringLiteral("Segment %1 could not be read.").arg(i);
        QTest::newRow("kit_a_message_box_60_lines") << 0u << lines.join('\n');
        QTest::newRow("kit_a_message_box_restart")
            << 0x200u << QStringLiteral("Restart to use the new language.");
    }

    void kitA_messageBox()
    {
        // The types named in QFETCH must equal those of the columns, and the names must match
        // theirs letter for letter; otherwise the fetch fails at run time.
        QFETCH(unsigned int, style);
        QFETCH(QString, message);
        QYWMessageDlg dlg;
        dlg.SetMessage(message);
        dlg.SetMessageStyle(style);
        dlg.setMovePos(40, 40);
        dlg.show();
        shoot(ScreenshotSheet(&dlg), QString::fromLatin1(QTest::currentDataTag()));
    }

    void kitA_commonDialog()
    {
        QMessageCommonDlg dlg;
        dlg.setMsgText(QStringLiteral("A new version is available for download."));
        dlg.move(40, 40);
        dlg.show();
        shoot(ScreenshotSheet(&dlg), "kit_a_common_dialog");
    }

    // The combo box's menu is a window of its own, so this slot opens it after the stage is shown
    // and adds it to the sheet beside the stage.
    void kitA_controls()
    {
        QScopedPointer<QWidget> w(stage(QSize(520, 330)));

        caption(w.data(), QStringLiteral("image widget (thirds nine-grid)"), 16, 10, 220);
        auto* panel = new QImageWidget(w.data());
        panel->setBackgroundImage(res("/image/Common_bg/bg_2.png"), true);
        panel->setGeometry(16, 28, 220, 110);

        caption(w.data(), QStringLiteral("combo box with its popup"), 260, 10, 220);
        auto* combo = new QCustomComboBox(w.data());
        combo->setImageForRect(res("/VEditSource/edit_background.png"), QRect(0, 0, 150, 24));
        combo->setBtnMode(false);
        combo->setBtnIcon(normalCell("/VEditSource/cbb_trigonometric.png", "combo_arrow.png"), false);
        // The 12 px arrow starts at x = 132, which leaves 6 px to the right edge of the 150 px
        // field and 6 px above and below. The text area ends at 126, 6 px short of the arrow.
        combo->setIconRect(QRect(150 - 18, 6, 12, 12));
        combo->setTextRect(QRect(6, 0, 120, 24));
        combo->setTextColor(kLight);
        combo->setItemStyleSheet(QStringLiteral(
            "QMenu{background:rgb(38,38,38);border:1px solid rgb(22,22,22);color:rgb(235,235,235);}"
            "QMenu::item:selected{background:rgb(74,74,74);}"));
        combo->addItems({ QStringLiteral("High Quality"), QStringLiteral("Standard"),
            QStringLiteral("Small File Size"), QStringLiteral("Customized") });
        combo->move(260, 28);

        caption(w.data(), QStringLiteral("check buttons"), 16, 150, 220);
        const char* texts[] = { "Merge Segments", "Turn Off Computer", "Lossless", "Encoding mode" };
        for (int i = 0; i < 4; ++i) {
            auto* check = new QCheckButton(w.data());
            check->setGeometry(16, 168 + i * 24, 200, 22);
            // Rows 0 and 1 are check boxes, rows 2 and 3 radio buttons; the kind also decides
            // which pair of pictures is loaded.
            const bool radio = i >= 2;
            check->setButtonType(radio);
            if (radio)
                check->setCheckImage(
                    res("/VEditSource/Edit_selections_yes.png"), res("/VEditSource/Edit_selections_no.png"));
            else
                check->setCheckImage(
                    res("/VEditSource/btn_check_on.png"), res("/VEditSource/btn_check_off.png"));
            check->setTextColor(kLight);
            check->setText(QString::fromLatin1(texts[i]));
            // Checking rows 0 and 2 shows each kind once on and once off.
            check->setChecked(i == 0 || i == 2);
        }

        caption(w.data(), QStringLiteral("style scroll bar"), 260, 150, 130);
        auto* area = new QScrollArea(w.data());
        area->setGeometry(260, 168, 110, 140);
        area->setFrameShape(QFrame::NoFrame);
        auto* bar = new StyleScrollBar(area);
        bar->setImageUpallow(normalCell("/VEditSource/spinBox_up.png", "scroll_up.png"), QString());
        bar->setImageDownallow(normalCell("/VEditSource/spinBox_down.png", "scroll_down.png"), QString());
        // The area takes ownership of the new bar and deletes the one it had, so a pointer to the
        // old bar must not be kept across this call.
        area->setVerticalScrollBar(bar);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* list = new QWidget;
        list->setStyleSheet(QStringLiteral("background:rgb(50,50,50);color:rgb(235,235,235);"));
        auto* layout = new QVBoxLayout(list);
        for (int i = 1; i <= 14; ++i) {
            auto* row = new QLabel(QStringLiteral("Segment %1").arg(i));
            row->setFont(tahoma(12));
            layout->addWidget(row);
        }
        // The area takes ownership here, which is why the list was created without a parent. The
        // layout has to be in place before this call, because a layout added to the widget
        // afterwards would leave it invisible.
        area->setWidget(list);
        // This has to follow setWidget(): a scroll bar clamps its value to its range, and the area
        // works that range out from the height of its content.
        area->verticalScrollBar()->setValue(60);

        caption(w.data(), QStringLiteral("eliding labels"), 390, 150, 120);
        // A short name, a long one, and one that mixes Latin with Chinese characters. The last
        // goes through fromUtf8() because it is not plain ASCII.
        const QString names[] = { QStringLiteral("clip.mp4"),
            QStringLiteral("Holiday at the lake, the long version with everyone.mp4"),
            QString::fromUtf8("Überlänge-Aufnahme-来自相机的视频.mov") };
        for (int i = 0; i < 3; ++i) {
            auto* label = new RetractLabel(w.data());
            label->setGeometry(390, 168 + i * 22, 114, 18);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, kLight);
            label->setPalette(palette);
            label->setText(names[i]);
        }

        w->show();
        // The press comes after show(), so the combo box is on screen when it opens its menu.
        QTest::mousePress(combo, Qt::LeftButton);
        // Polls while events are processed, since the menu may appear only after the press has
        // returned. A timeout fails the case before the menu's geometry is used.
        QTRY_VERIFY(combo->popup()->isVisible());
        // The pointer is moved to the middle of the second entry, index 1, and the same entry is
        // then made active directly, so the highlight does not depend on the move being delivered.
        QTest::mouseMove(
            combo->popup(), combo->popup()->actionGeometry(combo->popup()->actions().at(1)).center());
        combo->popup()->setActiveAction(combo->popup()->actions().at(1));
        ScreenshotSheet sheet(w.data());
        // As a top-level window the menu is not painted with the stage's children, so the sheet
        // has to be told about it.
        sheet.addWindow(combo->popup());
        shoot(sheet, "kit_a_controls");
        // An open menu holds the mouse and keyboard, so it is closed before the stage goes away
        // and the next slot sends input.
        combo->popup()->hide();
    }
    void kitA_sliders()
    {
        QScopedPointer<QWidget> w(stage(QSize(560, 300)));
        const QString track = res("/VEditSource/slider_bottom.png");
        const QString fill = res("/VEditSource/slider_top.png");
        const QString thumb = res("/VEditSource/slider_image.png");

        // Children of this panel are placed relative to it: the slider moved to (8, 24) below
        // stands at (16, 30) on the stage.
        QWidget* light = lightPanel(w.data(), QRect(8, 6, 544, 110));
        caption(light, QStringLiteral("plain, value text (40)"), 8, 4, 220);
        auto* plain = new qSliderCtrl(light);
        plain->setBottomImage(track);
        plain->setTopImage(fill);
        plain->setWidth(220);
        plain->setShowValue(true);
        plain->setFont(tahoma(11)); // the text's baseline sits 11 px down
        plain->setValue(40);
        plain->move(8, 24);

        caption(light, QStringLiteral("circle, range 0-200, value 150"), 260, 4, 220);
        auto* circle = new qSliderCtrl(light);
        circle->setBottomImage(track);
        circle->setTopImage(fill);
        circle->setWidth(220);
        circle->setCircle(true);
        circle->setCircleLenght(3);
        // The range is set ahead of the value so that 150 is read against 0 to 200, three quarters
        // of the way along.
        circle->setValueRange(0, 200);
        circle->setShowValue(true);
        circle->setValue(150);
        circle->move(260, 24);

        caption(light, QStringLiteral("with a thumb (60)"), 8, 56, 220);
        auto* withThumb = new qSliderCtrl(light);
        withThumb->setBottomImage(track);
        withThumb->setTopImage(fill);
        withThumb->setBtnImage(thumb);
        withThumb->setWidth(220);
        withThumb->setValue(60);
        withThumb->move(8, 76);

        caption(light, QStringLiteral("vertical meter (65)"), 260, 56, 140);
        auto* vertical = new qSliderCtrl(light);
        // The meter gets its size from resize() and is given no pictures, unlike the three
        // horizontal sliders, which take a width and a track.
        vertical->resize(60, 30);
        vertical->SetVerticalMode(true);
        vertical->setShowValue(true);
        vertical->setValue(65);
        vertical->move(400, 58);

        caption(w.data(), QStringLiteral("range slider: start, end and play thumbs"), 16, 128, 330);
        auto* cut = new QDualSlider(w.data());
        cut->setBottomImage(res("/VEditSource/slider_play_bottom.png"));
        cut->setTopImage(res("/VEditSource/slider_play_top.png"));
        cut->setStartBtnImage(thumb, 0);
        cut->setEndBtnImage(thumb);
        cut->setProgressBtnImage(thumb, 0);
        cut->setCircle(true);
        cut->setCircleLenght(3);
        cut->setWidth(360);
        // Each of the three range sliders is reset first and given its own values afterwards; keep
        // that order when adding another.
        cut->resetStartEndValue();
        cut->setStartValue(20);
        cut->setEndValue(70);
        // The play position of 45 lies between the start at 20 and the end at 70, which keeps the
        // three thumbs apart.
        cut->setPlayValue(45, false);
        cut->move(16, 146);

        caption(w.data(), QStringLiteral("range slider without thumbs (a Free Mode row)"), 16, 200, 330);
        auto* row = new QDualSlider(w.data());
        row->setBottomImage(res("/VEditSource/slider_play_bottom.png"));
        row->setTopImage(res("/VEditSource/slider_play_top.png"));
        row->setStartBtnImage(QString(), 0);
        row->setEndBtnImage(QString());
        row->setEnabledPull(false);
        row->setCircle(true);
        row->setCircleLenght(5);
        row->setWidth(360);
        row->resetStartEndValue();
        row->setStartValue(20);
        row->setEndValue(60);
        row->move(16, 218);

        caption(w.data(), QStringLiteral("plain range slider (start at 30)"), 16, 256, 330);
        auto* progress = new QDualSlider(w.data());
        progress->setBottomImage(track);
        progress->setTopImage(fill);
        progress->setStartBtnImage(thumb, 0);
        progress->setEndBtnImage(QString());
        progress->setWidth(360);
        progress->resetStartEndValue();
        // Only the start is set here, so the end stays wherever resetStartEndValue() put it.
        progress->setStartValue(30);
        progress->move(16, 262);

        w->show();
        shoot(ScreenshotSheet(w.data()), "kit_a_sliders");
    }

    // Builds the same three editors twice, enabled in the column at x = 16 and disabled in the one
    // at x = 206, so the two looks can be compared side by side.
    void kitA_editors()
    {
        QScopedPointer<QWidget> w(stage(QSize(400, 170)));
        const QString frame = res("/VEditSource/spinBox_bg.png");
        const QString up = res("/VEditSource/spinBox_up.png");
        const QString down = res("/VEditSource/spinBox_down.png");
        for (int i = 0; i < 2; ++i) {
            const bool enabled = i == 0;
            const int x = 16 + i * 190;
            caption(w.data(), enabled ? QStringLiteral("time editor") : QStringLiteral("disabled"), x, 10);
            auto* time = new QCustomTimeEdit(w.data());
            time->setImageForRect(frame, QRect(0, 0, 138, 24));
            time->setBtnMode(false);
            time->setUpAndDownBtnImage(up, down);
            time->setEditColor(QColor(228, 228, 228), QColor(228, 228, 228));
            time->setGeometry(x, 28, 138, 24);
            // Taken as microseconds this is 1 h 2 min 3 s and 456.789 ms, so each field holds a
            // different number and a swapped or missing one stands out.
            time->setCurrentTime(3723456789ULL);
            time->setEnabled(enabled);

            caption(w.data(), enabled ? QStringLiteral("spin box") : QStringLiteral("disabled"), x, 62);
            auto* spin = new QCustomSpinBox(w.data());
            spin->setImageForRect(frame, QRect(0, 0, 60, 22));
            spin->setBtnMode(false);
            spin->setUpAndDownBtnImage(up, down);
            spin->setEditColor(QColor(228, 228, 228), QColor(120, 120, 120));
            spin->setGeometry(x, 80, 60, 22);
            spin->setRange(0, 100);
            spin->setValue(42);
            spin->setEnabled(enabled);

            caption(w.data(), enabled ? QStringLiteral("kit B based editor") : QStringLiteral("disabled"), x,
                112);
            auto* light = new QEditTimeEx(w.data());
            light->setBackgroundImage(frame);
            light->setUpAndDownBtnImage(up, down, true);
            light->setGeometry(x, 130, 138, 24);
            light->setFont(tahoma(12));
            // This editor gets its text colour from the palette's Text role, where the two above
            // use setEditColor(). The change is made on a copy, so it takes effect only through
            // setPalette().
            QPalette palette = light->palette();
            palette.setColor(QPalette::Text, kLight);
            light->setPalette(palette);
            // Taken as microseconds this is 12:34:56.789.
            light->setCurrentTime(45296789000ULL);
            light->setEnabled(enabled);
        }
        w->show();
        shoot(ScreenshotSheet(w.data()), "kit_a_editors");
    }

    void kitA_audioLevel()
    {
        QScopedPointer<QWidget> w(stage(QSize(420, 420)));
        // The directory and the picture in it are deleted when this object goes out of scope, so
        // it is declared at slot level to last until shoot() has returned.
        QTemporaryDir dir;
        QImage logo(160, 160, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so without this fill the area around the
        // drawing would show random content.
        logo.fill(Qt::transparent);
        {
            // The braces end the painter before the image is saved, so the drawing is finished by
            // then.
            QPainter painter(&logo);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(110, 110, 110), 8));
            // The 8 px pen reaches 4 px to either side of the outline, so the ring spans 4 to 156
            // and is not cut off by the 160 px image.
            painter.drawEllipse(QRectF(8, 8, 144, 144));
            painter.setBrush(QColor(110, 110, 110));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRectF(46, 96, 36, 28));
            // The stem's right edge, 74 + 8 = 82, meets the right edge of the disc, 46 + 36 = 82,
            // so the parts join into one note.
            painter.drawRect(QRectF(74, 36, 8, 76));
            painter.drawRect(QRectF(74, 36, 40, 10));
        }
        const QString logoPath = dir.filePath("audio_logo.png");
        logo.save(logoPath);

        AudioDataAttribute blocks;
        // A bar and its gap take 11 + 2 = 13 px, so the 390 px wide view below has room for
        // exactly 30 of them.
        blocks.barWidth = 11;
        blocks.blockHeight = 3;
        blocks.gapX = 2;
        blocks.gapY = 2;
        blocks.peaks = true;
        blocks.acceleratingFall = 1;
        blocks.cornerRadius = 1.3;
        blocks.barColor = QColor(243, 228, 142);
        blocks.peakColor = QColor(243, 228, 142);
        caption(w.data(), QStringLiteral("blocks with falling peaks, picture behind"), 15, 6, 390);
        auto* view = new QAudioDataWidget(w.data(), &blocks);
        view->setGeometry(15, 24, 390, 230);
        view->setBackgroundColor(QColor(30, 30, 30));
        view->setAudioLogo(logoPath);

        // A copy, so the changes below leave the first view's attributes alone while the colours
        // carry over.
        AudioDataAttribute line = blocks;
        line.style = 1;
        line.barWidth = 3;
        line.peaks = false;
        caption(w.data(), QStringLiteral("line graph"), 15, 264, 390);
        auto* graph = new QAudioDataWidget(w.data(), &line);
        graph->setGeometry(15, 282, 390, 120);
        graph->setBackgroundColor(QColor(30, 30, 30));

        w->show();
        // The level drops from block to block, so the bars end lower than the peaks raised by the
        // louder blocks before them.
        const double loudness[] = { 0.95, 0.7, 0.55, 0.5 };
        for (double l : loudness) {
            // Both views get the same block, so the bars and the line graph show the same sound.
            QByteArray data = waveBlock(2205, l);
            view->setAudioData(reinterpret_cast<unsigned char*>(data.data()), data.size());
            graph->setAudioData(reinterpret_cast<unsigned char*>(data.data()), data.size());
        }
        // A level view draws a block once; show the last one again for each of the two renders.
        ScreenshotSheet sheet(w.data());
        // The pointers are captured by value; the stage owns both views and is declared before the
        // sheet, so it outlives the sheet and this hook.
        sheet.setBeforeRender([view, graph] {
            // Waiting this way runs the event loop, so a paint still pending can happen before the
            // sleep that lets it grow old.
            QTest::qWait(2);
            QThread::msleep(2); // the refresh shows the block again once a paint is older than 0 ms
            view->refreshTimer();
            graph->refreshTimer();
        });
        shoot(sheet, "kit_a_audio_level");
    }
};

// Supplies a main() that creates the QApplication and runs the slots in the order they are
// declared. The include after it is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(tst_ScreenshotsKit)
#include "tst_ScreenshotsKit.moc"
