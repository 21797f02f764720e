#include "NorvaCodec.h"
#include "QMediaElementWindow.h"
#include "QYWVideoShowWidget.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "VideoShowState.h"
#include "YWPlayerManager.h"

#include "VEEditConfig.h"

#include <QSignalSpy>
#include <QTest>

#include <QDeadlineTimer>

#include <chrono>
#include <memory>
#include <thread>

// The preview controller's window pointers and lifetime against the playback thread, on the real library:
// windows taken away and given back while it plays, and the controller deleted while it plays before its
// windows. Once the call that took a window away has returned, no picture reaches that window.
//
// A playback's set-up and end cost far more than a switch of its windows (many times more under
// ThreadSanitizer on a loaded machine), so each playback carries many switches, and the deletions are
// spread over every moment of the first 23 ms of a playback a few times each.

namespace {

// Pictures handed to a window's surface so far. While the GUI thread does not draw (no events are
// processed), a picture handed over can only raise this count. A shown window's draws keep it too (each
// picture drawn is uploaded or found unchanged); a hidden one has no GL context and discards what it
// draws, taking the count back down.
int handedOver(QMediaElementWindow& window)
{
    QYWVideoShowWidget* surface = window.videoElement();
    return surface->state().uploadedFrames + surface->state().unchangedFrames + surface->droppedFrames()
        + surface->pendingFrames();
}

// Lets the playback thread run without the GUI thread drawing anything.
void playbackRuns(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Waits, without drawing, until a picture has been handed to the window since the count was `started`.
// The playback thread hands pictures over without the GUI thread; a busy machine may take seconds for the
// first one of a playback.
bool handedOverSince(QMediaElementWindow& window, int started)
{
    const QDeadlineTimer deadline(TestWait::kMs);
    while (handedOver(window) <= started) {
        if (deadline.hasExpired())
            return false;
        playbackRuns(2);
    }
    return true;
}

} // namespace

class tst_YWPlayerManagerRaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsTakenAwayWhilePlaying();
    void deletedWhilePlayingBeforeItsWindows();
};

void tst_YWPlayerManagerRaces::initTestCase()
{
    TestEnv::isolateHome();
    static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
}

void tst_YWPlayerManagerRaces::windowsTakenAwayWhilePlaying()
{
    QMediaElementWindow source;
    QMediaElementWindow preview;
    source.resize(160, 120);
    preview.resize(160, 120);
    source.show();
    preview.show();
    VEEditConfig config;
    config.outputWidth = 160;
    config.outputHeight = 120;
    int late = 0;
    int switches = 0;
    for (int round = 0; round < 40; ++round) {
        YWPlayerManager manager;
        manager.setMediaOriginalWindow(&source);
        manager.setMediaPreviewWindow(&preview);
        // Ten seconds of playback: the switches of a round, slowed down many times, end well before it.
        QVERIFY(manager.setPlayFile(TestEnv::fixture("counter.mp4"), config, 3));
        manager.onPlay();
        QMediaElementWindow& window = round % 2 ? source : preview;
        // Playing: pictures flow into the window.
        const int started = handedOver(window);
        QTRY_VERIFY_WITH_TIMEOUT(handedOver(window) > started, TestWait::kMs);
        // Every few milliseconds the window goes and comes back, away for 8 to 20 ms.
        for (int step = 0; step < 20; ++step) {
            if (&window == &source)
                manager.setMediaOriginalWindow(nullptr);
            else
                manager.setMediaPreviewWindow(nullptr);
            const int before = handedOver(window);
            playbackRuns(8 + (round + step) % 13);
            late += handedOver(window) - before;
            QCoreApplication::processEvents();
            if (&window == &source)
                manager.setMediaOriginalWindow(&source);
            else
                manager.setMediaPreviewWindow(&preview);
            ++switches;
            playbackRuns(2 + step % 4);
            QCoreApplication::processEvents();
        }
        // Given back, the window gets pictures again.
        const int givenBack = handedOver(window);
        QTRY_VERIFY_WITH_TIMEOUT(handedOver(window) > givenBack, TestWait::kMs);
    }
    QCOMPARE(switches, 800);
    QCOMPARE(late, 0);
}

void tst_YWPlayerManagerRaces::deletedWhilePlayingBeforeItsWindows()
{
    VEEditConfig config;
    config.outputWidth = 160;
    config.outputHeight = 120;
    int late = 0;
    for (int round = 0; round < 3 * 23; ++round) {
        auto source = std::make_unique<QMediaElementWindow>();
        auto preview = std::make_unique<QMediaElementWindow>();
        source->resize(160, 120);
        preview->resize(160, 120);
        auto* manager = new YWPlayerManager;
        manager->setMediaOriginalWindow(source.get());
        manager->setMediaPreviewWindow(preview.get());
        QVERIFY(manager->setPlayFile(TestEnv::fixture("player_counter.mp4"), config, 3));
        manager->onPlay();
        // The windows are never shown: their surfaces would discard what a draw takes, so no draw runs.
        QVERIFY(handedOverSince(*source, handedOver(*source)));
        playbackRuns(round % 23);
        delete manager;
        const int sourceBefore = handedOver(*source);
        const int previewBefore = handedOver(*preview);
        playbackRuns(10);
        late += handedOver(*source) - sourceBefore + handedOver(*preview) - previewBefore;
        // The windows go last, with their queued pictures.
        preview.reset();
        source.reset();
        QCoreApplication::processEvents();
    }
    QCOMPARE(late, 0);
}

QTEST_MAIN(tst_YWPlayerManagerRaces)
#include "tst_YWPlayerManagerRaces.moc"
