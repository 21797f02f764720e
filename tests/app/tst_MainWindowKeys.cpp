// The main window by the keyboard alone, on a source imported through the real import (10 s at 25
// pictures per second, a key frame every 2 s). Tab walks the title band's menu button, the player's
// transport and volume, the cut bar's position bar and buttons and the segment list as the window reads,
// every stop marked and seen in every layout; keys go to the window as a user's keys arrive, after the
// focus came by Tab. Space on a button does what its click does, the menu button's keys open its menu,
// the focused sliders take the arrow, page and Home/End keys, and Up and Down move the current segment
// row; each case checks where the value lands: the player's own state, position and volume, the
// segment's times, the list's current segment and what the cut bar shows.

#include "FocusMark.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QCustomTimeEdit.h"
#include "QTimeEditEx.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoPlayDlg.h"
#include "QYWBaseButton.h"
#include "QYWMenu.h"
#include "QYWMessageBox.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "XDesktop.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"
#include "qSliderCtrl.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

using namespace MainWindowTestSupport;

namespace {

constexpr uint64_t kSecond = 1000000;
constexpr uint64_t kFrame = kSecond / 25;
// Where the cases start: paused between key frames (2 s and 4 s).
constexpr uint64_t kStart = 3 * kSecond;

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

qint64 distance(uint64_t a, uint64_t b)
{
    return qAbs(qint64(a) - qint64(b));
}

// While alive, answers each question box as a user does: once the box has come up with the keys, a click
// on its Yes through the X server, where the screen shows it. Whether each box had the keys and took the
// click is kept for the check; a box the click did not end is ended as Escape ends it, so that the case
// fails rather than hangs.
class UserAnswers
{
public:
    UserAnswers()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // The box's own loop runs below: no second look meanwhile.
            m_poll.stop();
            XDesktop& desktop = *XDesktop::current();
            m_keysCame << desktop.waitForKeys(box);
            QYWBaseButton* yes = nullptr;
            for (QYWBaseButton* button : box->findChildren<QYWBaseButton*>()) {
                if (button->getDoneSign() == QYWMessageBox::ResultYes)
                    yes = button;
            }
            const QPointer<QYWMessageBox> asked(box);
            const bool answered = yes
                && desktop.click(yes)
                && QTest::qWaitFor([&asked] { return !asked || !asked->isVisible(); }, TestWait::kMs);
            m_answered << answered;
            if (!answered && asked)
                asked->done(0);
            m_poll.start();
        });
        m_poll.start();
    }
    // How many boxes came up, whether each had the keys a user's moment after and took the click on Yes.
    int asked() const { return m_keysCame.size(); }
    bool keysCameToEach() const { return !m_keysCame.contains(false); }
    bool eachAnswered() const { return !m_answered.contains(false); }

private:
    QTimer m_poll;
    QList<bool> m_keysCame;
    QList<bool> m_answered;
};

} // namespace

class tst_MainWindowKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;

    QVideoPlayDlg* player() { return m_window->m_videoPlayDlg; }
    QVideoCutDlg* bar() { return m_window->m_videoCutToolbar; }
    QVideoCutManageDlg* list() { return m_window->m_videoItemDlg; }
    YwVideoConvertItem* segment() { return items()->GetItem(0); }

    // A control of the player panel, the cut bar or the segment list's header, by its name.
    QWidget* control(const QString& name)
    {
        for (QWidget* panel : { static_cast<QWidget*>(player()), static_cast<QWidget*>(bar()),
                 static_cast<QWidget*>(list()) }) {
            if (auto* found = panel->findChild<QWidget*>(name))
                return found;
        }
        return nullptr;
    }

    // A stop as the window reads it: the panel, then the control (a time field for its editor).
    QString label(QWidget* stop)
    {
        if (!stop)
            return QStringLiteral("(none)");
        QWidget* named = qobject_cast<QTimeEditEx*>(stop) ? stop->parentWidget() : stop;
        QString panel = QStringLiteral("window");
        for (QWidget* up = stop; up; up = up->parentWidget()) {
            if (qobject_cast<QVideoConvertItem*>(up)) {
                panel = QStringLiteral("row");
                break;
            }
            if (up == player() || up == bar() || up == list()) {
                panel = up == player() ? QStringLiteral("player")
                    : up == bar()      ? QStringLiteral("bar")
                                       : QStringLiteral("list");
                break;
            }
        }
        return panel + QLatin1Char(' ') + named->objectName();
    }

    void press(Qt::Key key) { TabChain::press(m_window.get(), key); }

    QMenu* menu() { return m_window->findChild<QYWMenu*>(); }
    QString chosenEntry() { return menu()->activeAction() ? menu()->activeAction()->text() : QString(); }
    QVideoConvertItem* row(int i) { return list()->rows().at(i); }

    // Segments copied from the current one (as the list's Add button does) until the list holds count.
    void segmentsUpTo(int count)
    {
        while (items()->GetItemCount() < count)
            m_window->OnBtnAddItem();
        QCOMPARE(list()->rows().size(), count);
    }

    // Row i is the list's current segment, the cut bar shows it, and all of it is in view.
    void rowIsCurrent(int i)
    {
        QCOMPARE(list()->getSelectItem(), row(i));
        QVERIFY(items()->GetItem(i)->m_bSelected);
        QCOMPARE(bar()->getItemInfo(), items()->GetItem(i));
        QVERIFY2(row(i)->visibleRegion().boundingRect() == row(i)->rect(),
            qPrintable(QString("row %1 is not all in view").arg(i)));
    }

    // Tab until the control holds the focus, and it shows the mark.
    void tabTo(QWidget* target)
    {
        QVERIFY(target);
        QVERIFY2(TabChain::tabTo(target), qPrintable("Tab never reaches " + label(target)));
        QVERIFY(FocusMark::shown(target));
    }

    // Paused at time, the picture shown and the cut bar's play thumb there.
    void standAt(uint64_t time)
    {
        player()->OnBtnPause();
        QTRY_VERIFY_WITH_TIMEOUT(!player()->isPlaying(), TestWait::kMs);
        player()->PlaySeek(time);
        QTRY_VERIFY_WITH_TIMEOUT(!player()->isSeeking(), TestWait::kMs);
        QTRY_COMPARE_WITH_TIMEOUT(quint64(player()->playTime()), quint64(time), TestWait::kMs);
    }

    // The cut bar's play thumb stands where the player stands (to the thumb's float precision).
    void thumbFollows()
    {
        uint64_t thumb = 0;
        QVERIFY(bar()->playTime(thumb));
        QVERIFY2(distance(thumb, player()->playTime()) <= 1000,
            qPrintable(QString("thumb at %1 us, player at %2 us").arg(thumb).arg(player()->playTime())));
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init()
    {
        freshHome();
        items()->ClearItems();
        m_window = std::make_unique<MainWindow>();
        m_window->move(40, 40);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), TestWait::kMs));
        m_window->addImportFile(QStringList { TestEnv::fixture("h264_aac.mp4") });
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isImporting(), TestWait::kMs);
        QCOMPARE(items()->GetItemCount(), 1);
        QCOMPARE(quint64(segment()->m_duration / 1000), quint64(10 * kSecond / 1000));
        QVERIFY(XDesktop::current()->waitForKeys(m_window.get()));
        STEP(standAt(kStart));
    }

    void cleanup()
    {
        m_window.reset();
        items()->ClearItems();
    }

    // From Open, where the window starts, Tab comes round the whole window as it reads, top to bottom
    // and left to right, each stop marked; Shift+Tab walks the same round backwards.
    void tabWalksTheWindowAsItReads()
    {
        QCOMPARE(label(QApplication::focusWidget()), QStringLiteral("bar m_btnAddFile"));
        const QStringList expected { "window m_btnMenu", "player m_btnPreviousKey", "player m_btnPrevious",
            "player m_btnPlay", "player m_btnStop", "player m_btnNext", "player m_btnNextKey",
            "player m_btnSoundOpen", "player m_soundSlider", "bar m_TrimDSlider", "bar m_btnAddFile",
            "bar m_startTimeEdit", "bar m_endTimeEdit", "bar m_btnFormat", "bar m_btnConvert",
            "bar m_btnStartSet", "bar m_btnEndSet", "bar m_btnPlayTrim", "list m_btnAddItem",
            "list m_chkMerger", "list m_btnStyleLine", "list m_btnOpen", "list m_btnHideList",
            "row m_startTimeEdit", "row m_endTimeEdit", "row m_btnEdit", "row m_btnClose" };
        for (bool backwards : { false, true }) {
            const QList<TabChain::Stop> stops = TabChain::walk(m_window.get(), 80, backwards);
            QVERIFY2(
                TabChain::unmarked(stops).isEmpty(), qPrintable("no mark on " + TabChain::unmarked(stops)));
            QStringList walked;
            for (const TabChain::Stop& stop : stops)
                walked << label(stop.widget);
            // The round as the window reads it, from its first control.
            QStringList round = backwards ? QStringList() : walked;
            if (backwards) {
                for (auto it = walked.crbegin(); it != walked.crend(); ++it)
                    round << *it;
            }
            const int first = round.indexOf(expected.first());
            QVERIFY2(first >= 0, qPrintable(round.join(", ")));
            round = round.mid(first) + round.mid(0, first);
            QCOMPARE(round.join(", "), expected.join(", "));
        }
    }

    // Space on Play plays, and the focus goes on to Pause, which took its place: Space there pauses.
    void spaceOnPlayAndPause_data()
    {
        QTest::addColumn<QString>("play");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<bool>("segment");
        QTest::newRow("the source") << "m_btnPlay"
                                    << "m_btnPause" << false;
        QTest::newRow("the segment") << "m_btnPlayTrim"
                                     << "m_btnPauseTrim" << true;
    }

    void spaceOnPlayAndPause()
    {
        QFETCH(QString, play);
        QFETCH(QString, pause);
        QFETCH(bool, segment);
        STEP(tabTo(control(play)));
        press(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(player()->isPlaying(), TestWait::kMs);
        QCOMPARE(player()->IsPlayTrim(), segment);
        const uint64_t from = player()->playTime();
        QTRY_VERIFY_WITH_TIMEOUT(player()->playTime() > from, TestWait::kMs);
        QCOMPARE(label(QApplication::focusWidget()), label(control(pause)));
        QVERIFY(FocusMark::shown(control(pause)));

        press(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!player()->isPlaying(), TestWait::kMs);
        QCOMPARE(label(QApplication::focusWidget()), label(control(play)));
        QVERIFY(FocusMark::shown(control(play)));
        QVERIFY(m_window->isVisible());
    }

    // Space on a step button steps the player from where it stands, and the play thumb follows.
    void spaceOnAStep_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<quint64>("expected");
        QTest::newRow("previous key frame") << "m_btnPreviousKey" << quint64(2 * kSecond);
        QTest::newRow("previous frame") << "m_btnPrevious" << quint64(kStart - kFrame);
        QTest::newRow("next frame") << "m_btnNext" << quint64(kStart + kFrame);
        QTest::newRow("next key frame") << "m_btnNextKey" << quint64(4 * kSecond);
    }

    void spaceOnAStep()
    {
        QFETCH(QString, button);
        QFETCH(quint64, expected);
        STEP(tabTo(control(button)));
        press(Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(quint64(player()->playTime()), expected, TestWait::kMs);
        QVERIFY(!player()->isPlaying());
        STEP(thumbFollows());
        // A second press steps again from there.
        press(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(player()->playTime() != expected, TestWait::kMs);
        QCOMPARE(label(QApplication::focusWidget()), label(control(button)));
    }

    // Stop, by Space, stops the source where it plays.
    void spaceOnStop()
    {
        player()->OnBtnPlay();
        QTRY_VERIFY_WITH_TIMEOUT(player()->isPlaying(), TestWait::kMs);
        STEP(tabTo(control("m_btnStop")));
        press(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!player()->isPlaying(), TestWait::kMs);
        QVERIFY(control("m_btnPlay")->isVisible());
        QCOMPARE(label(QApplication::focusWidget()), QStringLiteral("player m_btnStop"));
    }

    // By keys alone: the position bar's page keys take the player to a key frame, then the cut bar's
    // button sets the segment's start or end there. The segment stores it, and its row and the cut bar
    // show it.
    void keysSetTheSegment_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<quint64>("at");
        QTest::addColumn<QString>("button");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("end"); // 0: the source's end
        QTest::newRow("start") << int(Qt::Key_PageDown) << quint64(2 * kSecond) << "m_btnStartSet"
                               << quint64(2 * kSecond) << quint64(0);
        QTest::newRow("end") << int(Qt::Key_PageUp) << quint64(4 * kSecond) << "m_btnEndSet" << quint64(0)
                             << quint64(4 * kSecond);
    }

    void keysSetTheSegment()
    {
        QFETCH(int, key);
        QFETCH(quint64, at);
        QFETCH(QString, button);
        QFETCH(quint64, start);
        QFETCH(quint64, end);
        if (end == 0)
            end = segment()->m_duration;
        QCOMPARE(quint64(segment()->trimStart()), quint64(0));
        STEP(tabTo(control("m_TrimDSlider")));
        press(Qt::Key(key));
        QTRY_COMPARE_WITH_TIMEOUT(quint64(player()->playTime()), at, TestWait::kMs);
        STEP(tabTo(control(button)));
        press(Qt::Key_Space);
        // The thumb's float fraction holds the time to some microseconds.
        QTRY_VERIFY2_WITH_TIMEOUT(
            distance(segment()->trimStart(), start) <= 1000 && distance(segment()->trimEnd(), end) <= 1000,
            qPrintable(QString("segment %1..%2 us").arg(segment()->trimStart()).arg(segment()->trimEnd())),
            TestWait::kMs);
        QVideoConvertItem* row = list()->getSelectItem();
        QVERIFY(row);
        for (QWidget* shows : { static_cast<QWidget*>(row), static_cast<QWidget*>(bar()) }) {
            QCOMPARE(quint64(shows->findChild<QCustomTimeEdit*>("m_startTimeEdit")->getCurrentTime()),
                quint64(segment()->trimStart()));
            QCOMPARE(quint64(shows->findChild<QCustomTimeEdit*>("m_endTimeEdit")->getCurrentTime()),
                quint64(segment()->trimEnd()));
        }
    }

    // The focused position bar seeks: the arrows by a frame, the page keys by a key frame, Home and End
    // to the ends; the player moves, and the thumb shows where it stands.
    void keysOnThePositionBar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<quint64>("expected");
        QTest::newRow("Left") << int(Qt::Key_Left) << quint64(kStart - kFrame);
        QTest::newRow("Right") << int(Qt::Key_Right) << quint64(kStart + kFrame);
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << quint64(2 * kSecond);
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << quint64(4 * kSecond);
        QTest::newRow("Home") << int(Qt::Key_Home) << quint64(0);
    }

    void keysOnThePositionBar()
    {
        QFETCH(int, key);
        QFETCH(quint64, expected);
        STEP(tabTo(control("m_TrimDSlider")));
        press(Qt::Key(key));
        QTRY_VERIFY_WITH_TIMEOUT(!player()->isSeeking(), TestWait::kMs);
        QTRY_COMPARE_WITH_TIMEOUT(quint64(player()->playTime()), expected, TestWait::kMs);
        STEP(thumbFollows());
        QCOMPARE(label(QApplication::focusWidget()), QStringLiteral("bar m_TrimDSlider"));
    }

    // End goes to the source's end: the last picture or the end itself, wherever the player stops.
    void endOnThePositionBar()
    {
        STEP(tabTo(control("m_TrimDSlider")));
        press(Qt::Key_End);
        QTRY_VERIFY_WITH_TIMEOUT(!player()->isSeeking(), TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(player()->playTime() >= 10 * kSecond - kFrame, TestWait::kMs);
        uint64_t thumb = 0;
        QVERIFY(bar()->playTime(thumb));
        QVERIFY(thumb >= 10 * kSecond - kFrame);
    }

    // The focused volume slider changes what the player plays at, a twentieth of the track (10 %) by an
    // arrow, a fifth by a page key, and shows the volume taken; at 0 the sound button shows it muted.
    void keysOnTheVolume_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("volume");
        QTest::newRow("Right") << int(Qt::Key_Right) << 110;
        QTest::newRow("Up") << int(Qt::Key_Up) << 110;
        QTest::newRow("Left") << int(Qt::Key_Left) << 90;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 140;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 60;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 200;
    }

    void keysOnTheVolume()
    {
        QFETCH(int, key);
        QFETCH(int, volume);
        QCOMPARE(player()->playerVolume(), 100);
        auto* slider = qobject_cast<qSliderCtrl*>(control("m_soundSlider"));
        STEP(tabTo(slider));
        press(Qt::Key(key));
        QCOMPARE(player()->playerVolume(), volume);
        QCOMPARE(qRound(slider->getValue()), volume / 2);
        QCOMPARE(control("m_btnSoundClose")->isVisible(), volume == 0);
        QVERIFY(slider->hasFocus());
        // Again the same way: a second step from the volume taken.
        press(Qt::Key(key));
        const int again = qBound(0, 100 + 2 * (volume - 100), 200);
        QCOMPARE(player()->playerVolume(), again);
    }

    // Space on the sound button mutes, and the focus goes on to the button that took its place: Space
    // there gives the sound back at the volume it had.
    void spaceOnTheSoundButton()
    {
        STEP(tabTo(control("m_btnSoundOpen")));
        press(Qt::Key_Space);
        QCOMPARE(player()->playerVolume(), 0);
        QCOMPARE(label(QApplication::focusWidget()), QStringLiteral("player m_btnSoundClose"));
        QVERIFY(FocusMark::shown(control("m_btnSoundClose")));
        press(Qt::Key_Space);
        QCOMPARE(player()->playerVolume(), 100);
        QCOMPARE(label(QApplication::focusWidget()), QStringLiteral("player m_btnSoundOpen"));
    }

    // The segment list's header by Space: the mode switch takes Simple Mode and back, the list hides and
    // shows again; the focus stays on the switch each time.
    void spaceOnTheListHeader()
    {
        MessageBoxAnswerer answers(QYWMessageBox::ResultYes);
        STEP(tabTo(control("m_btnStyleLine")));
        press(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(list()->isStyleLine(), TestWait::kMs);
        QCOMPARE(label(QApplication::focusWidget()), QStringLiteral("list m_btnStyleList"));
        press(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!list()->isStyleLine(), TestWait::kMs);
        QCOMPARE(label(QApplication::focusWidget()), QStringLiteral("list m_btnStyleLine"));

        const int shownHeight = list()->height();
        STEP(tabTo(control("m_btnHideList")));
        press(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(list()->height() < shownHeight, TestWait::kMs);
        QCOMPARE(label(QApplication::focusWidget()), QStringLiteral("list m_btnShowList"));
        QVERIFY(FocusMark::shown(control("m_btnShowList")));
        press(Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(list()->height(), shownHeight, TestWait::kMs);
        QCOMPARE(label(QApplication::focusWidget()), QStringLiteral("list m_btnHideList"));
    }

    // In each layout the window takes, Tab stops only on what the user sees, each stop marked, the title
    // band's menu button among them: nothing hidden, collapsed or scrolled out of its panel.
    void everyStopIsSeenAndMarked_data()
    {
        QTest::addColumn<QString>("layout");
        for (const char* layout : { "empty", "expanded", "collapsed", "Simple Mode" })
            QTest::newRow(layout) << QString(layout);
    }

    void everyStopIsSeenAndMarked()
    {
        QFETCH(QString, layout);
        UserAnswers user;
        if (layout == "empty") {
            m_window.reset();
            items()->ClearItems();
            m_window = std::make_unique<MainWindow>();
            m_window->move(40, 40);
            m_window->show();
            QVERIFY(XDesktop::current()->waitForKeys(m_window.get()));
        } else {
            // Rows whose controls a collapsed list would hide.
            STEP(segmentsUpTo(3));
            if (layout == "collapsed") {
                QTest::mouseClick(control("m_btnHideList"), Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(!list()->IsShowItem(), TestWait::kMs);
            } else if (layout == "Simple Mode") {
                QTest::mouseClick(control("m_btnStyleLine"), Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(list()->isStyleLine(), TestWait::kMs);
                QCOMPARE(user.asked(), 1);
                QVERIFY2(user.keysCameToEach(), "the question came up without the keys");
                QVERIFY2(user.eachAnswered(), "a click on Yes did not answer the question");
            }
        }
        // The keys come back to the window once the question it asked has been answered, as on a user's
        // desktop, by the user's next key.
        QVERIFY(XDesktop::current()->waitForKeys(m_window.get()));
        const QList<TabChain::Stop> stops = TabChain::walk(m_window.get());
        QVERIFY(TabChain::reaches(stops, m_window->m_btnMenu));
        QVERIFY2(TabChain::unmarked(stops).isEmpty(), qPrintable("no mark on " + TabChain::unmarked(stops)));
        for (const TabChain::Stop& stop : stops) {
            QVERIFY(stop.widget);
            QVERIFY2(
                !stop.widget->visibleRegion().isEmpty(), qPrintable(label(stop.widget) + " is out of sight"));
        }
    }

    // The menu button by keys: Space, Enter or Down opens its menu below it, its first entry chosen; the
    // arrows move the choice over the separator, and Escape closes the menu, the focus on the button again,
    // marked.
    void keysOpenTheMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Down") << int(Qt::Key_Down);
    }

    void keysOpenTheMenu()
    {
        QFETCH(int, key);
        QVERIFY(menu());
        STEP(tabTo(m_window->m_btnMenu));
        press(Qt::Key(key));
        QTRY_VERIFY_WITH_TIMEOUT(menu()->isVisible(), TestWait::kMs);
        QCOMPARE(chosenEntry(), QStringLiteral("Preferences"));
        QVERIFY(menu()->geometry().top()
            >= m_window->m_btnMenu->mapToGlobal(QPoint(0, m_window->m_btnMenu->height())).y());
        QVERIFY(menu()->geometry().right() <= m_window->geometry().right());
        const QString walk[][2] = { { "Down", "About" }, { "Down", "Help" }, { "Up", "About" } };
        for (const auto& step : walk) {
            press(step[0] == "Down" ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(chosenEntry(), step[1]);
        }
        press(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!menu()->isVisible(), TestWait::kMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            QApplication::focusWidget(), static_cast<QWidget*>(m_window->m_btnMenu), TestWait::kMs);
        QVERIFY(FocusMark::shown(m_window->m_btnMenu));
        QVERIFY(TabChain::markPixels(m_window->m_btnMenu) > 0);
    }

    // Enter takes the chosen entry: Preferences, chosen as the menu opens, opens the preferences dialog.
    void enterOnPreferencesOpensThem()
    {
        QString opened;
        ModalDriver driver([&opened](QWidget* modal) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        });
        STEP(tabTo(m_window->m_btnMenu));
        press(Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(menu()->isVisible(), TestWait::kMs);
        press(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringLiteral("QPreferencesDlg"), TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(!menu()->isVisible(), TestWait::kMs);
    }

    // The segment rows by keys. Tab into a row makes it current, as a click on it does, and goes on to its
    // start time; Up and Down there step the time and leave the row current. Up and Down on a row's
    // button make the row above or below current, the focus on the same button there and the row
    // scrolled into view; a row given the focus by a click takes them alike.
    void upAndDownMakeARowCurrent()
    {
        constexpr int kRows = 8;
        STEP(segmentsUpTo(kRows));
        QCOMPARE(list()->getSelectItem(), row(kRows - 1));

        QVERIFY(TabChain::tabTo(row(0)));
        STEP(rowIsCurrent(0));
        QCOMPARE(label(QApplication::focusWidget()), QStringLiteral("row m_startTimeEdit"));
        QVERIFY(FocusMark::shown(row(0)->findChild<QWidget*>("m_startTimeEdit")));
        // On the seconds, two Tabs into the field (an hour up would pass the source's end).
        QWidget* startField = QApplication::focusWidget();
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), startField);
        const uint64_t start = items()->GetItem(0)->trimStart();
        press(Qt::Key_Up);
        QTRY_COMPARE_WITH_TIMEOUT(
            quint64(items()->GetItem(0)->trimStart()), quint64(start + kSecond), TestWait::kMs);
        STEP(rowIsCurrent(0));
        QCOMPARE(QApplication::focusWidget(), startField);

        STEP(tabTo(row(0)->findChild<QWidget*>("m_btnEdit")));
        for (int i = 1; i <= kRows; ++i) {
            press(Qt::Key_Down);
            const int at = qMin(i, kRows - 1);
            STEP(rowIsCurrent(at));
            QCOMPARE(QApplication::focusWidget(), row(at)->findChild<QWidget*>("m_btnEdit"));
            QVERIFY(FocusMark::shown(QApplication::focusWidget()));
        }
        for (int i = kRows - 2; i >= 0; --i) {
            press(Qt::Key_Up);
            STEP(rowIsCurrent(i));
            QCOMPARE(QApplication::focusWidget(), row(i)->findChild<QWidget*>("m_btnEdit"));
        }

        QTest::mouseClick(
            m_window->windowHandle(), Qt::LeftButton, {}, row(1)->mapTo(m_window.get(), QPoint(3, 3)));
        STEP(rowIsCurrent(1));
        press(Qt::Key_Down);
        STEP(rowIsCurrent(2));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(row(2)));
        QVERIFY(TabChain::markPixels(row(2)) > 0);
    }
};

XDESKTOP_TEST_MAIN(tst_MainWindowKeys)
#include "tst_MainWindowKeys.moc"
