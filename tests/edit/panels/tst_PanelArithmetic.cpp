/*
 * Feeds plain numbers and VECropSettings values to the calculation helpers and compares what comes
 * back with fixed expectations. A slot ending in _data fills a table, and Qt Test runs the slot of
 * the same name without that ending once per row. The class holds no data, so no test depends on
 * another having run. Inside a test, though, one crop is often changed step by step, and later
 * checks rely on the earlier calls. Aspect entries and colour values are checked in both
 * directions: written, then read back.
 */
#include "AdjustCropMath.h"
#include "CropRule.h"
#include "EffectColourScale.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

// The Adjust and Effect tabs' arithmetic without a window: aspect entries, turns and flips, typed sizes as
// fractions, and the colour scale with its stored values.
class tst_PanelArithmetic : public QObject
{
    Q_OBJECT

private slots:
    void croppedSide_data();
    void croppedSide();
    void aspectEntries_data();
    void aspectEntries();
    void turnsAndFlips();
    void typedSizesNeverGiveAnEmptyOrEndlessCrop_data();
    void typedSizesNeverGiveAnEmptyOrEndlessCrop();
    void panScanTestAndEntry();
    void colourScale_data();
    void colourScale();
    void sliderFraction_data();
    void sliderFraction();
    void everyColourValueShowsAsItself();
};

// Each expected side is even, and the fraction counts as if held between 0 and 1: 1.7 of 720 gives
// the whole 720, -0.2 gives 0.
void tst_PanelArithmetic::croppedSide_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("expected");
    QTest::newRow("whole") << 1920 << 1.0 << 1920;
    QTest::newRow("half") << 1920 << 0.5 << 960;
    QTest::newRow("odd rounds to even") << 1919 << 0.5 << 960; // (32768*1919+65536)>>16 = 960
    QTest::newRow("third made even") << 1080 << 1.0 / 3 << 360;
    QTest::newRow("above one is whole") << 720 << 1.7 << 720;
    QTest::newRow("negative is nothing") << 720 << -0.2 << 0;
    // NaN makes every ordered comparison false, so a clamp built only from < and > can let it
    // through; this row pins the result to 0.
    QTest::newRow("NaN is nothing") << 720 << std::nan("") << 0;
    // 0.9999 of 1000 is 999.9, which comes out as 1000 and is not cut down to the even number
    // below, 998.
    QTest::newRow("just below whole stays below") << 1000 << 0.9999 << 1000;
}

void tst_PanelArithmetic::croppedSide()
{
    // QFETCH finds a column by name and type at run time, so these must match the addColumn calls
    // exactly; a mismatch still compiles.
    QFETCH(int, side);
    QFETCH(double, fraction);
    QFETCH(int, expected);
    QCOMPARE(AdjustCropMath::croppedSide(side, fraction), expected);
}

// Entries 0 and 5 both give mode 0 and an empty ratio, so panScan alone tells them apart when the
// entry is read back. The ratios follow from the sizes passed in the test: entry 1 takes the
// cropped width by the full height (0.5 * 1920 = 960 by 1080), entry 2 the 1280 by 720 output.
void tst_PanelArithmetic::aspectEntries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<double>("cropWidth");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("panScan");
    QTest::addColumn<QSize>("ratio");
    QTest::newRow("original display") << 0 << 1.0 << 0 << 0 << QSize(0, 0);
    QTest::newRow("original resolution half width") << 1 << 0.5 << 1 << 0 << QSize(960, 1080);
    QTest::newRow("original resolution whole") << 1 << 1.0 << 1 << 0 << QSize(1920, 1080);
    QTest::newRow("original resolution tiny is at least 2") << 1 << 0.0 << 1 << 0 << QSize(2, 1080);
    QTest::newRow("full screen takes the output") << 2 << 1.0 << 2 << 0 << QSize(1280, 720);
    QTest::newRow("16:9") << 3 << 1.0 << 3 << 0 << QSize(16, 9);
    QTest::newRow("4:3") << 4 << 1.0 << 4 << 0 << QSize(4, 3);
    QTest::newRow("pan scan") << 5 << 1.0 << 0 << 1 << QSize(0, 0);
}

void tst_PanelArithmetic::aspectEntries()
{
    QFETCH(int, entry);
    QFETCH(double, cropWidth);
    QFETCH(int, mode);
    QFETCH(int, panScan);
    QFETCH(QSize, ratio);
    VECropSettings crop;
    // Starts from the opposite of the expected flag, so the check fails if applyEntry leaves
    // panScan alone.
    crop.panScan = entry == 5 ? 0 : 1; // every entry but Pan Scan clears it
    crop.cropWidth = cropWidth;
    QVERIFY(AdjustCropMath::applyEntry(crop, entry, QSize(1920, 1080), QSize(1280, 720)));
    QCOMPARE(crop.aspectMode, mode);
    QCOMPARE(crop.panScan, panScan);
    QCOMPARE(QSize(crop.ratioWidth, crop.ratioHeight), ratio);
    QCOMPARE(AdjustCropMath::entryOf(crop), entry);

    // Entries run from 0 to 5. One step outside at either end must return false and leave every
    // compared field as it was, hence the copy.
    const VECropSettings before = crop;
    QVERIFY(!AdjustCropMath::applyEntry(crop, -1, QSize(1920, 1080), QSize(1280, 720)));
    QVERIFY(!AdjustCropMath::applyEntry(crop, 6, QSize(1920, 1080), QSize(1280, 720)));
    QCOMPARE(crop, before);
}

void tst_PanelArithmetic::turnsAndFlips()
{
    VECropSettings crop;
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        AdjustCropMath::rotateClockwise(crop);
        seen << crop.rotation;
    }
    // The fourth turn wraps 360 back to 0, and the anticlockwise turn after it wraps 0 to 270, so
    // rotation stays within 0 to 270.
    QCOMPARE(seen, (QList<int> { 90, 180, 270, 0 }));
    AdjustCropMath::rotateAnticlockwise(crop);
    QCOMPARE(crop.rotation, 270);
    AdjustCropMath::rotateClockwise(crop);
    QCOMPARE(crop.rotation, 0);

    // Mirrored, a clockwise click adds 270 (the mirror turns the turn round), anticlockwise 90.
    AdjustCropMath::flipHorizontal(crop);
    QCOMPARE(crop.mirror, 1);
    AdjustCropMath::rotateClockwise(crop);
    QCOMPARE(crop.rotation, 270);
    AdjustCropMath::rotateAnticlockwise(crop);
    QCOMPARE(crop.rotation, 0);

    // Flip V is a half turn plus a mirror; twice leaves everything as it was.
    crop = VECropSettings();
    // Starting at 90 makes the half turn pass the end on the second flip: 90 + 180 = 270, then 270
    // + 180 = 450, which wraps to 90.
    crop.rotation = 90;
    AdjustCropMath::flipVertical(crop);
    QCOMPARE(crop.rotation, 270);
    QCOMPARE(crop.mirror, 1);
    AdjustCropMath::flipVertical(crop);
    QCOMPARE(crop.rotation, 90);
    QCOMPARE(crop.mirror, 0);

    // In pan and scan a turn drops the ratio and keeps the flag.
    crop.panScan = 1;
    // A ratio that is not zero is needed here, or the check for 0 by 0 would pass without the turn
    // clearing anything.
    crop.ratioWidth = 16;
    crop.ratioHeight = 9;
    AdjustCropMath::rotateClockwise(crop);
    QCOMPARE(QSize(crop.ratioWidth, crop.ratioHeight), QSize(0, 0));
    QCOMPARE(crop.panScan, 1);
}

void tst_PanelArithmetic::typedSizesNeverGiveAnEmptyOrEndlessCrop_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<double>("fraction");
    QTest::newRow("normal") << 960 << 1920 << true << 0.5;
    QTest::newRow("no picture yet") << 960 << 0 << false << 0.75;
    QTest::newRow("zero typed, no minimum") << 0 << 1920 << false << 0.75;
    QTest::newRow("beyond the video: the player clamps") << 4000 << 1920 << true << 4000.0 / 1920;
}

void tst_PanelArithmetic::typedSizesNeverGiveAnEmptyOrEndlessCrop()
{
    QFETCH(int, pixels);
    QFETCH(int, side);
    QFETCH(bool, stored);
    QFETCH(double, fraction);
    // sideFraction writes through its third argument. The starting 0.75 differs from any fraction
    // worked out in the rows, so finding it again proves that a refused size left the caller's
    // value alone.
    double f = 0.75;
    QCOMPARE(CropRule::sideFraction(pixels, side, f), stored);
    QCOMPARE(f, fraction);
    QVERIFY(std::isfinite(f) && f > 0);
}

// Pan and scan is in effect only with the flag set, aspect mode 0 and padding enabled. Starting
// from defaults, the flag is turned on first, then mode and padding are spoiled one at a time; the
// mode goes back to 0 in between so that the last check depends on padding alone.
void tst_PanelArithmetic::panScanTestAndEntry()
{
    VECropSettings crop = AdjustCropMath::defaults();
    QCOMPARE(crop.reserved1, 0);
    QCOMPARE(crop.reserved2, 1);
    // The literal is too large for a signed int and so is unsigned; the cast turns it into the int
    // value compared here.
    QCOMPARE(crop.padColor, int(0xff000000));
    QVERIFY(!crop.panScanInEffect());
    crop.panScan = 1;
    QVERIFY(crop.panScanInEffect());
    crop.aspectMode = 2;
    QVERIFY(!crop.panScanInEffect());
    crop.aspectMode = 0;
    crop.padEnabled = 0;
    QVERIFY(!crop.panScanInEffect());
    QCOMPARE(CropRule::raisedToMinimum(5, 77), 77);
    QCOMPARE(CropRule::raisedToMinimum(77, 77), 77);
    QCOMPARE(CropRule::raisedToMinimum(78, 77), 78);
}

// Stored values are cut towards zero: brightness 150 is 50 * 2.55 = 127.5, stored as 127, and hue
// 101 is 1.8, stored as 1. Reading back cannot simply divide and cut again, since 127 / 2.55 =
// 49.8 would show 149 instead of 150.
void tst_PanelArithmetic::colourScale_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shownAgain");
    QTest::newRow("brightness neutral") << "brightness" << 100 << 0 << 100;
    QTest::newRow("brightness top: 2.55 is not exact") << "brightness" << 200 << 254 << 200;
    QTest::newRow("brightness bottom") << "brightness" << 0 << -254 << 0;
    QTest::newRow("brightness 150") << "brightness" << 150 << 127 << 150;
    QTest::newRow("contrast 150 doubles above neutral") << "contrast" << 150 << 200 << 150;
    QTest::newRow("contrast top") << "contrast" << 200 << 300 << 200;
    QTest::newRow("contrast below neutral as is") << "contrast" << 40 << 40 << 40;
    QTest::newRow("hue top") << "hue" << 200 << 180 << 200;
    QTest::newRow("hue bottom") << "hue" << 0 << -180 << 0;
    QTest::newRow("hue 101") << "hue" << 101 << 1 << 101;
    QTest::newRow("saturation") << "saturation" << 0 << 0 << 0;
}

void tst_PanelArithmetic::colourScale()
{
    QFETCH(QString, quantity);
    QFETCH(int, value);
    QFETCH(int, stored);
    QFETCH(int, shownAgain);
    using S = EffectColourScale;
    int s = 0, back = 0;
    if (quantity == "brightness") {
        s = S::brightnessFromValue(value);
        back = S::valueFromBrightness(s);
    } else if (quantity == "contrast") {
        s = S::contrastFromValue(value);
        back = S::valueFromContrast(s);
    } else if (quantity == "hue") {
        s = S::hueFromValue(value);
        back = S::valueFromHue(s);
    } else {
        // Any quantity not named above lands here, so a misspelt row name would be tested as
        // saturation.
        s = S::saturationFromValue(value);
        back = S::valueFromSaturation(s);
    }
    QCOMPARE(s, stored);
    QCOMPARE(back, shownAgain);
}

// Strictly between 0.49 and 0.51 the slider snaps to the neutral 100; elsewhere the value is the
// fraction times 200, cut to an int. Without the snap 0.4901 would give 98 and 0.5099 would give
// 101.
void tst_PanelArithmetic::sliderFraction_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("value");
    QTest::newRow("middle") << 0.5 << 100;
    QTest::newRow("just inside low") << 0.4901 << 100;
    QTest::newRow("just inside high") << 0.5099 << 100;
    // The expectation repeats the multiplication so that it is cut from the same floating-point
    // product.
    QTest::newRow("low edge is outside") << 0.49 << int(0.49 * 200);
    QTest::newRow("high edge is outside") << 0.51 << int(0.51 * 200);
    QTest::newRow("outside low") << 0.4 << 80;
    QTest::newRow("outside high") << 0.75 << 150;
    QTest::newRow("start") << 0.0 << 0;
    QTest::newRow("end") << 1.0 << 200;
    QTest::newRow("quarter") << 0.25 << 50;
}

void tst_PanelArithmetic::sliderFraction()
{
    QFETCH(double, fraction);
    QFETCH(int, value);
    QCOMPARE(getTextValue(fraction), value);
}

// What a box or slider asks for is what it shows again once the model keeps it, so a step of one moves;
// a stored value off the scale (another program's, or past an end) shows as the nearest scale value.
void tst_PanelArithmetic::everyColourValueShowsAsItself()
{
    using S = EffectColourScale;
    // The round trip can hold for the whole scale only if no two values share a stored number.
    for (int v = 0; v <= S::kMaximum; ++v) {
        QCOMPARE(S::valueFromBrightness(S::brightnessFromValue(v)), v);
        QCOMPARE(S::valueFromContrast(S::contrastFromValue(v)), v);
        QCOMPARE(S::valueFromSaturation(S::saturationFromValue(v)), v);
        QCOMPARE(S::valueFromHue(S::hueFromValue(v)), v);
    }
    // The top of the scale stores 254, so 255 lies just past the end and still shows as 200.
    QCOMPARE(S::valueFromBrightness(255), 200);
    QCOMPARE(S::valueFromBrightness(-1000), 0);
    QCOMPARE(S::valueFromContrast(201), 150); // between 150 (200) and 151 (202): the lower
    QCOMPARE(S::valueFromContrast(900), 200);
    QCOMPARE(S::valueFromSaturation(250), 200);
    QCOMPARE(S::valueFromHue(-181), 0);
}

QTEST_MAIN(tst_PanelArithmetic)
#include "tst_PanelArithmetic.moc"
