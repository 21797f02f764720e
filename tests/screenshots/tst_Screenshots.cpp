// Renders the windows, dialogs and controls in their main states into build/screenshots, at device-pixel
// ratio 1 (<name>.png) and 2 (<name>@2x.png), so anyone can look at them without starting the program.
// To add a case: write a private slot that builds the widgets on a stage and calls shoot().

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "QCheckButton.h"
#include "QCustomComboBox.h"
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
#include "StyleScrollBar.h"
#ifdef NORVA_SCREENSHOTS_FORMATS
#include "QIAnyUtil.h"
#include "QPlistRead.h"
#include "QSettingDlg.h"
#endif

namespace {

const QColor kBody(58, 58, 58);
const QColor kLight(235, 235, 235);
const QColor kButtonText(58, 48, 48);

QString res(const char* path)
{
    return QSkinImage::resource(QString::fromLatin1(path));
}

// The normal cell of a four-state strip, for controls that take one picture (an arrow drawn whole).
QString normalCell(const char* strip, const QString& name)
{
    static QTemporaryDir cells;
    const QImage image(res(strip));
    const QString path = cells.filePath(name);
    image.copy(0, 0, image.width() / 4, image.height()).save(path, "PNG");
    return path;
}

QFont tahoma(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

// A dark top-level stage for controls, at a fixed place on the screen.
QWidget* stage(const QSize& size)
{
    auto* w = new QWidget;
    w->setWindowFlags(Qt::FramelessWindowHint);
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, kBody);
    w->setPalette(palette);
    w->setGeometry(40, 40, size.width(), size.height());
    return w;
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int width = 160)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(170, 170, 170));
    label->setPalette(palette);
    label->setGeometry(x, y, width, 16);
    return label;
}

QTextImageButton* textButton(QWidget* parent, const QString& text, int x, int y)
{
    auto* b = new QTextImageButton(parent);
    b->setBtnImageAndText(res("/image/Common_bg/btn_common2.png"), text, 12);
    b->setTextColor(kButtonText, kButtonText, kButtonText, QColor(150, 150, 150));
    b->move(x, y);
    return b;
}

// Saves the sheet and checks that something was drawn and written.
void shoot(const ScreenshotSheet& sheet, const QString& name)
{
    const QImage image = sheet.save(name);
    QVERIFY(!image.isNull());
    QVERIFY(QFileInfo(QDir(ScreenshotSheet::folder()).filePath(name + "@2x.png")).size() > 0);
}

} // namespace

class tst_Screenshots : public QObject
{
    Q_OBJECT

private slots:
    void kitA_buttons()
    {
        QScopedPointer<QWidget> w(stage(QSize(440, 200)));
        const char* names[] = { "normal", "hover", "pressed", "disabled", "checked" };
        for (int i = 0; i < 5; ++i) {
            caption(w.data(), QString::fromLatin1(names[i]), 16 + i * 84, 10, 80);
            QTextImageButton* b = textButton(w.data(), QStringLiteral("OK"), 16 + i * 84, 28);
            if (i == 1)
                QTest::mouseMove(b);
            if (i == 1 || i == 2) {
                QEvent enter(QEvent::Enter);
                QApplication::sendEvent(b, &enter);
            }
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
        for (int i = 0; i < 2; ++i) {
            auto* badge = new QImageButtonEx(w.data());
            badge->setBtnImageForRect(res("/image/Common_bg/btn_common2.png"), QRect(0, 0, 110, 34));
            badge->setBtnText(QObject::tr("Open Folder"));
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

    void kitA_dialogBase()
    {
        QNinePointsImageDialog dlg;
        dlg.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        dlg.setAttribute(Qt::WA_TranslucentBackground);
        QVERIFY(dlg.setBackgroundImage(res("/image/Common_bg/bg_2.png"), false));
        const rectSize corner { 80, 80 };
        dlg.setGridViewInfo(corner, corner, corner, corner);
        dlg.setFixedSize(448, 261);
        dlg.setTitleRect(QRect(0, 5, 0, 0));
        dlg.setTextColor(QColor(245, 245, 245));
        dlg.setTitle(QStringLiteral("Preferences"));
        dlg.addCloseBtn(res("/image/btn_close.png"), true);
        dlg.addMinBtn(res("/image/btn_min.png"), true);
        dlg.addMaxBtn(res("/image/btn_max.png"), true);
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
        QVERIFY(w.setBackgroundImage(res("/image/Common_bg/bg_2.png"), true));
        w.setTitleColor(QColor(235, 235, 235));
        w.setTitleRect(QRect(0, 4, 0, 26)); // centred on the skin's title band
        w.setDlgTitle(QStringLiteral("Marloven Free Snipwell"));
        w.setGeometry(40, 40, 720, 420);
        w.show();
        shoot(ScreenshotSheet(&w), "kit_a_main_window_base");
    }

    void kitA_messageBox_data()
    {
        QTest::addColumn<unsigned int>("style");
        QTest::addColumn<QString>("message");
        QTest::newRow("kit_a_message_box_yes_no")
            << 0x412u << QStringLiteral("The output folder does not exist. Create it now?");
        QTest::newRow("kit_a_message_box_ok") << 0u << QStringLiteral("The file was saved.");
        QTest::newRow("kit_a_message_box_error_long")
            << 0x032u
            << QStringLiteral(
                   "File conversion failed, please check whether the output format parameters \nand "
                   "output file directory are set correctly.\n")
                + QString(120, QLatin1Char('x'));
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
        combo->setBtnIcon(normalCell("/VEditSource/cbb_trigonometric.png", "combo_arrow.png"), false);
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
        area->setWidget(list);
        area->verticalScrollBar()->setValue(60);

        caption(w.data(), QStringLiteral("eliding labels"), 390, 150, 120);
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
        QTest::mousePress(combo, Qt::LeftButton);
        QTRY_VERIFY(combo->popup()->isVisible());
        QTest::mouseMove(
            combo->popup(), combo->popup()->actionGeometry(combo->popup()->actions().at(1)).center());
        combo->popup()->setActiveAction(combo->popup()->actions().at(1));
        ScreenshotSheet sheet(w.data());
        sheet.addWindow(combo->popup());
        shoot(sheet, "kit_a_controls");
        combo->popup()->hide();
    }

#ifdef NORVA_SCREENSHOTS_FORMATS
    // The advanced parameter panel on the shipped profiles: the Video and Audio tabs of a video
    // format, and an audio-only format (its Video tab hidden, the Audio tab button centred).
    void formatPanel_data()
    {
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
        QVERIFY(info.has_value());
        QSettingDlg panel;
        panel.setGeometry(40, 40, 520, 130);
        panel.setFormatInfoToCtrl(&*info);
        panel.setVideoQuality(HighQuality);
        if (audioTab)
            panel.OnClickAudio();
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        ScreenshotSheet sheet(&panel);
        shoot(sheet, name);
    }
#endif
};

QTEST_MAIN(tst_Screenshots)
#include "tst_Screenshots.moc"
