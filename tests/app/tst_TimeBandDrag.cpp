/*
 * Checks the column arithmetic behind dragging a segment: the bounds its neighbours set, the span
 * for a pointer position, and the conversions between columns and fractions of the band. A drag is
 * built from the kind of grip, the press column, the span at the press and the two bounds; at()
 * then gives the span for a pointer column. Spans are written as first column, width and a flag
 * that is false in the rows where the right end moves.
 */
#include "TimeBandDrag.h"

#include <QtTest/QTest>

// Qt Test keeps column values in QVariant, so these types must be declared to the meta type
// system, at global scope and before addColumn or QFETCH uses them.
Q_DECLARE_METATYPE(TimeBandDrag::Kind)
Q_DECLARE_METATYPE(TimeBandDrag::Span)

namespace {

using Span = TimeBandDrag::Span;

} // namespace

// The segment band's drag arithmetic without a widget: a segment at columns 100..199 of a 600-column band
// between neighbours that end at column 49 and start at column 300.
class tst_TimeBandDrag : public QObject
{
    Q_OBJECT

private slots:
    // The left bound is the first free column, one past a neighbour ending at 49. The right bound
    // is exclusive: the next neighbour's first column, or the band's width without one.
    void bounds()
    {
        QCOMPARE(TimeBandDrag::leftBound(false, 49), 0);
        QCOMPARE(TimeBandDrag::leftBound(true, 49), 50);
        QCOMPARE(TimeBandDrag::rightBound(false, 300, 600), 600);
        QCOMPARE(TimeBandDrag::rightBound(true, 300, 600), 300);
    }

    void drag_data()
    {
        QTest::addColumn<TimeBandDrag::Kind>("kind");
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("pointerX");
        QTest::addColumn<Span>("expected");
        const auto L = TimeBandDrag::LeftEdge;
        const auto R = TimeBandDrag::RightEdge;
        const auto M = TimeBandDrag::Move;
        QTest::newRow("left edge in") << L << 100 << 130 << Span { 130, 70, true };
        QTest::newRow("left edge out") << L << 100 << 60 << Span { 60, 140, true };
        // The pointer asks for column 10 but the bound holds at 50; the right end stays at 200, so
        // the width becomes 150.
        QTest::newRow("left edge stops at the neighbour") << L << 100 << 10 << Span { 50, 150, true };
        QTest::newRow("left edge to 3 columns") << L << 100 << 197 << Span { 197, 3, true };
        // An edge cannot cross the other one: with the right end at 200, the start stops at 197 to
        // leave 3 columns.
        QTest::newRow("left edge past the right end keeps 3") << L << 100 << 260 << Span { 197, 3, true };
        QTest::newRow("right edge out") << R << 199 << 250 << Span { 100, 151, false };
        // The width ends at 200 because the start at 100 plus 200 reaches the exclusive bound 300.
        QTest::newRow("right edge stops at the neighbour") << R << 199 << 400 << Span { 100, 200, false };
        QTest::newRow("right edge in keeps 3") << R << 199 << 20 << Span { 100, 3, false };
        QTest::newRow("move") << M << 150 << 170 << Span { 120, 100, true };
        // A move keeps its width, so the start is held at 300 - 100 = 200 and not at the bound
        // itself.
        QTest::newRow("move stops at the right neighbour") << M << 150 << 400 << Span { 200, 100, true };
        QTest::newRow("move stops at the left neighbour") << M << 150 << 0 << Span { 50, 100, true };
        QTest::newRow("no motion") << M << 150 << 150 << Span { 100, 100, true };
    }
    void drag()
    {
        QFETCH(TimeBandDrag::Kind, kind);
        QFETCH(int, pressX);
        QFETCH(int, pointerX);
        QFETCH(Span, expected);
        // 50 and 300 are what bounds() expects for neighbours at 49 and 300.
        const TimeBandDrag drag(kind, pressX, { 100, 100, true }, 50, 300);
        const Span got = drag.at(pointerX);
        QVERIFY2(got == expected,
            qPrintable(QString("got x %1 width %2 start %3").arg(got.x).arg(got.width).arg(got.atStart)));
    }

    // A segment of 4 columns or fewer has no edges to tell apart: the direction chooses.
    void narrowPicksTheEdgeByDirection_data()
    {
        QTest::addColumn<int>("pointerX");
        QTest::addColumn<Span>("expected");
        // The pointer's travel from the press at 102 counts, not its column: 10 to the right
        // widens 4 to 14.
        QTest::newRow("rightward moves the end") << 112 << Span { 100, 14, false };
        // 12 to the left takes the start from 100 to 88, and the width grows by the same 12 to 16.
        QTest::newRow("leftward moves the start") << 90 << Span { 88, 16, true };
        QTest::newRow("no motion is the start") << 102 << Span { 100, 4, true };
    }
    void narrowPicksTheEdgeByDirection()
    {
        QFETCH(int, pointerX);
        QFETCH(Span, expected);
        const TimeBandDrag drag(TimeBandDrag::Narrow, 102, { 100, 4, true }, 50, 300);
        const Span got = drag.at(pointerX);
        QVERIFY2(got == expected,
            qPrintable(QString("got x %1 width %2 start %3").arg(got.x).arg(got.width).arg(got.atStart)));
    }

    void fractionsKeepTheLimits()
    {
        // Start, end and width are zero here, so the values checked below must come from the span,
        // 150 / 600 = 0.25 for one, while the two limits must pass through unchanged.
        TimeItemInfo record { 0, 0, 0, 0.125f, 0.75f };
        const TimeItemInfo info = TimeBandDrag::fractions(record, { 150, 300, true }, 600);
        QCOMPARE(info.start, 0.25f);
        QCOMPARE(info.end, 0.75f);
        QCOMPARE(info.width, 0.5f);
        QCOMPARE(info.leftLimit, 0.125f);
        QCOMPARE(info.rightLimit, 0.75f);
    }

    void place_data()
    {
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("limit");
        QTest::addColumn<Span>("expected");
        QTest::newRow("rounded") << 0.2505f << 0.25f << 600 << Span { 150, 150, true };
        // 0.001 of 600 columns is 0.6, too thin to see or grab, so the width is raised to 3.
        QTest::newRow("narrow drawn at 3") << 0.5f << 0.001f << 600 << Span { 300, 3, true };
        // The start falls at 599.4, where 3 columns do not fit, so the span shifts left to end at
        // 600.
        QTest::newRow("narrow at the band's end") << 0.999f << 0.001f << 600 << Span { 597, 3, true };
        // From 300 the 3 columns would reach 303, past the limit 302, so the start goes back to
        // 299.
        QTest::newRow("narrow against the next") << 0.5f << 0.001f << 302 << Span { 299, 3, true };
    }
    void place()
    {
        QFETCH(float, start);
        QFETCH(float, width);
        QFETCH(int, limit);
        QFETCH(Span, expected);
        TimeItemInfo record;
        record.start = start;
        record.width = width;
        // End is set to agree with start and width, so the record describes one consistent
        // segment.
        record.end = start + width;
        const Span got = TimeBandDrag::place(record, 600, limit);
        QVERIFY2(got == expected, qPrintable(QString("got x %1 width %2").arg(got.x).arg(got.width)));
    }
};

QTEST_GUILESS_MAIN(tst_TimeBandDrag)
#include "tst_TimeBandDrag.moc"
