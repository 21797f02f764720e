#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "TestEnv.h"

#include <QImage>
#include <QJsonObject>
#include <QRect>
#include <QTemporaryDir>
#include <QtTest/QTest>

// A picture converted to a resolution of another shape keeps its display aspect: the output's picture
// area and bars are measured by colour in what ffmpeg decodes, and the stored sample aspect is read with
// ffprobe. The fixtures are flat green pictures; the pad colour is magenta.
namespace {
constexpr int kH264 = 28;
constexpr int kH263 = 5;
constexpr int kAac = 86018;
constexpr int kMagenta = int(0xffff00ffu);

enum class Pixel
{
    Picture,
    Pad,
    Other
};

Pixel classify(QRgb p)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (g > 180 && r < 90 && b < 90)
        return Pixel::Picture;
    if (r > 180 && b > 180 && g < 90)
        return Pixel::Pad;
    return Pixel::Other;
}

// Bounding box of the picture's pixels; empty when there are none.
QRect pictureArea(const QImage& img)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (classify(img.pixel(x, y)) == Pixel::Picture)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Pixels that are not what they should be: picture inside the area, pad outside it; a band of `edge`
// pixels around the area's border is left out (scaling blends it).
int misplaced(const QImage& img, const QRect& area, int edge)
{
    const QRect inner = area.adjusted(edge, edge, -edge, -edge);
    const QRect outer = area.adjusted(-edge, -edge, edge, edge);
    int bad = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const Pixel p = classify(img.pixel(x, y));
            if (inner.contains(x, y) && p != Pixel::Picture)
                ++bad;
            else if (!outer.contains(x, y) && p != Pixel::Pad)
                ++bad;
        }
    }
    return bad;
}

QString describe(const QRect& r)
{
    return QString("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

class tst_NcPictureAspect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NcSetGlobalFlags_Global(1, 1);
        QVERIFY(m_dir.isValid());
    }

    void pictureKeepsItsShape_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("codec");
        QTest::addColumn<QSize>("resolution");
        QTest::addColumn<QSize>("ratio");
        QTest::addColumn<int>("pad");
        QTest::addColumn<int>("rotate");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("picture");

        // 160 x 120 square pixels.
        const QString fourThree = "aspect_4x3.mp4";
        // 192 x 108 square pixels.
        const QString wide = "aspect_16x9.mp4";
        // 180 x 144 stored, samples 64:45 wide: shown at 16:9 (5:4 if the sample aspect were lost).
        const QString anamorphic = "aspect_anamorphic.mp4";
        // 160 x 120 stored, shown turned a quarter: 3:4.
        const QString rotated = "aspect_rotated.mp4";
        const QSize hd(384, 216), sd(288, 216), keep(0, 0);

        QTest::newRow("4:3 in 16:9: pillarbox")
            << fourThree << "mp4" << kH264 << hd << keep << 1 << 0 << hd << QRect(48, 0, 288, 216);
        QTest::newRow("16:9 in 4:3: letterbox")
            << wide << "mp4" << kH264 << sd << keep << 1 << 0 << sd << QRect(0, 26, 288, 162);
        QTest::newRow("shown turned, in 16:9")
            << rotated << "mp4" << kH264 << hd << keep << 1 << 0 << hd << QRect(110, 0, 162, 216);
        QTest::newRow("turned by the edit, in 16:9")
            << fourThree << "mp4" << kH264 << hd << keep << 1 << 90 << hd << QRect(110, 0, 162, 216);
        QTest::newRow("wide samples in 4:3: letterbox")
            << anamorphic << "mp4" << kH264 << sd << keep << 1 << 0 << sd << QRect(0, 26, 288, 162);
        QTest::newRow("wide samples in 16:9: filled")
            << anamorphic << "mp4" << kH264 << hd << keep << 1 << 0 << hd << QRect(0, 0, 384, 216);
        QTest::newRow("16:9 choice boxed in 4:3")
            << fourThree << "mp4" << kH264 << sd << QSize(16, 9) << 1 << 0 << sd << QRect(36, 26, 216, 162);
        // Full Screen: the ratio is the output's, pad off; turned, it comes exchanged.
        QTest::newRow("full screen") << fourThree << "mp4" << kH264 << hd << QSize(384, 216) << 0 << 0 << hd
                                     << QRect(0, 0, 384, 216);
        QTest::newRow("full screen turned")
            << fourThree << "mp4" << kH264 << hd << QSize(216, 384) << 0 << 90 << hd << QRect(0, 0, 384, 216);
        // Pad off: the frame takes the picture's shape inside the resolution asked for.
        QTest::newRow("pad off, 4:3 in 16:9") << fourThree << "mp4" << kH264 << hd << keep << 0 << 0
                                              << QSize(288, 216) << QRect(0, 0, 288, 216);
        QTest::newRow("pad off, 16:9 in 4:3")
            << wide << "mp4" << kH264 << sd << keep << 0 << 0 << QSize(288, 162) << QRect(0, 0, 288, 162);
        // H.263 takes only its fixed sizes: boxed even with pad off.
        QTest::newRow("pad off, H.263 keeps its size") << wide << "3gp" << kH263 << QSize(176, 144) << keep
                                                       << 0 << 0 << QSize(176, 144) << QRect(0, 22, 176, 100);
    }

    void pictureKeepsItsShape()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, format);
        QFETCH(int, codec);
        QFETCH(QSize, resolution);
        QFETCH(QSize, ratio);
        QFETCH(int, pad);
        QFETCH(int, rotate);
        QFETCH(QSize, frame);
        QFETCH(QRect, picture);

        const QString path = m_dir.filePath(QString("out%1.%2").arg(m_count++).arg(format));
        const ConvertProbe::Conversion r
            = ConvertProbe::convert(TestEnv::fixture(fixture), path, format, false, 0, 0, [&](void* c) {
                  NcSetVideoCodec_ConvertConfig(c, codec);
                  NcSetAudioCodec_ConvertConfig(c, kAac);
                  NcSetVideoCodecOption_ConvertConfig(c, 2);
                  NcSetVideoQuality_ConvertConfig(c, 1);
                  NcSetVideoSize_ConvertConfig(c, resolution.width(), resolution.height());
                  NcSetVideoAspectRatio_ConvertConfig(c, ratio.width(), ratio.height());
                  NcSetVideoRotate_ConvertConfig(c, rotate);
                  NcSetVideoPadAndColor_ConvertConfig(c, pad, kMagenta);
              });
        QVERIFY(r.completed);

        const QJsonObject video = ConvertProbe::stream(FfprobeReader::probe(path), "video");
        QCOMPARE(QSize(video.value("width").toInt(), video.value("height").toInt()), frame);
        // Square pixels: players show the frame as it is stored.
        const QString sar = video.value("sample_aspect_ratio").toString();
        QVERIFY2(sar.isEmpty() || sar == "1:1", qPrintable(sar));

        const QImage img = ConvertProbe::frameAt(path, 0.5);
        QCOMPARE(img.size(), frame);
        const QRect found = pictureArea(img);
        const int slack = 3;
        const bool close = qAbs(found.left() - picture.left()) <= slack
            && qAbs(found.top() - picture.top()) <= slack && qAbs(found.right() - picture.right()) <= slack
            && qAbs(found.bottom() - picture.bottom()) <= slack;
        QVERIFY2(close, qPrintable(describe(found) + " where " + describe(picture) + " was due"));
        QCOMPARE(misplaced(img, picture, slack), 0);
    }

private:
    QTemporaryDir m_dir;
    int m_count = 0;
};

QTEST_GUILESS_MAIN(tst_NcPictureAspect)
#include "tst_NcPictureAspect.moc"
