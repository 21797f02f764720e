/*
 * Plays mouse events on the crop and overlay frames and checks three results: the frame's cursor,
 * the settings records the manager emits, and the preview picture. One rig with its windows and
 * the opened clip is shared by all tests; init() ends an open drag and puts the crop back, but not
 * the overlay. Records hold positions as fractions of the picture while the mouse works in pixels
 * of a 480x270 element, so 48 pixels across are 0.1. The picture may follow a change with a delay,
 * so it is polled, while cursors and records are checked right after the event.
 */
#include "PreviewBoxRig.h"
#include "PreviewGridCheck.h"
#include "QMediaBorderFrame.h"
#include "QMediaElementWindow.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWPlayerManager.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Dragging the crop and overlay boxes with the mouse on the real box frames, the real library and the
// 1920x1080 grid fixture, shown in 480x270 windows (a 1280x720 output): cursors, drag steps and their
// limits, and the preview picture after each step, read back from the preview window's surface.

namespace {

const char* const kGrid = "crop_grid_1080.mp4";
// Has the same 16:9 shape as the 480x270 windows, so the picture fills them without bars. Another
// shape would shift the picture inside the window and break the pixel positions written into the
// tests.
const QSize kOutput(1280, 720);

// The fields not set here keep their defaults; the plain rows of cropDrag rely on that, as they
// expect a ratio of 0x0.
VECropSettings cropRecord(double x, double y, double w, double h)
{
    VECropSettings r;
    r.padColor = int(0xffff00ff);
    r.cropX = x;
    r.cropY = y;
    r.cropWidth = w;
    r.cropHeight = h;
    return r;
}

QRectF cropOf(const VECropSettings& r)
{
    return QRectF(r.cropX, r.cropY, r.cropWidth, r.cropHeight);
}

QString text(const QRectF& r)
{
    return QString("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Uses a fixed distance, since some expected values are 0, where a relative comparison such as
// qFuzzyCompare does not work. One of 480 pixels is about 0.0021, so 1e-6 still catches a drag
// that is off by a single pixel.
bool near(const QRectF& a, const QRectF& b)
{
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6 && qAbs(a.width() - b.width()) < 1e-6
        && qAbs(a.height() - b.height()) < 1e-6;
}

// The user's overlay: white text in the middle, a red 16x16 picture drawn 4 times larger near the top-left.

VEWatermarkSettings overlay()
{
    VEWatermarkSettings w;
    w.text.text = "HELLO";
    w.text.size = 60;
    w.text.posX = 0.3;
    w.text.posY = 0.4;
    w.image.file = TestEnv::fixture("edit_red.png").toStdString();
    w.image.posX = 0.05;
    w.image.posY = 0.05;
    w.image.scaleX = 400;
    w.image.scaleY = 400;
    return w;
}

bool isRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

} // namespace

class tst_PreviewBoxEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cropHoverCursor_data();
    void cropHoverCursor();
    void pressFourPixelsOutStartsADrag();
    void cropDrag_data();
    void cropDrag();
    void cropEventsWithoutWindowOrPress();
    void overlayHoverCursorAndScaleStep();
    void imagePressUnderTopmostTextTakesTheImage();
    void overlayMoveSelectsTheEditedSlot();
    void overlayWithoutBorderCannotBeGrabbed();
    void overlappingBoxesTakeTheOneThatShows_data();
    void overlappingBoxesTakeTheOneThatShows();
    void dragKeepsItsBoxOverTheOther();

private:
    // The text box the player measured for the current overlay, in preview-frame pixels.
    QRect measuredTextBox();
    void setOverlay(const VEWatermarkSettings& w);

    // Made in initTestCase and destroyed in cleanupTestCase. What a test changes in it stays for
    // the next one, so a test that takes a window away has to put it back.
    std::unique_ptr<PreviewBoxRig> m_rig;
};

// If a check here fails, QTest skips the tests, so they can use m_rig without asking. The library
// has to be up before the rig opens the clip. The last two checks secure the fixed pixel positions
// used later: the picture starts at 0, 0 and fills 480x270.
void tst_PreviewBoxEditing::initTestCase()
{
    TestEnv::isolateHome();
    QVERIFY(PreviewBoxRig::initLibrary());
    m_rig = std::make_unique<PreviewBoxRig>();
    QVERIFY(m_rig->open(kGrid, kOutput.width(), kOutput.height()));
    QCOMPARE(m_rig->source()->getVideoElementRect(), QRect(0, 0, 480, 270));
    QCOMPARE(m_rig->preview()->getVideoElementRect(), QRect(0, 0, 480, 270));
}

void tst_PreviewBoxEditing::cleanupTestCase()
{
    m_rig.reset();
}

// A release without a press changes nothing, as cropEventsWithoutWindowOrPress shows for the crop
// frame. The crop is set last, so the box is back in the middle even if an open drag had moved it.
void tst_PreviewBoxEditing::init()
{
    // No drag left over from a failed test.
    m_rig->release(m_rig->cropFrame(), QPoint(1, 1));
    m_rig->release(m_rig->overlayFrame(), QPoint(1, 1));
    m_rig->manager().setCropSettings(cropRecord(0.25, 0.25, 0.5, 0.5));
}

void tst_PreviewBoxEditing::cropHoverCursor_data()
{
    // The edges lose their fractions: 0.25 * 270 = 67.5 gives 67 and 0.75 * 270 = 202.5 gives 202.
    // An edge can be caught up to 4 pixels outside it, so x = 116 still counts as the left edge at
    // 120 and x = 115 does not. Near a corner the corner wins over the two edges.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("cursor");
    // The box (0.25, 0.25, 0.5, 0.5) lies at 120..360 x 67..202.
    QTest::newRow("top-left") << QPoint(121, 68) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-left") << QPoint(118, 200) << int(Qt::SizeBDiagCursor);
    QTest::newRow("left") << QPoint(116, 134) << int(Qt::SizeHorCursor);
    QTest::newRow("top-right") << QPoint(358, 66) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-right") << QPoint(362, 204) << int(Qt::SizeFDiagCursor);
    QTest::newRow("right") << QPoint(364, 100) << int(Qt::SizeHorCursor);
    QTest::newRow("top") << QPoint(240, 63) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << QPoint(240, 206) << int(Qt::SizeVerCursor);
    QTest::newRow("inside") << QPoint(240, 134) << int(Qt::SizeAllCursor);
    QTest::newRow("5 px left") << QPoint(115, 134) << int(Qt::ArrowCursor);
    QTest::newRow("outside") << QPoint(20, 20) << int(Qt::ArrowCursor);
}

void tst_PreviewBoxEditing::cropHoverCursor()
{
    QFETCH(QPoint, at);
    QFETCH(int, cursor);
    QSignalSpy spy(&m_rig->manager(), &YWPlayerManager::emitCropAreaChange);
    // From a spot with another cursor, so each row sees its own change.
    m_rig->move(m_rig->cropFrame(), cursor == Qt::SizeAllCursor ? QPoint(20, 20) : QPoint(240, 134));
    m_rig->move(m_rig->cropFrame(), at);
    QCOMPARE(int(m_rig->cropFrame()->cursor().shape()), cursor);
    QCOMPARE(spy.count(), 0);
}

// Tries the grab zone one pixel beyond its limit and then on it. The edge moves by the pointer's
// travel and does not jump to the pointer: 116 to 140 is 24 pixels or 0.05, so x goes from 0.25 to
// 0.3 and the width from 0.5 to 0.45, while the right edge stays at 0.75.
void tst_PreviewBoxEditing::pressFourPixelsOutStartsADrag()
{
    PreviewBoxRig& rig = *m_rig;
    QSignalSpy spy(&rig.manager(), &YWPlayerManager::emitCropAreaChange);
    // compare() gives an empty text for a match and otherwise says what differs. With the starting
    // crop seen first, the later match has to come from the drag.
    QTRY_VERIFY_WITH_TIMEOUT(PreviewGridCheck::compare(rig.previewPicture(),
                    PreviewGridCheck::expected(cropRecord(0.25, 0.25, 0.5, 0.5), kOutput))
                    .isEmpty(), TestWait::kMs);
    // 5 pixels out: nothing to drag.
    rig.press(rig.cropFrame(), QPoint(115, 134));
    rig.move(rig.cropFrame(), QPoint(140, 134));
    rig.release(rig.cropFrame(), QPoint(140, 134));
    QCOMPARE(spy.count(), 0);
    // 4 pixels out: the left edge follows the pointer.
    rig.press(rig.cropFrame(), QPoint(116, 134));
    QCOMPARE(rig.cropFrame()->cursor().shape(), Qt::SizeHorCursor);
    rig.move(rig.cropFrame(), QPoint(140, 134));
    QCOMPARE(spy.count(), 1);
    const VECropSettings step = spy.at(0).at(0).value<VECropSettings>();
    QVERIFY2(near(cropOf(step), QRectF(0.3, 0.25, 0.45, 0.5)), qPrintable(text(cropOf(step))));
    VECropSettings kept;
    rig.manager().getCropSettings(kept);
    QCOMPARE(kept, step);
    // The preview shows the new crop.
    QString difference;
    QTRY_VERIFY2_WITH_TIMEOUT((difference = PreviewGridCheck::compare(rig.previewPicture(),
                      PreviewGridCheck::expected(step, kOutput)))
                     .isEmpty(),
        qPrintable(difference), TestWait::kMs);
    rig.release(rig.cropFrame(), QPoint(140, 134));
    // After the release a move only hovers.
    rig.move(rig.cropFrame(), QPoint(200, 134));
    QCOMPARE(spy.count(), 1);
}

void tst_PreviewBoxEditing::cropDrag_data()
{
    QTest::addColumn<VECropSettings>("record");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRectF>("crop");
    QTest::addColumn<QSize>("ratio");

    const VECropSettings plain = cropRecord(0.25, 0.25, 0.5, 0.5);
    // 0.02 of 480 pixels is less than 20 pixels: the box stops 20 pixels wide.
    QTest::newRow("left edge past the right") << plain << QPoint(120, 134) << QPoint(460, 134)
                                              << QRectF(0.75 - 20.0 / 480, 0.25, 20.0 / 480, 0.5) << QSize(0, 0);
    // The pointer rises by 192 pixels, more than the box is high, yet the edge stops 20 pixels
    // below the top, a height of 20 / 270 or about 0.074. The top edge holds still and the box
    // does not flip over.
    QTest::newRow("bottom edge past the top") << plain << QPoint(240, 202) << QPoint(240, 10)
                                              << QRectF(0.25, 0.25, 0.5, 20.0 / 270) << QSize(0, 0);
    // 460 pixels to the right are about 0.96, but a moved box keeps its size, so x stops at 1 -
    // 0.5 = 0.5.
    QTest::newRow("move past the right border") << plain << QPoint(240, 134) << QPoint(700, 134)
                                                << QRectF(0.5, 0.25, 0.5, 0.5) << QSize(0, 0);
    // Here the size is what is limited: the top-left corner stays, and width and height end at 1 -
    // 0.25 = 0.75.
    QTest::newRow("bottom-right corner far out") << plain << QPoint(360, 202) << QPoint(900, 900)
                                                 << QRectF(0.25, 0.25, 0.75, 0.75) << QSize(0, 0);
    // Pan-scan: the 16:9 box keeps its aspect; left of the picture x pins at 0 and the height follows.
    VECropSettings pan = plain;
    pan.panScan = 1;
    // 170 pixels to the left would put x at about -0.10. Pinned at 0, the box is 0.75 wide up to
    // its fixed right edge; with the height at 0.75 too, y comes to 0, although the pointer rose
    // by only 7 pixels.
    QTest::newRow("pan-scan top-left out left") << pan << QPoint(120, 67) << QPoint(-50, 60)
                                                << QRectF(0, 0, 0.75, 0.75) << QSize(0, 0);
    // 48 pixels are 0.1, so the width becomes 0.6. Measured in fractions of a 16:9 picture, a 16:9
    // box has equal sides, so the height becomes 0.6 as well, and y stays at 0.25.
    QTest::newRow("pan-scan right edge") << pan << QPoint(360, 134) << QPoint(408, 134)
                                         << QRectF(0.25, 0.25, 0.6, 0.6) << QSize(0, 0);
    // Source pixels: the ratio is the crop in even pixels; the full width stays 1920.
    VECropSettings pixels = cropRecord(0, 0, 1, 1);
    pixels.aspectMode = 1;
    pixels.ratioWidth = 1920;
    pixels.ratioHeight = 1080;
    // From 478 to 238 is half the width, and 0.5 * 1920 gives 960. The press is 2 pixels inside
    // the edge at 480, still in its grab zone.
    QTest::newRow("pixels, half the width") << pixels << QPoint(478, 135) << QPoint(238, 135)
                                            << QRectF(0, 0, 0.5, 1) << QSize(960, 1080);
    QTest::newRow("pixels, full width") << pixels << QPoint(240, 268) << QPoint(240, 187)
                                        << QRectF(0, 0, 1, 0.7) << QSize(1920, 756);
}

// Press, one move and release yield a single record: the move reports and the release adds
// nothing. The spy is made after the record is set, so a signal from setting it is not counted.
void tst_PreviewBoxEditing::cropDrag()
{
    QFETCH(VECropSettings, record);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRectF, crop);
    QFETCH(QSize, ratio);
    PreviewBoxRig& rig = *m_rig;
    rig.manager().setCropSettings(record);
    QSignalSpy spy(&rig.manager(), &YWPlayerManager::emitCropAreaChange);
    const QImage before = rig.previewPicture();
    rig.press(rig.cropFrame(), from);
    rig.move(rig.cropFrame(), to);
    rig.release(rig.cropFrame(), to);
    QCOMPARE(spy.count(), 1);
    const VECropSettings step = spy.at(0).at(0).value<VECropSettings>();
    QVERIFY2(near(cropOf(step), crop), qPrintable(text(cropOf(step))));
    // The pan window follows the crop.
    QVERIFY(near(QRectF(step.panX, step.panY, step.panWidth, step.panHeight), crop));
    QCOMPARE(QSize(step.ratioWidth, step.ratioHeight), ratio);
    if (record.aspectMode == 1)
        QCOMPARE(step.panScan, 0);
    QString difference;
    QTRY_VERIFY2_WITH_TIMEOUT((difference = PreviewGridCheck::compare(rig.previewPicture(),
                      PreviewGridCheck::expected(step, kOutput)))
                     .isEmpty(),
        qPrintable(difference), TestWait::kMs);
    QVERIFY(rig.previewPicture() != before);
}

void tst_PreviewBoxEditing::cropEventsWithoutWindowOrPress()
{
    PreviewBoxRig& rig = *m_rig;
    QSignalSpy spy(&rig.manager(), &YWPlayerManager::emitCropAreaChange);
    // A release without a press, then moves: nothing to drag.
    rig.release(rig.cropFrame(), QPoint(240, 134));
    rig.move(rig.cropFrame(), QPoint(250, 134));
    QCOMPARE(spy.count(), 0);
    // Without the source window the crop slots do nothing, even on the box.
    rig.manager().setMediaOriginalWindow(nullptr);
    rig.press(rig.cropFrame(), QPoint(240, 134));
    rig.move(rig.cropFrame(), QPoint(300, 134));
    rig.release(rig.cropFrame(), QPoint(300, 134));
    // The window is put back before the check. A failed QCOMPARE leaves the function at once, and
    // the next tests would then run without the source window.
    rig.manager().setMediaOriginalWindow(rig.source());
    QCOMPARE(spy.count(), 0);
    // A degenerate box cannot be grabbed.
    rig.manager().setCropSettings(cropRecord(0.25, 0.25, 0.0001, 0.5));
    spy.clear();
    rig.press(rig.cropFrame(), QPoint(120, 134));
    rig.move(rig.cropFrame(), QPoint(200, 134));
    rig.release(rig.cropFrame(), QPoint(200, 134));
    QCOMPARE(spy.count(), 0);
}

void tst_PreviewBoxEditing::setOverlay(const VEWatermarkSettings& w)
{
    m_rig->manager().setCurrentWatermarkSettings(w, 0, true);
}

// Turns the measured fractions into window pixels. Left and top are cut to whole pixels first, and
// the size is added to the cut value. Built from two corner points, the QRect gives the second one
// back as right() and bottom(), so a box 0.25 wide at 144 has right() = 264, the edge the tests
// press on.
QRect tst_PreviewBoxEditing::measuredTextBox()
{
    VEWatermarkSettings current;
    int slot = -1;
    m_rig->manager().getCurrentWatermarkSettings(current, slot);
    const QRectF box(current.text.posX, current.text.posY, current.text.boxWidth, current.text.boxHeight);
    const QRect element = m_rig->preview()->getVideoElementRect();
    const int left = int(box.x() * element.width() + element.left());
    const int top = int(box.y() * element.height() + element.top());
    return QRect(QPoint(left, top),
        QPoint(int(box.width() * element.width() + left), int(box.height() * element.height() + top)));
}

// Setting the overlay makes the player measure the text and report the box once. The positions
// below are taken from that measurement, since the size of a text depends on the font.
void tst_PreviewBoxEditing::overlayHoverCursorAndScaleStep()
{
    PreviewBoxRig& rig = *m_rig;
    QSignalSpy rects(&rig.manager(), &YWPlayerManager::emitWatermarkRectChange);
    QSignalSpy settings(&rig.manager(), &YWPlayerManager::emitWatermarkSettingChange);
    setOverlay(overlay());
    QCOMPARE(rects.count(), 1);
    const VEWatermarkSettings measured = rects.at(0).at(0).value<VEWatermarkSettings>();
    QVERIFY(measured.text.boxWidth > 0.05 && measured.text.boxHeight > 0.02);
    const QRect box = measuredTextBox();
    QWidget* frame = rig.overlayFrame();

    // The zones of the text box, each from a spot with another cursor.
    const QList<QPair<QPoint, Qt::CursorShape>> zones = {
        { box.topLeft(), Qt::SizeFDiagCursor }, { box.bottomLeft(), Qt::SizeBDiagCursor },
        { QPoint(box.left() - 3, box.center().y()), Qt::SizeHorCursor }, { box.topRight(), Qt::SizeBDiagCursor },
        { box.bottomRight(), Qt::SizeFDiagCursor }, { QPoint(box.right() + 3, box.center().y()), Qt::SizeHorCursor },
        { QPoint(box.center().x(), box.top() - 3), Qt::SizeVerCursor },
        { QPoint(box.center().x(), box.bottom() + 3), Qt::SizeVerCursor }, { box.center(), Qt::SizeAllCursor },
        { QPoint(box.right() + 30, box.bottom() + 30), Qt::ArrowCursor },
    };
    // Points 3 pixels outside an edge lie within its 4-pixel grab zone. The pointer starts in the
    // middle of the box, or far away when the middle itself is tested, so a cursor left from
    // before cannot pass.
    for (const auto& zone : zones) {
        rig.move(frame, zone.second == Qt::SizeAllCursor ? QPoint(470, 260) : box.center());
        rig.move(frame, zone.first);
        QCOMPARE(frame->cursor().shape(), zone.second);
    }
    QCOMPARE(settings.count(), 0);

    // The right edge dragged by half the box's width: the scale goes from 100 to 150.
    const int distance = qRound(measured.text.boxWidth * 480 / 2);
    const QPoint from(box.right(), box.center().y());
    rects.clear();
    const QImage before = rig.previewPicture();
    rig.press(frame, from);
    QCOMPARE(frame->cursor().shape(), Qt::SizeHorCursor);
    rig.move(frame, from + QPoint(distance, 0));
    QCOMPARE(settings.count(), 1);
    const VEWatermarkSettings step = settings.at(0).at(0).value<VEWatermarkSettings>();
    // The distance is rounded to whole pixels, so the scale can miss 150 a little: for a box 101
    // pixels wide, 51 pixels give about 150.5. The vertical scale and the position stay, as only
    // the right edge moved.
    QVERIFY2(qAbs(step.text.scaleX - 150) <= 1, qPrintable(QString::number(step.text.scaleX)));
    QCOMPARE(step.text.scaleY, 100);
    QCOMPARE(step.text.posX, measured.text.posX);
    QCOMPARE(settings.at(0).at(1).toInt(), 0);
    // The player measured the larger box and reported it.
    QCOMPARE(rects.count(), 1);
    const double grown = rects.at(0).at(0).value<VEWatermarkSettings>().text.boxWidth / measured.text.boxWidth;
    QVERIFY2(grown > 1.3 && grown < 1.7, qPrintable(QString::number(grown)));
    QTRY_VERIFY_WITH_TIMEOUT(rig.previewPicture() != before, TestWait::kMs);
    rig.release(frame, from + QPoint(distance, 0));
    // The release applies and measures once more; the drag is over.
    QVERIFY(rects.count() >= 2);
    rig.move(frame, from + QPoint(distance + 10, 0));
    QCOMPARE(settings.count(), 1);
}

// The text is on top by default. Pressing the picture is enough to bring the picture to the front,
// which shows as a layerTopmost of 0 in the text before the pointer has moved.
void tst_PreviewBoxEditing::imagePressUnderTopmostTextTakesTheImage()
{
    PreviewBoxRig& rig = *m_rig;
    QSignalSpy settings(&rig.manager(), &YWPlayerManager::emitWatermarkSettingChange);
    setOverlay(overlay());
    VEWatermarkSettings current;
    int slot = -1;
    rig.manager().getCurrentWatermarkSettings(current, slot);
    QCOMPARE(current.text.layerTopmost, 1);
    QVERIFY(current.image.boxWidth > 0.02);
    const QRect element = rig.preview()->getVideoElementRect();
    const QPoint centre(int((current.image.posX + current.image.boxWidth / 2) * element.width()),
        int((current.image.posY + current.image.boxHeight / 2) * element.height()));
    // The last check, that this spot is no longer red, would mean nothing if the picture had not
    // been drawn here first.
    QTRY_VERIFY_WITH_TIMEOUT(isRed(rig.previewPicture().pixel(centre)), TestWait::kMs);

    rig.press(rig.overlayFrame(), centre);
    QCOMPARE(rig.overlayFrame()->cursor().shape(), Qt::SizeAllCursor);
    rig.manager().getCurrentWatermarkSettings(current, slot);
    QCOMPARE(current.text.layerTopmost, 0);
    // Moved by 0.1 of the picture each way.
    rig.move(rig.overlayFrame(), centre + QPoint(48, 27));
    rig.release(rig.overlayFrame(), centre + QPoint(48, 27));
    QCOMPARE(settings.count(), 1);
    const VEWatermarkSettings step = settings.at(0).at(0).value<VEWatermarkSettings>();
    QVERIFY(qAbs(step.image.posX - (current.image.posX + 0.1)) < 1e-6);
    QVERIFY(qAbs(step.image.posY - (current.image.posY + 0.1)) < 1e-6);
    QCOMPARE(step.image.scaleX, 400);
    QCOMPARE(step.text.posX, current.text.posX);
    // The preview shows the picture at its new place.
    QTRY_VERIFY_WITH_TIMEOUT(isRed(rig.previewPicture().pixel(centre + QPoint(48, 27))), TestWait::kMs);
    QVERIFY(!isRed(rig.previewPicture().pixel(centre)));
}

// Writing slot 2 leaves the player's selection there. If the move did not go back to slot 0, the
// middle of the first text would count as empty ground and show the arrow.
void tst_PreviewBoxEditing::overlayMoveSelectsTheEditedSlot()
{
    PreviewBoxRig& rig = *m_rig;
    setOverlay(overlay());
    const QRect box = measuredTextBox();
    // Another slot's text elsewhere becomes the player's selected slot.
    VEWatermarkSettings frameOverlay;
    frameOverlay.text.text = "FRAME PACK";
    frameOverlay.text.posX = 0.6;
    frameOverlay.text.posY = 0.85;
    rig.manager().setWatermarkSettingsSource(frameOverlay, 2);
    // A move measures the edited slot again: its text box answers under the pointer.
    rig.move(rig.overlayFrame(), QPoint(470, 10));
    rig.move(rig.overlayFrame(), box.center());
    QCOMPARE(rig.overlayFrame()->cursor().shape(), Qt::SizeAllCursor);
    rig.manager().setWatermarkSettingsSource(VEWatermarkSettings(), 2);
}

// With the border off for both elements, a press in the middle of the text starts nothing. For the
// second half the borders are on again, so there the missing window is what stops the drag.
void tst_PreviewBoxEditing::overlayWithoutBorderCannotBeGrabbed()
{
    PreviewBoxRig& rig = *m_rig;
    VEWatermarkSettings w = overlay();
    w.text.border = 0;
    w.image.border = 0;
    setOverlay(w);
    QSignalSpy settings(&rig.manager(), &YWPlayerManager::emitWatermarkSettingChange);
    VEWatermarkSettings current;
    int slot = -1;
    rig.manager().getCurrentWatermarkSettings(current, slot);
    const QPoint centre(int((current.text.posX + current.text.boxWidth / 2) * 480),
        int((current.text.posY + current.text.boxHeight / 2) * 270));
    rig.press(rig.overlayFrame(), centre);
    rig.move(rig.overlayFrame(), centre + QPoint(40, 0));
    rig.release(rig.overlayFrame(), centre + QPoint(40, 0));
    QCOMPARE(settings.count(), 0);
    // Without the preview window no press grabs either.
    setOverlay(overlay());
    rig.manager().setMediaPreviewWindow(nullptr);
    rig.press(rig.overlayFrame(), centre);
    rig.move(rig.overlayFrame(), centre + QPoint(40, 0));
    rig.release(rig.overlayFrame(), centre + QPoint(40, 0));
    rig.manager().setMediaPreviewWindow(rig.preview());
    QCOMPARE(settings.count(), 0);
}

// The red picture lies inside the text's box, both drawn; a press on the picture's middle, where the two
// boxes overlap, and a drag take one of them: the topmost that shows something, else the topmost.
void tst_PreviewBoxEditing::overlappingBoxesTakeTheOneThatShows_data()
{
    // An alpha of 0 hides an element but leaves its box, so the order alone does not decide. A
    // text on top with alpha 0 gives way to a picture with 255; with both at 0 nothing shows, and
    // the press goes to the topmost after all, here the text.
    QTest::addColumn<int>("textAlpha");
    QTest::addColumn<int>("imageAlpha");
    QTest::addColumn<bool>("textOnTop");
    QTest::addColumn<bool>("textDropped"); // the record's text emptied, the player's left as it was
    QTest::addColumn<QString>("taken");
    QTest::newRow("text over the picture") << 255 << 255 << true << false << "text";
    QTest::newRow("picture over the text") << 255 << 255 << false << false << "image";
    QTest::newRow("transparent text over the picture") << 0 << 255 << true << false << "image";
    QTest::newRow("transparent picture over the text") << 255 << 0 << false << false << "text";
    QTest::newRow("both transparent: the topmost") << 0 << 0 << true << false << "text";
    QTest::newRow("emptied text over the picture") << 255 << 255 << true << true << "image";
}

void tst_PreviewBoxEditing::overlappingBoxesTakeTheOneThatShows()
{
    QFETCH(int, textAlpha);
    QFETCH(int, imageAlpha);
    QFETCH(bool, textOnTop);
    QFETCH(bool, textDropped);
    QFETCH(QString, taken);
    PreviewBoxRig& rig = *m_rig;
    VEWatermarkSettings w = overlay();
    // A shift of 0.01 from the text's corner puts the picture inside the text's box. The checks
    // below ask for at least 6 pixels from the pressed point to the edges of both boxes, beyond
    // their 4-pixel resize zones.
    w.image.posX = w.text.posX + 0.01;
    w.image.posY = w.text.posY + 0.01;
    w.image.scaleX = w.image.scaleY = 300;
    w.text.alpha = textAlpha;
    w.image.alpha = imageAlpha;
    w.text.layerTopmost = textOnTop ? 1 : 0;
    setOverlay(w);
    VEWatermarkSettings current;
    int slot = -1;
    rig.manager().getCurrentWatermarkSettings(current, slot);
    const QRect element = rig.preview()->getVideoElementRect();
    const QPoint centre(int((current.image.posX + current.image.boxWidth / 2) * element.width()),
        int((current.image.posY + current.image.boxHeight / 2) * element.height()));
    // Well inside both boxes, away from their edges' resize zones.
    QVERIFY(measuredTextBox().adjusted(6, 6, -6, -6).contains(centre));
    QVERIFY(current.image.boxWidth * element.width() > 12 && current.image.boxHeight * element.height() > 12);
    if (textDropped) {
        // As a reset that leaves the player's sources: the record has no text, the player still measures one.
        VEWatermarkSettings dropped = current;
        dropped.text.text.clear();
        rig.manager().setCurrentWatermarkSettingsNotSource(dropped, 0, false);
        rig.manager().getCurrentWatermarkSettings(current, slot);
    }

    QSignalSpy settings(&rig.manager(), &YWPlayerManager::emitWatermarkSettingChange);
    rig.move(rig.overlayFrame(), centre);
    QCOMPARE(rig.overlayFrame()->cursor().shape(), Qt::SizeAllCursor);
    rig.press(rig.overlayFrame(), centre);
    rig.move(rig.overlayFrame(), centre + QPoint(24, 27));
    rig.release(rig.overlayFrame(), centre + QPoint(24, 27));
    QCOMPARE(settings.count(), 1);
    const VEWatermarkSettings step = settings.at(0).at(0).value<VEWatermarkSettings>();
    // 24 of 480 pixels are 0.05 and 27 of 270 are 0.1. Just one of the two flags may be set: both
    // would mean that the drag moved both elements, none that it moved neither by the right
    // amount.
    const bool textMoved = qAbs(step.text.posX - (current.text.posX + 0.05)) < 1e-6
        && qAbs(step.text.posY - (current.text.posY + 0.1)) < 1e-6;
    const bool imageMoved = qAbs(step.image.posX - (current.image.posX + 0.05)) < 1e-6
        && qAbs(step.image.posY - (current.image.posY + 0.1)) < 1e-6;
    QVERIFY2(textMoved != imageMoved,
        qPrintable(QString("text moved %1, picture moved %2").arg(textMoved).arg(imageMoved)));
    QCOMPARE(textMoved ? QString("text") : QString("image"), taken);
    // Neither moves the other.
    if (textMoved)
        QCOMPARE(step.image.posX, current.image.posX);
    else
        QCOMPARE(step.text.posX, current.text.posX);
    setOverlay(VEWatermarkSettings());
}

// A transparent text dragged across the drawn picture: every step moves the text, none is taken by the
// picture the pointer passes over.
void tst_PreviewBoxEditing::dragKeepsItsBoxOverTheOther()
{
    PreviewBoxRig& rig = *m_rig;
    VEWatermarkSettings w = overlay();
    // Over the visible picture a text with alpha 0 would lose a press. A drag that chose its box
    // anew on each move would therefore switch to the picture on reaching it.
    w.text.alpha = 0;
    w.image.posX = 0.7;
    w.image.posY = w.text.posY;
    w.image.scaleX = w.image.scaleY = 600;
    setOverlay(w);
    VEWatermarkSettings current;
    int slot = -1;
    rig.manager().getCurrentWatermarkSettings(current, slot);
    const QPoint from = measuredTextBox().center();
    const QRect element = rig.preview()->getVideoElementRect();
    const QPoint over(int((current.image.posX + current.image.boxWidth / 2) * element.width()), from.y());
    QVERIFY(over.x() > measuredTextBox().right() + 10);

    QSignalSpy settings(&rig.manager(), &YWPlayerManager::emitWatermarkSettingChange);
    rig.move(rig.overlayFrame(), from);
    rig.press(rig.overlayFrame(), from);
    // Multiplies before it divides, so the rounding of one step is not carried into the next, and
    // the fourth lands exactly on the target.
    for (int step = 1; step <= 4; ++step)
        rig.move(rig.overlayFrame(), from + (over - from) * step / 4);
    rig.release(rig.overlayFrame(), over);
    // One record for each move and none from the release. The last one holds the whole way from
    // the press, not just the last quarter.
    QCOMPARE(settings.count(), 4);
    const VEWatermarkSettings last = settings.at(3).at(0).value<VEWatermarkSettings>();
    QVERIFY2(
        qAbs(last.text.posX - (current.text.posX + double(over.x() - from.x()) / element.width())) < 1e-6,
        qPrintable(QString::number(last.text.posX)));
    QCOMPARE(last.image.posX, current.image.posX);
    setOverlay(VEWatermarkSettings());
}

// The frames are widgets with cursors, so the tests need the full application object that this
// macro sets up.
QTEST_MAIN(tst_PreviewBoxEditing)
#include "tst_PreviewBoxEditing.moc"
