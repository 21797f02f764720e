#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "TestEnv.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <functional>

// Picture subtitles burned into converted files, read back with ffmpeg. The fixtures are a grey 128 x 96
// picture of 3 s with a white 64 x 24 box cue at the bottom centre (x 32 .. 96, y 60 .. 84) from 1 s to
// 2 s: as a PGS track, as a DVD subtitle track (without an end) and as a side-car PGS file.
namespace {
constexpr int kH264 = 28;

using Configure = std::function<void(void*)>;

bool convert(const QString& source, const QString& output, const Configure& configure, quint64 start = 0,
    quint64 length = 0)
{
    const ConvertProbe::Conversion c
        = ConvertProbe::convert(source, output, "mp4", false, start, length, [&](void* config) {
              NcSetVideoCodec_ConvertConfig(config, kH264);
              NcSetVideoCodecOption_ConvertConfig(config, 2);
              NcSetVideoQuality_ConvertConfig(config, 1);
              NcSetOptionString_ConvertConfig(config, "crf=4");
              if (configure)
                  configure(config);
          });
    return c.completed && c.stopped == 0;
}

QImage frameAt(const QString& path, double seconds)
{
    return ConvertProbe::frameAt(path, seconds);
}

// Mean grey level of a rectangle.
double grey(const QImage& img, const QRect& r)
{
    double s = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++n)
            s += qGray(img.pixel(x, y));
    return n ? s / n : -1;
}

const QRect kBox(38, 64, 52, 16); // inside the cue's box on the full picture
const QRect kAbove(38, 20, 52, 16); // the same size above it, never covered
} // namespace

class tst_NcEditGraphBitmapSubs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NcSetGlobalFlags_Global(1, 1);
        QVERIFY(m_dir.isValid());
    }

    // The cue shows from 1 s to 2 s where the canvas puts it, and nowhere else.
    void track_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("ends");
        QTest::newRow("pgs") << TestEnv::fixture("edit_pgs.mkv") << true;
        QTest::newRow("dvd") << TestEnv::fixture("edit_dvdsub.mkv") << false;
    }

    void track()
    {
        QFETCH(QString, source);
        QFETCH(bool, ends);
        const QString path = out("track");
        QVERIFY(convert(source, path, [](void* c) { NcSetSubtlIndex_ConvertConfig(c, 0); }));
        const QImage before = frameAt(path, 0.5), during = frameAt(path, 1.5), after = frameAt(path, 2.5);
        QCOMPARE(during.size(), QSize(128, 96));
        QVERIFY2(qAbs(grey(before, kBox) - 128) < 16, qPrintable(QString::number(grey(before, kBox))));
        QVERIFY2(grey(during, kBox) > 220, qPrintable(QString::number(grey(during, kBox))));
        QVERIFY2(qAbs(grey(during, kAbove) - 128) < 16, qPrintable(QString::number(grey(during, kAbove))));
        // Box edges: left of x 32 and right of x 96 stay grey.
        QVERIFY(qAbs(grey(during, QRect(8, 64, 20, 16)) - 128) < 16);
        QVERIFY(qAbs(grey(during, QRect(100, 64, 20, 16)) - 128) < 16);
        if (ends)
            QVERIFY2(qAbs(grey(after, kBox) - 128) < 16, qPrintable(QString::number(grey(after, kBox))));
        else
            QVERIFY(grey(after, kBox) > 220); // without an end the cue stays up
    }

    // A side-car PGS file reads like the track.
    void sideCar()
    {
        const QString path = out("sidecar");
        const QString sup = TestEnv::fixture("edit_box.sup");
        QVERIFY(convert(TestEnv::fixture("edit_pgs.mkv"), path,
            [&](void* c) { NcSetSubtlFile_ConvertConfig(c, sup.toUtf8().constData()); }));
        QVERIFY(qAbs(grey(frameAt(path, 0.5), kBox) - 128) < 16);
        QVERIFY(grey(frameAt(path, 1.5), kBox) > 220);
        QVERIFY(qAbs(grey(frameAt(path, 2.5), kBox) - 128) < 16);
    }

    // A range from 0.5 s: the cue shows from 0.5 s to 1.5 s of the output. A delay of 1 s moves it to 2 s.
    void timing()
    {
        const QString source = TestEnv::fixture("edit_pgs.mkv");
        const QString ranged = out("ranged");
        QVERIFY(convert(
            source, ranged, [](void* c) { NcSetSubtlIndex_ConvertConfig(c, 0); }, 500000, 2000000));
        QVERIFY2(qAbs(grey(frameAt(ranged, 0.3), kBox) - 128) < 16,
            qPrintable(QString::number(grey(frameAt(ranged, 0.3), kBox))));
        QVERIFY(grey(frameAt(ranged, 0.8), kBox) > 220);
        QVERIFY(qAbs(grey(frameAt(ranged, 1.7), kBox) - 128) < 16);
        // A range from 2.2 s: the cue ended before it.
        const QString past = out("past");
        QVERIFY(convert(
            source, past, [](void* c) { NcSetSubtlIndex_ConvertConfig(c, 0); }, 2200000, 700000));
        QVERIFY2(qAbs(grey(frameAt(past, 0.3), kBox) - 128) < 16,
            qPrintable(QString::number(grey(frameAt(past, 0.3), kBox))));
        const QString late = out("late");
        QVERIFY(convert(source, late, [](void* c) {
            NcSetSubtlIndex_ConvertConfig(c, 0);
            NcSetSubtlDelay_ConvertConfig(c, 1000000);
        }));
        QVERIFY(qAbs(grey(frameAt(late, 1.5), kBox) - 128) < 16);
        QVERIFY(grey(frameAt(late, 2.5), kBox) > 220);
    }

    // Burned after the geometry: the canvas is scaled to the cropped picture (the right half, 64 x 96),
    // so the box spans x 16 .. 48 of it.
    void afterCrop()
    {
        const QString path = out("crop");
        QVERIFY(convert(TestEnv::fixture("edit_pgs.mkv"), path, [](void* c) {
            NcSetSubtlIndex_ConvertConfig(c, 0);
            NcSetVideoCrop_ConvertConfig(c, 0.5, 0, 0.5, 1);
        }));
        const QImage img = frameAt(path, 1.5);
        QCOMPARE(img.size(), QSize(64, 96));
        QVERIFY2(grey(img, QRect(20, 64, 24, 16)) > 220,
            qPrintable(QString::number(grey(img, QRect(20, 64, 24, 16)))));
        QVERIFY(qAbs(grey(img, QRect(2, 64, 10, 16)) - 128) < 16);
        QVERIFY(qAbs(grey(img, QRect(52, 64, 10, 16)) - 128) < 16);
    }

private:
    QString out(const QString& name) { return m_dir.filePath(name + ".mp4"); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_NcEditGraphBitmapSubs)
#include "tst_NcEditGraphBitmapSubs.moc"
