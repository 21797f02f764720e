#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

#include "QDrawLine.h"
#include "QIAnyUtil.h"
#include "QSimpleTimeLine.h"
#include "QTimeContainer.h"
#include "QTimeControl.h"
#include "QTimeItem.h"
#include "QYWBaseButton.h"
#include "TimeLineRig.h"

namespace {

const QString kPlayHead = QStringLiteral("/image/CutListDlg/btn_silder_proess.png");

// A time line as the segment list sets it up: play-head image at y 4, a duration and one segment.
void setUp(TimeLineRig& rig)
{
    rig.line.setSliderButtonImageAndPos(QIAnyUtil::getResourcePath() + kPlayHead, 4);
    rig.line.setTime(60000000ULL);
    rig.line.addTrimTime({ 0.0f, 1.0f, 1.0f, 0.0f, 1.0f });
}

} // namespace

class tst_QSimpleTimeLine : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        TimeLineRig rig(QSize(520, 160));
        setUp(rig);
        QCOMPARE(rig.ruler->geometry(), QRect(10, 0, 500, 37));
        QCOMPARE(rig.band->geometry(), QRect(10, 38, 500, 121));
        const QYWBaseButton* head = rig.line.findChild<QYWBaseButton*>();
        // The skin's cell is the play head's size.
        QCOMPARE(head->size(), QSize(20, 30));
        QCOMPARE(head->y(), 4);
        QCOMPARE(rig.headCentre(), 10);
        // The line hangs from the button's bottom row down to the bottom edge.
        const QWidget* dashed = rig.line.findChild<QDrawLine*>();
        QCOMPARE(dashed->y(), 33);
        QCOMPARE(dashed->y() + dashed->height(), 160);
        QCOMPARE(rig.lineCentre(), 10);
    }

    // A press on the ruler seeks there (the play head's centre runs from 10 to W - 10); dragging on
    // seeks along, held to the ruler's ends.
    void pressAndDragOnRuler_data()
    {
        QTest::addColumn<int>("pressAt");
        QTest::addColumn<double>("pressPercent");
        QTest::addColumn<int>("dragTo");
        QTest::addColumn<int>("centre");
        QTest::addColumn<double>("percent");
        QTest::newRow("middle, past the left end") << 260 << 50.0 << 3 << 10 << 0.0;
        QTest::newRow("past the right end") << 270 << 52.0 << 600 << 510 << 100.0;
        QTest::newRow("to a quarter") << 385 << 75.0 << 135 << 135 << 25.0;
    }
    void pressAndDragOnRuler()
    {
        QFETCH(int, pressAt);
        QFETCH(double, pressPercent);
        QFETCH(int, dragTo);
        QFETCH(int, centre);
        QFETCH(double, percent);
        TimeLineRig rig(QSize(520, 160));
        setUp(rig);
        QSignalSpy progress(&rig.line, &QSimpleTimeLine::emitProgressValueChanged);

        rig.press(&rig.line, QPoint(pressAt, 20));
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.takeFirst().at(0).toDouble(), pressPercent);
        QCOMPARE(rig.headCentre(), pressAt);
        QCOMPARE(rig.lineCentre(), pressAt);

        rig.moveTo(&rig.line, QPoint(dragTo, 20));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toDouble(), percent);
        QCOMPARE(rig.headCentre(), centre);
        QCOMPARE(rig.lineCentre(), centre);

        // After the release, moving no longer seeks.
        rig.release(&rig.line, QPoint(dragTo, 20));
        progress.clear();
        rig.moveTo(&rig.line, QPoint(300, 20));
        QCOMPARE(progress.count(), 0);
        QCOMPARE(rig.headCentre(), centre);
    }

    // A press on the band below the ruler does not seek.
    void pressOnBandDoesNotSeek()
    {
        TimeLineRig rig(QSize(520, 160));
        setUp(rig);
        QSignalSpy progress(&rig.line, &QSimpleTimeLine::emitProgressValueChanged);
        rig.press(&rig.line, QPoint(300, 100));
        rig.moveTo(&rig.line, QPoint(400, 100));
        rig.release(&rig.line, QPoint(400, 100));
        QCOMPARE(progress.count(), 0);
        QCOMPARE(rig.headCentre(), 10);
    }

    void setProgressValuePlacesSilently_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("centre");
        QTest::newRow("a quarter") << 0.25 << 110;
        QTest::newRow("above 1 is the end") << 1.5 << 410;
        QTest::newRow("below 0 is the start") << -0.5 << 10;
    }
    void setProgressValuePlacesSilently()
    {
        QFETCH(double, fraction);
        QFETCH(int, centre);
        TimeLineRig rig(QSize(420, 160));
        setUp(rig);
        QSignalSpy progress(&rig.line, &QSimpleTimeLine::emitProgressValueChanged);
        rig.line.setProgressValue(fraction);
        QCOMPARE(rig.headCentre(), centre);
        QCOMPARE(rig.lineCentre(), centre);
        QCOMPARE(progress.count(), 0);
        // The place holds through a resize: the head keeps its fraction of the new travel.
        rig.line.resize(820, 160);
        QCOMPARE(rig.headCentre(), 10 + (centre - 10) * 2);
    }

    void notANumberLeavesThePlayHead()
    {
        TimeLineRig rig(QSize(420, 160));
        setUp(rig);
        rig.line.setProgressValue(0.5);
        rig.line.setProgressValue(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(rig.headCentre(), 210);
    }

    // Without segments nothing seeks, but the press still reaches the segment list and the band.
    void pressesAfterClearAllData()
    {
        TimeLineRig rig(QSize(520, 160));
        setUp(rig);
        rig.line.setProgressValue(0.2);
        rig.line.clearAllData();
        QCOMPARE(rig.line.count(), 0);
        QSignalSpy progress(&rig.line, &QSimpleTimeLine::emitProgressValueChanged);
        QSignalSpy pressed(&rig.line, &QSimpleTimeLine::emitMousePress);
        QSignalSpy pressEvents(&rig.line, &QSimpleTimeLine::emitMousePressEvent);

        rig.press(&rig.line, QPoint(300, 20));
        rig.moveTo(&rig.line, QPoint(400, 20));
        QCOMPARE(progress.count(), 0);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressEvents.count(), 1);
        QCOMPARE(rig.headCentre(), 110);
        QVERIFY(!rig.line.findChild<QYWBaseButton*>()->isEnabled());
        QCOMPARE(rig.line.cursor().shape(), Qt::ArrowCursor);
        rig.release(&rig.line, QPoint(400, 20));

        // A new segment brings seeking back.
        rig.line.addTrimTime({ 0.0f, 1.0f, 1.0f, 0.0f, 1.0f });
        rig.moveTo(&rig.line, QPoint(300, 20));
        QCOMPARE(rig.line.cursor().shape(), Qt::PointingHandCursor);
        rig.press(&rig.line, QPoint(300, 20));
        QCOMPARE(progress.count(), 1);
    }

    void deletingOneOfTwoKeepsHeadAndRuler()
    {
        TimeLineRig rig(QSize(520, 160));
        setUp(rig);
        rig.line.setCurrentTimeItemInfoChange({ 0.0f, 0.4f, 0.4f, 0.0f, 1.0f });
        rig.line.addTrimTime(rig.line.getCanAddTimeItemInfo());
        rig.line.setProgressValue(0.5);
        const QImage before = rig.ruler->grab().toImage();
        QSignalSpy deleted(&rig.line, &QSimpleTimeLine::emitDeleteFile);
        rig.line.deleteSelectedTimeItem();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toInt(), 1);
        QCOMPARE(rig.line.count(), 1);
        QCOMPARE(rig.headCentre(), 260);
        QVERIFY(rig.line.findChild<QYWBaseButton*>()->isEnabled());
        QCOMPARE(rig.ruler->grab().toImage(), before);

        // The last one going takes the ruler's labels and the play head's pull with it.
        rig.line.deleteSelectedTimeItem();
        QCOMPARE(rig.line.count(), 0);
        QVERIFY(!rig.line.findChild<QYWBaseButton*>()->isEnabled());
        QVERIFY(rig.ruler->grab().toImage() != before);
    }

    // Dragging the play head itself: the press point inside the button stays under the cursor.
    void dragPlayHead_data()
    {
        QTest::addColumn<int>("dragBy");
        QTest::addColumn<int>("centre");
        QTest::addColumn<double>("percent");
        QTest::newRow("right by 100") << 100 << 210 << 40.0;
        QTest::newRow("past the right end") << 900 << 510 << 100.0;
        QTest::newRow("past the left end") << -500 << 10 << 0.0;
    }
    void dragPlayHead()
    {
        QFETCH(int, dragBy);
        QFETCH(int, centre);
        QFETCH(double, percent);
        TimeLineRig rig(QSize(520, 160));
        setUp(rig);
        rig.line.setProgressValue(0.2);
        QYWBaseButton* head = rig.line.findChild<QYWBaseButton*>();
        QSignalSpy progress(&rig.line, &QSimpleTimeLine::emitProgressValueChanged);
        QSignalSpy pressed(&rig.line, &QSimpleTimeLine::emitMousePress);
        QSignalSpy released(&rig.line, &QSimpleTimeLine::emitMouseRelease);

        const QPoint grip(6, 10);
        QTest::mousePress(head, Qt::LeftButton, Qt::NoModifier, grip);
        QCOMPARE(pressed.count(), 1);
        const QPoint global = head->mapToGlobal(grip) + QPoint(dragBy, 0);
        QMouseEvent move(QEvent::MouseMove, head->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(head, &move);
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.at(0).at(0).toDouble(), percent);
        QCOMPARE(rig.headCentre(), centre);
        QCOMPARE(rig.lineCentre(), centre);
        QTest::mouseRelease(head, Qt::LeftButton, Qt::NoModifier, head->mapFromGlobal(global));
        QCOMPARE(released.count(), 1);
    }

    // The band sees a press only after the segment under it selected itself and the segment list heard
    // of the press; a release reaches the band before the segment list hears it ended.
    void signalOrder()
    {
        TimeLineRig rig(QSize(620, 160));
        setUp(rig);
        rig.line.setCurrentTimeItemInfoChange({ 0.0f, 0.4f, 0.4f, 0.0f, 1.0f });
        rig.line.addTrimTime(rig.line.getCanAddTimeItemInfo());
        QStringList order;
        connect(&rig.line, &QSimpleTimeLine::emitTimeItemInfoChange, this,
            [&order](TimeItemInfo, int index, bool) { order << QStringLiteral("select %1").arg(index); });
        connect(&rig.line, &QSimpleTimeLine::emitMousePress, this, [&order] { order << "press"; });
        connect(&rig.line, &QSimpleTimeLine::emitMousePressEvent, this,
            [&order](QMouseEvent*) { order << "band press"; });
        connect(&rig.line, &QSimpleTimeLine::emitMouseReleaseEvent, this,
            [&order](QMouseEvent*) { order << "band release"; });
        connect(&rig.line, &QSimpleTimeLine::emitMouseRelease, this, [&order] { order << "release"; });

        QTimeItem* first = rig.items().at(0);
        rig.press(first, QPoint(100, 50));
        rig.release(first, QPoint(100, 50));
        QCOMPARE(order, QStringList({ "select 0", "press", "band press", "band release", "release" }));
    }

    // Too narrow for a travel: the play head waits at the left end and reports nothing.
    void narrowTimeLine_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("20") << 20;
        QTest::newRow("12") << 12;
    }
    void narrowTimeLine()
    {
        QFETCH(int, width);
        TimeLineRig rig(QSize(width, 160));
        setUp(rig);
        QSignalSpy progress(&rig.line, &QSimpleTimeLine::emitProgressValueChanged);
        rig.line.setProgressValue(0.7);
        QCOMPARE(rig.headCentre(), 10);
        rig.press(&rig.line, QPoint(width / 2, 10));
        rig.moveTo(&rig.line, QPoint(width - 1, 10));
        rig.release(&rig.line, QPoint(width - 1, 10));
        QYWBaseButton* head = rig.line.findChild<QYWBaseButton*>();
        QTest::mousePress(head, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QMouseEvent move(QEvent::MouseMove, QPoint(40, 5), head->mapToGlobal(QPoint(40, 5)), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(head, &move);
        QTest::mouseRelease(head, Qt::LeftButton, Qt::NoModifier, QPoint(40, 5));
        QCOMPARE(progress.count(), 0);
        QCOMPARE(rig.headCentre(), 10);
        // Widened again, the play head takes its place from the fraction it was given.
        rig.line.resize(420, 160);
        QCOMPARE(rig.headCentre(), 290);
    }
};

QTEST_MAIN(tst_QSimpleTimeLine)
#include "tst_QSimpleTimeLine.moc"
