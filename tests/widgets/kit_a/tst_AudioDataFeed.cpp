// The audio level view fed as the player panel feeds it: the real player plays the audio.wav fixture on
// SDL's dummy device, and every 50 ms the latest wave block goes to the view with its whole byte length.

#include <QApplication>
#include <QElapsedTimer>
#include <QtTest/QTest>

#include "AudioDataAttribute.h"
#include "NorvaCodec.h"
#include "QAudioDataWidget.h"
#include "TestEnv.h"
#include "TestWait.h"

namespace {

unsigned maxLevel(const QAudioDataWidget& w)
{
    unsigned top = 0;
    for (unsigned l : w.levels())
        top = qMax(top, l);
    return top;
}

} // namespace

class tst_AudioDataFeed : public QObject
{
    Q_OBJECT

private slots:
    void barsRiseWhilePlayingAndFallAfterANullBlock()
    {
        AudioDataAttribute a;
        a.barWidth = 11;
        a.blockHeight = 3;
        a.gapX = 2;
        a.gapY = 2;
        a.peaks = true;
        a.acceleratingFall = 1;
        a.cornerRadius = 1.3;
        a.barColor = QColor(243, 228, 142);
        a.peakColor = QColor(243, 228, 142);
        QAudioDataWidget view(nullptr, &a);
        view.resize(390, 230);
        view.show();

        void* player = NcCreate_Player(-1);
        QVERIFY(player);
        const QByteArray path = TestEnv::fixture("audio.wav").toUtf8();
        QVERIFY(NcOpenEx_Player(player, path.constData(), 0, 0, 0, 0));
        QVERIFY(NcEnableAudioWaveData_Player(player, 1));
        QVERIFY(NcPlay_Player(player));

        // Poll like the panel's timer until sound has arrived a few times (the fixture plays for 3 s).
        int loudBlocks = 0;
        unsigned highest = 0;
        QElapsedTimer clock;
        clock.start();
        while (loudBlocks < 3 && clock.elapsed() < TestWait::kMs) {
            QTest::qWait(50);
            unsigned char* data = NcGetAudioWaveData_Player(player, 1);
            if (data) {
                view.setAudioData(data, int(NcGetAudioWaveDataSize_Player(player, data)));
                if (maxLevel(view) > 0)
                    ++loudBlocks;
                highest = qMax(highest, maxLevel(view));
            }
            NcFreeAudioWaveData_Player(player, data);
        }
        NcStop_Player(player);
        NcClose_Player(player);
        NcRelease_Player(player);

        QCOMPARE(loudBlocks, 3);
        // A sine at an eighth of full scale averages about 2600 by magnitude: 3 of 46 rows.
        QCOMPARE(view.rowCount(), 46);
        QVERIFY2(highest >= 3 && highest <= 4, qPrintable(QString::number(highest)));
        int peak = 0;
        for (int p : view.peaks())
            peak = qMax(peak, p);
        QVERIFY(peak > 0);

        view.setAudioData(nullptr, 0);
        QCOMPARE(maxLevel(view), 0u);
        for (int p : view.peaks())
            QCOMPARE(p, 0);
    }
};

QTEST_MAIN(tst_AudioDataFeed)
#include "tst_AudioDataFeed.moc"
