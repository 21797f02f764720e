// The kit's controls driven by the wheel and the keys as a user drives them, on the real windows on a desktop
// with a real window manager (every key typed through the X server to wherever its focus is, no window
// activated by the test), each case checking where the value lands: the segment's edit after OK, the key
// store after OK.
// - A box that names its ticked rows (the lossless Audio and Subtitle track lists) shows no current row:
//   the wheel and the arrow keys on the closed box change nothing, and a row chosen in the open popup (a
//   click on its text, Enter) ticks its box as a click on the box does. The segment keeps what the box
//   names.
// - A box that shows one item (its editor hidden) takes no typed text: a letter picks the next item it
//   begins, Home and End the first and last; what is stored is always one of the items.
// - A text field (the watermark text) hands Tab on to the next control; no tab character lands in it.

#include "EditWindowWait.h"
#include "GeneralWidget.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QAudioOperationForm.h"
#include "QCaptureSettingDlg.h"
#include "QCheckboxCombobox.h"
#include "QPreferencesDlg.h"
#include "QSubtitleOperationForm.h"
#include "QVedioEditSettingXml.h"
#include "QVideoConvertItem.h"
#include "QVideoCutManageDlg.h"
#include "QVideoEditTag.h"
#include "QVideoSettingXml.h"
#include "QWatermarkOperationForm.h"
#include "QYWBaseButton.h"
#include "QYWComboBox.h"
#include "QYWTextEdit.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "WheelNotches.h"
#include "XDesktop.h"
#include "YwMediaTracks.h"
#include "YwVideoConvertItem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTextEdit>
#include <QtTest/QTest>

#include <memory>

using namespace MainWindowTestSupport;

namespace {

// The popup of the box, opened with a click on the closed box; null when it did not open.
QAbstractItemView* openedPopup(QComboBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    return QTest::qWaitFor([list] { return list->isVisible(); }, TestWait::kMs) ? list : nullptr;
}

// Keys go through the X server to wherever its focus is: the open popup, which holds the keyboard, or the
// window.
using TabChain::press;

// A text typed key by key, as a user types it (letters only).
void typeText(QWidget* window, const QString& text)
{
    for (const QChar c : text)
        press(window, Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A')),
            c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
}

// A click on the text of the popup's row (its right half, away from the row's box).
void clickRowText(QAbstractItemView* list, int row)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    const QPoint at(rect.left() + rect.width() * 3 / 4, rect.center().y());
    QWidget* target = list->viewport()->childAt(at);
    if (!target)
        target = list->viewport();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(list->viewport(), at));
}

struct Choice
{
    int type; // the section's choice: -1 none, 0 the ticked tracks
    QList<bool> ticked;
};

Choice audioOf(const VEEditConfig& c)
{
    Choice choice { c.programValue.audioType, {} };
    for (const EVAudioTrack& t : c.audioTracks)
        choice.ticked << t.bChecked;
    return choice;
}

Choice subtitlesOf(const VEEditConfig& c)
{
    Choice choice { c.programValue.subtlType, {} };
    for (const EVSubtitleTrack& t : c.subtitleTracks)
        choice.ticked << t.bChecked;
    return choice;
}

} // namespace

class tst_ControlKeys : public QObject
{
    Q_OBJECT

    OneSegmentWindow m_rig;

    YwVideoConvertItem* segment() const { return m_rig.segment(); }
    QWidget* editButton() const { return m_rig.editButton(); }

private slots:
    void initTestCase()
    {
        // Letters typed one after another add to one search however long the busy machine takes to handle
        // each: the desktop's keyboard interval is as long as the tests' waits.
        QApplication::setKeyboardInputInterval(TestWait::kMs);
        // Two sound tracks and a subtitle track.
        QVERIFY(m_rig.open(TestEnv::fixture("multi_audio_subs.mkv")));
    }

    void cleanupTestCase() { m_rig.close(); }

    void losslessTrackListsKeepWhatTheyName_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("road");
        // After the road: every track still ticked (the list's start), or "No ..." chosen and none ticked.
        QTest::addColumn<bool>("noneChosen");
        for (const int tab : { int(QVideoEditingDlg::TabAudio), int(QVideoEditingDlg::TabSubtitle) }) {
            const char* name = tab == QVideoEditingDlg::TabAudio ? "audio" : "subtitles";
            QTest::addRow("%s: wheel over the closed list", name) << tab << "wheel" << false;
            QTest::addRow("%s: Up on the list", name) << tab << "Up" << false;
            QTest::addRow("%s: Page Up on the list", name) << tab << "PageUp" << false;
            QTest::addRow("%s: click on the first row's text", name) << tab << "click" << true;
            QTest::addRow("%s: Enter on the first row", name) << tab << "Enter" << true;
        }
    }

    void losslessTrackListsKeepWhatTheyName()
    {
        QFETCH(int, tab);
        QFETCH(QString, road);
        QFETCH(bool, noneChosen);
        const bool audio = tab == QVideoEditingDlg::TabAudio;
        // A stream copy starts with every track ticked.
        segment()->m_editConfig.m_bLossless = true;
        segment()->resetTrackData();
        const Choice start = audio ? audioOf(segment()->m_editConfig) : subtitlesOf(segment()->m_editConfig);
        QCOMPARE(start.type, 0);
        QVERIFY(!start.ticked.isEmpty() && !start.ticked.contains(false));

        QString named;
        QVERIFY(inEditWindow(this, editButton(), [&](QVideoEditingDlg* dlg) {
            QTest::mouseClick(dlg->tabBar()->buttons().at(tab), Qt::LeftButton);
            QWidget* form = audio ? static_cast<QWidget*>(dlg->audioForm()) : dlg->subtitleForm();
            auto* list = form->findChild<QCheckboxCombobox*>(audio ? "m_cbbAudioList" : "m_cbbSubtitleList");
            if (road == "wheel") {
                for (const int notches : { 1, 1, -1, 1 })
                    WheelNotches::turn(list, notches);
            } else if (road == "Up" || road == "PageUp") {
                QAbstractItemView* popup = openedPopup(list);
                QVERIFY(popup);
                press(dlg, Qt::Key_Escape);
                QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), TestWait::kMs);
                // The focus comes back from the popup to the box as the popup goes, in the window that holds
                // the keys.
                QCOMPARE(QApplication::focusWidget(), list);
                for (int i = 0; i < 3; ++i)
                    press(dlg, road == "Up" ? Qt::Key_Up : Qt::Key_PageUp);
            } else {
                QAbstractItemView* popup = openedPopup(list);
                QVERIFY(popup);
                if (road == "click") {
                    clickRowText(popup, 0);
                } else {
                    press(dlg, Qt::Key_Home);
                    press(dlg, Qt::Key_Return);
                }
                if (popup->isVisible())
                    press(dlg, Qt::Key_Escape);
            }
            named = list->getSelectItemText();
            QTest::mouseClick(dlg->findChild<QYWBaseButton*>("m_btnOK"), Qt::LeftButton);
        }));
        const Choice kept = audio ? audioOf(segment()->m_editConfig) : subtitlesOf(segment()->m_editConfig);
        if (noneChosen) {
            QCOMPARE(kept.type, -1);
            QVERIFY2(!kept.ticked.contains(true), qPrintable("tracks kept ticked under " + named));
            QCOMPARE(named, audio ? QStringLiteral("No Audio") : QStringLiteral("No Subtitle"));
        } else {
            QCOMPARE(kept.type, start.type);
            QCOMPARE(kept.ticked, start.ticked);
        }
    }

    // The encoding lists show their one chosen track: the wheel over it picks the next, and the segment
    // keeps it.
    void encodingTrackListTakesTheWheel()
    {
        segment()->m_editConfig.m_bLossless = false;
        segment()->resetTrackData();
        QCOMPARE(segment()->m_editConfig.programValue.audioListIndex, 0);
        QString shown;
        QVERIFY(inEditWindow(this, editButton(), [&](QVideoEditingDlg* dlg) {
            QTest::mouseClick(dlg->tabBar()->buttons().at(QVideoEditingDlg::TabAudio), Qt::LeftButton);
            auto* list = dlg->audioForm()->findChild<QCheckboxCombobox*>("m_cbbAudioList");
            WheelNotches::turn(list, -1);
            shown = list->currentText();
            QTest::mouseClick(dlg->findChild<QYWBaseButton*>("m_btnOK"), Qt::LeftButton);
        }));
        QCOMPARE(shown, YwMediaTracks::shownName(segment()->m_editConfig.audioTracks.at(1).trackInfo));
        QCOMPARE(audioOf(segment()->m_editConfig).type, 0);
        QCOMPARE(segment()->m_editConfig.programValue.audioListIndex, 1);
        QCOMPARE(audioOf(segment()->m_editConfig).ticked, QList<bool>({ false, true }));
    }

    // Typed, then Tab, then typed on: the field keeps what was typed before the Tab, and the focus went on.
    void tabLeavesTheWatermarkText()
    {
        QString focusAfter;
        QVERIFY(inEditWindow(this, editButton(), [&](QVideoEditingDlg* dlg) {
            QTest::mouseClick(dlg->tabBar()->buttons().at(QVideoEditingDlg::TabWatermark), Qt::LeftButton);
            auto* field = dlg->watermarkForm()->findChild<QYWTextEdit*>("m_leAddWKText");
            QTest::mouseClick(field->textEdit()->viewport(), Qt::LeftButton);
            // The click gives the field the focus at once, in the window that holds the keys.
            QVERIFY(field->textEdit()->hasFocus());
            typeText(dlg, "Marl");
            press(dlg, Qt::Key_Tab);
            focusAfter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            typeText(dlg, "ov");
            QTest::mouseClick(dlg->findChild<QYWBaseButton*>("m_btnOK"), Qt::LeftButton);
        }));
        QCOMPARE(QString::fromStdString(segment()->m_editConfig.watermark.text.text), QStringLiteral("Marl"));
        QVERIFY2(!focusAfter.isEmpty(), "Tab left the focus nowhere");
    }

    void snapshotFormatByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a letter picks the item it begins") << int(Qt::Key_P) << "PNG";
        QTest::newRow("End picks the last item") << int(Qt::Key_End) << "PNG";
    }

    void snapshotFormatByKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, stored);
        QVERIFY(QVedioEditSettingXml::setCaptureImgSuffix(QStringLiteral("JPG")));
        QCaptureSettingDlg dlg;
        bool keys = false;
        bool reached = false;
        QTimer::singleShot(0, &dlg, [&] {
            auto* box = dlg.findChild<QYWComboBox*>("m_cmbFormat");
            keys = XDesktop::current()->waitForKeys(&dlg);
            reached = TabChain::tabTo(box);
            press(&dlg, Qt::Key(key));
            QTest::mouseClick(dlg.findChild<QYWBaseButton*>("m_btnOk"), Qt::LeftButton);
            if (dlg.isVisible())
                dlg.done(-1);
        });
        dlg.exec();
        QVERIFY2(keys, "the keys were not with the dialog when the user's came");
        QVERIFY(reached);
        QCOMPARE(QVedioEditSettingXml::getCaptureImgSuffix(), stored);
    }

    // Last: a chosen language is put in force at once.
    void preferencesLanguageByKeys_data()
    {
        const QStringList names = QVideoSettingXml::GetLanguage(GeneralWidget::languageListPath());
        QVERIFY(names.size() >= 5 && names.first() == QLatin1String("English"));
        QTest::addColumn<QString>("from");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Down, then a letter")
            << names.first() << QList<int> { Qt::Key_Down, Qt::Key_X } << names.at(1);
        QTest::newRow("End") << names.first() << QList<int> { Qt::Key_End } << names.last();
        QTest::newRow("Home") << names.at(2) << QList<int> { Qt::Key_Home } << names.first();
        QTest::newRow("the first letter of a name")
            << names.first() << QList<int> { Qt::Key_F } << QStringLiteral("Français");
        QTest::newRow("two letters of a name")
            << names.first() << QList<int> { Qt::Key_D, Qt::Key_E } << QStringLiteral("Deutsch");
    }

    void preferencesLanguageByKeys()
    {
        QFETCH(QString, from);
        QFETCH(QList<int>, keys);
        QFETCH(QString, stored);
        seed("Language_item", "Language_Name", from);
        QPreferencesDlg dlg;
        bool keysCame = false;
        bool reached = false;
        QTimer::singleShot(0, &dlg, [&] {
            auto* box = dlg.generalPage()->findChild<QYWComboBox*>("m_cmbLan");
            keysCame = XDesktop::current()->waitForKeys(&dlg);
            reached = TabChain::tabTo(box);
            for (const int key : keys)
                press(&dlg, Qt::Key(key));
            press(&dlg, Qt::Key_Return);
            if (dlg.isVisible())
                dlg.done(-1);
        });
        dlg.exec();
        QVERIFY2(keysCame, "the keys were not with the dialog when the user's came");
        QVERIFY(reached);
        QCOMPARE(MainWindowTestSupport::stored("Language_item", "Language_Name"), stored);
        seed("Language_item", "Language_Name", "English");
    }
};

XDESKTOP_TEST_MAIN(tst_ControlKeys)
#include "tst_ControlKeys.moc"
