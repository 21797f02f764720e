/*
 * Drives the image button through setters and synthetic events and reads the outcome from its
 * state number, its signals and single pixels of a grab. The image is a strip of four cells side
 * by side, one for each state, painted here in solid colours so that one pixel tells which cell
 * was drawn. Only the drag test shows a window; elsewhere grab paints a hidden widget. Strips are
 * given at twice the logical size, so a cell of 100 by 60 pixels makes a button of 50 by 30.
 */
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "QYWBaseButton.h"
#include "TestWait.h"

namespace {

// The index is both the state number and the cell's place in the strip, so tests compare against
// kCells[state].
const QRgb kCells[4] = { qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(90, 90, 90) };

// A four-cell strip of solid colours: normal red, hover green, pressed blue, disabled grey.
QImage strip(int width, int height)
{
    QImage img(width, height, QImage::Format_ARGB32);
    // Width must divide by 4: at 400 a cell is 100 wide and x 399 gives index 3, but at 402 x 400
    // would give index 4, past the table.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            img.setPixel(x, y, kCells[x / (width / 4)]);
    return img;
}

QColor centre(QWidget& w)
{
    const QImage out = w.grab().toImage();
    return QColor(out.pixel(out.width() / 2, out.height() / 2));
}

void send(
    QWidget* w, QEvent::Type type, const QPoint& local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // Sent straight to the widget and handled before sendEvent returns, so the point may lie
    // outside the widget and the state can be read at once.
    QMouseEvent ev(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

} // namespace

class tst_QYWBaseButton : public QObject
{
    Q_OBJECT

private slots:
    void imageSizesTheButton()
    {
        QYWBaseButton b;
        QVERIFY(!b.isCustomDraw());
        QVERIFY(b.setButtonImage(strip(400, 60), true));
        // 400 / 4 cells = 100 pixels, halved by the ratio of 2 to 50; 60 is halved to 30.
        QCOMPARE(b.size(), QSize(50, 30));
        QVERIFY(b.isCustomDraw());
        QCOMPARE(b.buttonImage().devicePixelRatio(), 2.0);
        QCOMPARE(centre(b), QColor(kCells[0]));
    }

    void stateCells_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("cell");
        QTest::newRow("normal") << 0 << 0;
        QTest::newRow("hover") << 1 << 1;
        QTest::newRow("pressed") << 2 << 2;
        QTest::newRow("disabled") << 3 << 3;
    }

    void stateCells()
    {
        QFETCH(int, state);
        QFETCH(int, cell);
        QYWBaseButton b;
        b.setButtonImage(strip(400, 60), true);
        b.setTextColor(Qt::white, Qt::yellow, Qt::cyan, Qt::gray);
        b.setText("x");
        b.setBtnState(state);
        const QImage out = b.grab().toImage();
        // A point near the corner stays clear of the letter, so it shows the bare cell.
        QCOMPARE(QColor(out.pixel(2, 2)), QColor(kCells[cell]));
        QCOMPARE(b.currentDrawColor(), b.textColor(cell));
    }

    void checkedShowsPressedCell()
    {
        QYWBaseButton b;
        b.setButtonImage(strip(400, 60), true);
        b.setTextColor(Qt::white, Qt::yellow, Qt::cyan, Qt::gray);
        b.setCheckable(true);
        b.setChecked(true);
        b.setBtnState(1);
        const QImage out = b.grab().toImage();
        // The button is in state 1, but being checked picks cell 2 and the colour of state 2.
        QCOMPARE(QColor(out.pixel(2, 2)), QColor(kCells[2]));
        QCOMPARE(b.currentDrawColor(), QColor(Qt::cyan));
        // With the static state, the state's own cell is used.
        b.setStaticState(true);
        QCOMPARE(QColor(b.grab().toImage().pixel(2, 2)), QColor(kCells[1]));
    }

    void disableAndEnable()
    {
        QYWBaseButton b;
        b.setButtonImage(strip(400, 60), true);
        b.setEnabled(false);
        QCOMPARE(b.getBtnState(), 3);
        QCOMPARE(QColor(b.grab().toImage().pixel(2, 2)), QColor(kCells[3]));
        b.setEnabled(true);
        QCOMPARE(b.getBtnState(), 0);
        QCOMPARE(QColor(b.grab().toImage().pixel(2, 2)), QColor(kCells[0]));
    }

    void pressDragRelease()
    {
        QWidget window;
        // Owned by window, which deletes it.
        QYWBaseButton* b = new QYWBaseButton(&window);
        b->setButtonImage(strip(400, 60), true);
        b->move(20, 20);
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, TestWait::kMs));
        QSignalSpy down(b, &QYWBaseButton::mouseDown);
        QSignalSpy move(b, &QYWBaseButton::mouseMove);
        QSignalSpy release(b, &QYWBaseButton::mouseRelease);
        QSignalSpy clicked(b, &QAbstractButton::clicked);

        // The right button changes nothing.
        send(b, QEvent::MouseButtonPress, QPoint(10, 5), Qt::RightButton, Qt::RightButton);
        QCOMPARE(down.count(), 0);
        QCOMPARE(b->getBtnState(), 0);
        send(b, QEvent::MouseButtonRelease, QPoint(10, 5), Qt::RightButton, Qt::NoButton);

        send(b, QEvent::MouseButtonPress, QPoint(10, 5), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(down.count(), 1);
        QCOMPARE(down.at(0).at(1).toInt(), 10);
        QCOMPARE(b->getBtnState(), 2);
        // Dragging carries the x of the press, not the current x, also outside the button.
        send(b, QEvent::MouseMove, QPoint(30, 5), Qt::NoButton, Qt::LeftButton);
        send(b, QEvent::MouseMove, QPoint(90, 5), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(move.count(), 2);
        // x 90 is beyond the 50-pixel width, and still the press position 10 is reported.
        QCOMPARE(move.at(1).at(1).toInt(), 10);
        QCOMPARE(b->getBtnState(), 2);
        // Back inside before the release, since QAbstractButton emits clicked only when released
        // over the button.
        send(b, QEvent::MouseMove, QPoint(20, 5), Qt::NoButton, Qt::LeftButton);
        send(b, QEvent::MouseButtonRelease, QPoint(20, 5), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(release.count(), 1);
        QCOMPARE(release.at(0).at(1).toInt(), 10);
        QCOMPARE(clicked.count(), 1);
        // Released over itself, a non-checkable button shows the normal look.
        QCOMPARE(b->getBtnState(), 0);
    }

    void enterAndLeave()
    {
        QYWBaseButton b;
        b.setButtonImage(strip(400, 60), true);
        QSignalSpy enter(&b, &QYWBaseButton::mouseEnter);
        // The hover state is reached by events alone; the real mouse pointer plays no part.
        QEvent e(QEvent::Enter);
        QApplication::sendEvent(&b, &e);
        QCOMPARE(b.getBtnState(), 1);
        QCOMPARE(enter.count(), 1);
        QCOMPARE(b.cursor().shape(), Qt::ArrowCursor);
        QEvent l(QEvent::Leave);
        QApplication::sendEvent(&b, &l);
        QCOMPARE(b.getBtnState(), 0);
    }

    void imageFiles()
    {
        QYWBaseButton b;
        QVERIFY(!b.setButtonImage(QStringLiteral("/nonexistent/button.png"), true));
        QVERIFY(!b.isCustomDraw());

        QTemporaryDir dir;
        const QString good = dir.filePath("good.png");
        QVERIFY(strip(400, 60).save(good));
        QVERIFY(b.setButtonImage(good, true));
        QCOMPARE(b.size(), QSize(50, 30));

        // A file that exists but does not decode is a failure and keeps the image in use.
        const QString bad = dir.filePath("bad.png");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not an image at all");
        f.close();
        QVERIFY(!b.setButtonImage(bad, true));
        QVERIFY(b.isCustomDraw());
        QCOMPARE(QColor(b.grab().toImage().pixel(2, 2)), QColor(kCells[0]));
    }

    void imageIsHeldByValue()
    {
        QYWBaseButton b;
        {
            QImage img = strip(400, 60);
            // The two images share pixels until fill detaches the local one, so only a button that
            // kept a pointer or reference would turn black.
            b.setButtonImage(img, true);
            img.fill(Qt::black); // the caller's image changes or dies; the button keeps its own
        }
        QCOMPARE(QColor(b.grab().toImage().pixel(2, 2)), QColor(kCells[0]));
    }

    void iconIsCentred()
    {
        QYWBaseButton b;
        b.setButtonImage(strip(800, 80), true);
        b.resize(100, 40);
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::white);
        b.setBtnIcon(icon);
        // A corner of -1, -1 asks for centring; the actual rectangle is read after the grab, once
        // the button has painted. The 32-pixel icon is 16 wide at ratio 2, so x is (100 - 16) / 2
        // = 42 and y is (40 - 16) / 2 = 12.
        b.setIconRect(QRect(-1, -1, 0, 0));
        const QImage out = b.grab().toImage();
        QCOMPARE(b.iconRect(), QRect(42, 12, 16, 16));
        QCOMPARE(QColor(out.pixel(50, 20)), QColor(Qt::white));
        QCOMPARE(QColor(out.pixel(40, 20)), QColor(kCells[0]));
    }

    void countBadge_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("7") << 7 << "7";
        QTest::newRow("99") << 99 << "99";
        // 100 is the first count that is capped.
        QTest::newRow("100") << 100 << "99+";
        QTest::newRow("1000") << 1000 << "99+";
    }

    void countBadge()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(QYWBaseButtonDraw::countText(count), text);
    }

    void badgeSitsTopRight()
    {
        QYWBaseButton b;
        // 960 / 4 / 2 = 120 wide and 40 high, which leaves bare cell around the badge to sample.
        b.setButtonImage(strip(960, 80), true);
        QCOMPARE(b.width(), 120);
        const QImage before = b.grab().toImage();
        QCOMPARE(QColor(before.pixel(110, 10)), QColor(kCells[0]));
        b.addItemCount();
        QCOMPARE(b.itmeCount(), 1);
        // Sampled near the disc's left edge to miss the digit, then just outside it to the left
        // and below.
        const QImage out = b.grab().toImage();
        // The default badge is a 20 x 20 orange disc at x 100 to 119, y 0 to 19.
        QCOMPARE(QColor(out.pixel(104, 10)), QColor(255, 120, 0));
        QCOMPARE(QColor(out.pixel(98, 10)), QColor(kCells[0]));
        QCOMPARE(QColor(out.pixel(110, 25)), QColor(kCells[0]));
        b.resetCount();
        QCOMPARE(b.itmeCount(), 0);
        QCOMPARE(QColor(b.grab().toImage().pixel(104, 10)), QColor(kCells[0]));
    }

    void flickerAlternatesPressedAndHover()
    {
        QYWBaseButton b;
        b.setButtonImage(strip(400, 60), true);
        // The long interval keeps the flicker in its first phase, the pressed cell, for the whole
        // test; stopping brings back the cell of the real state.
        b.startFlicker(60000);
        QCOMPARE(QColor(b.grab().toImage().pixel(2, 2)), QColor(kCells[2]));
        b.stopFlicker();
        QCOMPARE(QColor(b.grab().toImage().pixel(2, 2)), QColor(kCells[0]));
    }

    void doneSign()
    {
        QYWBaseButton b;
        QCOMPARE(b.getDoneSign(), 0);
        b.setDoneSign(0x400);
        QCOMPARE(b.getDoneSign(), 0x400);
    }
};

QTEST_MAIN(tst_QYWBaseButton)
#include "tst_QYWBaseButton.moc"
