// The Tab walk's mark check on the real windows: with FocusMark's ring switched off every stop of the main
// window (with a source: its time fields), each edit tab (number boxes, crop sizes, text and path fields,
// the range slider) and each Preferences page (the output folder's buttons) reads as unmarked, and with the
// ring on again every stop reads as marked. What else a focused control shows (a selected text, a cursor,
// a moving position thumb) is no mark.

#include "EditWindowWait.h"
#include "FocusMark.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QCheckButton.h"
#include "QPreferencesDlg.h"
#include "QTextImageButton.h"
#include "QVideoEditTag.h"
#include "QVideoEditingDlg.h"
#include "QVideoPlayDlg.h"
#include "QYWBaseButton.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "XDesktop.h"
#include "YWPlayerClass.h"
#include "YWPlayerManager.h"

#include <QApplication>
#include <QtTest/QTest>

using namespace MainWindowTestSupport;

namespace {

// Whether Tab brings the focus to target once the window manager has given its window the keys, as on a
// user's desktop: the test neither activates the window nor tries again.
bool tabbedTo(QWidget* target)
{
    return XDesktop::current()->waitForKeys(target->window()) && TabChain::tabTo(target);
}

// Both walks of one window, from where its focus is (on a control of it): the ring off, then on.
struct Walks
{
    QList<TabChain::Stop> off;
    QList<TabChain::Stop> on;
};

Walks walkBothWays(QWidget* window)
{
    Walks walks;
    FocusMark::setDrawn(false);
    walks.off = TabChain::walk(window);
    FocusMark::setDrawn(true);
    walks.on = TabChain::walk(window);
    return walks;
}

QString marked(const QList<TabChain::Stop>& stops)
{
    QStringList names;
    for (const TabChain::Stop& stop : stops) {
        if (stop.marked)
            names << stop.name;
    }
    return names.join(", ");
}

QString names(const QList<TabChain::Stop>& stops)
{
    QStringList out;
    for (const TabChain::Stop& stop : stops)
        out << stop.name;
    return out.join(", ");
}

// Each walk went round the window through each of the wanted stops; the one without the ring shows no
// mark anywhere, the one with it shows it everywhere.
void check(const Walks& walks, const QList<QWidget*>& wanted)
{
    for (const QList<TabChain::Stop>* stops : { &walks.off, &walks.on }) {
        for (QWidget* w : wanted) {
            QVERIFY(w);
            QVERIFY2(TabChain::reaches(*stops, w),
                qPrintable(QString("%1 not reached: %2").arg(TabChain::nameOf(w), names(*stops))));
        }
    }
    QVERIFY2(marked(walks.off).isEmpty(), qPrintable("marked without the ring: " + marked(walks.off)));
    QVERIFY2(
        TabChain::unmarked(walks.on).isEmpty(), qPrintable("no mark on " + TabChain::unmarked(walks.on)));
}

} // namespace

class tst_MarkedStops : public QObject
{
    Q_OBJECT

    OneSegmentWindow m_rig;

private slots:
    void initTestCase() { QVERIFY(m_rig.open(TestEnv::fixture("edit_quad.mp4"))); }

    void cleanupTestCase() { m_rig.close(); }

    void cleanup() { FocusMark::setDrawn(true); }

    void mainWindow()
    {
        MainWindow& window = m_rig.window();
        // A playing source swaps Play and Pause under the walk: the player stands still first.
        window.m_videoPlayDlg->OnBtnPause();
        QTRY_VERIFY_WITH_TIMEOUT(!window.m_videoPlayDlg->isPlaying(), TestWait::kMs);
        QList<QWidget*> wanted;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (w->isVisible()
                && (w->objectName() == "m_startTimeEdit" || w->objectName() == "m_endTimeEdit"))
                wanted << w;
        }
        // The cut bar's and the segment row's.
        QCOMPARE(wanted.size(), 4);
        QVERIFY(tabbedTo(wanted.first()));
        STEP(check(walkBothWays(&window), wanted));
    }

    void editWindowTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("wanted");
        using D = QVideoEditingDlg;
        QTest::newRow("Trim") << int(D::TabTrim) << QStringList { "m_TrimDSlider" };
        QTest::newRow("Adjust") << int(D::TabAdjust)
                                << QStringList { "m_leCropArea_W", "m_leCropArea_H", "m_cbbAspectRatio" };
        QTest::newRow("Effect") << int(D::TabEffect)
                                << QStringList { "m_sliderBrightness", "m_leBrightnessValue", "m_effectTag" };
        QTest::newRow("Watermark") << int(D::TabWatermark)
                                   << QStringList { "m_leAlphaValue", "m_leAddWKText" };
        QTest::newRow("Subtitle") << int(D::TabSubtitle)
                                  << QStringList { "m_leFamilyPath", "m_lePositionValue" };
        QTest::newRow("Audio") << int(D::TabAudio) << QStringList { "m_leVolumeValue", "m_leBgVoicePath" };
    }

    void editWindowTab()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, wanted);
        QVERIFY(::inEditWindow(this, m_rig.editButton(), [&](QVideoEditingDlg* dlg) {
            QTest::mouseClick(dlg->tabBar()->buttons().at(tab), Qt::LeftButton);
            // A playing preview swaps Play and Pause under the walk: the preview stands still first.
            for (QWidget* pause : dlg->findChildren<QWidget*>("m_btnPause")) {
                if (pause->isVisible())
                    QTest::mouseClick(pause, Qt::LeftButton);
            }
            QVERIFY(QTest::qWaitFor(
                [dlg] {
                    YWPlayerClass* player = dlg->player()->getPlayerClass();
                    return !player || player->IsPause_Player();
                },
                TestWait::kMs));
            QList<QWidget*> controls;
            for (const QString& name : wanted) {
                QWidget* found = nullptr;
                for (QWidget* w : dlg->findChildren<QWidget*>(name)) {
                    if (w->isVisible())
                        found = w;
                }
                QVERIFY2(found, qPrintable(name));
                controls << found;
            }
            QVERIFY(tabbedTo(controls.first()));
            STEP(check(walkBothWays(dlg), controls));
        }));
    }

    void preferencesPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("wanted");
        QTest::newRow("General") << 0 << "m_radMin|m_radExit";
        // The output folder's path is shown, not a stop; its buttons are.
        QTest::newRow("Convert") << 1 << "m_btnChange";
    }

    void preferencesPage()
    {
        QFETCH(int, page);
        QFETCH(QString, wanted);
        QPreferencesDlg dlg;
        dlg.show();
        QTest::mouseClick(dlg.tabButtons().at(page), Qt::LeftButton);
        // Of a radio group ("a|b"), its checked button is the stop.
        QWidget* control = nullptr;
        for (const QString& name : wanted.split('|')) {
            auto* w = dlg.findChild<QWidget*>(name);
            auto* radio = qobject_cast<QCheckButton*>(w);
            if (w && (!radio || radio->isChecked()))
                control = w;
        }
        QVERIFY(control);
        QVERIFY(tabbedTo(control));
        STEP(check(walkBothWays(&dlg), { control }));
    }
};

XDESKTOP_TEST_MAIN(tst_MarkedStops)
#include "tst_MarkedStops.moc"
