#include "YWBoxEditor.h"

#include <QSignalSpy>
#include <QTest>

// The press state of the three mouse-edited boxes, without a window or a player: which drag a press
// starts, what a miss or a release leaves behind, and that moves step from the press, not the last move.

namespace {

// The picture shown at 480x270 window pixels; a tenth of it is 48x27 pixels.
const QRect kElement(0, 0, 480, 270);
const QSize kVideo(1920, 1080);

bool close(double a, double b)
{
    return qAbs(a - b) < 1e-9;
}

VECropSettings cropAt(double x, double y, double w, double h)
{
    VECropSettings r;
    r.cropX = x;
    r.cropY = y;
    r.cropWidth = w;
    r.cropHeight = h;
    return r;
}

} // namespace

class tst_YWBoxEditor : public QObject
{
    Q_OBJECT

private slots:
    void cropBoxIsThePanWindowWhilePanScanIsOn();
    void pressStartsOnlyTheHitBoxsDrag_data();
    void pressStartsOnlyTheHitBoxsDrag();
    void missKeepsTheDragInProgress();
    void movesStepFromThePressNotTheLastMove();
    void releaseEndsTheDragOnce();
    void emptyElementLeavesTheRecordsAlone();
    void keepAspectRestoresThePressedShape();
};

void tst_YWBoxEditor::cropBoxIsThePanWindowWhilePanScanIsOn()
{
    VECropSettings r = cropAt(0.1, 0.1, 0.5, 0.5);
    r.panX = 0.5;
    r.panY = 0.2;
    r.panWidth = 0.4;
    r.panHeight = 0.6;
    QCOMPARE(YWBoxEditor::cropBox(r), QRectF(0.1, 0.1, 0.5, 0.5));
    r.panScan = 1;
    QCOMPARE(YWBoxEditor::cropBox(r), QRectF(0.5, 0.2, 0.4, 0.6));
    // Padding off or the stretch mode: pan-scan has no window of its own.
    r.padEnabled = 0;
    QCOMPARE(YWBoxEditor::cropBox(r), QRectF(0.1, 0.1, 0.5, 0.5));
    r.padEnabled = 1;
    r.aspectMode = 2;
    QCOMPARE(YWBoxEditor::cropBox(r), QRectF(0.1, 0.1, 0.5, 0.5));
}

void tst_YWBoxEditor::pressStartsOnlyTheHitBoxsDrag_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("zone");
    // The box (0.25, 0.25, 0.5, 0.5) lies at pixels (120, 67)-(360, 202).
    QTest::newRow("crop inside") << int(YWBoxEditor::Crop) << QPoint(240, 135) << int(YWBoxDrag::Inside);
    QTest::newRow("text corner") << int(YWBoxEditor::Text) << QPoint(360, 202) << int(YWBoxDrag::BottomRight);
    QTest::newRow("image left edge") << int(YWBoxEditor::Image) << QPoint(120, 135) << int(YWBoxDrag::Left);
    QTest::newRow("text outside") << int(YWBoxEditor::Text) << QPoint(20, 20) << int(YWBoxDrag::None);
}

void tst_YWBoxEditor::pressStartsOnlyTheHitBoxsDrag()
{
    QFETCH(int, target);
    QFETCH(QPoint, point);
    QFETCH(int, zone);
    YWBoxEditor editor;
    QCOMPARE(editor.press(YWBoxEditor::Target(target), QRectF(0.25, 0.25, 0.5, 0.5), kElement, point), zone);
    for (int other : { YWBoxEditor::Crop, YWBoxEditor::Text, YWBoxEditor::Image })
        QCOMPARE(editor.zone(YWBoxEditor::Target(other)), other == target ? zone : int(YWBoxDrag::None));
    // Only the pressed box follows the pointer.
    VECropSettings crop = cropAt(0.25, 0.25, 0.5, 0.5);
    QCOMPARE(editor.moveCrop(crop, point + QPoint(48, 27), kElement, kVideo),
        target == YWBoxEditor::Crop && zone != YWBoxDrag::None);
    YWBoxDrag::OverlayBox box { 0.25, 0.25, 0.5, 0.5, 100, 100 };
    QCOMPARE(editor.moveOverlay(YWBoxEditor::Text, box, point + QPoint(48, 27), kElement),
        target == YWBoxEditor::Text && zone != YWBoxDrag::None);
    QCOMPARE(editor.moveOverlay(YWBoxEditor::Crop, box, point + QPoint(48, 27), kElement), false);
}

void tst_YWBoxEditor::missKeepsTheDragInProgress()
{
    YWBoxEditor editor;
    QCOMPARE(editor.press(YWBoxEditor::Image, QRectF(0.25, 0.25, 0.5, 0.5), kElement, QPoint(240, 135)),
        int(YWBoxDrag::Inside));
    // A press beside the text box neither starts its drag nor replaces the image's saved press.
    QCOMPARE(editor.press(YWBoxEditor::Text, QRectF(0.8, 0.8, 0.1, 0.1), kElement, QPoint(10, 10)),
        int(YWBoxDrag::None));
    QCOMPARE(editor.zone(YWBoxEditor::Image), int(YWBoxDrag::Inside));
    YWBoxDrag::OverlayBox box { 0.25, 0.25, 0.5, 0.5, 100, 100 };
    QVERIFY(editor.moveOverlay(YWBoxEditor::Image, box, QPoint(288, 162), kElement));
    QVERIFY2(close(box.posX, 0.35) && close(box.posY, 0.35), qPrintable(QString("%1, %2").arg(box.posX).arg(box.posY)));
}

void tst_YWBoxEditor::movesStepFromThePressNotTheLastMove()
{
    YWBoxEditor editor;
    VECropSettings crop = cropAt(0.25, 0.25, 0.5, 0.5);
    QCOMPARE(editor.press(YWBoxEditor::Crop, YWBoxEditor::cropBox(crop), kElement, QPoint(240, 135)),
        int(YWBoxDrag::Inside));
    QVERIFY(editor.moveCrop(crop, QPoint(288, 162), kElement, kVideo));
    QVERIFY(editor.moveCrop(crop, QPoint(264, 135), kElement, kVideo));
    // The second move is 24 pixels right of the press: a twentieth, not a tenth plus a twentieth.
    QVERIFY2(close(crop.cropX, 0.3) && close(crop.cropY, 0.25),
        qPrintable(QString("%1, %2").arg(crop.cropX).arg(crop.cropY)));
    QVERIFY(close(crop.cropWidth, 0.5) && close(crop.cropHeight, 0.5));
}

void tst_YWBoxEditor::releaseEndsTheDragOnce()
{
    YWBoxEditor editor;
    QVERIFY(!editor.release(YWBoxEditor::Text));
    editor.press(YWBoxEditor::Text, QRectF(0.25, 0.25, 0.5, 0.5), kElement, QPoint(240, 135));
    editor.press(YWBoxEditor::Crop, QRectF(0.25, 0.25, 0.5, 0.5), kElement, QPoint(240, 135));
    QVERIFY(editor.release(YWBoxEditor::Text));
    QVERIFY(!editor.release(YWBoxEditor::Text));
    // The crop's drag is its own and goes on.
    QCOMPARE(editor.zone(YWBoxEditor::Crop), int(YWBoxDrag::Inside));
    YWBoxDrag::OverlayBox box { 0.25, 0.25, 0.5, 0.5, 100, 100 };
    QVERIFY(!editor.moveOverlay(YWBoxEditor::Text, box, QPoint(300, 150), kElement));
    QVERIFY(close(box.posX, 0.25) && close(box.posY, 0.25));
    QVERIFY(editor.release(YWBoxEditor::Crop));
    VECropSettings crop = cropAt(0.25, 0.25, 0.5, 0.5);
    QVERIFY(!editor.moveCrop(crop, QPoint(300, 150), kElement, kVideo));
    QCOMPARE(crop, cropAt(0.25, 0.25, 0.5, 0.5));
}

void tst_YWBoxEditor::emptyElementLeavesTheRecordsAlone()
{
    YWBoxEditor editor;
    VECropSettings crop = cropAt(0.25, 0.25, 0.5, 0.5);
    editor.press(YWBoxEditor::Crop, YWBoxEditor::cropBox(crop), kElement, QPoint(360, 202));
    editor.press(YWBoxEditor::Image, QRectF(0.25, 0.25, 0.5, 0.5), kElement, QPoint(360, 202), 50, 50);
    // The picture went away under the drag (a window without pixels): nothing to scale the travel by.
    QVERIFY(!editor.moveCrop(crop, QPoint(400, 250), QRect(), kVideo));
    QCOMPARE(crop, cropAt(0.25, 0.25, 0.5, 0.5));
    YWBoxDrag::OverlayBox box { 0.25, 0.25, 0.5, 0.5, 50, 50 };
    QVERIFY(!editor.moveOverlay(YWBoxEditor::Image, box, QPoint(400, 250), QRect(0, 0, 0, 270)));
    QVERIFY(close(box.boxWidth, 0.5) && box.scaleX == 50 && box.scaleY == 50);
    QCOMPARE(editor.zone(YWBoxEditor::Image), int(YWBoxDrag::BottomRight));
}

void tst_YWBoxEditor::keepAspectRestoresThePressedShape()
{
    YWBoxEditor editor;
    VECropSettings crop = cropAt(0.2, 0.2, 0.4, 0.2);
    QCOMPARE(editor.press(YWBoxEditor::Crop, YWBoxEditor::cropBox(crop), kElement, QPoint(288, 108)),
        int(YWBoxDrag::BottomRight));
    QVERIFY(editor.moveCrop(crop, QPoint(336, 162), kElement, kVideo));
    editor.keepCropAspect(crop);
    // The pressed box was twice as wide as high; the top-left corner stays where it was.
    QVERIFY2(close(crop.cropWidth / crop.cropHeight, 2.0) && close(crop.cropX, 0.2) && close(crop.cropY, 0.2),
        qPrintable(QString("%1 %2 %3 %4").arg(crop.cropX).arg(crop.cropY).arg(crop.cropWidth).arg(crop.cropHeight)));
}

QTEST_GUILESS_MAIN(tst_YWBoxEditor)
#include "tst_YWBoxEditor.moc"
