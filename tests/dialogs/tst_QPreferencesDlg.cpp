#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

#include "ConvertWidget.h"
#include "FileDialogPick.h"
#include "FocusMark.h"
#include "GeneralWidget.h"
#include "QCheckButton.h"
#include "QConverterOperate.h"
#include "QIAnyUtil.h"
#include "QImageButton.h"
#include "QPreferencesDlg.h"
#include "QTextImageButton.h"
#include "QVideoSettingXml.h"
#include "QYWComboBox.h"
#include "QYWMessageBox.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"

namespace {

using Keys = QMap<QString, QString>; // "SECTION/key" -> value; a null value means the key is absent

QString key(const QString& path)
{
    const QStringList parts = path.split('/');
    return QVideoSettingXml::GetItemValue(parts[0], parts[1], QStringLiteral("<absent>"));
}

void writeKeys(const Keys& keys)
{
    QFile::remove(QVideoSettingXml::settingFilePath());
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const QStringList parts = it.key().split('/');
        QVideoSettingXml::GetItemValue(parts[0], parts[1], it.value());
        QVideoSettingXml::SetItemValue(parts[0], parts[1], it.value());
    }
}

QByteArray settingsBytes()
{
    QFile file(QVideoSettingXml::settingFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename T> T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(6, widget->height() / 2));
}

// Selects the language entry as a user does with the keyboard (each step is a user's choice).
void chooseLanguage(QPreferencesDlg& dlg, int index)
{
    auto* combo = child<QYWComboBox>(dlg, "m_cmbLan");
    combo->setFocus();
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
}

// Answers the next message box, keeping its text.
void answerMessageBox(QStringList* texts)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, texts] {
        auto* box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        *texts << box->getMessage();
        timer->stop();
        timer->deleteLater();
        box->done(QYWMessageBox::ResultOk);
    });
    timer->start();
}

void showDialog(QPreferencesDlg& dlg)
{
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
}

// Shown as the active window, so that keys reach it and the focus shows.
bool showActive(QPreferencesDlg& dlg)
{
    dlg.show();
    dlg.activateWindow();
    return QTest::qWaitForWindowActive(&dlg, TestWait::kMs);
}

void press(QPreferencesDlg& dlg, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    TabChain::press(&dlg, key, modifiers);
}

// The page of the chosen tab, by the tab's place in the column.
int shownPage(QPreferencesDlg& dlg)
{
    const bool general = dlg.generalPage()->isVisible();
    const bool convert = dlg.convertPage()->isVisible();
    if (general == convert || dlg.tabButtons().at(0)->checkState() != general
        || dlg.tabButtons().at(1)->checkState() != convert)
        return -1;
    return general ? 0 : 1;
}

} // namespace

class tst_QPreferencesDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        QVERIFY(QFile::exists(GeneralWidget::languageListPath()));
    }

    void init()
    {
        QFile::remove(QVideoSettingXml::settingFilePath());
        QConverterOperate::setConverterPath(QStringLiteral("/previous/root/"));
        QConverterOperate::setLanguageType("English");
    }

    void presets_data()
    {
        QTest::addColumn<Keys>("stored");
        QTest::addColumn<bool>("autoUpdate");
        QTest::addColumn<bool>("exit");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("shutDown");
        QTest::newRow("fresh") << Keys() << false << true << "English" << false;
        QTest::newRow("all on") << Keys { { "UPDATES_ITEM/bIsAutoUpdate", "Y" },
            { "CLOSE_ITEM/bIsCloseDlg", "Y" }, { "Language_item/Language_Name", "Deutsch" },
            { "SHOWDOWN_ITEM/bIsShowDownComputer", "Y" } }
                                << true << true << "Deutsch" << true;
        QTest::newRow("lower case is not Y") << Keys { { "UPDATES_ITEM/bIsAutoUpdate", "y" },
            { "CLOSE_ITEM/bIsCloseDlg", "y" }, { "SHOWDOWN_ITEM/bIsShowDownComputer", "y" } }
                                             << false << false << "English" << false;
        QTest::newRow("unknown language shows the first entry")
            << Keys { { "Language_item/Language_Name", "Klingon" } } << false << true << "English" << false;
    }

    void presets()
    {
        QFETCH(Keys, stored);
        QFETCH(bool, autoUpdate);
        QFETCH(bool, exit);
        QFETCH(QString, language);
        QFETCH(bool, shutDown);
        writeKeys(stored);
        QPreferencesDlg dlg;
        QCOMPARE(child<QCheckButton>(dlg, "m_radAutoUpdate")->isChecked(), autoUpdate);
        QCOMPARE(child<QCheckButton>(dlg, "m_radCloseUpdate")->isChecked(), !autoUpdate);
        QCOMPARE(child<QCheckButton>(dlg, "m_radExit")->isChecked(), exit);
        QCOMPARE(child<QCheckButton>(dlg, "m_radMin")->isChecked(), !exit);
        QCOMPARE(child<QYWComboBox>(dlg, "m_cmbLan")->currentText(), language);
        QCOMPARE(child<QYWComboBox>(dlg, "m_cmbLan")->count(), 5);
        QCOMPARE(child<QCheckButton>(dlg, "m_chkShowDown")->isChecked(), shutDown);
        QCOMPARE(child<QTextEdit>(dlg, "m_pathTextEdit")->toPlainText(), ConvertWidget::defaultOutputPath());
    }

    // What the user does, then OK: the keys written, what reaches the main window, and what it is told
    // about the language as the dialog closes.
    void okSaves_data()
    {
        QTest::addColumn<Keys>("stored");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<Keys>("expected");
        QTest::addColumn<QVariantList>("autoUpdates");
        QTest::addColumn<bool>("reload");
        const Keys fresh { { "UPDATES_ITEM/bIsAutoUpdate", "N" }, { "CLOSE_ITEM/bIsCloseDlg", "Y" },
            { "Language_item/Language_Name", "English" }, { "SHOWDOWN_ITEM/bIsShowDownComputer", "N" } };
        Keys k;
        QTest::newRow("nothing changed") << Keys() << QStringList() << fresh << QVariantList() << false;
        k = fresh;
        k["UPDATES_ITEM/bIsAutoUpdate"] = "Y";
        QTest::newRow("updates on") << Keys() << QStringList { "m_radAutoUpdate" } << k
                                    << QVariantList { true } << false;
        k = fresh;
        QTest::newRow("updates on and back off")
            << Keys() << QStringList { "m_radAutoUpdate", "m_radCloseUpdate" } << k << QVariantList()
            << false;
        k = fresh;
        k["UPDATES_ITEM/bIsAutoUpdate"] = "N";
        QTest::newRow("updates off") << Keys { { "UPDATES_ITEM/bIsAutoUpdate", "Y" } }
                                     << QStringList { "m_radCloseUpdate" } << k << QVariantList { false }
                                     << false;
        k = fresh;
        k["CLOSE_ITEM/bIsCloseDlg"] = "N";
        QTest::newRow("minimise") << Keys() << QStringList { "m_radMin" } << k << QVariantList() << false;
        k = fresh;
        k["SHOWDOWN_ITEM/bIsShowDownComputer"] = "Y";
        QTest::newRow("turn off computer")
            << Keys() << QStringList { "m_chkShowDown" } << k << QVariantList() << false;
        k = fresh;
        k["Language_item/Language_Name"] = "Deutsch";
        QTest::newRow("German") << Keys() << QStringList { "language 2" } << k << QVariantList() << true;
        k = fresh;
        QTest::newRow("German and back")
            << Keys() << QStringList { "language 2", "language 0" } << k << QVariantList() << false;
        k = fresh;
        QTest::newRow("unknown stored language becomes the one shown")
            << Keys { { "Language_item/Language_Name", "Klingon" } } << QStringList() << k << QVariantList()
            << true;
    }

    void okSaves()
    {
        QFETCH(Keys, stored);
        QFETCH(QStringList, actions);
        QFETCH(Keys, expected);
        QFETCH(QVariantList, autoUpdates);
        QFETCH(bool, reload);
        writeKeys(stored);
        QPreferencesDlg dlg;
        QSignalSpy updates(&dlg, &QPreferencesDlg::emitAutoUpdate);
        QSignalSpy languages(&dlg, &QPreferencesDlg::emitLangugeChangeSet);
        showDialog(dlg);
        for (const QString& action : actions) {
            if (action.startsWith("language "))
                chooseLanguage(dlg, action.mid(9).toInt());
            else if (action == "m_chkShowDown") {
                click(dlg.tabButtons().at(1));
                click(child<QCheckButton>(dlg, "m_chkShowDown"));
                click(dlg.tabButtons().at(0));
            } else
                click(dlg.findChild<QWidget*>(action));
        }
        // Nothing is written before OK.
        QCOMPARE(updates.count(), 0);
        QTest::mouseClick(child<QTextImageButton>(dlg, "m_btnOk"), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(key(it.key()), it.value());
        QVariantList emitted;
        for (const QList<QVariant>& args : updates)
            emitted << args.at(0);
        QCOMPARE(emitted, autoUpdates);
        QCOMPARE(languages.count(), 1);
        QCOMPARE(languages.at(0).at(0).toBool(), reload);
        QCOMPARE(QConverterOperate::getConverterPath(), ConvertWidget::defaultOutputPath());
        // OK keeps the type of the language chosen last.
        QCOMPARE(QConverterOperate::getLanguageType(),
            actions.contains("language 2") && !actions.contains("language 0") ? 2 : 0);
    }

    // "Change" opens the folder chooser at the current output folder; a choice ends with "/", a
    // cancelled chooser changes nothing.
    void changeChoosesAFolder_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void changeChoosesAFolder()
    {
        QFETCH(bool, choose);
        QTemporaryDir scratch;
        QVERIFY(QDir(scratch.path()).mkpath("start/picked"));
        const QString start = scratch.filePath("start/");
        writeKeys(Keys { { "OutPut_path/path_value", start } });
        QPreferencesDlg dlg;
        showDialog(dlg);
        click(dlg.tabButtons().at(1));
        QString openedAt;
        auto* timer = new QTimer(&dlg);
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, &dlg, [&] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!chooser || !chooser->isVisible())
                return;
            timer->stop();
            openedAt = chooser->directory().absolutePath();
            if (choose) {
                pickFile(chooser, scratch.filePath("start/picked")); // as the dialog's Choose button does
            } else {
                chooser->reject();
            }
        });
        timer->start();
        QTest::mouseClick(child<QTextImageButton>(dlg, "m_btnChange"), Qt::LeftButton);
        QCOMPARE(openedAt, QDir(start).absolutePath());
        const QString expected = choose ? scratch.filePath("start/picked/") : start;
        QCOMPARE(dlg.convertPage()->outputPath(), expected);
        QCOMPARE(child<QTextEdit>(dlg, "m_pathTextEdit")->toPlainText(), expected);
    }

    // The automatic-update switch reaches the main window while OK is handled, before the dialog closes.
    void autoUpdateArrivesBeforeTheClose()
    {
        QPreferencesDlg dlg;
        QList<bool> visibleAtSignal;
        connect(&dlg, &QPreferencesDlg::emitAutoUpdate, this, [&] { visibleAtSignal << dlg.isVisible(); });
        showDialog(dlg);
        click(child<QCheckButton>(dlg, "m_radAutoUpdate"));
        QTest::mouseClick(child<QTextImageButton>(dlg, "m_btnOk"), Qt::LeftButton);
        QCOMPARE(visibleAtSignal, QList<bool> { true });
    }

    // A settings file that went missing or was spoilt while the dialog was open still gets the choices.
    void okStoresIntoALostSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("replacement"); // empty: the file is removed
        QTest::newRow("removed") << QByteArray();
        QTest::newRow("spoilt") << QByteArray("<ROOTITEM><unclosed");
    }

    void okStoresIntoALostSettingsFile()
    {
        QFETCH(QByteArray, replacement);
        QPreferencesDlg dlg;
        showDialog(dlg);
        click(child<QCheckButton>(dlg, "m_radMin"));
        click(child<QCheckButton>(dlg, "m_radAutoUpdate"));
        chooseLanguage(dlg, 2);
        QFile::remove(QVideoSettingXml::settingFilePath());
        if (!replacement.isEmpty()) {
            QFile file(QVideoSettingXml::settingFilePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(replacement);
        }
        QTest::mouseClick(child<QTextImageButton>(dlg, "m_btnOk"), Qt::LeftButton);
        QCOMPARE(key("CLOSE_ITEM/bIsCloseDlg"), QString("N"));
        QCOMPARE(key("UPDATES_ITEM/bIsAutoUpdate"), QString("Y"));
        QCOMPARE(key("Language_item/Language_Name"), QString("Deutsch"));
        QCOMPARE(key("SHOWDOWN_ITEM/bIsShowDownComputer"), QString("N"));
    }

    // Whatever was changed, a way out other than OK stores nothing and reports no language change.
    void leavingWithoutOkSavesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("close button") << "close";
        QTest::newRow("Escape") << "escape";
    }

    void leavingWithoutOkSavesNothing()
    {
        QFETCH(QString, how);
        QPreferencesDlg dlg;
        QSignalSpy updates(&dlg, &QPreferencesDlg::emitAutoUpdate);
        QSignalSpy languages(&dlg, &QPreferencesDlg::emitLangugeChangeSet);
        const QByteArray before = settingsBytes();
        QVERIFY(!before.isEmpty());
        showDialog(dlg);
        click(child<QCheckButton>(dlg, "m_radAutoUpdate"));
        click(child<QCheckButton>(dlg, "m_radMin"));
        chooseLanguage(dlg, 3);
        // The language type follows the choice at once, for the preview.
        QCOMPARE(QConverterOperate::getLanguageType(), 3);
        click(dlg.tabButtons().at(1));
        click(child<QCheckButton>(dlg, "m_chkShowDown"));
        QTest::mouseClick(child<QTextImageButton>(dlg, "m_btnReset"), Qt::LeftButton);
        if (how == "cancel")
            QTest::mouseClick(child<QTextImageButton>(dlg, "m_btnCancel"), Qt::LeftButton);
        else if (how == "close")
            QTest::mouseClick(dlg.closeButton(), Qt::LeftButton);
        else
            QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(settingsBytes(), before);
        QCOMPARE(updates.count(), 0);
        QCOMPARE(languages.count(), 1);
        QCOMPARE(languages.at(0).at(0).toBool(), false);
        QCOMPARE(QConverterOperate::getConverterPath(), QString("/previous/root/"));
        // Leaving puts back the type of the language still shown.
        QCOMPARE(QConverterOperate::getLanguageType(), 0);
    }

    // A folder too long for the field scrolls in the field's own dark colours: no light bar, no arrows.
    void longFolderScrollsInTheFieldsColours()
    {
        QPreferencesDlg dlg;
        showDialog(dlg);
        click(dlg.tabButtons().at(1));
        QString deep = QStringLiteral("/home/user");
        for (int i = 0; i < 12; ++i)
            deep += QStringLiteral("/a rather long folder name %1").arg(i);
        dlg.convertPage()->SetOutPath(deep + QLatin1Char('/'));
        auto* field = child<QTextEdit>(dlg, "m_pathTextEdit");
        QTRY_VERIFY_WITH_TIMEOUT(field->verticalScrollBar()->isVisible(), TestWait::kMs);
        QCOMPARE(field->toPlainText(), deep + QLatin1Char('/'));
        QScrollBar* bar = field->verticalScrollBar();
        QVERIFY(bar->width() <= 10);
        const QImage image = bar->grab().toImage();
        int brightest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                brightest = std::max(brightest, qGray(image.pixel(x, y)));
        QVERIFY2(brightest < 180, qPrintable(QString::number(brightest)));
    }

    // An output root that cannot be made is refused with a message before anything is saved; the dialog
    // stays open on the Convert page, and a usable folder is then accepted and made.
    void unmakeableOutputFolderIsRefused()
    {
        QTemporaryDir scratch;
        QFile blocker(scratch.filePath("plainfile"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QPreferencesDlg dlg;
        QSignalSpy languages(&dlg, &QPreferencesDlg::emitLangugeChangeSet);
        showDialog(dlg);
        click(child<QCheckButton>(dlg, "m_radMin"));
        dlg.convertPage()->SetOutPath(scratch.filePath("plainfile/out/"));
        QStringList messages;
        answerMessageBox(&messages);
        QTest::mouseClick(child<QTextImageButton>(dlg, "m_btnOk"), Qt::LeftButton);
        QCOMPARE(messages, QStringList { "The output path is invalid!" });
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.convertPage()->isVisible());
        QVERIFY(dlg.tabButtons().at(1)->checkState());
        QCOMPARE(key("CLOSE_ITEM/bIsCloseDlg"), QString("Y"));
        QCOMPARE(QConverterOperate::getConverterPath(), QString("/previous/root/"));
        QCOMPARE(languages.count(), 0);

        const QString usable = scratch.filePath("new root/nested/");
        dlg.convertPage()->SetOutPath(usable);
        QTest::mouseClick(child<QTextImageButton>(dlg, "m_btnOk"), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QVERIFY(QFileInfo(usable).isDir());
        QCOMPARE(QConverterOperate::getConverterPath(), usable);
        QCOMPARE(key("CLOSE_ITEM/bIsCloseDlg"), QString("N"));
    }

    void storedOutputFolderShownAsStored()
    {
        writeKeys(Keys { { "OutPut_path/path_value", "C:\\odd\\place" } });
        QPreferencesDlg dlg;
        QCOMPARE(dlg.convertPage()->outputPath(), QString("C:\\odd\\place"));
        QCOMPARE(child<QTextEdit>(dlg, "m_pathTextEdit")->toPlainText(), QString("C:\\odd\\place"));
        click(dlg.tabButtons().at(1));
        QTest::mouseClick(child<QTextImageButton>(dlg, "m_btnReset"), Qt::LeftButton);
        QCOMPARE(dlg.convertPage()->outputPath(), ConvertWidget::defaultOutputPath());
        QVERIFY(ConvertWidget::defaultOutputPath().endsWith("/Converted/"));
    }

    void tabsSwitchPages()
    {
        QPreferencesDlg dlg;
        showDialog(dlg);
        QTextImageButton* general = dlg.tabButtons().at(0);
        QTextImageButton* convert = dlg.tabButtons().at(1);
        QCOMPARE(general->getBtnText(), QString("General"));
        QCOMPARE(convert->getBtnText(), QString("Convert"));
        struct Step
        {
            QTextImageButton* click;
            bool generalShown;
        };
        const Step steps[] = { { general, true }, { convert, false }, { convert, false }, { general, true } };
        for (const Step& step : steps) {
            QTest::mouseClick(step.click, Qt::LeftButton);
            QCOMPARE(dlg.generalPage()->isVisible(), step.generalShown);
            QCOMPARE(dlg.convertPage()->isVisible(), !step.generalShown);
            QCOMPARE(general->checkState(), step.generalShown);
            QCOMPARE(convert->checkState(), !step.generalShown);
        }
    }

    // Tab walks the dialog as it reads: the page list (one stop, marked on the chosen page's tab), the shown
    // page's controls, then Cancel and OK; every stop shows the mark.
    void tabWalksTheDialogMarked_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("onPage");
        QTest::addColumn<QString>("offPage");
        // A radio group's stop is its checked button: Exit, as nothing was stored.
        QTest::newRow("General") << 0 << "m_radExit"
                                 << "m_chkShowDown";
        QTest::newRow("Convert") << 1 << "m_chkShowDown"
                                 << "m_radMin";
    }

    void tabWalksTheDialogMarked()
    {
        QFETCH(int, page);
        QFETCH(QString, onPage);
        QFETCH(QString, offPage);
        QPreferencesDlg dlg;
        QVERIFY(showActive(dlg));
        if (page == 1)
            click(dlg.tabButtons().at(1));
        QList<TabChain::Stop> stops = TabChain::walk(&dlg);
        // Read from the page list round: a click on a tab has given the list the focus.
        for (int i = 0; i < stops.size() && stops.first().widget != child<QWidget>(dlg, "m_pageTabs"); ++i)
            stops.append(stops.takeFirst());
        QStringList names;
        for (const TabChain::Stop& stop : stops)
            names << stop.name;
        const QString chain = names.join(" > ");
        QVERIFY2(stops.size() >= 4, qPrintable(chain));
        QCOMPARE(stops.first().widget.data(), child<QWidget>(dlg, "m_pageTabs"));
        QVERIFY2(TabChain::unmarked(stops).isEmpty(), qPrintable("unmarked: " + TabChain::unmarked(stops)));
        QVERIFY2(TabChain::reaches(stops, child<QWidget>(dlg, qPrintable(onPage))), qPrintable(chain));
        QVERIFY2(!TabChain::reaches(stops, child<QWidget>(dlg, qPrintable(offPage))), qPrintable(chain));
        QCOMPARE(stops.at(stops.size() - 2).widget.data(), child<QWidget>(dlg, "m_btnCancel"));
        QCOMPARE(stops.last().widget.data(), child<QWidget>(dlg, "m_btnOk"));
        for (QTextImageButton* tab : dlg.tabButtons())
            QVERIFY(!TabChain::reaches(stops, tab));
    }

    // Down on the page list shows the Convert page as a click on its tab does, Up the General page, each
    // marked while the list holds the focus; a choice made by keys on the page reached is stored by
    // Enter's OK.
    void pageListKeys()
    {
        QPreferencesDlg dlg;
        QVERIFY(showActive(dlg));
        QWidget* list = child<QWidget>(dlg, "m_pageTabs");
        QVERIFY(TabChain::tabTo(list));
        QVERIFY(FocusMark::shown(dlg.tabButtons().at(0)));
        QList<int> pages;
        for (Qt::Key key : { Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_End, Qt::Key_Home,
                 Qt::Key_Down }) {
            press(dlg, key);
            pages << shownPage(dlg);
        }
        QCOMPARE(pages, QList<int>({ 1, 1, 0, 0, 1, 0, 1 }));
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(FocusMark::shown(dlg.tabButtons().at(1)));
        QVERIFY(!FocusMark::shown(dlg.tabButtons().at(0)));
        auto* shutDown = child<QCheckButton>(dlg, "m_chkShowDown");
        QVERIFY(TabChain::tabTo(shutDown));
        QVERIFY(!FocusMark::shown(dlg.tabButtons().at(1)));
        press(dlg, Qt::Key_Space);
        QVERIFY(shutDown->isChecked());
        QCOMPARE(key("SHOWDOWN_ITEM/bIsShowDownComputer"), QString("N"));
        press(dlg, Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(key("SHOWDOWN_ITEM/bIsShowDownComputer"), QString("Y"));
    }

    // Ctrl+Tab and its kin switch pages from a control on a page, round the ends; the focus goes to the
    // first control of the page that comes, and a choice made there is stored by OK.
    void windowKeysSwitchPages()
    {
        QPreferencesDlg dlg;
        QVERIFY(showActive(dlg));
        QVERIFY(TabChain::tabTo(child<QCheckButton>(dlg, "m_radExit")));
        const struct
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } roads[] = { { Qt::Key_Tab, Qt::ControlModifier }, { Qt::Key_Tab, Qt::ControlModifier },
            { Qt::Key_PageDown, Qt::ControlModifier }, { Qt::Key_PageUp, Qt::ControlModifier },
            { Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier },
            { Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier } };
        QList<int> pages;
        QList<bool> focusOnPage;
        for (const auto& road : roads) {
            press(dlg, road.key, road.modifiers);
            pages << shownPage(dlg);
            QWidget* page = shownPage(dlg) == 1 ? static_cast<QWidget*>(dlg.convertPage()) : dlg.generalPage();
            focusOnPage << page->isAncestorOf(QApplication::focusWidget());
        }
        QCOMPARE(pages, QList<int>({ 1, 0, 1, 0, 1, 0 }));
        QCOMPARE(focusOnPage, QList<bool>({ true, true, true, true, true, true }));
        // The close group's stop is Exit, checked; Up checks Minimize above it.
        auto* minimise = child<QCheckButton>(dlg, "m_radMin");
        QVERIFY(TabChain::tabTo(child<QCheckButton>(dlg, "m_radExit")));
        press(dlg, Qt::Key_Up);
        QVERIFY(minimise->isChecked());
        QTest::mouseClick(child<QTextImageButton>(dlg, "m_btnOk"), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(key("CLOSE_ITEM/bIsCloseDlg"), QString("N"));
    }

    // Both pages fit the page area without scrolling (the bar is the skinned one, should a page ever
    // grow); the buttons sit in the band under the pages, 16 pixels apart and 24 from the right edge.
    void pagesFitWithoutScrolling()
    {
        QPreferencesDlg dlg;
        showDialog(dlg);
        auto* area = child<QScrollArea>(dlg, "scrollArea");
        QCOMPARE(area->verticalScrollBar()->sizeHint().width(), 8);
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        for (int tab : { 0, 1, 0 }) {
            click(dlg.tabButtons().at(tab));
            QTRY_VERIFY_WITH_TIMEOUT(
                (tab == 0 ? static_cast<QWidget*>(dlg.generalPage()) : dlg.convertPage())->isVisible(),
                TestWait::kMs);
            QTRY_COMPARE_WITH_TIMEOUT(area->verticalScrollBar()->maximum(), 0, TestWait::kMs);
        }
        auto* ok = child<QTextImageButton>(dlg, "m_btnOk");
        auto* cancel = child<QTextImageButton>(dlg, "m_btnCancel");
        QCOMPARE(ok->geometry().right(), dlg.width() - 25);
        QCOMPARE(ok->x() - cancel->geometry().right() - 1, 16);
        const int line = dlg.height() - 4 - 44;
        QCOMPARE(cancel->y(), ok->y());
        QVERIFY(qAbs((ok->y() - line - 1) - (dlg.height() - 5 - ok->geometry().bottom())) <= 1);
        QVERIFY(area->geometry().bottom() < line);
    }

    // The main window's translator is out while the dialog runs: the dialog carries the stored
    // language itself, so Qt's own dialogs opened from it (the Convert page's folder dialog) speak it,
    // and takes it out again when it is destroyed.
    void storedLanguageWhileOpen_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("lookIn");
        QTest::newRow("German") << "Deutsch"
                                << "Suchen in:";
        QTest::newRow("English") << "English"
                                 << "Look in:";
        QTest::newRow("not in the list") << "Klingon"
                                         << "Look in:";
    }

    void storedLanguageWhileOpen()
    {
        QFETCH(QString, stored);
        QFETCH(QString, lookIn);
        writeKeys({ { "Language_item/Language_Name", stored } });
        {
            QPreferencesDlg dlg;
            QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), lookIn);
        }
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Look in:"));
    }

    // The preview retranslates the dialog with the chosen file; without a loadable file it shows the
    // source texts rather than keep an earlier preview's language.
    void languagePreview()
    {
        QPreferencesDlg dlg;
        QVERIFY(dlg.setLanguge(QStringLiteral(NORVA_PREVIEW_QM)));
        QCOMPARE(dlg.tabButtons().at(0)->getBtnText(), QString("Allgemein"));
        QCOMPARE(child<QTextImageButton>(dlg, "m_btnCancel")->getBtnText(), QString("Abbrechen"));
        QCOMPARE(child<QGroupBox>(dlg, "m_GroupLanguage")->title(), QString("Sprache"));
        QCOMPARE(dlg.title(), QString("Einstellungen"));
        // The preview's translation stays while the dialog is open, so that Qt's own dialogs opened
        // from it (the Convert page's folder dialog) follow it; a file that cannot be loaded takes it out.
        QCOMPARE(QCoreApplication::translate("QObject", "General"), QString("Allgemein"));
        QVERIFY(!dlg.setLanguge(TestEnv::home() + "/missing.qm"));
        QCOMPARE(QCoreApplication::translate("QObject", "General"), QString("General"));
        QCOMPARE(dlg.tabButtons().at(0)->getBtnText(), QString("General"));
        QCOMPARE(dlg.title(), QString("Preferences"));
        QVERIFY(!dlg.setLanguge(QIAnyUtil::getResourcePath() + "/Language/"));
        QCOMPARE(dlg.tabButtons().at(0)->getBtnText(), QString("General"));
    }

    void choosingALanguagePreviewsItsFile_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("type");
        QTest::newRow("German") << 2 << "FreeSnipwell_de.qm" << 2;
        QTest::newRow("Japanese") << 4 << "FreeSnipwell_ja.qm" << 4;
    }

    void choosingALanguagePreviewsItsFile()
    {
        QFETCH(int, index);
        QFETCH(QString, file);
        QFETCH(int, type);
        QPreferencesDlg dlg;
        QSignalSpy names(dlg.generalPage(), &GeneralWidget::sendLanguageName);
        showDialog(dlg);
        chooseLanguage(dlg, index);
        QVERIFY(!names.isEmpty());
        QCOMPARE(names.last().at(0).toString(), QIAnyUtil::getResourcePath() + "/Language/" + file);
        QCOMPARE(QConverterOperate::getLanguageType(), type);
    }
};

QTEST_MAIN(tst_QPreferencesDlg)
#include "tst_QPreferencesDlg.moc"
