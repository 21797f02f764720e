/*
 * Checks a set of pure functions on the crop record with tables of inputs and expected results; no
 * window, player or application object takes part. Limiting pulls both boxes back into the unit
 * square. The push is compared as a list of steps rather than carried out: the head is given the
 * video's size, the tail the output's. The pan window is worked out from crop, rotation, source
 * shape and output size, and the minimum crop from the size at which the picture is shown. Box
 * positions and sizes are fractions of the picture, so 0.5 of 1920 means 960 pixels.
 */
#include "YWCropGeometry.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

// The crop side's arithmetic: limiting, the push as a call list, the pan-scan window, the minimum crop.

using Step = YWCropGeometry::Step;
using Plan = YWCropGeometry::Plan;

// Lets QVariant carry a Plan, which the table columns of push_data and QFETCH need. The macro has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Plan)

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Builds a step for the kinds that take whole numbers; the box fields stay as Step initialises
// them.
Step call(Step::Kind kind, int a = 0, int b = 0)
{
    Step s { kind };
    s.a = a;
    s.b = b;
    return s;
}

Step crop(double x, double y, double w, double h)
{
    Step s { Step::Crop };
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    return s;
}

QString describe(const Plan& plan)
{
    // Indexed by Step::Kind, so the order here must be the enum's, and a new kind needs its name
    // added.
    static const char* names[] = { "Rotate", "Mirror", "Pad", "Crop", "Aspect" };
    QStringList parts;
    for (const Step& s : plan) {
        if (s.kind == Step::Crop)
            parts << QString("Crop(%1,%2,%3,%4)").arg(s.x).arg(s.y).arg(s.w).arg(s.h);
        else
            parts << QString("%1(%2,%3)").arg(names[s.kind]).arg(s.a).arg(s.b);
    }
    return parts.join(' ');
}

// The crop and pan boxes differ in all four numbers, so an expected plan shows which of the two
// was pushed. The 4:3 ratio likewise stands apart from the 16:9 of the video and output sizes.
VECropSettings record(int aspectMode, int panScan, int padEnabled, int rotation)
{
    VECropSettings r;
    r.aspectMode = aspectMode;
    r.panScan = panScan;
    r.padEnabled = padEnabled;
    r.rotation = rotation;
    r.ratioWidth = 4;
    r.ratioHeight = 3;
    r.mirror = 1;
    r.padColor = int(0xff102030);
    r.cropX = 0.1;
    r.cropY = 0.2;
    r.cropWidth = 0.5;
    r.cropHeight = 0.6;
    r.panX = 0.15;
    r.panY = 0.25;
    r.panWidth = 0.3;
    r.panHeight = 0.4;
    return r;
}

} // namespace

// Qt Test runs a slot ending in _data first to fill the table, then runs the slot it is named
// after once per row. computePanLeavesOtherFields has no table and runs once.
class tst_YWCropGeometry : public QObject
{
    Q_OBJECT

private slots:
    void limit_data();
    void limit();
    void push_data();
    void push();
    void computePan_data();
    void computePan();
    void computePanLeavesOtherFields();
    void minCropSize_data();
    void minCropSize();
};

void tst_YWCropGeometry::limit_data()
{
    QTest::addColumn<QRectF>("in");
    QTest::addColumn<QRectF>("out");
    // The origin is held first and the size then gets the room that is left: x 1.2 becomes 1,
    // which leaves a width of 0.
    QTest::newRow("x past the picture") << QRectF(1.2, 0, 0.5, 1) << QRectF(1, 0, 0, 1);
    QTest::newRow("width past the right") << QRectF(0.25, 0, 0.9, 1) << QRectF(0.25, 0, 0.75, 1);
    QTest::newRow("height past the bottom") << QRectF(0, 0.5, 1, 0.8) << QRectF(0, 0.5, 1, 0.5);
    // Moving the origin up to 0 does not shorten the box: the width stays 0.5, not the 0.2 that
    // lay inside the picture.
    QTest::newRow("negative origin") << QRectF(-0.3, -1, 0.5, 0.5) << QRectF(0, 0, 0.5, 0.5);
    QTest::newRow("negative size") << QRectF(0.2, 0.2, -0.1, -5) << QRectF(0.2, 0.2, 0, 0);
    QTest::newRow("inside stays") << QRectF(0.1, 0.2, 0.3, 0.4) << QRectF(0.1, 0.2, 0.3, 0.4);
    QTest::newRow("not a number takes the default") << QRectF(kNaN, kNaN, kNaN, kNaN) << QRectF(0, 0, 1, 1);
    // Infinity is held like any large number, unlike NaN: y goes to 1, so the finite height 0.5
    // still ends as 0.
    QTest::newRow("infinite") << QRectF(-kInf, kInf, kInf, 0.5) << QRectF(0, 1, 1, 0);
}

void tst_YWCropGeometry::limit()
{
    QFETCH(QRectF, in);
    QFETCH(QRectF, out);
    VECropSettings r;
    // Both boxes get the same input, so one table covers the limiting of each.
    r.cropX = r.panX = in.x();
    r.cropY = r.panY = in.y();
    r.cropWidth = r.panWidth = in.width();
    r.cropHeight = r.panHeight = in.height();
    YWCropGeometry::limit(r);
    const QRectF cropRect(r.cropX, r.cropY, r.cropWidth, r.cropHeight);
    const QRectF panRect(r.panX, r.panY, r.panWidth, r.panHeight);
    QCOMPARE(cropRect, out);
    QCOMPARE(panRect, out);
}

void tst_YWCropGeometry::push_data()
{
    QTest::addColumn<VECropSettings>("r");
    QTest::addColumn<Plan>("head");
    QTest::addColumn<Plan>("tail");
    const QSize video(1920, 1080);
    const int color = int(0xff102030);
    Q_UNUSED(video);

    // Pan-scan: no pad, the pan window, the video's own aspect first and the output's last.
    QTest::newRow("pan-scan")
        << record(0, 1, 1, 0)
        << Plan { call(Step::Rotate, 0), call(Step::Mirror, 1), call(Step::Pad, 0, color), crop(0.15, 0.25, 0.3, 0.4),
               call(Step::Aspect, 1920, 1080) }
        << Plan { crop(0.15, 0.25, 0.3, 0.4), call(Step::Pad, 0, color), call(Step::Aspect, 1280, 720) };
    // A quarter turn swaps the sides of both aspects: 1920x1080 in the head and 1280x720 in the
    // tail.
    QTest::newRow("pan-scan rotated")
        << record(0, 1, 1, 90)
        << Plan { call(Step::Rotate, 90), call(Step::Mirror, 1), call(Step::Pad, 0, color), crop(0.15, 0.25, 0.3, 0.4),
               call(Step::Aspect, 1080, 1920) }
        << Plan { crop(0.15, 0.25, 0.3, 0.4), call(Step::Pad, 0, color), call(Step::Aspect, 720, 1280) };
    // Full screen with the pan switch set is not active pan-scan, but the tail still follows the switch.
    QTest::newRow("pan switch in full screen")
        << record(2, 1, 1, 270)
        << Plan { call(Step::Rotate, 270), call(Step::Mirror, 1), call(Step::Pad, 0, color), crop(0.1, 0.2, 0.5, 0.6),
               call(Step::Aspect, 1080, 1920) }
        << Plan { crop(0.15, 0.25, 0.3, 0.4), call(Step::Pad, 0, color), call(Step::Aspect, 720, 1280) };
    // In mode 2 the quarter turn swaps the ratio to 3:4 in the head and in the tail's last step.
    // The tail first sets the pad on with the unswapped 4:3, then the final pad and aspect.
    QTest::newRow("full screen rotated")
        << record(2, 0, 1, 90)
        << Plan { call(Step::Rotate, 90), call(Step::Mirror, 1), call(Step::Pad, 0, color), crop(0.1, 0.2, 0.5, 0.6),
               call(Step::Aspect, 3, 4) }
        << Plan { crop(0.1, 0.2, 0.5, 0.6), call(Step::Pad, 1, color), call(Step::Aspect, 4, 3), call(Step::Pad, 0, color),
               call(Step::Aspect, 3, 4) };
    QTest::newRow("full screen upright")
        << record(2, 0, 1, 180)
        << Plan { call(Step::Rotate, 180), call(Step::Mirror, 1), call(Step::Pad, 0, color), crop(0.1, 0.2, 0.5, 0.6),
               call(Step::Aspect, 4, 3) }
        << Plan { crop(0.1, 0.2, 0.5, 0.6), call(Step::Pad, 1, color), call(Step::Aspect, 4, 3), call(Step::Pad, 0, color),
               call(Step::Aspect, 4, 3) };
    // Mode 4 keeps 4:3 unswapped even at 90 degrees, and the pad ends switched on.
    QTest::newRow("4:3 padded")
        << record(4, 0, 1, 90)
        << Plan { call(Step::Rotate, 90), call(Step::Mirror, 1), call(Step::Pad, 1, color), crop(0.1, 0.2, 0.5, 0.6),
               call(Step::Aspect, 4, 3) }
        << Plan { crop(0.1, 0.2, 0.5, 0.6), call(Step::Pad, 1, color), call(Step::Aspect, 4, 3), call(Step::Pad, 1, color),
               call(Step::Aspect, 4, 3) };
    // Pad off: the tail switches the pad on and leaves it so.
    QTest::newRow("pad off")
        << record(0, 0, 0, 0)
        << Plan { call(Step::Rotate, 0), call(Step::Mirror, 1), call(Step::Pad, 0, color), crop(0.1, 0.2, 0.5, 0.6),
               call(Step::Aspect, 4, 3) }
        << Plan { crop(0.1, 0.2, 0.5, 0.6), call(Step::Pad, 1, color), call(Step::Aspect, 4, 3) };
    // A switch value of 7 gives the head the crop box, as with pan-scan off, but gives the tail no
    // steps at all.
    QTest::newRow("unknown pan switch")
        << record(3, 7, 1, 0)
        << Plan { call(Step::Rotate, 0), call(Step::Mirror, 1), call(Step::Pad, 1, color), crop(0.1, 0.2, 0.5, 0.6),
               call(Step::Aspect, 4, 3) }
        << Plan {};
}

void tst_YWCropGeometry::push()
{
    QFETCH(VECropSettings, r);
    QFETCH(Plan, head);
    QFETCH(Plan, tail);
    // The text comparison comes first because its failure message shows both plans; the comparison
    // by == below then covers what the printed digits round away.
    QCOMPARE(describe(YWCropGeometry::pushHead(r, QSize(1920, 1080))), describe(head));
    QCOMPARE(describe(YWCropGeometry::pushTail(r, QSize(1280, 720))), describe(tail));
    QVERIFY(YWCropGeometry::pushHead(r, QSize(1920, 1080)) == head);
    QVERIFY(YWCropGeometry::pushTail(r, QSize(1280, 720)) == tail);
}

void tst_YWCropGeometry::computePan_data()
{
    QTest::addColumn<VECropSettings>("r");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("video");
    QTest::addColumn<QSize>("dar");
    QTest::addColumn<QSize>("output");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QRectF>("pan");

    VECropSettings leftHalf;
    leftHalf.cropWidth = 0.5;
    leftHalf.panScan = 1;
    const QSize hd(1920, 1080);
    // Mode 0 centres the window in the crop. The crop is 960x1080 pixels; at 16:9 its full width
    // needs 960 x 720 / 1280 = 540 rows, half the height, so y is (1 - 0.5) / 2 = 0.25.
    QTest::newRow("left half to 1280x720")
        << leftHalf << 0 << hd << QSize() << QSize(1280, 720) << true << QRectF(0, 0.25, 0.5, 0.5);
    VECropSettings leftHalf90 = leftHalf;
    leftHalf90.rotation = 90;
    // Turned by 90 degrees, the window has to be 9:16 in the unrotated picture. The full 1080 rows
    // then need 1080 x 720 / 1280 = 607.5 columns, and 607.5 / 1920 is about 0.316.
    const double w90 = 0.5 * (1080.0 * 720) / (960.0 * 1280);
    QTest::newRow("left half rotated 90")
        << leftHalf90 << 0 << hd << QSize() << QSize(1280, 720) << true
        << QRectF((0.5 - w90) * 0.5, 0, w90, 1);
    QTest::newRow("display aspect of the source")
        << leftHalf << 0 << hd << QSize(16, 9) << QSize(1280, 720) << true << QRectF(0, 0.25, 0.5, 0.5);
    // 720x576 shown at 16:9: the extent is 720 x 64 by 576 x 45, so the full crop is 16:9 and fills 1280x720.
    VECropSettings full;
    QTest::newRow("anamorphic source")
        << full << 0 << QSize(720, 576) << QSize(16, 9) << QSize(1280, 720) << true << QRectF(0, 0, 1, 1);
    // Taken as square pixels, 720 columns at 16:9 need 405 of the 576 rows, a height of 0.703125.
    QTest::newRow("same source without display aspect")
        << full << 0 << QSize(720, 576) << QSize() << QSize(1280, 720) << true
        << QRectF(0, (1 - 720.0 * 720 / (576 * 1280)) * 0.5, 1, 720.0 * 720 / (576 * 1280));
    VECropSettings ratio43 = full;
    ratio43.ratioWidth = 4;
    ratio43.ratioHeight = 3;
    // The full crop counts as 4:3 despite the 16:9 source, so a 16:9 window takes (4/3) / (16/9) =
    // 0.75 of its height.
    QTest::newRow("ratio terms win") << ratio43 << 0 << hd << QSize(16, 9) << QSize(1280, 720) << true
                                     << QRectF(0, 0.125, 1, 0.75);
    VECropSettings pixels = leftHalf;
    pixels.aspectMode = 1;
    pixels.ratioWidth = 960;
    pixels.ratioHeight = 1080;
    QTest::newRow("pixel mode measures the crop")
        << pixels << 0 << hd << QSize(16, 9) << QSize(1280, 720) << true << QRectF(0, 0.25, 0.5, 0.5);
    VECropSettings typed = leftHalf;
    typed.panX = 0.1;
    typed.panY = 0.1;
    QTest::newRow("width typed keeps the crop width")
        << typed << 1 << hd << QSize() << QSize(1280, 720) << true << QRectF(0.1, 0.1, 0.5, 0.5);
    // Earlier rows hold their own copy of the record, so it can be changed between rows. From y
    // 0.7 only 0.3 of the height is left; the 0.5 needed is cut to that, and the width shrinks by
    // the same factor, from 0.5 to 0.3.
    typed.panY = 0.7;
    QTest::newRow("width typed, held at the bottom")
        << typed << 1 << hd << QSize() << QSize(1280, 720) << true << QRectF(0.1, 0.7, 0.5 * 0.3 / 0.5, 0.3);
    QTest::newRow("height typed keeps the crop height")
        << typed << 2 << hd << QSize() << QSize(720, 1280) << true
        << QRectF(0.1, 0.7, 0.5 * (1080.0 * 720) / (960.0 * 1280), 1);
    typed.panX = 0.8;
    // The full height would need a width of 1, but only 0.2 is left beside x 0.8, so both sides
    // shrink to a fifth.
    QTest::newRow("height typed, held at the right")
        << typed << 2 << hd << QSize() << QSize(1280, 720) << true << QRectF(0.8, 0.7, 0.2, 0.2);
    // Where false is expected, the pan window must also come back as it went in.
    QTest::newRow("unknown mode") << typed << 3 << hd << QSize() << QSize(1280, 720) << false
                                  << QRectF(0.8, 0.7, 1, 1);
    QTest::newRow("zero output") << leftHalf << 0 << hd << QSize() << QSize(0, 720) << false << QRectF(0, 0, 1, 1);
    QTest::newRow("zero output height") << leftHalf << 1 << hd << QSize() << QSize(1280, 0) << false
                                        << QRectF(0, 0, 1, 1);
    VECropSettings flat = leftHalf;
    flat.cropHeight = 0;
    QTest::newRow("zero crop extent") << flat << 0 << hd << QSize() << QSize(1280, 720) << false
                                      << QRectF(0, 0, 1, 1);
    QTest::newRow("no picture") << leftHalf << 0 << QSize(0, 0) << QSize(16, 9) << QSize(1280, 720) << false
                                << QRectF(0, 0, 1, 1);
}

void tst_YWCropGeometry::computePan()
{
    QFETCH(VECropSettings, r);
    QFETCH(int, mode);
    QFETCH(QSize, video);
    QFETCH(QSize, dar);
    QFETCH(QSize, output);
    QFETCH(bool, written);
    QFETCH(QRectF, pan);
    // A default QSize is -1 x -1; it is passed on as 0 x 0, which stands for no display aspect.
    QCOMPARE(YWCropGeometry::computePan(r, mode, video, QSize(dar.width() < 0 ? 0 : dar.width(),
                                                    dar.height() < 0 ? 0 : dar.height()), output),
        written);
    QVERIFY2(qAbs(r.panX - pan.x()) < 1e-12, qPrintable(QString::number(r.panX)));
    QVERIFY2(qAbs(r.panY - pan.y()) < 1e-12, qPrintable(QString::number(r.panY)));
    QVERIFY2(qAbs(r.panWidth - pan.width()) < 1e-12, qPrintable(QString::number(r.panWidth)));
    QVERIFY2(qAbs(r.panHeight - pan.height()) < 1e-12, qPrintable(QString::number(r.panHeight)));
}

void tst_YWCropGeometry::computePanLeavesOtherFields()
{
    VECropSettings r = record(0, 1, 1, 0);
    r.ratioWidth = r.ratioHeight = 0;
    VECropSettings before = r;
    QVERIFY(YWCropGeometry::computePan(r, 0, QSize(1920, 1080), QSize(), QSize(1280, 720)));
    // Taking over the four pan values makes the comparison below cover just the remaining fields.
    before.panX = r.panX;
    before.panY = r.panY;
    before.panWidth = r.panWidth;
    before.panHeight = r.panHeight;
    QCOMPARE(r, before);
    // Shows that the call did write a window; otherwise an untouched record would pass as well.
    QVERIFY(r.panWidth != 0.3);
}

void tst_YWCropGeometry::minCropSize_data()
{
    QTest::addColumn<int>("panScan");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("video");
    QTest::addColumn<QRect>("element");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSize>("window");
    const QRect element(10, 20, 480, 270);
    QTest::newRow("plain") << 0 << 0 << QSize(1920, 1080) << element << QSize(80, 80) << QSize(20, 20);
    // The window size drops the fraction: 20 x 480 / 270 = 35.6 gives 35. The video size is not
    // derived from that 35, which would give 140, but from 80 x 1920 / 1080 = 142.2.
    QTest::newRow("pan-scan") << 1 << 0 << QSize(1920, 1080) << element << QSize(142, 80) << QSize(35, 20);
    // Here the width keeps the 20 and the height follows: 20 x 270 / 480 = 11.25 gives 11.
    QTest::newRow("pan-scan rotated") << 1 << 90 << QSize(1920, 1080) << element << QSize(80, 45) << QSize(20, 11);
    // Video pixels go to the nearest whole number: 20 x 1000 / 300 = 66.7 gives 67, and 20 x 500 /
    // 300 = 33.3 gives 33.
    QTest::newRow("rounded") << 0 << 0 << QSize(1000, 500) << QRect(0, 0, 300, 300) << QSize(67, 33) << QSize(20, 20);
    QTest::newRow("empty element") << 0 << 0 << QSize(1920, 1080) << QRect(0, 0, 0, 270) << QSize(0, 0) << QSize(0, 0);
    // The window minimum depends on the element alone, so it stays 20x20 without a video size.
    QTest::newRow("no picture") << 0 << 0 << QSize(0, 0) << element << QSize(0, 0) << QSize(20, 20);
}

void tst_YWCropGeometry::minCropSize()
{
    QFETCH(int, panScan);
    QFETCH(int, rotation);
    QFETCH(QSize, video);
    QFETCH(QRect, element);
    QFETCH(QSize, pixels);
    QFETCH(QSize, window);
    VECropSettings r;
    r.panScan = panScan;
    r.rotation = rotation;
    QCOMPARE(YWCropGeometry::minCropSize(r, video, element), pixels);
    QCOMPARE(YWCropGeometry::minCropWindowSize(r, element), window);
}

// Runs the tests without creating an application object, so a case added here cannot rely on an
// event loop or on widgets.
QTEST_APPLESS_MAIN(tst_YWCropGeometry)
#include "tst_YWCropGeometry.moc"
