#include "CropRule.h"

#include <QTest>

#include <limits>

// The rules a crop request meets before it is kept: limits, the pan window and the typed size.

Q_DECLARE_METATYPE(PanScanMode)

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A 4:3 picture shown in a 16:9 output, aspect unknown: the pan window is a band of the crop.
CropRule::Picture picture(bool hasVideo = true)
{
    CropRule::Picture p;
    p.video = QSize(160, 120);
    p.output = QSize(160, 90);
    p.hasVideo = hasVideo;
    return p;
}

VECropSettings cropOf(const QRectF& crop, int panScan, int padEnabled = 1, int aspectMode = 0)
{
    VECropSettings r;
    r.cropX = crop.x();
    r.cropY = crop.y();
    r.cropWidth = crop.width();
    r.cropHeight = crop.height();
    r.panX = r.panY = 0;
    r.panWidth = r.panHeight = 1;
    r.panScan = panScan;
    r.padEnabled = padEnabled;
    r.aspectMode = aspectMode;
    return r;
}

// The pan window's arithmetic is not exact in its last digits.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

bool sameRect(const QRectF& a, const QRectF& b)
{
    return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.width(), b.width()) && near(a.height(), b.height());
}

QRectF cropRect(const VECropSettings& r)
{
    return QRectF(r.cropX, r.cropY, r.cropWidth, r.cropHeight);
}

QRectF panRect(const VECropSettings& r)
{
    return QRectF(r.panX, r.panY, r.panWidth, r.panHeight);
}

} // namespace

class tst_CropRule : public QObject
{
    Q_OBJECT

private slots:
    void settled_data();
    void settled();
    void settledKeepsTheOtherFields();
    void heldKeepsTheDraggedPanWindow();
    void typedSize_data();
    void typedSize();
};

void tst_CropRule::settled_data()
{
    QTest::addColumn<VECropSettings>("request");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("hasVideo");
    QTest::addColumn<QRectF>("crop");
    QTest::addColumn<QRectF>("pan");

    const QRectF whole(0, 0, 1, 1);
    QTest::newRow("plain crop: limited, pan untouched")
        << cropOf(QRectF(0.25, 0, 0.9, 1), 0) << int(PanScanAutomatic) << true << QRectF(0.25, 0, 0.75, 1) << whole;
    QTest::newRow("not a number takes the whole picture")
        << cropOf(QRectF(kNaN, 0, kNaN, 1), 0) << int(PanScanAutomatic) << true << whole << whole;
    // 160x120 into 16:9: a band three quarters high, centred.
    QTest::newRow("pan-scan automatic") << cropOf(whole, 1) << int(PanScanAutomatic) << true << whole
                                        << QRectF(0, 0.125, 1, 0.75);
    // The typed width is kept, the height follows the output's aspect: 80 px wide is 45 px high.
    QTest::newRow("pan-scan, width typed") << cropOf(QRectF(0, 0, 0.5, 1), 1) << int(PanScanWidthTyped) << true
                                           << QRectF(0, 0, 0.5, 1) << QRectF(0, 0, 0.5, 0.375);
    // The typed height is kept: 60 px high is 106.7 px wide.
    QTest::newRow("pan-scan, height typed") << cropOf(QRectF(0, 0, 1, 0.5), 1) << int(PanScanHeightTyped) << true
                                            << QRectF(0, 0, 1, 0.5) << QRectF(0, 0, 2.0 / 3, 0.5);
    // Pan-scan chosen with padding off still gets its window (the push switches by the choice alone).
    QTest::newRow("pan-scan, pad off") << cropOf(whole, 1, 0) << int(PanScanAutomatic) << true << whole
                                       << QRectF(0, 0.125, 1, 0.75);
    QTest::newRow("pan-scan without a picture: limited only")
        << cropOf(QRectF(-0.5, 0, 1, 1), 1) << int(PanScanAutomatic) << false << whole << whole;
}

void tst_CropRule::settled()
{
    QFETCH(VECropSettings, request);
    QFETCH(int, typed);
    QFETCH(bool, hasVideo);
    QFETCH(QRectF, crop);
    QFETCH(QRectF, pan);
    const VECropSettings kept = CropRule::settled(request, PanScanMode(typed), picture(hasVideo));
    QVERIFY2(sameRect(cropRect(kept), crop), qPrintable(QString("crop %1 %2 %3 %4").arg(kept.cropX)
                                                            .arg(kept.cropY).arg(kept.cropWidth).arg(kept.cropHeight)));
    QVERIFY2(sameRect(panRect(kept), pan), qPrintable(QString("pan %1 %2 %3 %4").arg(kept.panX)
                                                          .arg(kept.panY).arg(kept.panWidth).arg(kept.panHeight)));
    // Settling twice changes nothing more when the same side is kept.
    const VECropSettings again = CropRule::settled(kept, PanScanMode(typed), picture(hasVideo));
    QVERIFY(sameRect(cropRect(again), cropRect(kept)));
    QVERIFY(sameRect(panRect(again), panRect(kept)));
}

void tst_CropRule::settledKeepsTheOtherFields()
{
    VECropSettings request = cropOf(QRectF(0, 0, 1, 1), 1);
    request.rotation = 90;
    request.mirror = 1;
    request.padColor = 0x123456;
    request.ratioWidth = 7;
    request.ratioHeight = 5;
    const VECropSettings kept = CropRule::settled(request, PanScanAutomatic, picture());
    QCOMPARE(kept.rotation, 90);
    QCOMPARE(kept.mirror, 1);
    QCOMPARE(kept.padColor, 0x123456);
    QCOMPARE(kept.ratioWidth, 7);
    QCOMPARE(kept.ratioHeight, 5);
    QCOMPARE(kept.panScan, 1);
}

void tst_CropRule::heldKeepsTheDraggedPanWindow()
{
    // A drag moved the pan window off centre: it is limited to the picture, never fitted again.
    VECropSettings dragged = cropOf(QRectF(0.5, 0, 0.7, 1), 1);
    dragged.panX = 0.6;
    dragged.panY = 0.1;
    dragged.panWidth = 0.2;
    dragged.panHeight = 0.95;
    const VECropSettings kept = CropRule::held(dragged);
    QVERIFY(sameRect(cropRect(kept), QRectF(0.5, 0, 0.5, 1)));
    QVERIFY(sameRect(panRect(kept), QRectF(0.6, 0.1, 0.2, 0.9)));
}

void tst_CropRule::typedSize_data()
{
    QTest::addColumn<VECropSettings>("before");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("widthTyped");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("video");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QSizeF>("fractions");
    QTest::addColumn<int>("mode");

    const VECropSettings plain = cropOf(QRectF(0, 0, 1, 1), 0);
    const VECropSettings pan = cropOf(QRectF(0, 0, 1, 1), 1);
    QTest::newRow("both sides") << plain << QSize(80, 60) << true << QSize(20, 20) << QSize(160, 120) << true
                                << QSizeF(0.5, 0.5) << int(PanScanAutomatic);
    // Below the minimum, and an empty field (0): the minimum.
    QTest::newRow("raised to the minimum") << plain << QSize(5, 0) << false << QSize(20, 15) << QSize(160, 120)
                                           << true << QSizeF(0.125, 0.125) << int(PanScanAutomatic);
    QTest::newRow("pan-scan, width typed") << pan << QSize(80, 120) << true << QSize(20, 20) << QSize(160, 120)
                                           << true << QSizeF(0.5, 1) << int(PanScanWidthTyped);
    QTest::newRow("pan-scan, height typed") << pan << QSize(160, 60) << false << QSize(20, 20) << QSize(160, 120)
                                            << true << QSizeF(1, 0.5) << int(PanScanHeightTyped);
    // Chosen but not in effect (padding off; full screen): the next window is worked out automatically.
    QTest::newRow("pan-scan chosen, pad off") << cropOf(QRectF(0, 0, 1, 1), 1, 0) << QSize(80, 60) << true
                                              << QSize(20, 20) << QSize(160, 120) << true << QSizeF(0.5, 0.5)
                                              << int(PanScanAutomatic);
    QTest::newRow("pan-scan chosen, full screen") << cropOf(QRectF(0, 0, 1, 1), 1, 1, 2) << QSize(80, 60) << false
                                                  << QSize(20, 20) << QSize(160, 120) << true << QSizeF(0.5, 0.5)
                                                  << int(PanScanAutomatic);
    // No picture (sound only, no player yet): nothing written, no infinite fraction.
    QTest::newRow("no picture") << pan << QSize(80, 60) << true << QSize(0, 0) << QSize(0, 0) << false
                                << QSizeF(1, 1) << int(PanScanAutomatic);
    QTest::newRow("no picture, no minimum, nothing typed") << plain << QSize(0, 0) << true << QSize(0, 0)
                                                           << QSize(160, 120) << false << QSizeF(1, 1)
                                                           << int(PanScanAutomatic);
    // One side without pixels keeps its fraction, the other is written.
    QTest::newRow("height empty, no minimum") << plain << QSize(40, 0) << true << QSize(0, 0) << QSize(160, 120)
                                              << true << QSizeF(0.25, 1) << int(PanScanAutomatic);
}

void tst_CropRule::typedSize()
{
    QFETCH(VECropSettings, before);
    QFETCH(QSize, pixels);
    QFETCH(bool, widthTyped);
    QFETCH(QSize, minimum);
    QFETCH(QSize, video);
    QFETCH(bool, written);
    QFETCH(QSizeF, fractions);
    QFETCH(int, mode);
    VECropSettings crop = before;
    PanScanMode kept = PanScanHeightTyped;
    QCOMPARE(CropRule::typedSize(crop, pixels, widthTyped, minimum, video, kept), written);
    QVERIFY(near(crop.cropWidth, fractions.width()));
    QVERIFY(near(crop.cropHeight, fractions.height()));
    QCOMPARE(int(kept), mode);
    // Only the sizes: the origin and the pan window are the settling's.
    QCOMPARE(crop.cropX, before.cropX);
    QCOMPARE(panRect(crop), panRect(before));
}

QTEST_MAIN(tst_CropRule)
#include "tst_CropRule.moc"
