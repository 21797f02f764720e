// The main window's menus, close behaviour and language: the close question and its stored answer,
// quitting while converting, the web links, switching languages and the Preferences round trip.

#include "ConversionRun.h"
#include "DesktopOpener.h"
#include "FeedServer.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QConverterObject.h"
#include "QConverterOperate.h"
#include "QIAnyUtil.h"
#include "QPreferencesDlg.h"
#include "QVideoSettingXml.h"
#include "QYWMenu.h"
#include "QYWMessageBox.h"
#include "QYWUpdater.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <QtTest/QTest>

using namespace MainWindowTestSupport;

namespace {

QAction* action(MainWindow& w, const QString& text)
{
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

QString translated(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Stands in for the desktop while alive: records what it is asked to open and answers with `takes`.
struct FakeDesktop
{
    explicit FakeDesktop(bool takes)
    {
        DesktopOpener::setOpener([this, takes](const QUrl& url) {
            urls << url;
            return takes;
        });
    }
    ~FakeDesktop() { DesktopOpener::setOpener({}); }
    QList<QUrl> urls;
};

// Closes the window by the title bar's close button, or as the window manager does (its close button,
// Alt+F4): a close event from the window system.
void closeWindow(MainWindow& w, bool windowManager)
{
    if (windowManager)
        w.windowHandle()->close();
    else
        QTest::mouseClick(w.m_btnClose, Qt::LeftButton);
}

// A real run of the whole fixture in the window's segment list: it is still at work when this returns.
void startRun(MainWindow& w, const QString& outputRoot)
{
    QConverterOperate::setConverterPath(outputRoot + "/root/");
    QString path = TestEnv::fixture("h264_aac.mp4");
    YwVideoConvertManager* list = YwVideoConvertManager::getConvertManagerObject(nullptr);
    YwVideoConvertItem* item = list->CreateConvertItemInfo(&path, -1, false);
    QVERIFY(item);
    w.m_videoItemDlg->addConvertItem(item);
    // The source's own folder under the root, as an import sets it.
    QConverterOperate::setAdjustFileName(item->m_videoName, item->m_fileExt);
    w.m_videoItemDlg->OnConvert();
    QVERIFY(MainWindow::isConverting());
    QVERIFY(w.m_videoItemDlg->conversionRun()->isRunning());
}

} // namespace

// Receives the links the window hands to the desktop.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

class tst_MainWindowMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init() { freshHome(); }

    // (the road, stored isShowRemind, stored bIsCloseDlg, the answer given) -> (what happens, keys
    // afterwards). The window manager's close (its button, Alt+F4) takes the title bar's road.
    void closeRoads_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::addColumn<QString>("remind");
        QTest::addColumn<QString>("closeChoice");
        QTest::addColumn<QString>("choice"); // "exit", "min" or "" (leave the preset)
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("outcome"); // "quit", "minimise" or "nothing"
        QTest::addColumn<QString>("remindAfter");
        QTest::addColumn<QString>("closeAfter");

        struct Row
        {
            const char* name;
            const char* remind;
            const char* closeChoice;
            const char* choice;
            bool tick;
            bool ok;
            bool asked;
            const char* outcome;
            const char* remindAfter;
            const char* closeAfter;
        };
        const Row rows[] = {
            { "first close, exit", "Y", "Y", "exit", false, true, true, "quit", "Y", "Y" },
            { "first close, minimise", "Y", "Y", "min", false, true, true, "minimise", "Y", "N" },
            { "preset minimise kept", "Y", "N", "", false, true, true, "minimise", "Y", "N" },
            { "preset y is not Y", "Y", "y", "", false, true, true, "minimise", "Y", "N" },
            { "exit, don't ask again", "Y", "N", "exit", true, true, true, "quit", "N", "Y" },
            { "minimise, don't ask again", "Y", "Y", "min", true, true, true, "minimise", "N", "N" },
            { "cancelled", "Y", "Y", "min", true, false, true, "nothing", "Y", "Y" },
            { "silent exit", "N", "Y", "", false, false, false, "quit", "N", "Y" },
            { "silent minimise", "N", "N", "", false, false, false, "minimise", "N", "N" },
            { "silent, other value minimises", "N", "x", "", false, false, false, "minimise", "N", "x" },
        };
        for (bool windowManager : { false, true }) {
            for (const Row& r : rows) {
                QTest::addRow("%s: %s", windowManager ? "window manager" : "close button", r.name)
                    << windowManager << r.remind << r.closeChoice << r.choice << r.tick << r.ok << r.asked
                    << r.outcome << r.remindAfter << r.closeAfter;
            }
        }
    }

    void closeRoads()
    {
        QFETCH(bool, windowManager);
        QFETCH(QString, remind);
        QFETCH(QString, closeChoice);
        QFETCH(QString, choice);
        QFETCH(bool, tick);
        QFETCH(bool, ok);
        QFETCH(bool, asked);
        QFETCH(QString, outcome);
        QFETCH(QString, remindAfter);
        QFETCH(QString, closeAfter);

        seed("REMIND_ITEM", "isShowRemind", remind);
        seed("CLOSE_ITEM", "bIsCloseDlg", closeChoice);
        MainWindow w;
        w.move(60, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));

        bool shown = false;
        QPoint shownAt;
        QSize shownSize;
        ModalDriver driver([&](QWidget* dialog) {
            shown = true;
            shownAt = dialog->pos();
            shownSize = dialog->size();
            if (choice == "exit")
                QTest::mouseClick(
                    dialog->findChild<QWidget*>("m_radioClose"), Qt::LeftButton, {}, QPoint(5, 8));
            else if (choice == "min")
                QTest::mouseClick(
                    dialog->findChild<QWidget*>("m_radioMin"), Qt::LeftButton, {}, QPoint(5, 8));
            if (tick)
                QTest::mouseClick(dialog->findChild<QWidget*>("m_chkNote"), Qt::LeftButton, {}, QPoint(5, 8));
            if (ok)
                QTest::mouseClick(dialog->findChild<QWidget*>("m_btnOk"), Qt::LeftButton);
            else
                dialog->close();
        });
        closeWindow(w, windowManager);
        QTest::qWait(20);

        QCOMPARE(shown, asked);
        if (asked)
            QCOMPARE(shownAt, MainWindow::centredPosition(w.geometry(), shownSize));
        if (outcome == "quit") {
            QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), TestWait::kMs);
        } else if (outcome == "minimise") {
            QTRY_VERIFY_WITH_TIMEOUT(w.isMinimized(), TestWait::kMs);
            QVERIFY(w.isVisible());
        } else {
            QVERIFY(w.isVisible());
            QVERIFY(!w.isMinimized());
        }
        QCOMPARE(stored("REMIND_ITEM", "isShowRemind"), remindAfter);
        QCOMPARE(stored("CLOSE_ITEM", "bIsCloseDlg"), closeAfter);
        if (!asked) {
            // Nothing was left waiting for a dialog that never came.
            QTest::qWait(20);
        }
    }

    // The segment list is told to stop and the window goes only once the run has ended; the window
    // manager's close follows the stored answer as the close button does.
    void quitWhileConvertingStopsTheRunFirst_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("close button") << false;
        QTest::newRow("window manager") << true;
    }

    void quitWhileConvertingStopsTheRunFirst()
    {
        QFETCH(bool, windowManager);
        seed("REMIND_ITEM", "isShowRemind", "N");
        seed("CLOSE_ITEM", "bIsCloseDlg", "Y");
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QTemporaryDir out;
        MessageBoxAnswerer boxes;
        STEP(startRun(w, out.path()));
        const QString folder = QConverterOperate::getOutputDir();
        QVERIFY(QFileInfo(folder).isDir());

        QList<bool> visibleAtEnd;
        connect(w.m_videoItemDlg, &QVideoCutManageDlg::emitIsStartConverter, this, [&](bool start) {
            if (!start)
                visibleAtEnd << w.isVisible();
        });
        closeWindow(w, windowManager);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), TestWait::kMs);
        QCOMPARE(visibleAtEnd.value(0), true);
        QVERIFY(!MainWindow::isConverting());
        QVERIFY(w.m_videoItemDlg->converterObject()->stopAsked());
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
        QCOMPARE(boxes.texts(), QStringList());
        w.m_videoItemDlg->ActionDeleteALL();
    }

    // A run whose end reaches the window late keeps the window until it does.
    void quitWaitsForALateEndOfTheRun()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QTemporaryDir out;
        STEP(startRun(w, out.path()));
        {
            // The run stops and ends, but the segment list's report of it does not arrive yet.
            QSignalBlocker late(w.m_videoItemDlg);
            w.close();
            QTRY_VERIFY_WITH_TIMEOUT(!w.m_videoItemDlg->conversionRun()->isRunning(), TestWait::kMs);
            QTest::qWait(30);
            QVERIFY(w.isVisible());
            QVERIFY(MainWindow::isConverting());
        }
        emit w.m_videoItemDlg->emitIsStartConverter(false);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), TestWait::kMs);
        w.m_videoItemDlg->ActionDeleteALL();
    }

    void webLinks()
    {
        LinkCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        MainWindow w;
        action(w, "Help")->trigger();
        action(w, "Home")->trigger();
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(
            catcher.urls.at(0), QUrl("https://www.marloven.com/api/product/redirect?pid=503&page_type=help"));
        QCOMPARE(catcher.urls.at(1), QUrl("https://www.marloven.com/"));
    }

    // No browser to take the links: each one says which address it could not open.
    void webLinksTheDesktopCannotOpen()
    {
        FakeDesktop desktop(false);
        MainWindow w;
        MessageBoxAnswerer boxes;
        action(w, "Help")->trigger();
        action(w, "Home")->trigger();
        QCOMPARE(desktop.urls.size(), 2);
        QCOMPARE(boxes.texts().size(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(
                boxes.texts().at(i).contains(desktop.urls.at(i).toString()), qPrintable(boxes.texts().at(i)));
            QVERIFY2(boxes.texts().at(i).contains("could not be opened"), qPrintable(boxes.texts().at(i)));
        }
    }

    // "Check for Updates" always answers, whatever the feed does; an automatic check speaks only of a
    // newer version. A Yes to a newer version opens its download page.
    void updateCheckAnswers_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("told"); // a part of the one message, or empty for none
        QTest::newRow("up to date") << "current" << false << "latest version (2.2.0.42)";
        QTest::newRow("newer") << "newer" << false << "2.3.0.7";
        QTest::newRow("server error") << "error" << false << "no usable answer";
        QTest::newRow("nothing listens") << "closed" << false << "could not be reached";
        QTest::newRow("never answers") << "silent" << false << "could not be reached";
        QTest::newRow("automatic, newer") << "newer" << true << "2.3.0.7";
        QTest::newRow("automatic, nothing listens") << "closed" << true << "";
        QTest::newRow("automatic, up to date") << "current" << true << "";
    }
    void updateCheckAnswers()
    {
        QFETCH(QString, feed);
        QFETCH(bool, automatic);
        QFETCH(QString, told);
        FeedServer server;
        server.body = feed == "newer" ? "{\"version\":\"2.3.0.7\",\"url\":\"https://example.com/get\"}"
                                      : "{\"version\":\"2.2.0.42\"}";
        if (feed == "error")
            server.status = "503 Service Unavailable";
        server.silent = feed == "silent";
        QYWUpdater* updater = QYWUpdater::sharedUpdater();
        updater->setFeedUrl(feed == "closed" ? FeedServer::closedPortUrl() : server.url());
        // Short only where it is what ends the check: an answer on its way is never cut off by it.
        updater->setTimeout(feed == "silent" ? 800 : TestWait::kMs);
        updater->setCurrentVersion("2.2.0.42");
        FakeDesktop desktop(true);
        MainWindow w;
        QSignalSpy finished(updater, &QYWUpdater::checkFinished);
        MessageBoxAnswerer boxes(QYWMessageBox::ResultYes);
        if (automatic)
            updater->setAutomaticallyChecksForUpdates(true);
        else
            action(w, "Check for Updates")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TestWait::kMs);
        if (automatic)
            updater->setAutomaticallyChecksForUpdates(false);
        updater->setTimeout(QYWUpdater::kDefaultTimeoutMs);
        if (told.isEmpty()) {
            QCOMPARE(boxes.texts(), QStringList());
        } else {
            QCOMPARE(boxes.texts().size(), 1);
            QVERIFY2(boxes.texts().first().contains(told), qPrintable(boxes.texts().first()));
        }
        QCOMPARE(
            desktop.urls, feed == "newer" ? QList<QUrl> { QUrl("https://example.com/get") } : QList<QUrl>());
    }

    void germanAndBack()
    {
        MainWindow w;
        QCOMPARE(action(w, "Preferences") != nullptr, true);
        seed("Language_item", "Language_Name", "Deutsch");
        w.LangugeChangeSet(true);
        QCOMPARE(QConverterOperate::getLanguageType(), 2);
        // Every entry follows, "About" and "Preferences" too.
        QVERIFY(action(w, "Startseite"));
        QVERIFY(action(w, "Hilfe"));
        QVERIFY(action(w, "Über"));
        QVERIFY(action(w, "Einstellungen"));
        QVERIFY(action(w, "Nach Updates suchen"));
        QCOMPARE(w.m_btnClose->toolTip(), QString("Schließen"));
        QCOMPARE(w.m_btnMin->toolTip(), QString("Minimieren"));

        QVideoSettingXml::SetItemValue("Language_item", "Language_Name", "English");
        w.LangugeChangeSet(true);
        QCOMPARE(QConverterOperate::getLanguageType(), 0);
        QVERIFY(action(w, "Home"));
        QVERIFY(action(w, "About"));
        QVERIFY(action(w, "Preferences"));
        QCOMPARE(w.m_btnClose->toolTip(), QString("Close"));
    }

    void otherLanguages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("home");
        QTest::newRow("Chinese") << QString::fromUtf8("简体中文") << 1 << QString::fromUtf8("首页");
        QTest::newRow("French") << QString::fromUtf8("Français") << 3 << QString("Accueil");
        QTest::newRow("Japanese") << QString::fromUtf8("日本語") << 4 << QString::fromUtf8("ホーム");
        QTest::newRow("not in the list") << QString("Klingon") << 0 << QString("Home");
    }

    void otherLanguages()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, home);
        seed("Language_item", "Language_Name", name);
        MainWindow w;
        QCOMPARE(QConverterOperate::getLanguageType(), type);
        QVERIFY(action(w, home));
    }

    void missingTranslationKeepsTheCurrentOne()
    {
        seed("Language_item", "Language_Name", "Deutsch");
        MainWindow w;
        QVERIFY(!w.setLanguge(QDir::homePath() + "/nowhere/FreeSnipwell_xx.qm"));
        QVERIFY(action(w, "Startseite"));
        QCOMPARE(translated("Home"), QString("Startseite"));
    }

    void preferencesCancelled_data()
    {
        QTest::addColumn<bool>("silentDialog");
        QTest::newRow("dialog reports its end") << false;
        QTest::newRow("dialog reports nothing") << true;
    }

    void preferencesCancelled()
    {
        QFETCH(bool, silentDialog);
        seed("Language_item", "Language_Name", "Deutsch");
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        const QString root = QConverterOperate::getConverterPath();
        QVERIFY(action(w, "Einstellungen"));

        bool ran = false;
        ModalDriver driver([&](QWidget* dialog) {
            ran = true;
            // While it is open the window's own translation steps aside for the dialog's: the dialog
            // carries the stored language, and a preview of English shows the source texts.
            QCOMPARE(translated("Home"), QString("Startseite"));
            QVERIFY(qobject_cast<QPreferencesDlg*>(dialog)->setLanguge(
                QIAnyUtil::getResourcePath() + "/Language/FreeSnipwell_en.qm"));
            QCOMPARE(translated("Home"), QString("Home"));
            // The two connections made for this run.
            QVERIFY(QObject::disconnect(dialog, SIGNAL(emitAutoUpdate(bool)), &w, SLOT(setAutoUpdate(bool))));
            QVERIFY(QObject::disconnect(
                dialog, SIGNAL(emitLangugeChangeSet(bool)), &w, SLOT(LangugeChangeSet(bool))));
            if (!silentDialog)
                QObject::connect(
                    dialog, SIGNAL(emitLangugeChangeSet(bool)), &w, SLOT(LangugeChangeSet(bool)));
            qobject_cast<QDialog*>(dialog)->reject();
        });
        action(w, "Einstellungen")->trigger();
        QVERIFY(ran);
        QCOMPARE(translated("Home"), QString("Startseite"));
        QVERIFY(action(w, "Startseite"));
        QCOMPARE(stored("OutPut_path", "path_value"), root);
        QCOMPARE(stored("Language_item", "Language_Name"), QString("Deutsch"));
    }

    void aboutOpensCentred()
    {
        MainWindow w;
        w.move(50, 50);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QPoint at;
        QSize size;
        QWidget* parent = nullptr;
        ModalDriver driver([&](QWidget* dialog) {
            at = dialog->pos();
            size = dialog->size();
            parent = dialog->parentWidget();
            dialog->close();
        });
        action(w, "About")->trigger();
        QCOMPARE(parent, &w);
        QCOMPARE(at, MainWindow::centredPosition(w.geometry(), size));
    }

    // Checkable entries of the window's skinned menu draw the kit's marks, never the style's white box.
    void skinnedMenuMarksCheckableEntries()
    {
        MainWindow w;
        QYWMenu* menu = w.findChild<QYWMenu*>();
        QVERIFY(menu);
        QAction* on = menu->addAction("checked");
        on->setCheckable(true);
        on->setChecked(true);
        QAction* off = menu->addAction("unchecked");
        off->setCheckable(true);
        menu->popup(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(menu, TestWait::kMs));
        const QImage image = menu->grab().toImage();
        for (QAction* a : { on, off }) {
            const QRect item = menu->actionGeometry(a);
            const QRect mark(item.left() + 7, (item.top() + item.bottom()) / 2 - 6, 14, 14);
            int white = 0;
            int drawn = 0;
            for (int y = mark.top(); y <= mark.bottom(); ++y) {
                for (int x = mark.left(); x <= mark.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.lightness() > 220)
                        ++white;
                    if (c != QColor(51, 51, 51))
                        ++drawn;
                }
            }
            // The style's fallback is a white box filling the square; the kit's marks are dark or
            // coloured, a tick at most being white.
            QVERIFY2(white < mark.width() * mark.height() / 4, qPrintable(a->text()));
            QVERIFY2(drawn > 10, qPrintable(a->text()));
        }
        menu->close();
    }
};

QTEST_MAIN(tst_MainWindowMenus)
#include "tst_MainWindowMenus.moc"
