/*
 * Plays two fixtures while SDL has no usable audio driver, and checks that timing, pictures and
 * wave data still work. Each test opens a player, confirms that the audio renderer failed to open,
 * and measures progress against a timer started just before the play call. One judges the picture
 * numbers a probe collected, the other compares a wave block with an ffmpeg decode. The driver
 * variable is set in main, so it holds for both tests.
 */
#include "NorvaCodec.h"

#include "PlayerProbe.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtEndian>
#include <QtTest/QTest>

// Playback with no sound device: SDL is pointed at an audio driver that does not exist.
class tst_NcPlayerNoDevice : public QObject
{
    Q_OBJECT

private slots:
    void playsOnTheSystemClock()
    {
        PlayerProbe probe;
        void* h = NcCreate_Player(-1);
        QVERIFY(NcOpenEx_Player(h, TestEnv::fixture("player_counter.mp4").toUtf8().constData(), 0, 0, 0, 0));
        QVERIFY(NcIsAudioRendererOpenFailed_Player(h));
        QVERIFY(NcHasAudio_Player(h));
        QVERIFY(NcSetVideoFrameHandle_Player(h, &PlayerProbe::callback, &probe));
        QElapsedTimer clock;
        clock.start();
        const qint64 start = PlayerProbe::nowUs();
        QVERIFY(NcPlay_Player(h));
        probe.samplePositions(h);
        QTRY_VERIFY_WITH_TIMEOUT(NcIsCompleted_Player(h), TestWait::kMs);
        probe.stopSampling();
        qInfo("3 s clip without a sound device completed after %lld ms", clock.elapsed());
        // Playback that ignored the clock would finish early; 2900 leaves 100 ms of slack below
        // the clip's 3 s.
        QVERIFY(clock.elapsed() >= 2900);
        const QVector<int> numbers = probe.numbers();
        const QString drop = probe.unexcusedDrop(start, 40000);
        QVERIFY2(drop.isEmpty(), qPrintable(drop));
        QCOMPARE(numbers.first(), 0);
        // Numbers 0 to 74 are 75 pictures, so over 3 s they are 40 ms apart.
        QCOMPARE(numbers.last(), 74);
        // Gaps pass here, repeats and steps back do not: 3, 5 is accepted, 3, 3 is not.
        for (int i = 1; i < numbers.size(); ++i)
            QVERIFY(numbers[i] > numbers[i - 1]);
        QVERIFY(NcRelease_Player(h));
    }

    void waveDataWithoutDevice()
    {
        int exitCode = -1;
        const QByteArray pcm = TestEnv::run("ffmpeg",
            { "-v", "error", "-i", TestEnv::fixture("audio.wav"), "-f", "s16le", "-ac", "1", "-" },
            &exitCode);
        QCOMPARE(exitCode, 0);
        void* h = NcCreate_Player(-1);
        QVERIFY(NcOpenEx_Player(h, TestEnv::fixture("audio.wav").toUtf8().constData(), 0, 0, 0, 0));
        QVERIFY(NcIsAudioRendererOpenFailed_Player(h));
        QVERIFY(NcEnableAudioWaveData_Player(h, 1));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(NcPlay_Player(h));
        QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(h) > 150000, TestWait::kMs);
        // Paced by the system clock: never ahead of the time since the play.
        const quint64 position = NcGetPlayTime_Player(h);
        // Read after the position, so a delay between the two reads can only loosen the check
        // below.
        const qint64 sincePlayUs = clock.nsecsElapsed() / 1000;
        QVERIFY2(qint64(position) <= sincePlayUs + 50000,
            qPrintable(QString("%1 us played %2 us after the play").arg(position).arg(sincePlayUs)));
        unsigned char* block = NcGetAudioWaveData_Player(h, 1);
        QVERIFY(block);
        const unsigned size = NcGetAudioWaveDataSize_Player(h, block);
        // A plain WAV header is 44 bytes with the data size at offset 40: a block of 1044 bytes
        // must say 1000.
        QCOMPARE(qFromLittleEndian<quint32>(block + 40), size - 44);
        const QByteArray samples(reinterpret_cast<const char*>(block) + 44, int(size) - 44);
        // The block may come from any point of the clip, so its samples are searched for in the
        // whole decode.
        QVERIFY(pcm.indexOf(samples) >= 0);
        QVERIFY(NcFreeAudioWaveData_Player(h, block));
        QTRY_VERIFY_WITH_TIMEOUT(NcIsCompleted_Player(h), TestWait::kMs);
        QVERIFY(NcRelease_Player(h));
    }
};

int main(int argc, char** argv)
{
    // Set before the library first starts SDL's audio.
    qputenv("SDL_AUDIODRIVER", "no_such_driver");
    QCoreApplication app(argc, argv);
    tst_NcPlayerNoDevice test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_NcPlayerNoDevice.moc"
