/*
 * Tests the player bar first on its own, with signal spies in the player's place, then joined to a
 * real YWPlayerManager. Input goes to the child widgets, found by object name; seeks leave as
 * fractions from 0 to 1, and position reports come back to a slider running from 0 to 100. Each
 * test builds its own bar, so the tests share only the codec set-up made in initTestCase(). Where
 * positions matter the bar is sized before it is shown, because showing it places the children.
 */
#include "NorvaCodec.h"
#include "QPlayerOperationForm.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWPlayerClass.h"
#include "YWPlayerManager.h"

#include <QYWBaseButton.h>
#include <QYWBaseSlider.h>

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest/QTest>

// The player bar with its real images, clicked and dragged as a user does.
class tst_QPlayerOperationForm : public QObject
{
    Q_OBJECT

    template<class T>
    static T* child(QWidget* form, const char* name)
    {
        // The search goes through all descendants. QVERIFY cannot serve here, since it leaves with
        // a bare return and this function returns a pointer, so a missing widget aborts the run
        // with its name.
        T* widget = form->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }

    // The last column the widget covers, as QRect::right() counts it: x 12 and width 30 give 41.
    static int right(const QWidget* w) { return w->x() + w->width() - 1; }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
        // A failure here makes QtTest skip the test functions. The 2 below is the length of
        // formats and must change with it.
        QVERIFY(NcSetGlobalFlags_Global(1, 1));
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
    }

    void startState()
    {
        QPlayerOperationForm bar;
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY(child<QYWBaseButton>(&bar, "m_btnPlay")->isVisible());
        QVERIFY(!child<QYWBaseButton>(&bar, "m_btnPause")->isVisible());
        QCOMPARE(child<QLabel>(&bar, "m_lblTime")->text(), QString("00:00:00 / 00:00:00"));
        QCOMPARE(child<QYWBaseSlider>(&bar, "m_playProgress")->value(), 0.0);
        // The images size the buttons to one cell of their strips, not the form's placeholders.
        QVERIFY(child<QYWBaseButton>(&bar, "m_btnPlay")->width() != 75);
        QCOMPARE(child<QYWBaseButton>(&bar, "m_btnStop")->toolTip(), QString("Stop"));
    }

    // Each button shows the right one of play and pause at once and tells the player.
    void buttons()
    {
        QPlayerOperationForm bar;
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto* play = child<QYWBaseButton>(&bar, "m_btnPlay");
        auto* pause = child<QYWBaseButton>(&bar, "m_btnPause");
        QSignalSpy played(&bar, &QPlayerOperationForm::emitPlay);
        QSignalSpy paused(&bar, &QPlayerOperationForm::emitPause);
        QSignalSpy stopped(&bar, &QPlayerOperationForm::emitStop);
        QSignalSpy snapshot(&bar, &QPlayerOperationForm::emitSnapshot);
        QSignalSpy menu(&bar, &QPlayerOperationForm::emitSnapshotMenu);

        // No player is connected in this test, so the swap of play and pause can only come from
        // the bar itself.
        QTest::mouseClick(play, Qt::LeftButton);
        QCOMPARE(played.count(), 1);
        QVERIFY(!play->isVisible() && pause->isVisible());
        QTest::mouseClick(pause, Qt::LeftButton);
        QCOMPARE(paused.count(), 1);
        QVERIFY(play->isVisible() && !pause->isVisible());
        // Stop shows play again before the player reports anything.
        bar.showPlayOrPause(true);
        QTest::mouseClick(child<QYWBaseButton>(&bar, "m_btnStop"), Qt::LeftButton);
        QCOMPARE(stopped.count(), 1);
        QVERIFY(play->isVisible() && !pause->isVisible());

        QTest::mouseClick(child<QYWBaseButton>(&bar, "m_btnSnapshot"), Qt::LeftButton);
        QTest::mouseClick(child<QYWBaseButton>(&bar, "m_btnSnapshotMenu"), Qt::LeftButton);
        QCOMPARE(snapshot.count(), 1);
        QCOMPARE(menu.count(), 1);

        bar.showPlayOrPause(true);
        QVERIFY(!play->isVisible() && pause->isVisible());
        bar.playFinish();
        QVERIFY(play->isVisible() && !pause->isVisible());
    }

    // The player's position reports move the slider without a seek; the user's drag seeks inside a
    // press..release window.
    void slider()
    {
        QPlayerOperationForm bar;
        bar.resize(923, 134);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto* slider = child<QYWBaseSlider>(&bar, "m_playProgress");
        QSignalSpy seeks(&bar, &QPlayerOperationForm::emitProgressValue);
        QSignalSpy presses(&bar, &QPlayerOperationForm::emitSliderPress);
        QSignalSpy releases(&bar, &QPlayerOperationForm::emitSliderRelease);

        // Reports are fractions of the clip, so 0.25 becomes 25 on the slider. None may come out
        // as emitProgressValue, or each report of the player would return to it as a seek.
        bar.setPlayProcess(1.0);
        QCOMPARE(slider->value(), 100.0);
        bar.setPlayProcess(0.25);
        QCOMPARE(slider->value(), 25.0);
        QCOMPARE(seeks.count(), 0);
        bar.playFinish();
        QCOMPARE(slider->value(), 0.0);

        const QRect track = slider->trackRect();
        const QPoint mid(track.left() + track.width() / 2, slider->height() / 2);
        QTest::mousePress(slider, Qt::LeftButton, {}, mid);
        QCOMPARE(presses.count(), 1);
        // The press alone seeks, before any move. A count of 1 also shows that the reset by
        // playFinish() sent no seek.
        QCOMPARE(seeks.count(), 1);
        QVERIFY(qAbs(seeks.last().at(0).toDouble() - 0.5) < 0.01);
        // Past the track end: clamped to the end.
        const QPoint end(track.right() + 5, mid.y());
        // The event names the left button as held and no button as its cause, as Qt describes a
        // drag. sendEvent() delivers it before returning, so the count can be checked at once.
        QMouseEvent move(QEvent::MouseMove, end, slider->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
        QCOMPARE(seeks.count(), 2);
        QCOMPARE(seeks.last().at(0).toDouble(), 1.0);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(track.right(), mid.y()));
        QCOMPARE(releases.count(), 1);

        bar.setTime("00:00:03 / 00:00:06");
        QCOMPARE(child<QLabel>(&bar, "m_lblTime")->text(), QString("00:00:03 / 00:00:06"));
    }

    // Placed on show: one row centred vertically, the slider between stop and the time label with 12
    // pixels on each side; a resize alone keeps the places, the next show follows the new size.
    void layoutOnShow()
    {
        QPlayerOperationForm bar;
        bar.resize(923, 134);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto* snapshot = child<QYWBaseButton>(&bar, "m_btnSnapshot");
        auto* menu = child<QYWBaseButton>(&bar, "m_btnSnapshotMenu");
        auto* play = child<QYWBaseButton>(&bar, "m_btnPlay");
        auto* pause = child<QYWBaseButton>(&bar, "m_btnPause");
        auto* stop = child<QYWBaseButton>(&bar, "m_btnStop");
        auto* slider = child<QYWBaseSlider>(&bar, "m_playProgress");
        auto* time = child<QLabel>(&bar, "m_lblTime");

        QCOMPARE(snapshot->x(), 12);
        // The two buttons share one column: if snapshot ends at 41, menu starts at 41.
        QCOMPARE(menu->x(), right(snapshot));
        QCOMPARE(play->x(), right(menu) + 12);
        QCOMPARE(pause->x(), play->x());
        QCOMPARE(stop->x(), right(pause) + 12);
        QCOMPARE(time->x(), 923 - 12 - time->width());
        QCOMPARE(slider->x(), right(stop) + 12);
        // Because right() is the last covered column, 13 leaves 12 free: with the label at 800 the
        // slider ends at 787 and 788 to 799 stay empty.
        QCOMPARE(right(slider), time->x() - 13);
        // The casts give the braced list a single element type, without which the loop does not
        // compile. Halving drops the remainder: a height of 33 gives (134 - 33) / 2 = 50.
        for (QWidget* w : {(QWidget*)snapshot, (QWidget*)menu, (QWidget*)play, (QWidget*)stop, (QWidget*)slider,
                 (QWidget*)time})
            QCOMPARE(w->y(), (134 - w->height()) / 2);

        const QRect before = time->geometry();
        bar.resize(700, 60);
        QCOMPARE(time->geometry(), before);
        // Hiding first makes the next show() a real one; on a visible widget it would do nothing
        // and the old places would stay.
        bar.hide();
        bar.show();
        QCOMPARE(time->x(), 700 - 12 - time->width());
        QCOMPARE(time->y(), (60 - time->height()) / 2);
        QCOMPARE(right(slider), time->x() - 13);
    }

    // Wired to the real preview player as the edit window wires it, on h264_aac.mp4 (10 s): a drag seeks
    // and shows the time, play runs the slider on, stop shows play again.
    void withThePlayer()
    {
        YWPlayerManager manager;
        QPlayerOperationForm bar;
        using B = QPlayerOperationForm;
        using M = YWPlayerManager;
        // The wiring runs both ways: the bar's signals drive the manager, whose reports move the
        // slider, the label and the buttons. Press and release begin and end an asynchronous seek
        // for the drag.
        connect(&bar, &B::emitProgressValue, &manager, &M::progressValueChange);
        connect(&bar, &B::emitPlay, &manager, &M::onPlay);
        connect(&bar, &B::emitPause, &manager, &M::onPause);
        connect(&bar, &B::emitStop, &manager, &M::onStop);
        connect(&bar, &B::emitSliderPress, &manager, &M::beginAsyncSeek);
        connect(&bar, &B::emitSliderRelease, &manager, &M::endAsyncSeek);
        connect(&manager, &M::emitPlayFinish, &bar, &B::playFinish);
        connect(&manager, &M::emitPlayProgress, &bar, &B::setPlayProcess);
        connect(&manager, &M::emitPlayTime, &bar, &B::setTime);
        connect(&manager, QOverload<bool>::of(&M::emitPlayState), &bar, &B::showPlayOrPause);
        QVERIFY(manager.setPlayFile(TestEnv::fixture("h264_aac.mp4"), 320, 240, 3));
        bar.resize(923, 60);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));

        auto* slider = child<QYWBaseSlider>(&bar, "m_playProgress");
        const QRect track = slider->trackRect();
        const QPoint mid(track.left() + track.width() / 2, slider->height() / 2);
        QTest::mousePress(slider, Qt::LeftButton, {}, mid);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, mid);
        // Half of 10 s. The label is read without waiting, so the time has to arrive before the
        // release returns.
        QCOMPARE(child<QLabel>(&bar, "m_lblTime")->text(), QString("00:00:05 / 00:00:10"));

        QTest::mouseClick(child<QYWBaseButton>(&bar, "m_btnPlay"), Qt::LeftButton);
        // The seek left the slider near 50, so 52 is reached only once playback has run on about
        // 0.2 s.
        QTRY_VERIFY_WITH_TIMEOUT(slider->value() > 52.0, TestWait::kMs);
        QVERIFY(child<QYWBaseButton>(&bar, "m_btnPause")->isVisible());
        QTest::mouseClick(child<QYWBaseButton>(&bar, "m_btnStop"), Qt::LeftButton);
        QVERIFY(child<QYWBaseButton>(&bar, "m_btnPlay")->isVisible());
        QVERIFY(!child<QYWBaseButton>(&bar, "m_btnPause")->isVisible());
    }

    // Keys and the wheel on the position bar seek as the pointer does, a hundredth of the source a step:
    // the player goes there (h264_aac.mp4, 10 s). Tab reaches the bar, as it reaches the buttons before it.
    void keysAndWheelSeek()
    {
        YWPlayerManager manager;
        QPlayerOperationForm bar;
        // Press and release stay unconnected here: keys and wheel seek through emitProgressValue
        // alone.
        connect(&bar, &QPlayerOperationForm::emitProgressValue, &manager, &YWPlayerManager::progressValueChange);
        connect(&manager, &YWPlayerManager::emitPlayProgress, &bar, &QPlayerOperationForm::setPlayProcess);
        QVERIFY(manager.setPlayFile(TestEnv::fixture("h264_aac.mp4"), 320, 240, 3));
        bar.resize(923, 60);
        bar.show();
        bar.activateWindow();
        // Key focus needs an active window, not just a visible one.
        QVERIFY(QTest::qWaitForWindowActive(&bar));
        auto* slider = child<QYWBaseSlider>(&bar, "m_playProgress");
        // Asks the player, not the slider, for the position in microseconds, so the checks below
        // prove that the seek arrived.
        const auto at = [&manager] { return manager.getPlayerClass()->GetVideoTime_Player(); };
        const quint64 second = 1000000;
        // The slider reached as a user reaches it, the keys going to the bar's window.
        QVERIFY(TabChain::tabTo(slider));
        TabChain::press(&bar, Qt::Key_End);
        QTRY_VERIFY_WITH_TIMEOUT(at() >= 9 * second, TestWait::kMs);
        QCOMPARE(slider->value(), 100.0);
        TabChain::press(&bar, Qt::Key_Home);
        QTRY_VERIFY_WITH_TIMEOUT(at() < second / 2, TestWait::kMs);
        // A page is ten steps, a tenth of the clip: three from the start make 3 s. The later
        // checks count on from the position left by the one before.
        for (int i = 0; i < 3; ++i)
            TabChain::press(&bar, Qt::Key_PageUp);
        // The casts make the difference signed; in quint64, 2.9 s minus 3 s would wrap to a huge
        // number.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(qint64(at()) - qint64(3 * second)) < qint64(second / 2), TestWait::kMs);
        // Twenty steps of 0.1 s lead from 3 s to 5 s.
        for (int i = 0; i < 20; ++i)
            TabChain::press(&bar, Qt::Key_Right);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(qint64(at()) - qint64(5 * second)) < qint64(second / 2), TestWait::kMs);
        const QPoint centre = slider->rect().center();
        // An angle of 120 is one wheel notch, and the minus sign turns it towards the user: ten
        // notches take ten steps back, from 5 s to 4 s.
        QWheelEvent wheel(centre, slider->mapToGlobal(centre), QPoint(), QPoint(0, -120 * 10), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(qint64(at()) - qint64(4 * second)) < qint64(second / 2), TestWait::kMs);
    }
};

QTEST_MAIN(tst_QPlayerOperationForm)
#include "tst_QPlayerOperationForm.moc"
