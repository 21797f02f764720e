// The player panel on the real media library and the generated fixtures, shown on a real OpenGL
// surface (Xvfb): loading, transport, time label, volume, section playback, steps, the converting lock,
// audio-only sources, emptying, thumbnails, and replacing or destroying a playing player.

#include "HeldPicture.h"
#include "NorvaCodec.h"
#include "QAudioDataWidget.h"
#include "QPlayObject.h"
#include "QVideoPlayDlg.h"
#include "ui_QVideoPlayDlg.h"
#include "QYWVideoShowWidget.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "VideoFrameLoop.h"
#include "VideoImageWindow.h"
#include "VideoShowState.h"
#include "YWPlayerTransport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <chrono>
#include <memory>
#include <thread>

namespace {

const uint64_t kSecond = 1000000;

} // namespace

class tst_QVideoPlayDlg : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QPlayObject> m_owner;
    std::unique_ptr<QVideoPlayDlg> m_panel;

    Ui_QVideoPlayDlg& ui() { return *m_panel->ui; }

    QList<QWidget*> transport()
    {
        return { ui().m_btnPlay, ui().m_btnPause, ui().m_btnStop, ui().m_btnPrevious, ui().m_btnNext,
            ui().m_btnPreviousKey, ui().m_btnNextKey };
    }

    bool transportEnabled(bool enabled)
    {
        for (QWidget* w : transport()) {
            if (w->isEnabled() != enabled)
                return false;
        }
        return true;
    }

    QString timeLabel() { return ui().m_labPlayTime->text(); }

    // Opens a fixture on the owner and lends it to the panel, as the main window does.
    bool load(const QString& fixture)
    {
        if (!m_owner->SetVideoFile(TestEnv::fixture(fixture), 0, 0))
            return false;
        return m_panel->SetVideoPlay(TestEnv::fixture(fixture), m_owner->m_player);
    }

    int uploaded() { return ui().m_videoPlayWidget->surface()->state().uploadedFrames; }
    int unchanged() { return ui().m_videoPlayWidget->surface()->state().unchangedFrames; }

    uint64_t playTime() { return NcGetPlayTime_Player(m_owner->m_player); }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        NcSetGlobalFlags_Global(1, 1);
        const int formats[] = { 0, 30 };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
    }

    void init()
    {
        m_owner.reset(new QPlayObject);
        m_panel.reset(new QVideoPlayDlg);
        m_panel->resize(626, 351);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get(), TestWait::kMs));
    }

    // The owner closes its player before the panel goes, as the main window does.
    void cleanup()
    {
        m_owner.reset();
        m_panel.reset();
    }

    void emptyPanel()
    {
        QCOMPARE(timeLabel(), QStringLiteral("0:00:00 / 0:00:00"));
        m_panel->ShowTime(0);
        QCOMPARE(timeLabel(), QStringLiteral("0:00:00.00 / 0:00:00.00"));
        QVERIFY(transportEnabled(false));
        QVERIFY(!ui().m_labDrag->isHidden());
        QVERIFY(!ui().m_btnPlay->isHidden());
        QVERIFY(ui().m_btnPause->isHidden());
        QVERIFY(ui().m_btnSoundClose->isHidden());
        QVERIFY(ui().m_videoPlayWidget->isHidden());
        QCOMPARE(m_panel->getPlayLength(), uint64_t(0));
        QCOMPARE(m_panel->GetEndTime(), uint64_t(0));
        QCOMPARE(m_panel->m_volume, 100.0f);
        QCOMPARE(ui().m_btnSoundOpen->toolTip(), QStringLiteral("100%"));
        QCOMPARE(ui().m_btnPlay->toolTip(), QStringLiteral("Play"));
        // Without a player the transport only does its button and label work.
        m_panel->OnBtnPlay();
        m_panel->OnBtnNext();
        m_panel->PlayProValueChange(0.5);
        QVERIFY(ui().m_btnPause->isHidden());
        QCOMPARE(timeLabel(), QStringLiteral("0:00:00.00 / 0:00:00.00"));
        QVERIFY(!m_panel->getVideoImage(0));
    }

    // The strip's controls for a panel of 626 x 351 with the 20 x 20 button cells and the 82 px slider.
    void controlsInTheStrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("play") << "m_btnPlay" << QRect(286, 321, 20, 20);
        QTest::newRow("pause") << "m_btnPause" << QRect(286, 321, 20, 20);
        QTest::newRow("previous") << "m_btnPrevious" << QRect(251, 321, 20, 20);
        QTest::newRow("previous key") << "m_btnPreviousKey" << QRect(216, 321, 20, 20);
        QTest::newRow("stop") << "m_btnStop" << QRect(320, 321, 20, 20);
        QTest::newRow("next") << "m_btnNext" << QRect(354, 321, 20, 20);
        QTest::newRow("next key") << "m_btnNextKey" << QRect(388, 321, 20, 20);
        QTest::newRow("volume") << "m_soundSlider" << QRect(534, 321, 82, 20);
        QTest::newRow("sound on") << "m_btnSoundOpen" << QRect(509, 321, 20, 20);
        QTest::newRow("sound off") << "m_btnSoundClose" << QRect(509, 321, 20, 20);
        QTest::newRow("video window") << "m_videoPlayWidget" << QRect(5, 10, 616, 301);
    }

    void controlsInTheStrip()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        m_panel->repaint();
        auto* widget = m_panel->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
    }

    void timeText_data()
    {
        QTest::addColumn<quint64>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << quint64(0) << "0:00:00.00";
        QTest::newRow("below a hundredth") << quint64(9999) << "0:00:00.00";
        QTest::newRow("hours minutes seconds hundredths") << quint64(3723450000ULL) << "1:02:03.45";
        QTest::newRow("two hours") << quint64(7200000000ULL) << "2:00:00.00";
        QTest::newRow("last hundredth of a minute") << quint64(59999999) << "0:00:59.99";
        QTest::newRow("hours unpadded past nine") << quint64(36000000000ULL) << "10:00:00.00";
    }

    void timeText()
    {
        QFETCH(quint64, time);
        QFETCH(QString, text);
        QCOMPARE(QVideoPlayDlg::timeText(time), text);
    }

    void percentages_data()
    {
        QTest::addColumn<quint64>("time");
        QTest::addColumn<quint64>("duration");
        QTest::addColumn<double>("percent");
        QTest::newRow("no duration") << quint64(5) << quint64(0) << 0.0;
        QTest::newRow("a third, not truncated") << quint64(1) << quint64(3) << 100.0 / 3.0;
        QTest::newRow("past an integer's range") << quint64(7200000000ULL) << quint64(14400000000ULL) << 50.0;
        QTest::newRow("a frame of ten seconds") << quint64(40000) << quint64(10000000) << 0.4;
    }

    void percentages()
    {
        QFETCH(quint64, time);
        QFETCH(quint64, duration);
        QFETCH(double, percent);
        QCOMPARE(QVideoPlayDlg::percentOf(time, duration), percent);
    }

    void loadingPlaysAtOnce()
    {
        QSignalSpy slider(m_panel.get(), SIGNAL(emitTrimDSliderEnable(bool)));
        QSignalSpy progress(m_panel.get(), SIGNAL(emitPlayProValue(double)));
        QVERIFY(load("h264_aac.mp4"));
        QVERIFY(!slider.isEmpty());
        QCOMPARE(slider.first().first().toBool(), true);
        QVERIFY(transportEnabled(true));
        QVERIFY(ui().m_labDrag->isHidden());
        QVERIFY(ui().m_btnPlay->isHidden());
        QVERIFY(!ui().m_btnPause->isHidden());
        QVERIFY(!ui().m_videoPlayWidget->isHidden());
        QVERIFY(m_panel->m_audioDataWidget->isHidden());
        QVERIFY(m_panel->m_transport->clockTicking());
        QVERIFY(!m_panel->m_transport->screenTicking());
        QVERIFY(timeLabel().endsWith(QStringLiteral(" / 0:00:10.00")));
        QCOMPARE(m_panel->getPlayLength(), NcGetDuration_Player(m_owner->m_player));
        // Pictures reach the surface, and the position is reported while playing. A slow machine may have
        // played the source to its end by the time this looks: its finish reports 0 after the positions.
        QTRY_VERIFY_WITH_TIMEOUT(uploaded() > 2, TestWait::kMs);
        const auto reportedAPosition = [&progress] {
            for (const QList<QVariant>& report : progress) {
                if (report.first().toDouble() > 0)
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(reportedAPosition(), TestWait::kMs);
        // The window keeps the picture's 4:3 inside the black area.
        const QRect area(QPoint(5, 10), QPoint(626 - 6, 351 - 41));
        QCOMPARE(ui().m_videoPlayWidget->geometry(), area);
        const QRect surface = ui().m_videoPlayWidget->surface()->geometry();
        QCOMPARE(surface.height(), area.height());
        QCOMPARE(surface.width(), area.height() * 4 / 3);
    }

    // A phone video stored sideways with a quarter turn to show: the panel shows it upright, its 3:4
    // inside the black area, from pictures that come upright.
    void rotatedSourcePlaysUpright()
    {
        QVERIFY(load("rotated.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(uploaded() > 2, TestWait::kMs);
        const QRect area(QPoint(5, 10), QPoint(626 - 6, 351 - 41));
        QCOMPARE(ui().m_videoPlayWidget->geometry(), area);
        const QRect surface = ui().m_videoPlayWidget->surface()->geometry();
        QCOMPARE(surface.height(), area.height());
        QCOMPARE(surface.width(), area.height() * 3 / 4);
        QCOMPARE(ui().m_videoPlayWidget->surface()->state().frameWidth, 240);
        QCOMPARE(ui().m_videoPlayWidget->surface()->state().frameHeight, 320);
    }

    // Paused, the picture is handed over again every 50 ms, so the surface keeps it.
    void pauseKeepsThePicture()
    {
        QVERIFY(load("h264_aac.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(uploaded() > 0, TestWait::kMs);
        m_panel->OnBtnPause();
        QVERIFY(m_panel->m_notPlaying);
        QVERIFY(!ui().m_btnPlay->isHidden());
        QVERIFY(ui().m_btnPause->isHidden());
        QVERIFY(m_panel->m_transport->screenTicking());
        QVERIFY(!m_panel->m_transport->clockTicking());
        const uint64_t at = playTime();
        QTRY_VERIFY_WITH_TIMEOUT(unchanged() >= 3, TestWait::kMs);
        // The same picture each time: it stays on screen without crossing to the GPU again.
        const int before = uploaded();
        const int seen = unchanged();
        QTRY_VERIFY_WITH_TIMEOUT(unchanged() >= seen + 3, TestWait::kMs);
        QCOMPARE(uploaded(), before);
        QCOMPARE(playTime(), at);
        QVERIFY(ui().m_videoPlayWidget->surface()->state().frameWidth > 0);
    }

    void stopGoesBackToZero()
    {
        QVERIFY(load("h264_aac.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(playTime() > 0, TestWait::kMs);
        QSignalSpy progress(m_panel.get(), SIGNAL(emitPlayProValue(double)));
        m_panel->OnBtnStop();
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.first().first().toDouble(), 0.0);
        QVERIFY(timeLabel().startsWith(QStringLiteral("0:00:00.00 / ")));
        QVERIFY(!ui().m_btnPlay->isHidden());
        QVERIFY(m_panel->m_transport->screenTicking());
        QVERIFY(!m_panel->m_transport->clockTicking());
        // Play again from the start.
        QTest::mouseClick(ui().m_btnPlay, Qt::LeftButton);
        QVERIFY(m_panel->m_transport->clockTicking());
        QVERIFY(ui().m_btnPlay->isHidden());
    }

    void endOfTheSource()
    {
        QVERIFY(load("player_counter.mp4"));
        QSignalSpy progress(m_panel.get(), SIGNAL(emitPlayProValue(double)));
        m_panel->PlayProValueChange(0.9);
        QTRY_VERIFY_WITH_TIMEOUT(!m_panel->m_transport->clockTicking(), TestWait::kMs);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().first().toDouble(), 0.0);
        QVERIFY(!ui().m_btnPlay->isHidden());
        QVERIFY(m_panel->m_notPlaying);
        QVERIFY(m_panel->m_transport->screenTicking());
        QVERIFY(timeLabel().startsWith(QStringLiteral("0:00:00.00 / ")));
    }

    void volume_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<float>("volume");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QString>("tip");
        QTest::newRow("a quarter") << 0.25 << 50.0f << false << "50%";
        QTest::newRow("zero shows the muted button") << 0.0 << 0.0f << true << "0%";
        QTest::newRow("full") << 1.0 << 200.0f << false << "200%";
        QTest::newRow("tooltip of the integer part") << 0.3333 << 66.66f << false << "66%";
    }

    void volume()
    {
        QFETCH(double, fraction);
        QFETCH(float, volume);
        QFETCH(bool, muted);
        QFETCH(QString, tip);
        QVERIFY(load("h264_aac.mp4"));
        m_panel->SoundValueChange(fraction);
        QVERIFY(qAbs(m_panel->m_volume - volume) < 0.01f);
        QCOMPARE(ui().m_btnSoundClose->isHidden(), !muted);
        QCOMPARE(ui().m_btnSoundOpen->isHidden(), muted);
        QCOMPARE((muted ? ui().m_btnSoundClose : ui().m_btnSoundOpen)->toolTip(), tip);
    }

    void muteRemembersTheVolume()
    {
        QVERIFY(load("h264_aac.mp4"));
        // Slider at a quarter of its track: mute keeps 50 to come back to.
        ui().m_soundSlider->setValue(50);
        m_panel->SoundValueChange(0.25);
        QTest::mouseClick(ui().m_btnSoundOpen, Qt::LeftButton);
        QVERIFY(ui().m_btnSoundOpen->isHidden());
        QVERIFY(!ui().m_btnSoundClose->isHidden());
        QCOMPARE(ui().m_soundSlider->getValue(), 0.0f);
        QVERIFY(qAbs(m_panel->m_volume - 50.0f) < 0.6f);
        QTest::mouseClick(ui().m_btnSoundClose, Qt::LeftButton);
        QVERIFY(!ui().m_btnSoundOpen->isHidden());
        QVERIFY(qAbs(ui().m_soundSlider->getValue() - 25.0f) < 1.5f);
        // With the slider at 0, muting remembers 200 and unmuting moves the slider to its end.
        ui().m_soundSlider->setValue(0);
        m_panel->OnBtnSoundOpen();
        QCOMPARE(m_panel->m_volume, 200.0f);
        m_panel->OnBtnSoundClose();
        QCOMPARE(m_panel->m_volume, 200.0f);
        QCOMPARE(ui().m_soundSlider->getValue(), 100.0f);
    }

    // The first tick past the section's end seeks back to the end and pauses there.
    void sectionEndsAtItsEnd()
    {
        QVERIFY(load("h264_aac.mp4"));
        QSignalSpy stopped(m_panel.get(), SIGNAL(emitStopPlayTrim()));
        QSignalSpy progress(m_panel.get(), SIGNAL(emitPlayProValue(double)));
        m_panel->SetTrimTime(1 * kSecond, 2 * kSecond, false);
        QCOMPARE(m_panel->GetStartTime(), 1 * kSecond);
        QCOMPARE(m_panel->GetEndTime(), 2 * kSecond);
        m_panel->PlaySection();
        QVERIFY(m_panel->IsPlayTrim());
        QVERIFY(m_panel->m_transport->clockTicking());
        QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, TestWait::kMs);
        QVERIFY(!m_panel->IsPlayTrim());
        QVERIFY(m_panel->m_notPlaying);
        QVERIFY(!ui().m_btnPlay->isHidden());
        QCOMPARE(progress.last().first().toDouble(), 20.0);
        QVERIFY(timeLabel().startsWith(QStringLiteral("0:00:02.00 / ")));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(qint64(playTime()) - qint64(2 * kSecond)) <= 50000, TestWait::kMs);
    }

    void seeksDuringASection_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("ends");
        QTest::newRow("before the section") << 0.05 << true;
        QTest::newRow("inside") << 0.25 << false;
        QTest::newRow("after the section") << 0.5 << true;
    }

    // A seek while the section plays: one outside ends the section play. The label shows the target once
    // the seek has landed there, never before, and plays on from it. On a busy machine this thread may come
    // to the landing late, the player having played on meanwhile (from the seek inside, past the section's
    // end): the landing still reports where the seek landed, before any later time, and the section still
    // ends at its end, no label past it. Here this thread comes to the landing that late on purpose.
    void seeksDuringASection()
    {
        QFETCH(double, fraction);
        QFETCH(bool, ends);
        QVERIFY(load("h264_aac.mp4"));
        const uint64_t end = 4 * kSecond;
        m_panel->SetTrimTime(1 * kSecond, end, false);
        m_panel->PlaySection();
        QSignalSpy stopped(m_panel.get(), SIGNAL(emitStopPlayTrim()));
        QSignalSpy progress(m_panel.get(), SIGNAL(emitPlayProValue(double)));
        // What the label showed, in order: at each landing and at each tick's report.
        struct Shown
        {
            bool landing;
            uint64_t position;
            QString label;
        };
        QList<Shown> shown;
        QObject watch;
        connect(m_panel->m_transport, &YWPlayerTransport::landed, &watch, [&](uint64_t position) {
            shown << Shown { true, position, timeLabel() };
        });
        connect(m_panel->m_transport, &YWPlayerTransport::reached, &watch, [&](uint64_t position) {
            shown << Shown { false, position, timeLabel() };
        });
        const QString before = timeLabel();
        m_panel->PlayProValueChange(fraction);
        QCOMPARE(stopped.count(), ends ? 1 : 0);
        QCOMPARE(m_panel->IsPlayTrim(), !ends);
        QCOMPARE(timeLabel(), before);
        QVERIFY(progress.isEmpty());

        // Nothing of the panel runs until the player has played on well past the target.
        const uint64_t target = uint64_t(fraction * 10 * kSecond);
        const uint64_t late = target + 3 * kSecond / 2;
        QElapsedTimer waited;
        waited.start();
        while (playTime() <= late && waited.elapsed() < TestWait::kMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const uint64_t looked = playTime();
        QVERIFY2(looked > late, qPrintable(QString::number(looked)));

        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), TestWait::kMs);
        const Shown first = shown.first();
        QVERIFY2(first.landing, qPrintable(first.label));
        const QString length = QStringLiteral(" / ") + QVideoPlayDlg::timeText(m_panel->getPlayLength());
        QCOMPARE(first.label, QVideoPlayDlg::timeText(first.position) + length);
        // Where the seek landed, by the sound's clock, which may read a sample short of the target; not
        // where playing had got to by the time this thread looked.
        QVERIFY2(first.position + 1000 >= target && first.position < looked,
            qPrintable(QStringLiteral("landed at %1 for %2, looked at %3")
                           .arg(first.position)
                           .arg(target)
                           .arg(looked)));
        if (ends)
            return;
        QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, TestWait::kMs);
        QVERIFY(timeLabel().startsWith(QStringLiteral("0:00:04.00 / ")));
        for (const Shown& each : shown)
            QVERIFY2(each.position <= end, qPrintable(each.label));
    }

    void segmentListSeekReportsThePosition()
    {
        QVERIFY(load("h264_aac.mp4"));
        m_panel->OnBtnPause();
        QSignalSpy progress(m_panel.get(), SIGNAL(emitPlayProValue(double)));
        m_panel->PlaySeek(2500000);
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.first().first().toDouble(), 25.0);
        // Paused, the seek's end shows the new time (no tick would).
        QTRY_COMPARE_WITH_TIMEOUT(timeLabel(),
            QStringLiteral("0:00:02.50 / ") + QVideoPlayDlg::timeText(m_panel->getPlayLength()),
            TestWait::kMs);
        m_panel->SetTrimTime(3 * kSecond, 0, false);
        QCOMPARE(m_panel->GetEndTime(), m_panel->getPlayLength());
        m_panel->setPlaySeekStart();
        QCOMPARE(progress.last().first().toDouble(), 30.0);
        QVERIFY(timeLabel().startsWith(QStringLiteral("0:00:03.00 / ")));
    }

    // A seek into a Matroska file without an index reads it forward before its picture shows, seconds on
    // a large file (seconds_no_index.mkv, 12 s; the read bound lowered below its size, as a recording of
    // gigabytes stands to it). Until the picture is there the label keeps the time of the picture on
    // screen; once it is shown, the label shows the target. The picture is held on its way to the panel
    // for as long as the test looks, the panel's ticks running meanwhile.
    void aSeeksTimeShowsWithItsPicture_data()
    {
        QTest::addColumn<bool>("bar");
        QTest::newRow("a time asked for (segment list, time editors)") << false;
        QTest::newRow("the position bar") << true;
    }

    void aSeeksTimeShowsWithItsPicture()
    {
        QFETCH(bool, bar);
        QVERIFY(NcSetReadBound_Global(512 * 1024));
        struct Bound
        {
            ~Bound() { NcSetReadBound_Global(0); }
        } bound;
        QVERIFY(load("seconds_no_index.mkv"));
        m_panel->OnBtnPause();
        QVERIFY(m_panel->m_transport->screenTicking());
        m_panel->PlaySeek(2 * kSecond);
        const QString length = QStringLiteral(" / ") + QVideoPlayDlg::timeText(m_panel->getPlayLength());
        QTRY_COMPARE_WITH_TIMEOUT(timeLabel(), QStringLiteral("0:00:02.00") + length, TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isSeeking(), TestWait::kMs);

        HeldPicture held(&VideoFrameLoop, m_panel.get());
        // The panel's own callback comes back before the held one goes, whatever the outcome.
        struct Restore
        {
            HeldPicture& held;
            void* player;
            void* panel;
            ~Restore()
            {
                held.release();
                NcSetVideoFrameHandle_Player(player, &VideoFrameLoop, panel);
            }
        } restore { held, m_owner->m_player, m_panel.get() };
        QVERIFY(NcSetVideoFrameHandle_Player(m_owner->m_player, &HeldPicture::callback, &held));
        held.arm();
        if (bar)
            m_panel->PlayProValueChange(0.75);
        else
            m_panel->PlaySeek(9 * kSecond);
        QTRY_VERIFY_WITH_TIMEOUT(held.arrived(), TestWait::kMs);
        // The ticks meanwhile change nothing.
        for (int tick = 0; tick < 3; ++tick) {
            m_panel->UpdataScreen();
            m_panel->UpdateTime();
            QCoreApplication::processEvents();
        }
        QCOMPARE(timeLabel(), QStringLiteral("0:00:02.00") + length);
        QVERIFY(m_panel->isSeeking());

        held.release();
        QTRY_COMPARE_WITH_TIMEOUT(timeLabel(), QStringLiteral("0:00:09.00") + length, TestWait::kMs);
        QCOMPARE(playTime(), 9 * kSecond);
    }

    // A step while playing pauses first; the stepped position is reported; a step onto 0 reports nothing.
    void frameSteps()
    {
        QVERIFY(load("player_counter.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(playTime() > 0, TestWait::kMs);
        m_panel->SetTrimTime(0, kSecond, false);
        m_panel->PlaySection();
        QSignalSpy stopped(m_panel.get(), SIGNAL(emitStopPlayTrim()));
        QSignalSpy progress(m_panel.get(), SIGNAL(emitPlayProValue(double)));
        m_panel->PlayProValueChange(0.0);
        m_panel->OnBtnNext();
        QCOMPARE(stopped.count(), 1);
        QVERIFY(!m_panel->IsPlayTrim());
        QVERIFY(m_panel->m_notPlaying);
        QVERIFY(!ui().m_btnPlay->isHidden());
        // One frame on from wherever the pause caught the playing picture.
        const uint64_t stepped = playTime();
        QVERIFY2(stepped >= 40000 && stepped % 40000 == 0, qPrintable(QString::number(stepped)));
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.last().first().toDouble(), stepped * 100.0 / double(m_panel->getPlayLength()));
        QVERIFY(timeLabel().startsWith(QVideoPlayDlg::timeText(stepped) + QStringLiteral(" / ")));

        // Paused, from the start: one frame on, and back onto 0, which reports nothing.
        m_panel->PlayProValueChange(0.0);
        progress.clear();
        m_panel->OnBtnNext();
        QCOMPARE(playTime(), uint64_t(40000));
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.last().first().toDouble(), 40000 * 100.0 / double(m_panel->getPlayLength()));
        QVERIFY(timeLabel().startsWith(QStringLiteral("0:00:00.04 / ")));
        m_panel->OnBtnPrevious();
        QCOMPARE(playTime(), uint64_t(0));
        QCOMPARE(progress.count(), 1);
        m_panel->OnBtnNextKet();
        QCOMPARE(playTime(), kSecond);
        QCOMPARE(progress.count(), 2);
        QVERIFY(timeLabel().startsWith(QStringLiteral("0:00:01.00 / ")));
        m_panel->OnBtnNext();
        m_panel->OnBtnPreKey();
        QCOMPARE(playTime(), kSecond);
        QVERIFY(timeLabel().startsWith(QStringLiteral("0:00:01.00 / ")));
    }

    void convertingLocksTheTransport()
    {
        QVERIFY(load("h264_aac.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(playTime() > 0, TestWait::kMs);
        m_panel->IsStartConverterSet(true);
        QVERIFY(transportEnabled(false));
        QVERIFY(!ui().m_btnPlay->isHidden());
        QVERIFY(!m_panel->m_transport->clockTicking());
        QVERIFY(timeLabel().startsWith(QStringLiteral("0:00:00.00 / ")));
        QVERIFY(ui().m_btnSoundOpen->isEnabled());
        QVERIFY(ui().m_btnSoundClose->isEnabled());
        QVERIFY(ui().m_soundSlider->isEnabled());
        m_panel->IsStartConverterSet(false);
        QVERIFY(transportEnabled(true));
    }

    void audioOnlySource()
    {
        QVERIFY(load("audio.m4a"));
        QVERIFY(m_panel->m_audioOnly);
        QVERIFY(!m_panel->m_audioDataWidget->isHidden());
        QVERIFY(ui().m_videoPlayWidget->isHidden());
        QVERIFY(m_panel->m_transport->waveTicking());
        QVERIFY(timeLabel().endsWith(QStringLiteral(" / 0:00:03.00")));
        // The level view moves with the wave data while it plays.
        auto levelsUp = [this] {
            for (unsigned level : m_panel->m_audioDataWidget->levels()) {
                if (level > 0)
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(levelsUp(), TestWait::kMs);
        m_panel->OnBtnPause();
        QVERIFY(!m_panel->m_transport->waveTicking());
        QVERIFY(m_panel->m_notPlaying);
        // Still paused: no picture of the source is asked for.
        QCOMPARE(uploaded(), 0);
    }

    void resetWithALentPlayerLeavesItPlaying()
    {
        QVERIFY(load("h264_aac.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(playTime() > 0, TestWait::kMs);
        m_panel->SetTrimTime(kSecond, 2 * kSecond, false);
        m_panel->PlaySection();
        QSignalSpy slider(m_panel.get(), SIGNAL(emitTrimDSliderEnable(bool)));
        QSignalSpy progress(m_panel.get(), SIGNAL(emitPlayProValue(double)));
        m_panel->resetPlayDlg();
        QVERIFY(!m_panel->m_player);
        QVERIFY(!m_panel->IsPlayTrim());
        QCOMPARE(m_panel->GetStartTime(), uint64_t(0));
        QVERIFY(transportEnabled(false));
        QVERIFY(!ui().m_labDrag->isHidden());
        QVERIFY(ui().m_videoPlayWidget->isHidden());
        QCOMPARE(slider.count(), 1);
        QCOMPARE(slider.first().first().toBool(), false);
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.first().first().toDouble(), 0.0);
        QCOMPARE(timeLabel(), QStringLiteral("0:00:00.00 / 0:00:00.00"));
        // Its owner's player plays on.
        const uint64_t t1 = playTime();
        QTRY_VERIFY_WITH_TIMEOUT(playTime() > t1 + 100000, TestWait::kMs);
        QVERIFY(!NcIsCompleted_Player(m_owner->m_player));
    }

    void lendingNoPlayerEmptiesThePanel()
    {
        QVERIFY(load("h264_aac.mp4"));
        QSignalSpy slider(m_panel.get(), SIGNAL(emitTrimDSliderEnable(bool)));
        QSignalSpy progress(m_panel.get(), SIGNAL(emitPlayProValue(double)));
        QVERIFY(!m_panel->SetVideoPlay(TestEnv::fixture("h264_aac.mp4"), nullptr));
        QCOMPARE(slider.count(), 2);
        QCOMPARE(slider.at(0).first().toBool(), true);
        QCOMPARE(slider.at(1).first().toBool(), false);
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.first().first().toDouble(), 0.0);
        QVERIFY(!m_panel->m_notPlaying);
        QVERIFY(!m_panel->m_transport->clockTicking());
        QVERIFY(!m_panel->m_transport->screenTicking());
        QVERIFY(!m_panel->m_transport->waveTicking());
        QVERIFY(!ui().m_labDrag->isHidden());
        QVERIFY(ui().m_videoPlayWidget->isHidden());
        QVERIFY(!ui().m_btnPlay->isHidden());
        QVERIFY(ui().m_btnPause->isHidden());
    }

    void thumbnails()
    {
        QVERIFY(load("h264_aac.mp4"));
        std::unique_ptr<QImage> image(m_panel->getVideoImage(2 * kSecond));
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(120, 90));
        std::unique_ptr<QImage> again(m_panel->getVideoImage(5 * kSecond));
        QVERIFY(again);
        std::unique_ptr<QImage> byPath(m_panel->getVideoImage(0, TestEnv::fixture("rotated.mp4")));
        QVERIFY(byPath);
        QVERIFY(m_panel->hasVideo(TestEnv::fixture("h264_aac.mp4")));
        QVERIFY(!m_panel->hasVideo(TestEnv::fixture("audio.m4a")));
    }

    void noThumbnailOfAnUnopenableSource()
    {
        QVERIFY(!m_owner->SetVideoFile(TestEnv::fixture("random_bytes.mp4"), 0, 0));
        m_panel->SetVideoPlay(TestEnv::fixture("random_bytes.mp4"), m_owner->m_player);
        QVERIFY(!m_panel->getVideoImage(kSecond));
        QVERIFY(!m_panel->m_info);
        QVERIFY(!m_panel->getVideoImage(kSecond, TestEnv::fixture("zero_bytes.mp4")));
    }

    // The main window's way: each import closes the previous player, then lends the new one.
    void replaceAPlayingPlayerFiftyTimes()
    {
        const QStringList fixtures { "h264_aac.mp4", "player_counter.mp4", "audio.m4a",
            "player_counter_video.mp4" };
        for (int i = 0; i < 50; ++i) {
            m_owner.reset(new QPlayObject);
            QVERIFY(load(fixtures.at(i % fixtures.size())));
            QTest::qWait(i % 5 == 0 ? 60 : 5);
        }
        QVERIFY(load("h264_aac.mp4"));
        const int before = uploaded();
        QTRY_VERIFY_WITH_TIMEOUT(uploaded() > before + 2, TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(playTime() > 0, TestWait::kMs);
    }

    void replaceThePlayerOfTheSameOwner()
    {
        for (int i = 0; i < 20; ++i) {
            QVERIFY(load(i % 2 ? "h264_aac.mp4" : "player_counter.mp4"));
            QTest::qWait(10);
        }
        QTRY_VERIFY_WITH_TIMEOUT(uploaded() > 0, TestWait::kMs);
    }

    void destroyThePanelWhilePlaying()
    {
        QVERIFY(load("h264_aac.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(uploaded() > 2, TestWait::kMs);
        m_panel.reset();
        // The lent player plays on for its owner without calling the gone panel.
        const uint64_t t1 = playTime();
        QTRY_VERIFY_WITH_TIMEOUT(playTime() > t1 + 100000, TestWait::kMs);
    }

    // An owner that closes its player behind the panel's back: the panel never calls it again.
    void ownerGoesFirstWhilePlaying()
    {
        QVERIFY(load("h264_aac.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(uploaded() > 2, TestWait::kMs);
        m_owner.reset();
        // The panel finds out at its next tick.
        QTRY_VERIFY_WITH_TIMEOUT(!m_panel->m_player, TestWait::kMs);
        QVERIFY(!m_panel->m_transport->clockTicking());
        m_panel->OnBtnPlay();
        m_panel->PlaySeek(kSecond);
        m_panel->resetPlayDlg();
        m_owner.reset(new QPlayObject);
        QVERIFY(load("h264_aac.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(playTime() > 0, TestWait::kMs);
    }

    // The panel's own player (a file it opens itself) is closed before its window is replaced.
    void ownPlayerThenALentOne()
    {
        QVERIFY(m_panel->SetVideoFile(TestEnv::fixture("player_counter.mp4"), 0, 0));
        QTRY_VERIFY_WITH_TIMEOUT(uploaded() > 0, TestWait::kMs);
        QVERIFY(!m_panel->SetVideoFile(TestEnv::fixture("zero_bytes.mp4"), 0, 0));
        QVERIFY(!ui().m_labDrag->isHidden());
        QVERIFY(m_panel->SetVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0));
        QVERIFY(load("player_counter.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(uploaded() > 0, TestWait::kMs);
        m_panel->resetPlayDlg();
        QVERIFY(!m_panel->m_player);
    }
};

QTEST_MAIN(tst_QVideoPlayDlg)
#include "tst_QVideoPlayDlg.moc"
