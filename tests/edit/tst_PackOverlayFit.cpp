/*
 * Checks how PackOverlayFit picks the pack item whose aspect ratio lies nearest the wanted
 * picture, and how much of that item it keeps. Each data row gives item sizes, output and source
 * sizes and the expected answer; pack() turns the sizes into a chunk whose names and types carry
 * the item's index, so the test can tell whether index, path and type describe one item. The other
 * tests cover packs with nothing to choose and sizes with a zero side.
 */
#include "PackOverlayFit.h"
#include "QFrameChunk.h"

#include <QtTest/QTest>

#include <cmath>

using Items = QList<QSize>;
Q_DECLARE_METATYPE(Items)

namespace {

QFrameChunk pack(const Items& sizes)
{
    QFrameChunk chunk;
    chunk.m_folderPath = QStringLiteral("/r/VideoEffects/01_Snow");
    for (int i = 0; i < sizes.size(); ++i) {
        FrameInfoItem item;
        item.fileName = QStringLiteral("item%1.png").arg(i);
        item.width = sizes.at(i).width();
        item.height = sizes.at(i).height();
        // The offset of 10 keeps a type from equalling its index, so an index returned as the type
        // would fail.
        item.type = 10 + i;
        chunk.m_frameInfoItems.append(item);
    }
    return chunk;
}

// Ratios 16:9, 4:3, 1:1 and 9:16 at indexes 0 to 3; the rows below expect these positions, so the
// order matters.
const Items kShipped { { 1920, 1080 }, { 1440, 1080 }, { 1080, 1080 }, { 1080, 1920 } };

} // namespace

class tst_PackOverlayFit : public QObject
{
    Q_OBJECT

private slots:
    void choose_data()
    {
        QTest::addColumn<Items>("items");
        QTest::addColumn<QSize>("output");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRectF>("crop");

        const QSize none(0, 0);
        const QRectF full(0, 0, 1, 1);
        QTest::newRow("wide and tall on 1280x720: the first, whole")
            << Items { { 1920, 1080 }, { 1080, 1920 } } << QSize(1280, 720) << none << 0 << full;
        // Crops are fractions of the item, centred on the cut axis: 16:9 out of 1000x1000 keeps
        // 562.5 rows, so the height is 0.5625 and the top (1 - 0.5625) / 2 = 0.21875.
        QTest::newRow("square on 1280x720: cut top and bottom")
            << Items { { 1000, 1000 } } << QSize(1280, 720) << none << 0 << QRectF(0, 0.21875, 1, 0.5625);
        QTest::newRow("wide item on 4:3: cut the sides")
            << Items { { 1920, 1080 } } << QSize(1440, 1080) << none << 0 << QRectF(0.125, 0, 0.75, 1);
        QTest::newRow("shipped on a tall video") << kShipped << QSize(720, 1280) << none << 3 << full;
        QTest::newRow("shipped on 4:3") << kShipped << QSize(640, 480) << none << 1 << full;
        QTest::newRow("shipped on square") << kShipped << QSize(500, 500) << none << 2 << full;
        QTest::newRow("shipped on cinema 2.4:1")
            << kShipped << QSize(1920, 800) << none << 0 << QRectF(0, 140.0 / 1080, 1, 800.0 / 1080);
        QTest::newRow("no output size: the source's") << kShipped << none << QSize(1080, 1920) << 3 << full;
        // One zero side makes the whole output size unknown, so the square 480x480 source decides
        // and item 2 fits it exactly.
        QTest::newRow("one output side zero: the source's") << kShipped << QSize(1280, 0) << QSize(480, 480) << 2
                                                           << full;
        QTest::newRow("neither known: the first, whole") << kShipped << none << none << 0 << full;
        QTest::newRow("zero-size items are no candidates")
            << Items { { 0, 0 }, { 1920, 0 }, { 1080, 1080 } } << QSize(1920, 1080) << none << 2
            << QRectF(0, 0.21875, 1, 0.5625);
        // Ratios 1 and 3 both differ from 2 by 1. The measure is that plain difference, not the
        // area kept: the second item would keep 2/3, the first only 1/2.
        QTest::newRow("tie: the earlier") << Items { { 1000, 1000 }, { 3000, 1000 } } << QSize(2000, 1000) << none << 0
                                          << QRectF(0, 0.25, 1, 0.5);
    }

    void choose()
    {
        QFETCH(Items, items);
        QFETCH(QSize, output);
        QFETCH(QSize, source);
        QFETCH(int, index);
        QFETCH(QRectF, crop);
        const QFrameChunk chunk = pack(items);
        const PackOverlayFit::Choice c = PackOverlayFit::choose(&chunk, output, source);
        QCOMPARE(c.index, index);
        QCOMPARE(c.path, QStringLiteral("/r/VideoEffects/01_Snow/item%1.png").arg(index));
        QCOMPARE(c.type, 10 + index);
        QVERIFY(c.hasCrop);
        QVERIFY(std::isfinite(c.crop.x()) && std::isfinite(c.crop.y()) && std::isfinite(c.crop.width())
            && std::isfinite(c.crop.height()));
        QCOMPARE(c.crop, crop);
    }

    void noOverlay_data()
    {
        QTest::addColumn<Items>("items");
        QTest::newRow("pack without items") << Items {};
        QTest::newRow("only zero-size items") << Items { { 0, 1080 }, { 0, 0 } };
    }

    void noOverlay()
    {
        QFETCH(Items, items);
        const QFrameChunk chunk = pack(items);
        // The second size falls back to the 640x360 source; neither way may yield an item.
        for (const QSize& output : { QSize(1280, 720), QSize(0, 0) }) {
            const PackOverlayFit::Choice c = PackOverlayFit::choose(&chunk, output, QSize(640, 360));
            QCOMPARE(c.index, -1);
            QVERIFY(c.path.isEmpty());
            // The caller keeps the record's type and crop.
            QVERIFY(!c.hasCrop);
        }
        QCOMPARE(PackOverlayFit::choose(nullptr, QSize(1280, 720), QSize()).index, -1);
    }

    void cropRefusesZeroSides()
    {
        // Distinct starting values, so the last comparison shows that a refused call leaves the
        // caller's rectangle as it was.
        QRectF crop(0.1, 0.2, 0.3, 0.4);
        FrameInfoItem item;
        item.width = 1920;
        item.height = 0;
        QVERIFY(!PackOverlayFit::cropRect(item, QSize(1280, 720), crop));
        item.height = 1080;
        QVERIFY(!PackOverlayFit::cropRect(item, QSize(1280, 0), crop));
        QCOMPARE(crop, QRectF(0.1, 0.2, 0.3, 0.4));
    }
};

QTEST_MAIN(tst_PackOverlayFit)
#include "tst_PackOverlayFit.moc"
