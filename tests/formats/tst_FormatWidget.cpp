#include "AttributeSetting.h"
#include "CategoriesBtnWgt.h"
#include "ChooserDriver.h"
#include "FocusMark.h"
#include "FormatItem.h"
#include "FormatItemWidget.h"
#include "FormatWidget.h"
#include "QCheckButton.h"
#include "QCustomComboBox.h"
#include "QIAnyUtil.h"
#include "QImageButton.h"
#include "QPlistRead.h"
#include "QVideoSettingXml.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPropertyAnimation>
#include <QLabel>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest/QTest>

using D = ChooserDriver;

// The format chooser on the shipped lists, driven by mouse and keys inside its modal loop, with
// the key store in an isolated HOME; every test starts from an empty store and the main window's
// start-up set-up.
class tst_FormatWidget : public QObject
{
    Q_OBJECT

    FormatWidget* m_chooser = nullptr;

    static FormatItem* tile(FormatItemWidget* grid, const QString& id)
    {
        for (FormatItem* item : grid->items()) {
            if (item->getItemID() == id)
                return item;
        }
        return nullptr;
    }

    static QTextImageButton* tab(const QList<QTextImageButton*>& tabs, const QString& text)
    {
        for (QTextImageButton* t : tabs) {
            if (t->getBtnText() == text)
                return t;
        }
        return nullptr;
    }

    static void press(QWidget* w) { QTest::mousePress(w, Qt::LeftButton, {}, QPoint(10, 10)); }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10)); }
    static void pick(QCustomComboBox* combo, int index) { combo->popup()->actions().at(index)->trigger(); }

    // The widget alone drawn over one flat colour, so two widgets compare by what they paint.
    static QImage onGrey(QWidget* w)
    {
        QImage image(w->size(), QImage::Format_ARGB32);
        image.fill(QColor(58, 58, 58));
        w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    static QString selectedId(FormatItemWidget* grid)
    {
        return grid->selectedItem() ? grid->selectedItem()->getItemID() : QString();
    }

    // The chooser as the active window, so that keys reach it and the focus shows. The offscreen platform
    // keeps the one chooser's platform window focused while it is hidden and never reports it active again
    // when it comes back, as a window manager does: the application is told here.
    static bool activated(FormatWidget* c)
    {
        c->activateWindow();
        if (!QTest::qWaitForWindowActive(c, TestWait::kMs))
            return false;
        if (QApplication::activeWindow() != c)
            QApplication::setActiveWindow(c);
        return QApplication::activeWindow() == c && QApplication::focusWidget();
    }

    static void key(FormatWidget* c, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        TabChain::press(c, k, modifiers);
    }

    // The text of the chosen tab of a row, empty for none.
    static QString chosenTab(const QList<QTextImageButton*>& tabs)
    {
        for (QTextImageButton* t : tabs) {
            if (t->checkState())
                return t->getBtnText();
        }
        return QString();
    }

    static QStringList ids(FormatItemWidget* grid)
    {
        QStringList list;
        for (FormatItem* item : grid->items())
            list << item->getItemID();
        return list;
    }

    // Pixels of the focus mark's colour near the edges of what the widget paints, where the ring goes.
    static int markPixels(QWidget* w)
    {
        const QImage image = w->grab().toImage();
        const QColor accent = FocusMark::color();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (x >= 6 && y >= 6 && x < image.width() - 6 && y < image.height() - 6)
                    continue;
                const QColor c = image.pixelColor(x, y);
                if (qAbs(c.red() - accent.red()) <= 40 && qAbs(c.green() - accent.green()) <= 40
                    && qAbs(c.blue() - accent.blue()) <= 40)
                    ++count;
            }
        }
        return count;
    }

    static void keys(FormatWidget* c, const QKeySequence& sequence)
    {
        for (int i = 0; i < sequence.count(); ++i)
            key(c, Qt::Key(sequence[i] & ~Qt::KeyboardModifierMask),
                Qt::KeyboardModifiers(sequence[i] & Qt::KeyboardModifierMask));
    }

    static QCustomComboBox* panelCombo(FormatWidget* c, const QString& name)
    {
        return c->m_settingDlg->findChild<QCustomComboBox*>(name);
    }

    // The panel opened by keys as a user does: Tab to the tiles and on to the chosen tile's settings button,
    // Space; then Tab to the panel's first stop, its Video / Audio row, and Right to Audio or Left to Video.
    static bool openPanelByKeys(FormatWidget* c, bool audio)
    {
        if (!activated(c) || !TabChain::tabTo(c->m_formatItemDlg))
            return false;
        key(c, Qt::Key_Tab);
        key(c, Qt::Key_Space);
        if (!QTest::qWaitFor([c] { return c->m_settingDlg->geometry() == QRect(36, 275, 556, 130); }, TestWait::kMs))
            return false;
        auto* row = c->m_settingDlg->findChild<QWidget*>("m_mediaTabs");
        key(c, Qt::Key_Tab);
        if (QApplication::focusWidget() != row)
            return false;
        // The panel keeps the tab of its last opening.
        key(c, audio ? Qt::Key_Right : Qt::Key_Left);
        return true;
    }

    // The encode record's bit rates of a format at a preset, as the profile gives them.
    static int profileRate(const QString& category, const QString& id, bool high)
    {
        const auto info = FormatWidget::encodingReader()->GetFormatInfoForPlist(category, id, "", "", "", "");
        const QString text = high ? info->strVBitRateHigh : info->strVBitRateLow;
        return text.section(' ', 0, 0).toInt();
    }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        QVERIFY(FormatWidget::encodingReader()->getCategories().size() == 5);
    }

    void init()
    {
        D::reset();
        m_chooser = D::startUp();
    }

    void freshInstall()
    {
        FormatWidget* c = m_chooser;
        QCOMPARE(c->currentCategory(), QString("General Video"));
        QCOMPARE(c->currentFormatId(), QString("4000"));
        QVERIFY(c->m_radCustomize->isChecked());
        QVERIFY(!c->m_radLosslessMode->isChecked());
        QVERIFY(!c->m_radLosslessMode->isEnabled());
        QCOMPARE(c->m_cmbQuality->count(), 2);
        QCOMPARE(c->m_cmbQuality->currentText(), QString("High Quality"));
        QCOMPARE(c->quality(), 1);
        QVERIFY(tab(c->categoryTabs(), "General Video")->checkState());
        QCOMPARE(selectedId(c->m_formatItemDlg), QString("4000"));
        QCOMPARE(c->size(), QSize(628, 488));
        QVERIFY(c->m_settingDlg->isHidden());
        const AttributeSetting* r = AttributeSetting::shared();
        QVERIFY(r);
        QVERIFY(!r->bLossless);
        QCOMPARE(r->fileExtend, QString("mp4"));
        QCOMPARE(r->VBitRate, profileRate("General Video", "4000", true));
        QCOMPARE(D::get("FormatSet", "Format_ID"), QString("4000"));
        QCOMPARE(D::get("LOSSLESS_ITEM", "Lossless_convert"), QString("N"));
    }

    // A tile press changes nothing in the store; OK writes the keys and recomputes the record at
    // the preset picked in the combo.
    void okStoresTheChoice_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("comboIndex");
        QTest::addColumn<QString>("storedQuality");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("highRate");
        QTest::newRow("MKV, High Quality") << "General Video"
                                           << "4002" << 0 << "1"
                                           << "mkv" << true;
        QTest::newRow("MKV, Small Size") << "General Video"
                                         << "4002" << 1 << "0"
                                         << "mkv" << false;
        QTest::newRow("HD MOV, Small Size") << "HD Video"
                                            << "4102" << 1 << "0"
                                            << "mov" << false;
        QTest::newRow("Web WebM, High Quality") << "Web Video"
                                                << "4201" << 0 << "1"
                                                << "webm" << true;
    }

    void okStoresTheChoice()
    {
        QFETCH(QString, category);
        QFETCH(QString, id);
        QFETCH(int, comboIndex);
        QFETCH(QString, storedQuality);
        QFETCH(QString, ext);
        QFETCH(bool, highRate);
        QByteArray afterPress;
        QByteArray before;
        QVERIFY(D::open([&](FormatWidget* c) {
            before = D::settingsBytes();
            click(tab(c->categoryTabs(), category));
            press(tile(c->m_formatItemDlg, id));
            pick(c->m_cmbQuality, comboIndex);
            afterPress = D::settingsBytes();
            click(c->m_btnOk);
        }));
        QCOMPARE(afterPress, before);
        QVERIFY(m_chooser->isHidden());
        QCOMPARE(D::get("FormatSet", "Format_cate"), category);
        QCOMPARE(D::get("FormatSet", "Format_ID"), id);
        QCOMPARE(D::get("LOSSLESS_ITEM", "Lossless_convert"), QString("N"));
        QCOMPARE(D::get("VIDEO_QUALITY_ITEM", "quality_value"), storedQuality);
        const AttributeSetting* r = AttributeSetting::shared();
        QCOMPARE(r->fileExtend, ext);
        QVERIFY(!r->bLossless);
        QCOMPARE(r->VBitRate, profileRate(category, id, highRate));
        // The confirmed format has a saved set: "Customized" is offered from now on.
        QVERIFY(QVideoSettingXml::GetDefaultFormat(id).has_value());
        QCOMPARE(m_chooser->m_cmbQuality->count(), 3);
    }

    // In another language the tabs and tiles show their names translated; the lists' English names stay
    // the keys the store keeps, and the names come back when the language does.
    void namesShownInTheLanguageKeysStored()
    {
        QTranslator japanese;
        QVERIFY(japanese.load(QIAnyUtil::getResourcePath() + "/Language/FreeSnipwell_ja.qm"));
        QCoreApplication::installTranslator(&japanese);
        m_chooser->retranslateUi();
        QString phone;
        QVERIFY(D::open([&](FormatWidget* c) {
            QVERIFY(tab(c->categoryTabs(), QString::fromUtf8("一般動画")));
            QVERIFY(!tab(c->categoryTabs(), "Devices"));
            click(tab(c->categoryTabs(), QString::fromUtf8("デバイス")));
            for (FormatItem* item : c->m_formatItemDlg->items()) {
                if (item->getItemName() == "Phone")
                    phone = item->getItemID();
            }
            FormatItem* item = tile(c->m_formatItemDlg, phone);
            QVERIFY(item);
            QCOMPARE(item->findChild<QLabel*>("m_labName")->text(), QString::fromUtf8("スマートフォン"));
            press(item);
            click(c->m_btnOk);
        }));
        QCOMPARE(D::get("FormatSet", "Format_cate"), QString("Devices"));
        QCOMPARE(D::get("FormatSet", "Format_ID"), phone);
        QCoreApplication::removeTranslator(&japanese);
        m_chooser->retranslateUi();
        QVERIFY(tab(m_chooser->categoryTabs(), "Devices"));
        QCOMPARE(tile(m_chooser->m_formatItemDlg, phone)->findChild<QLabel*>("m_labName")->text(), QString("Phone"));
    }

    void reopeningAfterOkKeepsCustomizedAndShowsTheStoredPreset()
    {
        QVERIFY(D::open([](FormatWidget* c) {
            pick(c->m_cmbQuality, 1);
            click(c->m_btnOk);
        }));
        QVERIFY(D::open([](FormatWidget* c) {
            QCOMPARE(c->m_cmbQuality->count(), 3);
            QCOMPARE(c->m_cmbQuality->currentText(), QString("Small Size"));
            QCOMPARE(c->quality(), 0);
            click(c->m_btnCancel);
        }));
    }

    // Cancel, Esc and the title-bar close restore the stored tile and write nothing new.
    void cancelRestores_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("close button") << "close";
    }

    void cancelRestores()
    {
        QFETCH(QString, how);
        const AttributeSetting record = *AttributeSetting::shared();
        QByteArray before;
        QVERIFY(D::open([&](FormatWidget* c) {
            before = D::settingsBytes();
            click(tab(c->categoryTabs(), "Devices"));
            press(tile(c->m_formatItemDlg, "4301"));
            pick(c->m_cmbQuality, 1);
            QCOMPARE(c->currentFormatId(), QString("4301"));
            if (how == "cancel")
                click(c->m_btnCancel);
            else if (how == "esc")
                QTest::keyClick(c, Qt::Key_Escape);
            else
                click(c->closeButton());
        }));
        QVERIFY(m_chooser->isHidden());
        QCOMPARE(D::settingsBytes(), before);
        QCOMPARE(m_chooser->currentFormatId(), QString("4000"));
        QCOMPARE(m_chooser->currentCategory(), QString("General Video"));
        QVERIFY(tab(m_chooser->categoryTabs(), "General Video")->checkState());
        QVERIFY(!tab(m_chooser->categoryTabs(), "Devices")->checkState());
        QCOMPARE(selectedId(m_chooser->m_formatItemDlg), QString("4000"));
        const AttributeSetting* r = AttributeSetting::shared();
        QCOMPARE(r->fileExtend, record.fileExtend);
        QCOMPARE(r->VBitRate, record.VBitRate);
        QCOMPARE(r->bLossless, record.bLossless);
    }

    // High-Speed mode stored ("Y"), Encoding mode picked in the chooser, then left without OK: the
    // record's mode goes back to the stored one, whichever way the chooser is left.
    void leavingRestoresTheStoredMode_data() { cancelRestores_data(); }

    void leavingRestoresTheStoredMode()
    {
        QFETCH(QString, how);
        D::put("LOSSLESS_ITEM", "Lossless_convert", "Y");
        QVERIFY(D::open([&](FormatWidget* c) {
            QVERIFY(AttributeSetting::shared()->bLossless);
            click(c->m_radCustomize);
            QVERIFY(!AttributeSetting::shared()->bLossless);
            if (how == "cancel")
                click(c->m_btnCancel);
            else if (how == "esc")
                QTest::keyClick(c, Qt::Key_Escape);
            else
                click(c->closeButton());
        }));
        QVERIFY(AttributeSetting::shared()->bLossless);
        QVERIFY(m_chooser->m_radLosslessMode->isChecked());
        QCOMPARE(D::get("LOSSLESS_ITEM", "Lossless_convert"), QString("Y"));
    }

    // Tab from the opening walks the chooser as it reads: the mode choice, the preset beside Encoding mode
    // (greyed and passed over in High-Speed mode), the shown mode's category row and its tiles (each one
    // stop), then Cancel and OK; every stop shows the mark. High-Speed mode stays greyed and is passed over.
    void tabWalksTheChooserMarked_data()
    {
        QTest::addColumn<bool>("highSpeed");
        QTest::newRow("Encoding mode") << false;
        QTest::newRow("High-Speed mode, formats shown") << true;
    }

    void tabWalksTheChooserMarked()
    {
        QFETCH(bool, highSpeed);
        if (highSpeed) {
            D::put("LOSSLESS_ITEM", "Lossless_convert", "Y");
            D::put("Lossless_H", "Lossless_H_value", "Y");
        }
        QList<TabChain::Stop> stops;
        QVERIFY(D::open([&](FormatWidget* c) {
            if (activated(c))
                stops = TabChain::walk(c);
            click(c->m_btnCancel);
        }));
        FormatWidget* c = m_chooser;
        QStringList names;
        for (const TabChain::Stop& stop : stops)
            names << stop.name;
        const QString chain = names.join(" > ");
        QVERIFY2(stops.size() >= 5, qPrintable(chain));
        QVERIFY2(TabChain::unmarked(stops).isEmpty(), qPrintable("unmarked: " + TabChain::unmarked(stops)));
        QList<QWidget*> inOrder;
        if (highSpeed)
            inOrder = { c->m_btnLosslessHidden, c->m_radCustomize, c->m_btnCategoriesLosslessWgt,
                c->m_formatItemLosslessDlg };
        else
            inOrder = { c->m_radCustomize, c->m_cmbQuality, c->m_btnCategoriesWgt, c->m_formatItemDlg };
        int at = -1;
        for (QWidget* w : inOrder) {
            int found = -1;
            for (int i = 0; i < stops.size(); ++i) {
                if (stops.at(i).widget == w)
                    found = i;
            }
            QVERIFY2(found > at, qPrintable(TabChain::nameOf(w) + " out of its place in " + chain));
            at = found;
        }
        QCOMPARE(stops.at(stops.size() - 2).widget.data(), static_cast<QWidget*>(c->m_btnCancel));
        QCOMPARE(stops.last().widget.data(), static_cast<QWidget*>(c->m_btnOk));
        QVERIFY(!TabChain::reaches(stops, c->m_radLosslessMode));
        QCOMPARE(TabChain::reaches(stops, c->m_cmbQuality), !highSpeed);
        QVERIFY(!TabChain::reaches(stops, highSpeed ? c->m_btnCategoriesWgt : c->m_btnCategoriesLosslessWgt));
        // The tiles' stop marks the chosen tile.
        QVERIFY(!TabChain::reaches(stops, highSpeed ? c->m_formatItemDlg : c->m_formatItemLosslessDlg));
    }

    // The arrows on the category row choose the neighbouring tab as a click does: the tiles change, and
    // nothing is stored before OK.
    void arrowsOnTheCategoryRow()
    {
        QByteArray before;
        QStringList seen;
        QVERIFY(D::open([&](FormatWidget* c) {
            before = D::settingsBytes();
            if (!activated(c) || !TabChain::tabTo(c->m_btnCategoriesWgt))
                return click(c->m_btnCancel);
            QVERIFY(FocusMark::shown(tab(c->categoryTabs(), "General Video")));
            key(c, Qt::Key_Right);
            seen << chosenTab(c->categoryTabs()) << ids(c->m_formatItemDlg).join(",");
            QVERIFY(FocusMark::shown(tab(c->categoryTabs(), "HD Video")));
            QVERIFY(!FocusMark::shown(tab(c->categoryTabs(), "General Video")));
            key(c, Qt::Key_End);
            seen << chosenTab(c->categoryTabs());
            key(c, Qt::Key_Right);
            seen << chosenTab(c->categoryTabs());
            key(c, Qt::Key_Left);
            seen << chosenTab(c->categoryTabs());
            QCOMPARE(D::settingsBytes(), before);
            key(c, Qt::Key_Escape);
        }));
        QCOMPARE(seen,
            QStringList({ "HD Video", "4100,4101,4102,4103,4104,4105", "General Audio", "General Audio",
                "Devices" }));
        QCOMPARE(D::settingsBytes(), before);
    }

    // Ctrl+Tab and its kin switch categories from another control, round the ends; the focus stays where
    // it was. In High-Speed mode only its own row (one category) takes them: the hidden encoding row stays.
    void windowKeysSwitchCategories_data()
    {
        QTest::addColumn<bool>("highSpeed");
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("Encoding mode") << false
                                       << QStringList { "HD Video", "Web Video", "HD Video", "General Video",
                                              "General Audio" };
        const QStringList still { "General Video", "General Video", "General Video", "General Video", "General Video" };
        QTest::newRow("High-Speed mode") << true << still;
    }

    void windowKeysSwitchCategories()
    {
        QFETCH(bool, highSpeed);
        QFETCH(QStringList, seen);
        if (highSpeed) {
            D::put("LOSSLESS_ITEM", "Lossless_convert", "Y");
            D::put("Lossless_H", "Lossless_H_value", "Y");
        }
        QStringList chosen;
        QStringList tiles;
        QVERIFY(D::open([&](FormatWidget* c) {
            if (!activated(c) || !TabChain::tabTo(c->m_btnCancel))
                return click(c->m_btnCancel);
            const QList<QTextImageButton*>& tabs = highSpeed ? c->categoryTabsLossless() : c->categoryTabs();
            const struct
            {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
            } roads[] = { { Qt::Key_Tab, Qt::ControlModifier }, { Qt::Key_PageDown, Qt::ControlModifier },
                { Qt::Key_PageUp, Qt::ControlModifier },
                { Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier },
                { Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier } };
            for (const auto& road : roads) {
                key(c, road.key, road.modifiers);
                chosen << chosenTab(tabs);
            }
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c->m_btnCancel));
            QCOMPARE(chosenTab(c->categoryTabs()), highSpeed ? QString("General Video") : QString("General Audio"));
            tiles = ids(c->m_formatItemDlg);
            key(c, Qt::Key_Escape);
        }));
        QCOMPARE(chosen, seen);
        if (!highSpeed)
            QCOMPARE(tiles.size(), 10);
        else
            QCOMPARE(tiles.value(0), QString("4000"));
    }

    // The arrows move a marked cursor over the tiles, five to a row, without choosing; Space takes the
    // tile under it as a click does, and Enter's OK stores it in the key store and the encode record.
    void arrowsAndSpaceChooseAFormat()
    {
        QString under;
        QVERIFY(D::open([&](FormatWidget* c) {
            if (!activated(c) || !TabChain::tabTo(c->m_formatItemDlg))
                return click(c->m_btnCancel);
            FormatItemWidget* grid = c->m_formatItemDlg;
            QCOMPARE(grid->items().size(), 11);
            QVERIFY(FocusMark::shown(grid->items().at(0)));
            QCOMPARE(markPixels(grid->items().at(1)), 0);
            key(c, Qt::Key_Right);
            QVERIFY(markPixels(grid->items().at(1)) > 0);
            key(c, Qt::Key_Down);
            QVERIFY(FocusMark::shown(grid->items().at(6)));
            QVERIFY(!FocusMark::shown(grid->items().at(0)));
            QCOMPARE(markPixels(grid->items().at(1)), 0);
            QVERIFY(markPixels(grid->items().at(6)) > 0);
            // Down onto the shorter last row lands on its last tile, scrolled into view.
            key(c, Qt::Key_Down);
            FormatItem* last = grid->items().at(10);
            QVERIFY(FocusMark::shown(last));
            QTRY_VERIFY_WITH_TIMEOUT(
                grid->viewport()->rect().contains(QRect(last->mapTo(grid->viewport(), QPoint()), last->size())),
                TestWait::kMs);
            // Moving chose nothing.
            QCOMPARE(c->currentFormatId(), QString("4000"));
            QCOMPARE(selectedId(grid), QString("4000"));
            key(c, Qt::Key_Space);
            under = last->getItemID();
            QCOMPARE(selectedId(grid), under);
            QCOMPARE(c->currentFormatId(), under);
            QCOMPARE(last->getItemState(), FormatItemSelected);
            QCOMPARE(grid->items().at(0)->getItemState(), FormatItemNormal);
            QCOMPARE(D::get("FormatSet", "Format_ID"), QString("4000"));
            key(c, Qt::Key_Return);
        }));
        QVERIFY(m_chooser->isHidden());
        QVERIFY(!under.isEmpty() && under != "4000");
        QCOMPARE(D::get("FormatSet", "Format_ID"), under);
        QCOMPARE(D::get("FormatSet", "Format_cate"), QString("General Video"));
        const auto info
            = FormatWidget::encodingReader()->GetFormatInfoForPlist("General Video", under, "", "", "", "");
        QVERIFY(info.has_value());
        QCOMPARE(AttributeSetting::shared()->fileExtend, info->strExt);
        QCOMPARE(AttributeSetting::shared()->VBitRate, profileRate("General Video", under, true));
    }

    // A tile clicked takes the key cursor along; after another category by keys, Space takes a tile
    // there and Escape leaves it all unstored.
    void clickMovesTheCursorAndEscapeDropsAKeyChoice()
    {
        QByteArray before;
        QVERIFY(D::open([&](FormatWidget* c) {
            before = D::settingsBytes();
            if (!activated(c) || !TabChain::tabTo(c->m_formatItemDlg))
                return click(c->m_btnCancel);
            FormatItemWidget* grid = c->m_formatItemDlg;
            press(grid->items().at(3));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
            QVERIFY(FocusMark::shown(grid->items().at(3)));
            QVERIFY(!FocusMark::shown(grid->items().at(0)));
            key(c, Qt::Key_Left);
            key(c, Qt::Key_Space);
            QCOMPARE(selectedId(grid), grid->items().at(2)->getItemID());
            key(c, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(chosenTab(c->categoryTabs()), QString("HD Video"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
            key(c, Qt::Key_End);
            key(c, Qt::Key_Space);
            QCOMPARE(c->currentFormatId(), QString("4105"));
            key(c, Qt::Key_Escape);
        }));
        QCOMPARE(D::settingsBytes(), before);
        QCOMPARE(m_chooser->currentFormatId(), QString("4000"));
        QCOMPARE(AttributeSetting::shared()->fileExtend, QString("mp4"));
    }

    // The chosen tile's settings button is the stop after the tiles, also on tiles made while the chooser
    // is open; Space on it opens the panel as a click does, whose controls come next, then Cancel and OK.
    // When its tile goes with another category, the focus stays on the tiles.
    void settingsButtonFollowsTheTiles()
    {
        QStringList names;
        QString unmarked;
        QVERIFY(D::open([&](FormatWidget* c) {
            if (!activated(c) || !TabChain::tabTo(c->m_btnCategoriesWgt))
                return click(c->m_btnCancel);
            key(c, Qt::Key_Right);
            key(c, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c->m_formatItemDlg));
            key(c, Qt::Key_Space);
            QCOMPARE(c->currentFormatId(), QString("4100"));
            key(c, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(),
                static_cast<QWidget*>(c->m_formatItemDlg->selectedItem()->findChild<QImageButton*>("m_btnSet")));
            key(c, Qt::Key_Space);
            QTRY_COMPARE_WITH_TIMEOUT(c->m_settingDlg->geometry(), QRect(36, 275, 556, 130), TestWait::kMs);
            const QList<TabChain::Stop> stops = TabChain::walk(c);
            for (const TabChain::Stop& stop : stops)
                names << stop.name;
            unmarked = TabChain::unmarked(stops);
            // Another category by keys while the button has the focus: the focus stays with the tiles.
            QVERIFY(TabChain::tabTo(c->m_formatItemDlg->selectedItem()->findChild<QImageButton*>("m_btnSet")));
            key(c, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(chosenTab(c->categoryTabs()), QString("Web Video"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c->m_formatItemDlg));
            key(c, Qt::Key_Escape);
        }));
        QCOMPARE(names,
            QStringList({ "m_mediaTabs", "m_btnDefault", "m_cmbVEncoder", "m_cmbVResolution", "m_cmbVFrame",
                "m_cmbVBitRate", "m_btnCancel", "m_btnOk", "m_radCustomize", "m_cmbQuality", "m_btnCategoriesWgt",
                "m_formatItemDlg", "m_btnSet" }));
        QCOMPARE(unmarked, QString());
    }

    // The preset beside Encoding mode is a marked stop; its keys (and its list opened by keys) choose a preset
    // as a pick in its list does, and Enter's OK stores it in the key store and the encode record. Escape in
    // the open list closes the list only.
    void presetByKeys_data()
    {
        QTest::addColumn<QKeySequence>("inputs");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("quality");
        QTest::newRow("Down") << QKeySequence(Qt::Key_Down) << "Small Size" << 0;
        QTest::newRow("Down, Up") << QKeySequence(Qt::Key_Down, Qt::Key_Up) << "High Quality" << 1;
        QTest::newRow("a letter") << QKeySequence(Qt::Key_S) << "Small Size" << 0;
        QTest::newRow("End") << QKeySequence(Qt::Key_End) << "Small Size" << 0;
        QTest::newRow("the list: Space, Down, Enter")
            << QKeySequence(Qt::Key_Space, Qt::Key_Down, Qt::Key_Return) << "Small Size" << 0;
        QTest::newRow("the list: Alt+Down, Down, Escape")
            << QKeySequence(Qt::ALT | Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape) << "High Quality" << 1;
    }

    void presetByKeys()
    {
        QFETCH(QKeySequence, inputs);
        QFETCH(QString, shown);
        QFETCH(int, quality);
        bool marked = false;
        bool stillOpen = false;
        QVERIFY(D::open([&](FormatWidget* c) {
            if (!activated(c) || !TabChain::tabTo(c->m_cmbQuality))
                return click(c->m_btnCancel);
            marked = FocusMark::shown(c->m_cmbQuality) && markPixels(c->m_cmbQuality) > 0;
            keys(c, inputs);
            QTRY_VERIFY_WITH_TIMEOUT(!c->m_cmbQuality->popup()->isVisible(), TestWait::kMs);
            QCOMPARE(c->m_cmbQuality->getBtnText(), shown);
            QCOMPARE(c->quality(), quality);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c->m_cmbQuality));
            stillOpen = c->isVisible();
            key(c, Qt::Key_Return);
        }));
        QVERIFY(marked);
        QVERIFY(stillOpen);
        QVERIFY(m_chooser->isHidden());
        QCOMPARE(D::get("VIDEO_QUALITY_ITEM", "quality_value"), QString::number(quality));
        QCOMPARE(AttributeSetting::shared()->VBitRate, profileRate("General Video", "4000", quality == 1));
    }

    // On a combo, closed, Escape is still the chooser's Cancel: a preset changed by keys is dropped unstored.
    void escapeOnTheComboCancels()
    {
        QByteArray before;
        bool changed = false;
        QVERIFY(D::open([&](FormatWidget* c) {
            before = D::settingsBytes();
            if (!activated(c) || !TabChain::tabTo(c->m_cmbQuality))
                return click(c->m_btnCancel);
            key(c, Qt::Key_Down);
            changed = c->quality() == SmallSize;
            key(c, Qt::Key_Escape);
        }));
        QVERIFY(changed);
        QVERIFY(m_chooser->isHidden());
        QCOMPARE(D::settingsBytes(), before);
        QCOMPARE(AttributeSetting::shared()->VBitRate, profileRate("General Video", "4000", true));
    }

    // The panel reads as it stands: its Video / Audio row, the default button, then the shown tab's combos
    // row by row, each a marked stop; the other tab's combos are not reached.
    void panelWalksMarked_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QStringList>("combos");
        QTest::newRow("Video") << false
                               << QStringList { "m_cmbVEncoder", "m_cmbVResolution", "m_cmbVFrame", "m_cmbVBitRate" };
        QTest::newRow("Audio") << true
                               << QStringList { "m_cmbAEncoder", "m_cmbAChannel", "m_cmbASample", "m_cmbABitRate" };
    }

    void panelWalksMarked()
    {
        QFETCH(bool, audio);
        QFETCH(QStringList, combos);
        QStringList names;
        QString unmarked;
        bool rowShowsTheTab = false;
        QVERIFY(D::open([&](FormatWidget* c) {
            if (!openPanelByKeys(c, audio))
                return click(c->m_btnCancel);
            auto* chosen = c->m_settingDlg->findChild<QTextImageButton*>(audio ? "m_btnAudio" : "m_btnVideo");
            auto* other = c->m_settingDlg->findChild<QTextImageButton*>(audio ? "m_btnVideo" : "m_btnAudio");
            rowShowsTheTab = chosen->checkState() && !other->checkState() && FocusMark::shown(chosen)
                && !FocusMark::shown(other) && panelCombo(c, combos.first())->isVisible();
            const QList<TabChain::Stop> stops = TabChain::walk(c);
            for (const TabChain::Stop& stop : stops)
                names << stop.name;
            unmarked = TabChain::unmarked(stops);
            key(c, Qt::Key_Escape);
        }));
        QVERIFY(rowShowsTheTab);
        const QStringList rest { "m_btnCancel", "m_btnOk", "m_radCustomize", "m_cmbQuality", "m_btnCategoriesWgt",
            "m_formatItemDlg", "m_btnSet", "m_mediaTabs" };
        QCOMPARE(names, QStringList("m_btnDefault") + combos + rest);
        QCOMPARE(unmarked, QString());
    }

    // A value changed by keys in the panel is what OK stores, as a pick in the combo's list: the encode record
    // and the format's custom set, with the preset then "Customized".
    void panelValueByKeys_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QKeySequence>("inputs");
        QTest::newRow("video bit rate, Down") << false << "m_cmbVBitRate" << QKeySequence(Qt::Key_Down);
        QTest::newRow("frame rate, End") << false << "m_cmbVFrame" << QKeySequence(Qt::Key_End);
        QTest::newRow("audio bit rate, Down, Down") << true << "m_cmbABitRate" << QKeySequence(Qt::Key_Down, Qt::Key_Down);
        QTest::newRow("channel, a letter") << true << "m_cmbAChannel" << QKeySequence(Qt::Key_M);
        QTest::newRow("sample rate, the list") << true << "m_cmbASample"
                                               << QKeySequence(Qt::Key_Space, Qt::Key_Down, Qt::Key_Return);
    }

    void panelValueByKeys()
    {
        QFETCH(bool, audio);
        QFETCH(QString, combo);
        QFETCH(QKeySequence, inputs);
        int before = -1;
        int after = -1;
        QString text;
        QString code;
        QString preset;
        QVERIFY(D::open([&](FormatWidget* c) {
            QCustomComboBox* box = panelCombo(c, combo);
            if (!openPanelByKeys(c, audio) || !TabChain::tabTo(box))
                return click(c->m_btnCancel);
            QVERIFY(FocusMark::shown(box) && markPixels(box) > 0);
            before = box->currentIndex();
            keys(c, inputs);
            QTRY_VERIFY_WITH_TIMEOUT(!box->popup()->isVisible(), TestWait::kMs);
            after = box->currentIndex();
            text = box->itemText(after);
            code = box->itemDataString(after);
            preset = c->m_cmbQuality->getBtnText();
            key(c, Qt::Key_Return);
        }));
        QVERIFY2(after >= 0 && after != before, qPrintable(QString("%1 -> %2").arg(before).arg(after)));
        QCOMPARE(preset, QString("Customized"));
        QVERIFY(m_chooser->isHidden());
        QCOMPARE(D::get("VIDEO_QUALITY_ITEM", "quality_value"), QString("2"));
        const std::optional<QualitySet> set = QVideoSettingXml::GetDefaultFormat("4000");
        QVERIFY(set.has_value());
        const AttributeSetting* r = AttributeSetting::shared();
        const int number = text.section(' ', 0, 0).toInt();
        if (combo == "m_cmbVBitRate") {
            QCOMPARE(set->V_BitRate, text);
            QCOMPARE(r->VBitRate, number);
        } else if (combo == "m_cmbVFrame") {
            QCOMPARE(set->V_FrameRate, text);
            QVERIFY(r->VFrameRate_scale > 0);
            QVERIFY2(qAbs(double(r->VFrameRate_fps) / r->VFrameRate_scale - text.section(' ', 0, 0).toDouble()) < 0.01,
                qPrintable(text));
        } else if (combo == "m_cmbABitRate") {
            QCOMPARE(set->A_BitRate, text);
            QCOMPARE(r->ABitRate, number);
        } else if (combo == "m_cmbAChannel") {
            QCOMPARE(text, QString("Mono"));
            QCOMPARE(set->A_Channel, code);
            QCOMPARE(r->AChannel, 1);
        } else {
            QCOMPARE(set->A_SampleRate, text);
            QCOMPARE(r->ASampleRate, number);
        }
    }

    void doubleClickConfirmsLikeOk()
    {
        QVERIFY(D::open([](FormatWidget* c) {
            FormatItem* item = tile(c->m_formatItemDlg, "4003");
            QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::mouseDClick(item, Qt::LeftButton, {}, QPoint(10, 10));
        }));
        QVERIFY(m_chooser->isHidden());
        QCOMPARE(D::get("FormatSet", "Format_ID"), QString("4003"));
        QCOMPARE(AttributeSetting::shared()->fileExtend, QString("avi"));
    }

    void encodingButtonDropsAnUnconfirmedTile()
    {
        QVERIFY(D::open([](FormatWidget* c) {
            press(tile(c->m_formatItemDlg, "4005"));
            QCOMPARE(c->currentFormatId(), QString("4005"));
            click(c->m_radCustomize);
            QCOMPARE(c->currentFormatId(), QString("4000"));
            QCOMPARE(selectedId(c->m_formatItemDlg), QString("4000"));
            QVERIFY(c->m_radCustomize->isChecked());
            click(c->m_btnCancel);
        }));
    }

    void currentTabClickKeepsTilesAndPanel()
    {
        QVERIFY(D::open([](FormatWidget* c) {
            FormatItem* first = c->m_formatItemDlg->items().first();
            click(c->m_formatItemDlg->selectedItem()->findChild<QImageButton*>("m_btnSet"));
            QVERIFY(c->m_settingDlg->isVisible());
            click(tab(c->categoryTabs(), "General Video"));
            QCOMPARE(c->m_formatItemDlg->items().first(), first);
            QTRY_COMPARE_WITH_TIMEOUT(c->m_settingDlg->geometry(), QRect(36, 275, 556, 130), TestWait::kMs);
            QVERIFY(c->m_settingDlg->isVisible());
            // Another tab refills and closes the panel.
            click(tab(c->categoryTabs(), "Web Video"));
            QCOMPARE(c->m_formatItemDlg->items().size(), 4);
            QTRY_VERIFY_WITH_TIMEOUT(c->m_settingDlg->isHidden(), TestWait::kMs);
            click(c->m_btnCancel);
        }));
    }

    // Quick clicks on the settings button and the grid: whatever the order, the last one decides
    // and the panel ends fully open or fully closed, with no animation left behind.
    void panelFollowsTheLastClick_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<bool>("open");
        QTest::newRow("open") << "s" << true;
        QTest::newRow("open, close") << "sg" << false;
        QTest::newRow("open, close, open") << "sgs" << true;
        QTest::newRow("open, close, open, close") << "sgsg" << false;
        QTest::newRow("open, toggle closed, grid") << "ssg" << false;
    }

    void panelFollowsTheLastClick()
    {
        QFETCH(QString, clicks);
        QFETCH(bool, open);
        QVERIFY(D::open([&](FormatWidget* c) {
            QImageButton* set = c->m_formatItemDlg->selectedItem()->findChild<QImageButton*>("m_btnSet");
            for (QChar k : clicks) {
                if (k == 's')
                    click(set);
                else
                    click(c->m_formatItemDlg->widget());
            }
            QTRY_COMPARE_WITH_TIMEOUT(c->findChildren<QPropertyAnimation*>().size(), 0, TestWait::kMs);
            QCOMPARE(c->m_settingDlg->isVisible(), open);
            QCOMPARE(c->m_settingDlg->geometry(), open ? QRect(36, 275, 556, 130) : QRect(36, 405, 556, 0));
            click(c->m_btnCancel);
        }));
    }

    void storedQualityIsApplied_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << "0" << 0 << "Small Size";
        QTest::newRow("1") << "1" << 1 << "High Quality";
        QTest::newRow("not a number") << "lots" << 0 << "Small Size";
        // Outside 0 to 2: kept, nothing applied (the combo stays on what it showed).
        QTest::newRow("7") << "7" << 7 << "High Quality";
        QTest::newRow("-1") << "-1" << -1 << "High Quality";
    }

    void storedQualityIsApplied()
    {
        QFETCH(QString, stored);
        QFETCH(int, quality);
        QFETCH(QString, shown);
        D::put("VIDEO_QUALITY_ITEM", "quality_value", stored);
        const int rate = AttributeSetting::shared()->VBitRate;
        QVERIFY(D::open([&](FormatWidget* c) {
            QCOMPARE(c->quality(), quality);
            QCOMPARE(c->m_cmbQuality->currentText(), shown);
            click(c->m_btnCancel);
        }));
        QCOMPARE(AttributeSetting::shared()->VBitRate, rate);
    }

    void pickingTheCurrentPresetDoesNothing()
    {
        QVERIFY(D::open([](FormatWidget* c) {
            QSignalSpy picked(c->m_cmbQuality, SIGNAL(activated(int)));
            c->valueChangeText(Customized);
            pick(c->m_cmbQuality, 0);
            QCOMPARE(picked.count(), 0);
            QCOMPARE(c->quality(), 1);
            QCOMPARE(c->m_cmbQuality->currentIndex(), 0);
            click(c->m_btnCancel);
        }));
    }

    // A stored format that the list no longer holds falls back to the default, which the store
    // then holds again.
    void unknownStoredFormatFallsBack_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("id");
        QTest::newRow("unknown id") << "General Video"
                                    << "4999";
        QTest::newRow("unknown category") << "Old Video"
                                          << "4000";
        QTest::newRow("id of another category") << "General Video"
                                                << "4100";
        QTest::newRow("empty") << ""
                               << "";
    }

    void unknownStoredFormatFallsBack()
    {
        QFETCH(QString, category);
        QFETCH(QString, id);
        D::put("FormatSet", "Format_cate", category);
        D::put("FormatSet", "Format_ID", id);
        D::put("FormatSet", "Format_cate_lossless", category);
        D::put("FormatSet", "Format_ID_lossless", id);
        m_chooser = D::startUp();
        QCOMPARE(m_chooser->currentCategory(), QString("General Video"));
        QCOMPARE(m_chooser->currentFormatId(), QString("4000"));
        QCOMPARE(D::get("FormatSet", "Format_ID"), QString("4000"));
        QCOMPARE(AttributeSetting::shared()->fileExtend, QString("mp4"));
        QCOMPARE(AttributeSetting::shared()->fileFormat.isEmpty(), false);
        QCOMPARE(selectedId(m_chooser->m_formatItemDlg), QString("4000"));

        D::put("LOSSLESS_ITEM", "Lossless_convert", "Y");
        m_chooser->OnBtnCancel();
        QCOMPARE(m_chooser->currentFormatIdLossless(), QString("3000"));
        QCOMPARE(D::get("FormatSet", "Format_ID_lossless"), QString("3000"));
    }

    // High-Speed mode through a stored "Y": Show/Hide, the note once per run, the two sizes, and
    // the list state kept in the store.
    void highSpeedShowAndHide()
    {
        D::put("LOSSLESS_ITEM", "Lossless_convert", "Y");
        D::Notes notes;
        QVERIFY(D::open([&](FormatWidget* c) {
            QVERIFY(c->m_radLosslessMode->isChecked());
            QVERIFY(!c->m_cmbQuality->isEnabled());
            QCOMPARE(c->size(), QSize(628, 175));
            QVERIFY(c->isCompact());
            QVERIFY(c->m_btnLosslessShow->isVisible());
            QVERIFY(c->m_btnLosslessHidden->isHidden());
            QVERIFY(c->m_formatItemLosslessDlg->isHidden());
            QVERIFY(c->m_formatItemDlg->isHidden());
            QCOMPARE(c->m_btnOk->pos(), QPoint(532, 127));

            D::acceptNextMessageBox(&notes);
            click(c->m_btnLosslessShow);
            QCOMPARE(notes.count, 1);
            // The application's message box, over the chooser.
            QCOMPARE(notes.parent, c);
            QVERIFY2((notes.geometry.center() - notes.parentGeometry.center()).manhattanLength() <= 2,
                qPrintable(QString("note at %1,%2 %3x%4, chooser at %5,%6 %7x%8")
                               .arg(notes.geometry.x())
                               .arg(notes.geometry.y())
                               .arg(notes.geometry.width())
                               .arg(notes.geometry.height())
                               .arg(notes.parentGeometry.x())
                               .arg(notes.parentGeometry.y())
                               .arg(notes.parentGeometry.width())
                               .arg(notes.parentGeometry.height())));
            QCOMPARE(notes.parentGeometry, QRect(50, 50, 628, 175));
            QVERIFY(notes.text.startsWith("Attention:"));
            QCOMPARE(c->size(), QSize(628, 488));
            QVERIFY(c->m_formatItemLosslessDlg->isVisible());
            QVERIFY(c->m_btnCategoriesLosslessWgt->isVisible());
            QVERIFY(c->m_btnLosslessHidden->isVisible());
            QCOMPARE(D::get("Lossless_H", "Lossless_H_value"), QString("Y"));
            QCOMPARE(c->m_btnOk->pos(), QPoint(532, 440));

            click(c->m_btnLosslessHidden);
            QCOMPARE(c->size(), QSize(628, 175));
            QCOMPARE(D::get("Lossless_H", "Lossless_H_value"), QString("N"));
            D::acceptNextMessageBox(&notes);
            click(c->m_btnLosslessShow);
            QCOMPARE(c->size(), QSize(628, 488));
            click(c->m_btnCancel);
        }));
        // Once per run.
        QCOMPARE(notes.count, 1);
        // The list stays open at the next opening.
        QVERIFY(D::open([](FormatWidget* c) {
            QCOMPARE(c->size(), QSize(628, 488));
            QVERIFY(c->m_formatItemLosslessDlg->isVisible());
            QVERIFY(c->m_btnLosslessHidden->isVisible());
            click(c->m_btnLosslessHidden);
            click(c->m_btnCancel);
        }));
        QCOMPARE(m_chooser->size(), QSize(628, 175));
    }

    void highSpeedOkStoresTheLosslessPair()
    {
        D::put("LOSSLESS_ITEM", "Lossless_convert", "Y");
        D::put("Lossless_H", "Lossless_H_value", "Y");
        QVERIFY(D::open([](FormatWidget* c) {
            QCOMPARE(selectedId(c->m_formatItemLosslessDlg), QString("3000"));
            FormatItem* mkv = tile(c->m_formatItemLosslessDlg, "3001");
            press(mkv);
            QVERIFY(!mkv->findChild<QImageButton*>("m_btnSet")->isVisible());
            QCOMPARE(D::get("FormatSet", "Format_ID_lossless"), QString("3000"));
            click(c->m_btnOk);
        }));
        QCOMPARE(D::get("FormatSet", "Format_ID_lossless"), QString("3001"));
        QCOMPARE(D::get("LOSSLESS_ITEM", "Lossless_convert"), QString("Y"));
        const AttributeSetting* r = AttributeSetting::shared();
        QVERIFY(r->bLossless);
        QCOMPARE(r->fileExtend, QString("mkv"));
        // The encoding choice is untouched.
        QCOMPARE(D::get("FormatSet", "Format_ID"), QString("4000"));
    }

    // High-Speed mode cannot be chosen in the chooser: its radio ignores a click and is drawn with the
    // disabled marks and text colour, in either stored mode.
    void highSpeedRadioIsDisabledAndLooksIt_data()
    {
        QTest::addColumn<QString>("storedLossless");
        QTest::newRow("encoding stored") << "N";
        QTest::newRow("high-speed stored") << "Y";
    }

    void highSpeedRadioIsDisabledAndLooksIt()
    {
        QFETCH(QString, storedLossless);
        D::put("LOSSLESS_ITEM", "Lossless_convert", storedLossless);
        const bool lossless = storedLossless == "Y";
        QVERIFY(D::open([&](FormatWidget* c) {
            QCheckButton* radio = c->m_radLosslessMode;
            QVERIFY(!radio->isEnabled());
            QCOMPARE(radio->isChecked(), lossless);
            const QSize size = c->size();
            QSignalSpy clicked(radio, &QCheckButton::clicked);
            QTest::mouseClick(radio, Qt::LeftButton, {}, radio->boxRect().center());
            QCOMPARE(clicked.count(), 0);
            QCOMPARE(radio->isChecked(), lossless);
            QCOMPARE(c->m_radCustomize->isChecked(), !lossless);
            QCOMPARE(c->size(), size);
            QCOMPARE(AttributeSetting::shared()->bLossless, lossless);

            // The mark: the same box drawn with each pair of marks; the disabled pair is what shows.
            const QImage shown = onGrey(radio);
            const QRect mark(0, 0, radio->textRect().left(), radio->height());
            auto markDrawnWith = [&](const QString& on, const QString& off) {
                QCheckButton twin;
                twin.setCheckImage(QIAnyUtil::getResourcePath() + on, QIAnyUtil::getResourcePath() + off);
                twin.setChecked(lossless);
                twin.resize(radio->size());
                return onGrey(&twin).copy(mark);
            };
            QVERIFY(!shown.isNull());
            QCOMPARE(shown.copy(mark),
                markDrawnWith("/image/Common_bg/Edit_selections_yes_disable.png",
                    "/image/Common_bg/Edit_selections_no_disable.png"));
            QVERIFY(shown.copy(mark)
                != markDrawnWith(
                    "/image/Common_bg/Edit_selections_yes.png", "/image/Common_bg/Edit_selections_no.png"));
            // The caption: its brightest pixels are the dim grey, not the enabled near-white.
            int brightest = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = mark.width(); x < shown.width(); ++x) {
                    brightest = qMax(brightest, shown.pixelColor(x, y).red());
                }
            }
            QVERIFY2(brightest >= 100 && brightest <= 140, qPrintable(QString::number(brightest)));
            click(c->m_btnCancel);
        }));
    }

    // A key store that cannot be read or written (a folder in the file's place): every read gives
    // its default, so the opening's mode read ("Y") enters High-Speed mode; OK computes the record
    // of what is shown and nothing breaks.
    void unwritableStoreIsSurvived()
    {
        D::reset();
        QVERIFY(QDir().mkpath(QVideoSettingXml::settingFilePath()));
        QVERIFY(D::open([](FormatWidget* c) {
            QVERIFY(c->m_radLosslessMode->isChecked());
            QCOMPARE(c->currentFormatIdLossless(), QString("3000"));
            click(c->m_btnOk);
        }));
        QVERIFY(m_chooser->isHidden());
        QVERIFY(AttributeSetting::shared()->bLossless);
        QCOMPARE(AttributeSetting::shared()->fileFormat, QString("Original"));
        QVERIFY(QFileInfo(QVideoSettingXml::settingFilePath()).isDir());
        QVERIFY(QDir().rmdir(QVideoSettingXml::settingFilePath()));
    }

    void deactivationIsSwallowed()
    {
        QObject* filter = m_chooser;
        QEvent deactivate(QEvent::WindowDeactivate);
        QVERIFY(filter->eventFilter(m_chooser, &deactivate));
        QEvent other(QEvent::WindowActivate);
        QVERIFY(!filter->eventFilter(m_chooser, &other));
    }

    void singleInstance()
    {
        QWidget parent;
        QCOMPARE(FormatWidget::getFormatWidget(&parent), m_chooser);
        QVERIFY(m_chooser->parentWidget() == nullptr);
    }
};

QTEST_MAIN(tst_FormatWidget)
#include "tst_FormatWidget.moc"
