/*
 * Drives a time line's band through TimeLineRig, which supplies the line, the band and the items
 * and sends the mouse events, and checks item geometry, painted colours, the stored record and the
 * signals sent. Rows of the _data slots feed the slot of the same name, and each test builds its
 * own rig, so no state passes between them. Records hold fractions of the band's width while
 * geometry is in whole pixels: on the usual 600 pixel band 0.2 is column 120. Many tests begin
 * with addThree(), which leaves segments at 0, 180 and 360 with the last one selected. Signal
 * spies are created after the set-up, so they count only what the tested step reports.
 */
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

#include "QSimpleTimeLine.h"
#include "QTimeContainer.h"
#include "QTimeItem.h"
#include "TestWait.h"
#include "TimeLineRig.h"

namespace {

// A time line whose band is 600 x 121.
const QSize kLine(620, 160);
// The outline colour is the only way these tests see which item is selected; the two colours have
// to stay in step with what the item paints.
const QColor kSelectedOutline(244, 229, 137);
const QColor kOutline(74, 74, 74);

// Records store floats, and 0.4f or 0.6f is not the same number as the double 0.4 or 0.6. The
// difference is below 1e-7, so 1e-6 lets it pass but still catches a shift of one pixel, which is
// 1/600 or about 0.0017. A NaN fails the comparison, so it can never count as near.
bool near(float a, double b)
{
    return std::fabs(double(a) - b) < 1e-6;
}

// Grabbing renders the widget with its children, so a point on the band shows an item's pixels
// where an item lies over it. The point is in the widget's own coordinates and is used directly as
// an image position.
QColor colourAt(QWidget* w, const QPoint& p)
{
    return QColor(w->grab().toImage().pixel(p));
}

// The outline colour in the middle of an item's top edge.
QColor outline(QTimeItem* item)
{
    return colourAt(item, QPoint(item->width() / 2, 1));
}

// The default 160 x 120 is already as high as the film strip, so only the width has to be cut to
// fit a slot.
QImage solid(const QColor& colour, const QSize& size = QSize(160, 120))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

class tst_QTimeContainer : public QObject
{
    Q_OBJECT

private slots:
    // The two rows are neighbours around the limit: one pixel more in the last segment turns room
    // into no room.
    void isAddItemNeedsThreeColumns_data()
    {
        QTest::addColumn<int>("lastWidth");
        QTest::addColumn<bool>("room");
        QTest::newRow("right column 597") << 598 << true;
        QTest::newRow("right column 598") << 599 << false;
    }
    void isAddItemNeedsThreeColumns()
    {
        // An empty band has room and a fully covered one has none; then the same segment is
        // shortened to the row's width. 598 / 600 as a fraction gives a segment of 598 pixels from
        // column 0, whose right() is 597, because QRect::right() is x + width - 1. The geometry is
        // checked first, so that a rounding error in the fraction is not mistaken for a wrong
        // answer about room.
        QFETCH(int, lastWidth);
        QFETCH(bool, room);
        TimeLineRig rig(kLine);
        QVERIFY(rig.band->isAddItem());
        rig.line.addTrimTime({ 0, 1, 1, 0, 1 });
        QVERIFY(!rig.band->isAddItem());
        const float fraction = float(lastWidth) / 600;
        // This call acts on the selected segment, which is the one just added. The braces hold
        // start, end, width, left limit and right limit, in that order.
        rig.line.setCurrentTimeItemInfoChange({ 0, fraction, fraction, 0, 1 });
        QCOMPARE(rig.items().at(0)->geometry().right(), lastWidth - 1);
        QCOMPARE(rig.band->isAddItem(), room);
    }

    // On an empty band the free stretch offered is the whole of it, 0 to 1, so adding it gives an
    // item 600 wide. The program's own additions select the new item without a change report;
    // reports are for what the user does with the mouse or for a delete.
    void addToEmpty()
    {
        TimeLineRig rig(kLine);
        QSignalSpy changed(rig.band, &QTimeContainer::emitTimeItemInfoChange);
        rig.line.addTrimTime(rig.line.getCanAddTimeItemInfo());
        QCOMPARE(rig.line.count(), 1);
        QCOMPARE(rig.items().at(0)->geometry(), QRect(0, 0, 600, 121));
        QCOMPARE(outline(rig.items().at(0)), kSelectedOutline);
        const TimeItemInfo info = rig.line.getCurrentTimeItemInfo();
        QVERIFY(near(info.start, 0) && near(info.end, 1) && near(info.width, 1));
        QCOMPARE(changed.count(), 0);
    }

    // The free stretch begins where the last segment ends: 0.4 of 600 is column 240, and the 0.6
    // left over is 360 pixels. Its limits equal its ends, since it already fills all the room.
    void canAddAfterTheLast()
    {
        TimeLineRig rig(kLine);
        rig.line.addTrimTime({ 0.0f, 0.4f, 0.4f, 0.0f, 1.0f });
        const TimeItemInfo next = rig.line.getCanAddTimeItemInfo();
        QVERIFY(near(next.start, 0.4) && near(next.end, 1) && near(next.width, 0.6));
        QVERIFY(near(next.leftLimit, 0.4) && near(next.rightLimit, 1));
        // A segment up to the end reaches the right edge, and the newest is the selected one.
        rig.line.addTrimTime(next);
        QCOMPARE(rig.items().at(1)->geometry(), QRect(240, 0, 360, 121));
        QCOMPARE(outline(rig.items().at(0)), kOutline);
        QCOMPARE(outline(rig.items().at(1)), kSelectedOutline);
    }

    // The deleted index goes out first, then the neighbour that takes the selection, with limits from
    // its neighbours' columns.
    void deleteOfThree_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("selectedX");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::newRow("first") << 0 << 0 << 180 << 0.0 << 0.6;
        QTest::newRow("middle") << 1 << 0 << 0 << 0.0 << 0.6;
        QTest::newRow("last") << 2 << 1 << 180 << 0.2 << 1.0;
    }
    void deleteOfThree()
    {
        QFETCH(int, deleted);
        QFETCH(int, selected);
        QFETCH(int, selectedX);
        QFETCH(double, left);
        QFETCH(double, right);
        TimeLineRig rig(kLine);
        rig.addThree();
        // addThree() leaves the last segment selected, so the row's own segment has to be selected
        // before the delete.
        rig.line.selectedTimeItemIndex(deleted);
        // Both signals write into one list, because two separate spies would show how often each
        // was sent but not which came first. The deleted index counts the segments before the
        // removal, the selected index those after it: deleting 0 reports "delete 0" and then
        // "select 0 1", where the second 0 is the segment that was number 1.
        QStringList order;
        TimeItemInfo reported;
        connect(rig.band, &QTimeContainer::emitDeleteFile, this,
            [&order](int index) { order << QStringLiteral("delete %1").arg(index); });
        connect(rig.band, &QTimeContainer::emitTimeItemInfoChange, this,
            [&](TimeItemInfo info, int index, bool atStart) {
                order << QStringLiteral("select %1 %2").arg(index).arg(atStart);
                reported = info;
            });
        rig.line.deleteSelectedTimeItem();
        QCOMPARE(order,
            QStringList(
                { QStringLiteral("delete %1").arg(deleted), QStringLiteral("select %1 1").arg(selected) }));
        QCOMPARE(rig.line.count(), 2);
        QCOMPARE(rig.items().at(selected)->x(), selectedX);
        QVERIFY(near(reported.leftLimit, left) && near(reported.rightLimit, right));
        // The reported record and the stored one must carry the same limit, otherwise a listener
        // and the line would disagree about how far the segment may grow.
        QVERIFY(near(rig.line.getCurrentTimeItemInfo().rightLimit, right));
        // The gap stays: nobody else moved.
        const QList<int> xs = { rig.items().at(0)->x(), rig.items().at(1)->x() };
        const QList<int> all = { 0, 180, 360 };
        // The expected columns are the three original ones without the deleted one, in their old
        // order; for the middle segment that leaves 0 and 360.
        QList<int> remaining = all;
        remaining.removeAt(deleted);
        QCOMPARE(xs, remaining);
    }

    // With no neighbour left to select, the delete signal goes out alone and the current record
    // reads as empty, with an end of 0.
    void deleteTheOnlyOne()
    {
        // The line is 170 high rather than 160, which makes the band 131 high, enough for a strip
        // of 120 with 5 rows of background above it. Ten slots on 600 pixels are 60 wide, so the
        // point (30, 65) checked below is in the middle of the first and only filled slot.
        TimeLineRig rig(QSize(620, 170));
        rig.band->setImageCount(10);
        rig.band->setImageList(solid(Qt::red));
        rig.line.addTrimTime({ 0, 1, 1, 0, 1 });
        QSignalSpy deleted(rig.band, &QTimeContainer::emitDeleteFile);
        QSignalSpy changed(rig.band, &QTimeContainer::emitTimeItemInfoChange);
        rig.line.deleteSelectedTimeItem();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toInt(), 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(rig.line.count(), 0);
        QVERIFY(near(rig.line.getCurrentTimeItemInfo().end, 0));
        // The film strip went with it.
        QCOMPARE(colourAt(rig.band, QPoint(30, 65)), QColor(51, 51, 51));
        // Without a selection a second delete does nothing.
        rig.line.deleteSelectedTimeItem();
        QCOMPARE(deleted.count(), 1);
    }

    // addThree() leaves segment 2 selected, so clicking it changes nothing and is not reported,
    // while clicking segment 0 is reported once.
    void clicks_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("reports");
        QTest::newRow("the selected one") << 2 << 0;
        QTest::newRow("another") << 0 << 1;
    }
    void clicks()
    {
        QFETCH(int, clicked);
        QFETCH(int, reports);
        TimeLineRig rig(kLine);
        rig.addThree();
        QSignalSpy changed(rig.band, &QTimeContainer::emitTimeItemInfoChange);
        QTimeItem* item = rig.items().at(clicked);
        // The middle of the item is far from both edges, so the press is neither a grab of an edge
        // nor, as it is released at once, a hold that moves the segment.
        const QPoint middle(item->width() / 2, 60);
        rig.press(item, middle);
        rig.release(item, middle);
        QCOMPARE(changed.count(), reports);
        // The expected fractions are those of segment 0, the only row that reports: it ends at 120
        // / 600 = 0.2 and may grow up to the next one at 180 / 600 = 0.3. Another reporting row
        // would need its own numbers here.
        if (reports) {
            QCOMPARE(changed.at(0).at(1).toInt(), clicked);
            QCOMPARE(changed.at(0).at(2).toBool(), true);
            const TimeItemInfo info = changed.at(0).at(0).value<TimeItemInfo>();
            QVERIFY(near(info.start, 0) && near(info.end, 0.2));
            QVERIFY(near(info.leftLimit, 0) && near(info.rightLimit, 0.3));
        }
        QCOMPARE(outline(item), kSelectedOutline);
        QCOMPARE(item->x(), QList<int>({ 0, 180, 360 }).at(clicked));
    }

    // Column 150 is in the gap between the first segment, which ends at 119, and the second, which
    // starts at 180. The press there takes hold of nothing, so neither the drag nor the release
    // may move the selected segment or change the selection.
    void pressOnDarkenedStretch()
    {
        TimeLineRig rig(kLine);
        rig.addThree();
        QSignalSpy changed(rig.band, &QTimeContainer::emitTimeItemInfoChange);
        rig.press(rig.band, QPoint(150, 60));
        rig.moveTo(rig.band, QPoint(300, 60));
        rig.release(rig.band, QPoint(300, 60));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(outline(rig.items().at(2)), kSelectedOutline);
        QCOMPARE(rig.items().at(2)->geometry(), QRect(360, 0, 180, 121));
        // What no segment covers is darkened.
        QCOMPARE(colourAt(rig.band, QPoint(150, 60)), QColor(10, 10, 10));
    }

    // Edges of the middle segment [180, 299], between [0, 119] and [360, 539]: a left edge keeps the right
    // end and stops at 3 pixels or at the previous segment; a right edge stops at the next one.
    void edgeDrags_data()
    {
        QTest::addColumn<int>("grab");
        QTest::addColumn<int>("dragTo");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("atStart");
        QTest::newRow("left edge right") << 181 << 231 << QRect(230, 0, 70, 121) << true;
        QTest::newRow("left edge to 3 pixels") << 181 << 400 << QRect(297, 0, 3, 121) << true;
        QTest::newRow("left edge past the previous") << 180 << 20 << QRect(120, 0, 180, 121) << true;
        QTest::newRow("right edge left") << 298 << 248 << QRect(180, 0, 70, 121) << false;
        QTest::newRow("right edge to 3 pixels") << 299 << 10 << QRect(180, 0, 3, 121) << false;
        QTest::newRow("right edge past the next") << 299 << 590 << QRect(180, 0, 180, 121) << false;
    }
    void edgeDrags()
    {
        QFETCH(int, grab);
        QFETCH(int, dragTo);
        QFETCH(QRect, geometry);
        QFETCH(bool, atStart);
        TimeLineRig rig(kLine);
        rig.addThree();
        // Edges are grabbed on the selected segment only, so the middle one is selected first;
        // selecting by index sends no report that the spy would count.
        rig.line.selectedTimeItemIndex(1);
        QTimeItem* item = rig.items().at(1);
        QSignalSpy changed(rig.band, &QTimeContainer::emitTimeItemInfoChange);
        rig.press(rig.band, QPoint(grab, 60));
        QCOMPARE(rig.band->cursor().shape(), Qt::SizeHorCursor);
        // The drag goes by way of the midpoint, so that at least two moves are reported and an
        // error that adds up from one move to the next would show in the final geometry.
        rig.moveTo(rig.band, QPoint((grab + dragTo) / 2, 60));
        rig.moveTo(rig.band, QPoint(dragTo, 60));
        QCOMPARE(item->geometry(), geometry);
        rig.release(rig.band, QPoint(dragTo, 60));
        QCOMPARE(item->geometry(), geometry);
        // The cursor for moving a whole segment must not appear, since the press on an edge was
        // never a hold inside the segment.
        QCOMPARE(rig.band->cursor().shape() == Qt::SizeAllCursor, false);
        // Every move reported, each with the record of the new geometry and the same flag.
        QVERIFY(changed.count() >= 2);
        for (const QList<QVariant>& report : changed) {
            QCOMPARE(report.at(1).toInt(), 1);
            QCOMPARE(report.at(2).toBool(), atStart);
        }
        // The end in a record is the first column after the segment, x + width, and not right().
        // For the row ending at [230, 299] that is 300 / 600 = 0.5.
        const TimeItemInfo info = changed.last().at(0).value<TimeItemInfo>();
        QVERIFY(near(info.start, geometry.x() / 600.0));
        QVERIFY(near(info.end, (geometry.x() + geometry.width()) / 600.0));
        QVERIFY(near(info.width, geometry.width() / 600.0));
        QVERIFY(near(rig.line.getCurrentTimeItemInfo().start, geometry.x() / 600.0));
        // The neighbours stay.
        QCOMPARE(rig.items().at(0)->geometry(), QRect(0, 0, 120, 121));
        QCOMPARE(rig.items().at(2)->geometry(), QRect(360, 0, 180, 121));
    }

    // Held 100 ms inside, the segment moves with its width between its neighbours; released sooner it
    // has only been selected.
    void holdAndMove_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("dragBy");
        QTest::addColumn<int>("x");
        QTest::newRow("released early") << false << 30 << 180;
        QTest::newRow("held, right") << true << 30 << 210;
        QTest::newRow("held, stops at the next") << true << 100 << 240;
        QTest::newRow("held, stops at the previous") << true << -100 << 120;
    }
    void holdAndMove()
    {
        QFETCH(bool, held);
        QFETCH(int, dragBy);
        QFETCH(int, x);
        TimeLineRig rig(kLine);
        rig.addThree();
        QTimeItem* item = rig.items().at(1);
        QSignalSpy changed(rig.band, &QTimeContainer::emitTimeItemInfoChange);
        rig.press(rig.band, QPoint(240, 60));
        // The hold timer is found by type alone, as the band's first QTimer child; a second timer
        // in the band could make this lookup return the wrong one.
        QTimer* hold = rig.band->findChild<QTimer*>();
        QVERIFY(hold->isActive());
        QCOMPARE(hold->interval(), 100);
        if (held) {
            // The timeout is called directly instead of waiting 100 ms, which keeps the test fast
            // and independent of the machine's load. It must also stop the timer, or the hold
            // would fire again during the drag.
            rig.band->pressTimer();
            QVERIFY(!hold->isActive());
            QCOMPARE(rig.band->cursor().shape(), Qt::SizeAllCursor);
        } else {
            // The early release comes before the move, so the mouse then travels over the band
            // with no hold in force and the segment stays at 180.
            rig.release(rig.band, QPoint(240, 60));
            QVERIFY(!hold->isActive());
        }
        rig.moveTo(rig.band, QPoint(240 + dragBy, 60));
        QCOMPARE(item->geometry(), QRect(x, 0, 120, 121));
        if (held) {
            rig.release(rig.band, QPoint(240 + dragBy, 60));
            QCOMPARE(changed.last().at(2).toBool(), true);
            const TimeItemInfo info = changed.last().at(0).value<TimeItemInfo>();
            QVERIFY(near(info.start, x / 600.0) && near(info.width, 0.2));
        }
        // Only the press on the unselected segment was reported when it did not move.
        QCOMPARE(changed.count() > 1, held);
    }

    // Shown narrower than 3 pixels would be invisible: drawn 3 wide, and pushed left to end at the next
    // segment; the record keeps the fractions given.
    void threePixelMinimum_data()
    {
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("width");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("in the gap") << 0.45f << 0.002f << QRect(270, 0, 3, 121);
        QTest::newRow("against the next") << 0.599f << 0.001f << QRect(357, 0, 3, 121);
        QTest::newRow("wide enough") << 0.45f << 0.1f << QRect(270, 0, 60, 121);
    }
    void threePixelMinimum()
    {
        QFETCH(float, start);
        QFETCH(float, width);
        QFETCH(QRect, geometry);
        TimeLineRig rig(kLine);
        rig.addThree();
        rig.line.selectedTimeItemIndex(1);
        QSignalSpy changed(rig.band, &QTimeContainer::emitTimeItemInfoChange);
        // The limits 0.2 and 0.6 are those of the middle segment, the end of the first and the
        // start of the third. A record set by the program is shown without a report.
        rig.line.setCurrentTimeItemInfoChange({ start, start + width, width, 0.2f, 0.6f });
        QCOMPARE(rig.items().at(1)->geometry(), geometry);
        const TimeItemInfo info = rig.line.getCurrentTimeItemInfo();
        QVERIFY(near(info.start, start) && near(info.width, width));
        QCOMPARE(changed.count(), 0);
    }

    // Ten slots on 700 pixels: 70 wide each, every picture cut around its centre to the slot's shape;
    // an eleventh picture has no slot.
    void filmStrip()
    {
        TimeLineRig rig(QSize(720, 170));
        QCOMPARE(rig.band->width(), 700);
        rig.band->setImageCount(10);
        // The colours pass through rgb() because a QColor made from HSV keeps that form and never
        // equals one read from a pixel, even when both look the same.
        QList<QColor> colours;
        for (int i = 0; i < 10; ++i)
            colours << QColor(QColor::fromHsv(i * 30, 200, 220).rgb());
        for (const QColor& colour : colours) {
            // Wider than the slot: red sides that the centre cut leaves out.
            QImage picture = solid(Qt::red, QSize(400, 120));
            // The coloured part is exactly the centre cut: (400 - 70) / 2 = 165, 70 wide. The
            // temporary painter ends with this statement, so the picture is complete before the
            // band gets it.
            QPainter(&picture).fillRect(QRect(165, 0, 70, 120), colour);
            rig.band->setImageList(picture);
        }
        rig.band->setImageList(solid(Qt::blue));
        // A null picture must be ignored as well, without disturbing the slots already filled.
        rig.band->setImageList(QImage());
        const QImage shot = rig.band->grab().toImage();
        const int top = (131 - 120) / 2;
        for (int i = 0; i < 10; ++i) {
            // Two columns near the slot's sides and one in its middle are read. If the cut were
            // off centre or the picture squeezed to fit, the red sides would show in the outer
            // ones.
            for (int x : { i * 70 + 2, i * 70 + 35, i * 70 + 67 })
                QCOMPARE(QColor(shot.pixel(x, top + 60)), colours.at(i));
        }
        // Above and below the strip the band's own colour.
        QCOMPARE(QColor(shot.pixel(35, top - 1)), QColor(51, 51, 51));
        QCOMPARE(QColor(shot.pixel(35, top + 120)), QColor(51, 51, 51));
    }

    // A picture ready for its slot (the slot's size, premultiplied) is stored pixel for pixel, and only
    // that slot's columns are painted again, also on a band widened since the slots were made.
    void filmStripReadyPicture_data()
    {
        QTest::addColumn<int>("widenBy");
        QTest::newRow("band as wide as the strip") << 0;
        QTest::newRow("band widened since") << 140;
    }
    void filmStripReadyPicture()
    {
        QFETCH(int, widenBy);
        TimeLineRig rig(QSize(720, 170));
        rig.band->setImageCount(10);
        QCOMPARE(rig.band->imageSlotSize(), QSize(70, 120));
        // The green picture takes the first slot, so the ready one lands in the second; a repaint
        // of the wrong columns, such as those from 0, would then be noticed.
        rig.band->setImageList(solid(Qt::green, QSize(70, 120)));
        // Each pixel has its own colour, so a shift or any scaling shows up. The largest values,
        // 69 * 3 = 207 and 119 * 2 = 238, fit a colour channel, and qRgb() is opaque, so
        // premultiplying changes nothing.
        QImage ready(QSize(70, 120), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < ready.height(); ++y) {
            for (int x = 0; x < ready.width(); ++x)
                ready.setPixel(x, y, qRgb(x * 3, y * 2, 128));
        }
        if (widenBy)
            rig.line.resize(rig.line.width() + widenBy, rig.line.height());
        // Whatever is pending (the window system's answer to the resize, the first picture's update) is
        // painted now, so that the recorder below sees only what the ready picture repaints.
        QCoreApplication::processEvents();
        rig.line.repaint();

        // Collects the regions of the band's paint events. It returns false so that the band still
        // paints itself, and needs no Q_OBJECT, which a local class could not have, because it
        // only overrides a virtual function.
        struct PaintRecorder : QObject
        {
            QRegion painted;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    painted += static_cast<QPaintEvent*>(event)->region();
                return false;
            }
        } recorder;
        rig.band->installEventFilter(&recorder);
        rig.band->setImageList(ready);
        // An update is painted later from the event loop, so the test has to let events run until
        // the first paint arrives.
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.painted.isEmpty(), TestWait::kMs);
        rig.band->removeEventFilter(&recorder);

        // The second slot, strip columns [70, 140), drawn stretched to the band's width.
        const int w = rig.band->width();
        const int top = (rig.band->height() - 120) / 2;
        const QRect shown(QPoint(70 * w / 700, top), QPoint(140 * w / 700 - 1, top + 119));
        QVERIFY(recorder.painted.boundingRect().contains(shown));
        // A quarter of the band, 175 or 210 pixels, leaves slack around one slot of 70 or 84 but
        // is far less than a repaint of the whole strip.
        QVERIFY(recorder.painted.boundingRect().width() < w / 4);
        // On the widened band the slot is drawn stretched, so its pixels no longer match the
        // picture one to one and only the painted region can be checked.
        if (widenBy)
            return;
        const QImage shot = rig.band->grab().toImage();
        for (int y = 0; y < ready.height(); ++y) {
            for (int x = 0; x < ready.width(); ++x)
                QCOMPARE(shot.pixel(70 + x, top + y), ready.pixel(x, y));
        }
        QCOMPARE(QColor(shot.pixel(35, top + 60)), QColor(Qt::green));
    }

    // In each row the band has no slot to fill: none were made, a negative number was asked for,
    // or clearAllData() dropped the ten that were there.
    void filmStripBadInput_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("no slots") << 0 << false;
        QTest::newRow("negative") << -3 << false;
        QTest::newRow("after clearAllData") << 10 << true;
    }
    void filmStripBadInput()
    {
        QFETCH(int, count);
        QFETCH(bool, cleared);
        TimeLineRig rig(QSize(720, 170));
        rig.band->setImageCount(count);
        if (cleared)
            rig.band->clearAllData();
        rig.band->setImageList(solid(Qt::red));
        // An image of width 0 has no shape to cut from and must be left out too. The row at 65
        // crosses the middle of where the strip would be, and steps of 7 meet every 70 pixel slot
        // ten times.
        rig.band->setImageList(QImage(QSize(0, 120), QImage::Format_ARGB32));
        const QImage shot = rig.band->grab().toImage();
        for (int x = 0; x < shot.width(); x += 7)
            QCOMPARE(QColor(shot.pixel(x, 65)), QColor(51, 51, 51));
    }

    // A press in another segment that keeps the selection where it is must not grab the selected
    // segment's edge, however close to it the press lands.
    void pressThatKeepsTheSelection_data()
    {
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("shift left, right of the selected")
            << 301 << int(Qt::LeftButton) << int(Qt::ShiftModifier);
        QTest::newRow("control left, left of the selected")
            << 100 << int(Qt::LeftButton) << int(Qt::ControlModifier);
        QTest::newRow("middle button") << 365 << int(Qt::MiddleButton) << int(Qt::NoModifier);
    }
    void pressThatKeepsTheSelection()
    {
        QFETCH(int, pressX);
        QFETCH(int, button);
        QFETCH(int, modifiers);
        TimeLineRig rig(kLine);
        // Segments touching the selected middle one on both sides.
        rig.line.addTrimTime({ 0.0f, 0.3f, 0.3f, 0, 1 });
        rig.line.addTrimTime({ 0.3f, 0.5f, 0.2f, 0, 1 });
        rig.line.addTrimTime({ 0.5f, 0.9f, 0.4f, 0, 1 });
        rig.line.selectedTimeItemIndex(1);
        // The geometry is stored before the press, and the check that follows makes sure that the
        // selected segment really fills [180, 299] with no gap on either side.
        const QList<QRect> before
            = { rig.items().at(0)->geometry(), rig.items().at(1)->geometry(), rig.items().at(2)->geometry() };
        QCOMPARE(before.at(1), QRect(180, 0, 120, 121));
        QSignalSpy changed(rig.band, &QTimeContainer::emitTimeItemInfoChange);
        rig.press(rig.band, QPoint(pressX, 60), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers));
        // Moving 40 pixels each way would shift an edge or a segment that had been grabbed by
        // mistake, whichever direction it was free to go.
        rig.moveTo(rig.band, QPoint(pressX + 40, 60));
        rig.moveTo(rig.band, QPoint(pressX - 40, 60));
        rig.release(rig.band, QPoint(pressX - 40, 60), Qt::MouseButton(button));
        QCOMPARE(changed.count(), 0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rig.items().at(i)->geometry(), before.at(i));
        QCOMPARE(outline(rig.items().at(1)), kSelectedOutline);
    }

    // A right press selects the segment as a left one does.
    void rightPressSelects()
    {
        TimeLineRig rig(kLine);
        rig.addThree();
        QSignalSpy changed(rig.band, &QTimeContainer::emitTimeItemInfoChange);
        // Column 60 is inside the first segment, [0, 119], which is not the selected one, so
        // exactly one report for index 0 is due.
        rig.press(rig.band, QPoint(60, 60), Qt::RightButton);
        rig.release(rig.band, QPoint(60, 60), Qt::RightButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(1).toInt(), 0);
    }

    // Three segments make 0 to 2 the valid indexes. The first two rows are the nearest values
    // outside, and in each row the last segment has to stay selected, with its start of 0.6.
    void selectIndexOutOfRange_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("count") << 3;
        QTest::newRow("far") << 1000;
    }
    void selectIndexOutOfRange()
    {
        QFETCH(int, index);
        TimeLineRig rig(kLine);
        rig.addThree();
        QSignalSpy changed(rig.band, &QTimeContainer::emitTimeItemInfoChange);
        rig.line.selectedTimeItemIndex(index);
        QVERIFY(near(rig.line.getCurrentTimeItemInfo().start, 0.6));
        QCOMPARE(outline(rig.items().at(2)), kSelectedOutline);
        QCOMPARE(changed.count(), 0);
    }

    // Selecting by index computes the limits from the neighbours, silently.
    void selectIndexSetsLimits()
    {
        TimeLineRig rig(kLine);
        rig.addThree();
        QSignalSpy changed(rig.band, &QTimeContainer::emitTimeItemInfoChange);
        rig.line.selectedTimeItemIndex(1);
        const TimeItemInfo info = rig.line.getCurrentTimeItemInfo();
        // The limits come from the neighbours' places: the first segment ends at 120 / 600 = 0.2
        // and the third starts at 360 / 600 = 0.6.
        QVERIFY(near(info.leftLimit, 0.2) && near(info.rightLimit, 0.6));
        QCOMPARE(outline(rig.items().at(1)), kSelectedOutline);
        QCOMPARE(outline(rig.items().at(2)), kOutline);
        QCOMPARE(changed.count(), 0);
    }

    // A band without width forms no fraction: nothing becomes NaN or infinite, and the segments find
    // their places again once it is wide.
    void zeroWidth()
    {
        // The band is 20 pixels narrower than its line, so a line of 20 gives a band of exactly 0,
        // where dividing a column by the width has no result.
        TimeLineRig rig(QSize(20, 160));
        QCOMPARE(rig.band->width(), 0);
        rig.addThree();
        rig.line.selectedTimeItemIndex(0);
        rig.line.setCurrentTimeItemInfoChange({ 0.0f, 0.1f, 0.1f, 0, 1 });
        const TimeItemInfo info = rig.line.getCurrentTimeItemInfo();
        QVERIFY(!info.hasNaN() && std::isfinite(info.leftLimit) && std::isfinite(info.rightLimit));
        QSignalSpy changed(rig.band, &QTimeContainer::emitTimeItemInfoChange);
        // Places are worked out again from the stored fractions: the first segment, set to 0.1
        // while nothing could be drawn, becomes 60 wide. Resizing is no change by the user, so it
        // is not reported.
        rig.line.resize(620, 160);
        QCOMPARE(rig.items().at(0)->geometry(), QRect(0, 0, 60, 121));
        QCOMPARE(rig.items().at(2)->geometry(), QRect(360, 0, 180, 121));
        QCOMPARE(changed.count(), 0);
    }

    // Fractions outside 0..1 are held to the band; a record with NaN does not move the selected segment.
    void badFractions()
    {
        TimeLineRig rig(kLine);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // Start, end and width are cut to 0, 1 and 1, and the NaN left limit becomes 0, so the
        // segment covers the band.
        rig.line.addTrimTime({ -0.5f, 1.5f, 2.0f, nan, 1 });
        QCOMPARE(rig.items().at(0)->geometry(), QRect(0, 0, 600, 121));
        const TimeItemInfo info = rig.line.getCurrentTimeItemInfo();
        QVERIFY(near(info.start, 0) && near(info.end, 1) && near(info.width, 1) && near(info.leftLimit, 0));
        // A NaN start has no nearest valid value, so the whole record is refused, including its
        // valid end of 0.5.
        rig.line.setCurrentTimeItemInfoChange({ nan, 0.5f, 0.5f, 0, 1 });
        QCOMPARE(rig.items().at(0)->geometry(), QRect(0, 0, 600, 121));
        QVERIFY(near(rig.line.getCurrentTimeItemInfo().start, 0));
    }
};

// The items are widgets, so the generated main() has to create a QApplication before the tests
// run. The moc file is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_QTimeContainer)
#include "tst_QTimeContainer.moc"
