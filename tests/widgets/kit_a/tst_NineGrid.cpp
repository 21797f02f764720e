// The two nine-grid rules, probed in real renders of a fixture whose nine regions are flat colours.

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "KitATestSupport.h"
#include "QImageWidget.h"
#include "QNineGridDraw.h"
#include "QNinePointsImageDialog.h"
#include "QVariableSizeWidget.h"

using namespace KitATest;

namespace {

// Probes the centre of each of the nine target pieces; a piece must show its own fixture region.
void checkPieces(const QImage& render, int W, int H, int cw, int ch)
{
    // Centres of the left, middle and right pieces. For a 400 x 300 target with corners of 80, x
    // is 40, 200 and 360, and y is 40, 150 and 260. Probing centres keeps clear of the seams,
    // where scaling can blend neighbouring colours.
    const int xs[3] = { cw / 2, cw + (W - 2 * cw) / 2, W - cw + cw / 2 };
    const int ys[3] = { ch / 2, ch + (H - 2 * ch) / 2, H - ch + ch / 2 };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QColor got = render.pixelColor(xs[column], ys[row]);
            // A mismatch leaves this helper at the first wrong piece and marks the test failed;
            // the calling test then carries on. Regions are addressed column first, then row.
            QVERIFY2(near(got, regionColour(column, row)),
                qPrintable(QStringLiteral("piece %1,%2 at (%3,%4): %5")
                               .arg(column)
                               .arg(row)
                               .arg(xs[column])
                               .arg(ys[row])
                               .arg(describe(got))));
        }
    }
}

// The first x (from the left) on row y whose colour is the given region's, or -1.
int firstColumnOf(const QImage& render, int y, const QColor& colour)
{
    for (int x = 0; x < render.width(); ++x)
        if (near(render.pixelColor(x, y), colour))
            return x;
    // No corner width is negative, so a colour that is missing from the row fails the caller's
    // comparison.
    return -1;
}

} // namespace

// Flat colours let a single pixel tell which region of the source was drawn there. The rule with
// given corner sizes is tested directly through QNineGridDraw and then through the skinned dialog,
// and the rule of thirds through QImageWidget. Each test builds its fixture, loads or draws it at
// some target size, and hands the render to checkPieces or probes single pixels. Other tests cover
// failed loads, missing backgrounds and sizes too small for corners.
class tst_NineGrid : public QObject
{
    Q_OBJECT

private slots:
    void corners_data()
    {
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QSize>("logical");
        QTest::addColumn<int>("corner");
        QTest::newRow("400x300 over 800x600 px, corners 80") << QSize(400, 300) << QSize(400, 300) << 80;
        QTest::newRow("stretched to 700x500") << QSize(700, 500) << QSize(400, 300) << 80;
        // Corners keep their 80 pixels, so the middle shrinks to 200 - 160 = 40 wide and 180 - 160
        // = 20 high.
        QTest::newRow("squeezed to 200x180") << QSize(200, 180) << QSize(400, 300) << 80;
        // The middle grows from 90 x 30 in the source to 348 x 161 in the target.
        QTest::newRow("dialog skin sliced at 50") << QSize(448, 261) << QSize(190, 130) << 50;
    }

    void corners()
    {
        QFETCH(QSize, target);
        QFETCH(QSize, logical);
        QFETCH(int, corner);
        QImage fixture = nineGridFixture(logical, corner, corner);
        // Makes the 800 x 600 pixel image count as 400 x 300, so a corner of 80 covers 160 source
        // pixels. Without it the corners would be cut at half their intended size.
        fixture.setDevicePixelRatio(2);
        QImage out(target, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; clearing it makes a piece that was not drawn probe
        // as transparent.
        out.fill(Qt::transparent);
        QPainter p(&out);
        const rectSize k { corner, corner };
        const rectSize corners[4] = { k, k, k, k };
        QNineGridDraw::drawCorners(p, target, fixture, corners);
        p.end();
        checkPieces(out, target.width(), target.height(), corner, corner);
        // Corners keep their own size: the top edge starts exactly at the corner width.
        QCOMPARE(firstColumnOf(out, corner / 2, regionColour(1, 0)), corner);
        // The last pixel of the top-left corner and the first of the bottom-right one must be
        // unblended: (79, 79) and (320, 220) in the 400 x 300 row.
        QVERIFY(near(out.pixelColor(corner - 1, corner - 1), regionColour(0, 0)));
        QVERIFY(near(out.pixelColor(target.width() - corner, target.height() - corner), regionColour(2, 2)));
    }

    void unequalCornersFollowTheirOwnSizes()
    {
        // Top-left 30 x 20, top-right 50 x 40: the top edge takes the top-right corner's height.
        QImage fixture(QSize(400, 300), QImage::Format_ARGB32);
        // Everything but the two top corners has the centre colour, so edges and centre look alike
        // and the probes only tell corner from non-corner.
        fixture.fill(regionColour(1, 1));
        QPainter f(&fixture);
        f.fillRect(QRect(0, 0, 60, 40), regionColour(0, 0));
        f.fillRect(QRect(300, 0, 100, 80), regionColour(2, 0));
        f.end();
        // Set after painting, because a painter on an image with ratio 2 would double the
        // rectangles above. In logical units the painted corners are 30 x 20 and 50 x 40.
        fixture.setDevicePixelRatio(2);
        QImage out(QSize(300, 200), QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        // Top-left comes first and top-right second.
        const rectSize corners[4] = { { 30, 20 }, { 50, 40 }, { 10, 10 }, { 10, 10 } };
        QNineGridDraw::drawCorners(p, out.size(), fixture, corners);
        p.end();
        QVERIFY(near(out.pixelColor(10, 10), regionColour(0, 0)));
        // The top-right corner covers x 250 to 299 and y 0 to 39, so this point lies low inside
        // it.
        QVERIFY(near(out.pixelColor(275, 30), regionColour(2, 0)));
        QVERIFY(near(out.pixelColor(150, 30), regionColour(1, 1))); // top edge, 40 high
        // This point is under the 20-high top-left corner but above row 40, so it would show the
        // corner's colour if that corner had been stretched to its neighbour's height.
        QVERIFY(near(out.pixelColor(10, 30), regionColour(1, 1))); // left edge starts at 20
    }

    void thirds_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QSize>("extraPixels");
        QTest::addColumn<int>("cw");
        QTest::addColumn<int>("ch");
        // Image 120 x 90 px = 60 x 45 logical; corners a third of the smaller of widget and image.
        QTest::newRow("300x200: corners of the image") << QSize(300, 200) << QSize(0, 0) << 20 << 15;
        // The widget is smaller than the image in both directions, so its own thirds count: 30 / 3
        // = 10, and 20 / 3 = 6 after integer division.
        QTest::newRow("30x20: corners of the widget") << QSize(30, 20) << QSize(0, 0) << 10 << 6;
        // The extra pixel in each direction is dropped, so the logical size stays 60 x 45 and the
        // corners stay 20 x 15.
        QTest::newRow("121x91 px reads as 120x90") << QSize(300, 200) << QSize(1, 1) << 20 << 15;
    }

    void thirds()
    {
        QFETCH(QSize, widget);
        QFETCH(QSize, extraPixels);
        QFETCH(int, cw);
        QFETCH(int, ch);
        QTemporaryDir dir;
        const QString path = save(nineGridFixture(QSize(60, 45), 20, 15, extraPixels), dir, "grid.png");
        QImageWidget w;
        QVERIFY(w.setBackgroundImage(path, true));
        // Loading sets the widget to the image's logical size, so the resize to the target has to
        // come afterwards.
        QCOMPARE(w.size(), QSize(60, 45));
        w.resize(widget);
        const QImage out = render(&w);
        checkPieces(out, widget.width(), widget.height(), cw, ch);
        // Stretched (not squeezed) edges start right at the corner.
        if (widget.width() >= 60)
            QCOMPARE(firstColumnOf(out, ch / 2, regionColour(1, 0)), cw);
    }

    void oddPixelImageRendersLikeEven()
    {
        QTemporaryDir dir;
        QImageWidget even;
        QImageWidget odd;
        QVERIFY(even.setBackgroundImage(save(nineGridFixture(QSize(60, 45), 20, 15), dir, "e.png"), true));
        QVERIFY(odd.setBackgroundImage(
            save(nineGridFixture(QSize(60, 45), 20, 15, QSize(1, 1)), dir, "o.png"), true));
        QCOMPARE(odd.size(), QSize(60, 45));
        even.resize(300, 200);
        odd.resize(300, 200);
        // The images are compared pixel for pixel, so even a slight shift caused by the odd source
        // size would fail.
        QCOMPARE(render(&odd), render(&even));
    }

    void fixedVersusResizable()
    {
        QTemporaryDir dir;
        const QString path = save(nineGridFixture(QSize(60, 45), 20, 15), dir, "grid.png");
        QImageWidget fixed;
        // The second argument chooses between the modes: false pins minimum and maximum to the
        // image size, while true takes that size as a start and leaves the widget free to change.
        QVERIFY(fixed.setBackgroundImage(path, false));
        QCOMPARE(fixed.minimumSize(), QSize(60, 45));
        QCOMPARE(fixed.maximumSize(), QSize(60, 45));
        QImageWidget resizable;
        QVERIFY(resizable.setBackgroundImage(path, true));
        QCOMPARE(resizable.size(), QSize(60, 45));
        QCOMPARE(resizable.minimumSize(), QSize(0, 0));
        resizable.resize(200, 100);
        QCOMPARE(resizable.size(), QSize(200, 100));
    }

    void unreadableImageChangesNothing()
    {
        QTemporaryDir dir;
        QFile broken(dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a png");
        // Closing writes the buffered bytes to disk before the widget tries to read the file.
        broken.close();
        QImageWidget w;
        QVERIFY(w.setBackgroundImage(save(nineGridFixture(QSize(60, 45), 20, 15), dir, "g.png"), false));
        // Both a file that cannot be decoded and one that does not exist must return false and
        // keep the earlier image and size. The second call also asks for the resizable mode, and
        // the size must still hold.
        QVERIFY(!w.setBackgroundImage(broken.fileName(), false));
        QVERIFY(!w.setBackgroundImage(dir.filePath("missing.png"), true));
        QCOMPARE(w.size(), QSize(60, 45));
        checkPieces(render(&w), 60, 45, 20, 15);
    }

    void colourOrNothing()
    {
        QImageWidget bare;
        bare.resize(40, 30);
        // With neither image nor colour set, the widget leaves its background fully transparent.
        QCOMPARE(render(&bare).pixelColor(20, 15).alpha(), 0);
        bare.setBackgroundColor(10, 20, 30);
        QCOMPARE(render(&bare).pixelColor(20, 15), QColor(10, 20, 30));
    }

    void tinyWidgets_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("0x0") << QSize(0, 0);
        QTest::newRow("1x1") << QSize(1, 1);
        QTest::newRow("2x2") << QSize(2, 2);
    }

    // A third of 1 or 2 is 0 in integer division, so these widgets have no corners or edges to
    // draw.
    void tinyWidgets()
    {
        // Corners of zero size: the centre takes the whole extent and nothing is read out of range.
        QFETCH(QSize, size);
        QTemporaryDir dir;
        QImageWidget w;
        QVERIFY(w.setBackgroundImage(save(nineGridFixture(QSize(60, 45), 20, 15), dir, "g.png"), true));
        w.resize(size);
        // An empty size has no pixels to read, so this row ends after requesting a repaint.
        if (size.isEmpty()) {
            w.repaint();
            return;
        }
        const QImage out = render(&w);
        // Every pixel must be opaque, so no gap is left where the corners and edges vanished.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                QCOMPARE(out.pixelColor(x, y).alpha(), 255);
    }

    void dialogWithoutBackgroundPaintsNothing()
    {
        // A title alone is still drawn; nothing is read from a missing image.
        QNinePointsImageDialog dlg;
        dlg.resize(200, 100);
        dlg.setTitle(QStringLiteral("Title"));
        const QImage out = render(&dlg);
        // The probe sits toward the lower right, away from the title text, so it sees just the
        // background.
        QCOMPARE(out.pixelColor(150, 80).alpha(), 0);
    }

    void dialogPaintsItsSkinByCornerGrid()
    {
        QTemporaryDir dir;
        QNinePointsImageDialog dlg;
        QVERIFY(dlg.setBackgroundImage(save(nineGridFixture(QSize(400, 300), 80, 80), dir, "bg.png"), false));
        QCOMPARE(dlg.size(), QSize(400, 300));
        const rectSize k { 80, 80 };
        // All four corners get the 80 x 80 of the fixture's regions; the size stays that of the
        // image, so nothing is stretched here.
        dlg.setGridViewInfo(k, k, k, k);
        checkPieces(render(&dlg), 400, 300, 80, 80);
    }

    void mainWindowWithoutBackgroundIsGreyWithoutTitle()
    {
        QVariableSizeWidget w;
        w.resize(200, 100);
        w.setDlgTitle(QStringLiteral("Title"));
        const QImage out = render(&w);
        // One pixel serves as the reference for the whole run from 60 to 139; text drawn there
        // would make some column differ from it.
        const QColor grey = out.pixelColor(100, 10); // where a centred title would be
        for (int x = 60; x < 140; ++x)
            QCOMPARE(out.pixelColor(x, 10), grey);
        // The grey is translucent: neither absent nor solid.
        QVERIFY(grey.alpha() > 0 && grey.alpha() < 255);
    }

    void mainWindowFrameByCornerGridWithThirds()
    {
        QTemporaryDir dir;
        QVariableSizeWidget w;
        QVERIFY(w.setBackgroundImage(save(nineGridFixture(QSize(300, 240), 100, 80), dir, "main.png"), true));
        QCOMPARE(w.size(), QSize(300, 240));
        // The minimum is 50 below the image size in both directions, unlike the image widget,
        // whose minimum stays at zero.
        QCOMPARE(w.minimumSize(), QSize(250, 190));
        w.resize(500, 400);
        // No corner sizes were set, so they come from thirds of the 300 x 240 image: 100 and 80.
        // They stay the same after growing, leaving a middle of 300 x 240.
        checkPieces(render(&w), 500, 400, 100, 80);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include below it provides the
// meta-object code for the test class defined in this source file.
QTEST_MAIN(tst_NineGrid)
#include "tst_NineGrid.moc"
