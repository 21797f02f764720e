/*
 * Tests a painting mixin that gives a plain widget a background image, an icon, elided text and
 * button states. RectWidget forwards its paint, mouse, enter, leave and change handlers to the
 * mixin's hooks, so an event sent to the widget changes the mixin's state and the next grab shows
 * it. Without a background image nothing is painted, so tests that expect text or icon pixels set
 * one first. In button mode the background is a strip of four cells, and state and check mark
 * together pick the cell and the text colour.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "QYWBaseRectImageDraw.h"

namespace {

// Indexed by cell, in the order normal, hover, pressed, disabled.
const QRgb kCells[4] = { qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(90, 90, 90) };

QImage strip(int width, int height)
{
    QImage img(width, height, QImage::Format_ARGB32);
    // Needs a width that divides by 4, or the last columns index past kCells; 160 gives cells of
    // 40 pixels.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            img.setPixel(x, y, kCells[x / (width / 4)]);
    return img;
}

QImage solid(int width, int height, QRgb colour)
{
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}

// A plain widget painted by the mixin, with the hooks wired as the kit's controls wire them.
class RectWidget : public QWidget, public QYWBaseRectImageDraw
{
public:
    // QWidget is the first base and is built before the mixin, so the mixin gets a pointer to a
    // finished QWidget.
    RectWidget()
        : QYWBaseRectImageDraw(this)
    {
        setAttribute(Qt::WA_DontShowOnScreen);
    }

    QRect lastTextRect;
    QString lastText;

protected:
    // The qualifier is needed: a plain paintEvent(e) would call this override again without end.
    void paintEvent(QPaintEvent* e) override { QYWBaseRectImageDraw::paintEvent(e); }
    void mousePressEvent(QMouseEvent* e) override { mousePressEventDraw(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouseReleaseEventDraw(e); }
    void enterEvent(QEvent* e) override { enterEventDraw(e); }
    void leaveEvent(QEvent* e) override { leaveEventDraw(e); }
    // Change events go on to QWidget as well; the mouse and hover overrides end at the hook.
    void changeEvent(QEvent* e) override
    {
        changeEventDraw(e);
        QWidget::changeEvent(e);
    }
};

void press(QWidget* w, Qt::MouseButton button, QEvent::Type type = QEvent::MouseButtonPress)
{
    QMouseEvent ev(type, QPointF(5, 5), w->mapToGlobal(QPoint(5, 5)), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

QColor at(QWidget& w, int x, int y)
{
    // Each call paints the widget anew, so the colour reflects the state at that moment.
    return QColor(w.grab().toImage().pixel(x, y));
}

} // namespace

class tst_QYWBaseRectImageDraw : public QObject
{
    Q_OBJECT

private slots:
    void textRectangleIsInsetByTheMargins()
    {
        RectWidget w;
        w.resize(100, 24);
        // The corners are inclusive: 100 wide means columns 0 to 99, and the default margin of 1
        // leaves 1 to 98.
        QCOMPARE(w.textRectangle(), QRect(QPoint(1, 1), QPoint(98, 22)));
        w.setDrawTextMargins(5, 0, 22, 0);
        QCOMPARE(w.drawTextMargins(), QMargins(5, 0, 22, 0));
        // Right edge: 99 - 22 = 77.
        QCOMPARE(w.textRectangle(), QRect(QPoint(5, 0), QPoint(77, 23)));
    }

    void longTextIsElidedInsideTheRectangle()
    {
        RectWidget w;
        w.resize(100, 24);
        w.setBackgroundImage(solid(20, 20, qRgb(255, 255, 255)));
        w.setTextColor(Qt::black);
        w.setDrawText(QString(60, QLatin1Char('W')));
        const QImage out = w.grab().toImage();
        // Nothing is drawn in the right margin column or beyond it.
        for (int y = 0; y < 24; ++y)
            QCOMPARE(QColor(out.pixel(99, y)), QColor(Qt::white));
        // Guards against passing with no text at all: the elided text must still reach the middle
        // column.
        bool inked = false;
        for (int y = 0; y < 24; ++y)
            inked |= QColor(out.pixel(50, y)) != QColor(Qt::white);
        QVERIFY(inked);
    }

    void iconIsCentredVertically()
    {
        RectWidget w;
        w.resize(60, 30);
        w.setBackgroundImage(solid(20, 20, qRgb(255, 255, 255)));
        QVERIFY(w.setRectIcon(solid(20, 20, qRgb(255, 0, 0))));
        // Painted once before the icon rectangle is read; 20 pixels at ratio 2 are 10, and (30 -
        // 10) / 2 puts it at y 10.
        w.grab();
        QCOMPARE(w.iconRect(), QRect(0, 10, 10, 10));
        QCOMPARE(at(w, 5, 15), QColor(255, 0, 0));
        QCOMPARE(at(w, 5, 5), QColor(Qt::white));
    }

    void nothingIsPaintedWithoutBackground()
    {
        RectWidget w;
        w.resize(60, 24);
        // Leaves unpainted pixels at alpha 0, which the loop below looks for.
        w.setAttribute(Qt::WA_TranslucentBackground);
        w.setDrawText("text");
        w.setRectIcon(solid(20, 20, qRgb(255, 0, 0)));
        const QImage out = w.grab().toImage();
        QCOMPARE(w.isCustomDraw(), false);
        for (int x = 0; x < 60; x += 3)
            QCOMPARE(qAlpha(out.pixel(x, 12)), 0);
    }

    void missingFilesKeepTheCurrentImages()
    {
        RectWidget w;
        w.setBackgroundImage(solid(20, 20, qRgb(1, 2, 3)));
        w.setRectIcon(solid(8, 8, qRgb(4, 5, 6)));
        QVERIFY(!w.setBackgroundImage(QStringLiteral("/no/such/skin.png")));
        QVERIFY(!w.setRectIcon(QStringLiteral("/no/such/icon.png")));
        // A null image is refused like a missing file.
        QVERIFY(!w.setRectIcon(QImage()));
        QVERIFY(w.isCustomDraw());
        QCOMPARE(w.backgroundImage().pixel(0, 0), qRgb(1, 2, 3));
        QCOMPARE(w.rectIcon().pixel(0, 0), qRgb(4, 5, 6));
        QCOMPARE(w.backgroundImage().devicePixelRatio(), 2.0);
    }

    void imagesAreHeldByValue()
    {
        RectWidget w;
        {
            QImage skin = solid(20, 20, qRgb(10, 20, 30));
            w.setBackgroundImage(skin);
            skin.fill(qRgb(0, 0, 0));
        }
        QCOMPARE(w.backgroundImage().pixel(3, 3), qRgb(10, 20, 30));
    }

    void buttonModeCells_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("cell");
        QTest::newRow("normal") << 0 << false << 0;
        QTest::newRow("hover") << 1 << false << 1;
        QTest::newRow("pressed") << 2 << false << 2;
        QTest::newRow("disabled") << 3 << false << 3;
        // rectState still says 1 here; only the cell and text colour move to 2.
        QTest::newRow("checked while hovered") << 1 << true << 2;
    }

    void buttonModeCells()
    {
        QFETCH(int, state);
        QFETCH(bool, checked);
        QFETCH(int, cell);
        RectWidget w;
        w.resize(40, 20);
        w.setBackgroundImage(strip(160, 40));
        w.setBtnMode(true);
        w.setTextColor(Qt::white, Qt::yellow, Qt::cyan, Qt::gray);
        w.setCheckState(checked);
        // Drive the state through the hooks.
        if (state == 1) {
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(&w, &enter);
        } else if (state == 2) {
            press(&w, Qt::LeftButton);
        } else if (state == 3) {
            w.setEnabled(false);
        }
        QCOMPARE(w.rectState(), state);
        QCOMPARE(at(w, 20, 10), QColor(kCells[cell]));
        QCOMPARE(w.drawTextColor(), w.textColor(cell));
    }

    void stateHooks()
    {
        RectWidget w;
        w.resize(40, 20);
        w.setBackgroundImage(strip(160, 40));
        w.setBtnMode(true);
        // A right press changes nothing.
        QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
            Qt::RightButton, Qt::NoModifier);
        // Called directly to see the return value, which the override discards.
        QCOMPARE(w.mousePressEventDraw(&right), false);
        QCOMPARE(w.rectState(), 0);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&w, &enter);
        QCOMPARE(w.rectState(), 1);
        press(&w, Qt::LeftButton);
        QCOMPARE(w.rectState(), 2);
        // A release always returns to normal, even over the widget.
        press(&w, Qt::LeftButton, QEvent::MouseButtonRelease);
        QCOMPARE(w.rectState(), 0);
        w.setEnabled(false);
        QCOMPARE(w.rectState(), 3);
        QMouseEvent left(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        // Called directly, because QWidget drops mouse events sent to a disabled widget before
        // they reach the override.
        QCOMPARE(w.mousePressEventDraw(&left), false);
        QCOMPARE(w.rectState(), 3);
        w.setEnabled(true);
        QCOMPARE(w.rectState(), 0);
        w.enterEventDraw(&enter);
        w.resetBtnState();
        QCOMPARE(w.rectState(), 0);
    }

    void textColourOutsideButtonMode()
    {
        RectWidget w;
        w.setTextColor(Qt::white, Qt::yellow, Qt::cyan, Qt::gray);
        w.setBtnMode(false);
        w.setCheckState(true);
        // Outside button mode the check mark has no effect: the normal colour is used.
        QCOMPARE(w.drawTextColor(), QColor(Qt::white));
        QCOMPARE(w.currentTextColor(), QColor(Qt::white));
        // One colour fills all four states.
        w.setTextColor(Qt::red);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w.textColor(i), QColor(Qt::red));
    }
};

QTEST_MAIN(tst_QYWBaseRectImageDraw)
#include "tst_QYWBaseRectImageDraw.moc"
