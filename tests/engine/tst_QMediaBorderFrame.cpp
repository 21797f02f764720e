/*
 * Checks the dashed box that marks a rectangle over the video, from the drawing routine through
 * the box widget to the transparent frame that owns the boxes. A generated sprite whose pixel
 * colours encode their coordinates is the shared reference: helpers compare a rendered image with
 * it piece by piece, using tables of where the pieces belong on a 100 x 50 box. initTestCase
 * writes that sprite to a temporary file, which the widget tests load by path. Later tests place
 * boxes through the frame, try indexes outside its list, delete it and send it mouse events.
 */
#include "DashedBoxPainter.h"
#include "QMediaBorderFrame.h"
#include "QMediaDashedFrame.h"
#include "TestWait.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The mouse signals carry the event itself; the spies need the pointer type.
Q_DECLARE_METATYPE(QMouseEvent*)

namespace {

// A 20 x 20 sprite whose every pixel names its own place, so a drawn pixel tells where it was cut from.
QColor spriteColour(int x, int y)
{
    // x and y run from 0 to 19, so red and green run from 5 to 195. Neighbouring pixels differ by
    // 10, which makes a shift by one pixel visible, and no sprite colour can pass for the white of
    // an edge dot.
    return QColor(10 * x + 5, 10 * y + 5, 128);
}

// Fills blocks of ratio x ratio stored pixels with one colour, so both ratios show the same 20 x
// 20 picture in logical pixels. At ratio 2, stored pixels 14 and 15 both take the colour of
// logical pixel 7.
QImage testSprite(int ratio)
{
    QImage image(20 * ratio, 20 * ratio, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, spriteColour(x / ratio, y / ratio));
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage renderBox(QWidget& box)
{
    QImage image = blank(box.size());
    // DrawChildren without DrawWindowBackground leaves out the widget's background, so pixels its
    // paint code doesn't touch keep alpha 0. render() paints at once, even off screen, and counts
    // as a paint request for the delay test.
    box.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

struct Piece
{
    const char* name;
    // Place in the box. A 6-pixel middle handle starts at (100 - 6) / 2 = 47 across or (50 - 6) /
    // 2 = 22 down; a right or bottom one at 100 - 6 = 94 or 50 - 6 = 44.
    QPoint at;
    QPoint from;
    int size;
};

// A 100 x 50 box with a 20 x 20 sprite.
const Piece kHandles[] = {
    { "top left", { 0, 0 }, { 0, 0 }, 6 },
    { "top middle", { 47, 0 }, { 7, 0 }, 6 },
    { "top right", { 94, 0 }, { 14, 0 }, 6 },
    { "middle left", { 0, 22 }, { 0, 7 }, 6 },
    { "middle right", { 94, 22 }, { 14, 7 }, 6 },
    { "bottom left", { 0, 44 }, { 0, 14 }, 6 },
    { "bottom middle", { 47, 44 }, { 7, 14 }, 6 },
    { "bottom right", { 94, 44 }, { 14, 14 }, 6 },
};
// Centred in both: (100 - 16) / 2 = 42 and (50 - 16) / 2 = 17 in the box, (20 - 16) / 2 = 2 in the
// sprite.
const Piece kCentre = { "centre mark", { 42, 17 }, { 2, 2 }, 16 };

// Compares a piece's inside (its rim may be crossed by the dotted edges) with the sprite region.
QString pieceMismatch(const QImage& image, const Piece& piece)
{
    // Offsets 1 to size - 2 skip the rim: 4 x 4 pixels of a handle are compared, 14 x 14 of the
    // centre mark. For the bottom right handle the first one is box pixel (95, 45), which must
    // have the colour of sprite pixel (15, 15), that is (155, 155, 128).
    for (int dy = 1; dy < piece.size - 1; ++dy) {
        for (int dx = 1; dx < piece.size - 1; ++dx) {
            const QColor got = image.pixelColor(piece.at.x() + dx, piece.at.y() + dy);
            const QColor want = spriteColour(piece.from.x() + dx, piece.from.y() + dy);
            if (got != want)
                return QStringLiteral("%1 at +%2,+%3: %4 instead of %5")
                    .arg(piece.name).arg(dx).arg(dy).arg(got.name(QColor::HexArgb), want.name(QColor::HexArgb));
        }
    }
    return QString();
}

bool pieceEmpty(const QImage& image, const Piece& piece)
{
    for (int dy = 1; dy < piece.size - 1; ++dy)
        for (int dx = 1; dx < piece.size - 1; ++dx)
            if (qAlpha(image.pixel(piece.at.x() + dx, piece.at.y() + dy)) != 0)
                return false;
    return true;
}

// Whether some pixel on the line from a to b (one axis fixed) is opaque white: a dot of the edge.
bool hasDot(const QImage& image, QPoint a, QPoint b)
{
    // Both ends belong to the line, and a must not lie right of or below b, or no pixel is looked
    // at. One white pixel is enough, so the spacing and phase of the dots stay open.
    for (int y = a.y(); y <= b.y(); ++y)
        for (int x = a.x(); x <= b.x(); ++x)
            if (image.pixelColor(x, y) == QColor(255, 255, 255))
                return true;
    return false;
}

// The eight edges of a 100 x 50 box, away from the handles they join.
bool allEdgesDotted(const QImage& image)
{
    // The spans lie between the handles, which cover 0-5, 47-52 and 94-99 across and 0-5, 22-27
    // and 44-49 down. Searching them separately catches an edge that is dotted on just one side of
    // its middle handle.
    return hasDot(image, { 7, 0 }, { 46, 0 }) && hasDot(image, { 54, 0 }, { 93, 0 })
        && hasDot(image, { 99, 7 }, { 99, 21 }) && hasDot(image, { 99, 29 }, { 99, 43 })
        && hasDot(image, { 0, 7 }, { 0, 21 }) && hasDot(image, { 0, 29 }, { 0, 43 })
        && hasDot(image, { 7, 49 }, { 46, 49 }) && hasDot(image, { 54, 49 }, { 93, 49 });
}

} // namespace

class tst_QMediaBorderFrame : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_spritePath;

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QMouseEvent*>();
        QVERIFY(m_dir.isValid());
        // Skin files are read at device-pixel ratio 2: a 20 x 20 sprite is stored as 40 x 40.
        QImage file = testSprite(2);
        // Changes the ratio mark alone; the stored pixels stay 40 x 40, the size centreMarkSwitch
        // expects back.
        file.setDevicePixelRatio(1);
        m_spritePath = m_dir.filePath("sprite.png");
        QVERIFY(file.save(m_spritePath));
    }

    // The drawing table on a 100 x 50 box, with a plain sprite and with a skin image at ratio 2.
    void boxDrawing_data()
    {
        QTest::addColumn<int>("ratio");
        QTest::addColumn<bool>("centre");
        QTest::newRow("ratio 1, centre mark") << 1 << true;
        QTest::newRow("ratio 2, centre mark") << 2 << true;
        QTest::newRow("ratio 1, no centre mark") << 1 << false;
    }

    // Both ratios are held against the same tables: the target has ratio 1, so a sprite at ratio 2
    // has to be scaled down, and its one-colour 2 x 2 blocks give back the plain sprite's pixels.
    void boxDrawing()
    {
        QFETCH(int, ratio);
        QFETCH(bool, centre);
        QImage image = blank(QSize(100, 50));
        {
            QPainter painter(&image);
            DashedBoxPainter::paint(painter, image.size(), testSprite(ratio), centre);
        }
        for (const Piece& piece : kHandles) {
            const QString mismatch = pieceMismatch(image, piece);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        }
        if (centre) {
            const QString mismatch = pieceMismatch(image, kCentre);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        } else {
            QVERIFY(pieceEmpty(image, kCentre));
        }
        QVERIFY(allEdgesDotted(image));
        // The box's inside stays clear.
        QCOMPARE(qAlpha(image.pixel(30, 10)), 0);
        QCOMPARE(qAlpha(image.pixel(70, 40)), 0);
    }

    void missingSpriteStillDrawsTheEdges()
    {
        QImage image = blank(QSize(100, 50));
        {
            QPainter painter(&image);
            // The centre mark is asked for, yet a null image has nothing to cut from: handles and
            // mark stay away while the edges, which don't come from the sprite, are still drawn.
            DashedBoxPainter::paint(painter, image.size(), QImage(), true);
        }
        QVERIFY(allEdgesDotted(image));
        for (const Piece& piece : kHandles)
            QVERIFY2(pieceEmpty(image, piece), piece.name);
        QVERIFY(pieceEmpty(image, kCentre));
    }

    // Nothing is drawn before the first tick of the delay, 50 ms after the first paint request; the second
    // tick stops the timer. Hiding the box starts the wait over.
    void delayedFirstPaint()
    {
        // The parent stays off screen at first, so only the renders below ask for paints.
        QWidget parent;
        parent.resize(200, 100);
        QMediaDashedFrame* box = new QMediaDashedFrame(&parent);
        box->setImage(m_spritePath);
        box->setGeometry(10, 10, 100, 50);
        QCOMPARE(box->paintCount(), 0);
        QVERIFY(!box->delayRunning());

        for (int round = 0; round < 2; ++round) {
            QElapsedTimer clock;
            clock.start();
            QImage image = renderBox(*box);
            QVERIFY(pieceEmpty(image, kHandles[0]));
            QVERIFY(pieceEmpty(image, kCentre));
            QVERIFY(!hasDot(image, { 7, 0 }, { 46, 0 }));
            QVERIFY(box->delayRunning());
            QTRY_VERIFY_WITH_TIMEOUT(box->paintCount() >= 1, TestWait::kMs);
            // The clock starts before the paint request, so the whole delay lies inside it; 45
            // leaves 5 ms for timer inaccuracy.
            QVERIFY2(clock.elapsed() >= 45, qPrintable(QString::number(clock.elapsed())));
            image = renderBox(*box);
            QVERIFY(pieceMismatch(image, kHandles[7]).isEmpty());
            QVERIFY(pieceMismatch(image, kCentre).isEmpty());
            QVERIFY(allEdgesDotted(image));
            QTRY_VERIFY_WITH_TIMEOUT(!box->delayRunning(), TestWait::kMs);
            QCOMPARE(box->paintCount(), 2);
            // A hide starts the wait over.
            box->hide();
            QCOMPARE(box->paintCount(), 0);
            QVERIFY(!box->delayRunning());
            // Takes back the explicit hide; otherwise the box would stay hidden when the parent is
            // shown below.
            box->show();
        }

        // On screen: hiding the parent does not reset the box; hiding the box does, and no tick counts
        // while it is hidden.
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent, TestWait::kMs));
        QTRY_COMPARE_WITH_TIMEOUT(box->paintCount(), 2, TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(!box->delayRunning(), TestWait::kMs);
        // Qt sends a hide event to visible children too when their parent is hidden, so the box
        // has to tell that apart from its own hide to keep its count at 2.
        parent.hide();
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent, TestWait::kMs));
        QCOMPARE(box->paintCount(), 2);
        box->hide();
        QCOMPARE(box->paintCount(), 0);
        QVERIFY(!box->delayRunning());
    }

    void centreMarkSwitch()
    {
        QMediaDashedFrame box;
        QVERIFY(box.centerImageShown());
        QVERIFY(box.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(box.hasMouseTracking());
        QVERIFY(!box.sprite());
        box.showCenterImage(false);
        QVERIFY(!box.centerImageShown());
        // A path that can't be read still leaves a sprite object, holding a null image, which
        // differs from the state before setImage.
        box.setImage(QStringLiteral("/nonexistent/bg_border_line.png"));
        QVERIFY(box.sprite());
        QVERIFY(box.sprite()->isNull());
        box.setImage(m_spritePath);
        // size() counts stored pixels: 40 x 40 in the file, 20 x 20 when drawn at ratio 2.
        QCOMPARE(box.sprite()->size(), QSize(40, 40));
    }

    void frameDefaults()
    {
        QMediaBorderFrame frame;
        QVERIFY(frame.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(frame.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(frame.hasMouseTracking());
        QVERIFY(!frame.cropBox());
        QVERIFY(frame.boxes().isEmpty());
        QVERIFY(frame.getVideoDashedFrame().isNull());
        QVERIFY(frame.spritePath().endsWith(QStringLiteral("/Resources/VEditSource/bg_border_line.png")));
        // The built resource folder has the sprite, at its logical 28 x 28.
        QVERIFY2(QFileInfo::exists(frame.spritePath()), qPrintable(frame.spritePath()));
        QCOMPARE(QImage(frame.spritePath()).size(), QSize(56, 56));
    }

    // The second argument of setDashedFrame decides the meaning of the rectangle. With true it
    // becomes the video rectangle and the box covers it; with false it is relative to the video
    // rectangle's top left corner, if one is set.
    void cropBoxPlacement()
    {
        QMediaBorderFrame frame;
        frame.resize(400, 300);
        frame.show();
        // No video rectangle yet: the box gets the rectangle itself.
        frame.setDashedFrame(QRect(10, 20, 100, 50), false);
        QMediaDashedFrame* box = frame.cropBox();
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), &frame);
        QCOMPARE(box->geometry(), QRect(10, 20, 100, 50));
        QVERIFY(box->isVisible());
        QVERIFY(box->centerImageShown());
        QVERIFY(box->sprite() && !box->sprite()->isNull());
        QVERIFY(box->testAttribute(Qt::WA_TransparentForMouseEvents));

        frame.setDashedFrame(QRect(30, 40, 200, 100), true);
        QCOMPARE(frame.cropBox(), box);
        QCOMPARE(frame.getVideoDashedFrame(), QRect(30, 40, 200, 100));
        QCOMPARE(box->geometry(), QRect(30, 40, 200, 100));
        frame.setDashedFrame(QRect(5, 6, 50, 60), false);
        // Offset by the video rectangle's corner: 30 + 5 = 35 and 40 + 6 = 46, with the size
        // unchanged.
        QCOMPARE(box->geometry(), QRect(35, 46, 50, 60));
        frame.setVideoDashedFrame(QRect());
        frame.setDashedFrame(QRect(5, 6, 50, 60), false);
        QCOMPARE(box->geometry(), QRect(5, 6, 50, 60));
        frame.setDashedFrameRect(box, QRect(1, 2, 30, 40));
        QCOMPARE(box->geometry(), QRect(1, 2, 30, 40));
        frame.setDashedFrameRect(nullptr, QRect(1, 2, 30, 40));
    }

    void watermarkBoxes()
    {
        QMediaBorderFrame frame;
        frame.resize(400, 300);
        frame.addDashFrameItem(QRect(10, 10, 80, 40));
        frame.addDashFrameItem(QRect(100, 100, 60, 30));
        QCOMPARE(frame.boxes().count(), 2);
        for (QMediaDashedFrame* box : frame.boxes()) {
            QCOMPARE(box->parentWidget(), &frame);
            QVERIFY(!box->centerImageShown());
            QVERIFY(box->testAttribute(Qt::WA_TransparentForMouseEvents));
            QVERIFY(box->sprite() && !box->sprite()->isNull());
        }
        QCOMPARE(frame.boxes().at(1)->geometry(), QRect(100, 100, 60, 30));
        // Visibility follows the frame until set.
        frame.show();
        QVERIFY(frame.boxes().at(0)->isVisible());
        QVERIFY(frame.boxes().at(1)->isVisible());
        frame.setDashFrameItemShow(1, false);
        QVERIFY(!frame.boxes().at(1)->isVisible());
        frame.setDashFrameItemForList(QRect(1, 2, 3, 4), 0);
        QCOMPARE(frame.boxes().at(0)->geometry(), QRect(1, 2, 3, 4));
    }

    void boxIndexesOutsideTheList_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("count") << 2;
        QTest::newRow("99") << 99;
        QTest::newRow("INT_MIN") << std::numeric_limits<int>::min();
    }

    void boxIndexesOutsideTheList()
    {
        QFETCH(int, index);
        QMediaBorderFrame frame;
        frame.resize(400, 300);
        frame.addDashFrameItem(QRect(10, 10, 80, 40));
        frame.addDashFrameItem(QRect(100, 100, 60, 30));
        frame.show();
        // One box shown and one hidden put both states to the test. An index wrongly clamped to a
        // real box would also show up as a 5 x 5 geometry.
        frame.setDashFrameItemShow(1, false);
        QVERIFY(!frame.isValid(index));
        frame.setDashFrameItemShow(index, true);
        frame.setDashFrameItemShow(index, false);
        frame.setDashFrameItemForList(QRect(0, 0, 5, 5), index);
        QVERIFY(frame.boxes().at(0)->isVisible());
        QVERIFY(!frame.boxes().at(1)->isVisible());
        QCOMPARE(frame.boxes().at(0)->geometry(), QRect(10, 10, 80, 40));
        QCOMPARE(frame.boxes().at(1)->geometry(), QRect(100, 100, 60, 30));
        QVERIFY(frame.isValid(0));
        QVERIFY(frame.isValid(1));
    }

    void destructorDeletesEveryBox()
    {
        auto* frame = new QMediaBorderFrame;
        frame->setDashedFrame(QRect(0, 0, 10, 10), false);
        frame->addDashFrameItem(QRect(0, 0, 10, 10));
        frame->addDashFrameItem(QRect(0, 0, 10, 10));
        // A QPointer turns null when its object is destroyed, so it can be asked after the delete,
        // where a plain pointer would dangle.
        QPointer<QMediaDashedFrame> crop = frame->cropBox();
        QPointer<QMediaDashedFrame> first = frame->boxes().at(0);
        QPointer<QMediaDashedFrame> second = frame->boxes().at(1);
        delete frame;
        QVERIFY(!crop && !first && !second);
    }

    // Each handler passes the very event on; a double click emits nothing and moves nothing.
    void mouseEventsPassUnchanged()
    {
        QMediaBorderFrame frame;
        frame.resize(300, 200);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame, TestWait::kMs));
        QSignalSpy press(&frame, &QMediaBorderFrame::emitMousePressEvent);
        QSignalSpy move(&frame, &QMediaBorderFrame::emitMouseMoveEvent);
        QSignalSpy release(&frame, &QMediaBorderFrame::emitMouseReleaseEvent);
        // Holds addresses, not copies, so the comparison below fails for a copied event even with
        // equal contents. They stay valid because the events live on this function's stack and
        // sendEvent returns after the handlers have run.
        QList<QMouseEvent*> seen;
        auto record = [&](QMouseEvent* e) { seen.append(e); };
        connect(&frame, &QMediaBorderFrame::emitMousePressEvent, this, record);
        connect(&frame, &QMediaBorderFrame::emitMouseMoveEvent, this, record);
        connect(&frame, &QMediaBorderFrame::emitMouseReleaseEvent, this, record);

        QMouseEvent down(QEvent::MouseButtonPress, QPointF(12, 34), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        QMouseEvent drag(QEvent::MouseMove, QPointF(50, 60), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(51, 61), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &down);
        QApplication::sendEvent(&frame, &drag);
        QApplication::sendEvent(&frame, &up);
        QCOMPARE(seen, (QList<QMouseEvent*> { &down, &drag, &up }));
        QCOMPARE(press.count(), 1);
        QCOMPARE(move.count(), 1);
        QCOMPARE(release.count(), 1);
        // QWidget's own press handler ignores the event, so an accepted press shows that the frame
        // handled it itself.
        QVERIFY(down.isAccepted());

        const QRect before = frame.geometry();
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(150, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &twice);
        QCOMPARE(seen.count(), 3);
        QCOMPARE(frame.geometry(), before);
        QVERIFY(!frame.isMaximized());
    }

    // Real mouse input over the crop box reaches the frame in frame coordinates; the frame leaves the
    // cursor the player set alone, also on its edges.
    void mouseOverTheCropBox()
    {
        QMediaBorderFrame frame;
        frame.resize(300, 200);
        frame.setDashedFrame(QRect(50, 50, 100, 60), false);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame, TestWait::kMs));
        frame.setCursor(Qt::SizeAllCursor);
        QList<QPoint> presses;
        QList<QPoint> moves;
        connect(&frame, &QMediaBorderFrame::emitMousePressEvent, this, [&](QMouseEvent* e) { presses.append(e->pos()); });
        connect(&frame, &QMediaBorderFrame::emitMouseMoveEvent, this, [&](QMouseEvent* e) { moves.append(e->pos()); });
        // Input sent to the native window goes through Qt's search for the widget under the mouse.
        // Sent straight to the frame, it would skip the crop box and prove nothing about it.
        QWindow* window = frame.windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(60, 70));
        QTest::mouseMove(window, QPoint(1, 1));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(1, 1));
        // Inside the box this point is (10, 20); getting (60, 70) shows that the position is in
        // frame coordinates.
        QCOMPARE(presses, (QList<QPoint> { QPoint(60, 70) }));
        QVERIFY(!moves.isEmpty());
        QCOMPARE(moves.last(), QPoint(1, 1));
        QCOMPARE(frame.cursor().shape(), Qt::SizeAllCursor);
    }

    // The frame covers its area with black at alpha 1 and draws nothing else.
    void framePaint()
    {
        QMediaBorderFrame frame;
        frame.resize(120, 80);
        QImage image = renderBox(frame);
        // Alpha 1 of 255 is next to invisible but not transparent, so the exact value matters. The
        // three points are two opposite corners and the centre.
        QCOMPARE(image.pixelColor(0, 0), QColor(0, 0, 0, 1));
        QCOMPARE(image.pixelColor(60, 40), QColor(0, 0, 0, 1));
        QCOMPARE(image.pixelColor(119, 79), QColor(0, 0, 0, 1));
    }
};

QTEST_MAIN(tst_QMediaBorderFrame)
#include "tst_QMediaBorderFrame.moc"
