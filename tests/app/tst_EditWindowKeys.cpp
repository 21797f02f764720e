// The edit window driven by the keyboard alone, on the real main window with a source opened, on a desktop
// with a real window manager: the window opened by a click on the segment row's pencil through the X server
// as a user does, every key typed through the X server to wherever its focus is. Each opening takes keys
// from the first on, also where its loading blocker's focus is read only after the blocker ended (a busy
// machine), and a user who went to another program while the window loaded keeps the keys there.
// Each tab's Tab chain walked as a user's keys arrive, every stop reached and marked, in the order the window
// reads; then the keys of each kind of stop through the window after the focus came by Tab: the tab bars'
// arrows and the window's Ctrl+Tab, the pictures' arrows and Space (the choice kept by the segment after OK),
// the transport buttons' Space, the position bar's and the range slider's arrows, the snapshot menu's key.

#include "EditWindowWait.h"
#include "EndlessSource.h"
#include "FocusMark.h"
#include "LateBlockerFocus.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QAdjustOperationForm.h"
#include "QAudioOperationForm.h"
#include "QAudioTagForm.h"
#include "QEffectOperationForm.h"
#include "QHorizontalListFrom.h"
#include "QPlayerOperationForm.h"
#include "QSubtitleOperationForm.h"
#include "QTrimOperationForm.h"
#include "QVEDualSlider.h"
#include "QVESliderCtrlBtn.h"
#include "QVideoEditTag.h"
#include "QVideoEditingDlg.h"
#include "QVideoEditingSettings.h"
#include "QWaitForDlg.h"
#include "QWatermarkOperationForm.h"
#include "QYWBaseButton.h"
#include "QYWBaseSlider.h"
#include "QYWMenu.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "XDesktop.h"
#include "YWPlayerClass.h"
#include "YWPlayerManager.h"
#include "YwVideoConvertItem.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QScopeGuard>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace MainWindowTestSupport;

namespace {

using TabChain::press;

// Where a stop is looked for: the window's parts.
enum Part
{
    Window,
    TrimTab,
    PlayerBar,
    EffectTab,
    AudioTab,
    AdjustTab,
    WatermarkTab,
    SubtitleTab,
    TagTab,
};

QWidget* partOf(QVideoEditingDlg* dlg, Part part)
{
    switch (part) {
    case TrimTab:
        return dlg->trimForm();
    case PlayerBar:
        return dlg->playerBar();
    case EffectTab:
        return dlg->effectForm();
    case AudioTab:
        return dlg->audioForm();
    case AdjustTab:
        return dlg->adjustForm();
    case WatermarkTab:
        return dlg->watermarkForm();
    case SubtitleTab:
        return dlg->subtitleForm();
    case TagTab:
        return dlg->tagForm();
    case Window:
        break;
    }
    return dlg;
}

// A stop by its part and object name; "a|b" names a pair that stands in one place (Play and Pause), of
// which the shown one counts.
struct Named
{
    Part part;
    const char* name;
};

QWidget* find(QVideoEditingDlg* dlg, const Named& named)
{
    if (QString(named.name) == "tabBar")
        return dlg->tabBar();
    QWidget* in = partOf(dlg, named.part);
    for (const QString& name : QString(named.name).split('|')) {
        QWidget* w = in->findChild<QWidget*>(name);
        if (w && !w->isHidden())
            return w;
    }
    return nullptr;
}

QList<Named> playerBar()
{
    return { { PlayerBar, "m_btnSnapshot" }, { PlayerBar, "m_btnSnapshotMenu" },
        { PlayerBar, "m_btnPlay|m_btnPause" }, { PlayerBar, "m_btnStop" }, { PlayerBar, "m_playProgress" } };
}

QList<Named> panelButtons(Part part)
{
    return { { part, "m_btnReset" }, { part, "m_btnApplyToAll" } };
}

// Tab until the focus is on w, as a user does; false when it never comes there.
bool tabTo(QWidget* w)
{
    if (TabChain::tabTo(w))
        return true;
    qWarning("Tab never reached %s; the focus is on %s, the active window is %s, the X focus on %s",
        qPrintable(TabChain::nameOf(w)), qPrintable(TabChain::nameOf(QApplication::focusWidget())),
        qPrintable(TabChain::nameOf(QApplication::activeWindow())),
        qPrintable(
            XDesktop::current() ? XDesktop::current()->describeFocus() : QStringLiteral("(no desktop)")));
    return false;
}

// The window's stops from its tab bar on, in the order Tab reaches them.
QList<TabChain::Stop> chainFromTabBar(QVideoEditingDlg* dlg)
{
    if (!tabTo(dlg->tabBar()))
        return {};
    QList<TabChain::Stop> stops = TabChain::walk(dlg);
    // The walk starts after the bar and ends on it.
    if (!stops.isEmpty() && stops.last().widget == dlg->tabBar())
        stops.prepend(stops.takeLast());
    return stops;
}

QString names(const QList<TabChain::Stop>& stops)
{
    QStringList out;
    for (const TabChain::Stop& stop : stops)
        out << stop.name;
    return out.join(", ");
}

// The index of the stop that is w (or holds it), -1 for none.
int indexOf(const QList<TabChain::Stop>& stops, const QWidget* w)
{
    for (int i = 0; i < stops.size(); ++i) {
        if (stops.at(i).widget && (stops.at(i).widget == w || w->isAncestorOf(stops.at(i).widget)))
            return i;
    }
    return -1;
}

// The tab chosen by keys from the window's tab bar: Tab to the bar, then Right until it shows.
bool chooseTab(QVideoEditingDlg* dlg, int tab)
{
    if (!tabTo(dlg->tabBar()))
        return false;
    press(dlg, Qt::Key_Home);
    for (int i = 0; i < QVideoEditingDlg::TabCount && dlg->selectedTab() != tab; ++i)
        press(dlg, Qt::Key_Right);
    return dlg->selectedTab() == tab;
}

bool playing(QVideoEditingDlg* dlg)
{
    YWPlayerClass* player = dlg->player()->getPlayerClass();
    return player && !player->IsPause_Player();
}

uint64_t position(QVideoEditingDlg* dlg)
{
    return dlg->player()->getPlayerClass()->GetVideoTime_Player();
}

// The segment plays once as the window opens, and a play ends by itself: a key that comes as it ends meets
// Play where Pause stood. A case walks its keys from a preview that stands still, put there through the
// transport the buttons drive, never by a key of its own.

// The preview paused wherever it has come to (the play on opening running, ended, or not yet begun): Play
// then shows, and only a key changes that.
bool standStill(QVideoEditingDlg* dlg)
{
    dlg->player()->onPause();
    return QTest::qWaitFor([dlg] { return !playing(dlg); }, TestWait::kMs);
}

// Whether the preview plays past at (microseconds) as the player has it; played wherever it stands still
// (from the start again once a play has ended), so that a wait on it comes there.
bool playsPast(QVideoEditingDlg* dlg, uint64_t at)
{
    if (!playing(dlg))
        dlg->player()->onPlay();
    return playing(dlg) && position(dlg) > at;
}

// Where the window shows the preview: the playhead of the Trim tab's range slider (microseconds). It
// follows the player a tick behind, and stays where it stood when the preview is paused.
uint64_t shownPosition(QVideoEditingDlg* dlg)
{
    const auto* slider = dlg->trimForm()->findChild<QVEDualSlider*>("m_TrimDSlider");
    return uint64_t(double(slider->getPlayValue()) * double(dlg->player()->getPlaylength()));
}

// The preview paused past at and short of its end, the playhead showing it past at: paused as soon as the
// window shows its play there.
bool pausedPast(QVideoEditingDlg* dlg, uint64_t at)
{
    return QTest::qWaitFor([&] { return playsPast(dlg, at) && shownPosition(dlg) > at; }, TestWait::kMs)
        && standStill(dlg) && position(dlg) > at && shownPosition(dlg) > at;
}

} // namespace

Q_DECLARE_METATYPE(QList<Named>)

class tst_EditWindowKeys : public QObject
{
    Q_OBJECT

    XDesktop& m_desktop = *XDesktop::current();
    OneSegmentWindow m_rig;

    YwVideoConvertItem* segment() const { return m_rig.segment(); }
    QWidget* editButton() const { return m_rig.editButton(); }

    // The edit window opened as a user opens it, by a click through the X server on the segment row's
    // pencil; body runs once the window has loaded, its blocker gone, and the desktop has looked where the
    // keys went after that, in the order of events (held or not: the keys then show where they go).
    bool inWindow(const std::function<void(QVideoEditingDlg*)>& body)
    {
        const auto open = [this] {
            // Where the screen shows it: the window manager has the last word on the window's place.
            if (!m_desktop.click(editButton()))
                qWarning("the click on the pencil came to no window of the program; the X focus is on %s",
                    qPrintable(m_desktop.describeFocus()));
        };
        m_opened = true;
        return ::inEditWindow(this, open, loadedWindow, body);
    }
    bool m_opened = false;

private slots:
    void initTestCase() { QVERIFY(m_rig.open(TestEnv::fixture("edit_quad.mp4"))); }

    void cleanupTestCase() { m_rig.close(); }

    // The loading blocker's focus read only after the blocker has ended, as a busy machine reads it (the
    // window manager late to the blocker, the program late to read what came of it): on the window's first
    // opening and on one after it, the window has the keys from the moment the blocker goes (a key meets
    // them there before anything after the blocker runs), and the first Tab moves the focus inside it.
    void lateBlockerFocus_data()
    {
        QTest::addColumn<bool>("first");
        QTest::newRow("first opening") << true;
        QTest::newRow("again") << false;
    }

    void lateBlockerFocus()
    {
        QFETCH(bool, first);
        // The first opening of the process sets up what every later one finds made.
        if (first)
            QVERIFY2(!m_opened, "the edit window was opened before");
        else if (!m_opened)
            QVERIFY(inWindow([](QVideoEditingDlg* dlg) { press(dlg, Qt::Key_Escape); }));
        LateBlockerFocus late(m_desktop);
        bool asItWent = false;
        late.onAccepted([&](QVideoEditingDlg* dlg) { asItWent = m_desktop.waitForKeys(dlg); });
        bool held = false;
        QList<TabChain::Stop> firstTab;
        QVERIFY(inWindow([&](QVideoEditingDlg* dlg) {
            held = m_desktop.waitForKeys(dlg);
            firstTab = TabChain::walk(dlg, 1);
            press(dlg, Qt::Key_Escape);
        }));
        QVERIFY2(late.arranged(), qPrintable(late.why()));
        QVERIFY2(asItWent, "the window had not the keys as its blocker went");
        QVERIFY2(held, "the window had not the keys once loaded");
        QCOMPARE(firstTab.size(), 1);
    }

    // The same late focus where the blocker ends without a load (the source cannot be opened: a message,
    // then the window goes; or the window is closed while it loads), the window opened by the pencil: the
    // main window has the keys once the edit window has gone, and a key typed then reaches its control.
    void lateBlockerFocusWithoutLoad_data()
    {
        QTest::addColumn<int>("end");
        QTest::newRow("the load fails") << int(LateBlockerFocus::LoadEnds);
        QTest::newRow("closed while loading") << int(LateBlockerFocus::WindowCloses);
    }

    void lateBlockerFocusWithoutLoad()
    {
        QFETCH(int, end);
        QTemporaryDir folder;
        EndlessSource slow(folder.path(), "slow.mpg", EndlessSource::dvdHead());
        QVERIFY(slow.isValid());
        const auto letGo = qScopeGuard([&slow] { slow.release(); });
        // The segment's source as the edit window will find it.
        const QString kept = segment()->m_filePath;
        const auto restore = qScopeGuard([this, kept] { segment()->m_filePath = kept; });
        segment()->m_filePath
            = end == LateBlockerFocus::LoadEnds ? TestEnv::fixture("random_bytes.mp4") : slow.path();
        MainWindow& main = m_rig.window();
        QVERIFY(m_desktop.click(&main));
        QVERIFY(m_desktop.waitForKeys(&main));
        {
            LateBlockerFocus late(m_desktop, LateBlockerFocus::End(end));
            late.onWent([&slow] { slow.release(); });
            // The failed open's message is answered by the rig as it shows.
            QVERIFY(m_desktop.click(editButton()));
            QTRY_VERIFY_WITH_TIMEOUT(late.windowWent() && !QApplication::activeModalWidget(), 2 * TestWait::kMs);
            QVERIFY2(late.arranged(), qPrintable(late.why()));
            QVERIFY(!late.loadedAsItWent());
        }
        QVERIFY2(m_desktop.waitForKeys(&main), "the main window had not the keys once the edit window went");
        // A key typed now reaches the main window's control: Tab moves the focus inside it.
        const QList<TabChain::Stop> firstTab = TabChain::walk(&main, 1);
        QCOMPARE(firstTab.size(), 1);
    }

    // Each opening takes keys from its first key on: the window opened by the pencil, closed by Escape and
    // opened again; on each, the first Tab puts a marked stop of the window in the focus, and two tabs'
    // chains are walked from their bar, every stop marked.
    void everyOpeningTakesKeys()
    {
        for (int opening = 1; opening <= 4; ++opening) {
            const QByteArray which = "opening " + QByteArray::number(opening);
            QList<TabChain::Stop> first;
            QList<TabChain::Stop> trim;
            QList<TabChain::Stop> adjust;
            bool closed = false;
            QString focus;
            QVERIFY2(inWindow([&](QVideoEditingDlg* dlg) {
                first = TabChain::walk(dlg, 1);
                focus = m_desktop.describeFocus();
                if (first.isEmpty() || !standStill(dlg))
                    return;
                if (chooseTab(dlg, QVideoEditingDlg::TabTrim))
                    trim = chainFromTabBar(dlg);
                if (chooseTab(dlg, QVideoEditingDlg::TabAdjust))
                    adjust = chainFromTabBar(dlg);
                press(dlg, Qt::Key_Escape);
                closed = QTest::qWaitFor([dlg] { return !dlg->isVisible(); }, TestWait::kMs);
            }),
                which.constData());
            QVERIFY2(first.size() == 1,
                qPrintable(
                    QString("%1: the first Tab moved no focus (the X focus on %2)").arg(which, focus)));
            QVERIFY2(first.first().marked, qPrintable(which + ": no mark on " + first.first().name));
            for (const auto& [tab, stops] : { std::pair { "Trim", trim }, { "Adjust", adjust } }) {
                QVERIFY2(
                    stops.size() > 5, qPrintable(QString("%1, %2 tab: %3").arg(which, tab, names(stops))));
                QVERIFY2(TabChain::unmarked(stops).isEmpty(),
                    qPrintable(
                        QString("%1, %2 tab: no mark on %3").arg(which, tab, TabChain::unmarked(stops))));
            }
            QVERIFY2(closed, which.constData());
        }
    }

    // A user who went to another program while the window loaded keeps the keys there: the window does not
    // take them back when its loading ends.
    void anotherProgramKeepsTheKeys()
    {
        // A source whose probe reads until it is let go holds the window in its loading; let go, it opens
        // whole (the head is all of the DVD fixture).
        const QString vob = TestEnv::fixture("dvd_title.vob");
        QTemporaryDir folder;
        EndlessSource slow(folder.path(), "slow.mpg", EndlessSource::dvdHead(int(QFileInfo(vob).size())));
        QVERIFY(slow.isValid());
        QVideoEditingDlg dlg(&m_rig.window());
        dlg.setVideoFile(slow.path(), 0, 0);
        dlg.setWindowModality(Qt::ApplicationModal);
        unsigned long other = 0;
        bool heldAtBlocker = false;
        bool moved = false;
        bool done = false;
        QString focus;
        QString focusAtBlocker;
        // Acted from a timer: the blocker's modal loop runs inside the window's loading.
        QTimer poll;
        connect(&poll, &QTimer::timeout, &dlg, [&] {
            auto* blocker = dlg.findChild<QWaitForDlg*>();
            if (!other) {
                // Judged once the desktop has looked where the keys went after the blocker came up, in the
                // order of events: a window manager slow to map it has not moved them yet.
                if (!blocker || !blocker->isVisible() || !slow.reading() || !m_desktop.keysLookedAt(blocker))
                    return;
                poll.stop();
                // The program held the keys as the blocker came up (the window or the blocker had the X
                // focus, the program the toolkit's activation): only then has the window any to hand back.
                focusAtBlocker = m_desktop.describeFocus();
                heldAtBlocker = (m_desktop.focusIn(dlg.winId()) || m_desktop.focusIn(blocker->winId()))
                    && QGuiApplication::applicationState() == Qt::ApplicationActive;
                // The user goes to another program's window and stays there a while (the window manager
                // lets a request take the focus once the user's last action is older than half a second).
                other = m_desktop.showOtherWindow(QStringLiteral("Another program"));
                if (other) {
                    m_desktop.activate(other);
                    moved = QTest::qWaitFor([&] { return m_desktop.focusWindow() == other; }, TestWait::kMs);
                }
                focus = m_desktop.describeFocus();
                QTest::qWait(1000);
                slow.release();
                poll.start();
                return;
            }
            // A window over it (the message of a failed open) is closed: the case then fails.
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != &dlg && modal != blocker) {
                modal->close();
                return;
            }
            if (!dlg.isLoaded() || blocker)
                return;
            poll.stop();
            m_desktop.settle();
            QCoreApplication::processEvents();
            m_desktop.settle();
            focus = m_desktop.describeFocus();
            done = m_desktop.focusWindow() == other;
            dlg.reject();
        });
        poll.start(20);
        dlg.show();
        QTRY_VERIFY_WITH_TIMEOUT(!dlg.isVisible(), 2 * TestWait::kMs);
        QVERIFY2(heldAtBlocker,
            qPrintable("the program had not the keys as the blocker came up: " + focusAtBlocker));
        QVERIFY2(other, "another program's window did not show");
        QVERIFY2(moved, qPrintable("the X focus did not go to another program's window: " + focus));
        QVERIFY2(done, qPrintable("the X focus went to " + focus));
    }

    // A user who clicks the pencil and at once goes to another program, before the window shows, keeps the
    // keys there: neither the window nor its loading blocker takes them when they show. Coming back to the
    // window by a click, the user has its keys.
    void leavingAtOnceKeepsTheKeysElsewhere()
    {
        const unsigned long other = m_desktop.showOtherWindow(QStringLiteral("Another program"));
        QVERIFY(other);
        m_desktop.click(&m_rig.window());
        QVERIFY(m_desktop.waitForKeys(&m_rig.window()));
        // The click into the other program comes as the window is about to show.
        struct LeaveAsItShows : QObject
        {
            XDesktop& desktop;
            unsigned long other;
            bool left = false;
            LeaveAsItShows(XDesktop& d, unsigned long o)
                : desktop(d)
                , other(o)
            {
            }
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Show && !left && qobject_cast<QVideoEditingDlg*>(watched))
                    left = desktop.goTo(other);
                return false;
            }
        } leave(m_desktop, other);
        qApp->installEventFilter(&leave);
        bool away = false;
        bool back = false;
        QString focus;
        const auto ready = []() -> QVideoEditingDlg* {
            auto* dlg = qobject_cast<QVideoEditingDlg*>(QApplication::activeModalWidget());
            return dlg && dlg->isLoaded() && !dlg->findChild<QWaitForDlg*>() ? dlg : nullptr;
        };
        const auto open = [this] {
            m_desktop.click(editButton());
        };
        QVERIFY(::inEditWindow(this, open, ready, [&](QVideoEditingDlg* dlg) {
            // A user's glance at the screen once the window has loaded.
            m_desktop.settle();
            QTest::qWait(500);
            m_desktop.settle();
            focus = m_desktop.describeFocus();
            away = m_desktop.focusIn(other) && !dlg->isActiveWindow();
            m_desktop.click(dlg);
            back = m_desktop.waitForKeys(dlg);
            press(dlg, Qt::Key_Escape);
        }));
        qApp->removeEventFilter(&leave);
        QVERIFY2(leave.left, "the click into the other program did not give it the keys");
        QVERIFY2(away, qPrintable("the edit window took the keys: the X focus on " + focus));
        QVERIFY2(back, "a click on the edit window did not give it the keys");
    }

    // Each tab's chain from the tab bar: the controls reached in the order the window reads (the tab bar,
    // the transport row, the panel, then Cancel and OK), every stop showing the mark as it comes there.
    void eachTabsChain_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("frames");
        QTest::addColumn<QList<Named>>("expected");
        const QList<Named> end { { Window, "m_btnCancel" }, { Window, "m_btnOK" } };
        const QList<Named> bar { { Window, "tabBar" } };
        QTest::newRow("Trim") << int(QVideoEditingDlg::TabTrim) << false
                              << bar
                + QList<Named> { { TrimTab, "m_btnSnapshot" }, { TrimTab, "m_btnSnapshotMenu" },
                      { TrimTab, "m_btnPrevious" }, { TrimTab, "m_btnNext" },
                      { TrimTab, "m_btnTrimPlay|m_btnTrimPause" }, { TrimTab, "m_btnTrimStop" },
                      { TrimTab, "m_btnTrim" }, { TrimTab, "m_btnReset" },
                      { TrimTab, "m_btnPlay|m_btnPause" }, { TrimTab, "m_TrimDSlider" } }
                + end;
        QTest::newRow("Adjust") << int(QVideoEditingDlg::TabAdjust) << false
                                << bar + playerBar()
                + QList<Named> { { AdjustTab, "m_btnRotate_R_90" }, { AdjustTab, "m_btnRotate_L_90" },
                      { AdjustTab, "m_btnFlipH" }, { AdjustTab, "m_btnFlipV" },
                      { AdjustTab, "m_leCropArea_W" }, { AdjustTab, "m_leCropArea_H" },
                      { AdjustTab, "m_cbbAspectRatio" } }
                + panelButtons(AdjustTab) + end;
        QTest::newRow("Effect, video effects") << int(QVideoEditingDlg::TabEffect) << false
                                               << bar + playerBar()
                + QList<Named> { { EffectTab, "m_sliderBrightness" }, { EffectTab, "m_leBrightnessValue" },
                      { EffectTab, "m_sliderContrast" }, { EffectTab, "m_leConstrastValue" },
                      { EffectTab, "m_sliderSaturation" }, { EffectTab, "m_leSaturationValue" },
                      { EffectTab, "m_sliderHue" }, { EffectTab, "m_leHueValue" },
                      { EffectTab, "m_effectTag" }, { EffectTab, "m_effectsList" } }
                + panelButtons(EffectTab) + end;
        QTest::newRow("Effect, frames")
            << int(QVideoEditingDlg::TabEffect) << true
            << bar + playerBar() + QList<Named> { { EffectTab, "m_effectTag" }, { EffectTab, "m_frameList" } }
                + panelButtons(EffectTab) + end;
        QTest::newRow("Watermark") << int(QVideoEditingDlg::TabWatermark) << false
                                   << bar + playerBar()
                + QList<Named> { { WatermarkTab, "m_btnAddWKImg" }, { WatermarkTab, "m_sliderAlpha" },
                      { WatermarkTab, "m_leAlphaValue" }, { WatermarkTab, "m_leAddWKText" },
                      { WatermarkTab, "m_btnSetWKTFont" }, { WatermarkTab, "m_sliderTextAlpha" },
                      { WatermarkTab, "m_leTextAlphaValue" } }
                + panelButtons(WatermarkTab) + end;
        QTest::newRow("Subtitle") << int(QVideoEditingDlg::TabSubtitle) << false
                                  << bar + playerBar()
                + QList<Named> { { SubtitleTab, "m_cbbSubtitleList" }, { SubtitleTab, "m_leFamilyPath" },
                      { SubtitleTab, "m_btnSetFamily" }, { SubtitleTab, "m_btnSetSubtitleFont" },
                      { SubtitleTab, "m_sliderPosition" }, { SubtitleTab, "m_lePositionValue" },
                      { SubtitleTab, "m_sliderAlpha" }, { SubtitleTab, "m_leAlphaValue" },
                      { SubtitleTab, "m_sliderScale" }, { SubtitleTab, "m_leScaleValue" } }
                + panelButtons(SubtitleTab) + end;
        QTest::newRow("Audio") << int(QVideoEditingDlg::TabAudio) << false
                               << bar + playerBar()
                + QList<Named> { { AudioTab, "m_cbbAudioList" }, { AudioTab, "m_sliderVolume" },
                      { AudioTab, "m_leVolumeValue" }, { AudioTab, "m_leBgVoicePath" },
                      { AudioTab, "m_btnSetBgVoice" }, { AudioTab, "m_cbxRepeat" },
                      { AudioTab, "m_sliderBgVoice" }, { AudioTab, "m_leBgVoiceValue" },
                      { AudioTab, "m_effectsList" } }
                + panelButtons(AudioTab) + end;
        // No tab of the bar leads there (it is kept for audio sources); shown, it is walked all the same.
        QTest::newRow("Tag") << int(QVideoEditingDlg::TabTag) << false << bar + end;
    }

    void eachTabsChain()
    {
        QFETCH(int, tab);
        QFETCH(bool, frames);
        QFETCH(QList<Named>, expected);
        QList<TabChain::Stop> stops;
        QList<QWidget*> wanted;
        QVERIFY(inWindow([&](QVideoEditingDlg* dlg) {
            // Play or Pause, whichever shows, is looked up before the walk: it must stay.
            QVERIFY(standStill(dlg));
            if (tab == QVideoEditingDlg::TabTag) {
                dlg->selectedTag(tab);
            } else {
                QVERIFY(chooseTab(dlg, tab));
            }
            if (frames) {
                auto* sub = dlg->effectForm()->findChild<QVideoEditTag*>("m_effectTag");
                QVERIFY(tabTo(sub));
                press(dlg, Qt::Key_Right);
                QVERIFY(dlg->effectForm()->findChild<QWidget*>("m_frameList")->isVisible());
            }
            for (const Named& named : expected) {
                QWidget* w = find(dlg, named);
                QVERIFY2(w, named.name);
                wanted << w;
            }
            stops = chainFromTabBar(dlg);
            // Looked at while the window is there.
            for (int i = 0; i < wanted.size(); ++i)
                QVERIFY2(TabChain::reaches(stops, wanted.at(i)),
                    qPrintable(
                        QString("%1 not reached: %2").arg(TabChain::nameOf(wanted.at(i)), names(stops))));
            int last = -1;
            for (QWidget* w : wanted) {
                const int at = indexOf(stops, w);
                QVERIFY2(at > last,
                    qPrintable(QString("%1 out of order: %2").arg(TabChain::nameOf(w), names(stops))));
                last = at;
            }
            QVERIFY2(stops.first().widget == dlg->tabBar(), qPrintable(names(stops)));
            QVERIFY2(indexOf(stops, wanted.last()) == stops.size() - 1, qPrintable(names(stops)));
            QVERIFY2(
                TabChain::unmarked(stops).isEmpty(), qPrintable("no mark on " + TabChain::unmarked(stops)));
        }));
    }

    // The tab bar: Right and Left choose the neighbouring tab, Home and End the ends, each showing its
    // panel; from a slider deep in a panel Ctrl+Tab and its kin switch tabs, the keys going on into the
    // shown panel; the window stays.
    void tabBarKeys()
    {
        QList<int> chosen;
        QList<bool> shown;
        // Where the keys are after each: "bar" on the tab bar, "panel" in the shown panel.
        QStringList focus;
        bool stayed = false;
        QVERIFY(inWindow([&](QVideoEditingDlg* dlg) {
            QVERIFY(tabTo(dlg->tabBar()));
            const auto look = [&] {
                chosen << dlg->selectedTab();
                QWidget* panels[] = { dlg->trimForm(), dlg->adjustForm(), dlg->effectForm(),
                    dlg->watermarkForm(), dlg->subtitleForm(), dlg->audioForm() };
                QWidget* panel = dlg->selectedTab() < 6 ? panels[dlg->selectedTab()] : nullptr;
                shown << (panel && panel->isVisible());
                QWidget* at = QApplication::focusWidget();
                focus << (at == dlg->tabBar()              ? "bar"
                        : panel && panel->isAncestorOf(at) ? "panel"
                                                           : TabChain::nameOf(at));
            };
            press(dlg, Qt::Key_Right);
            look();
            press(dlg, Qt::Key_Right);
            look();
            press(dlg, Qt::Key_Left);
            look();
            press(dlg, Qt::Key_End);
            look();
            press(dlg, Qt::Key_Home);
            look();
            press(dlg, Qt::Key_Space);
            QVERIFY(dlg->isVisible());
            // On to the Effect tab, then Tab into its panel; the window's keys switch tabs from there.
            press(dlg, Qt::Key_Right);
            press(dlg, Qt::Key_Right);
            QVERIFY(tabTo(dlg->effectForm()->findChild<QWidget*>("m_sliderContrast")));
            press(dlg, Qt::Key_Tab, Qt::ControlModifier);
            look();
            press(dlg, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            look();
            press(dlg, Qt::Key_PageDown, Qt::ControlModifier);
            look();
            press(dlg, Qt::Key_PageUp, Qt::ControlModifier);
            press(dlg, Qt::Key_PageUp, Qt::ControlModifier);
            look();
            stayed = dlg->isVisible();
        }));
        QVERIFY(stayed);
        using D = QVideoEditingDlg;
        QCOMPARE(chosen,
            (QList<int> { D::TabAdjust, D::TabEffect, D::TabAdjust, D::TabAudio, D::TabTrim, D::TabWatermark,
                D::TabEffect, D::TabWatermark, D::TabAdjust }));
        QVERIFY(!shown.contains(false));
        // A switch from inside a panel hands the keys to the shown one, never on to Cancel or OK.
        QCOMPARE(
            focus, (QStringList { "bar", "bar", "bar", "bar", "bar", "panel", "panel", "panel", "panel" }));
    }

    // The effect and frame pictures and the sound effects: the arrows move the marked cursor, Space takes
    // the picture under it as a click does; after OK the segment keeps each choice.
    void picturesByArrowsAndSpace()
    {
        segment()->m_editConfig.effectOverlay = VEWatermarkSettings();
        segment()->m_editConfig.frameOverlay = VEWatermarkSettings();
        segment()->m_editConfig.audio.effectIndex = 0;
        int effectInModel = -1;
        int cursorAfterKeys = -1;
        QVERIFY(inWindow([&](QVideoEditingDlg* dlg) {
            QVERIFY(chooseTab(dlg, QVideoEditingDlg::TabEffect));
            auto* effects = dlg->effectForm()->findChild<QHorizontalListFrom*>("m_effectsList");
            QVERIFY(tabTo(effects));
            press(dlg, Qt::Key_Right);
            press(dlg, Qt::Key_Right);
            cursorAfterKeys = effects->keyCursor();
            // Moving the cursor chooses nothing yet.
            QCOMPARE(dlg->model()->getEditConfig()->effectOverlay.selectionB, 0);
            press(dlg, Qt::Key_Space);
            effectInModel = dlg->model()->getEditConfig()->effectOverlay.selectionB;

            auto* sub = dlg->effectForm()->findChild<QVideoEditTag*>("m_effectTag");
            QVERIFY(tabTo(sub));
            press(dlg, Qt::Key_Right);
            auto* frames = dlg->effectForm()->findChild<QHorizontalListFrom*>("m_frameList");
            QVERIFY(tabTo(frames));
            press(dlg, Qt::Key_End);
            press(dlg, Qt::Key_Left);
            press(dlg, Qt::Key_Space);

            QVERIFY(chooseTab(dlg, QVideoEditingDlg::TabAudio));
            auto* sounds = dlg->audioForm()->findChild<QHorizontalListFrom*>("m_effectsList");
            QVERIFY(tabTo(sounds));
            press(dlg, Qt::Key_Right);
            press(dlg, Qt::Key_Space);
            QVERIFY(dlg->isVisible());
            press(dlg, Qt::Key_Return);
        }));
        QCOMPARE(cursorAfterKeys, 2);
        QCOMPARE(effectInModel, 2);
        const VEEditConfig& kept = segment()->m_editConfig;
        QCOMPARE(kept.effectOverlay.selectionB, 2);
        QVERIFY(!kept.effectOverlay.image.file.empty());
        QVERIFY(kept.frameOverlay.selectionB > 0);
        QVERIFY(!kept.frameOverlay.image.file.empty());
        QCOMPARE(kept.audio.effectIndex, 1);
    }

    // Space on the current picture changes nothing, as a click on it does.
    void spaceOnTheCurrentPicture()
    {
        int announced = 0;
        int chosen = -1;
        QVERIFY(inWindow([&](QVideoEditingDlg* dlg) {
            QVERIFY(chooseTab(dlg, QVideoEditingDlg::TabEffect));
            auto* effects = dlg->effectForm()->findChild<QHorizontalListFrom*>("m_effectsList");
            connect(dlg->model(), &QVideoEditingSettings::sectionChanged, this, [&] { ++announced; });
            QVERIFY(tabTo(effects));
            press(dlg, Qt::Key_Space);
            chosen = dlg->model()->getEditConfig()->effectOverlay.selectionB;
        }));
        QCOMPARE(announced, 0);
        QCOMPARE(chosen, segment()->m_editConfig.effectOverlay.selectionB);
    }

    // The transport of the player bar and of the Trim tab: Space on a focused Stop stops the preview at its
    // start, on Play plays it; the focus stays where the pressed button stood.
    void transportBySpace_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("stop");
        QTest::newRow("player bar") << int(QVideoEditingDlg::TabAdjust) << int(PlayerBar) << "m_btnStop";
        QTest::newRow("Trim tab") << int(QVideoEditingDlg::TabTrim) << int(TrimTab) << "m_btnTrimStop";
    }

    void transportBySpace()
    {
        QFETCH(int, tab);
        QFETCH(int, part);
        QFETCH(QString, stop);
        QVERIFY(inWindow([&](QVideoEditingDlg* dlg) {
            QWidget* form = partOf(dlg, Part(part));
            QVERIFY(chooseTab(dlg, tab));
            QVERIFY(tabTo(form->findChild<QWidget*>(stop)));
            // Playing past its start as Space comes to Stop.
            QVERIFY(QTest::qWaitFor([&] { return playsPast(dlg, 300000); }, TestWait::kMs));
            press(dlg, Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(!playing(dlg) && position(dlg) < 100000, TestWait::kMs);
            auto* play = form->findChild<QWidget*>("m_btnPlay");
            QVERIFY(play->isVisible());
            QVERIFY(tabTo(play));
            press(dlg, Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(playing(dlg) && position(dlg) > 200000, TestWait::kMs);
            auto* pause = form->findChild<QWidget*>("m_btnPause");
            QVERIFY(pause->isVisible());
            QCOMPARE(QApplication::focusWidget(), pause);
            press(dlg, Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(!playing(dlg), TestWait::kMs);
            QCOMPARE(QApplication::focusWidget(), play);
            QVERIFY(dlg->isVisible());
        }));
    }

    // The position bar of the player bar, reached by Tab: End, Home, Page Up and the arrows seek.
    void positionBarSeeks()
    {
        QList<qint64> seen;
        QVERIFY(inWindow([&](QVideoEditingDlg* dlg) {
            QVERIFY(chooseTab(dlg, QVideoEditingDlg::TabAdjust));
            QVERIFY(standStill(dlg));
            auto* bar = dlg->playerBar()->findChild<QYWBaseSlider*>("m_playProgress");
            QVERIFY(tabTo(bar));
            const qint64 length = qint64(dlg->player()->getPlaylength());
            QVERIFY(length > 0);
            const auto near = [&](qint64 target) {
                return QTest::qWaitFor(
                    [&] { return qAbs(qint64(position(dlg)) - target) < length / 20; }, TestWait::kMs);
            };
            press(dlg, Qt::Key_End);
            QVERIFY2(near(length), qPrintable(QString::number(position(dlg))));
            press(dlg, Qt::Key_Home);
            QVERIFY2(near(0), qPrintable(QString::number(position(dlg))));
            press(dlg, Qt::Key_PageUp);
            QVERIFY2(near(length / 10), qPrintable(QString::number(position(dlg))));
            for (int i = 0; i < 20; ++i)
                press(dlg, Qt::Key_Right);
            QVERIFY2(near(length * 3 / 10), qPrintable(QString::number(position(dlg))));
            QVERIFY(dlg->isVisible());
        }));
    }

    // The Trim tab's range slider, reached by Tab: Right steps one frame on at the start handle (the preview
    // goes there first), again one more, Left one back.
    void rangeSliderStepsByArrows()
    {
        QVERIFY(inWindow([&](QVideoEditingDlg* dlg) {
            auto* trim = dlg->trimForm();
            QVERIFY(pausedPast(dlg, 500000));
            auto* slider = trim->findChild<QVEDualSlider*>("m_TrimDSlider");
            QVERIFY(tabTo(slider));
            press(dlg, Qt::Key_Right);
            QTRY_VERIFY_WITH_TIMEOUT(position(dlg) < 300000, TestWait::kMs);
            const uint64_t first = position(dlg);
            press(dlg, Qt::Key_Right);
            QTRY_VERIFY_WITH_TIMEOUT(position(dlg) > first, TestWait::kMs);
            const uint64_t second = position(dlg);
            press(dlg, Qt::Key_Left);
            QTRY_VERIFY_WITH_TIMEOUT(position(dlg) < second, TestWait::kMs);
            QVERIFY(dlg->isVisible());
        }));
    }

    // Tab on the range slider goes on from the start handle to the end handle, marked, before it leaves the
    // slider (Shift+Tab comes back): the arrows then step the end, and the scissors by Space cut the segment
    // there, which it keeps after OK.
    void rangeSliderEndByKeys()
    {
        segment()->m_editConfig.trimStart = 0;
        segment()->m_editConfig.trimEnd = 0;
        uint64_t length = 0;
        uint64_t cutEnd = 0;
        QVERIFY(inWindow([&](QVideoEditingDlg* dlg) {
            auto* trim = dlg->trimForm();
            QVERIFY(pausedPast(dlg, 500000));
            length = dlg->model()->getPlaylength();
            auto* slider = trim->findChild<QVEDualSlider*>("m_TrimDSlider");
            QVERIFY(tabTo(slider));
            QVERIFY(slider->GetFocusInStartBtn());
            // One handle at a time shows the mark: the one the arrows move.
            const auto markedHandles = [slider] {
                QList<QWidget*> marked;
                for (QWidget* handle : slider->findChildren<QVESliderCtrlBtn*>()) {
                    if (FocusMark::shown(handle))
                        marked << handle;
                }
                return marked;
            };
            const QList<QWidget*> startMarked = markedHandles();
            QCOMPARE(startMarked.size(), 1);
            press(dlg, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), slider);
            QVERIFY(!slider->GetFocusInStartBtn());
            QCOMPARE(markedHandles().size(), 1);
            QVERIFY(markedHandles() != startMarked);
            const float end = slider->getEndValue();
            for (int i = 0; i < 3; ++i) {
                const float before = slider->getEndValue();
                press(dlg, Qt::Key_Left);
                QTRY_VERIFY_WITH_TIMEOUT(slider->getEndValue() < before, TestWait::kMs);
            }
            QVERIFY(slider->getEndValue() < end);
            QCOMPARE(slider->getStartValue(), 0.0f);
            press(dlg, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), slider);
            QVERIFY(slider->GetFocusInStartBtn());
            QCOMPARE(markedHandles(), startMarked);
            press(dlg, Qt::Key_Tab);
            press(dlg, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != slider);
            QVERIFY(tabTo(trim->findChild<QWidget*>("m_btnTrim")));
            press(dlg, Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(dlg->model()->getEditConfig()->trimEnd > 0, TestWait::kMs);
            press(dlg, Qt::Key_Return);
        }));
        cutEnd = segment()->m_editConfig.trimEnd;
        QVERIFY2(cutEnd > 0 && cutEnd < length, qPrintable(QString("%1 of %2").arg(cutEnd).arg(length)));
        QVERIFY2(length - cutEnd < 500000, qPrintable(QString("%1 of %2").arg(cutEnd).arg(length)));
    }

    // The snapshot menu opened by Space on its focused button opens at the button, wherever the pointer is.
    void snapshotMenuByKeyOpensAtItsButton_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("part");
        QTest::newRow("player bar") << int(QVideoEditingDlg::TabAdjust) << int(PlayerBar);
        QTest::newRow("Trim tab") << int(QVideoEditingDlg::TabTrim) << int(TrimTab);
    }

    void snapshotMenuByKeyOpensAtItsButton()
    {
        QFETCH(int, tab);
        QFETCH(int, part);
        QRect button;
        QRect menu;
        QVERIFY(inWindow([&](QVideoEditingDlg* dlg) {
            QVERIFY(chooseTab(dlg, tab));
            QWidget* menuButton = partOf(dlg, Part(part))->findChild<QWidget*>("m_btnSnapshotMenu");
            QCursor::setPos(dlg->screen()->geometry().bottomRight() - QPoint(5, 5));
            QVERIFY(tabTo(menuButton));
            button = QRect(menuButton->mapToGlobal(QPoint(0, 0)), menuButton->size());
            press(dlg, Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(dlg->snapshotMenu()->isVisible(), TestWait::kMs);
            menu = dlg->snapshotMenu()->geometry();
            dlg->snapshotMenu()->close();
        }));
        QVERIFY2((menu.topLeft() - button.bottomLeft()).manhattanLength() < 30,
            qPrintable(QString("menu at %1,%2, button at %3,%4")
                           .arg(menu.x())
                           .arg(menu.y())
                           .arg(button.x())
                           .arg(button.y())));
    }
};

XDESKTOP_TEST_MAIN(tst_EditWindowKeys)
#include "tst_EditWindowKeys.moc"
