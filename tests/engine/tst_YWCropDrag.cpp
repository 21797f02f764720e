// The crop box's mouse editing on its own: a picture window (not shown) for where the picture lies, a
// plain widget as the frame whose cursor follows, and the crop record; no player and no edit window.
// Which zone a press takes, what a drag does to the record (held at the picture's edges and at the
// minimum size, the aspect kept while pan-scan is on), and when the change is handed on.

#include "QMediaElementWindow.h"
#include "YWBoxDrag.h"
#include "YWBoxEditor.h"
#include "YWCropDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QtTest/QTest>

namespace {

// A 600 x 270 window showing a 16:9 picture: the picture lies at (60, 0) and is 480 x 270, so a tenth of
// it is 48 x 27 pixels. The start box (0.25, 0.25, 0.5, 0.5) has its edges at x 180 and 420, y 67 and 202.
const QRect kElement(60, 0, 480, 270);
const QRectF kStart(0.25, 0.25, 0.5, 0.5);
// The smallest side, in pixels of the picture as shown.
const double kMinPixels = 20;

QMouseEvent mouse(QEvent::Type type, const QPoint& at)
{
    return QMouseEvent(type, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
}

VECropSettings startRecord(bool panScan)
{
    VECropSettings r;
    r.cropX = r.panX = kStart.x();
    r.cropY = r.panY = kStart.y();
    r.cropWidth = r.panWidth = kStart.width();
    r.cropHeight = r.panHeight = kStart.height();
    r.panScan = panScan ? 1 : 0;
    return r;
}

QRectF cropOf(const VECropSettings& r)
{
    return QRectF(r.cropX, r.cropY, r.cropWidth, r.cropHeight);
}

bool near(const QRectF& a, const QRectF& b)
{
    const double e = 1e-9;
    return qAbs(a.x() - b.x()) < e && qAbs(a.y() - b.y()) < e && qAbs(a.width() - b.width()) < e
        && qAbs(a.height() - b.height()) < e;
}

QString text(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class tst_YWCropDrag : public QObject
{
    Q_OBJECT

private:
    // The window and frame every case uses.
    QMediaElementWindow* m_window = nullptr;
    QWidget* m_frame = nullptr;

    YWBoxEditor::Context context() const
    {
        YWBoxEditor::Context c;
        c.window = m_window;
        c.frame = m_frame;
        return c;
    }

private slots:
    void initTestCase()
    {
        m_window = new QMediaElementWindow;
        m_window->resize(600, 270);
        m_window->setVideoElementSize(1920, 1080);
        QCOMPARE(m_window->getVideoElementRect(), kElement);
        m_frame = new QWidget;
    }

    void cleanupTestCase()
    {
        delete m_window;
        delete m_frame;
    }

    void init() { m_frame->unsetCursor(); }

    void drag_data()
    {
        QTest::addColumn<bool>("panScan");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRectF>("expected");
        QTest::addColumn<int>("cursor");

        const int all = Qt::SizeAllCursor;
        const int across = Qt::SizeHorCursor;
        const int diagonal = Qt::SizeFDiagCursor;
        QTest::newRow("inside moves the box")
            << false << QPoint(300, 135) << QPoint(348, 162) << QRectF(0.35, 0.35, 0.5, 0.5) << all;
        QTest::newRow("inside held at the right and bottom edges")
            << false << QPoint(300, 135) << QPoint(900, 600) << QRectF(0.5, 0.5, 0.5, 0.5) << all;
        QTest::newRow("inside held at the left and top edges")
            << false << QPoint(300, 135) << QPoint(-300, -300) << QRectF(0, 0, 0.5, 0.5) << all;
        QTest::newRow("left edge out")
            << false << QPoint(180, 135) << QPoint(132, 135) << QRectF(0.15, 0.25, 0.6, 0.5) << across;
        QTest::newRow("left edge held at the picture's edge")
            << false << QPoint(180, 135) << QPoint(0, 135) << QRectF(0, 0.25, 0.75, 0.5) << across;
        QTest::newRow("right edge crossing the left one keeps the minimum")
            << false << QPoint(420, 135) << QPoint(100, 135) << QRectF(0.25, 0.25, kMinPixels / 480, 0.5)
            << across;
        QTest::newRow("left edge crossing the right one keeps the minimum")
            << false << QPoint(180, 135) << QPoint(500, 135)
            << QRectF(0.75 - kMinPixels / 480, 0.25, kMinPixels / 480, 0.5) << across;
        QTest::newRow("bottom-right corner held at both edges")
            << false << QPoint(420, 202) << QPoint(700, 500) << QRectF(0.25, 0.25, 0.75, 0.75) << diagonal;
        // With pan-scan the box keeps the pressed aspect, anchored at the far side.
        QTest::newRow("pan-scan: right edge keeps the aspect")
            << true << QPoint(420, 135) << QPoint(468, 135) << QRectF(0.25, 0.25, 0.6, 0.6) << across;
        QTest::newRow("pan-scan: corner held at the edges keeps the aspect")
            << true << QPoint(420, 202) << QPoint(700, 500) << QRectF(0.25, 0.25, 0.75, 0.75) << diagonal;
        QTest::newRow("pan-scan: a corner dragged across grows the height too")
            << true << QPoint(420, 202) << QPoint(700, 202) << QRectF(0.25, 0.25, 0.75, 0.75) << diagonal;
        // The short side's 20 pixels set the long side's minimum too: 20 x 480 / 270 whole pixels wide.
        QTest::newRow("pan-scan: the minimum follows the picture's aspect")
            << true << QPoint(420, 135) << QPoint(100, 135) << QRectF(0.25, 0.25, 35.0 / 480, 35.0 / 480)
            << across;
    }

    void drag()
    {
        QFETCH(bool, panScan);
        QFETCH(QPoint, press);
        QFETCH(QPoint, to);
        QFETCH(QRectF, expected);
        QFETCH(int, cursor);

        YWBoxEditor editor;
        VECropSettings record = startRecord(panScan);
        int applied = 0;
        YWCropDrag drag(editor, record, [&] { ++applied; });
        QMouseEvent down = mouse(QEvent::MouseButtonPress, press);
        drag.press(context(), &down);
        QVERIFY(editor.zone(YWBoxEditor::Crop) != YWBoxDrag::None);
        QCOMPARE(int(m_frame->cursor().shape()), cursor);
        QCOMPARE(applied, 0);

        QMouseEvent move = mouse(QEvent::MouseMove, to);
        drag.move(context(), &move);
        QVERIFY2(near(cropOf(record), expected), qPrintable(text(cropOf(record)) + " != " + text(expected)));
        // The pan window follows the crop.
        QVERIFY(near(QRectF(record.panX, record.panY, record.panWidth, record.panHeight), expected));
        QCOMPARE(applied, 1);
        QCOMPARE(int(m_frame->cursor().shape()), cursor);

        // After the release a move only hovers.
        drag.release();
        QCOMPARE(editor.zone(YWBoxEditor::Crop), int(YWBoxDrag::None));
        const VECropSettings released = record;
        QMouseEvent after = mouse(QEvent::MouseMove, press);
        drag.move(context(), &after);
        QVERIFY(released == record);
        QCOMPARE(applied, 1);
    }

    // Moves step from the press, not from the last move: going back to the press point restores the box.
    void movesStepFromThePress()
    {
        YWBoxEditor editor;
        VECropSettings record = startRecord(false);
        int applied = 0;
        YWCropDrag drag(editor, record, [&] { ++applied; });
        QMouseEvent down = mouse(QEvent::MouseButtonPress, QPoint(420, 202));
        drag.press(context(), &down);
        for (const QPoint& p : { QPoint(460, 230), QPoint(100, 20), QPoint(420, 202) }) {
            QMouseEvent move = mouse(QEvent::MouseMove, p);
            drag.move(context(), &move);
        }
        QVERIFY(near(cropOf(record), kStart));
        QCOMPARE(applied, 3);
    }

    // A press that misses the box starts nothing; the hover cursor shows the zone under the pointer.
    void hoverAndMiss_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("cursor");
        QTest::newRow("outside") << QPoint(100, 20) << int(YWBoxDrag::None) << int(Qt::ArrowCursor);
        QTest::newRow("beside the picture")
            << QPoint(20, 135) << int(YWBoxDrag::None) << int(Qt::ArrowCursor);
        QTest::newRow("top-left corner")
            << QPoint(182, 69) << int(YWBoxDrag::TopLeft) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-left corner")
            << QPoint(178, 204) << int(YWBoxDrag::BottomLeft) << int(Qt::SizeBDiagCursor);
        QTest::newRow("top edge") << QPoint(300, 64) << int(YWBoxDrag::Top) << int(Qt::SizeVerCursor);
        QTest::newRow("just past the right edge's reach")
            << QPoint(425, 135) << int(YWBoxDrag::None) << int(Qt::ArrowCursor);
        QTest::newRow("inside") << QPoint(300, 135) << int(YWBoxDrag::Inside) << int(Qt::SizeAllCursor);
    }

    void hoverAndMiss()
    {
        QFETCH(QPoint, at);
        QFETCH(int, zone);
        QFETCH(int, cursor);
        YWBoxEditor editor;
        VECropSettings record = startRecord(false);
        int applied = 0;
        YWCropDrag drag(editor, record, [&] { ++applied; });
        QMouseEvent hover = mouse(QEvent::MouseMove, at);
        drag.move(context(), &hover);
        QCOMPARE(int(m_frame->cursor().shape()), cursor);
        QMouseEvent down = mouse(QEvent::MouseButtonPress, at);
        drag.press(context(), &down);
        QCOMPARE(editor.zone(YWBoxEditor::Crop), zone);
        if (zone != YWBoxDrag::None)
            return;
        QMouseEvent move = mouse(QEvent::MouseMove, at + QPoint(48, 27));
        drag.move(context(), &move);
        QVERIFY(near(cropOf(record), kStart));
        QCOMPARE(applied, 0);
    }

    // Without a picture window, or without an event, nothing happens.
    void withoutWindowNothingHappens()
    {
        YWBoxEditor editor;
        VECropSettings record = startRecord(false);
        int applied = 0;
        YWCropDrag drag(editor, record, [&] { ++applied; });
        YWBoxEditor::Context none;
        none.frame = m_frame;
        QMouseEvent down = mouse(QEvent::MouseButtonPress, QPoint(300, 135));
        drag.press(none, &down);
        QCOMPARE(editor.zone(YWBoxEditor::Crop), int(YWBoxDrag::None));
        drag.press(context(), nullptr);
        QCOMPARE(editor.zone(YWBoxEditor::Crop), int(YWBoxDrag::None));
        drag.press(context(), &down);
        QMouseEvent move = mouse(QEvent::MouseMove, QPoint(348, 162));
        drag.move(none, &move);
        drag.move(context(), nullptr);
        QVERIFY(near(cropOf(record), kStart));
        QCOMPARE(applied, 0);
    }

    // keepAspect reshapes the record to the pressed box's aspect, anchored opposite the dragged zone.
    void keepAspectReturnsToThePressedShape()
    {
        YWBoxEditor editor;
        VECropSettings record = startRecord(false);
        YWCropDrag drag(editor, record, [] {});
        QMouseEvent down = mouse(QEvent::MouseButtonPress, QPoint(420, 135));
        drag.press(context(), &down);
        QMouseEvent move = mouse(QEvent::MouseMove, QPoint(468, 135));
        drag.move(context(), &move);
        QVERIFY(near(cropOf(record), QRectF(0.25, 0.25, 0.6, 0.5)));
        drag.keepAspect();
        QVERIFY2(near(cropOf(record), QRectF(0.25, 0.25, 0.6, 0.6)), qPrintable(text(cropOf(record))));
    }
};

QTEST_MAIN(tst_YWCropDrag)
#include "tst_YWCropDrag.moc"
