// The player panel and the player-handle owner against a recording stand-in of the media library's
// player, info and frame calls: the order of the calls, and failures the real library cannot be made
// to give on demand (play, pause, create, duration 0, no thumbnail).

#include "NcRecorder.h"
#include "QAudioDataWidget.h"
#include "QPlayObject.h"
#include "QVideoPlayDlg.h"
#include "Semaphore.h"
#include "ui_QVideoPlayDlg.h"
#include "QYWVideoShowWidget.h"
#include "TestWait.h"
#include "VideoFrameLoop.h"
#include "VideoImageWindow.h"
#include "YWPlayerTransport.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

class tst_QVideoPlayDlgCalls : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QPlayObject> m_owner;
    std::unique_ptr<QVideoPlayDlg> m_panel;

    Ui_QVideoPlayDlg& ui() { return *m_panel->ui; }

    void load(const QString& path = QStringLiteral("/media/a.mp4"))
    {
        QVERIFY(m_owner->SetVideoFile(path, 0, 0));
        QVERIFY(m_panel->SetVideoPlay(path, m_owner->m_player));
    }

private slots:
    void init()
    {
        NcRecorder::reset();
        m_owner.reset(new QPlayObject);
        m_panel.reset(new QVideoPlayDlg);
        m_panel->resize(626, 351);
    }

    // Hooks of a test refer to its locals: forget them before the objects go.
    void cleanup()
    {
        NcRecorder::reset();
        m_owner.reset();
        m_panel.reset();
    }

    void ownerOpensOnAFreshPlayer()
    {
        QVERIFY(m_owner->SetVideoFile(QString::fromUtf8("/media/ü.mp4"), 0, 0));
        QVERIFY(m_owner->SetVideoFile(QStringLiteral("/media/b.mp4"), 0, 0));
        QCOMPARE(NcRecorder::calls(),
            QStringList() << "NcCreate_Player(-1)"
                          << "NcIsCompleted_Player()"
                          << "NcStop_Player()"
                          << QString::fromUtf8("NcOpenEx_Player(/media/ü.mp4, 0, 0, 0, 0)")
                          << "NcClose_Player()"
                          << "NcRelease_Player()"
                          << "NcCreate_Player(-1)"
                          << "NcIsCompleted_Player()"
                          << "NcStop_Player()"
                          << "NcOpenEx_Player(/media/b.mp4, 0, 0, 0, 0)");
    }

    void ownerFailures()
    {
        NcRecorder::script("NcCreate_Player", { 0 });
        QVERIFY(!m_owner->SetVideoFile(QStringLiteral("/media/a.mp4"), 0, 0));
        QVERIFY(!m_owner->m_player);
        QVERIFY(!m_owner->IsAudioRendererOpenFailed());
        NcRecorder::reset();
        NcRecorder::script("NcIsCompleted_Player", { 1 });
        NcRecorder::script("NcOpenEx_Player", { 0 });
        QVERIFY(!m_owner->SetVideoFile(QStringLiteral("/media/a.mp4"), 0, 0));
        QVERIFY(m_owner->m_player);
        QCOMPARE(NcRecorder::count("NcStop_Player"), 0);
        NcRecorder::script("NcIsAudioRendererOpenFailed_Player", { 1 });
        QVERIFY(m_owner->IsAudioRendererOpenFailed());
        m_owner.reset();
        QCOMPARE(NcRecorder::calls().mid(NcRecorder::calls().size() - 2),
            QStringList() << "NcClose_Player()"
                          << "NcRelease_Player()");
    }

    // Loading: the callback is set only once the window it feeds is in place (the panel's own window,
    // kept), and playback starts at once.
    void loadingOrder()
    {
        QVERIFY(m_owner->SetVideoFile(QStringLiteral("/media/a.mp4"), 0, 0));
        QPointer<VideoImageWindow> window = ui().m_videoPlayWidget;
        bool windowInPlace = false;
        NcRecorder::reset();
        NcRecorder::onCall("NcSetVideoFrameHandle_Player",
            [&] { windowInPlace = window && ui().m_videoPlayWidget == window.data(); });
        NcRecorder::setDefault("NcGetDuration_Player", 10000000);
        QVERIFY(m_panel->SetVideoPlay(QStringLiteral("/media/a.mp4"), m_owner->m_player));
        QVERIFY(windowInPlace);
        QCOMPARE(ui().m_videoPlayWidget, window.data());
        QCOMPARE(NcRecorder::calls(),
            QStringList() << "NcSetTimeInterval_Player(50000)"
                          << "NcGetVideoWidth_Player()"
                          << "NcGetVideoHeight_Player()"
                          << "NcGetVideoAspectRatioX_Player()"
                          << "NcGetVideoAspectRatioY_Player()"
                          << "NcSetAudioVolume_Player(100)"
                          << "NcGetDuration_Player()"
                          << "NcSetVideoFrameHandle_Player(callback, user)"
                          << "NcHasVideo_Player()"
                          << "NcEnableAudioWaveData_Player(0)"
                          << "NcHasVideo_Player()"
                          << "NcPlay_Player()");
        QVERIFY(m_panel->m_transport->clockTicking());
    }

    // A lent player that is replaced stops calling the panel before the new one is given the window;
    // the panel's own player is closed before that. The window is kept, and what the previous player
    // left queued on its surface is dropped.
    void replacingStopsThePreviousPictures()
    {
        load();
        QPointer<VideoImageWindow> window = ui().m_videoPlayWidget;
        QYWVideoShowWidget* surface = window->surface();
        // A picture of the first player, delivered on a playback thread and still queued for the GUI
        // thread when the second player takes over.
        std::thread([surface] {
            unsigned char plane[16 * 16] = {};
            unsigned char* planes[3] = { plane, plane, plane };
            int strides[3] = { 16, 8, 8 };
            surface->showYUVImage(planes, 16, 16, strides);
        }).join();
        QCOMPARE(surface->pendingFrames(), 1);
        NcRecorder::reset();
        QStringList order;
        NcRecorder::onCall("NcSetVideoFrameHandle_Player",
            [&] { order << QStringLiteral("handle, %1 queued").arg(surface->pendingFrames()); });
        auto* second = new QPlayObject;
        QVERIFY(second->SetVideoFile(QStringLiteral("/media/b.mp4"), 0, 0));
        QVERIFY(m_panel->SetVideoPlay(QStringLiteral("/media/b.mp4"), second->m_player));
        QCOMPARE(order,
            QStringList() << "handle, 1 queued"
                          << "handle, 1 queued");
        QCOMPARE(NcRecorder::calls("NcSetVideoFrameHandle_Player"),
            QStringList() << "NcSetVideoFrameHandle_Player(null, null)"
                          << "NcSetVideoFrameHandle_Player(callback, user)");
        QCOMPARE(ui().m_videoPlayWidget, window.data());
        QCOMPARE(surface->pendingFrames(), 0);
        m_owner.reset(second);

        // The panel's own player: closed before the lent one is given the window.
        QVERIFY(m_panel->SetVideoFile(QStringLiteral("/media/c.mp4"), 0, 0));
        NcRecorder::reset();
        QVERIFY(m_panel->SetVideoPlay(QStringLiteral("/media/b.mp4"), m_owner->m_player));
        const QStringList calls = NcRecorder::calls();
        QVERIFY(calls.indexOf("NcClose_Player()") >= 0);
        QVERIFY(calls.indexOf("NcClose_Player()")
            < calls.indexOf("NcSetVideoFrameHandle_Player(callback, user)"));
        QCOMPARE(ui().m_videoPlayWidget, window.data());
    }

    // Before its owner opens another source, the panel lets go of the player: the lent one stops calling
    // it, and nothing is called on it afterwards, however the panel is driven.
    void releasingBeforeTheOwnerReopens()
    {
        load();
        const QString before = ui().m_labPlayTime->text();
        NcRecorder::reset();
        m_panel->releasePlayer();
        QCOMPARE(NcRecorder::calls(), QStringList() << "NcSetVideoFrameHandle_Player(null, null)");
        QVERIFY(!m_panel->m_player);
        // What the panel shows stays until the next source is lent.
        QVERIFY(ui().m_labDrag->isHidden());
        QCOMPARE(ui().m_labPlayTime->text(), before);
        NcRecorder::reset();
        QVERIFY(m_owner->SetVideoFile(QStringLiteral("/media/b.mp4"), 0, 0));
        NcRecorder::reset();
        m_panel->UpdateTime();
        m_panel->UpdataScreen();
        m_panel->OnBtnPause();
        m_panel->repaint();
        QCOMPARE(NcRecorder::calls(), QStringList());
    }

    // A player released by its owner is never called again.
    void releasedPlayerIsNeverCalled()
    {
        load();
        m_owner.reset();
        NcRecorder::reset();
        m_panel->UpdateTime();
        m_panel->UpdataScreen();
        m_panel->OnBtnPlay();
        m_panel->OnBtnPause();
        m_panel->OnBtnStop();
        m_panel->OnBtnNext();
        m_panel->PlayProValueChange(0.5);
        m_panel->PlaySeek(5);
        m_panel->SoundValueChange(0.5);
        m_panel->BeginAsyncSeek();
        m_panel->EndAsyncSeek();
        m_panel->resetPlayDlg();
        m_panel->repaint();
        QCOMPARE(NcRecorder::calls(), QStringList());
        QVERIFY(!m_panel->m_player);
    }

    void withoutAPlayerNoCallIsMade()
    {
        m_panel->OnBtnPlay();
        m_panel->OnBtnPause();
        m_panel->OnBtnStop();
        m_panel->OnBtnPrevious();
        m_panel->OnBtnPreKey();
        m_panel->PlaySection();
        m_panel->setPlaySeekStart();
        m_panel->OnBtnSoundOpen();
        m_panel->OnBtnSoundClose();
        m_panel->UpdateTime();
        m_panel->OnAudioDataTime();
        QCOMPARE(m_panel->getPlayLength(), uint64_t(0));
        QCOMPARE(NcRecorder::calls(), QStringList());
    }

    void playFailureChangesNothing()
    {
        NcRecorder::setDefault("NcPlay_Player", 0);
        QSignalSpy slider(m_panel.get(), SIGNAL(emitTrimDSliderEnable(bool)));
        load();
        // Loaded, not playing.
        QCOMPARE(slider.count(), 1);
        QVERIFY(m_panel->m_notPlaying);
        QVERIFY(m_panel->m_transport->screenTicking());
        QVERIFY(!m_panel->m_transport->clockTicking());
        QVERIFY(!ui().m_btnPlay->isHidden());
        QVERIFY(ui().m_btnPause->isHidden());
        QVERIFY(ui().m_btnPlay->isEnabled());
    }

    void pauseFailureChangesNothing()
    {
        load();
        NcRecorder::setDefault("NcPause_Player", 0);
        m_panel->OnBtnPause();
        QVERIFY(!m_panel->m_notPlaying);
        QVERIFY(m_panel->m_transport->clockTicking());
        QVERIFY(!ui().m_btnPause->isHidden());
    }

    void sourceWithNeitherVideoNorAudio()
    {
        NcRecorder::setDefault("NcHasVideo_Player", 0);
        NcRecorder::setDefault("NcHasAudio_Player", 0);
        load();
        QCOMPARE(NcRecorder::count("NcPlay_Player"), 0);
        QCOMPARE(NcRecorder::count("NcEnableAudioWaveData_Player"), 0);
        QVERIFY(!ui().m_btnPlay->isHidden());
        QVERIFY(!m_panel->m_transport->clockTicking());
    }

    // A source without a duration reports 0 %, never a division by zero.
    void durationZeroReportsZero()
    {
        load();
        // Paused, no tick of the time timer adds reports of its own while the seek is waited for: each
        // report counted below is one of the five calls'.
        m_panel->OnBtnPause();
        QVERIFY(!m_panel->m_transport->clockTicking());
        QSignalSpy progress(m_panel.get(), SIGNAL(emitPlayProValue(double)));
        NcRecorder::setDefault("NcGetDuration_Player", 0);
        NcRecorder::setDefault("NcGetPlayTime_Player", 40000);
        m_panel->PlaySeek(40000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isSeeking(), TestWait::kMs);
        m_panel->UpdateTime();
        m_panel->OnBtnNext();
        m_panel->refreshProTime();
        m_panel->setPlaySeekStart();
        QCOMPARE(progress.count(), 5);
        for (const QList<QVariant>& report : progress)
            QCOMPARE(report.first().toDouble(), 0.0);
    }

    void positionInDouble()
    {
        load();
        QSignalSpy progress(m_panel.get(), SIGNAL(emitPlayProValue(double)));
        NcRecorder::setDefault("NcGetDuration_Player", 3000000);
        NcRecorder::setDefault("NcGetPlayTime_Player", 1000000);
        m_panel->UpdateTime();
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.first().first().toDouble(), 100.0 / 3.0);
        QCOMPARE(ui().m_labPlayTime->text(), QStringLiteral("0:00:01.00 / 0:00:03.00"));
    }

    // A seek runs off the GUI thread: the calls that ask for one return while it is held, the seeks asked
    // for meanwhile collapse into the latest, and no show of the picture queues up behind the held one.
    // The label keeps the time of the picture on screen while the seek is held, and shows the target once
    // the seek has returned (its picture shown) and the player stands there.
    void seeksNeverHoldTheGuiThread()
    {
        load();
        m_panel->OnBtnPause();
        NcRecorder::reset();
        NcRecorder::setDefault("NcGetDuration_Player", 10000000);
        m_panel->ShowTime(0);
        const QString before = ui().m_labPlayTime->text();
        Semaphore gate;
        std::atomic<int> onGuiThread { 0 };
        QThread* gui = QThread::currentThread();
        // Held only off the GUI thread, so that a panel seeking on its own thread fails here rather than
        // hangs; the bound lets a loaded machine take its time between the seek and the release below.
        // Once it returns, the player stands at its target.
        NcRecorder::onCall("NcSeek_Player", [&] {
            if (QThread::currentThread() == gui) {
                ++onGuiThread;
                return;
            }
            const QString call = NcRecorder::calls("NcSeek_Player").constLast();
            gate.tryAcquire(1, TestWait::kMs);
            NcRecorder::setDefault("NcGetPlayTime_Player", call.section('(', 1).chopped(1).toInt());
        });
        m_panel->PlayProValueChange(0.1);
        m_panel->PlayProValueChange(0.2);
        m_panel->PlaySeek(3000000);
        m_panel->PlayProValueChange(0.4);
        QTRY_COMPARE_WITH_TIMEOUT(
            NcRecorder::calls("NcSeek_Player"), QStringList() << "NcSeek_Player(1000000)", TestWait::kMs);
        QCOMPARE(onGuiThread.load(), 0);
        QVERIFY(m_panel->isSeeking());
        // Each newer target asks the held seek to give way.
        QCOMPARE(NcRecorder::count("NcCancelSeek_Player"), 3);
        // No target shows before its picture.
        QCOMPARE(ui().m_labPlayTime->text(), before);
        const int shows = NcRecorder::count("NcShowVideoFrame_Player");
        m_panel->UpdataScreen();
        m_panel->repaint();
        QCOMPARE(NcRecorder::count("NcShowVideoFrame_Player"), shows);
        // A tick meanwhile moves neither the thumb (it shows the target asked for) nor the label.
        NcRecorder::setDefault("NcGetPlayTime_Player", 9000000);
        QSignalSpy progress(m_panel.get(), SIGNAL(emitPlayProValue(double)));
        m_panel->UpdateTime();
        QCOMPARE(progress.count(), 0);
        QCOMPARE(ui().m_labPlayTime->text(), before);

        gate.release(10);
        QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isSeeking(), TestWait::kMs);
        QCOMPARE(ui().m_labPlayTime->text(), QStringLiteral("0:00:04.00 / 0:00:10.00"));
        QCOMPARE(NcRecorder::calls("NcSeek_Player"),
            QStringList() << "NcSeek_Player(1000000)"
                          << "NcSeek_Player(4000000)");
        // The latest one, with nothing newer behind it, runs to its end.
        QCOMPARE(NcRecorder::count("NcCancelSeek_Player"), 3);
        QCOMPARE(onGuiThread.load(), 0);
        // Idle again, the screen shows the picture when asked.
        const int idleShows = NcRecorder::count("NcShowVideoFrame_Player");
        m_panel->UpdataScreen();
        QCOMPARE(NcRecorder::count("NcShowVideoFrame_Player"), idleShows + 1);
    }

    // Letting go of the player waits for the seek in progress and drops the one waiting: the player is
    // not called after the panel has let it go.
    void lettingGoWaitsForTheSeekInProgress()
    {
        load();
        m_panel->OnBtnPause();
        NcRecorder::reset();
        NcRecorder::setDefault("NcGetDuration_Player", 10000000);
        Semaphore gate;
        std::atomic<bool> seekEnded { false };
        std::atomic<bool> letGoDuringSeek { false };
        NcRecorder::onCall("NcSeek_Player", [&] {
            gate.tryAcquire(1, TestWait::kMs);
            seekEnded = true;
        });
        NcRecorder::onCall("NcSetVideoFrameHandle_Player", [&] {
            if (!seekEnded)
                letGoDuringSeek = true;
        });
        m_panel->PlayProValueChange(0.1);
        m_panel->PlayProValueChange(0.7);
        QTRY_COMPARE_WITH_TIMEOUT(NcRecorder::count("NcSeek_Player"), 1, TestWait::kMs);
        std::thread opener([&gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            gate.release(10);
        });
        m_panel->releasePlayer();
        QVERIFY(seekEnded);
        opener.join();
        QCOMPARE(NcRecorder::count("NcSetVideoFrameHandle_Player"), 1);
        QVERIFY(!letGoDuringSeek);
        QVERIFY(!m_panel->isSeeking());
        QTest::qWait(100); // a seek still waiting would be issued from the event loop
        QCOMPARE(NcRecorder::calls("NcSeek_Player"), QStringList() << "NcSeek_Player(1000000)");
    }

    void sectionEndOnATick()
    {
        load();
        NcRecorder::setDefault("NcGetDuration_Player", 10000000);
        m_panel->SetTrimTime(1000000, 2000000, false);
        m_panel->PlaySection();
        QSignalSpy stopped(m_panel.get(), SIGNAL(emitStopPlayTrim()));
        NcRecorder::reset();
        NcRecorder::setDefault("NcGetDuration_Player", 10000000);
        NcRecorder::setDefault("NcGetPlayTime_Player", 2000001);
        m_panel->UpdateTime();
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(NcRecorder::calls("NcSeek_Player"), QStringList() << "NcSeek_Player(2000000)");
        QCOMPARE(NcRecorder::count("NcPause_Player"), 1);
        // Paused first, so that the player stays where the seek puts it.
        QVERIFY(NcRecorder::calls().indexOf("NcPause_Player()")
            < NcRecorder::calls().indexOf("NcSeek_Player(2000000)"));
        QVERIFY(!m_panel->IsPlayTrim());
        QVERIFY(m_panel->m_notPlaying);
    }

    void volumeReachesThePlayer()
    {
        load();
        NcRecorder::reset();
        // The slider's signal follows a drag of its thumb: a quarter of the track.
        ui().m_soundSlider->setValue(50);
        m_panel->SoundValueChange(0.25);
        m_panel->OnBtnSoundOpen();
        m_panel->OnBtnSoundClose();
        QCOMPARE(NcRecorder::calls("NcSetAudioVolume_Player"),
            QStringList() << "NcSetAudioVolume_Player(50)"
                          << "NcSetAudioVolume_Player(0)"
                          << "NcSetAudioVolume_Player(50)");
    }

    void asyncSeekAndSteps()
    {
        load();
        NcRecorder::reset();
        m_panel->BeginAsyncSeek();
        m_panel->EndAsyncSeek();
        m_panel->OnBtnPrevious();
        m_panel->OnBtnNextKet();
        QCOMPARE(NcRecorder::calls().filter(QRegularExpression("Seek|Step|ShowVideoFrame")),
            QStringList() << "NcBeginAsyncSeek_Player(2000000)"
                          << "NcEndAsyncSeek_Player()"
                          << "NcShowVideoFrame_Player()"
                          << "NcFrameStep_Player(-1)"
                          << "NcKeyFrameStep_Player(1)");
    }

    void audioWaveData()
    {
        NcRecorder::setDefault("NcHasVideo_Player", 0);
        load();
        QVERIFY(m_panel->m_audioOnly);
        QCOMPARE(NcRecorder::calls("NcEnableAudioWaveData_Player"),
            QStringList() << "NcEnableAudioWaveData_Player(1)");
        NcRecorder::reset();
        m_panel->OnAudioDataTime();
        NcRecorder::setDefault("NcGetAudioWaveData_Player", 1);
        m_panel->OnAudioDataTime();
        QCOMPARE(NcRecorder::calls(),
            QStringList() << "NcGetAudioWaveData_Player(1)"
                          << "NcFreeAudioWaveData_Player(null)"
                          << "NcGetAudioWaveData_Player(1)"
                          << "NcGetAudioWaveDataSize_Player()"
                          << "NcFreeAudioWaveData_Player(data)");
    }

    // Frame formats: 30 packed, 0 planar; others are not drawn.
    void frameDelivery_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<unsigned>("result");
        QTest::addColumn<int>("planes");
        QTest::newRow("packed") << 30 << 1u << 1;
        QTest::newRow("planar") << 0 << 1u << 3;
        QTest::newRow("other") << 3 << 0u << 0;
    }

    void frameDelivery()
    {
        QFETCH(int, format);
        QFETCH(unsigned, result);
        QFETCH(int, planes);
        NcRecorder::setDefault("NcGetVideoFormat_Frame", format);
        int dummy = 0;
        QCOMPARE(VideoFrameLoop(m_panel.get(), &dummy), result);
        QCOMPARE(NcRecorder::count("NcGetVideoData_Frame"), planes);
        QCOMPARE(NcRecorder::count("NcGetVideoStride_Frame"), planes);
        QCOMPARE(ui().m_videoPlayWidget->surface()->pendingFrames(), 0);
    }

    void thumbnailCalls_data()
    {
        QTest::addColumn<int>("opens");
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("image");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("open fails") << 0 << 1 << false
                                    << (QStringList() << "NcCreate_Info(-1)"
                                                      << "NcOpen_Info(/media/a.mp4)"
                                                      << "NcClose_Info()"
                                                      << "NcRelease_Info()");
        QTest::newRow("no picture") << 1 << 0 << false
                                    << (QStringList() << "NcCreate_Info(-1)"
                                                      << "NcOpen_Info(/media/a.mp4)"
                                                      << "NcGetVideoWidth_Info()"
                                                      << "NcGetVideoHeight_Info()"
                                                      << "NcCanSeek_Info()"
                                                      << "NcGetVideoImage_Info(7, 1, 64, 48, 0)");
        QTest::newRow("picture") << 1 << 1 << false
                                 << (QStringList() << "NcCreate_Info(-1)"
                                                   << "NcOpen_Info(/media/a.mp4)"
                                                   << "NcGetVideoWidth_Info()"
                                                   << "NcGetVideoHeight_Info()"
                                                   << "NcCanSeek_Info()"
                                                   << "NcGetVideoImage_Info(7, 1, 64, 48, 0)"
                                                   << "NcGetVideoImageSize_Info()"
                                                   << "NcFreeVideoImage_Info(image)");
    }

    void thumbnailCalls()
    {
        QFETCH(int, opens);
        QFETCH(int, picture);
        QFETCH(bool, image);
        QFETCH(QStringList, calls);
        load();
        NcRecorder::reset();
        NcRecorder::setDefault("NcOpen_Info", opens);
        NcRecorder::setDefault("NcGetVideoImage_Info", picture);
        std::unique_ptr<QImage> thumbnail(m_panel->getVideoImage(7));
        QCOMPARE(bool(thumbnail), image);
        QCOMPARE(NcRecorder::calls(), calls);
        // An info handle that opened is kept for the next thumbnail; one that failed is not.
        NcRecorder::reset();
        NcRecorder::setDefault("NcOpen_Info", opens);
        NcRecorder::setDefault("NcGetVideoImage_Info", 0);
        thumbnail.reset(m_panel->getVideoImage(8));
        QCOMPARE(NcRecorder::count("NcCreate_Info"), opens ? 0 : 1);
        QCOMPARE(NcRecorder::count("NcFreeVideoImage_Info"), 0);
    }

    void convertingStopsFirst()
    {
        load();
        NcRecorder::reset();
        m_panel->IsStartConverterSet(true);
        QCOMPARE(NcRecorder::calls().first(), QStringLiteral("NcStop_Player()"));
        NcRecorder::reset();
        m_panel->IsStartConverterSet(false);
        QCOMPARE(NcRecorder::count("NcStop_Player"), 0);
    }

    void destructorLeavesALentPlayerToItsOwner()
    {
        load();
        NcRecorder::reset();
        m_panel.reset();
        QCOMPARE(NcRecorder::calls(), QStringList() << "NcSetVideoFrameHandle_Player(null, null)");
        m_owner.reset();
        QCOMPARE(NcRecorder::calls().mid(1),
            QStringList() << "NcClose_Player()"
                          << "NcRelease_Player()");
    }

    void destructorClosesItsOwnPlayerAndInfo()
    {
        QVERIFY(m_panel->SetVideoFile(QStringLiteral("/media/a.mp4"), 0, 0));
        std::unique_ptr<QImage> thumbnail(m_panel->getVideoImage(0));
        NcRecorder::reset();
        m_panel.reset();
        QCOMPARE(NcRecorder::calls(),
            QStringList() << "NcStop_Player()"
                          << "NcClose_Player()"
                          << "NcRelease_Player()"
                          << "NcClose_Info()"
                          << "NcRelease_Info()");
    }
};

QTEST_MAIN(tst_QVideoPlayDlgCalls)
#include "tst_QVideoPlayDlgCalls.moc"
