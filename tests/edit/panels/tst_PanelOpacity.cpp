/*
 * Checks the conversions between an alpha of 0 to 255, a whole percentage and a slider fraction.
 * Alpha to percent rounds down, percent to alpha rounds up and fraction to alpha rounds to
 * nearest; the first two must differ for a typed percentage to survive being stored.
 */
#include "PanelOpacity.h"

#include <QString>
#include <QSignalSpy>
#include <QTest>

// Percent fields and sliders against the stored alpha.
class tst_PanelOpacity : public QObject
{
    Q_OBJECT

private slots:
    void percentOf_data()
    {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("percent");
        QTest::newRow("opaque") << 255 << 100;
        QTest::newRow("254") << 254 << 99;
        QTest::newRow("128") << 128 << 50;
        // 127 * 100 / 255 is 49.8 and shows as 49; likewise 254 shows as 99, so 100 is kept for
        // full opacity.
        QTest::newRow("127") << 127 << 49;
        QTest::newRow("clear") << 0 << 0;
    }
    void percentOf()
    {
        QFETCH(int, alpha);
        QFETCH(int, percent);
        QCOMPARE(PanelOpacity::percentOf(alpha), percent);
    }

    // Every typed percentage shows back as itself, through the smallest alpha that does; 100 is opaque.
    void typedPercentReadsBack()
    {
        QCOMPARE(PanelOpacity::alphaOfPercent(100), 255);
        // Half of 255 is 127.5; 127 would read back as 49, so 128 is the smallest alpha that
        // works.
        QCOMPARE(PanelOpacity::alphaOfPercent(50), 128);
        QCOMPARE(PanelOpacity::alphaOfPercent(0), 0);
        for (int p = 0; p <= 100; ++p) {
            const int a = PanelOpacity::alphaOfPercent(p);
            QCOMPARE(PanelOpacity::percentOf(a), p);
            // At 0 percent the alpha is 0 and has no smaller neighbour to test.
            if (a > 0)
                QVERIFY2(PanelOpacity::percentOf(a - 1) < p, qPrintable(QString::number(p)));
        }
    }

    void slider_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("alpha");
        QTest::newRow("left") << 0.0 << 0;
        QTest::newRow("right") << 1.0 << 255;
        QTest::newRow("half rounds up") << 0.5 << 128;
        QTest::newRow("just under half a step") << 1.4 / 255 << 1;
        QTest::newRow("below half a step") << 0.49 / 255 << 0;
    }
    void slider()
    {
        QFETCH(double, fraction);
        QFETCH(int, alpha);
        QCOMPARE(PanelOpacity::alphaOfFraction(fraction), alpha);
    }
};

QTEST_APPLESS_MAIN(tst_PanelOpacity)
#include "tst_PanelOpacity.moc"
