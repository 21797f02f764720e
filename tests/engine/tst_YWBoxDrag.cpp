/*
 * Feeds window pixels and fractional boxes to the YWBoxDrag functions and compares the zones,
 * boxes and derived values that come back. A box is stored as fractions of the picture, while the
 * element is the picture's rectangle in window pixels, so a drag of 48 pixels across a 480-pixel
 * element changes a box by 0.1. The drag steps work from a Press, which keeps the point and box
 * from the start of the drag, so a result follows from the press and the current point rather than
 * from earlier steps. Qt Test runs a slot once per row of the _data slot that shares its name.
 */
#include "YWBoxDrag.h"

#include <QSignalSpy>
#include <QTest>

// Hit zones, cursors and drag steps of the crop and overlay boxes, without a window or a player.

namespace {

// The picture shown at 480x270 window pixels from the frame's origin.
const QRect kElement(0, 0, 480, 270);

// The fractions come from divisions such as 48 / 480 and from sums of them, so exact equality
// would fail on rounding. The tolerance is absolute, which suits values of about 0 to 1.
bool close(double a, double b)
{
    return qAbs(a - b) < 1e-9;
}

QString text(const QRectF& r)
{
    return QString("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A macro rather than a function, so that a failure reports the caller's line and returns from the
// test slot itself. The arguments are evaluated several times and must have no side effects.
#define COMPARE_RECT(actual, expected)                                                                       \
    QVERIFY2(close((actual).x(), (expected).x()) && close((actual).y(), (expected).y())                      \
            && close((actual).width(), (expected).width()) && close((actual).height(), (expected).height()),   \
        qPrintable(text(actual) + " != " + text(expected)))

QRectF cropOf(const VECropSettings& r)
{
    return QRectF(r.cropX, r.cropY, r.cropWidth, r.cropHeight);
}

// Read separately from the crop rectangle because a crop step has to write the same box to both.
QRectF panOf(const VECropSettings& r)
{
    return QRectF(r.panX, r.panY, r.panWidth, r.panHeight);
}

} // namespace

// Zones appear both by name and as bare numbers: 1 top-left, 2 bottom-left, 3 left, 4 top-right, 5
// bottom-right, 6 right, 7 top, 8 bottom, 9 inside, and 0 for none. Renumbering them would break
// the rows that use the numbers.
class tst_YWBoxDrag : public QObject
{
    Q_OBJECT

private slots:
    void cursorPerZone_data();
    void cursorPerZone();
    void hitZone_data();
    void hitZone();
    void hitZoneNarrowBoxPrefersLeftAndTop();
    void cropStep_data();
    void cropStep();
    void cropStepRefusesNoZoneOrEmptyElement();
    void keepAspect_data();
    void keepAspect();
    void evenPixels_data();
    void evenPixels();
    void overlayStep_data();
    void overlayStep();
    void overlayStepRefusesBadInput();
};

void tst_YWBoxDrag::cursorPerZone_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("cursor");
    // Indexed by zone; the bare numbers are Qt::CursorShape values. 8 and 7 are the two diagonal
    // arrows, 6 the horizontal, 5 the vertical and 9 the move cursor, so opposite corners share a
    // shape, as do opposite sides.
    const int expected[] = { Qt::ArrowCursor, 8, 7, 6, 7, 8, 6, 5, 5, 9 };
    for (int zone = 0; zone <= 9; ++zone)
        QTest::addRow("zone %d", zone) << zone << expected[zone];
    // One step outside the valid range at either end falls back to the arrow, so a table lookup
    // must check its bounds.
    QTest::newRow("zone 10") << 10 << int(Qt::ArrowCursor);
    QTest::newRow("zone -1") << -1 << int(Qt::ArrowCursor);
}

void tst_YWBoxDrag::cursorPerZone()
{
    QFETCH(int, zone);
    QFETCH(int, cursor);
    QCOMPARE(int(YWBoxDrag::cursor(zone)), cursor);
}

void tst_YWBoxDrag::hitZone_data()
{
    QTest::addColumn<QRect>("element");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("zone");
    // (0.25, 0.25, 0.5, 0.5) of 480x270: left 120, top 67, right 360, bottom 202.
    const QRectF box(0.25, 0.25, 0.5, 0.5);
    // An edge can be grabbed up to 4 pixels away: 120 - 116 = 4 still hits, while 115 in the next
    // row is 5 away and misses.
    QTest::newRow("4 px left of the left edge") << kElement << box << QPoint(116, 134) << int(YWBoxDrag::Left);
    QTest::newRow("5 px left of the left edge") << kElement << box << QPoint(115, 134) << int(YWBoxDrag::None);
    QTest::newRow("top-left") << kElement << box << QPoint(120, 67) << int(YWBoxDrag::TopLeft);
    // 3 pixels right of the left edge and 3 below the bottom: being near two edges at once makes
    // it a corner, even outside the box.
    QTest::newRow("bottom-left") << kElement << box << QPoint(123, 205) << int(YWBoxDrag::BottomLeft);
    QTest::newRow("top-right") << kElement << box << QPoint(356, 64) << int(YWBoxDrag::TopRight);
    QTest::newRow("bottom-right") << kElement << box << QPoint(360, 202) << int(YWBoxDrag::BottomRight);
    QTest::newRow("right edge") << kElement << box << QPoint(364, 134) << int(YWBoxDrag::Right);
    QTest::newRow("right, 5 px out") << kElement << box << QPoint(365, 134) << int(YWBoxDrag::None);
    QTest::newRow("top edge") << kElement << box << QPoint(200, 63) << int(YWBoxDrag::Top);
    QTest::newRow("bottom edge") << kElement << box << QPoint(200, 206) << int(YWBoxDrag::Bottom);
    QTest::newRow("inside") << kElement << box << QPoint(200, 134) << int(YWBoxDrag::Inside);
    QTest::newRow("below, between the sides") << kElement << box << QPoint(200, 260) << int(YWBoxDrag::None);
    // x lies exactly on the left edge, but y is 58 pixels below the bottom at 202. An edge counts
    // only along the box's own height, not along its extended line.
    QTest::newRow("level with the left edge, below") << kElement << box << QPoint(120, 260) << int(YWBoxDrag::None);
    // The element's offset moves the box with it.
    QTest::newRow("offset element") << QRect(40, 30, 480, 270) << box << QPoint(160, 97) << int(YWBoxDrag::TopLeft);
    // The box now starts at (160, 97), so the point that was its corner is 40 pixels left of it.
    QTest::newRow("offset element, old spot") << QRect(40, 30, 480, 270) << box << QPoint(120, 67)
                                              << int(YWBoxDrag::None);
    // A side of 0.0001 is too small to grab, while 0.00011 in the "thin but grabbable" row is
    // accepted, so the limit lies between them or at the lower value.
    QTest::newRow("degenerate width") << kElement << QRectF(0.25, 0.25, 0.0001, 0.5) << QPoint(120, 134)
                                      << int(YWBoxDrag::None);
    QTest::newRow("degenerate height") << kElement << QRectF(0.25, 0.25, 0.5, 0) << QPoint(120, 67)
                                       << int(YWBoxDrag::None);
    // 0.00011 x 480 is about 0.05 pixels and truncates to 0, so left and right edges coincide at
    // 120 and the left one wins.
    QTest::newRow("thin but grabbable") << kElement << QRectF(0.25, 0.25, 0.00011, 0.5) << QPoint(120, 134)
                                        << int(YWBoxDrag::Left);
    QTest::newRow("empty element") << QRect(0, 0, 0, 0) << box << QPoint(0, 0) << int(YWBoxDrag::None);
    // The corners are swapped, which gives a QRect of negative width and height; it has to be
    // refused just like an empty one.
    QTest::newRow("inverted element") << QRect(QPoint(100, 100), QPoint(10, 10)) << box << QPoint(50, 50)
                                      << int(YWBoxDrag::None);
}

void tst_YWBoxDrag::hitZone()
{
    QFETCH(QRect, element);
    QFETCH(QRectF, box);
    QFETCH(QPoint, point);
    QFETCH(int, zone);
    QCOMPARE(YWBoxDrag::hitBox(box, element, point), zone);
}

void tst_YWBoxDrag::hitZoneNarrowBoxPrefersLeftAndTop()
{
    // Built from two corner points so that right() and bottom() are exactly 103 and 102; QRect
    // derives them as left + width - 1 when given a size. The box is smaller than the grab
    // distance, so a point can be near all four edges at once.
    const QRect pixels(QPoint(100, 100), QPoint(103, 102));
    QCOMPARE(YWBoxDrag::hitZone(pixels, QPoint(102, 101)), int(YWBoxDrag::TopLeft));
    // The point lies on the right edge and nearer to the bottom than to the top, yet left and top
    // win: the order of the checks decides, not the distance.
    QCOMPARE(YWBoxDrag::hitZone(pixels, QPoint(103, 103)), int(YWBoxDrag::TopLeft));
    const QRect tall(QPoint(100, 100), QPoint(103, 200));
    QCOMPARE(YWBoxDrag::hitZone(tall, QPoint(103, 150)), int(YWBoxDrag::Left));
    // 99 pixels from the top, so only the bottom is in reach vertically, while left still beats
    // right.
    QCOMPARE(YWBoxDrag::hitZone(tall, QPoint(103, 199)), int(YWBoxDrag::BottomLeft));
    // Truncation: the right edge builds on the truncated left.
    QCOMPARE(YWBoxDrag::pixelBox(QRectF(0.25, 0.25, 0.5, 0.5), kElement), QRect(QPoint(120, 67), QPoint(360, 202)));
}

// The columns give the settings record, the drag and the expected outcome: crop is the resulting
// box, and panScan and ratio are what the record holds afterwards. An edge moves by (to - press)
// divided by the element's side, and the opposite edge stays put unless an aspect has to be kept.
void tst_YWBoxDrag::cropStep_data()
{
    QTest::addColumn<VECropSettings>("record");
    QTest::addColumn<QRect>("element");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QRectF>("saved");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRectF>("crop");
    QTest::addColumn<int>("panScan");
    QTest::addColumn<QSize>("ratio");

    VECropSettings plain;
    const QRectF box(0.25, 0.25, 0.5, 0.5);
    const QPoint mid(200, 134);
    // 0.02 of 480 pixels is 9.6: the 20-pixel minimum wins.
    QTest::newRow("left past right, 20 px") << plain << kElement << 3 << box << QPoint(120, 134) << QPoint(460, 134)
                                            << QRectF(0.75 - 20.0 / 480, 0.25, 20.0 / 480, 0.5) << 0 << QSize(0, 0);
    // 0.02 of 2000 pixels is 40: the fraction wins.
    QTest::newRow("left past right, 0.02") << plain << QRect(0, 0, 2000, 1000) << 3 << box << QPoint(500, 500)
                                           << QPoint(1900, 500) << QRectF(0.73, 0.25, 0.02, 0.5) << 0 << QSize(0, 0);
    // The left edge would land at 0.25 - 420 / 480 = -0.625 and is held at 0. The right edge stays
    // at 0.75, so the width becomes 0.75.
    QTest::newRow("left past the picture") << plain << kElement << 3 << box << QPoint(120, 134) << QPoint(-300, 134)
                                           << QRectF(0, 0.25, 0.75, 0.5) << 0 << QSize(0, 0);
    QTest::newRow("right past the picture") << plain << kElement << 6 << box << QPoint(360, 134) << QPoint(900, 134)
                                            << QRectF(0.25, 0.25, 0.75, 0.5) << 0 << QSize(0, 0);
    // The bottom stops 20 pixels under the top, the minimum being measured against the height
    // here: 0.02 of 270 is only 5.4 pixels.
    QTest::newRow("bottom past top") << plain << kElement << 8 << box << QPoint(200, 202) << QPoint(200, -500)
                                     << QRectF(0.25, 0.25, 0.5, 20.0 / 270) << 0 << QSize(0, 0);
    // 27 of 270 pixels is 0.1: the top goes to 0.35 and the height shrinks by as much, which
    // leaves the bottom at 0.75.
    QTest::newRow("top a little") << plain << kElement << 7 << box << QPoint(200, 67) << QPoint(200, 94)
                                  << QRectF(0.25, 0.35, 0.5, 0.4) << 0 << QSize(0, 0);
    QTest::newRow("bottom-right corner") << plain << kElement << 5 << box << QPoint(360, 202) << QPoint(408, 229)
                                         << QRectF(0.25, 0.25, 0.6, 0.6) << 0 << QSize(0, 0);
    // Moving never resizes: 400 / 480 would put x at about 1.08, and it is held at 1 - 0.5 = 0.5.
    QTest::newRow("move past the right border") << plain << kElement << 9 << box << mid << QPoint(600, 134)
                                                << QRectF(0.5, 0.25, 0.5, 0.5) << 0 << QSize(0, 0);
    QTest::newRow("move past the top-left") << plain << kElement << 9 << box << mid << QPoint(-600, -600)
                                            << QRectF(0, 0, 0.5, 0.5) << 0 << QSize(0, 0);
    QTest::newRow("move inside") << plain << kElement << 9 << box << mid << QPoint(248, 107)
                                 << QRectF(0.35, 0.15, 0.5, 0.5) << 0 << QSize(0, 0);

    // Pan-scan keeps the saved box's aspect; to the left of the picture x pins at 0 and the height
    // follows the width.
    VECropSettings pan;
    pan.panScan = 1;
    const QRectF wide(0.3, 0.4, 0.4, 0.4);
    // The bottom-right corner at (0.7, 0.8) is the anchor. With x pinned at 0 the width is 0.7,
    // the equal-sided saved box makes the height 0.7 too, and the top lands at 0.8 - 0.7 = 0.1.
    QTest::newRow("pan-scan top-left out left") << pan << kElement << 1 << wide << QPoint(144, 108)
                                                << QPoint(-50, 108) << QRectF(0, 0.1, 0.7, 0.7) << 1 << QSize(0, 0);
    // The height alone would ask for 0.8, and so for a width of 0.8, but only 0.7 fits left of the
    // anchor. The tighter limit decides and the top does not reach 0.
    QTest::newRow("pan-scan top-left out both") << pan << kElement << 1 << wide << QPoint(144, 108)
                                                << QPoint(-200, -200) << QRectF(0, 0.1, 0.7, 0.7) << 1 << QSize(0, 0);
    // A side handle changes the other dimension as well: the width grows by 48 / 480 to 0.5 and
    // the height follows, with the top left in place.
    QTest::newRow("pan-scan right edge") << pan << kElement << 6 << wide << QPoint(336, 200) << QPoint(384, 200)
                                         << QRectF(0.3, 0.4, 0.5, 0.5) << 1 << QSize(0, 0);
    // The pan-scan minimum: 20 x 480 / 270 = 35 pixels wide.
    QTest::newRow("pan-scan left past right") << pan << kElement << 3 << box << QPoint(120, 134)
                                              << QPoint(460, 134)
                                              << QRectF(0.75 - 35.0 / 480, 0.25, 35.0 / 480, 35.0 / 480)
                                              << 1 << QSize(0, 0);
    // Full screen does not keep the aspect.
    VECropSettings full = pan;
    // Same drag as the "pan-scan right edge" row, but the height stays at 0.4, although panScan
    // remains 1.
    full.aspectMode = 2;
    QTest::newRow("full screen free") << full << kElement << 6 << wide << QPoint(336, 200) << QPoint(384, 200)
                                      << QRectF(0.3, 0.4, 0.5, 0.4) << 1 << QSize(0, 0);

    // Source pixels: the ratio is the crop in even pixels of the 1920x1080 source.
    VECropSettings pixels;
    pixels.aspectMode = 1;
    const QRectF all(0, 0, 1, 1);
    // Dragging the right edge 240 of 480 pixels inwards halves the width: 0.5 x 1920 = 960, next
    // to the full 1080.
    QTest::newRow("pixels, half width") << pixels << kElement << 6 << all << QPoint(480, 135) << QPoint(240, 135)
                                        << QRectF(0, 0, 0.5, 1) << 0 << QSize(960, 1080);
    // 81 / 270 = 0.3 comes off the height, and 0.7 x 1080 = 756 is already even.
    QTest::newRow("pixels, full width") << pixels << kElement << 8 << all << QPoint(240, 270) << QPoint(240, 189)
                                        << QRectF(0, 0, 1, 0.7) << 0 << QSize(1920, 756);
    // Pad off in the display-aspect mode: pan-scan ends, the ratio is 0:0.
    VECropSettings unpadded;
    // Starts from panScan 1 and 16:9 so that the expected zeros prove a reset and not just
    // untouched defaults.
    unpadded.padEnabled = 0;
    unpadded.panScan = 1;
    unpadded.ratioWidth = 16;
    unpadded.ratioHeight = 9;
    QTest::newRow("pad off resets the ratio") << unpadded << kElement << 9 << box << mid << QPoint(248, 134)
                                              << QRectF(0.35, 0.25, 0.5, 0.5) << 0 << QSize(0, 0);
    // The counterpart to the two cases above: a drag in this mode must neither clear the ratio nor
    // recompute it from the crop.
    VECropSettings ratio43;
    ratio43.aspectMode = 4;
    ratio43.ratioWidth = 4;
    ratio43.ratioHeight = 3;
    QTest::newRow("4:3 keeps its ratio") << ratio43 << kElement << 9 << box << mid << QPoint(248, 134)
                                         << QRectF(0.35, 0.25, 0.5, 0.5) << 0 << QSize(4, 3);
}

void tst_YWBoxDrag::cropStep()
{
    QFETCH(VECropSettings, record);
    QFETCH(QRect, element);
    QFETCH(int, zone);
    QFETCH(QRectF, saved);
    QFETCH(QPoint, press);
    QFETCH(QPoint, to);
    QFETCH(QRectF, crop);
    QFETCH(int, panScan);
    QFETCH(QSize, ratio);
    // Only the point and the box are set, since a crop step has no scale to derive.
    YWBoxDrag::Press p;
    p.point = press;
    p.box = saved;
    // The record's own rectangles are replaced by the saved box, whatever they held.
    record.cropX = record.cropY = 0.9;
    // The last argument is the source size in pixels, which the expected ratios such as 960:1080
    // are based on; the element only converts the mouse distance.
    QVERIFY(YWBoxDrag::cropStep(record, zone, p, to, element, QSize(1920, 1080)));
    COMPARE_RECT(cropOf(record), crop);
    // Both rectangles have to end up equal, whether or not pan-scan is on.
    COMPARE_RECT(panOf(record), crop);
    QCOMPARE(record.panScan, panScan);
    QCOMPARE(QSize(record.ratioWidth, record.ratioHeight), ratio);
}

void tst_YWBoxDrag::cropStepRefusesNoZoneOrEmptyElement()
{
    YWBoxDrag::Press p;
    p.box = QRectF(0.25, 0.25, 0.5, 0.5);
    VECropSettings r;
    // A full copy to compare with, so that a refused step which changed any compared field would
    // be noticed.
    const VECropSettings before = r;
    QVERIFY(!YWBoxDrag::cropStep(r, 0, p, QPoint(10, 10), kElement, QSize(1920, 1080)));
    QVERIFY(!YWBoxDrag::cropStep(r, 10, p, QPoint(10, 10), kElement, QSize(1920, 1080)));
    // The zone is valid here, so the refusal comes from the element's zero width, by which the
    // mouse distance would be divided.
    QVERIFY(!YWBoxDrag::cropStep(r, 9, p, QPoint(10, 10), QRect(0, 0, 0, 270), QSize(1920, 1080)));
    QCOMPARE(r, before);
}

// in is the box as the drag left it, out the box after the aspect of saved has been restored. For
// a corner the dimension that asks for the larger box leads, then the result is shrunk to fit the
// picture. A side handle leads with its own dimension, and the edges opposite the handle serve as
// anchors.
void tst_YWBoxDrag::keepAspect_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QRectF>("saved");
    QTest::addColumn<QRectF>("in");
    QTest::addColumn<QRectF>("out");
    // A 2:1 box, and the same box near the bottom where growing down runs out of picture.
    const QRectF s(0.2, 0.2, 0.4, 0.2);
    const QRectF low(0.2, 0.75, 0.4, 0.2);
    const QRectF s3(0.2, 0.1, 0.4, 0.2);
    // The height 0.25 asks for a width of 0.5, more than the 0.45 given, so the height leads.
    // Measured back from the saved corner (0.6, 0.4), this puts the origin at (0.1, 0.15).
    QTest::newRow("1 width from height") << 1 << s << QRectF(0.15, 0.15, 0.45, 0.25) << QRectF(0.1, 0.15, 0.5, 0.25);
    // A height of 0.4 asks for a width of 0.8, but only 0.6 fits left of the anchor at 0.6. The
    // width is cut to 0.6, the height to 0.3, and the top moves down to 0.1.
    QTest::newRow("1 pinned left") << 1 << s << QRectF(0, 0, 0.6, 0.4) << QRectF(0, 0.1, 0.6, 0.3);
    QTest::newRow("1 height from width") << 1 << s << QRectF(0.05, 0.15, 0.55, 0.25)
                                         << QRectF(0.05, 0.125, 0.55, 0.275);
    QTest::newRow("2 height from width") << 2 << s << QRectF(0.1, 0.2, 0.5, 0.2) << QRectF(0.1, 0.2, 0.5, 0.25);
    // The width 0.6 asks for a height of 0.3, which would end at 1.05. The height is held at 0.25,
    // the width follows back to 0.5, and x moves to 0.1 to keep the right edge at 0.6.
    QTest::newRow("2 held at the bottom") << 2 << low << QRectF(0, 0.75, 0.6, 0.2) << QRectF(0.1, 0.75, 0.5, 0.25);
    // The input box ends at 0.4, yet the result ends at 0.6: the right edge is taken from the
    // saved box, not from x + w.
    QTest::newRow("2 width from height") << 2 << s << QRectF(0.1, 0.2, 0.3, 0.25) << QRectF(0.1, 0.2, 0.5, 0.25);
    QTest::newRow("2 pinned left") << 2 << s << QRectF(0.1, 0.2, 0.3, 0.4) << QRectF(0, 0.2, 0.6, 0.3);
    QTest::newRow("3") << 3 << s << QRectF(0.1, 0.2, 0.5, 0.2) << QRectF(0.1, 0.2, 0.5, 0.25);
    QTest::newRow("3 held at the bottom") << 3 << low << QRectF(0, 0.75, 0.6, 0.2) << QRectF(0.1, 0.75, 0.5, 0.25);
    QTest::newRow("4 width from height") << 4 << s << QRectF(0.2, 0.1, 0.45, 0.3) << QRectF(0.2, 0.1, 0.6, 0.3);
    QTest::newRow("4 held at the right") << 4 << s << QRectF(0.2, 0, 0.5, 0.45) << QRectF(0.2, 0, 0.8, 0.4);
    QTest::newRow("4 height from width") << 4 << s << QRectF(0.2, 0.15, 0.6, 0.25) << QRectF(0.2, 0.1, 0.6, 0.3);
    // Uses the box nearer the top: its bottom at 0.3 allows a height of 0.3 at most, where the
    // width 0.7 asks for 0.35.
    QTest::newRow("4 pinned top") << 4 << s3 << QRectF(0.2, 0.05, 0.7, 0.25) << QRectF(0.2, 0, 0.6, 0.3);
    QTest::newRow("5 height from width") << 5 << s << QRectF(0.2, 0.2, 0.6, 0.2) << QRectF(0.2, 0.2, 0.6, 0.3);
    QTest::newRow("5 held at the bottom") << 5 << low << QRectF(0.2, 0.75, 0.6, 0.2) << QRectF(0.2, 0.75, 0.5, 0.25);
    QTest::newRow("5 width from height") << 5 << s << QRectF(0.2, 0.2, 0.4, 0.3) << QRectF(0.2, 0.2, 0.6, 0.3);
    // A height of 0.6 asks for a width of 1.2, but only 0.8 is left of the picture from x = 0.2,
    // so the height drops to 0.4.
    QTest::newRow("5 held at the right") << 5 << s << QRectF(0.2, 0.2, 0.5, 0.6) << QRectF(0.2, 0.2, 0.8, 0.4);
    QTest::newRow("6") << 6 << s << QRectF(0.2, 0.2, 0.6, 0.2) << QRectF(0.2, 0.2, 0.6, 0.3);
    QTest::newRow("6 held at the bottom") << 6 << low << QRectF(0.2, 0.75, 0.6, 0.2) << QRectF(0.2, 0.75, 0.5, 0.25);
    QTest::newRow("7") << 7 << s << QRectF(0.2, 0.1, 0.4, 0.3) << QRectF(0.2, 0.1, 0.6, 0.3);
    // For the top handle the width follows the height and grows to the right: 0.9 is asked for,
    // 0.8 fits, and the height becomes 0.4 over the saved bottom at 0.4.
    QTest::newRow("7 held at the right") << 7 << s << QRectF(0.2, 0, 0.4, 0.45) << QRectF(0.2, 0, 0.8, 0.4);
    QTest::newRow("8") << 8 << s << QRectF(0.2, 0.2, 0.4, 0.3) << QRectF(0.2, 0.2, 0.6, 0.3);
    QTest::newRow("8 held at the right") << 8 << s << QRectF(0.2, 0.2, 0.4, 0.45) << QRectF(0.2, 0.2, 0.8, 0.4);
    // The input is not 2:1 and still comes back as it was, because a move has no size to correct.
    QTest::newRow("9 unchanged") << 9 << s << QRectF(0.3, 0.3, 0.4, 0.3) << QRectF(0.3, 0.3, 0.4, 0.3);
}

void tst_YWBoxDrag::keepAspect()
{
    QFETCH(int, zone);
    QFETCH(QRectF, saved);
    QFETCH(QRectF, in);
    QFETCH(QRectF, out);
    // keepAspect() changes its last four arguments in place, so they need to be variables.
    double x = in.x(), y = in.y(), w = in.width(), h = in.height();
    YWBoxDrag::keepAspect(zone, saved, x, y, w, h);
    COMPARE_RECT(QRectF(x, y, w, h), out);
    // Every result keeps the saved 2:1 aspect (zone 9 excepted).
    if (zone != 9)
        QVERIFY2(close(w * saved.height(), h * saved.width()), qPrintable(text(QRectF(x, y, w, h))));
}

// The result is the nearest even pixel count, at least 2 and otherwise no more than the side.
void tst_YWBoxDrag::evenPixels_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("pixels");
    QTest::newRow("half of 1920") << 0.5 << 1920 << 960;
    QTest::newRow("all of 1920") << 1.0 << 1920 << 1920;
    // The whole of an odd side stays odd: the limit is the side itself, so nothing is cut from the
    // full picture.
    QTest::newRow("all of an odd side") << 1.0 << 1919 << 1919;
    QTest::newRow("half of an odd side") << 0.5 << 1919 << 960;
    QTest::newRow("a third of 1080") << 1.0 / 3 << 1080 << 360;
    // 0.999 x 1080 = 1078.92 is nearer to 1078 than to 1080; the next row's 1079.89 goes up to
    // 1080.
    QTest::newRow("nearly all") << 0.999 << 1080 << 1078;
    QTest::newRow("rounds up to the side") << 0.9999 << 1080 << 1080;
    QTest::newRow("nothing") << 0.0 << 1920 << 2;
    QTest::newRow("negative") << -1.0 << 100 << 2;
    QTest::newRow("past the picture") << 1.5 << 101 << 101;
    // With a side of 0 the minimum of 2 wins over the upper limit, so a result can exceed the
    // side.
    QTest::newRow("no picture") << 0.5 << 0 << 2;
}

void tst_YWBoxDrag::evenPixels()
{
    QFETCH(double, fraction);
    QFETCH(int, side);
    QFETCH(int, pixels);
    QCOMPARE(YWBoxDrag::evenPixels(fraction, side), pixels);
}

// The scale is a percentage that follows the box: saved scale x new size / saved size, separately
// for each axis. No aspect is kept, so a side handle changes one scale only.
void tst_YWBoxDrag::overlayStep_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("savedScale");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QSize>("scale");
    // Saved box (0.3, 0.2, 0.2, 0.1) in a 1000x500 element: 10 pixels are 0.01 across, 0.02 down.
    QTest::newRow("right +0.1 gives 150") << 6 << QPoint(100, 0) << 100 << QRectF(0.3, 0.2, 0.3, 0.1) << QSize(150, 100);
    QTest::newRow("right +0.1 from 200") << 6 << QPoint(100, 0) << 200 << QRectF(0.3, 0.2, 0.3, 0.1) << QSize(300, 200);
    QTest::newRow("right past the picture") << 6 << QPoint(700, 0) << 100 << QRectF(0.3, 0.2, 0.7, 0.1)
                                            << QSize(350, 100);
    // The width stops at 0.02, a tenth of the saved 0.2, which leaves a tenth of the scale.
    QTest::newRow("right past the left side") << 6 << QPoint(-500, 0) << 100 << QRectF(0.3, 0.2, 0.02, 0.1)
                                              << QSize(10, 100);
    QTest::newRow("left in 0.05") << 3 << QPoint(50, 0) << 100 << QRectF(0.35, 0.2, 0.15, 0.1) << QSize(75, 100);
    QTest::newRow("left past the right side") << 3 << QPoint(300, 0) << 100 << QRectF(0.48, 0.2, 0.02, 0.1)
                                              << QSize(10, 100);
    // The left edge is held at 0 while the right stays at 0.5, so the scale comes from the clamped
    // width: 0.5 / 0.2 x 100 = 250.
    QTest::newRow("left past the picture") << 3 << QPoint(-400, 0) << 100 << QRectF(0, 0.2, 0.5, 0.1)
                                           << QSize(250, 100);
    QTest::newRow("bottom +0.05") << 8 << QPoint(0, 25) << 100 << QRectF(0.3, 0.2, 0.2, 0.15) << QSize(100, 150);
    QTest::newRow("top-left in") << 1 << QPoint(20, 10) << 100 << QRectF(0.32, 0.22, 0.18, 0.08) << QSize(90, 80);
    // Each axis meets its own limit: 1 - 0.3 = 0.7 across gives 350, and 1 - 0.2 = 0.8 down gives
    // 800.
    QTest::newRow("bottom-right out") << 5 << QPoint(1000, 1000) << 100 << QRectF(0.3, 0.2, 0.7, 0.8)
                                      << QSize(350, 800);
    // The box stops at 1 - 0.2 = 0.8 and at 0, and a move leaves both scales alone even when it is
    // clamped.
    QTest::newRow("move past the corner") << 9 << QPoint(800, -200) << 100 << QRectF(0.8, 0, 0.2, 0.1)
                                          << QSize(100, 100);
    QTest::newRow("move inside") << 9 << QPoint(-100, 50) << 100 << QRectF(0.2, 0.3, 0.2, 0.1) << QSize(100, 100);
}

void tst_YWBoxDrag::overlayStep()
{
    QFETCH(int, zone);
    QFETCH(QPoint, delta);
    QFETCH(int, savedScale);
    QFETCH(QRectF, box);
    QFETCH(QSize, scale);
    const QRect element(0, 0, 1000, 500);
    YWBoxDrag::Press p;
    // Does not lie on the handle being dragged: the zone is passed in, and only the distance from
    // this point counts.
    p.point = QPoint(500, 250);
    p.box = QRectF(0.3, 0.2, 0.2, 0.1);
    p.scaleX = p.scaleY = savedScale;
    // Starts as the state at the press, with the scales given in the same x, y order as in the
    // Press.
    YWBoxDrag::OverlayBox b { 0.3, 0.2, 0.2, 0.1, savedScale, savedScale };
    QVERIFY(YWBoxDrag::overlayStep(b, zone, p, p.point + delta, element));
    COMPARE_RECT(QRectF(b.posX, b.posY, b.boxWidth, b.boxHeight), box);
    QCOMPARE(QSize(b.scaleX, b.scaleY), scale);
}

void tst_YWBoxDrag::overlayStepRefusesBadInput()
{
    YWBoxDrag::Press p;
    p.box = QRectF(0.3, 0.2, 0.2, 0.1);
    YWBoxDrag::OverlayBox b { 0.3, 0.2, 0.2, 0.1, 100, 100 };
    QVERIFY(!YWBoxDrag::overlayStep(b, 0, p, QPoint(50, 50), QRect(0, 0, 100, 100)));
    QVERIFY(!YWBoxDrag::overlayStep(b, 9, p, QPoint(50, 50), QRect(0, 0, 0, 0)));
    // A negative side has to be refused as well as a zero one, so a plain test against 0 is not
    // enough.
    QVERIFY(!YWBoxDrag::overlayStep(b, 9, p, QPoint(50, 50), QRect(0, 0, -5, 100)));
    // With a saved width of 0 there is no factor from old to new width, hence no scale to derive,
    // although zone and element are valid.
    p.box = QRectF(0.3, 0.2, 0, 0.1);
    QVERIFY(!YWBoxDrag::overlayStep(b, 6, p, QPoint(50, 50), QRect(0, 0, 100, 100)));
    // b is shared by all four refused calls, so these values show that none of them moved its x or
    // changed its horizontal scale.
    QCOMPARE(b.posX, 0.3);
    QCOMPARE(b.scaleX, 100);
}

// Starts the tests without an application object, which the plain geometry types used here do not
// need.
QTEST_APPLESS_MAIN(tst_YWBoxDrag)
#include "tst_YWBoxDrag.moc"
