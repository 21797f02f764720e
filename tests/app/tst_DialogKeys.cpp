// The keys of the dialogs with OK and Cancel, pressed as a user presses them (through the window, to
// whatever holds the focus): after a change made with the mouse, Enter takes OK's road and Escape Cancel's
// in Preferences, the format chooser, the edit window and the two text style dialogs; Space in the edit
// window pauses and resumes the preview and never leaves the window; Tab moves a focus the user can see,
// a radio group is one stop (its checked button), and About's link is a stop that Enter opens.

#include "DesktopOpener.h"
#include "EditWindowWait.h"
#include "FormatItem.h"
#include "FormatItemWidget.h"
#include "FormatWidget.h"
#include "GeneralWidget.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QAboutDlg.h"
#include "QAdjustOperationForm.h"
#include "QCheckButton.h"
#include "QPlayerOperationForm.h"
#include "QPreferencesDlg.h"
#include "QSubtitleSettingDlg.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoEditTag.h"
#include "QVideoEditingDlg.h"
#include "QVideoEditingSettings.h"
#include "QWatermartTextSettingDlg.h"
#include "QYWBaseButton.h"
#include "QYWDoubleSpinBox.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "XDesktop.h"
#include "YWPlayerManager.h"
#include "YwVideoConvertItem.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace MainWindowTestSupport;

namespace {

void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

int rotation(QVideoEditingSettings* model)
{
    VECropSettings crop;
    model->getCropSettings(crop);
    return crop.rotation;
}

} // namespace

class tst_DialogKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;

    YwVideoConvertItem* segment() const { return firstSegment(*m_window); }

    // Runs a text style dialog modally on the model: the outline size is typed as 3.5 into its field, then
    // key is pressed. The dialog's result, or -1 when the key did not end it; keys tells whether the window
    // manager had given the dialog the keys when the user's came.
    template <class Dialog>
    int runTextStyle(QVideoEditingSettings& model, Qt::Key key, int& closeSignals, bool& keys)
    {
        Dialog dlg;
        dlg.setEditSettings(&model);
        if constexpr (std::is_same_v<Dialog, QWatermartTextSettingDlg>)
            connect(&dlg, &QWatermartTextSettingDlg::emitDlgClose, this, [&closeSignals] { ++closeSignals; });
        QTimer::singleShot(0, &dlg, [&] {
            // The key comes a user's moment after the dialog came up, as a user's does.
            keys = XDesktop::current()->waitForKeys(&dlg);
            auto* outline = dlg.template findChild<QYWDoubleSpinBox*>("m_dspOutlineSize");
            click(outline);
            outline->selectAll();
            QTest::keyClicks(outline, "3.5");
            TabChain::press(&dlg, key);
            if (dlg.isVisible())
                dlg.done(-1);
        });
        return dlg.exec();
    }

private slots:
    void initTestCase()
    {
        freshHome();
        m_window = std::make_unique<MainWindow>();
        QVERIFY(withOneSegment(*m_window, TestEnv::fixture("h264_aac.mp4")));
    }

    void cleanupTestCase() { m_window.reset(); }

    void preferencesEnterKeepsTheChoiceEscapeDropsIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "N";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "N";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "Y";
    }

    void preferencesEnterKeepsTheChoiceEscapeDropsIt()
    {
        QFETCH(int, key);
        QFETCH(QString, stored);
        seed("CLOSE_ITEM", "bIsCloseDlg", "Y");
        QPreferencesDlg dlg;
        bool keys = false;
        QTimer::singleShot(0, &dlg, [&] {
            keys = XDesktop::current()->waitForKeys(&dlg);
            click(dlg.generalPage()->findChild<QCheckButton*>("m_radMin"));
            TabChain::press(&dlg, Qt::Key(key));
            if (dlg.isVisible())
                dlg.done(-1);
        });
        const int result = dlg.exec();
        QVERIFY2(keys, "the keys were not with the dialog when the user's came");
        QVERIFY2(result != -1, "the key left the dialog open");
        QCOMPARE(MainWindowTestSupport::stored("CLOSE_ITEM", "bIsCloseDlg"), stored);
    }

    void formatChooserEnterKeepsTheFormatEscapeDropsIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }

    void formatChooserEnterKeepsTheFormatEscapeDropsIt()
    {
        QFETCH(int, key);
        QFETCH(bool, kept);
        const QString before = MainWindowTestSupport::stored("FormatSet", "Format_ID");
        QString picked;
        bool keys = false;
        bool leftOpen = false;
        QVERIFY(openChooser(
            m_window->m_videoCutToolbar->findChild<QWidget*>("m_btnFormat"), [&](FormatWidget* c) {
                keys = XDesktop::current()->waitForKeys(c);
                for (FormatItem* tile : c->m_formatItemDlg->items()) {
                    if (picked.isEmpty() && tile->isVisible() && tile->getItemID() != before) {
                        picked = tile->getItemID();
                        QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(10, 10));
                    }
                }
                TabChain::press(c, Qt::Key(key));
                leftOpen = c->isVisible();
            }));
        QVERIFY2(keys, "the keys were not with the chooser when the user's came");
        QVERIFY(!picked.isEmpty());
        QVERIFY2(!leftOpen, "the key left the chooser open");
        QCOMPARE(MainWindowTestSupport::stored("FormatSet", "Format_ID"), kept ? picked : before);
    }

    void editWindowEnterKeepsTheEditEscapeDropsIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rotation");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 90;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
    }

    void editWindowEnterKeepsTheEditEscapeDropsIt()
    {
        QFETCH(int, key);
        QFETCH(int, rotation);
        segment()->m_editConfig.crop.rotation = 0;
        int inWindow = -1;
        bool leftOpen = false;
        QVERIFY(inEditWindow(this, firstEditButton(*m_window), [&](QVideoEditingDlg* dlg) {
            click(dlg->tabBar()->buttons().at(QVideoEditingDlg::TabAdjust));
            click(dlg->adjustForm()->findChild<QYWBaseButton*>("m_btnRotate_R_90"));
            inWindow = ::rotation(dlg->model());
            TabChain::press(dlg, Qt::Key(key));
            leftOpen = dlg->isVisible();
        }));
        QCOMPARE(inWindow, 90);
        QVERIFY2(!leftOpen, "the key left the window open");
        QCOMPARE(segment()->m_editConfig.crop.rotation, rotation);
    }

    // Cancel undoes nothing in these dialogs (each change is in the model at once): both keys end the
    // dialog by their button's road and the typed size stays.
    void textStyleDialogsEndByTheirButtons_data()
    {
        QTest::addColumn<bool>("watermark");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("subtitle, Enter") << false << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("subtitle, Escape") << false << int(Qt::Key_Escape) << int(QDialog::Rejected);
        // The watermark twin's OK closes rather than accepts.
        QTest::newRow("watermark, Enter") << true << int(Qt::Key_Return) << int(QDialog::Rejected);
        QTest::newRow("watermark, Escape") << true << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }

    void textStyleDialogsEndByTheirButtons()
    {
        QFETCH(bool, watermark);
        QFETCH(int, key);
        QFETCH(int, result);
        QVideoEditingSettings model;
        int closeSignals = 0;
        bool keys = false;
        if (watermark) {
            const int ended = runTextStyle<QWatermartTextSettingDlg>(model, Qt::Key(key), closeSignals, keys);
            QVERIFY2(keys, "the keys were not with the dialog when the user's came");
            QCOMPARE(ended, result);
            VEWatermarkSettings w;
            model.getWatermarkSettings(w);
            QCOMPARE(w.text.outlineSize, 3.5);
            QCOMPARE(closeSignals, 1);
        } else {
            const int ended = runTextStyle<QSubtitleSettingDlg>(model, Qt::Key(key), closeSignals, keys);
            QVERIFY2(keys, "the keys were not with the dialog when the user's came");
            QCOMPARE(ended, result);
            VESubtitleSettings s;
            model.getSubtitleSettings(s);
            QCOMPARE(s.outlineSize, 3.5);
        }
    }

    // Space, the key that pauses a player, after a tab was clicked and an edit made: each press pauses or
    // resumes the preview, the tab stays, and the window with the edit is still there for OK.
    void spaceInTheEditWindowPausesThePreview()
    {
        segment()->m_editConfig.crop.rotation = 0;
        QList<bool> states;
        bool stayed = true;
        int tabAfter = -1;
        bool playShown = false;
        QVERIFY(inEditWindow(this, firstEditButton(*m_window), [&](QVideoEditingDlg* dlg) {
            click(dlg->tabBar()->buttons().at(QVideoEditingDlg::TabAdjust));
            click(dlg->adjustForm()->findChild<QYWBaseButton*>("m_btnRotate_R_90"));
            // The player reports its state as it changes it.
            connect(dlg->player(), qOverload<bool>(&YWPlayerManager::emitPlayState), this,
                [&states](bool playing) { states << playing; });
            QPointer<QVideoEditingDlg> alive(dlg);
            for (int i = 0; i < 7 && stayed; ++i) {
                TabChain::press(dlg, Qt::Key_Space);
                stayed = alive && dlg->isVisible();
            }
            if (!stayed)
                return;
            tabAfter = dlg->selectedTab();
            playShown
                = dlg->playerBar()->findChild<QYWBaseButton*>("m_btnPlay")->isVisibleTo(dlg->playerBar());
            TabChain::press(dlg, Qt::Key_Return);
        }));
        QVERIFY2(stayed, "Space closed the edit window");
        QCOMPARE(tabAfter, int(QVideoEditingDlg::TabAdjust));
        // Playing since the load, the seven presses paused and resumed it in turn and leave it paused.
        QCOMPARE(states, QList<bool>({ false, true, false, true, false, true, false }));
        QVERIFY(playShown);
        QCOMPARE(segment()->m_editConfig.crop.rotation, 90);
    }

    // Tab walks the dialog's controls with a mark the user can see: every press changes the picture,
    // and where the focus is the picture differs from the dialog without focus.
    void tabMovesAVisibleFocus_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Preferences") << "preferences";
        QTest::newRow("subtitle style") << "subtitle";
    }

    void tabMovesAVisibleFocus()
    {
        QFETCH(QString, dialog);
        QVideoEditingSettings model;
        std::unique_ptr<QDialog> dlg;
        if (dialog == "preferences") {
            dlg = std::make_unique<QPreferencesDlg>();
        } else {
            auto* style = new QSubtitleSettingDlg;
            style->setEditSettings(&model);
            dlg.reset(style);
        }
        dlg->show();
        QVERIFY(XDesktop::current()->waitForKeys(dlg.get()));
        const QImage unfocused = dlg->grab().toImage();
        QImage last = unfocused;
        QSet<QWidget*> visited;
        for (int i = 0; i < 8; ++i) {
            TabChain::press(dlg.get(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus && dlg->isAncestorOf(focus));
            // A spin box's editor is its part: the spin box is what shows the mark.
            QWidget* shown
                = qobject_cast<QAbstractSpinBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
            visited << shown;
            QImage now = dlg->grab().toImage();
            QVERIFY2(now != last,
                qPrintable(QString("Tab %1 to %2 changed nothing").arg(i + 1).arg(shown->objectName())));
            const QRect area(shown->mapTo(dlg.get(), QPoint(0, 0)), shown->size());
            QVERIFY2(
                now.copy(area) != unfocused.copy(area), qPrintable(shown->objectName() + " shows no mark"));
            last = now;
        }
        QVERIFY(visited.size() >= 4);
    }

    // Each radio group of Preferences is one Tab stop, its checked button, however it came to be checked
    // (stored, clicked, or by an arrow, which checks the group's other button and takes the focus there).
    void preferencesRadioGroupsAreOneStopEach()
    {
        seed("UPDATES_ITEM", "bIsAutoUpdate", "N");
        seed("CLOSE_ITEM", "bIsCloseDlg", "Y");
        QPreferencesDlg dlg;
        dlg.show();
        QVERIFY(XDesktop::current()->waitForKeys(&dlg));
        auto radio = [&dlg](const char* name) { return dlg.generalPage()->findChild<QCheckButton*>(name); };
        // The radio buttons Tab stops on, by name in order, each stop counted whether it shows the mark or
        // not; a stop without it, or one that keeps Tab, is named with a "!".
        auto radioStops = [&dlg] {
            const QList<TabChain::Stop> stops = TabChain::walk(&dlg);
            QStringList names;
            for (const TabChain::Stop& stop : stops) {
                if (qobject_cast<QCheckButton*>(stop.widget))
                    names << stop.name + (stop.marked && !stop.swallowsTab ? "" : "!");
            }
            names.sort();
            return names.join(", ");
        };
        QCOMPARE(radioStops(), QStringLiteral("m_radCloseUpdate, m_radExit"));

        click(radio("m_radMin"));
        QCOMPARE(radioStops(), QStringLiteral("m_radCloseUpdate, m_radMin"));

        QVERIFY(TabChain::tabTo(radio("m_radCloseUpdate")));
        TabChain::press(&dlg, Qt::Key_Up);
        QVERIFY(radio("m_radAutoUpdate")->isChecked());
        QVERIFY(!radio("m_radCloseUpdate")->isChecked());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(radio("m_radAutoUpdate")));
        QCOMPARE(radioStops(), QStringLiteral("m_radAutoUpdate, m_radMin"));
        dlg.reject();
    }

    // About's link is the dialog's Tab stop, marked, and Enter (or Space) on it asks the desktop for the
    // home page; no browser starts.
    void aboutLinkOpensByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void aboutLinkOpensByKeys()
    {
        QFETCH(int, key);
        QList<QUrl> asked;
        DesktopOpener::setOpener([&asked](const QUrl& url) {
            asked << url;
            return true;
        });
        QAboutDlg dlg;
        dlg.show();
        QVERIFY(XDesktop::current()->waitForKeys(&dlg));
        auto* link = dlg.findChild<QLabel*>("m_labHome");
        // From no focus at all, so that the walk sees the mark come with it.
        if (QApplication::focusWidget())
            QApplication::focusWidget()->clearFocus();
        const QList<TabChain::Stop> stops = TabChain::walk(&dlg);
        QVERIFY(TabChain::reaches(stops, link));
        QVERIFY2(TabChain::unmarked(stops).isEmpty(), qPrintable("no mark on " + TabChain::unmarked(stops)));
        QVERIFY(TabChain::tabTo(link));
        QVERIFY(asked.isEmpty());
        TabChain::press(&dlg, Qt::Key(key));
        DesktopOpener::setOpener({});
        QCOMPARE(asked, QList<QUrl>({ QUrl(QAboutDlg::homePage()) }));
    }
};

XDESKTOP_TEST_MAIN(tst_DialogKeys)
#include "tst_DialogKeys.moc"
