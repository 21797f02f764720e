// The main window's road into build/screenshots, at device-pixel ratio 1 (<name>.png) and 2 (<name>@2x.png):
// the window on a fresh start and with a file, the segments marked, its time line, ruler, segment
// buttons, segment list, cut bar and Free Mode rows, and the format panel and chooser it opens.
// To add a case: a private slot that builds the widgets on a stage and calls shoot().

#include <QApplication>
#include <QCursor>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QTranslator>
#include <QtTest/QTest>

#include <memory>
#include <utility>
#include <vector>

#include "QAudioDataWidget.h"
#include "QImageButtonEx.h"
#include "QTextImageButton.h"
#include "ScreenshotSheet.h"
#include "ScreenshotStage.h"
#include "TestWait.h"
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
#include "QVideoCutManageDlg.h"
#include "StripPictures.h"
#include "QVideoSettingXml.h"
#include "QYWMenu.h"
#include "QYWMessageBox.h"
#include "TestEnv.h"
#include "WindowTranslucency.h"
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
#include "QSimpleTimeLine.h"
#include "QVideoConvertItem.h"
#include "QVideoCutManageDlg.h"
#include "YwVideoConvertManager.h"

#include <QSignalSpy>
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
#include "FormatChooserSetUp.h"
#include "FormatWidget.h"
#include "QConverterOperate.h"
#include "QVideoSettingXml.h"
#include "QYWMessageBox.h"
#include "TestEnv.h"
#endif
#ifdef NORVA_SCREENSHOTS_DIALOGS
#include "QInitProject.h"
#endif

using namespace ScreenshotStage;

#ifdef NORVA_SCREENSHOTS_APP
namespace {

// Whether the surface has drawn every picture handed to it, one of them uploaded since it had uploaded
// `before`: then the picture handed over last is the one on screen.
bool drawnSince(const QYWVideoShowWidget* surface, int before)
{
    return surface->pendingFrames() == 0 && surface->state().uploadedFrames > before;
}

// A home folder of its own whose settings name the language; the pointer away from the window.
void freshStartIn(const QString& language)
{
    TestEnv::isolateHome();
    QVideoSettingXml::GetItemValue("Language_item", "Language_Name", language);
    QVideoSettingXml::SetItemValue("Language_item", "Language_Name", language);
    QCursor::setPos(0, 0);
}

// The window shown with the fixture imported through the real import; false when either did not happen.
bool shownWithFile(MainWindow& w)
{
    w.move(40, 40);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w, TestWait::kMs))
        return false;
    // Returns once the import's progress dialog has closed.
    w.addImportFile(QStringList { TestEnv::fixture("h264_aac.mp4") });
    YwVideoConvertManager* items = YwVideoConvertManager::getConvertManagerObject(nullptr);
    return QTest::qWaitFor([&] { return !w.isImporting() && items->GetItemCount() == 1; }, TestWait::kMs);
}

} // namespace
#endif

class tst_ScreenshotsMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ScreenshotStage::composited(); }

#ifdef NORVA_SCREENSHOTS_APP
    // The main window on a fresh start (its settings in a home folder of its own), its menu, and the
    // dialogs it opens, each placed over it as the window places them.
    void mainWindow_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("language");
        QTest::newRow("empty") << "main_window_empty"
                               << "English";
        QTest::newRow("menu") << "main_window_menu"
                              << "English";
        QTest::newRow("menu, German") << "main_window_menu_de"
                                      << "Deutsch";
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
        // A message box, and both windows as an X desktop without a compositing manager shows them: without
        // their shadow margins, square.
        // The menu opened by keys from its button, which keeps its focus mark, and About with the focus on
        // its link, in every language.
        const std::pair<const char*, QString> keyLanguages[]
            = { { "en", "English" }, { "de", "Deutsch" }, { "fr", QString::fromUtf8("Français") },
                  { "ja", QString::fromUtf8("日本語") }, { "zh", QString::fromUtf8("简体中文") } };
        for (const auto& language : keyLanguages) {
            for (const char* state : { "main_window_menu_keys_", "main_window_about_link_" })
                QTest::newRow(qPrintable(state + QLatin1String(language.first)))
                    << state + QLatin1String(language.first) << language.second;
        }
        QTest::newRow("message box") << "main_window_message_box"
                                     << "English";
        QTest::newRow("preferences, no compositing manager") << "main_window_preferences_no_compositor"
                                                             << "English";
        QTest::newRow("message box, no compositing manager") << "main_window_message_box_no_compositor"
                                                             << "English";
    }

    void mainWindow()
    {
        QFETCH(QString, state);
        QFETCH(QString, language);
        TestEnv::isolateHome();
        QVideoSettingXml::GetItemValue("Language_item", "Language_Name", language);
        QVideoSettingXml::SetItemValue("Language_item", "Language_Name", language);
        WindowTranslucency::setAnswer(!state.endsWith("_no_compositor"));
        MainWindow w;
        w.move(40, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        ScreenshotSheet sheet(&w);
        QScopedPointer<QWidget> extra;
        if (state.startsWith("main_window_menu_keys")) {
            QMenu* menu = w.findChild<QYWMenu*>();
            QVERIFY(menu);
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w, TestWait::kMs));
            w.m_btnMenu->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w.windowHandle(), Qt::Key_Down);
            QVERIFY(QTest::qWaitForWindowExposed(menu, TestWait::kMs));
            QVERIFY(w.m_btnMenu->hasFocus());
            sheet.addWindow(menu);
            shoot(sheet, state);
            menu->close();
            return;
        }
        if (state.startsWith("main_window_menu")) {
            QMenu* menu = w.findChild<QYWMenu*>();
            QVERIFY(menu);
            QCursor::setPos(w.m_btnMenu->mapToGlobal(w.m_btnMenu->rect().center()));
            QTest::mouseClick(w.m_btnMenu, Qt::LeftButton);
            QVERIFY(QTest::qWaitForWindowExposed(menu, TestWait::kMs));
            menu->setActiveAction(menu->actions().value(0));
            sheet.addWindow(menu);
            shoot(sheet, state);
            menu->close();
            return;
        }
        if (state.startsWith("main_window_close_question"))
            extra.reset(new QShowCloseDlg(&w));
        else if (state.startsWith("main_window_about"))
            extra.reset(new QAboutDlg(&w));
        else if (state.startsWith("main_window_preferences"))
            extra.reset(new QPreferencesDlg(nullptr));
        if (state.startsWith("main_window_message_box")) {
            auto* box = new QYWMessageBox(&w);
            extra.reset(box);
            box->setButtonStyle(QYWMessageBox::ButtonsYesNo);
            box->setMessageIcon(QYWMessageBox::IconWarning);
            box->setMessage(
                QVideoCutManageDlg::runFailureText("/home/user/Videos/Holiday 2026/beach walk.mp4"));
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box, TestWait::kMs));
            sheet.addWindow(box);
        } else if (extra) {
            auto* dialog = static_cast<QDialog*>(extra.data());
            w.CenterDlg(*dialog);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog, TestWait::kMs));
            if (state.startsWith("main_window_about_link")) {
                dialog->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(dialog, TestWait::kMs));
                auto* link = dialog->findChild<QWidget*>("m_labHome");
                QVERIFY(link);
                link->setFocus(Qt::TabFocusReason);
                QTRY_VERIFY_WITH_TIMEOUT(link->hasFocus(), TestWait::kMs);
            }
            if (state.startsWith("main_window_preferences_convert")) {
                QTextImageButton* convert = static_cast<QPreferencesDlg*>(dialog)->tabButtons().value(1);
                QVERIFY(convert);
                QTest::mouseClick(convert, Qt::LeftButton);
            }
            sheet.addWindow(dialog);
        }
        shoot(sheet, state);
        ScreenshotStage::composited();
    }
#endif

#ifdef NORVA_SCREENSHOTS_APP
    // The main window with a fixture in its player panel and cut bar, as an import leaves them (the player
    // owned apart and lent to the panel; the cut bar showing the file's segment): caught while playing,
    // paused, an audio-only source with its level view, and the cut bar with a cut range.
    void mainWindowWithFile_data()
    {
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
        QPlayObject owner;
        MainWindow w;
        w.move(40, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        const QString path = TestEnv::fixture(fixture);
        QVERIFY(owner.SetVideoFile(path, 0, 0));
        QVERIFY(w.m_videoPlayDlg->SetVideoPlay(path, owner.m_player));
        w.m_videoPlayDlg->SoundValueChange(0.5);
        const uint64_t duration = NcGetDuration_Player(owner.m_player);
        YwVideoConvertItem item;
        item.m_duration = duration;
        if (name == "cut_bar_in_main_window") {
            item.placeCut(duration / 5, duration * 7 / 10);
        }
        w.m_videoCutToolbar->setCtrlEnable(true);
        w.m_videoCutToolbar->setVideoItemInfo(&item);

        ScreenshotSheet sheet(&w);
        auto* surface = w.m_videoPlayDlg->findChild<QYWVideoShowWidget*>();
        if (fixture.endsWith(".m4a")) {
            QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(owner.m_player) > 800000, TestWait::kMs);
            QVERIFY(w.m_videoPlayDlg->findChild<QAudioDataWidget*>()->isVisible());
            // The view draws a block once: hand it the playing sound again before each render.
            sheet.setBeforeRender([&w] {
                QTest::qWait(60);
                w.m_videoPlayDlg->OnAudioDataTime();
            });
        } else if (name == "main_window_playing") {
            QVERIFY(surface);
            QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(owner.m_player) > 1500000, TestWait::kMs);
            // Playing on: a picture on screen, whichever it is.
            QTRY_VERIFY_WITH_TIMEOUT(drawnSince(surface, 0), TestWait::kMs);
            QVERIFY(w.m_videoPlayDlg->findChild<QWidget*>("m_btnPause")->isVisible());
        } else {
            QVERIFY(surface);
            w.m_videoPlayDlg->OnBtnPause();
            const int before = surface->state().uploadedFrames;
            // As a drop of the play thumb at 42 % leaves them: thumb there, player and label moved. The
            // panel seeks on a worker of its own; once it has finished, the seek's picture is handed over.
            w.m_videoCutToolbar->videoPlayPro(42.0);
            w.m_videoPlayDlg->PlayProValueChange(0.42);
            QTRY_VERIFY_WITH_TIMEOUT(!w.m_videoPlayDlg->isSeeking() && drawnSince(surface, before), TestWait::kMs);
        }
        shoot(sheet, name);
        w.m_videoPlayDlg->OnBtnStop();
        w.m_videoCutToolbar->resetCutDlg();
    }
#endif

#ifdef NORVA_SCREENSHOTS_APP
    // The road a user takes: a fixture imported through the real import, three segments marked with
    // the cut bar and Add Segment, and the segment list open, in Free Mode (rows) and in Simple Mode
    // (the time line over the file's own film strip); the rows' and the cut bar's captions in every
    // language. In Simple Mode, in every language too, the time line holding the focus after Left: the
    // middle segment selected, with the focus mark, and the cut bar showing it.
    void mainWindowSegments_data()
    {
        QTest::addColumn<bool>("simple");
        QTest::addColumn<bool>("focus");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::newRow("free mode, German") << false << false << "main_window_segments_free_de"
                                           << "Deutsch";
        QTest::newRow("free mode, French")
            << false << false << "main_window_segments_free_fr" << QString::fromUtf8("Français");
        QTest::newRow("free mode, Japanese")
            << false << false << "main_window_segments_free_ja" << QString::fromUtf8("日本語");
        QTest::newRow("free mode, Chinese")
            << false << false << "main_window_segments_free_zh" << QString::fromUtf8("简体中文");
        const std::pair<const char*, QString> focusIn[] = { { "de", "Deutsch" },
            { "fr", QString::fromUtf8("Français") }, { "ja", QString::fromUtf8("日本語") },
            { "zh", QString::fromUtf8("简体中文") }, { "en", "English" } };
        for (const auto& language : focusIn) {
            const QString name = QString("main_window_segments_simple_focus_%1").arg(language.first);
            QTest::newRow(qPrintable(name)) << true << true << name << language.second;
        }
        // English last, as the cases after these expect.
        QTest::newRow("free mode") << false << false << "main_window_segments_free"
                                   << "English";
        QTest::newRow("simple mode") << true << false << "main_window_segments_simple"
                                     << "English";
    }

    void mainWindowSegments()
    {
        QFETCH(bool, simple);
        QFETCH(bool, focus);
        QFETCH(QString, name);
        QFETCH(QString, language);
        freshStartIn(language);
        QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N");
        QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", simple ? "Y" : "N");
        AttributeSetting::createShared();
        YwVideoConvertManager* items = YwVideoConvertManager::getConvertManagerObject(nullptr);
        {
            MainWindow w;
            QVideoCutManageDlg* list = w.m_videoItemDlg;
            StripPictures strip(list);
            QVERIFY(shownWithFile(w));
            const uint64_t second = 1000000;
            const uint64_t ranges[][2] = { { 1, 3 }, { 4, 6 }, { 7, 9 } };
            for (int i = 0; i < 3; ++i) {
                if (i > 0) {
                    auto* add = list->findChild<QWidget*>("m_btnAddItem");
                    QVERIFY(add && add->isEnabled());
                    QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
                    QTRY_COMPARE_WITH_TIMEOUT(items->GetItemCount(), i + 1, TestWait::kMs);
                }
                w.EndTimeChange(ranges[i][1] * second);
                w.StartTimeChange(ranges[i][0] * second);
            }
            if (!list->IsShowItem())
                list->OnBtnShowList();
            if (simple)
                QTRY_VERIFY_WITH_TIMEOUT(strip.count() >= 10, TestWait::kMs);
            else
                QCOMPARE(list->rows().size(), 3);
            w.m_videoPlayDlg->OnBtnPause();
            // Still, with the picture it stands at on screen.
            auto* surface = w.m_videoPlayDlg->findChild<QYWVideoShowWidget*>();
            QVERIFY(surface);
            QTRY_VERIFY_WITH_TIMEOUT(!w.m_videoPlayDlg->isSeeking() && drawnSince(surface, 0), TestWait::kMs);
            if (focus) {
                // The time line takes the focus as Tab gives it; Left selects the middle segment.
                w.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w, TestWait::kMs));
                QSimpleTimeLine* line = list->timeLine();
                line->setFocus(Qt::TabFocusReason);
                QTRY_VERIFY_WITH_TIMEOUT(line->hasFocus(), TestWait::kMs);
                const int shown = surface->state().uploadedFrames;
                QTest::keyClick(w.windowHandle(), Qt::Key_Left);
                QTRY_COMPARE_WITH_TIMEOUT(list->getSelectItem(), list->rows().value(1), TestWait::kMs);
                // The player went to the segment's start: its picture is on screen.
                QTRY_VERIFY_WITH_TIMEOUT(
                    !w.m_videoPlayDlg->isSeeking() && drawnSince(surface, shown), TestWait::kMs);
            }
            shoot(ScreenshotSheet(&w), name);
            w.m_videoPlayDlg->OnBtnStop();
        }
        items->ClearItems();
        QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N");
    }

    // The focus mark where Tab brings it in the main window with a file: on a transport button (Play),
    // on the cut bar's button that sets the segment's start, in each language; and, in English, on the
    // position bar, the volume slider and the segment list's toggle.
    void mainWindowFocus_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        const std::pair<const char*, QString> languages[] = { { "de", "Deutsch" },
            { "fr", QString::fromUtf8("Français") }, { "ja", QString::fromUtf8("日本語") },
            { "zh", QString::fromUtf8("简体中文") }, { "en", "English" } };
        // row_down: the second of three segment rows, made current by Down from the first row's Edit;
        // segment_button: the current segment's numbered button, checked, in the collapsed list.
        const std::pair<const char*, const char*> everywhere[]
            = { { "m_btnPlay", "play" }, { "m_btnStartSet", "set_start" }, { "row_down", "row_down" },
                  { "segment_button", "segment_button" } };
        for (const auto& language : languages) {
            for (const auto& control : everywhere) {
                const QString name = QString("main_window_focus_%1_%2").arg(control.second, language.first);
                QTest::newRow(qPrintable(name)) << control.first << name << language.second;
            }
        }
        // English last, as the cases after these expect.
        const std::pair<const char*, const char*> inEnglish[] = { { "m_TrimDSlider", "position_bar" },
            { "m_soundSlider", "volume" }, { "m_btnHideList", "list_toggle" } };
        for (const auto& control : inEnglish) {
            const QString name = QString("main_window_focus_%1_en").arg(control.second);
            QTest::newRow(qPrintable(name)) << control.first << name << "English";
        }
    }

    void mainWindowFocus()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, language);
        freshStartIn(language);
        AttributeSetting::createShared();
        {
            MainWindow w;
            QVERIFY(shownWithFile(w));
            w.m_videoPlayDlg->OnBtnPause();
            auto* surface = w.m_videoPlayDlg->findChild<QYWVideoShowWidget*>();
            QVERIFY(surface);
            QTRY_VERIFY_WITH_TIMEOUT(!w.m_videoPlayDlg->isSeeking() && drawnSince(surface, 0), TestWait::kMs);
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w, TestWait::kMs));
            QWidget* focused = nullptr;
            if (control == "row_down") {
                w.OnBtnAddItem();
                w.OnBtnAddItem();
                const QList<QVideoConvertItem*>& rows = w.m_videoItemDlg->rows();
                QCOMPARE(rows.size(), 3);
                // The first row's Edit, given the focus as its row is clicked: Tab would go on to the start
                // time of a row it makes current.
                rows.first()->findChild<QWidget*>("m_btnEdit")->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(w.windowHandle(), Qt::Key_Down);
                QTRY_COMPARE_WITH_TIMEOUT(w.m_videoItemDlg->getSelectItem(), rows.at(1), TestWait::kMs);
                focused = rows.at(1)->findChild<QWidget*>("m_btnEdit");
            } else if (control == "segment_button") {
                w.OnBtnAddItem();
                w.OnBtnAddItem();
                QVideoCutManageDlg* list = w.m_videoItemDlg;
                if (list->IsShowItem())
                    list->OnBtnHideList();
                QCOMPARE(list->buttonList()->getItemCount(), 3);
                for (QTextImageButton* button : list->buttonList()->findChildren<QTextImageButton*>()) {
                    if (button->checkState())
                        focused = button;
                }
                QVERIFY(focused && focused->isVisible());
                focused->setFocus(Qt::TabFocusReason);
            } else {
                focused = w.findChild<QWidget*>(control);
                QVERIFY(focused && focused->isVisible());
                focused->setFocus(Qt::TabFocusReason);
            }
            QTRY_VERIFY_WITH_TIMEOUT(focused->hasFocus(), TestWait::kMs);
            shoot(ScreenshotSheet(&w), name);
            w.m_videoPlayDlg->OnBtnStop();
        }
        YwVideoConvertManager::getConvertManagerObject(nullptr)->ClearItems();
    }
#endif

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
        QVERIFY(QTest::qWaitForWindowExposed(&panel, TestWait::kMs));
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
        QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
        line->setSliderButtonImageAndPos(res("/image/CutListDlg/btn_silder_proess.png"), 4);
        line->setTime(10000000ULL);
        line->setImageCount(10);
        for (int i = 0; i < 10; ++i)
            line->setImageList(filmPicture(i));
        line->addTrimTime({ 0.05f, 0.25f, 0.2f, 0.0f, 1.0f });
        line->addTrimTime({ 0.35f, 0.6f, 0.25f, 0.0f, 1.0f });
        line->addTrimTime({ 0.7f, 0.92f, 0.22f, 0.0f, 1.0f });
        line->selectedTimeItemIndex(1);
        line->setProgressValue(0.45);
        ScreenshotSheet sheet(w.data());
        shoot(sheet, "time_line_segments");
    }

    // The ruler alone, at 10 s (1 s steps) and at one hour (10 min steps).
    void timeRuler()
    {
        QScopedPointer<QWidget> w(stage(QSize(640, 120)));
        const unsigned long long durations[] = { 10000000ULL, 3600000000ULL };
        const char* names[] = { "10 s", "1 h" };
        for (int i = 0; i < 2; ++i) {
            caption(w.data(), QString::fromLatin1(names[i]), 16, 8 + i * 56);
            auto* ruler = new QTimeControl(w.data());
            ruler->setTextColor(QColor(222, 222, 222));
            ruler->setLineColor(QColor(119, 119, 119));
            ruler->setGeometry(16, 24 + i * 56, 600, 37);
            ruler->setTime(durations[i]);
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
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
            for (int n = 0; n < counts[i]; ++n)
                bar->addBtnItem(n == counts[i] - 1);
            if (i == 0)
                bar->setCurrItem(1);
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
        ScreenshotSheet sheet(w.data());
        shoot(sheet, "segment_buttons");
    }
#endif
#ifdef NORVA_SCREENSHOTS_SEGMENTS
    // The segment list panel as the main window holds it: three segments in Free Mode, on the Simple
    // Mode time line over its film strip, and collapsed while a run converts them.
    void segmentList_data()
    {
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
        list->ClearItems();
        QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N");
        QVideoSettingXml::SetItemValue(
            "LISTMODEL_ITEM", "ListModel_Line", state == "simple_mode" ? "Y" : "N");
        // Collapsed, the panel is its header band only.
        QScopedPointer<QWidget> w(stage(QSize(980, state == "converting" ? 50 : 245)));
        {
            QVideoCutManageDlg panel(w.data());
            panel.setGeometry(0, 0, 980, 245);
            const uint64_t duration = 600000000;
            panel.setLineTime(duration);
            if (state != "converting")
                panel.OnBtnShowList();
            const uint64_t ranges[][2]
                = { { 20000000, 140000000 }, { 200000000, 330000000 }, { 410000000, 520000000 } };
            for (int i = 0; i < 3; ++i) {
                auto* item = new YwVideoConvertItem;
                item->m_duration = duration;
                item->placeCut(ranges[i][0], ranges[i][1]);
                item->m_bSelected = i == 1;
                item->setCoverImage(new QImage(filmPicture(3 * i + 1)));
                item->setIndex(list->addConverItem(item, -1));
                panel.addConvertItem(item);
                if (state == "simple_mode") {
                    // The cut bar's Set End, as the main window passes it on.
                    item->placeCut(item->trimStart(), ranges[i][1]);
                    panel.lineEndTimeChange(double(ranges[i][1]) / double(duration));
                }
            }
            panel.OnClickItem(1);
            if (state == "simple_mode") {
                panel.timeLine()->setImageCount(10);
                for (int i = 0; i < 10; ++i)
                    panel.lineImage(filmPicture(i), int(panel.getFileID()));
                panel.videoPlayPro(42);
            }
            if (state == "converting") {
                panel.setConvertState(true);
                panel.ConverterPro(42);
                panel.findChild<QImageButtonEx*>("m_btnOpen")->addItemCount();
            }
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
            shoot(ScreenshotSheet(w.data()), "segment_list_" + state);
        }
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
        // Stop taken, the run still ending.
        QTest::newRow("stopping") << "stopping";
    }

    void cutBar()
    {
        QFETCH(QString, state);
        YwVideoConvertItem item;
        item.m_duration = 754000000;
        item.placeCut(151200000, 512345000);
        QVideoCutDlg bar;
        bar.setGeometry(40, 40, 900, 110);
        if (state != "empty") {
            bar.OnStopTrim();
            bar.setCtrlEnable(true);
            bar.setVideoItemInfo(&item);
            bar.TrimDSliderEnable(true);
            bar.videoPlayPro(33.5);
        }
        if (state == "segment_playing")
            bar.OnBtnTrim();
        if (state == "converting" || state == "stopping")
            bar.IsStartConverterSet(true);
        if (state == "stopping")
            bar.showConvertStopping();
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar, TestWait::kMs));
        shoot(ScreenshotSheet(&bar), "cut_bar_" + state);
    }

    // Three Free Mode rows in the list's dark area: selected, under the mouse and normal, each with and
    // without a thumbnail; in English and with the longest captions, German and Japanese.
    void freeModeRows_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << "de";
        QTest::newRow("Japanese") << "ja";
    }

    void freeModeRows()
    {
        QFETCH(QString, translation);
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        AttributeSetting::createShared();
        QScopedPointer<QWidget> w(stage(QSize(760, 6 * 50 + 10)));
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, QColor(32, 32, 32));
        w->setPalette(palette);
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
        std::vector<std::unique_ptr<YwVideoConvertItem>> items;
        const CListItemWgt::QConvertMouseState states[]
            = { CListItemWgt::MouseSelected, CListItemWgt::MouseOver, CListItemWgt::MouseNormal };
        for (int i = 0; i < 6; ++i) {
            auto item = std::make_unique<YwVideoConvertItem>();
            item->m_duration = 600000000;
            item->placeCut(uint64_t(40000000) * (i + 1), uint64_t(40000000) * (i + 1) + 150000000);
            item->m_bSelected = i % 3 == 0;
            if (i < 3)
                item->setCoverImage(new QImage(thumbnail));
            auto* row = new QVideoConvertItem(w.data());
            row->setGeometry(5, 5 + 50 * i, 750, 48);
            row->setVideoItemInfo(item.get());
            row->setMouseState(states[i % 3]);
            row->ClickSelectChange(states[i % 3] == CListItemWgt::MouseSelected);
            items.push_back(std::move(item));
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
        shoot(ScreenshotSheet(w.data()),
            translation.isEmpty() ? QStringLiteral("free_mode_rows") : "free_mode_rows_" + translation);
    }
#endif

#ifdef NORVA_SCREENSHOTS_FORMATS
    // The format chooser (one per process, as in the application), set up as the main window does
    // at start-up, in an isolated HOME: a pressed tile, the advanced panel open, High-Speed mode
    // compact and with its formats shown, the languages whose captions are sized apart, and the
    // focus mark of its keys in each language.
    void formatChooser_data()
    {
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
        // Reached by Tab: the mark on the category row's chosen tab, on the tile under the key cursor
        // (moved off the chosen one, which shows its own blue edge), on the preset combo and on the first
        // combo of the open parameter panel.
        const struct
        {
            const char* language;
            const char* translation;
        } languages[] = { { "English", "" }, { "German", "de" }, { "French", "fr" }, { "Japanese", "ja" },
            { "Chinese", "zh_CN" } };
        for (const auto& l : languages) {
            const QString suffix = *l.translation ? QString("_") + l.translation : QString();
            for (const char* on : { "categories", "tiles", "preset", "parameters" }) {
                const QString state = QString("format_chooser_focus_%1%2").arg(QLatin1String(on), suffix);
                QTest::newRow(qPrintable(state)) << state << QString::fromLatin1(l.language)
                                                 << QString::fromLatin1(l.translation);
            }
        }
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
        const bool highSpeed = state.contains("highspeed");
        FormatWidget* chooser = setUpFormatChooser(highSpeed, state.endsWith("shown"));
        chooser->setDefaultQuality(HighQuality);
        chooser->move(100, 100);
        chooser->show();
        QVERIFY(QTest::qWaitForWindowExposed(chooser, TestWait::kMs));
        const bool focus = state.contains("_focus_");
        if (!highSpeed && !focus) {
            FormatItem* tile = chooser->m_formatItemDlg->items().at(2);
            QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, 20));
        }
        if (focus) {
            // The mark shows only while the chooser is the active window; the one chooser of the process
            // comes back without the platform telling the application.
            chooser->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(chooser, TestWait::kMs));
            if (QApplication::activeWindow() != chooser)
                QApplication::setActiveWindow(chooser);
            chooser->setFocus(Qt::OtherFocusReason);
            const bool tiles = state.contains("tiles");
            QWidget* stop = chooser->m_btnCategoriesWgt;
            if (tiles) {
                stop = chooser->m_formatItemDlg;
            } else if (state.contains("_preset")) {
                stop = chooser->m_cmbQuality;
            } else if (state.contains("_parameters")) {
                chooser->OnShowSettingDlg(true);
                QTRY_COMPARE_WITH_TIMEOUT(
                    chooser->m_settingDlg->geometry(), QRect(36, 275, 556, 130), TestWait::kMs);
                stop = chooser->m_settingDlg->findChild<QWidget*>("m_cmbVEncoder");
            }
            // Tab as the user does, from the chooser itself through the stops before it.
            for (int i = 0; i < 30 && QApplication::focusWidget() != stop; ++i)
                QTest::keyClick(chooser->windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), stop);
            if (tiles) {
                QTest::keyClick(chooser->windowHandle(), Qt::Key_Right);
                QTest::keyClick(chooser->windowHandle(), Qt::Key_Down);
            }
        }
        if (state.endsWith("panel")) {
            chooser->OnShowSettingDlg(true);
            QTRY_COMPARE_WITH_TIMEOUT(chooser->m_settingDlg->geometry(), QRect(36, 275, 556, 130), TestWait::kMs);
        }
        shoot(ScreenshotSheet(chooser), state);
        chooser->setFocus(Qt::OtherFocusReason);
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
        FormatWidget* chooser = setUpFormatChooser(true, false);
        chooser->move(100, 100);
        chooser->show();
        QVERIFY(QTest::qWaitForWindowExposed(chooser, TestWait::kMs));
        bool shot = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            ScreenshotSheet sheet(chooser);
            sheet.addWindow(box);
            shoot(sheet, "format_chooser_attention_note");
            shot = true;
            box->done(0);
        });
        poll.start();
        QTest::mouseClick(chooser->m_btnLosslessShow, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(shot);
        chooser->OnClickLosslessHidden();
        chooser->hide();
    }
#endif
};

QTEST_MAIN(tst_ScreenshotsMainWindow)
#include "tst_ScreenshotsMainWindow.moc"
