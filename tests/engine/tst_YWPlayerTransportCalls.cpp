#include "NcRecorder.h"
#include "Semaphore.h"
#include "TestWait.h"
#include "YWPlayerClass.h"
#include "YWPlayerTransport.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

// The transport of both players against the recording stand-in of the library: the order of its calls
// where the two players' styles differ, and the seeks the panel's style coalesces.

namespace {

enum class Kind
{
    Preview,
    Panel
};

YWPlayerTransport::Style styleOf(Kind kind)
{
    YWPlayerTransport::Style style;
    if (kind == Kind::Panel) {
        style.coalescedSeeks = true;
        style.returnToRangeStart = false;
    }
    return style;
}

QStringList transportCalls()
{
    return NcRecorder::calls().filter(QRegularExpression("Seek|Step|Stop|Pause|Play_|ShowVideoFrame"));
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class tst_YWPlayerTransportCalls : public QObject
{
    Q_OBJECT

private:
    YWPlayerClass* m_player = nullptr;
    std::unique_ptr<YWPlayerTransport> m_transport;

    void make(Kind kind)
    {
        m_player = new YWPlayerClass;
        m_player->Create_Player(true);
        QVERIFY(m_player->OpenEx_Player("/media/a.mp4", 0, 0, 0, 0));
        m_transport.reset(new YWPlayerTransport([this] { return m_player; }, styleOf(kind)));
        NcRecorder::reset();
        NcRecorder::setDefault("NcGetDuration_Player", 10000000);
    }

private slots:
    void cleanup()
    {
        m_transport.reset();
        delete m_player;
        m_player = nullptr;
        NcRecorder::reset();
    }

    // A stop: the preview goes back to its range start after it; the panel's player stands where the
    // stop leaves it, and no seek asked for before lands after it.
    void stop_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("preview") << Kind::Preview
                                 << QStringList { "NcStop_Player()", "NcSeek_Player(2000000)" };
        QTest::newRow("panel") << Kind::Panel << QStringList { "NcStop_Player()" };
    }

    void stop()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, calls);
        make(kind);
        m_transport->setRange(2000000, 4000000, true);
        NcRecorder::reset();
        if (kind == Kind::Panel)
            QVERIFY(m_transport->stopSource());
        else
            QVERIFY(m_transport->stopAtRangeStart());
        QCOMPARE(transportCalls(), calls);
    }

    // The finish on the clock's tick: the preview stops and goes back to the range start, the panel stops
    // where it is.
    void finishOnATick_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("preview") << Kind::Preview << QStringList { "NcStop_Player()", "NcSeek_Player(0)" };
        QTest::newRow("panel") << Kind::Panel << QStringList { "NcStop_Player()" };
    }

    void finishOnATick()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, calls);
        make(kind);
        QSignalSpy finished(m_transport.get(), &YWPlayerTransport::playFinish);
        NcRecorder::setDefault("NcGetPlayTime_Player", 9000000);
        NcRecorder::setDefault("NcIsCompleted_Player", 1);
        m_transport->updateTime();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(transportCalls(), calls);
    }

    // The section's end on a tick: paused first, so that the player stays where the seek puts it; a player
    // already standing at the end is not sent there again.
    void sectionEndOnATick_data()
    {
        QTest::addColumn<int>("standing");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("before the end")
            << 1960000 << QStringList { "NcPause_Player()", "NcSeek_Player(2000000)" };
        QTest::newRow("at the end") << 2000000 << QStringList { "NcPause_Player()" };
    }

    void sectionEndOnATick()
    {
        QFETCH(int, standing);
        QFETCH(QStringList, calls);
        make(Kind::Panel);
        m_transport->setSection(1000000, 2000000);
        m_transport->enterSection();
        QCOMPARE(m_transport->playSource(), YWPlayerTransport::Start::Playing);
        QSignalSpy range(m_transport.get(), &YWPlayerTransport::trimPlayState);
        QSignalSpy reached(m_transport.get(), &YWPlayerTransport::reached);
        NcRecorder::reset();
        NcRecorder::setDefault("NcGetDuration_Player", 10000000);
        NcRecorder::setDefault("NcGetVideoTime_Player", standing);
        // Not yet past the end: the tick reports the time and plays on.
        NcRecorder::setDefault("NcGetPlayTime_Player", 2000000);
        m_transport->updateTime();
        QVERIFY(range.isEmpty());
        QCOMPARE(transportCalls(), QStringList());
        NcRecorder::setDefault("NcGetPlayTime_Player", 2000001);
        m_transport->updateTime();
        QCOMPARE(range.count(), 1);
        QVERIFY(!range.first().first().toBool());
        QCOMPARE(transportCalls(), calls);
        QCOMPARE(reached.last().first().value<uint64_t>(), uint64_t(2000000));
        QVERIFY(!m_transport->isSectionPlaying());
        QVERIFY(!m_transport->clockTicking());
    }

    // An open end (0) plays on to the source's end.
    void sectionWithAnOpenEnd()
    {
        make(Kind::Panel);
        m_transport->setSection(1000000, 0);
        QCOMPARE(m_transport->sectionEnd(), uint64_t(0));
        m_transport->enterSection();
        QCOMPARE(m_transport->playSource(), YWPlayerTransport::Start::Playing);
        NcRecorder::setDefault("NcGetPlayTime_Player", 9999999);
        m_transport->updateTime();
        QVERIFY(m_transport->isSectionPlaying());
        QVERIFY(m_transport->clockTicking());
        // A seek outside the section ends its play; one inside does not.
        QVERIFY(!m_transport->endSectionOutside(5000000));
        QVERIFY(m_transport->endSectionOutside(999999));
        QVERIFY(!m_transport->isSectionPlaying());
    }

    // Seeks asked for while one runs: the running one is asked to give way each time, only the latest
    // waiting one follows; the ticks and the screen wait for them and never run a seek on the GUI thread.
    void seeksInARowDeliverTheLast()
    {
        make(Kind::Panel);
        Semaphore gate;
        QThread* gui = QThread::currentThread();
        std::atomic<int> onGuiThread { 0 };
        NcRecorder::onCall("NcSeek_Player", [&] {
            if (QThread::currentThread() == gui) {
                ++onGuiThread;
                return;
            }
            gate.tryAcquire(1, TestWait::kMs);
        });
        QSignalSpy reached(m_transport.get(), &YWPlayerTransport::reached);
        for (uint64_t target : { 1000000u, 2000000u, 3000000u, 4000000u })
            m_transport->seekTo(target);
        QTRY_COMPARE_WITH_TIMEOUT(
            NcRecorder::calls("NcSeek_Player"), QStringList() << "NcSeek_Player(1000000)", TestWait::kMs);
        QVERIFY(m_transport->isSeeking());
        QCOMPARE(NcRecorder::count("NcCancelSeek_Player"), 3);
        NcRecorder::setDefault("NcGetPlayTime_Player", 9000000);
        m_transport->updateTime();
        m_transport->updateScreen();
        QCOMPARE(reached.count(), 0);
        QCOMPARE(NcRecorder::count("NcShowVideoFrame_Player"), 0);
        gate.release(10);
        QTRY_VERIFY_WITH_TIMEOUT(!m_transport->isSeeking(), TestWait::kMs);
        QCOMPARE(NcRecorder::calls("NcSeek_Player"),
            QStringList() << "NcSeek_Player(1000000)"
                          << "NcSeek_Player(4000000)");
        QCOMPARE(onGuiThread.load(), 0);
        m_transport->updateScreen();
        QCOMPARE(NcRecorder::count("NcShowVideoFrame_Player"), 1);
    }

    // A step after seeks asked for starts from the latest target: the waiting seek runs first, on the
    // GUI thread; a settle drops it instead.
    void stepAfterSeeks_data()
    {
        QTest::addColumn<bool>("keyFrame");
        QTest::addColumn<QString>("step");
        QTest::newRow("frame") << false << "NcFrameStep_Player(1)";
        QTest::newRow("key frame") << true << "NcKeyFrameStep_Player(1)";
    }

    void stepAfterSeeks()
    {
        QFETCH(bool, keyFrame);
        QFETCH(QString, step);
        make(Kind::Panel);
        Semaphore gate;
        NcRecorder::onCall("NcSeek_Player", [&] {
            if (QThread::currentThread() != qApp->thread())
                gate.tryAcquire(1, TestWait::kMs);
        });
        m_transport->seekTo(1000000);
        m_transport->seekTo(5000000);
        QTRY_COMPARE_WITH_TIMEOUT(NcRecorder::count("NcSeek_Player"), 1, TestWait::kMs);
        gate.release(10);
        m_transport->stepSource(keyFrame, 1);
        QCOMPARE(transportCalls().filter(QRegularExpression("NcSeek_|Step")),
            QStringList() << "NcSeek_Player(1000000)"
                          << "NcSeek_Player(5000000)" << step);
        QVERIFY(!m_transport->isSeeking());
    }

    // The preview's seeks run at once, on the GUI thread.
    void previewSeeksAtOnce()
    {
        make(Kind::Preview);
        m_transport->seekTo(1000000);
        m_transport->seekTo(2000000);
        QVERIFY(!m_transport->isSeeking());
        QCOMPARE(NcRecorder::calls("NcSeek_Player"),
            QStringList() << "NcSeek_Player(1000000)"
                          << "NcSeek_Player(2000000)");
    }
};

QTEST_GUILESS_MAIN(tst_YWPlayerTransportCalls)
#include "tst_YWPlayerTransportCalls.moc"
