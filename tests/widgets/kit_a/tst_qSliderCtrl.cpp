// The single slider and its thumb: mouse presses and drags give fractions of the usable length and clamp
// at the ends, setValue moves without a signal, track heights, the value text and the vertical meter.

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

#include "KitATestSupport.h"
#include "QSliderCtrlBtn.h"
#include "qSliderCtrl.h"

using namespace KitATest;

// Drives a slider and its draggable thumb with synthetic mouse, key and hover events, then checks
// the signalled fraction, the resulting position and the painted pixels. Qt Test runs initTestCase
// first; it writes the fixture images to a temporary folder, and slider() builds shown top-level
// widgets from those paths. Mouse positions are screen coordinates counted from kOrigin, where the
// widgets are placed, so kOrigin + (x, y) is the point (x, y) of the widget. Functions ending in
// _data fill a table, and the test of the same name runs once per row. The expected sizes rest on
// images being shown at half their pixel size, so the 600-px track is 300 px wide.
Q_DECLARE_METATYPE(QMouseEvent*)

namespace {

const QPoint kOrigin(100, 100);

QImage flat(QSize pixels, const QColor& colour)
{
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The bounding box of the visible pixels. Pixels with an alpha of 60 or less are skipped, so faint
// antialiased edges do not stretch the box. Uniting with a null rectangle gives the other one, so
// the first hit becomes the box: hits at (3, 2) and (7, 5) give a box at (3, 2) of 5 x 4. A blank
// image gives a null rectangle.
QRect ink(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 60)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The fraction carried by the latest signal. Without any signal it is -1, which lies outside 0..1,
// so a comparison fails cleanly instead of reading from an empty list.
double lastFraction(const QSignalSpy& spy)
{
    return spy.isEmpty() ? -1.0 : spy.last().at(0).toDouble();
}

} // namespace

class tst_qSliderCtrl : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Paths of the saved fixtures, set once in initTestCase and read by slider(). The files last
    // as long as m_dir, which deletes its folder when the test object goes.
    QString m_track;
    QString m_fill;
    QString m_thumb;

    // A shown top-level slider with a 300-px track (and a 14-px thumb when asked).
    qSliderCtrl* slider(bool withThumb)
    {
        // The slider has no parent, so the caller owns it; the tests hold it in a QScopedPointer.
        auto* s = new qSliderCtrl;
        // Without a window frame the widget's own corner lands exactly on kOrigin. A title bar
        // would shift the contents, and every press position with them.
        s->setWindowFlags(Qt::FramelessWindowHint);
        s->setBottomImage(m_track);
        s->setTopImage(m_fill);
        if (withThumb)
            s->setBtnImage(m_thumb);
        s->move(kOrigin);
        s->show();
        return s;
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariant, so the pointer type has to be registered
        // before a spy watches a signal that carries it.
        qRegisterMetaType<QMouseEvent*>();
        m_track = save(flat(QSize(600, 12), QColor(60, 60, 60)), m_dir, "track.png");
        m_fill = save(flat(QSize(600, 12), QColor(240, 200, 40)), m_dir, "fill.png");
        // 112 x 28 pixels hold four square cells of 28, one per thumb state; at half size each is
        // the 14-px thumb the tests expect.
        m_thumb = save(stripFixture(QSize(112, 28)), m_dir, "thumb.png");
    }

    void pressWithoutThumbGivesXOverWidth_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<double>("fraction");
        QTest::newRow("left end") << 0 << 0.0;
        QTest::newRow("middle") << 150 << 0.5;
        // The widget covers x from 0 to 299, so its last pixel falls just short of 1. A full 1.0
        // needs x = 300, one pixel beyond the widget, as in the next row.
        QTest::newRow("last pixel") << 299 << 299.0 / 300.0;
        QTest::newRow("right end") << 300 << 1.0;
    }

    void pressWithoutThumbGivesXOverWidth()
    {
        QFETCH(int, x);
        QFETCH(double, fraction);
        QScopedPointer<qSliderCtrl> s(slider(false));
        QCOMPARE(s->width(), 300);
        QSignalSpy spy(s.data(), &qSliderCtrl::sendProgressValue);
        press(s.data(), kOrigin + QPoint(x, 10));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(lastFraction(spy), fraction);
        // Without a thumb the position is the pressed x itself; with a 300-px track no offset
        // comes in.
        QCOMPARE(s->thumbPosition(), float(x));
    }

    void dragClampsToTheEnds()
    {
        QScopedPointer<qSliderCtrl> s(slider(false));
        QSignalSpy spy(s.data(), &qSliderCtrl::sendProgressValue);
        press(s.data(), kOrigin + QPoint(120, 10));
        // The y of the three drags varies from -300 to 400 on purpose: it must have no effect on
        // the fraction.
        move(s.data(), kOrigin + QPoint(-5000, 10), Qt::LeftButton);
        QCOMPARE(lastFraction(spy), 0.0);
        move(s.data(), kOrigin + QPoint(90000, 400), Qt::LeftButton);
        QCOMPARE(lastFraction(spy), 1.0);
        // After overshooting the end the drag follows the cursor again at once, 75 / 300 = 0.25.
        // The position comes from where the cursor is, not from summed steps.
        move(s.data(), kOrigin + QPoint(75, -300), Qt::LeftButton);
        QCOMPARE(lastFraction(spy), 0.25);
        // Hovering without a button held changes nothing.
        const int count = spy.count();
        move(s.data(), kOrigin + QPoint(10, 10));
        QCOMPARE(spy.count(), count);
    }

    void pullDisabledIgnoresTheMouse()
    {
        QScopedPointer<qSliderCtrl> s(slider(false));
        s->setEnabledPull(false);
        QSignalSpy spy(s.data(), &qSliderCtrl::sendProgressValue);
        press(s.data(), kOrigin + QPoint(120, 10));
        move(s.data(), kOrigin + QPoint(200, 10), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        // The slider was never given a value, so position 0 shows that neither the press at 120
        // nor the drag to 200 moved it.
        QCOMPARE(s->thumbPosition(), 0.0f);
    }

    // Given the focus, the slider asks its owner by keys as by the mouse: one fraction per key, in
    // twentieths of the track from the twentieth nearest the value, held to 0..1; it stays where it is
    // until the owner sets what it takes. Without pull, or at an end already, it asks nothing.
    void keysAskTheOwner_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("pull");
        QTest::addColumn<double>("fraction"); // negative: nothing asked
        QTest::newRow("Right") << 50.0f << int(Qt::Key_Right) << true << 0.55;
        QTest::newRow("Up") << 50.0f << int(Qt::Key_Up) << true << 0.55;
        QTest::newRow("Left") << 50.0f << int(Qt::Key_Left) << true << 0.45;
        QTest::newRow("Down") << 50.0f << int(Qt::Key_Down) << true << 0.45;
        // A page is four twentieths: 50 is the 10th of 20, so Page Up asks for 14 / 20 = 0.7 and
        // Page Down for 6 / 20 = 0.3.
        QTest::newRow("Page Up") << 50.0f << int(Qt::Key_PageUp) << true << 0.7;
        QTest::newRow("Page Down") << 50.0f << int(Qt::Key_PageDown) << true << 0.3;
        QTest::newRow("Home") << 50.0f << int(Qt::Key_Home) << true << 0.0;
        QTest::newRow("End") << 50.0f << int(Qt::Key_End) << true << 1.0;
        // 33 / 5 = 6.6, so the nearest twentieth is the 7th, and one step right asks for 8 / 20 =
        // 0.4. Stepping from the raw value would give 0.38.
        QTest::newRow("off the grid") << 33.0f << int(Qt::Key_Right) << true << 0.4;
        // 98 is nearest to the 20th twentieth; four more would pass the end, so 1.0 is asked. The
        // value is not yet at the end, so a signal is still due.
        QTest::newRow("held at the end") << 98.0f << int(Qt::Key_PageUp) << true << 1.0;
        QTest::newRow("at the start") << 0.0f << int(Qt::Key_Left) << true << -1.0;
        QTest::newRow("a key it does not take") << 50.0f << int(Qt::Key_A) << true << -1.0;
        QTest::newRow("pull disabled") << 50.0f << int(Qt::Key_Right) << false << -1.0;
    }

    void keysAskTheOwner()
    {
        QFETCH(float, value);
        QFETCH(int, key);
        QFETCH(bool, pull);
        QFETCH(double, fraction);
        QScopedPointer<qSliderCtrl> s(slider(false));
        s->setEnabledPull(pull);
        s->setValue(value);
        s->setFocusPolicy(Qt::StrongFocus);
        s->activateWindow();
        // Focus takes effect only in the active window, so the test waits for activation before it
        // sets the focus and sends the key.
        QVERIFY(QTest::qWaitForWindowActive(s.data()));
        s->setFocus(Qt::TabFocusReason);
        QSignalSpy spy(s.data(), &qSliderCtrl::sendProgressValue);
        // The key goes in through the native window, so Qt routes it to the focus widget as it
        // does a real one.
        QTest::keyClick(s->windowHandle(), Qt::Key(key));
        QCOMPARE(spy.count(), fraction < 0 ? 0 : 1);
        // Twentieths such as 0.55 have no exact binary form, hence a tolerance rather than plain
        // equality.
        if (fraction >= 0)
            QVERIFY2(
                qAbs(lastFraction(spy) - fraction) < 1e-12, qPrintable(QString::number(lastFraction(spy))));
        // The position still matches the value set before the key, for example 3 * 50 = 150 px,
        // since nobody answered the signal with setValue.
        QCOMPARE(s->thumbPosition(), 3.0f * value);
    }

    void setValueMovesSilently_data()
    {
        QTest::addColumn<qlonglong>("minimum");
        QTest::addColumn<qlonglong>("maximum");
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("percentage");
        QTest::addColumn<float>("position");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("beyond the range") << 0LL << 100LL << 150.0f << 100.0f << 300.0f;
        QTest::newRow("zero") << 0LL << 100LL << 0.0f << 0.0f << 0.0f;
        QTest::newRow("negative") << 0LL << 100LL << -40.0f << 0.0f << 0.0f;
        QTest::newRow("NaN") << 0LL << 100LL << nan << 0.0f << 0.0f;
        QTest::newRow("volume half") << 0LL << 200LL << 100.0f << 50.0f << 150.0f;
        QTest::newRow("quarter") << 0LL << 100LL << 25.0f << 25.0f << 75.0f;
        // With no span between minimum and maximum there is nothing to divide by; an empty or
        // inverted range counts as full, so the position is the whole 300 px.
        QTest::newRow("empty range") << 50LL << 50LL << 50.0f << 100.0f << 300.0f;
        QTest::newRow("inverted range") << 80LL << 20LL << 50.0f << 100.0f << 300.0f;
        // Here the position and the percentage part. The position is measured from the minimum,
        // (-50 + 100) / 100 * 300 = 150, while percentage() is expected to be 0, so neither can be
        // worked out from the other.
        QTest::newRow("range below zero") << -100LL << 0LL << -50.0f << 0.0f << 150.0f;
    }

    void setValueMovesSilently()
    {
        QFETCH(qlonglong, minimum);
        QFETCH(qlonglong, maximum);
        QFETCH(float, value);
        QFETCH(float, percentage);
        QFETCH(float, position);
        QScopedPointer<qSliderCtrl> s(slider(false));
        s->setValueRange(minimum, maximum);
        // The spy starts after the range is set, so the count concerns setValue alone.
        QSignalSpy spy(s.data(), &qSliderCtrl::sendProgressValue);
        s->setValue(value);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(s->percentage(), percentage);
        QCOMPARE(s->thumbPosition(), position);
        // For the NaN row this shows that the bad value was not stored, where it would spoil later
        // arithmetic.
        QVERIFY(!std::isnan(s->getValue()));
    }

    void zeroWidthReportsZero()
    {
        QScopedPointer<qSliderCtrl> s(slider(false));
        s->setWidth(0);
        QSignalSpy spy(s.data(), &qSliderCtrl::sendProgressValue);
        s->setValue(50);
        QCOMPARE(s->thumbPosition(), 0.0f);
        QCOMPARE(s->getValue(), 0.0f);
        press(s.data(), kOrigin + QPoint(0, 10));
        move(s.data(), kOrigin + QPoint(500, 10), Qt::LeftButton);
        // Some signal must have come, or the loop below would pass without checking a thing.
        QVERIFY(!spy.isEmpty());
        // With a width of 0 a plain x / width would give NaN or infinity. Each reported fraction
        // has to be 0 however far the cursor goes.
        for (const QList<QVariant>& call : spy)
            QCOMPARE(call.at(0).toDouble(), 0.0);
        s->grab(); // painting a zero-width slider must not fail
    }

    void trackHeightGivesWidgetHeight_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("height");
        QTest::newRow("40 px image") << 40 << 20;
        QTest::newRow("42 px image") << 42 << 21;
        // Half of 12 is 6, below the smallest height of 20, so 20 is expected. The 42-px image
        // gives 21, which shows that the height does follow the image above that limit.
        QTest::newRow("12 px image") << 12 << 20;
        QTest::newRow("60 px image") << 60 << 30;
    }

    void trackHeightGivesWidgetHeight()
    {
        QFETCH(int, pixels);
        QFETCH(int, height);
        const QString path = save(flat(QSize(80, pixels), Qt::gray), m_dir, QString("t%1.png").arg(pixels));
        qSliderCtrl s;
        s.setBottomImage(path);
        QCOMPARE(s.size(), QSize(40, height));
    }

    void missingTrackImageGivesZeroWidth()
    {
        qSliderCtrl s;
        s.setBottomImage(m_dir.filePath("missing.png"));
        // The width comes from the image and falls to 0 without one, while the minimum height of
        // 20 stays.
        QCOMPARE(s.size(), QSize(0, 20));
    }

    void thumbWidensAndCentres()
    {
        QScopedPointer<qSliderCtrl> s(slider(true));
        QCOMPARE(s->thumb()->size(), QSize(14, 14));
        // The thumb's left edge travels the full 300 px, so the widget needs another 14 px to hold
        // the thumb at the far end: 300 + 14.
        QCOMPARE(s->width(), 314);
        // Centred in the height of 20: (20 - 14) / 2 = 3.
        QCOMPARE(s->thumb()->pos(), QPoint(0, 3));
        // A second call replaces the thumb and keeps one thumb's share of the width.
        s->setBtnImage(m_thumb);
        QCOMPARE(s->width(), 314);
        // The old thumb must have left the slider's children by the time the call returns. One
        // waiting for deleteLater() while still a child would be counted here.
        QCOMPARE(s->findChildren<QSliderCtrlBtn*>().size(), 1);
        s->setValue(50);
        QCOMPARE(s->thumb()->pos(), QPoint(150, 3));
    }

    void hiddenThumbShowsWhileHovered()
    {
        QScopedPointer<qSliderCtrl> s(slider(true));
        s->setBtnHide();
        QVERIFY(!s->thumb()->isVisible());
        enter(s.data());
        QVERIFY(s->thumb()->isVisible());
        QCOMPARE(s->cursor().shape(), Qt::PointingHandCursor);
        leave(s.data());
        QVERIFY(!s->thumb()->isVisible());
    }

    void thumbDragSnapsAndStops_data()
    {
        QTest::addColumn<int>("toX");
        QTest::addColumn<float>("position");
        QTest::newRow("inside") << 100 << 100.0f;
        // A left edge nearer the start than half the thumb, 14 / 2 = 7 px, snaps to 0, so 6
        // becomes 0 and 7 in the next row stays 7.
        QTest::newRow("less than half a thumb from the start") << 6 << 0.0f;
        QTest::newRow("half a thumb") << 7 << 7.0f;
        QTest::newRow("far left") << -9000 << 0.0f;
        // The stop is at 300, the usable length, not at the widget's width of 314.
        QTest::newRow("past the end") << 9000 << 300.0f;
    }

    void thumbDragSnapsAndStops()
    {
        QFETCH(int, toX);
        QFETCH(float, position);
        QScopedPointer<qSliderCtrl> s(slider(true));
        QSliderCtrlBtn* thumb = s->thumb();
        QSignalSpy spy(s.data(), &qSliderCtrl::sendProgressValue);
        // Grab the thumb 4 px inside its left edge; its left edge then follows the cursor minus 4.
        press(thumb, kOrigin + QPoint(4, 10));
        // Thumb states match the cells of its image: 0 normal, 1 hovered, 2 pressed, 3 disabled.
        QCOMPARE(thumb->btnState(), 2);
        move(thumb, kOrigin + QPoint(toX + 4, 10), Qt::LeftButton);
        QCOMPARE(s->thumbPosition(), position);
        QCOMPARE(thumb->x(), int(position));
        // The fraction is taken over the 300 px of travel, so the thumb reaches exactly 1.0 at its
        // last position.
        QCOMPARE(lastFraction(spy), double(position) / 300.0);
        release(thumb, kOrigin + QPoint(toX + 4, 10));
        QCOMPARE(thumb->btnState(), 0);
    }

    void thumbMovesOnlyBetweenPressAndRelease()
    {
        QSliderCtrlBtn b;
        b.setWindowFlags(Qt::FramelessWindowHint);
        b.setBtnImage(m_thumb);
        b.move(kOrigin);
        b.show();
        QSignalSpy moves(&b, &QSliderCtrlBtn::mouseMove);
        QSignalSpy movesY(&b, &QSliderCtrlBtn::mouseMoveY);
        // The left button is reported as held, but no press reached the thumb itself, so this is
        // not a drag.
        move(&b, kOrigin + QPoint(3, 3), Qt::LeftButton);
        QCOMPARE(moves.count(), 0);
        // A press of the right button must not start a drag either.
        press(&b, kOrigin + QPoint(5, 9), Qt::RightButton);
        move(&b, kOrigin + QPoint(6, 6), Qt::RightButton);
        QCOMPARE(moves.count(), 0);
        press(&b, kOrigin + QPoint(5, 9));
        move(&b, kOrigin + QPoint(40, 2), Qt::LeftButton);
        move(&b, kOrigin + QPoint(-40, 20), Qt::LeftButton);
        QCOMPARE(moves.count(), 2);
        // Argument 1 carries the point where the thumb was grabbed, x in mouseMove and y in
        // mouseMoveY. It remains (5, 9) through both moves, which lets the receiver keep the thumb
        // under the cursor.
        QCOMPARE(moves.at(1).at(1).toInt(), 5);
        QCOMPARE(movesY.at(1).at(1).toInt(), 9);
        release(&b, kOrigin + QPoint(-40, 20));
        move(&b, kOrigin + QPoint(8, 8), Qt::LeftButton);
        QCOMPARE(moves.count(), 2);
    }

    void thumbDrawsTheCellOfItsState()
    {
        QSliderCtrlBtn b;
        b.setBtnImage(m_thumb);
        QVERIFY(near(render(&b).pixelColor(7, 7), cellColour(0)));
        b.setStatePress();
        QVERIFY(near(render(&b).pixelColor(7, 7), cellColour(2)));
        // Disabled outranks pressed: the thumb was put in the pressed state just before and still
        // has to show cell 3.
        b.setEnabled(false);
        QVERIFY(near(render(&b).pixelColor(7, 7), cellColour(3)));
        b.setEnabled(true);
        enter(&b);
        QVERIFY(near(render(&b).pixelColor(7, 7), cellColour(1)));
    }

    void unreadableThumbIsEmpty()
    {
        QSliderCtrlBtn b;
        // The call reports success even for a file that cannot be read; the empty size is the sign
        // that no image was loaded.
        QVERIFY(b.setBtnImage(m_dir.filePath("missing.png")));
        QCOMPARE(b.size(), QSize(0, 0));
    }

    void valueText_data()
    {
        QTest::addColumn<bool>("circle");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("notShown");
        QTest::newRow("plain: two decimals from the middle") << false << "37.50%"
                                                             << "37.5%";
        QTest::newRow("circle: centred, bold") << true << "37.5%"
                                               << "37.50%";
    }

    void valueText()
    {
        QFETCH(bool, circle);
        QFETCH(QString, shown);
        QFETCH(QString, notShown);
        qSliderCtrl s;
        s.setWidth(200);
        s.setCircle(circle);
        s.setShowValue(true);
        s.setValue(37.5f);
        const QImage actual = render(&s);

        // Draws a text as the slider is expected to, on a transparent image of the same size, so
        // that its ink can be compared with the real one.
        auto reference = [&](const QString& text) {
            QImage image(actual.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            QFont font = s.font();
            if (circle) {
                // 75 is QFont::Bold on the 0 to 99 weight scale.
                font.setWeight(75);
                font.setFamily(QStringLiteral("Tahoma"));
                font.setPixelSize(12);
                painter.setFont(font);
                painter.setPen(QColor(31, 31, 31));
                painter.drawText(QRect(0, 0, 200, 20), Qt::AlignCenter, text);
            } else {
                painter.setFont(font);
                painter.setPen(s.palette().color(QPalette::WindowText));
                // Given a point, drawText() starts at its x and puts the baseline on its y, so the
                // text begins at 200 / 2 = 100.
                painter.drawText(QPoint(100, 11), text);
            }
            return image.convertToFormat(actual.format());
        };
        // The ink's extent tells the texts and their places apart, whatever the glyph rendering: the
        // plain text starts at the middle and is a digit wider than the shorter form.
        const QRect drawn = ink(actual);
        const QRect expected = ink(reference(shown));
        const QRect other = ink(reference(notShown));
        // Blank ink would mean that no text was drawn at all.
        QVERIFY(!drawn.isEmpty());
        if (circle) {
            QCOMPARE(drawn, expected);
        } else {
            QCOMPARE(drawn.left(), expected.left());
            // The extra zero of 37.50% must make the text clearly wider than 37.5%; more than 3 px
            // is beyond what differing glyph rendering would add.
            QVERIFY2(drawn.width() > other.width() + 3, qPrintable(QString::number(drawn.width())));
        }
    }

    void verticalMeterRisesFromTheBottom()
    {
        qSliderCtrl s;
        s.resize(20, 100);
        s.SetVerticalMode(true);
        s.setShowValue(true);
        const QColor grey(159, 159, 159, 127);
        const QColor level(206, 205, 205, 229);
        // At value 0 the grey background alone covers the meter, sampled at its corners, edges and
        // middle.
        s.setValue(0);
        const QImage empty = render(&s);
        for (int y : { 0, 50, 99 })
            for (int x : { 0, 10, 19 })
                QVERIFY2(near(empty.pixelColor(x, y), grey), qPrintable(describe(empty.pixelColor(x, y))));
        // 30 % of a height of 100 fills 30 rows, 70 to 99, so rows 69 and 70 lie on either side of
        // the edge.
        s.setValue(30);
        const QImage thirty = render(&s);
        // The level colour lies over the grey from row 70 down.
        QVERIFY(near(thirty.pixelColor(1, 69), grey));
        QVERIFY(!near(thirty.pixelColor(1, 70), grey, 10));
        QCOMPARE(thirty.pixelColor(1, 70), thirty.pixelColor(19, 99));
        // Blending an alpha of 229 over 127 gives about 229 + 127 * (1 - 229 / 255) = 242. More
        // than 229 therefore shows that the level lies on the grey and does not replace it.
        QVERIFY(thirty.pixelColor(1, 70).alpha() > 229);
        Q_UNUSED(level);
    }
};

QTEST_MAIN(tst_qSliderCtrl)
#include "tst_qSliderCtrl.moc"
