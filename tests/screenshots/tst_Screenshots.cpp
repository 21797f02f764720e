// Renders the windows, dialogs and controls in their main states into build/screenshots, at device-pixel
// ratio 1 (<name>.png) and 2 (<name>@2x.png), so anyone can look at them without starting the program.
// To add a case: write a private slot that builds the widgets on a stage and calls shoot().

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtEndian>
#include <QtTest/QTest>

#include <cmath>
#include <memory>
#include <vector>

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
#include "QSkinImage.h"
#include "QTextImageButton.h"
#include "QVariableSizeWidget.h"
#include "QYWMessageDlg.h"
#include "RetractLabel.h"
#include "ScreenshotSheet.h"
#include "ScreenshotStage.h"
#include "StyleScrollBar.h"
#include "qSliderCtrl.h"
#ifdef NORVA_SCREENSHOTS_TIMELINE
#include <QLinearGradient>
#include <QPainterPath>

#include "QButtonListDlg.h"
#include "QSimpleTimeLine.h"
#include "QTimeControl.h"
#endif
#ifdef NORVA_SCREENSHOTS_CUTBAR
#include "AttributeSetting.h"
#include "CListItemWgt.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "YwVideoConvertItem.h"
#endif
#ifdef NORVA_SCREENSHOTS_APP
#include "MainWindow.h"
#include "QAboutDlg.h"
#include "QPreferencesDlg.h"
#include "QShowCloseDlg.h"
#include "QVideoSettingXml.h"
#include "QYWMenu.h"
#include "TestEnv.h"
#endif
#ifdef NORVA_SCREENSHOTS_APP
// The main window with the real player on a fixture.
#include "NorvaCodec.h"
#include "QAudioDataWidget.h"
#include "QPlayObject.h"
#include "QVideoCutDlg.h"
#include "QVideoPlayDlg.h"
#include "QYWVideoShowWidget.h"
#include "VideoShowState.h"
#include "YwVideoConvertItem.h"
#endif
#ifdef NORVA_SCREENSHOTS_APP
// The road a user takes: import, segments, the list open.
#include "QVideoConvertItem.h"
#include "QVideoCutManageDlg.h"
#include "YwVideoConvertManager.h"

#include <QSignalSpy>
#endif
#ifdef NORVA_SCREENSHOTS_PLAYER
#include "NorvaCodec.h"
#include "QPlayObject.h"
#include "QVideoPlayDlg.h"
#include "QYWVideoShowWidget.h"
#include "TestEnv.h"
#include "VideoShowState.h"
#endif
#ifdef NORVA_SCREENSHOTS_ENGINE
#include <QLinearGradient>
#include <QPainterPath>

#include <thread>

#include "NorvaCodec.h"
#include "QMediaBorderFrame.h"
#include "QMediaDashedFrame.h"
#include "TestEnv.h"
#include "VEEditConfig.h"
#include "YWPlayerManager.h"

// Lets a VEEditConfig be stored in a QVariant, which is how QTest keeps a table value between
// previewEngine_data() and the QFETCH in previewEngine(). It has to stand after the include that
// defines the type and before the first addColumn<VEEditConfig>().
Q_DECLARE_METATYPE(VEEditConfig)
#include "QMediaElementWindow.h"
#include "QYWVideoShowWidget.h"
#include "VideoShowState.h"
#endif
#ifdef NORVA_SCREENSHOTS_SEGMENTS
#include "QVideoCutManageDlg.h"
#include "QVideoSettingXml.h"
#include "TestEnv.h"
#include "YwVideoConvertManager.h"
#endif
#ifdef NORVA_SCREENSHOTS_FORMATS
#include "QIAnyUtil.h"
#include "QPlistRead.h"
#include "QSettingDlg.h"
// The format chooser's cases.
#include "FormatItem.h"
#include "FormatWidget.h"
#include "QConverterOperate.h"
#include "QVideoSettingXml.h"
#include "QYWMessageBox.h"
#include "TestEnv.h"
#endif
#ifdef NORVA_SCREENSHOTS_EDIT
#include "NorvaCodec.h"
#include "QAudioDataWidget.h"
#include "QCaptureSettingDlg.h"
#include "QCheckboxCombobox.h"
#include "QMediaBorderFrame.h"
#include "QMediaDashedFrame.h"
#include "QMediaElementWindow.h"
#include "QMediaForm.h"
#include "QPlayerOperationForm.h"
#include "QTrimOperationForm.h"
#include "QVEDualSlider.h"
#include "QVEInitCtrlStyle.h"
#include "QVESliderCtrlBtn.h"
#include "QVedioEditSettingXml.h"
#include "QVideoEditTag.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseButton.h"
#include "QYWVideoShowWidget.h"
#include "TestEnv.h"
#include "TrimRangeMath.h"
#include "VideoShowState.h"
#include "YWPlayerManager.h"
#endif
#ifdef NORVA_SCREENSHOTS_EDIT_PANELS
#include "QAudioEffectManager.h"
#include "QCommonButtonForm.h"
#include "QFrameChunk.h"
#include "QFrameChunkManager.h"
#include "QHorizontalListFrom.h"
#include "QHorizontalListItem.h"
#include "QVEPanelButtonStyle.h"
#include "QVideoEffectManager.h"
#include "QYWButtonExtend.h"
#include "QAdjustOperationForm.h"
#include "QAudioOperationForm.h"
#include "QAudioTagForm.h"
#include "QSubtitleOperationForm.h"
#include "QSubtitleSettingDlg.h"
#include "QWatermartTextSettingDlg.h"
#include "QWatermarkOperationForm.h"
#include "QYWLineEdit.h"
#include "QYWTextEdit.h"
#include <QListWidget>
#include <QTextEdit>
#include "QEffectOperationForm.h"
#include "QVideoEditingSettings.h"
#endif
#ifdef NORVA_SCREENSHOTS_EDIT_WINDOW
#include "NorvaCodec.h"
#include "QEditTipDlg.h"
#include "QVideoEditTag.h"
#include "QWaitForDlg.h"
#include "QYWBaseButton.h"
#include "TestEnv.h"
#include "YWPlayerManager.h"
#include "QMessageOpacityForm.h"
#include "QVideoEditingDlg.h"
#include "QYWMenu.h"
#endif
#ifdef NORVA_SCREENSHOTS_DIALOGS
#include <QSignalSpy>

#include "AdWebDlg.h"
#include "ConvertWidget.h"
#include "DesktopOpener.h"
#include "MacWebView.h"
#include "PageServer.h"
#include "ProductInfo.h"
#include "QAboutDlg.h"
#include "QConverterOperate.h"
#include "QDragDropWgt.h"
#include "QInitProject.h"
#include "QLoadingDlg.h"
#include "QPreferencesDlg.h"
#include "QShowCloseDlg.h"
#include "QYWMessageBox.h"
#include "TestEnv.h"
#include "UpdateNotice.h"
#endif

using namespace ScreenshotStage;

// QTest calls the private slots in the order they are declared and runs a slot once per row of its
// _data twin. A case builds widgets from locals, brings them into one state, waits until that
// state is on screen and hands the window to shoot() through a ScreenshotSheet. The cases share
// one process, so settings, the language type, the segment list and the format chooser outlive a
// case; a slot that changes them sets what it needs first and often puts it back at the end. The
// NORVA_SCREENSHOTS_* macros decide which groups are compiled in.
class tst_Screenshots : public QObject
{
    Q_OBJECT

private slots:
    // The buttons of a row show one state apiece, and the loop index picks the state: 0 normal, 1
    // hover, 2 pressed, 3 disabled, 4 checked. The states come from real events or setters before
    // the stage is shown, so nothing has to be timed.
    void kitA_buttons()
    {
        // The scoped pointer owns the stage and the stage owns the controls created with it as
        // parent, so one delete at the end of the slot frees the lot, also when a failed QVERIFY
        // returns early.
        QScopedPointer<QWidget> w(stage(QSize(440, 200)));
        const char* names[] = { "normal", "hover", "pressed", "disabled", "checked" };
        // Columns are 84 px apart, so the fifth starts at 16 + 4 * 84 = 352 and its 80 px caption
        // ends at 432, inside the 440 px stage.
        for (int i = 0; i < 5; ++i) {
            caption(w.data(), QString::fromLatin1(names[i]), 16 + i * 84, 10, 80);
            QTextImageButton* b = textButton(w.data(), QStringLiteral("OK"), 16 + i * 84, 28);
            if (i == 1)
                QTest::mouseMove(b);
            // The stage is shown at the end of the slot, so no Enter event reaches a button by
            // itself. It is sent by hand, also to the pressed button, because a press normally
            // follows the pointer's arrival.
            if (i == 1 || i == 2) {
                QEvent enter(QEvent::Enter);
                QApplication::sendEvent(b, &enter);
            }
            // A press without a release leaves the button down until the picture is taken. A
            // mouseClick() here would end in the normal or hover state.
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
        // The first badge is counted up to 7 and the second to 120, well past the 99 at which the
        // caption expects the number to stop growing. The count goes up by one per addItemCount()
        // call, hence the inner loop.
        for (int i = 0; i < 2; ++i) {
            auto* badge = new QImageButtonEx(w.data());
            badge->setBtnImageForRect(res("/image/Common_bg/btn_common2.png"), QRect(0, 0, 110, 34));
            badge->setBtnText(QObject::tr("Open Folder"));
            // The caption gets 92 px of the 110 px picture, so 18 px at the right stay free of it.
            badge->setTextRect(QRect(0, 0, 92, 34));
            badge->setTextColor(kButtonText);
            badge->move(180 + i * 130, 80);
            for (int n = 0; n < (i == 0 ? 7 : 120); ++n)
                badge->addItemCount();
        }
        caption(
            w.data(), QStringLiteral("title-bar buttons: normal, hover, pressed, disabled"), 16, 130, 360);
        const char* strips[] = { "/image/btn_close.png", "/image/btn_min.png", "/image/btn_max.png" };
        for (int s = 0; s < 3; ++s) {
            // Buttons are grouped by state and not by strip: a state moves the group 90 px on and
            // a strip moves the button 22 px within it. The last one stands at 16 + 3 * 90 + 2 *
            // 22 = 330.
            for (int state = 0; state < 4; ++state) {
                auto* b = new QImageButton(w.data());
                b->setBtnImage(res(strips[s]));
                // The state is set directly instead of through events, so the four cells of a
                // strip can be seen side by side with no pointer involved.
                b->setBtnState(state);
                b->move(16 + state * 90 + s * 22, 152);
            }
        }
        w->show();
        shoot(ScreenshotSheet(w.data()), "kit_a_buttons");
    }

    void kitA_dialogBase()
    {
        QNinePointsImageDialog dlg;
        // Flags and translucency are set before show(): Qt hides a visible widget when its flags
        // change, and the translucent background has to be known when the native window is
        // created.
        dlg.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        dlg.setAttribute(Qt::WA_TranslucentBackground);
        QVERIFY(dlg.setBackgroundImage(res("/image/Common_bg/bg_2.png"), false));
        const rectSize corner { 80, 80 };
        // The same 80 x 80 corner is used four times. At the fixed size of 448 x 261 that leaves
        // 288 x 101 between the corners to be filled.
        dlg.setGridViewInfo(corner, corner, corner, corner);
        dlg.setFixedSize(448, 261);
        dlg.setTitleRect(QRect(0, 5, 0, 0));
        dlg.setTextColor(QColor(245, 245, 245));
        dlg.setTitle(QStringLiteral("Preferences"));
        dlg.addCloseBtn(res("/image/btn_close.png"), true);
        dlg.addMinBtn(res("/image/btn_min.png"), true);
        dlg.addMaxBtn(res("/image/btn_max.png"), true);
        // The sums put the button at 349, 218: 75 x 23 is taken off for the button itself, which
        // leaves a margin of 24 px at the right and 20 px at the bottom.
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
        // A missing skin picture fails the case here instead of producing a plausible but empty
        // window. The dialog base case checks its background in the same way.
        QVERIFY(w.setBackgroundImage(res("/image/Common_bg/bg_2.png"), true));
        w.setTitleColor(QColor(235, 235, 235));
        w.setTitleRect(QRect(0, 4, 0, 26)); // centred on the skin's title band
        w.setDlgTitle(QStringLiteral("Marloven Free Snipwell"));
        w.setGeometry(40, 40, 720, 420);
        w.show();
        shoot(ScreenshotSheet(&w), "kit_a_main_window_base");
    }

    // Row names serve as file names, because kitA_messageBox() passes the current data tag to
    // shoot(). A new row therefore needs a name that is unique among the pictures and valid as a
    // file name.
    void kitA_messageBox_data()
    {
        QTest::addColumn<unsigned int>("style");
        QTest::addColumn<QString>("message");
        // The style values carry the u suffix because the column is declared as unsigned int, and
        // QTest stops with an assertion when a streamed value has another type than its column.
        QTest::newRow("kit_a_message_box_yes_no")
            << 0x412u << QStringLiteral("The output folder does not exist. Create it now?");
        QTest::newRow("kit_a_message_box_ok") << 0u << QStringLiteral("The file was saved.");
        // Two difficulties in one text: line breaks given by the message, and 120 letters in a row
        // without a space, which offer no place to wrap.
        QTest::newRow("kit_a_message_box_error_long")
            << 0x032u
            << QStringLiteral(
                   "File conversion failed, please check whether the output format parameters \nand "
                   "output file directory are set correctly.\n")
                + QString(120, QLatin1Char('x'));
        // Sixty lines joined by line feeds ask for far more height than a usual message, which
        // shows how the box deals with a text that is too tall.
        QStringList lines;
        for (int i = 1; i <= 60; ++i)
            lines << QStringLiteral("Segment %1 could not be read.").arg(i);
        QTest::newRow("kit_a_message_box_60_lines") << 0u << lines.join('\n');
        QTest::newRow("kit_a_message_box_restart")
            << 0x200u << QStringLiteral("Restart to use the new language.");
    }

    void kitA_messageBox()
    {
        QFETCH(unsigned int, style);
        QFETCH(QString, message);
        QYWMessageDlg dlg;
        // Text and style are both in place before show(), so the box is pictured as it first opens
        // and not after a change of layout.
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
        // The combo box takes a single picture for its arrow, so the strip's normal cell is cut
        // out first. Given the strip itself it would draw the four states together.
        combo->setBtnIcon(normalCell("/VEditSource/cbb_trigonometric.png", "combo_arrow.png"), false);
        // The arrow is 12 px wide and starts at 150 - 18 = 132, which leaves 6 px to the right
        // edge. The text rectangle ends at 126, so a long entry cannot run under it.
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
        // The index picks both kind and state: 0 and 1 are check boxes, 2 and 3 the radio kind
        // with its own pair of pictures. Entries 0 and 2 are checked, so both kinds appear on and
        // off.
        for (int i = 0; i < 4; ++i) {
            auto* check = new QCheckButton(w.data());
            check->setGeometry(16, 168 + i * 24, 200, 22);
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
            check->setChecked(i == 0 || i == 2);
        }

        caption(w.data(), QStringLiteral("style scroll bar"), 260, 150, 130);
        auto* area = new QScrollArea(w.data());
        area->setGeometry(260, 168, 110, 140);
        area->setFrameShape(QFrame::NoFrame);
        auto* bar = new StyleScrollBar(area);
        bar->setImageUpallow(normalCell("/VEditSource/spinBox_up.png", "scroll_up.png"), QString());
        bar->setImageDownallow(normalCell("/VEditSource/spinBox_down.png", "scroll_down.png"), QString());
        // The scroll area takes ownership of the bar it is given and deletes the one it had, so
        // the bar needs no cleanup here.
        area->setVerticalScrollBar(bar);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* list = new QWidget;
        list->setStyleSheet(QStringLiteral("background:rgb(50,50,50);color:rgb(235,235,235);"));
        auto* layout = new QVBoxLayout(list);
        // The rows go into the layout before the list is handed to setWidget(). QScrollArea wants
        // the layout in place by then, or the list may stay without a size and remain invisible.
        for (int i = 1; i <= 14; ++i) {
            auto* row = new QLabel(QStringLiteral("Segment %1").arg(i));
            row->setFont(tahoma(12));
            layout->addWidget(row);
        }
        area->setWidget(list);
        // The bar limits its value to the range that the list's height gives it, so the position
        // is set after setWidget(). Scrolled to the middle, the thumb stands clear of both arrows.
        area->verticalScrollBar()->setValue(60);

        caption(w.data(), QStringLiteral("eliding labels"), 390, 150, 120);
        // One name that fits the 114 px labels, one far too long, and one that mixes umlauts with
        // Chinese. The last is built with fromUtf8() because it holds characters outside Latin-1.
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
        // A press is enough to open the popup, and it is left without a release so that no release
        // can land on the popup and pick an entry or close it.
        QTest::mousePress(combo, Qt::LeftButton);
        QTRY_VERIFY(combo->popup()->isVisible());
        QTest::mouseMove(
            combo->popup(), combo->popup()->actionGeometry(combo->popup()->actions().at(1)).center());
        // The second entry is also made active directly, so the highlight does not depend on
        // whether the platform delivers the mouse move in time.
        combo->popup()->setActiveAction(combo->popup()->actions().at(1));
        ScreenshotSheet sheet(w.data());
        // The popup is a window of its own and is not painted with the stage, so it has to be
        // added to the sheet to appear in the picture.
        sheet.addWindow(combo->popup());
        shoot(sheet, "kit_a_controls");
        // Closed while the stage still exists, so that an open popup does not keep mouse and
        // keyboard from the cases that follow.
        combo->popup()->hide();
    }
    void kitA_sliders()
    {
        QScopedPointer<QWidget> w(stage(QSize(560, 300)));
        const QString track = res("/VEditSource/slider_bottom.png");
        const QString fill = res("/VEditSource/slider_top.png");
        const QString thumb = res("/VEditSource/slider_image.png");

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
        // The range comes before the value, since 150 has a meaning only within 0 to 200: three
        // quarters of the way, or 165 of the 220 px track.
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
        // The meter's box is sized by hand, unlike the horizontal sliders, which get a width
        // through setWidth() and their look from track pictures. No picture is set for this one.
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
        // The range is reset before start and end are given, and the two other range sliders of
        // this slot keep the same order. With 20 and 70 in place, the play value of 45 falls
        // between them.
        cut->resetStartEndValue();
        cut->setStartValue(20);
        cut->setEndValue(70);
        cut->setPlayValue(45, false);
        cut->move(16, 146);

        caption(w.data(), QStringLiteral("range slider without thumbs (a Free Mode row)"), 16, 200, 330);
        auto* row = new QDualSlider(w.data());
        row->setBottomImage(res("/VEditSource/slider_play_bottom.png"));
        row->setTopImage(res("/VEditSource/slider_play_top.png"));
        row->setStartBtnImage(QString(), 0);
        row->setEndBtnImage(QString());
        // Pulling is switched off for the row in the list, where the slider displays a segment and
        // is not meant to be dragged.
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
        // This slider gets a picture for its start thumb and none for its end, so it works as a
        // progress bar with one handle, standing at 30.
        progress->setStartBtnImage(thumb, 0);
        progress->setEndBtnImage(QString());
        progress->setWidth(360);
        progress->resetStartEndValue();
        progress->setStartValue(30);
        progress->move(16, 262);

        w->show();
        shoot(ScreenshotSheet(w.data()), "kit_a_sliders");
    }

    void kitA_editors()
    {
        QScopedPointer<QWidget> w(stage(QSize(400, 170)));
        const QString frame = res("/VEditSource/spinBox_bg.png");
        const QString up = res("/VEditSource/spinBox_up.png");
        const QString down = res("/VEditSource/spinBox_down.png");
        // The left column is enabled and the right one disabled, with the same values in both, so
        // a difference between the columns is due to the state alone. The second column starts at
        // 16 + 190 = 206.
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
            // Counted in microseconds this is 3723.456789 s, or 1:02:03.456, so hours, minutes,
            // seconds and fraction all show different digits and a swapped field would be noticed.
            // The value is too large for a signed 32-bit integer.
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
            // The third editor takes its text colour from the palette, while the two above are
            // given theirs through setEditColor().
            auto* light = new QEditTimeEx(w.data());
            light->setBackgroundImage(frame);
            light->setUpAndDownBtnImage(up, down, true);
            light->setGeometry(x, 130, 138, 24);
            light->setFont(tahoma(12));
            QPalette palette = light->palette();
            palette.setColor(QPalette::Text, kLight);
            light->setPalette(palette);
            // 45296.789 s, or 12:34:56.789 when counted in microseconds. The number does not fit
            // into 32 bits, so it has to stay an unsigned 64-bit literal.
            light->setCurrentTime(45296789000ULL);
            light->setEnabled(enabled);
        }
        w->show();
        shoot(ScreenshotSheet(w.data()), "kit_a_editors");
    }

    void kitA_audioLevel()
    {
        QScopedPointer<QWidget> w(stage(QSize(420, 420)));
        // Holds the logo for the time of the case and removes it from disk when the slot is left,
        // so no picture stays behind in the temporary folder.
        QTemporaryDir dir;
        QImage logo(160, 160, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents. It has to be cleared to transparent first, or stray
        // pixels would show around the drawn note.
        logo.fill(Qt::transparent);
        {
            // The inner block ends the painter before the picture is saved, so everything drawn is
            // in the image by then.
            QPainter painter(&logo);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(110, 110, 110), 8));
            painter.drawEllipse(QRectF(8, 8, 144, 144));
            painter.setBrush(QColor(110, 110, 110));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRectF(46, 96, 36, 28));
            painter.drawRect(QRectF(74, 36, 8, 76));
            painter.drawRect(QRectF(74, 36, 40, 10));
        }
        const QString logoPath = dir.filePath("audio_logo.png");
        logo.save(logoPath);

        AudioDataAttribute blocks;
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

        // The line graph starts as a copy of the block settings and changes style, bar width and
        // peaks. Colours, gaps and fall therefore stay the same in both views, and a change to the
        // blocks above carries over.
        AudioDataAttribute line = blocks;
        line.style = 1;
        line.barWidth = 3;
        line.peaks = false;
        caption(w.data(), QStringLiteral("line graph"), 15, 264, 390);
        auto* graph = new QAudioDataWidget(w.data(), &line);
        graph->setGeometry(15, 282, 390, 120);
        graph->setBackgroundColor(QColor(30, 30, 30));

        w->show();
        // Four blocks, each quieter than the one before, from 0.95 down to 0.5. The bars drop with
        // the sound while the falling peaks lag behind, so the peaks can be told apart from the
        // bars.
        const double loudness[] = { 0.95, 0.7, 0.55, 0.5 };
        for (double l : loudness) {
            // Both views get the same bytes, header included, so the two pictures show one sound
            // in two styles. The cast is needed because QByteArray hands out char and the views
            // take unsigned char.
            QByteArray data = waveBlock(2205, l);
            view->setAudioData(reinterpret_cast<unsigned char*>(data.data()), data.size());
            graph->setAudioData(reinterpret_cast<unsigned char*>(data.data()), data.size());
        }
        // A level view draws a block once; show the last one again for each of the two renders.
        ScreenshotSheet sheet(w.data());
        // The hook captures the two pointers by value. They stay valid while shoot() runs, because
        // the stage that owns the views was declared earlier and is destroyed after the sheet.
        sheet.setBeforeRender([view, graph] {
            QTest::qWait(2);
            QThread::msleep(2); // the refresh shows the block again once a paint is older than 0 ms
            view->refreshTimer();
            graph->refreshTimer();
        });
        shoot(sheet, "kit_a_audio_level");
    }

#ifdef NORVA_SCREENSHOTS_APP
    // The main window on a fresh start (its settings in a home folder of its own), its menu, and the
    // dialogs it opens, each placed over it as the window places them.
    void mainWindow_data()
    {
        // The state is the file name and also selects what is opened, by its beginning: anything
        // that starts with main_window_menu opens the menu, whatever language suffix follows. A
        // new row must keep to these prefixes.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("language");
        QTest::newRow("empty") << "main_window_empty"
                               << "English";
        QTest::newRow("menu") << "main_window_menu"
                              << "English";
        QTest::newRow("menu, German") << "main_window_menu_de"
                                      << "Deutsch";
        // Languages are given by the names they have in themselves, since that is the value stored
        // in the settings. Names outside Latin-1 go through fromUtf8().
        QTest::newRow("menu, Chinese") << "main_window_menu_zh" << QString::fromUtf8("简体中文");
        QTest::newRow("close question") << "main_window_close_question"
                                        << "English";
        QTest::newRow("about") << "main_window_about"
                               << "English";
        QTest::newRow("preferences") << "main_window_preferences"
                                     << "English";
        // The captions sized per language, with the longest wordings: German and Japanese.
        QTest::newRow("empty, German") << "main_window_empty_de"
                                       << "Deutsch";
        QTest::newRow("empty, Japanese") << "main_window_empty_ja" << QString::fromUtf8("日本語");
        QTest::newRow("menu, Japanese") << "main_window_menu_ja" << QString::fromUtf8("日本語");
        QTest::newRow("close question, German") << "main_window_close_question_de"
                                                << "Deutsch";
        QTest::newRow("close question, Japanese")
            << "main_window_close_question_ja" << QString::fromUtf8("日本語");
        QTest::newRow("about, German") << "main_window_about_de"
                                       << "Deutsch";
        QTest::newRow("preferences, German") << "main_window_preferences_de"
                                             << "Deutsch";
        QTest::newRow("preferences, Japanese") << "main_window_preferences_ja" << QString::fromUtf8("日本語");
        QTest::newRow("preferences, French") << "main_window_preferences_fr" << QString::fromUtf8("Français");
        QTest::newRow("preferences, Chinese")
            << "main_window_preferences_zh" << QString::fromUtf8("简体中文");
        // The Convert page, whose folder row holds the longest captions.
        QTest::newRow("preferences convert") << "main_window_preferences_convert"
                                             << "English";
        QTest::newRow("preferences convert, German") << "main_window_preferences_convert_de"
                                                     << "Deutsch";
        QTest::newRow("preferences convert, French")
            << "main_window_preferences_convert_fr" << QString::fromUtf8("Français");
        QTest::newRow("preferences convert, Chinese")
            << "main_window_preferences_convert_zh" << QString::fromUtf8("简体中文");
        QTest::newRow("preferences convert, Japanese")
            << "main_window_preferences_convert_ja" << QString::fromUtf8("日本語");
    }

    void mainWindow()
    {
        QFETCH(QString, state);
        QFETCH(QString, language);
        // The home folder is switched before the first settings call, so neither the read nor the
        // write touches the settings of the person who runs the program.
        TestEnv::isolateHome();
        QVideoSettingXml::GetItemValue("Language_item", "Language_Name", language);
        // The language is stored before the window is built, because nothing later in this slot
        // tells the window which one to use.
        QVideoSettingXml::SetItemValue("Language_item", "Language_Name", language);
        MainWindow w;
        w.move(40, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ScreenshotSheet sheet(&w);
        // Declared after the window, so the dialog is destroyed first. A dialog whose parent is
        // the window then leaves the parent's child list, and the window does not delete it a
        // second time.
        QScopedPointer<QWidget> extra;
        if (state.startsWith("main_window_menu")) {
            QMenu* menu = w.findChild<QYWMenu*>();
            QVERIFY(menu);
            // The pointer is put on the button before the click, so the button is drawn as it
            // looks to someone who has just opened the menu.
            QCursor::setPos(w.m_btnMenu->mapToGlobal(w.m_btnMenu->rect().center()));
            QTest::mouseClick(w.m_btnMenu, Qt::LeftButton);
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            // value(0) yields a null pointer for an empty menu where at(0) would assert.
            // setActiveAction() accepts null and then highlights nothing.
            menu->setActiveAction(menu->actions().value(0));
            sheet.addWindow(menu);
            shoot(sheet, state);
            menu->close();
            return;
        }
        // The two rows that begin with main_window_empty match no branch here, so extra stays null
        // and the window is pictured alone.
        if (state.startsWith("main_window_close_question"))
            extra.reset(new QShowCloseDlg(&w));
        else if (state.startsWith("main_window_about"))
            extra.reset(new QAboutDlg(&w));
        else if (state.startsWith("main_window_preferences"))
            extra.reset(new QPreferencesDlg(nullptr));
        if (extra) {
            // The cast holds because the chain above creates nothing but dialogs. Another kind of
            // widget added there would break it.
            auto* dialog = static_cast<QDialog*>(extra.data());
            // Centred by the window's own method before show(), so the dialog sits where a user
            // sees it and does not jump after it has appeared.
            w.CenterDlg(*dialog);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            if (state.startsWith("main_window_preferences_convert")) {
                // The Convert page is the second tab. value(1) gives null if the tab is not there,
                // and the check below turns that into a failed case instead of a crash. The longer
                // prefix also matches the plain preferences branch, which has created the dialog.
                QTextImageButton* convert = static_cast<QPreferencesDlg*>(dialog)->tabButtons().value(1);
                QVERIFY(convert);
                QTest::mouseClick(convert, Qt::LeftButton);
            }
            sheet.addWindow(dialog);
        }
        shoot(sheet, state);
    }
#endif

#ifdef NORVA_SCREENSHOTS_APP
    // The main window with a fixture in its player panel and cut bar, as an import leaves them (the player
    // owned apart and lent to the panel; the cut bar showing the file's segment): caught while playing,
    // paused, an audio-only source with its level view, and the cut bar with a cut range.
    void mainWindowWithFile_data()
    {
        // Fixture and name together choose the path through mainWindowWithFile(): an .m4a goes to
        // the level view, the name main_window_playing is caught in motion, and the remaining two
        // rows are paused, the last one with a trimmed range.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::newRow("playing") << "h264_aac.mp4"
                                 << "main_window_playing";
        QTest::newRow("paused") << "h264_aac.mp4"
                                << "main_window_paused";
        QTest::newRow("audio only") << "audio.m4a"
                                    << "main_window_audio_only";
        QTest::newRow("cut bar loaded") << "h264_aac.mp4"
                                        << "cut_bar_in_main_window";
    }

    void mainWindowWithFile()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        TestEnv::isolateHome();
        // In English: the cases before may have stored another language in the shared settings.
        QVideoSettingXml::GetItemValue("Language_item", "Language_Name", "English");
        QVideoSettingXml::SetItemValue("Language_item", "Language_Name", "English");
        // Away from the window: an earlier case leaves the pointer over the title band's menu button.
        QCursor::setPos(0, 0);
        // Declared before the window, so it is destroyed after it. The player panel works with a
        // player that belongs to this object and must not be left with a dead one while the window
        // is closing.
        QPlayObject owner;
        MainWindow w;
        w.move(40, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString path = TestEnv::fixture(fixture);
        QVERIFY(owner.SetVideoFile(path, 0, 0));
        QVERIFY(w.m_videoPlayDlg->SetVideoPlay(path, owner.m_player));
        w.m_videoPlayDlg->SoundValueChange(0.5);
        const uint64_t duration = NcGetDuration_Player(owner.m_player);
        // The cut bar receives the address of this local. resetCutDlg() at the end of the slot
        // runs while the item still exists.
        YwVideoConvertItem item;
        item.m_duration = duration;
        if (name == "cut_bar_in_main_window") {
            // A range from 20 % to 70 % of the file: 2 s to 7 s for a source of 10 s. The end is
            // multiplied before it is divided, so the integer division loses less than a
            // microsecond.
            item.m_TrimStartTime = duration / 5;
            item.m_TrimEndTime = duration * 7 / 10;
        }
        w.m_videoCutToolbar->setCtrlEnable(true);
        w.m_videoCutToolbar->setVideoItemInfo(&item);

        ScreenshotSheet sheet(&w);
        auto* surface = w.m_videoPlayDlg->findChild<QYWVideoShowWidget*>();
        if (fixture.endsWith(".m4a")) {
            // Nothing in this slot calls play, so the wait counts on SetVideoPlay() having started
            // it. Play time is in microseconds: after 0.8 s there is sound for the level view to
            // show.
            QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(owner.m_player) > 800000, 10000);
            QVERIFY(w.m_videoPlayDlg->findChild<QAudioDataWidget*>()->isVisible());
            // The view draws a block once: hand it the playing sound again before each render.
            sheet.setBeforeRender([&w] {
                QTest::qWait(60);
                w.m_videoPlayDlg->OnAudioDataTime();
            });
        } else if (name == "main_window_playing") {
            QVERIFY(surface);
            QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(owner.m_player) > 1500000, 10000);
            // A visible pause button is the sign that the panel regards itself as playing. Without
            // the check, a player that had already stopped would still give a picture.
            QVERIFY(w.m_videoPlayDlg->findChild<QWidget*>("m_btnPause")->isVisible());
        } else {
            QVERIFY(surface);
            w.m_videoPlayDlg->OnBtnPause();
            // As a drop of the play thumb at 42 % leaves them: thumb there, player and label moved.
            w.m_videoCutToolbar->videoPlayPro(42.0);
            // The cut bar takes a percentage and the player panel a fraction, so 42.0 and 0.42 are
            // the same place. Both have to be told, because no thumb is really dragged here.
            w.m_videoPlayDlg->PlayProValueChange(0.42);
            const int before = surface->state().uploadedFrames;
            // The wait asks for at least two more pictures. One alone could still be a picture
            // from before the jump that was on its way when the count was read.
            QTRY_VERIFY_WITH_TIMEOUT(surface->state().uploadedFrames > before + 1, 10000);
        }
        shoot(sheet, name);
        // Playback is stopped and the cut bar emptied after the shot, before the item, the window
        // and the player's owner go out of scope.
        w.m_videoPlayDlg->OnBtnStop();
        w.m_videoCutToolbar->resetCutDlg();
    }
#endif

#ifdef NORVA_SCREENSHOTS_APP
    // The road a user takes: a fixture imported through the real import, three segments marked with
    // the cut bar and Add Segment, and the segment list open, in Free Mode (rows) and in Simple Mode
    // (the time line over the file's own film strip).
    void mainWindowSegments_data()
    {
        // The flag picks the list's layout and the wait that fits it, and the name is the output
        // file.
        QTest::addColumn<bool>("simple");
        QTest::addColumn<QString>("name");
        QTest::newRow("free mode") << false << "main_window_segments_free";
        QTest::newRow("simple mode") << true << "main_window_segments_simple";
    }

    void mainWindowSegments()
    {
        QFETCH(bool, simple);
        QFETCH(QString, name);
        TestEnv::isolateHome();
        QVideoSettingXml::GetItemValue("Language_item", "Language_Name", "English");
        QVideoSettingXml::SetItemValue("Language_item", "Language_Name", "English");
        QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N");
        // Y selects the time line and N the rows. It is stored before the window is built, like
        // the language, so the list comes up in the wanted mode.
        QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", simple ? "Y" : "N");
        AttributeSetting::createShared();
        QCursor::setPos(0, 0);
        // The segment list is shared by the whole process and not owned by the window, so it
        // outlives the inner block and has to be emptied by hand after it.
        YwVideoConvertManager* items = YwVideoConvertManager::getConvertManagerObject(nullptr);
        {
            MainWindow w;
            w.move(40, 40);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVideoCutManageDlg* list = w.m_videoItemDlg;
            // The spy is connected before the import starts. Strip pictures may arrive while the
            // import is still running, and those would be missing from the count if it were
            // created later.
            QSignalSpy strip(list, &QVideoCutManageDlg::seedLineImage);
            // Returns once the import's progress dialog has closed.
            w.addImportFile(QStringList { TestEnv::fixture("h264_aac.mp4") });
            // Both conditions are needed: the import has to be over, and it must have added
            // exactly one item. A file that was refused would also end the import, but with an
            // empty list.
            QTRY_VERIFY_WITH_TIMEOUT(!w.isImporting() && items->GetItemCount() == 1, 20000);
            const uint64_t second = 1000000;
            // Start and end in whole seconds, multiplied by a million below. The three ranges do
            // not overlap, so the segments stay apart on the time line.
            const uint64_t ranges[][2] = { { 1, 3 }, { 4, 6 }, { 7, 9 } };
            for (int i = 0; i < 3; ++i) {
                // The import has already made the first segment, so the button is clicked for the
                // second and third only. The wait for i + 1 items makes sure that the range set
                // next goes to the new segment.
                if (i > 0) {
                    auto* add = list->findChild<QWidget*>("m_btnAddItem");
                    QVERIFY(add && add->isEnabled());
                    QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
                    QTRY_COMPARE(items->GetItemCount(), i + 1);
                }
                // The end goes first, so the start is set below an end that is already in place:
                // for the second segment 6 s, then 4 s.
                w.EndTimeChange(ranges[i][1] * second);
                w.StartTimeChange(ranges[i][0] * second);
            }
            // The list is opened only if it is closed, so the call cannot undo a list that has
            // come up open.
            if (!list->IsShowItem())
                list->OnBtnShowList();
            // Simple Mode is ready once ten strip pictures have arrived, since they come in while
            // the program runs. Free Mode has its rows at once and can be compared without
            // waiting.
            if (simple)
                QTRY_VERIFY_WITH_TIMEOUT(strip.count() >= 10, 20000);
            else
                QCOMPARE(list->rows().size(), 3);
            w.m_videoPlayDlg->OnBtnPause();
            QTest::qWait(200);
            shoot(ScreenshotSheet(&w), name);
            w.m_videoPlayDlg->OnBtnStop();
        }
        // Emptied after the inner block, when the window and the rows that refer to these items
        // are gone.
        items->ClearItems();
        // Free Mode is stored again, so a later case that does not set the mode does not inherit
        // the time line.
        QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N");
    }
#endif

#ifdef NORVA_SCREENSHOTS_FORMATS
    // The advanced parameter panel on the shipped profiles: the Video and Audio tabs of a video
    // format, and an audio-only format (its Video tab hidden, the Audio tab button centred).
    void formatPanel_data()
    {
        // Category and id select a format in the shipped profile list, and audioTab tells which
        // tab to open. The video and audio rows share one format, so they show two tabs of the
        // same settings.
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("audioTab");
        QTest::addColumn<QString>("name");
        QTest::newRow("video") << "General Video"
                               << "4002" << false << "format_panel_video";
        QTest::newRow("audio") << "General Video"
                               << "4002" << true << "format_panel_audio";
        QTest::newRow("audio only") << "General Audio"
                                    << "4407" << true << "format_panel_audio_only";
    }

    void formatPanel()
    {
        QFETCH(QString, category);
        QFETCH(QString, id);
        QFETCH(bool, audioTab);
        QFETCH(QString, name);
        QPlistRead* reader
            = QPlistRead::getPlistRead(QIAnyUtil::getResourcePath() + "/profile/profiles_mac.plist");
        const auto info = reader->GetFormatInfoForPlist(category, id, "", "", "", "");
        // The lookup gives an optional, and the check has to come before it is dereferenced below.
        // A category or id that is no longer in the profile file ends the case here.
        QVERIFY(info.has_value());
        QSettingDlg panel;
        panel.setGeometry(40, 40, 520, 130);
        // The panel gets a pointer to the value inside info. The optional is declared before the
        // panel and so lives longer than it.
        panel.setFormatInfoToCtrl(&*info);
        panel.setVideoQuality(HighQuality);
        // The tab is changed after the format is loaded and before the panel is shown, so the
        // first paint already has the right page.
        if (audioTab)
            panel.OnClickAudio();
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        ScreenshotSheet sheet(&panel);
        shoot(sheet, name);
    }
#endif

#ifdef NORVA_SCREENSHOTS_TIMELINE
    // The Simple Mode time line as the segment list sets it up: a 10 s source, a film strip of ten
    // pictures, three segments (the middle one selected) and the play head inside the second.
    void timeLine()
    {
        QScopedPointer<QWidget> w(stage(QSize(760, 200)));
        auto* line = new QSimpleTimeLine(w.data());
        line->setGeometry(10, 10, 740, 180);
        // Laid out first: the film strip takes the band's width when its slots are set.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        line->setSliderButtonImageAndPos(res("/image/CutListDlg/btn_silder_proess.png"), 4);
        // The length is in microseconds, so this is 10 s. The positions below are fractions of it.
        line->setTime(10000000ULL);
        // The number of slots is set before the pictures, which are then added one by one in
        // order.
        line->setImageCount(10);
        for (int i = 0; i < 10; ++i)
            line->setImageList(filmPicture(i));
        // The third number is the second minus the first: 0.25 - 0.05 = 0.2, and likewise 0.25 and
        // 0.22 in the next two lines. On the 10 s source this segment runs from 0.5 s to 2.5 s.
        // Anyone who moves a boundary has to correct the length as well.
        line->addTrimTime({ 0.05f, 0.25f, 0.2f, 0.0f, 1.0f });
        line->addTrimTime({ 0.35f, 0.6f, 0.25f, 0.0f, 1.0f });
        line->addTrimTime({ 0.7f, 0.92f, 0.22f, 0.0f, 1.0f });
        line->selectedTimeItemIndex(1);
        // 0.45 is 4.5 s, inside the second segment, which covers 0.35 to 0.6 and was selected in
        // the line above.
        line->setProgressValue(0.45);
        ScreenshotSheet sheet(w.data());
        shoot(sheet, "time_line_segments");
    }

    // The ruler alone, at 10 s (1 s steps) and at one hour (10 min steps).
    void timeRuler()
    {
        QScopedPointer<QWidget> w(stage(QSize(640, 120)));
        // 10 s and 3600 s in microseconds. The two lengths need different step widths, which is
        // what the two rulers are there to show.
        const unsigned long long durations[] = { 10000000ULL, 3600000000ULL };
        const char* names[] = { "10 s", "1 h" };
        for (int i = 0; i < 2; ++i) {
            caption(w.data(), QString::fromLatin1(names[i]), 16, 8 + i * 56);
            auto* ruler = new QTimeControl(w.data());
            ruler->setTextColor(QColor(222, 222, 222));
            ruler->setLineColor(QColor(119, 119, 119));
            // Rows are 56 px apart, so the second ruler runs from 80 to 117 and just fits the 120
            // px stage.
            ruler->setGeometry(16, 24 + i * 56, 600, 37);
            ruler->setTime(durations[i]);
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        ScreenshotSheet sheet(w.data());
        shoot(sheet, "time_ruler");
    }

    // Numbered segment buttons: five (no arrows, the second checked) and nine (the window at the end,
    // the previous arrow shown, the last checked).
    void segmentButtons()
    {
        QScopedPointer<QWidget> w(stage(QSize(240, 110)));
        const int counts[] = { 5, 9 };
        for (int i = 0; i < 2; ++i) {
            caption(w.data(), QStringLiteral("%1 segments").arg(counts[i]), 16, 8 + i * 48);
            auto* bar = new QButtonListDlg(w.data());
            bar->move(16, 28 + i * 48);
            // The argument is true for the last button added and false for the ones before it, so
            // both bars start out with their last button checked.
            for (int n = 0; n < counts[i]; ++n)
                bar->addBtnItem(n == counts[i] - 1);
            // The short bar is moved back to its second button. The long one keeps the last,
            // because its picture is meant to show the view at the end of the row.
            if (i == 0)
                bar->setCurrItem(1);
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        ScreenshotSheet sheet(w.data());
        shoot(sheet, "segment_buttons");
    }
#endif
#ifdef NORVA_SCREENSHOTS_SEGMENTS
    // The segment list panel as the main window holds it: three segments in Free Mode, on the Simple
    // Mode time line over its film strip, and collapsed while a run converts them.
    void segmentList_data()
    {
        // The state names the output file and steers the slot: simple_mode switches the stored
        // list mode, converting keeps the panel closed and starts a run, and free_mode is the
        // plain open list.
        QTest::addColumn<QString>("state");
        QTest::newRow("free mode") << "free_mode";
        QTest::newRow("simple mode") << "simple_mode";
        QTest::newRow("converting") << "converting";
    }

    void segmentList()
    {
        QFETCH(QString, state);
        TestEnv::isolateHome();
        AttributeSetting::createShared();
        YwVideoConvertManager* list = YwVideoConvertManager::getConvertManagerObject(nullptr);
        // The list belongs to the process and may hold items from an earlier case. They would show
        // up here as extra segments, so it is emptied before the panel is built.
        list->ClearItems();
        QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N");
        QVideoSettingXml::SetItemValue(
            "LISTMODEL_ITEM", "ListModel_Line", state == "simple_mode" ? "Y" : "N");
        // Collapsed, the panel is its header band only.
        QScopedPointer<QWidget> w(stage(QSize(980, state == "converting" ? 50 : 245)));
        {
            // The panel is a local with the stage as parent. The inner block destroys it before
            // the stage, or the stage would try to delete an object that was never allocated with
            // new.
            QVideoCutManageDlg panel(w.data());
            panel.setGeometry(0, 0, 980, 245);
            // 600 s in microseconds, or ten minutes. The ranges below are on the same scale: the
            // first goes from 20 s to 140 s.
            const uint64_t duration = 600000000;
            panel.setLineTime(duration);
            if (state != "converting")
                panel.OnBtnShowList();
            const uint64_t ranges[][2]
                = { { 20000000, 140000000 }, { 200000000, 330000000 }, { 410000000, 520000000 } };
            for (int i = 0; i < 3; ++i) {
                // Nothing in this loop deletes the item: it is handed to the shared list, which is
                // emptied by ClearItems() once the panel is gone.
                auto* item = new YwVideoConvertItem;
                item->m_duration = duration;
                item->m_TrimStartTime = ranges[i][0];
                item->m_TrimEndTime = ranges[i][1];
                item->m_bSelected = i == 1;
                // The covers are strip pictures 1, 4 and 7, far enough apart that the rows can be
                // told from one another.
                item->setCoverImage(new QImage(filmPicture(3 * i + 1)));
                // The item is given the index the list returns for it before the panel sees it, so
                // panel and list agree on its position.
                item->setIndex(list->addConverItem(item, -1));
                panel.addConvertItem(item);
                if (state == "simple_mode") {
                    // The cut bar's Set End, as the main window passes it on.
                    item->m_TrimEndTime = ranges[i][1];
                    // The time line works with fractions of the file: 140 s of 600 s is about
                    // 0.233. Both numbers are converted to double first, because an integer
                    // division would give 0.
                    panel.lineEndTimeChange(double(ranges[i][1]) / double(duration));
                }
            }
            panel.OnClickItem(1);
            if (state == "simple_mode") {
                panel.timeLine()->setImageCount(10);
                // The file id goes along with every picture, so the panel can match it to the file
                // it currently shows. The number of slots has been set just above.
                for (int i = 0; i < 10; ++i)
                    panel.lineImage(filmPicture(i), int(panel.getFileID()));
                // 42 % of 600 s is 252 s, which lies in the second segment from 200 s to 330 s,
                // the one clicked above.
                panel.videoPlayPro(42);
            }
            if (state == "converting") {
                panel.setConvertState(true);
                panel.ConverterPro(42);
                // One finished file is counted on the open-folder button, so its badge is in the
                // picture along with the progress of 42 %.
                panel.findChild<QImageButtonEx*>("m_btnOpen")->addItemCount();
            }
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data()));
            shoot(ScreenshotSheet(w.data()), "segment_list_" + state);
        }
        // Runs after the panel's block, so no row is left that could still refer to the items
        // being removed.
        list->ClearItems();
    }
#endif
#ifdef NORVA_SCREENSHOTS_CUTBAR
    // The cut bar under the player, 110 px high as the main window holds it.
    void cutBar_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("empty") << "empty";
        QTest::newRow("loaded") << "loaded";
        QTest::newRow("segment playing") << "segment_playing";
        QTest::newRow("converting") << "converting";
    }

    void cutBar()
    {
        QFETCH(QString, state);
        // Declared before the bar, so it outlives the bar that is given its address. The length is
        // 754 s, or 12:34, with a range from 2:31.200 to 8:32.345, which puts different digits
        // into the time fields.
        YwVideoConvertItem item;
        item.m_duration = 754000000;
        item.m_TrimStartTime = 151200000;
        item.m_TrimEndTime = 512345000;
        QVideoCutDlg bar;
        bar.setGeometry(40, 40, 900, 110);
        // The empty state skips the whole block and shows the bar as constructed. The other three
        // share the loaded item and differ in what follows.
        if (state != "empty") {
            bar.OnStopTrim();
            bar.setCtrlEnable(true);
            bar.setVideoItemInfo(&item);
            bar.TrimDSliderEnable(true);
            // A third of the way in: 33.5 % of 754 s is about 252.6 s, between the start at 151.2
            // s and the end at 512.3 s.
            bar.videoPlayPro(33.5);
        }
        if (state == "segment_playing")
            bar.OnBtnTrim();
        if (state == "converting")
            bar.IsStartConverterSet(true);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        shoot(ScreenshotSheet(&bar), "cut_bar_" + state);
    }

    // Three Free Mode rows in the list's dark area: selected, under the mouse and normal, each with and
    // without a thumbnail; in English and with the longest captions, German and Japanese.
    void freeModeRows_data()
    {
        // The column holds the language file to install. It is also the suffix of the output name,
        // and the row without one gives the plain name.
        QTest::addColumn<QString>("translation");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << "de";
        QTest::newRow("Japanese") << "ja";
    }

    void freeModeRows()
    {
        QFETCH(QString, translation);
        // Declared before the stage and installed before any row is built, so the rows take their
        // captions from it. It is destroyed after the rows, which therefore never see the language
        // change back.
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        AttributeSetting::createShared();
        QScopedPointer<QWidget> w(stage(QSize(760, 6 * 50 + 10)));
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, QColor(32, 32, 32));
        w->setPalette(palette);
        // The picture is 320 x 180 for rows 48 px high, so the thumbnail has to be scaled down as
        // a real frame would be.
        QImage thumbnail(320, 180, QImage::Format_RGB32);
        {
            QPainter p(&thumbnail);
            QLinearGradient sky(0, 0, 0, 180);
            sky.setColorAt(0, QColor(70, 130, 200));
            sky.setColorAt(1, QColor(230, 180, 120));
            p.fillRect(thumbnail.rect(), sky);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 90, 50));
            p.drawEllipse(QRect(-60, 120, 260, 140));
            p.drawEllipse(QRect(140, 130, 260, 120));
            p.setBrush(QColor(250, 230, 150));
            p.drawEllipse(QRect(220, 30, 40, 40));
        }
        // The rows get raw pointers to these items. A unique_ptr keeps the item's address when the
        // vector grows, which a vector of plain items would not.
        std::vector<std::unique_ptr<YwVideoConvertItem>> items;
        const CListItemWgt::QConvertMouseState states[]
            = { CListItemWgt::MouseSelected, CListItemWgt::MouseOver, CListItemWgt::MouseNormal };
        for (int i = 0; i < 6; ++i) {
            auto item = std::make_unique<YwVideoConvertItem>();
            item->m_duration = 600000000;
            // Starts are 40 s apart and segments 150 s long: the first runs from 40 s to 190 s,
            // the sixth from 240 s to 390 s, still within the length of 600 s.
            item->m_TrimStartTime = uint64_t(40000000) * (i + 1);
            item->m_TrimEndTime = item->m_TrimStartTime + 150000000;
            item->m_bSelected = i % 3 == 0;
            // The first three rows get a thumbnail and the last three none, while the state
            // repeats every three rows. Each state thus appears once with and once without a
            // picture.
            if (i < 3)
                item->setCoverImage(new QImage(thumbnail));
            auto* row = new QVideoConvertItem(w.data());
            // Rows are 48 px high at a distance of 50, which leaves a 2 px gap. The sixth ends at
            // 303 on a stage of 6 * 50 + 10 = 310.
            row->setGeometry(5, 5 + 50 * i, 750, 48);
            row->setVideoItemInfo(item.get());
            row->setMouseState(states[i % 3]);
            row->ClickSelectChange(states[i % 3] == CListItemWgt::MouseSelected);
            // The item is moved into the vector as the last step, because item is null from here
            // on and the calls above still read from it.
            items.push_back(std::move(item));
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        shoot(ScreenshotSheet(w.data()),
            translation.isEmpty() ? QStringLiteral("free_mode_rows") : "free_mode_rows_" + translation);
    }
#endif

#ifdef NORVA_SCREENSHOTS_DIALOGS
    // The application dialogs, on a settings store of their own.
    void appDialogs_loading_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << "de";
        QTest::newRow("Japanese") << "ja";
    }

    void appDialogs_loading()
    {
        QFETCH(QString, translation);
        TestEnv::isolateHome();
        // Installed before the dialog exists, so the dialog's texts are looked up in the chosen
        // language from the start.
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        QLoadingDlg dlg;
        dlg.move(40, 40);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.setAddFilePath(QStringLiteral("/home/user/Videos/Holiday 2026/beach walk at sunset.mp4"));
        // The count and the bar are set separately and have to be kept in step by hand: 2 of 5
        // files is 40 %.
        dlg.setAddCount(QStringLiteral("2/5"));
        dlg.setProgressVale(40);
        shoot(ScreenshotSheet(&dlg),
            translation.isEmpty() ? QStringLiteral("dialog_loading_import")
                                  : "dialog_loading_import_" + translation);
    }

    void appDialogs_closeQuestion()
    {
        TestEnv::isolateHome();
        QShowCloseDlg dlg;
        dlg.move(40, 40);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        shoot(ScreenshotSheet(&dlg), "dialog_close_question");
    }

    void appDialogs_about()
    {
        TestEnv::isolateHome();
        QAboutDlg dlg;
        dlg.move(40, 40);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        shoot(ScreenshotSheet(&dlg), "dialog_about");
    }

    // The web page dialog while its page comes in (the bar at the bottom, the buttons off), and on the
    // page shipped with the application after the remote one failed.
    void appDialogs_webPage_data()
    {
        // The row name is the file name. The language column picks the local page and does not
        // touch the dialog's own texts.
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("language");
        QTest::newRow("dialog_web_loading") << true << "English";
        QTest::newRow("dialog_web_local_page") << false << "English";
        QTest::newRow("dialog_web_local_page_de") << false << "German";
        QTest::newRow("dialog_web_local_page_fr") << false << "French";
        QTest::newRow("dialog_web_local_page_ja") << false << "Japanese";
        QTest::newRow("dialog_web_local_page_zh_CN") << false << "Chinese";
    }

    void appDialogs_webPage()
    {
        QFETCH(bool, loading);
        QFETCH(QString, language);
        TestEnv::isolateHome();
        // The local page's address depends on the language type, which is process-wide. It is
        // switched for this one call and set back to English at once, so later cases are not
        // affected.
        QConverterOperate::setLanguageType(language);
        const QUrl localPage = AdWebDlg::localPage();
        QConverterOperate::setLanguageType("English");
        PageServer server;
        // Loading: the headers and half the page, then nothing more. Otherwise a missing page.
        if (loading) {
            // The answer has a body of 4000 bytes and stops after 2000. The page therefore never
            // finishes, and the dialog stays in its loading state for as long as the shot takes.
            PageServer::Answer half;
            half.headers << qMakePair(QByteArray("Content-Type"), QByteArray("text/html"));
            half.body = QByteArray(4000, ' ');
            half.stallAfter = 2000;
            server.answers["/appad/"] = half;
        }
        AdWebDlg dlg;
        dlg.setPages(server.url("/appad/"), localPage);
        // The spy is connected before the dialog is shown, so that the first of the two finished
        // loads is counted too.
        QSignalSpy finished(dlg.webView(), &MacWebView::loadFinished);
        dlg.move(40, 40);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        if (loading) {
            QTRY_VERIFY(dlg.findChild<qSliderCtrl*>("m_progressBar")->getValue() > 0);
        } else {
            // Two loads have to finish: the remote page, which this server does not have, and then
            // the local one. The second has to report success, or the picture would show an error
            // page.
            QTRY_COMPARE(finished.count(), 2);
            QVERIFY(finished.at(1).first().toBool());
        }
        shoot(ScreenshotSheet(&dlg), QTest::currentDataTag());
    }

    // The drop target draws nothing itself: shown as an embedder would place it, over a hint of its own.
    void appDialogs_dropTarget()
    {
        QWidget host;
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, kBody);
        host.setPalette(palette);
        host.resize(320, 160);
        auto* hint = new QLabel(QStringLiteral("Drop video files here"), &host);
        hint->setAlignment(Qt::AlignCenter);
        hint->setGeometry(host.rect());
        hint->setStyleSheet(
            QStringLiteral("QLabel { color: rgb(235,235,235); border: 2px dashed rgb(120,120,120); margin: 12px; }"));
        // Created after the hint and so stacked above it, where it receives the drag while the
        // hint stays visible through it.
        auto* target = new QDragDropWgt(&host);
        target->setGeometry(host.rect());
        host.move(40, 40);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // A target that refuses drops would look the same in the picture, so this property is
        // checked in code.
        QVERIFY(target->acceptDrops());
        shoot(ScreenshotSheet(&host), "widget_drop_target");
    }

    // The answers the application gives where it used to stay silent: the update check, links and
    // folders the desktop cannot open, a run whose source cannot be read.
    void appDialogs_answers_data()
    {
        // The kind picks the message in appDialogs_answers(), the translation its language, and
        // the row name the file. The source rows need the segment panel's class, which is included
        // only in the build with the application.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("translation");
        QTest::newRow("message_update_unreachable") << "unreachable" << QString();
        QTest::newRow("message_update_unreachable_de") << "unreachable"
                                                       << "de";
        QTest::newRow("message_update_unreachable_ja") << "unreachable"
                                                       << "ja";
        QTest::newRow("message_update_available") << "available" << QString();
        QTest::newRow("message_update_current_fr") << "current"
                                                   << "fr";
        QTest::newRow("message_link_not_opened") << "link" << QString();
        QTest::newRow("message_folder_not_opened_zh_CN") << "folder"
                                                         << "zh_CN";
#ifdef NORVA_SCREENSHOTS_APP
        QTest::newRow("message_source_unreadable") << "source" << QString();
        QTest::newRow("message_source_unreadable_de") << "source"
                                                      << "de";
#endif
    }

    void appDialogs_answers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, translation);
        TestEnv::isolateHome();
        QTranslator translator;
        // The language is installed before any text is fetched, because the messages below are
        // translated at the moment they are built.
        QVERIFY(installLanguage(translator, translation));
        QInitProject::InitMessageBox();
        QString text;
        // Warning with a single OK button is the default, and unreachable, link and folder keep
        // it. The other kinds replace the icon, and the available update alone asks a yes or no
        // question.
        QYWMessageBox::Icon icon = QYWMessageBox::IconWarning;
        QYWMessageBox::ButtonStyle buttons = QYWMessageBox::ButtonsOk;
        if (kind == "unreachable") {
            text = UpdateNotice::text(QYWUpdater::Unreachable, QString(), "2.2.0.42");
        } else if (kind == "available") {
            text = UpdateNotice::text(QYWUpdater::UpdateAvailable, "2.3.0.7", "2.2.0.42");
            icon = QYWMessageBox::IconHelp;
            buttons = QYWMessageBox::ButtonsYesNo;
        } else if (kind == "current") {
            text = UpdateNotice::text(QYWUpdater::UpToDate, "2.2.0.42", "2.2.0.42");
            icon = QYWMessageBox::IconSuccess;
        } else if (kind == "link") {
            text = DesktopOpener::failureText(
                QUrl("https://www.marloven.com/api/product/redirect?pid=503&page_type=help"));
        } else if (kind == "folder") {
            text = DesktopOpener::failureText(
                QUrl::fromLocalFile("/home/user/Documents/Marloven/Free Snipwell/Converted Files"));
        }
#ifdef NORVA_SCREENSHOTS_APP
        // A separate if, because the preprocessor guard cannot cut into the chain above. For this
        // kind no branch of the chain has matched, so text is still empty here.
        if (kind == "source") {
            text = QVideoCutManageDlg::runFailureText(
                "/home/user/Videos/Holiday 2026/beach walk at sunset.mp4");
            icon = QYWMessageBox::IconError;
        }
#endif
        QYWMessageBox box;
        box.setTitle(QString::fromLatin1(ProductInfo::kProductTitle));
        box.setButtonStyle(buttons);
        box.setMessageIcon(icon);
        box.setMessage(text);
        box.move(40, 40);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        shoot(ScreenshotSheet(&box), QTest::currentDataTag());
    }

    void appDialogs_preferences_data()
    {
        // Language and translation are two forms of one choice: the first is the application's
        // name for the language type, the second the file that holds the texts. A row has to set
        // both to match.
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("languageList");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("translation");
        QTest::newRow("general") << 0 << false << "dialog_preferences_general"
                                 << "English" << QString();
        QTest::newRow("language list") << 0 << true << "dialog_preferences_language_list"
                                       << "English" << QString();
        QTest::newRow("convert") << 1 << false << "dialog_preferences_convert"
                                 << "English" << QString();
        QTest::newRow("general, French") << 0 << false << "dialog_preferences_general_fr"
                                         << "French"
                                         << "fr";
        QTest::newRow("convert, German") << 1 << false << "dialog_preferences_convert_de"
                                         << "German"
                                         << "de";
        QTest::newRow("convert, French") << 1 << false << "dialog_preferences_convert_fr"
                                         << "French"
                                         << "fr";
        QTest::newRow("convert, Japanese") << 1 << false << "dialog_preferences_convert_ja"
                                           << "Japanese"
                                           << "ja";
    }

    void appDialogs_preferences()
    {
        QFETCH(int, tab);
        QFETCH(bool, languageList);
        QFETCH(QString, name);
        QFETCH(QString, language);
        QFETCH(QString, translation);
        TestEnv::isolateHome();
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        QConverterOperate::setLanguageType(language);
        QPreferencesDlg dlg;
        // The folder is set before the dialog is shown and is long on purpose, so the folder row
        // can be checked with a path that hardly fits.
        dlg.convertPage()->SetOutPath(
            QStringLiteral("/home/user/Documents/Marloven Free Snipwell/Converted/"));
        dlg.move(40, 40);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::mouseClick(dlg.tabButtons().at(tab), Qt::LeftButton);
        // The page area lays out again after the switch: the General page scrolls, the Convert page fits.
        auto* area = dlg.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        QTRY_COMPARE(area->verticalScrollBar()->isVisible(), tab == 0);
        ScreenshotSheet sheet(&dlg);
        auto* combo = dlg.findChild<QComboBox*>(QStringLiteral("m_cmbLan"));
        if (languageList) {
            combo->showPopup();
            QTRY_VERIFY(combo->view()->window()->isVisible());
            // The drop-down list lives in a window of its own, reached through the view, and would
            // be missing from a picture of the dialog alone.
            sheet.addWindow(combo->view()->window());
        }
        shoot(sheet, name);
        combo->hidePopup();
        // The language type outlives the case, unlike the translator, which goes with the slot. It
        // is put back so that the next case starts in English.
        QConverterOperate::setLanguageType("English");
    }
#endif

#ifdef NORVA_SCREENSHOTS_FORMATS
    // The format chooser (one per process, as in the application), set up as the main window does
    // at start-up, in an isolated HOME: a pressed tile, the advanced panel open, High-Speed mode
    // compact and with its formats shown, and the languages whose captions are sized apart.
    void formatChooser_data()
    {
        // The state is the file name and is also searched for words: highspeed switches the mode,
        // and the endings panel and shown open the advanced panel or the formats. German, panel
        // open ends in panel for this reason.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("translation");
        QTest::newRow("selected tile") << "format_chooser_selected"
                                       << "English" << QString();
        QTest::newRow("panel open") << "format_chooser_panel"
                                    << "English" << QString();
        QTest::newRow("German") << "format_chooser_german"
                                << "German"
                                << "de";
        QTest::newRow("German, panel open") << "format_chooser_german_panel"
                                            << "German"
                                            << "de";
        QTest::newRow("French") << "format_chooser_french"
                                << "French"
                                << "fr";
        QTest::newRow("Japanese") << "format_chooser_japanese"
                                  << "Japanese"
                                  << "ja";
        QTest::newRow("High-Speed compact") << "format_chooser_highspeed_compact"
                                            << "English" << QString();
        QTest::newRow("High-Speed shown") << "format_chooser_highspeed_shown"
                                          << "English" << QString();
    }

    void formatChooser()
    {
        QFETCH(QString, state);
        QFETCH(QString, language);
        QFETCH(QString, translation);
        TestEnv::isolateHome();
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        QConverterOperate::setLanguageType(language);
        FormatWidget* chooser = FormatWidget::getFormatWidget(nullptr);
        // The chooser is created once and then kept, so it may carry texts from the row before. It
        // has to fetch them again now that this row's translator is installed.
        chooser->retranslateUi();
        const bool highSpeed = state.contains("highspeed");
        QVideoSettingXml::GetItemValue("LOSSLESS_ITEM", "Lossless_convert", "N");
        QVideoSettingXml::SetItemValue("LOSSLESS_ITEM", "Lossless_convert", highSpeed ? "Y" : "N");
        QVideoSettingXml::GetItemValue("Lossless_H", "Lossless_H_value", "N");
        // The second setting tells whether High-Speed mode lists its formats. It is Y for the
        // state that ends in shown and N for every other one.
        QVideoSettingXml::SetItemValue("Lossless_H", "Lossless_H_value", state.endsWith("shown") ? "Y" : "N");
        // Ids for both modes are set, then the defaults are applied, and only then is one of the
        // two modes initialised. The setup is repeated for every row because the chooser still
        // holds the last row's choice.
        chooser->setFormatId("General Video", "4000", true);
        chooser->setFormatIdLossLess("General Video", "3000", true);
        chooser->setDefaultSet();
        if (highSpeed)
            chooser->InitLossless();
        else
            chooser->InitCustomizeFormat();
        chooser->setDefaultQuality(HighQuality);
        chooser->move(100, 100);
        chooser->show();
        QVERIFY(QTest::qWaitForWindowExposed(chooser));
        // The click on the third tile belongs to the normal mode. In High-Speed mode the chooser
        // is pictured as InitLossless() leaves it.
        if (!highSpeed) {
            FormatItem* tile = chooser->m_formatItemDlg->items().at(2);
            QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, 20));
        }
        if (state.endsWith("panel")) {
            chooser->OnShowSettingDlg(true);
            // The wait ends when the panel has reached its final place, 36, 275 at 556 x 130, so
            // the picture is not taken while it is still opening.
            QTRY_COMPARE(chooser->m_settingDlg->geometry(), QRect(36, 275, 556, 130));
        }
        shoot(ScreenshotSheet(chooser), state);
        // The chooser stays alive after this slot, so the panel is closed, the window hidden and
        // the language set back. Otherwise the next row would start with an open panel.
        chooser->OnShowSettingDlg(false);
        chooser->hide();
        QConverterOperate::setLanguageType("English");
    }

    // The attention note of "Show Advanced" in High-Speed mode, over the chooser that asked for it.
    void formatChooserAttentionNote()
    {
        TestEnv::isolateHome();
#ifdef NORVA_SCREENSHOTS_DIALOGS
        QInitProject::InitMessageBox();
#endif
        FormatWidget* chooser = FormatWidget::getFormatWidget(nullptr);
        // Sets High-Speed mode on and its format list hidden, which is the state in which the
        // button below brings up the note.
        QVideoSettingXml::GetItemValue("LOSSLESS_ITEM", "Lossless_convert", "Y");
        QVideoSettingXml::SetItemValue("LOSSLESS_ITEM", "Lossless_convert", "Y");
        QVideoSettingXml::GetItemValue("Lossless_H", "Lossless_H_value", "N");
        QVideoSettingXml::SetItemValue("Lossless_H", "Lossless_H_value", "N");
        chooser->setFormatIdLossLess("General Video", "3000", true);
        chooser->setDefaultSet();
        chooser->InitLossless();
        chooser->move(100, 100);
        chooser->show();
        QVERIFY(QTest::qWaitForWindowExposed(chooser));
        bool shot = false;
        // The note is modal: the click further down does not return until it is closed. The
        // picture therefore has to be taken from a timer, which keeps firing inside the note's own
        // event loop.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            // The cast gives null as long as no message box is the active modal window. The timer
            // then simply tries again 10 ms later.
            auto* box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped before the shot, because rendering may process events and a second timeout
            // would take the picture again.
            poll.stop();
            ScreenshotSheet sheet(chooser);
            sheet.addWindow(box);
            shoot(sheet, "format_chooser_attention_note");
            shot = true;
            // Closing the note ends its event loop, and this is what lets the mouseClick() below
            // return.
            box->done(0);
        });
        poll.start();
        QTest::mouseClick(chooser->m_btnLosslessShow, Qt::LeftButton, {}, QPoint(10, 10));
        // If no note came up, the click has returned at once without a picture. This check turns
        // that into a failure.
        QVERIFY(shot);
        // Back to the compact form before hiding, since the same chooser object serves other
        // cases.
        chooser->OnClickLosslessHidden();
        chooser->hide();
    }
#endif

#ifdef NORVA_SCREENSHOTS_ENGINE
    // The edit window's preview picture: a frame pushed from another thread, as the player's callback
    // does, with the box frame over it showing a crop box and two watermark boxes.
    void previewFrames()
    {
        // This local hides the function stage() for the rest of the slot. A plain widget is used
        // here because the picture covers it and no captions are needed.
        QWidget stage;
        stage.resize(480, 300);
        auto* window = new QMediaElementWindow(&stage);
        window->setGeometry(stage.rect());
        // Created after the picture window with the same geometry, so it lies on top and its boxes
        // are drawn over the picture.
        auto* frame = new QMediaBorderFrame(&stage);
        frame->setGeometry(stage.rect());
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));

        // A 640 x 360 landscape in packed BGRA.
        QImage picture(640, 360, QImage::Format_ARGB32);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing, true);
            QLinearGradient sky(0, 0, 0, 360);
            sky.setColorAt(0, QColor(70, 120, 200));
            sky.setColorAt(1, QColor(240, 190, 130));
            p.fillRect(picture.rect(), sky);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 220, 130));
            p.drawEllipse(QPointF(470, 120), 34, 34);
            p.setBrush(QColor(50, 90, 60));
            QPainterPath hills;
            hills.moveTo(0, 360);
            hills.lineTo(0, 250);
            hills.cubicTo(160, 190, 320, 300, 480, 230);
            hills.cubicTo(560, 200, 600, 215, 640, 210);
            hills.lineTo(640, 360);
            p.drawPath(hills);
        }
        window->setVideoElementSize(640, 360);
        QYWVideoShowWidget* surface = window->videoElement();
        const int before = surface->state().uploadedFrames;
        // join() follows at once, so picture and window outlive the thread and are not touched by
        // two threads at a time. The main thread is blocked meanwhile, so showImage() has to
        // return without waiting for it. The upload follows when the wait below runs the event
        // loop.
        std::thread([&] {
            window->showImage(picture.bits(), 640, 360, picture.bytesPerLine());
        }).join();
        QTRY_VERIFY(surface->state().uploadedFrames > before);

        // The boxes are placed from the picture's own rectangle and not the window's, because the
        // picture may leave bars at the sides. With a picture at 0, 15 the crop box would start at
        // 60, 45.
        const QRect pictureRect = window->getVideoElementRect();
        frame->setDashedFrame(QRect(pictureRect.x() + 60, pictureRect.y() + 30, 300, 190), false);
        frame->addDashFrameItem(QRect(pictureRect.x() + 376, pictureRect.y() + 16, 90, 44));
        frame->addDashFrameItem(QRect(pictureRect.x() + 24, pictureRect.y() + 228, 150, 34));
        // Overlay boxes are switched on one by one, by index in the order they were added.
        frame->setDashFrameItemShow(0, true);
        frame->setDashFrameItemShow(1, true);
        // Boxes draw only after their first delay.
        QList<QMediaDashedFrame*> boxes = frame->boxes();
        boxes << frame->cropBox();
        for (QMediaDashedFrame* box : boxes)
            QTRY_VERIFY(box->paintCount() >= 1);
        ScreenshotSheet sheet(&stage);
        shoot(sheet, "preview_frames");
    }
#endif

#ifdef NORVA_SCREENSHOTS_ENGINE
    // The preview controller driving both picture windows of the edit window, source left and edited
    // right, with the crop box over the source and the overlay boxes the player measured over the preview.
    void previewEngine_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<VEEditConfig>("edit");
        // The base of the first three rows: a wide output of 320 x 180 with nothing edited. The
        // pan-scan and overlay rows copy it and change their own part.
        VEEditConfig unedited;
        unedited.outputWidth = 320;
        unedited.outputHeight = 180;
        QTest::newRow("unedited") << "h264_aac.mp4" << "preview_engine_unedited" << unedited;
        VEEditConfig panScan = unedited;
        panScan.crop.cropX = 0.1;
        panScan.crop.cropY = 0.1;
        panScan.crop.cropWidth = 0.5;
        panScan.crop.cropHeight = 0.8;
        panScan.crop.panScan = 1;
        // The pan rectangle repeats the crop rectangle, so on the source side the frame is asked
        // for the same area in either mode.
        panScan.crop.panX = 0.1;
        panScan.crop.panY = 0.1;
        panScan.crop.panWidth = 0.5;
        panScan.crop.panHeight = 0.8;
        QTest::newRow("crop with pan-scan") << "h264_aac.mp4" << "preview_engine_crop_panscan" << panScan;
        VEEditConfig overlays = unedited;
        overlays.watermark.text.text = "Snipwell";
        overlays.watermark.text.size = 40;
        overlays.watermark.text.posX = 0.05;
        overlays.watermark.text.posY = 0.05;
        overlays.watermark.image.file = TestEnv::fixture("edit_red.png").toStdString();
        overlays.watermark.image.posX = 0.75;
        overlays.watermark.image.posY = 0.6;
        overlays.watermark.image.scaleX = 300;
        overlays.watermark.image.scaleY = 300;
        overlays.programValue.subtlType = -3;
        overlays.programValue.subtitleFile = TestEnv::fixture("edit_cue.srt").toStdString();
        overlays.subtitleStyle.size = 28;
        QTest::newRow("overlays with a subtitle") << "edit_quad.mp4" << "preview_engine_overlays" << overlays;
        // Starts from a fresh record and not from the wide one, because a rotated source needs an
        // upright output of 240 x 320.
        VEEditConfig rotated;
        rotated.outputWidth = 240;
        rotated.outputHeight = 320;
        QTest::newRow("rotated source") << "rotated.mp4" << "preview_engine_rotated" << rotated;
    }

    void previewEngine()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QFETCH(VEEditConfig, edit);
        const int formats[] = { 0, 30 };
        // The array's length is passed by hand, so the 2 has to change with it. The formats are
        // set for the whole library, before a player is opened.
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
        QWidget stage;
        stage.resize(652, 244);
        QMediaElementWindow* windows[2];
        QMediaBorderFrame* frames[2];
        // The second window starts at 332, which leaves a 12 px gap, and ends at 652, the stage's
        // width. Each window gets its frame right after it, so the frame lies above the picture.
        for (int i = 0; i < 2; ++i) {
            windows[i] = new QMediaElementWindow(&stage);
            windows[i]->setGeometry(i * 332, 0, 320, 244);
            frames[i] = new QMediaBorderFrame(&stage);
            frames[i]->setGeometry(windows[i]->geometry());
        }
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        // Declared after the stage and so destroyed before it. The manager draws into the two
        // windows and must not outlive them.
        YWPlayerManager manager;
        VEWatermarkSettings measured;
        // With the stage as context, a signal sent from another thread is queued and runs in the
        // stage's thread. The measured boxes therefore arrive while one of the waits below is
        // processing events.
        connect(&manager, &YWPlayerManager::emitWatermarkRectChange, &stage,
            [&measured](VEWatermarkSettings settings, int) { measured = settings; });
        // Starts as the crop that was asked for and is replaced when the manager reports its own.
        // If no report comes, the box is drawn from the row's values.
        VECropSettings crop = edit.crop;
        connect(&manager, &YWPlayerManager::emitCropAreaChange, &stage,
            [&crop](VECropSettings settings) { crop = settings; });
        manager.setMediaOriginalWindow(windows[0]);
        manager.setMediaPreviewWindow(windows[1]);
        QVERIFY(manager.setPlayFile(TestEnv::fixture(fixture), edit, 3));
        manager.resizeVideoWindow();
        manager.setEditConfig(edit);
        const int before = windows[1]->videoElement()->state().uploadedFrames;
        manager.progressValueChange(0.75);
        // Two further pictures are required in the preview, since the first may date from before
        // the jump to 0.75. For the source window one picture is enough to show that it is being
        // fed.
        QTRY_VERIFY_WITH_TIMEOUT(windows[1]->videoElement()->state().uploadedFrames > before + 1, 10000);
        QTRY_VERIFY(windows[0]->videoElement()->state().uploadedFrames > 0);

        // The boxes as the preview panel lays them (its geometry lives with the edit folders, which this
        // case builds without): fractions of each window's picture rectangle, rounded; an overlay's box
        // gets 1.5 pixels more for its dotted edge, which would otherwise fall on the text's last pixels.
        auto placeBox = [](const QRect& picture, double x, double y, double w, double h, double room) {
            // Adding 0.5 before the cut to int rounds to the nearest pixel. A width of 0.25 on a
            // 320 px picture gives 80 with no extra room and int(80 + 0.5 + 1.5) = 82 for an
            // overlay.
            return QRect(int(x * picture.width() + picture.x() + 0.5),
                int(y * picture.height() + picture.y() + 0.5), int(w * picture.width() + 0.5 + room),
                int(h * picture.height() + 0.5 + room));
        };
        auto place = [&](const QRect& picture, double x, double y, double w, double h) {
            return placeBox(picture, x, y, w, h, 0);
        };
        auto placeOverlay = [&](const QRect& picture, double x, double y, double w, double h) {
            return placeBox(picture, x, y, w, h, 1.5);
        };
        const QRect source = windows[0]->getVideoElementRect();
        // The pan rectangle is used if three conditions hold together: pan-scan is on, padding is
        // enabled and the aspect mode is not 2. In every other case the crop rectangle is drawn.
        const bool panScan = crop.panScan == 1 && crop.padEnabled != 0 && crop.aspectMode != 2;
        frames[0]->setDashedFrame(panScan ? place(source, crop.panX, crop.panY, crop.panWidth, crop.panHeight)
                                          : place(source, crop.cropX, crop.cropY, crop.cropWidth, crop.cropHeight),
            false);
        const QRect preview = windows[1]->getVideoElementRect();
        // Counts the boxes actually added. A row with a picture but no text gives the picture
        // index 0, so a fixed index per kind would switch on the wrong box.
        int shown = 0;
        // A width of practically zero means that the player has measured no text, as in the rows
        // without overlays. No box is added then, which also keeps the paint wait below from
        // hanging on it.
        if (measured.text.boxWidth > 0.0001) {
            frames[1]->addDashFrameItem(placeOverlay(preview, measured.text.posX, measured.text.posY,
                measured.text.boxWidth, measured.text.boxHeight));
            frames[1]->setDashFrameItemShow(shown++, true);
        }
        if (measured.image.boxWidth > 0.0001) {
            frames[1]->addDashFrameItem(placeOverlay(preview, measured.image.posX, measured.image.posY,
                measured.image.boxWidth, measured.image.boxHeight));
            frames[1]->setDashFrameItemShow(shown++, true);
        }
        QList<QMediaDashedFrame*> boxes = frames[1]->boxes();
        boxes << frames[0]->cropBox();
        for (QMediaDashedFrame* box : boxes)
            QTRY_VERIFY(box->paintCount() >= 1);
        ScreenshotSheet sheet(&stage);
        shoot(sheet, name);
    }
#endif

#ifdef NORVA_SCREENSHOTS_PLAYER
    // The player panel on its own: empty, paused at a picture of a fixture, and an audio-only source
    // with its level view.
    void playerPanel_data()
    {
        // An empty fixture leaves the panel as constructed. Otherwise the file's ending decides
        // between a paused picture and the level view.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString() << "player_panel_empty";
        QTest::newRow("paused") << "h264_aac.mp4"
                                << "player_panel_paused";
        QTest::newRow("audio only") << "audio.m4a"
                                    << "player_panel_audio_only";
    }

    void playerPanel()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        const int formats[] = { 0, 30 };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
        // Owns the player that the panel borrows. It is declared first, so the panel is gone
        // before the player is.
        QPlayObject owner;
        QVideoPlayDlg panel;
        panel.setGeometry(40, 40, 720, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        ScreenshotSheet sheet(&panel);
        if (!fixture.isEmpty()) {
            const QString path = TestEnv::fixture(fixture);
            QVERIFY(owner.SetVideoFile(path, 0, 0));
            QVERIFY(panel.SetVideoPlay(path, owner.m_player));
            panel.SoundValueChange(0.5);
        }
        if (fixture.endsWith(".mp4")) {
            auto* surface = panel.findChild<QYWVideoShowWidget*>();
            QVERIFY(surface);
            panel.OnBtnPause();
            // Moves to 42 % after pausing, so the same still picture is shown on every run. The
            // wait then skips one picture that may have been on its way before the jump.
            panel.PlayProValueChange(0.42);
            const int before = surface->state().uploadedFrames;
            QTRY_VERIFY_WITH_TIMEOUT(surface->state().uploadedFrames > before + 1, 10000);
        } else if (!fixture.isEmpty()) {
            auto* view = panel.findChild<QAudioDataWidget*>();
            QVERIFY(view);
            // More than 0.8 s have to be played first, so that the level view has sound to draw
            // from.
            QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(owner.m_player) > 800000, 10000);
            // The view draws a block once: hand it the playing sound again before each render.
            sheet.setBeforeRender([&panel] {
                QTest::qWait(60);
                panel.OnAudioDataTime();
            });
        }
        shoot(sheet, name);
        panel.OnBtnStop();
    }
#endif

#ifdef NORVA_SCREENSHOTS_EDIT
    // The edit window's tab bar as the window sets it up (the Tag tab hidden), on the window's grey.
    void editTabBar_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("withoutVideo");
        QTest::addColumn<QString>("name");
        QTest::newRow("Trim") << 0 << false << "edit_tabbar";
        QTest::newRow("Watermark") << 3 << false << "edit_tabbar_watermark";
        QTest::newRow("audio only") << 0 << true << "edit_tabbar_audio_only";
    }

    void editTabBar()
    {
        QFETCH(int, selected);
        QFETCH(bool, withoutVideo);
        QFETCH(QString, name);
        QWidget stage;
        stage.setAutoFillBackground(true);
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, QColor(74, 74, 74));
        stage.setPalette(palette);
        stage.resize(760, 40);
        auto* bar = new QVideoEditTag(&stage);
        bar->setGeometry(0, 8, 760, 30);
        bar->createTag({ "Trim", "Adjust", "Effect", "Watermark", "Subtitle", "Audio", "Tag" });
        // Tabs are addressed by their position in the list above, so 6 is Tag. Without a video, 1
        // to 4 are hidden too, that is Adjust to Subtitle, which leaves Trim and Audio.
        bar->setHiddenTag(6);
        if (withoutVideo) {
            for (int i = 1; i <= 4; ++i)
                bar->setHiddenTag(i);
        }
        // Selected after the hiding, so the selection is made on the bar as it will be seen.
        bar->setSelectedTag(selected);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        shoot(ScreenshotSheet(&stage), name);
    }

    // The snapshot settings in the languages whose captions differ most in length.
    void editSnapshotSettings_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << QString() << "JPG" << "edit_snapshot_settings";
        QTest::newRow("German") << "de" << "PNG" << "edit_snapshot_settings_de";
        QTest::newRow("French") << "fr" << "JPG" << "edit_snapshot_settings_fr";
        QTest::newRow("Japanese") << "ja" << "PNG" << "edit_snapshot_settings_ja";
    }

    void editSnapshotSettings()
    {
        QFETCH(QString, translation);
        QFETCH(QString, format);
        QFETCH(QString, name);
        TestEnv::isolateHome();
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        // Format and folder are stored before the dialog is built, which then comes up with them.
        // They go into the isolated home set a few lines above.
        QVedioEditSettingXml::setCaptureImgSuffix(format);
        QVedioEditSettingXml::setCaptrueImaPath(
            QStringLiteral("/home/user/Documents/Marloven Free Snipwell/Converted/Screenshots/"));
        QCaptureSettingDlg dialog;
        dialog.move(40, 40);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        shoot(ScreenshotSheet(&dialog), name);
    }

    // The Trim tab's range slider on the tab's grey: the whole range, a marked range with the play head
    // inside it, and the start handle under the mouse.
    void editRangeSlider()
    {
        QWidget stage;
        stage.setAutoFillBackground(true);
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, QColor(74, 74, 74));
        stage.setPalette(palette);
        stage.resize(460, 150);
        // Builds one complete slider at a given height and returns it, so the three differ only in
        // their values. The stage owns it, and the returned pointer may be ignored.
        const auto slider = [&](int y, float start, float end, float play) {
            auto* s = new QVEDualSlider(&stage);
            s->setBottomImage(QSkinImage::resource("/VEditSource/slider_bottom.png"));
            s->setTopImage(QSkinImage::resource("/VEditSource/slider_top.png"));
            s->setStartBtnImage(QSkinImage::resource("/VEditSource/btn_silder_start.png"), 2);
            s->setEndBtnImage(QSkinImage::resource("/VEditSource/btn_silder_end.png"));
            s->setProgressBtnImage(QSkinImage::resource("/VEditSource/btn_silder_proess.png"), 7);
            s->setCircle(true);
            s->setCircleLenght(1);
            s->move(20, y);
            // The width is set by hand while the height is kept as the pictures have made it,
            // which is why resize() comes after the pictures.
            s->resize(420, s->height());
            // The end is set before the start, so the start is put below an end that is already
            // known: 80 and then 20 for the second slider.
            s->setEndValue(end);
            s->setStartValue(start);
            s->setPlayValue(play, false);
            return s;
        };
        slider(5, 0, 100, 0);
        slider(55, 20, 80, 45);
        QVEDualSlider* hovered = slider(105, 35, 60, 50);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        QEvent enter(QEvent::Enter);
        // The start handle is a button of its own, so the Enter event goes to it and not to the
        // slider. It is sent after the stage is up, and no real pointer is needed.
        QApplication::sendEvent(hovered->startButton(), &enter);
        shoot(ScreenshotSheet(&stage), "edit_range_slider");
    }

    // Every button strip of the edit window in its four states (normal, hover, pressed, disabled), on the
    // Trim tab's grey.
    void editButtonStrips()
    {
        // btn_Pause and btn_pause differ in one letter's case and are two pictures wherever names
        // are case-sensitive. Neither is a slip that could be removed.
        const QStringList images = { "btn_trimstartset", "btn_trimendset", "btn_Pause", "btn_pause", "btn_trimplay",
            "btn_stop", "btn_play", "btn_snapshot", "btn_snapshot_menu", "btn_trim", "btn_reset", "btn_family",
            "btn_close", "btn_min", "btn_max", "btn_common", "tab_btn_bg_image" };
        // The height follows from the list: 17 strips give 16 + 34 * 17 = 594. A name added above
        // needs no other change.
        std::unique_ptr<QWidget> strip(stage(QSize(510, 16 + 34 * images.size())));
        QPalette palette = strip->palette();
        palette.setColor(QPalette::Window, QColor(74, 74, 74));
        strip->setPalette(palette);
        for (int row = 0; row < images.size(); ++row) {
            const int y = 10 + 34 * row;
            caption(strip.get(), images.at(row), 12, y + 6, 150);
            for (int state = 0; state < 4; ++state) {
                auto* button = new QYWBaseButton(strip.get());
                // A misspelt or missing strip fails here, at its own name, and does not end up as
                // an empty row in the sheet.
                QVERIFY(button->setButtonImage(QSkinImage::resource("/VEditSource/" + images.at(row) + ".png"), true));
                // Two strips are backgrounds for a caption and need a size, a font and a text to
                // look as they do in the window. The others are complete pictures.
                if (images.at(row) == "btn_common") {
                    QVEInitCtrlStyle::SetYWButton(button, 64, 28);
                    button->setText("OK");
                } else if (images.at(row) == "tab_btn_bg_image") {
                    button->setFixedSize(76, 25);
                    button->setTextRect(QRect(0, 0, 0, 15));
                    button->setTextColor(QColor(246, 246, 246), QColor(246, 246, 246), QColor(243, 228, 142),
                        QColor(246, 246, 246));
                    QVEInitCtrlStyle::SetFont(button, 12);
                    button->setText("Adjust");
                }
                button->setStaticState(true);
                button->setBtnState(state);
                button->move(170 + 82 * state, y);
            }
        }
        strip->show();
        QVERIFY(QTest::qWaitForWindowExposed(strip.get()));
        shoot(ScreenshotSheet(strip.get()), "edit_button_strips");
    }

    // The edit window's preview panel on the real player and a fixture, as the window builds it: the tab
    // decides which windows and boxes show (the engine's own pictures are the preview_engine_* cases).
    void editPreviewPanel_data()
    {
        // The type is the tab's position and decides which windows and boxes appear. The edit
        // column is searched for the words crop and overlays, so a row could ask for both.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("name");
        QTest::newRow("Trim") << "h264_aac.mp4" << 0 << "" << "edit_preview_panel_trim";
        QTest::newRow("Adjust") << "h264_aac.mp4" << 1 << "crop" << "edit_preview_panel_adjust";
        QTest::newRow("Watermark") << "h264_aac.mp4" << 3 << "overlays" << "edit_preview_panel_watermark";
        QTest::newRow("audio only") << "audio.m4a" << 0 << "" << "edit_preview_panel_audio_only";
    }

    void editPreviewPanel()
    {
        QFETCH(QString, fixture);
        QFETCH(int, type);
        QFETCH(QString, edit);
        QFETCH(QString, name);
        const int formats[] = { 0, 30 };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));

        VEEditConfig config;
        config.outputWidth = 320;
        config.outputHeight = 240;
        if (fixture == "rotated.mp4") {
            config.outputWidth = 240;
            config.outputHeight = 320;
        }
        // Fractions of the picture: on the 320 x 240 output the crop starts at 32, 36 and measures
        // 192 x 168.
        if (edit.contains("crop")) {
            config.crop.cropX = 0.1;
            config.crop.cropY = 0.15;
            config.crop.cropWidth = 0.6;
            config.crop.cropHeight = 0.7;
        }
        if (edit.contains("overlays")) {
            config.watermark.text.text = "Snipwell";
            config.watermark.text.size = 36;
            config.watermark.text.posX = 0.08;
            config.watermark.text.posY = 0.72;
            config.watermark.image.file = TestEnv::fixture("cover.png").toStdString();
            config.watermark.image.posX = 0.7;
            config.watermark.image.posY = 0.08;
            config.watermark.image.alpha = 220;
        }

        QWidget stage;
        stage.setAutoFillBackground(true);
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, QColor(51, 51, 51));
        stage.setPalette(palette);
        stage.resize(720, 300);
        // Declared after the stage, so it goes first: it draws into the panel's windows.
        YWPlayerManager manager;
        QVideoEditingSettings model;
        model.setPlayerManager(&manager);
        auto* form = new QMediaForm(&manager, &stage);
        form->setGeometry(0, 0, 720, 300);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        // The file is opened before the model gets its edit record and before the tab type is set,
        // so the form lays out its windows for a source that is already known.
        QVERIFY(manager.setPlayFile(TestEnv::fixture(fixture), config, 3));
        model.setEditConfig(config);
        form->setOperationType(type);
        // A resize to the same size does nothing in Qt. Going one pixel wider and back makes sure
        // that the form lays itself out again for the tab just chosen.
        form->resize(721, 300);
        form->resize(720, 300);
        ScreenshotSheet sheet(&stage);

        if (fixture == "audio.m4a") {
            manager.onPlay();
            // Waits until at least one bar is above zero, so that the picture does not show a
            // silent level view from the first moments of playing.
            QTRY_VERIFY_WITH_TIMEOUT(std::any_of(form->audioView()->levels().begin(),
                                         form->audioView()->levels().end(), [](unsigned l) { return l > 0; }),
                5000);
            // The view draws its bars once per block; let it draw the last one again for each render.
            QAudioDataWidget* view = form->audioView();
            view->setRefreshInterval(0);
            sheet.setBeforeRender([view] {
                QTest::qWait(20);
                view->refreshTimer();
            });
            shoot(sheet, name);
            manager.onStop();
            return;
        }
        QYWVideoShowWidget* preview = form->previewWindow()->videoElement();
        QYWVideoShowWidget* source = form->originalWindow()->videoElement();
        // Both counts are read before the jump, so the waits below need a picture that was
        // uploaded after this point.
        const int previewBefore = preview->state().uploadedFrames;
        const int sourceBefore = source->state().uploadedFrames;
        // Into the picture, away from the fixture's first frame.
        manager.progressValueChange(0.35);
        QTRY_VERIFY_WITH_TIMEOUT(preview->state().uploadedFrames > previewBefore, 10000);
        // The source window is waited for on the other tabs only. On the Trim tab the wait could
        // run into its timeout, because just the preview has to be fed there.
        if (type != 0)
            QTRY_VERIFY_WITH_TIMEOUT(source->state().uploadedFrames > sourceBefore, 10000);
        // Boxes draw only after their first delay.
        if (type == 1) {
            QVERIFY(form->cropFrame()->cropBox());
            QTRY_VERIFY(form->cropFrame()->cropBox()->paintCount() >= 1);
        }
        if (type == 3) {
            for (QMediaDashedFrame* box : form->watermarkFrame()->boxes()) {
                // A box that is hidden is never painted, and waiting for it would fail the case.
                // isVisibleTo() asks about the box's own setting within the form.
                if (box->isVisibleTo(form))
                    QTRY_VERIFY(box->paintCount() >= 1);
            }
        }
        shoot(sheet, name);
    }
    // The Trim tab at the edit window's width on a model without a player: a range marked one hour in,
    // with and without the chapter list, in the languages whose texts differ most.
    void editTrimTab_data()
    {
        // The number of chapters is also the switch for the list: 0 gives the tab without it. The
        // row with a hundred entries shows how the open list deals with more than fits.
        QTest::addColumn<QString>("translation");
        QTest::addColumn<int>("chapters");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << QString() << 0 << false << "edit_trim_tab";
        QTest::newRow("English, chapters") << QString() << 2 << false << "edit_trim_tab_chapters";
        QTest::newRow("German") << "de" << 0 << false << "edit_trim_tab_de";
        QTest::newRow("German, chapters") << "de" << 2 << false << "edit_trim_tab_chapters_de";
        QTest::newRow("Japanese") << "ja" << 0 << false << "edit_trim_tab_ja";
        QTest::newRow("Japanese, chapters") << "ja" << 2 << false << "edit_trim_tab_chapters_ja";
        QTest::newRow("a hundred chapters, list open") << QString() << 100 << true << "edit_trim_tab_chapters_open";
    }

    void editTrimTab()
    {
        QFETCH(QString, translation);
        QFETCH(int, chapters);
        QFETCH(bool, open);
        QFETCH(QString, name);
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        VEEditConfig config;
        // Microseconds: the range starts just after 1:00:00 and ends at 1:01:40, so the hour field
        // of the times is in use. Both values exceed a signed 32-bit integer.
        config.trimStart = 3600000123;
        config.trimEnd = 3700000000;
        // Entry 0 stands for the marked range itself and the chapters follow, so 2 chapters make 3
        // entries. The test for chapters > 0 keeps that first entry out when no list is wanted.
        for (int i = 0; chapters > 0 && i <= chapters; ++i) {
            VEChapterInfo entry;
            entry.number = i;
            // Chapter i covers the hour before i: chapter 2 runs from 3600 s to 7200 s. The factor
            // is cast to quint64 so that the product for chapter 100 is computed in 64 bits.
            entry.start = i == 0 ? config.trimStart : quint64(i - 1) * 3600000000;
            entry.end = i == 0 ? config.trimEnd : quint64(i) * 3600000000;
            const QString title = i == 0 ? QObject::tr("Current") : QString("Chapter %1").arg(i);
            entry.title = title.toStdString();
            entry.text = TrimRangeMath::chapterText(title, entry.start, entry.end).toStdString();
            config.chapters << entry;
        }
        QVideoEditingSettings model;
        model.setConfigSettings(config);
        // Room under the tab for the open list.
        QWidget stage;
        // The open list hangs down below the 120 px tab, so the stage is taller in that row.
        stage.resize(903, open ? 560 : 120);
        auto* form = new QTrimOperationForm(&stage);
        // The form gets its model first and then loads from it. Time text and play position come
        // afterwards, so loading cannot overwrite them.
        form->setEditSettings(&model);
        form->setGeometry(0, 0, 903, 120);
        form->loadingSetting();
        form->setTime("01:00:20.500 / 01:01:39.877");
        // There is no player behind this tab, so text and thumb have to be matched by hand: 0.2 of
        // the 100 s range is 20 s after the start, as the time text says.
        form->setPlayProcess(0.2);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        ScreenshotSheet sheet(&stage);
        auto* list = form->findChild<QCheckboxCombobox*>(QStringLiteral("m_cbbChater"));
        if (open) {
            list->showPopup();
            QTRY_VERIFY(list->view()->window()->isVisible());
            sheet.addWindow(list->view()->window());
        }
        shoot(sheet, name);
        // Called for every row, and it has an effect only where the list was opened. The popup is
        // closed before its form goes away.
        list->hidePopup();
    }

    // The player bar of the other tabs, playing a third of the way in.
    void editPlayerBar()
    {
        QWidget stage;
        stage.setAutoFillBackground(true);
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, QColor(51, 51, 51));
        stage.setPalette(palette);
        stage.resize(923, 60);
        auto* bar = new QPlayerOperationForm(&stage);
        bar->setGeometry(0, 4, 923, 52);
        bar->showPlayOrPause(true);
        // Written with 1.0 because 1 / 3 would be an integer division and leave the bar at 0. It
        // goes with the text beside it, 3 s of 10 s.
        bar->setPlayProcess(1.0 / 3);
        bar->setTime("00:00:03 / 00:00:10");
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        shoot(ScreenshotSheet(&stage), "edit_player_bar");
    }
#endif

#ifdef NORVA_SCREENSHOTS_EDIT_PANELS
    // The panels' thumbnail strips on the shipped packs, as the Effect and Audio tabs show them: effect
    // packs with "Snow" current and "Light Leak" under the mouse, frame packs with "None" current, audio
    // packs with "Voice" current; the Reset / Apply to all strip in its column at the right.
    void editPanels_thumbnailStrips()
    {
        QScopedPointer<QWidget> w(stage(QSize(700, 300)));
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, QColor(51, 51, 51));
        w->setPalette(palette);
        auto* column = new QWidget(w.data());
        column->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, QColor(74, 74, 74));
        column->setPalette(palette);
        column->setGeometry(0, 0, 563, 300);
        auto* buttonColumn = new QWidget(w.data());
        buttonColumn->setAutoFillBackground(true);
        buttonColumn->setPalette(palette);
        // The strips' column ends at 563 and this one starts at 566, so 3 px of the darker stage
        // show between them as a divider. 566 + 134 is the stage's width of 700.
        buttonColumn->setGeometry(566, 0, 134, 300);
        auto* buttons = new QCommonButtonForm(buttonColumn);
        buttons->setGeometry(0, 0, 134, 300);

        QVideoEffectManager effects;
        QFrameChunkManager frames;
        QAudioEffectManager audio;
        // The managers are locals that stay until the end of the slot, since the lists hold
        // pointers to their packs. The order of lists is the order of the entries in current[]
        // below.
        const QList<QList<QFrameChunk*>> lists { effects.getVideoEffectlist(), frames.getFrameChunklist(),
            audio.getFrameChunklist() };
        // One position per list: the second effect, the first frame and the fourth audio pack. A
        // change in the order of the shipped packs would move the highlight to another name.
        const int current[] = { 1, 0, 3 };
        QList<QHorizontalListFrom*> strips;
        for (int i = 0; i < 3; ++i) {
            auto* strip = new QHorizontalListFrom(column);
            strip->setGeometry(16, 10 + i * 96, i == 2 ? 530 : 298, 86);
            for (const QFrameChunk* chunk : lists[i])
                strip->addListItem(chunk->getThumbnailImage(), chunk->m_name);
            strip->setCurrentIndex(current[i]);
            strips << strip;
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QEvent enter(QEvent::Enter);
        // Sent after the window is up, to the fourth effect, so that one strip shows a current
        // entry and a hovered one together.
        QApplication::sendEvent(strips[0]->item(3), &enter);
        ScreenshotSheet sheet(w.data());
        shoot(sheet, "edit_thumbnail_strips");
    }

    // Each effect and frame pack's overlay laid over a test picture the way the edit graph lays it
    // (effects screen-blended, frames alpha-blended), for the wide and the tall shape.
    void editPanels_packOverlays()
    {
        QVideoEffectManager effects;
        QFrameChunkManager frames;
        // mid(1) drops the first entry of both lists, None, which has no picture to lay over.
        // Effects come first and frames after them, and the loop below depends on this order.
        const QList<QFrameChunk*> packs = effects.getVideoEffectlist().mid(1) + frames.getFrameChunklist().mid(1);
        const QSize wide(256, 144);
        const QSize tall(81, 144);
        // A cell holds a wide and a tall picture with 24 px for gaps: 256 + 81 + 24 = 361. Four
        // cells and the margin make 1452, two rows of 174 make 356, so there is room for eight
        // packs.
        QScopedPointer<QWidget> w(stage(QSize(4 * (wide.width() + tall.width() + 24) + 8, 2 * (144 + 30) + 8)));
        QImage sheetImage(w->size(), QImage::Format_RGB32);
        sheetImage.fill(QColor(51, 51, 51));
        QPainter p(&sheetImage);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Paints a plain test scene of any size. The two colour stops at 0.6 and 0.61 are so close
        // that they form a horizon instead of a fade.
        auto video = [](QSize size) {
            QImage picture(size, QImage::Format_RGB32);
            QPainter vp(&picture);
            QLinearGradient sky(0, 0, 0, size.height());
            sky.setColorAt(0, QColor(60, 110, 170));
            sky.setColorAt(0.6, QColor(150, 180, 200));
            sky.setColorAt(0.61, QColor(70, 120, 60));
            sky.setColorAt(1, QColor(40, 80, 40));
            vp.fillRect(picture.rect(), sky);
            return picture;
        };
        for (int i = 0; i < packs.size(); ++i) {
            const QFrameChunk* chunk = packs.at(i);
            // The first four packs count as effects and are blended as such. The number is fixed,
            // so a fifth effect pack would be drawn like a frame.
            const bool effect = i < 4;
            const int x = 8 + (i % 4) * (wide.width() + tall.width() + 24);
            const int y = 8 + (i / 4) * (144 + 30);
            p.setPen(QColor(230, 230, 230));
            p.drawText(QRect(x, y, 300, 16), Qt::AlignLeft | Qt::AlignVCenter, chunk->m_name);
            const QList<FrameInfoItem> items = chunk->m_frameInfoItems;
            QVERIFY(items.size() == 4);
            // A pack has to bring four pictures, as checked above. The first is used for the wide
            // shape and the last for the tall one, and each is stretched to its target.
            const QList<QPair<FrameInfoItem, QSize>> shown { { items.first(), wide }, { items.last(), tall } };
            int left = x;
            for (const auto& item : shown) {
                QImage picture = video(item.second);
                QPainter op(&picture);
                op.setRenderHint(QPainter::SmoothPixmapTransform, true);
                // Screen blending can only brighten, so the black parts of an effect vanish. A
                // frame covers the picture according to its own alpha.
                op.setCompositionMode(effect ? QPainter::CompositionMode_Screen : QPainter::CompositionMode_SourceOver);
                op.drawImage(picture.rect(), QImage(chunk->m_folderPath + '/' + item.first.fileName));
                // The inner painter is finished before its picture is drawn into the sheet, so
                // that all of it is there to be copied.
                op.end();
                p.drawImage(left, y + 20, picture);
                left += item.second.width() + 8;
            }
        }
        // The sheet's painter has to end before the image is turned into a pixmap.
        p.end();
        auto* view = new QLabel(w.data());
        view->setPixmap(QPixmap::fromImage(sheetImage));
        view->setGeometry(0, 0, w->width(), w->height());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        ScreenshotSheet sheet(w.data());
        shoot(sheet, "edit_pack_overlays");
    }

    // The picture and swatch buttons and the Adjust tab's turn and flip buttons in their four states.
    void editPanels_buttons()
    {
        QScopedPointer<QWidget> w(stage(QSize(420, 230)));
        auto* cover = new QYWButtonExtend(w.data());
        cover->setGeometry(16, 16, 96, 96);
        QImage picture(200, 120, QImage::Format_RGB32);
        picture.fill(QColor(70, 120, 190));
        {
            QPainter pp(&picture);
            pp.setBrush(QColor(250, 210, 90));
            pp.setPen(Qt::NoPen);
            pp.drawEllipse(QPointF(140, 45), 22, 22);
        }
        cover->setBackgroundColor(QColor(38, 38, 38));
        // A QRect made from two points includes both corners, so 0 to 95 gives 96 x 96, the full
        // size of the button.
        cover->setTagImg(QRect(QPoint(0, 0), QPoint(95, 95)), picture);
        const QColor swatches[] = { QColor(255, 255, 255), QColor(230, 60, 60), QColor(0, 0, 0) };
        const char* names[] = { "Text", "Shadow", "Outline" };
        for (int i = 0; i < 3; ++i) {
            auto* colour = new QYWButtonExtend(w.data());
            QVEPanelButtonStyle::SetYWButtonEx(colour, 70, 22);
            colour->setText(QString::fromLatin1(names[i]));
            // White, red and black as swatches: the two extremes show whether the swatch keeps an
            // edge against the button at either end.
            colour->setIconColor(swatches[i]);
            colour->move(130, 16 + i * 32);
        }
        const char* strips[] = { "/VEditSource/adjust/rotate_R_90.png", "/VEditSource/adjust/rotate_L_90.png",
            "/VEditSource/adjust/flip_H.png", "/VEditSource/adjust/flip_V.png" };
        for (int i = 0; i < 4; ++i) {
            for (int state = 0; state < 4; ++state) {
                auto* b = new QYWBaseButton(w.data());
                b->setButtonImage(res(strips[i]), true);
                b->setBtnState(state);
                b->setStaticState(true);
                b->move(16 + state * 68, 124 + i * 30);
            }
        }
        // Four rows of 30 px from 124 on, plus a margin, need 252 px, more than the 230 px the
        // stage was created with.
        w->resize(420, 124 + 4 * 30 + 8);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        ScreenshotSheet sheet(w.data());
        shoot(sheet, "edit_panel_buttons");
    }

    // The Subtitle tab in encoding mode (two source tracks and a file chosen) and in lossless mode (two
    // of three tracks ticked: the box names them), and with its track list open.
    void editPanels_subtitleTab()
    {
        // Appends the given number of source tracks. When ticking is asked for, track 2 stays
        // unticked, so three tracks give two ticked ones. subtitleCount covers source tracks only,
        // and a file that is appended later does not raise it.
        const auto tracks = [](VEEditConfig& c, int source, bool checked) {
            for (int i = 0; i < source; ++i) {
                EVSubtitleTrack t;
                t.bChecked = checked && i != 1;
                t.trackInfo.displayName = QStringLiteral("Track %1 (SRT, eng)").arg(i + 1).toStdString();
                c.subtitleTracks << t;
            }
            c.programValue.subtitleCount = source;
        };
        {
            VEEditConfig c;
            tracks(c, 2, false);
            EVSubtitleTrack file;
            file.trackInfo.kind = SubtitleTrackInfo::SideCarFile;
            file.trackInfo.displayName = "Movie.Part1 (SRT)";
            file.trackInfo.filePath = "/home/user/Videos/Movie.Part1.srt";
            c.subtitleTracks << file;
            c.programValue.subtlType = -3;
            // The list counts from 0: the two source tracks are 0 and 1, so 2 is the file appended
            // after them.
            c.programValue.subtitleListIndex = 2;
            c.programValue.subtitleFile = file.trackInfo.filePath;
            c.subtitleStyle.align = 16;
            c.subtitleStyle.alpha = 200;
            QVideoEditingSettings model;
            model.setEditConfig(c);
            // Declared after the model it points to, and so destroyed before it. The inner blocks
            // keep the three variants from sharing any state.
            QSubtitleOperationForm tab;
            tab.setEditSettings(&model);
            tab.resize(968, 205);
            tab.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tab));
            shoot(ScreenshotSheet(&tab), "edit_subtitle_tab_encoding");
        }
        {
            VEEditConfig c;
            c.m_bLossless = true;
            // Three tracks with ticks: the first and the third are chosen, which gives the box two
            // names to show at once.
            tracks(c, 3, true);
            c.programValue.subtlType = 0;
            QVideoEditingSettings model;
            model.setEditConfig(c);
            QWidget stage;
            stage.resize(968, 205);
            auto* tab = new QSubtitleOperationForm(&stage);
            tab->setEditSettings(&model);
            tab->resize(968, 205);
            stage.show();
            QVERIFY(QTest::qWaitForWindowExposed(&stage));
            shoot(ScreenshotSheet(&stage), "edit_subtitle_tab_lossless");
        }
        {
            // The track list open in encoding mode: two source tracks, the file and the current row.
            VEEditConfig c;
            tracks(c, 2, false);
            EVSubtitleTrack file;
            file.trackInfo.kind = SubtitleTrackInfo::SideCarFile;
            file.trackInfo.displayName = "Movie.Part1 (SRT)";
            file.trackInfo.filePath = "/home/user/Videos/Movie.Part1.srt";
            c.subtitleTracks << file;
            c.programValue.subtlType = 0;
            c.programValue.subtitleListIndex = 1;
            QVideoEditingSettings model;
            model.setEditConfig(c);
            QScopedPointer<QWidget> w(stage(QSize(968, 300)));
            auto* tab = new QSubtitleOperationForm(w.data());
            tab->setEditSettings(&model);
            tab->setGeometry(0, 0, 968, 205);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data()));
            auto* combo = tab->findChild<QCheckboxCombobox*>("m_cbbSubtitleList");
            QVERIFY(combo);
            combo->showPopup();
            // The box may open a list of its own or the normal Qt drop-down. The sheet needs
            // whichever window is really on the screen.
            QWidget* popup = combo->hasCustomPopup() ? combo->popupList()->window() : combo->view()->window();
            QTRY_VERIFY(popup->isVisible());
            ScreenshotSheet sheet(w.data());
            sheet.addWindow(popup);
            shoot(sheet, "edit_subtitle_tab_popup");
            combo->hidePopup();
        }
    }

    void editPanels_textStyleDialogs()
    {
        // One model serves both dialogs. The subtitle style is set on it, while the watermark text
        // keeps its initial values, so the second dialog shows the defaults.
        QVideoEditingSettings model;
        VESubtitleSettings s;
        s.font = "DejaVu Serif";
        // The literal is too large for an int and therefore unsigned, and the cast turns it into a
        // negative number with the same bits. Read as alpha, red, green, blue it is an opaque red.
        s.color = int(0xffff3030);
        s.outlineSize = 2;
        model.setSubtitleSettings(s);
        {
            QSubtitleSettingDlg dialog;
            dialog.setEditSettings(&model);
            dialog.move(40, 40);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            shoot(ScreenshotSheet(&dialog), "edit_subtitle_style_dialog");
        }
        {
            QWatermartTextSettingDlg dialog;
            dialog.setEditSettings(&model);
            dialog.move(40, 40);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            shoot(ScreenshotSheet(&dialog), "edit_watermark_text_style_dialog");
        }
    }

    // The Watermark tab on its own model: empty, and with a picture, a text and the text at 50 %.
    void editPanels_watermarkTab()
    {
        // Both passes build a model and a tab from scratch, so the filled pass cannot leak into
        // the empty one.
        for (int filled = 0; filled < 2; ++filled) {
            QVideoEditingSettings model;
            QScopedPointer<QWidget> w(stage(QSize(945, 205)));
            auto* tab = new QWatermarkOperationForm(w.data());
            tab->setEditSettings(&model);
            tab->setGeometry(0, 0, 945, 205);
            if (filled) {
                VEWatermarkSettings record;
                record.image.file = TestEnv::fixture("cover.png").toStdString();
                record.text.text = "Snipwell 2026";
                // Alpha runs to 255, so 128 is the 50 % the text is meant to have.
                record.text.alpha = 128;
                model.setWatermarkSettings(record, false, true);
            }
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data()));
            shoot(ScreenshotSheet(w.data()), filled ? "edit_watermark_tab_filled" : "edit_watermark_tab");
        }
    }

    // The Audio tab in encoding and in lossless mode, and with the track list open (lossless).
    void editPanels_audioTab()
    {
        // Pass 0 is encoding mode, 1 lossless mode and 2 lossless mode with the list open, so shot
        // > 0 decides the mode and shot == 2 the popup. The third pass needs a taller stage for
        // the list.
        for (int shot = 0; shot < 3; ++shot) {
            QVideoEditingSettings model;
            VEEditConfig config;
            config.m_bLossless = shot > 0;
            for (const char* name : { "English (AAC stereo)", "Deutsch (AAC stereo)", "Commentary" }) {
                EVAudioTrack t;
                // The tracks are ticked in lossless mode only.
                t.bChecked = config.m_bLossless;
                t.trackInfo.displayName = name;
                config.audioTracks.append(t);
            }
            config.audio.effectIndex = 2;
            config.backgroundAudio.file = "/home/user/Music/Summer Theme.mp3";
            config.backgroundAudio.weight = 70;
            model.setConfigSettings(config);
            QScopedPointer<QWidget> w(stage(QSize(1040, shot == 2 ? 300 : 202)));
            auto* tab = new QAudioOperationForm(w.data());
            tab->setEditSettings(&model);
            tab->setGeometry(0, 0, 1040, 202);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data()));
            const char* names[] = { "edit_audio_tab", "edit_audio_tab_lossless", "edit_audio_tab_popup" };
            ScreenshotSheet sheet(w.data());
            if (shot == 2) {
                auto* combo = tab->findChild<QCheckboxCombobox*>("m_cbbAudioList");
                QVERIFY(combo);
                combo->showPopup();
                QWidget* popup = combo->hasCustomPopup() ? combo->popupList()->window() : combo->view()->window();
                QTRY_VERIFY(popup->isVisible());
                sheet.addWindow(popup);
            }
            shoot(sheet, names[shot]);
            // Closed after the shot and before the stage is deleted at the end of the pass, since
            // the popup belongs to the tab on it.
            if (shot == 2)
                tab->findChild<QCheckboxCombobox*>("m_cbbAudioList")->hidePopup();
        }
    }

    // The Tag tab empty, and filled with every field and a cover.
    void editPanels_tagTab()
    {
        for (int filled = 0; filled < 2; ++filled) {
            QVideoEditingSettings model;
            if (filled) {
                VEAudioTagInfo t;
                t.title = "Summer Theme";
                t.album = "Holidays";
                t.artist = "The Cutters";
                t.composer = "A. Composer";
                t.grouping = "Soundtrack";
                t.copyright = "(c) 2026";
                t.comment = "Cut with care";
                t.disc = "1/2";
                t.track = "3/12";
                t.year = "2026";
                t.genre = "Rock";
                // The cover is read into bytes, and both setCover() and the hand-over to the model
                // happen while that buffer still exists. An unreadable fixture fails the case
                // instead of leaving an empty cover field.
                QFile cover(TestEnv::fixture("cover.png"));
                QVERIFY(cover.open(QIODevice::ReadOnly));
                const QByteArray bytes = cover.readAll();
                t.setCover(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
                model.setAudioTagInfo(t);
            }
            QScopedPointer<QWidget> w(stage(QSize(945, 340)));
            auto* tab = new QAudioTagForm(w.data());
            tab->setEditSettings(&model);
            tab->setGeometry(0, 0, 945, 340);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data()));
            shoot(ScreenshotSheet(w.data()), filled ? "edit_tag_tab_filled" : "edit_tag_tab");
        }
    }

    // The Adjust tab at its form size on a model without a picture (fields "0", "Original Display").
    void editPanels_adjustTab()
    {
        QVideoEditingSettings model;
        // Declared after the model, so the form that reads from it is destroyed first.
        QAdjustOperationForm tab;
        tab.setEditSettings(&model);
        tab.resize(843, 143);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        ScreenshotSheet sheet(&tab);
        shoot(sheet, "edit_adjust_tab");
    }

    // The Effect tab on each of its lists: effects with "Snow" current, then frames with "Film" current;
    // the colour block moved off neutral so the sliders show their fill.
    void editPanels_effectTab()
    {
        QVideoEditingSettings model;
        VEVideoEffectSettings colour;
        colour.brightness = 50;
        colour.contrast = 160;
        colour.hue = -40;
        model.setEffectSettings(colour);
        // The same record is used for two slots with a different choice: 1 for the effects, then 2
        // for the frames. The positions count None as 0, so they are the second and third entries.
        VEWatermarkSettings slot;
        slot.selectionB = 1;
        model.setVideoEffectWkSettings(slot);
        slot.selectionB = 2;
        model.setFrameWkSettings(slot);
        QEffectOperationForm tab;
        tab.setEditSettings(&model);
        tab.resize(965, 281);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        {
            ScreenshotSheet sheet(&tab);
            shoot(sheet, "edit_effect_tab_effects");
        }
        auto* bar = tab.findChild<QVideoEditTag*>(QStringLiteral("m_effectTag"));
        // The second button of the tab bar switches to the frames. findChildren() returns children
        // in the order they were created, so the position matches the order of the tabs.
        QTest::mouseClick(bar->findChildren<QAbstractButton*>().at(1), Qt::LeftButton);
        ScreenshotSheet sheet(&tab);
        shoot(sheet, "edit_effect_tab_frames");
    }
#endif

#ifdef NORVA_SCREENSHOTS_EDIT_WINDOW
    // The edit window loaded on a tab, in the languages whose captions differ most in length.
    void editWindow_data()
    {
        // The first rows are written out by hand in English. The loops below add six tabs in four
        // languages, 24 rows more, whose names also become the file names.
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::newRow("Trim") << QString() << "h264_aac.mp4" << 0 << "edit_window_trim";
        QTest::newRow("Adjust") << QString() << "h264_aac.mp4" << 1 << "edit_window_adjust";
        QTest::newRow("Effect") << QString() << "h264_aac.mp4" << 2 << "edit_window_effect";
        QTest::newRow("Subtitle") << QString() << "h264_aac.mp4" << 4 << "edit_window_subtitle";
        QTest::newRow("Watermark") << QString() << "h264_aac.mp4" << 3 << "edit_window_watermark";
        QTest::newRow("Audio") << QString() << "h264_aac.mp4" << 5 << "edit_window_audio";
        QTest::newRow("audio only") << QString() << "audio.m4a" << 0 << "edit_window_audio_only";
        // Every tab the window shows (the Tag tab stays hidden) in every other language.
        static const char* const tabs[] = { "trim", "adjust", "effect", "watermark", "subtitle", "audio" };
        for (const char* language : { "de", "fr", "zh_CN", "ja" }) {
            for (int tab = 0; tab < 6; ++tab) {
                const QString name = QStringLiteral("edit_window_%1_%2").arg(tabs[tab], language);
                QTest::newRow(qPrintable(name)) << language << "h264_aac.mp4" << tab << name;
            }
        }
    }

    void editWindow()
    {
        QFETCH(QString, translation);
        QFETCH(QString, file);
        QFETCH(int, tab);
        QFETCH(QString, name);
        TestEnv::isolateHome();
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
        // Library-wide settings, made before the window with its player is created so that they
        // apply from the first picture on.
        NcSetGlobalFlags_Global(1, 1);
        NcSetVideoFrameFormats_Global(formats, 2);
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture(file), 0, 0);
        VEEditConfig config;
        dlg.setEditConfig(config);
        dlg.move(20, 20);
        dlg.show();
        // The loader runs the wait dialog's loop inside this wait and returns once the file is open.
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), 10000);
        // The window opens on the Trim tab, so there is nothing to click for tab 0.
        if (tab != 0)
            QTest::mouseClick(dlg.tabBar()->buttons().at(tab), Qt::LeftButton);
        // Let the preview draw a few pictures, then hold it still.
        QTest::qWait(400);
        // Paused after a few pictures, because shoot() renders twice and a running player could
        // give the two sizes different frames. The short wait after it lets the buttons follow.
        dlg.player()->onPause();
        QTest::qWait(100);
        shoot(ScreenshotSheet(&dlg), name);
        // The preview is hidden before the dialog is closed, and editWindowLoading() ends in the
        // same order.
        dlg.hideMediaForm();
        dlg.reject();
    }

    // The window before its file is open: the spinner over the empty preview.
    void editWindowLoading()
    {
        TestEnv::isolateHome();
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
        dlg.move(20, 20);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Shot from inside the wait dialog's loop, while the loader probes.
        bool shot = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            // The timer keeps running after the shot, so the flag stops a second one. It is set
            // before shoot(), because events handled during rendering may call this function
            // again.
            if (shot || !dlg.findChild<QWaitForDlg*>())
                return;
            shot = true;
            shoot(ScreenshotSheet(&dlg), "edit_window_loading");
        });
        // An interval of 1 ms, because the wait dialog exists only while the file is being opened
        // and a slow poll could miss it.
        poll.start(1);
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), 10000);
        // If the file opened faster than the timer could see the wait dialog, the case fails here
        // rather than ending without a picture.
        QVERIFY(shot);
        dlg.hideMediaForm();
        dlg.reject();
    }

    // The snapshot note and the lossless edit note, the latter in three languages.
    void editNotes_data()
    {
        // The suffix is added to both file names, so one row writes two pictures.
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("English") << QString() << "";
        QTest::newRow("German") << "de" << "_de";
        QTest::newRow("Japanese") << "ja" << "_ja";
    }

    void editNotes()
    {
        QFETCH(QString, translation);
        QFETCH(QString, suffix);
        TestEnv::isolateHome();
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        QMessageOpacityForm toast;
        toast.setBackgroundImage(QSkinImage::resource("/VEditSource/bg_3.png"), false);
        // The text is looked up in the edit window's context, because a translation belongs to the
        // class that uses it. With tr() the search would run in this test's own context and find
        // nothing.
        toast.setMessageText(QCoreApplication::translate("QVideoEditingDlg", "Snapshot successfully!"));
        toast.setShowlink(0, 0, false);
        toast.setCheckShow(false);
        toast.move(40, 40);
        toast.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toast));
        shoot(ScreenshotSheet(&toast), "edit_snapshot_note" + suffix);
        // Hidden before the second note is shown at the same place, so the two windows do not
        // overlap.
        toast.hide();

        QEditTipDlg note;
        note.move(40, 40);
        note.show();
        QVERIFY(QTest::qWaitForWindowExposed(&note));
        shoot(ScreenshotSheet(&note), "edit_lossless_note" + suffix);
    }

    // The snapshot menu as the window pops it up.
    void editSnapshotMenu()
    {
        TestEnv::isolateHome();
        QVideoEditingDlg dlg;
        QYWMenu* menu = dlg.snapshotMenu();
        // popup() returns at once, while exec() would block until an entry is chosen. The menu
        // belongs to a window that is never shown here and is placed by screen position.
        menu->popup(QPoint(60, 60));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        shoot(ScreenshotSheet(menu), "edit_snapshot_menu");
        menu->hide();
    }
#endif
};

// Supplies main(): it creates the QApplication that widgets need and runs the slots. The .moc file
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(tst_Screenshots)
#include "tst_Screenshots.moc"
