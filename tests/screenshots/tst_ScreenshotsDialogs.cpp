// The application dialogs into build/screenshots, at device-pixel ratio 1 (<name>.png) and 2
// (<name>@2x.png): loading, close question, about, web page, drop target, the message boxes of its
// answers and the preferences. To add a case: a private slot that shows the dialog and calls shoot().

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTranslator>
#include <QtTest/QTest>

#include "QTextImageButton.h"
#include "ScreenshotSheet.h"
#include "ScreenshotStage.h"
#include "TestWait.h"
#include "qSliderCtrl.h"
#ifdef NORVA_SCREENSHOTS_DIALOGS
#include <QSignalSpy>

#include "AdWebDlg.h"
#include "ConvertWidget.h"
#include "DesktopOpener.h"
#include "GeneralWidget.h"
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
#ifdef NORVA_SCREENSHOTS_APP
#include "QVideoCutManageDlg.h"
#endif

using namespace ScreenshotStage;

class tst_ScreenshotsDialogs : public QObject
{
    Q_OBJECT

private slots:
    // The application installs its font substitutions at start-up (the main window does), before any of
    // these windows opens: without them the designers' families fall back to another face.
    void initTestCase()
    {
        ScreenshotStage::composited();
#ifdef NORVA_SCREENSHOTS_DIALOGS
        QInitProject::substituteFonts();
#endif
    }

#ifdef NORVA_SCREENSHOTS_DIALOGS
    // The application dialogs, on a settings store of their own.
    void appDialogs_loading_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << "de";
        QTest::newRow("French") << "fr";
        QTest::newRow("Japanese") << "ja";
        QTest::newRow("Chinese") << "zh_CN";
    }

    void appDialogs_loading()
    {
        QFETCH(QString, translation);
        TestEnv::isolateHome();
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        QLoadingDlg dlg;
        dlg.move(40, 40);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
        dlg.setAddFilePath(QStringLiteral("/home/user/Videos/Holiday 2026/beach walk at sunset.mp4"));
        dlg.setAddCount(QStringLiteral("2/5"));
        dlg.setProgressVale(40);
        shoot(ScreenshotSheet(&dlg),
            translation.isEmpty() ? QStringLiteral("dialog_loading_import")
                                  : "dialog_loading_import_" + translation);
    }

    // The close question and the About box in each language.
    void appDialogs_closeAndAbout_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << "de";
        QTest::newRow("French") << "fr";
        QTest::newRow("Japanese") << "ja";
        QTest::newRow("Chinese") << "zh_CN";
    }

    void appDialogs_closeAndAbout()
    {
        QFETCH(QString, translation);
        TestEnv::isolateHome();
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        const QString suffix = translation.isEmpty() ? QString() : "_" + translation;
        {
            QShowCloseDlg dlg;
            dlg.move(40, 40);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
            shoot(ScreenshotSheet(&dlg), "dialog_close_question" + suffix);
        }
        QAboutDlg dlg;
        dlg.move(40, 40);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
        shoot(ScreenshotSheet(&dlg), "dialog_about" + suffix);
    }

    // The web page dialog while its page comes in (the bar at the bottom, the buttons off), and on the
    // page shipped with the application after the remote one failed.
    void appDialogs_webPage_data()
    {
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
        QConverterOperate::setLanguageType(language);
        const QUrl localPage = AdWebDlg::localPage();
        QConverterOperate::setLanguageType("English");
        PageServer server;
        // Loading: the headers and half the page, then nothing more. Otherwise a missing page.
        if (loading) {
            PageServer::Answer half;
            half.headers << qMakePair(QByteArray("Content-Type"), QByteArray("text/html"));
            half.body = QByteArray(4000, ' ');
            half.stallAfter = 2000;
            server.answers["/appad/"] = half;
        }
        AdWebDlg dlg;
        dlg.setPages(server.url("/appad/"), localPage);
        QSignalSpy finished(dlg.webView(), &MacWebView::loadFinished);
        dlg.move(40, 40);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
        if (loading) {
            QTRY_VERIFY_WITH_TIMEOUT(
                dlg.findChild<qSliderCtrl*>("m_progressBar")->getValue() > 0, TestWait::kMs);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, TestWait::kMs);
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
        hint->setStyleSheet(QStringLiteral(
            "QLabel { color: rgb(235,235,235); border: 2px dashed rgb(120,120,120); margin: 12px; }"));
        auto* target = new QDragDropWgt(&host);
        target->setGeometry(host.rect());
        host.move(40, 40);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host, TestWait::kMs));
        QVERIFY(target->acceptDrops());
        shoot(ScreenshotSheet(&host), "widget_drop_target");
    }

    // The answers the application gives where nothing else would tell the user: the update check, links
    // and folders the desktop cannot open, a run whose source cannot be read.
    void appDialogs_answers_data()
    {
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
        QVERIFY(installLanguage(translator, translation));
        // As the main window sets the application up: the box's margins and band heights with its style.
        QInitProject::InitProject(nullptr);
        QString text;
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
        QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::kMs));
        shoot(ScreenshotSheet(&box), QTest::currentDataTag());
    }

    // Each page in each language at the size the dialog opens with, and the language list open.
    void appDialogs_preferences_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("languageList");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("translation");
        // Tab presses after the page shows, from the dialog itself: the focused control's mark.
        QTest::addColumn<int>("tabs");
        QTest::newRow("language list") << 0 << true << "dialog_preferences_language_list"
                                       << "English" << QString() << 0;
        QTest::newRow("focus on a choice") << 0 << false << "dialog_preferences_general_focus" << "English"
                                           << QString() << 5;
        QTest::newRow("focus on a button") << 1 << false << "dialog_preferences_convert_focus" << "English"
                                           << QString() << 3;
        QTest::newRow("focus on the page list, Convert")
            << 1 << false << "dialog_preferences_pages_focus_convert" << "English" << QString() << 1;
        const struct
        {
            const char* language;
            const char* translation;
            const char* suffix;
        } languages[] = { { "English", "", "" }, { "German", "de", "_de" }, { "French", "fr", "_fr" },
            { "Japanese", "ja", "_ja" }, { "Chinese", "zh_CN", "_zh_CN" } };
        for (const auto& l : languages) {
            for (int tab : { 0, 1 }) {
                const QString name = QString("dialog_preferences_%1%2")
                                         .arg(tab == 0 ? "general" : "convert", QLatin1String(l.suffix));
                QTest::newRow(qPrintable(name)) << tab << false << name << QString::fromLatin1(l.language)
                                                << QString::fromLatin1(l.translation) << 0;
            }
            // The first Tab: the page list, marked on the chosen page's tab.
            const QString pages = QString("dialog_preferences_pages_focus%1").arg(QLatin1String(l.suffix));
            QTest::newRow(qPrintable(pages)) << 0 << false << pages << QString::fromLatin1(l.language)
                                             << QString::fromLatin1(l.translation) << 1;
        }
    }

    void appDialogs_preferences()
    {
        QFETCH(int, tab);
        QFETCH(bool, languageList);
        QFETCH(QString, name);
        QFETCH(QString, language);
        QFETCH(QString, translation);
        QFETCH(int, tabs);
        TestEnv::isolateHome();
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        QConverterOperate::setLanguageType(language);
        QPreferencesDlg dlg;
        dlg.convertPage()->SetOutPath(
            QStringLiteral("/home/user/Documents/Marloven Free Snipwell/Converted/"));
        dlg.move(40, 40);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
        QTest::mouseClick(dlg.tabButtons().at(tab), Qt::LeftButton);
        // The click gave the page list the focus: back on the dialog, as at its opening, so that only the
        // cases that press Tab show a mark, counted from there.
        dlg.setFocus(Qt::OtherFocusReason);
        // The page area lays out again after the switch; every page fits without a scroll bar.
        auto* area = dlg.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        QTRY_VERIFY((tab == 0 ? static_cast<QWidget*>(dlg.generalPage()) : dlg.convertPage())->isVisible());
        QTRY_COMPARE(area->verticalScrollBar()->maximum(), 0);
        QVERIFY(!area->verticalScrollBar()->isVisible());
        if (tabs > 0) {
            // The mark shows only while the dialog is the active window.
            dlg.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dlg, TestWait::kMs));
            for (int i = 0; i < tabs; ++i)
                QTest::keyClick(dlg.windowHandle(), Qt::Key_Tab);
        }
        ScreenshotSheet sheet(&dlg);
        auto* combo = dlg.findChild<QComboBox*>(QStringLiteral("m_cmbLan"));
        if (languageList) {
            combo->showPopup();
            QTRY_VERIFY(combo->view()->window()->isVisible());
            sheet.addWindow(combo->view()->window());
        }
        shoot(sheet, name);
        combo->hidePopup();
        QConverterOperate::setLanguageType("English");
    }
#endif
};

QTEST_MAIN(tst_ScreenshotsDialogs)
#include "tst_ScreenshotsDialogs.moc"
