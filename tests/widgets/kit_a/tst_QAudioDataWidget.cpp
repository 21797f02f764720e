// The audio level view on synthetic blocks: silence and noise rest at zero, full scale reaches the top,
// signed samples by magnitude, bar and row counts, block and peak pixels, the accelerating peak fall,
// clearing, and blocks whose header or length lie, which must never be read past their length.

#include <QApplication>
#include <QtEndian>
#include <QtTest/QTest>

#include <vector>

#include "AudioDataAttribute.h"
#include "KitATestSupport.h"
#include "QAudioDataWidget.h"
#include "TransData.h"

using namespace KitATest;

namespace {

const QColor kBar(243, 228, 142);
const QColor kPeak(255, 0, 0);

// The record both users give, with a red peak so that peaks and bars can be told apart.
AudioDataAttribute usersRecord()
{
    AudioDataAttribute a;
    a.barWidth = 11;
    a.blockHeight = 3;
    a.gapX = 2;
    a.gapY = 2;
    a.peaks = true;
    a.acceleratingFall = 1;
    a.cornerRadius = 1.3;
    a.barColor = kBar;
    a.peakColor = kPeak;
    return a;
}

// A WAV-image block: header with the given data size at byte 40, then the samples.
QByteArray block(const std::vector<qint16>& samples, qint64 announced = -1)
{
    QByteArray data(44, '\0');
    data.replace(0, 4, "RIFF");
    data.replace(36, 4, "data");
    const quint32 size = announced < 0 ? quint32(samples.size() * 2) : quint32(announced);
    qToLittleEndian<quint32>(size, data.data() + 40);
    for (qint16 s : samples) {
        char bytes[2];
        qToLittleEndian<qint16>(s, bytes);
        data.append(bytes, 2);
    }
    return data;
}

std::vector<qint16> dc(int count, qint16 value)
{
    return std::vector<qint16>(size_t(count), value);
}

std::vector<qint16> square(int count, qint16 high, qint16 low)
{
    std::vector<qint16> s(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        s[size_t(i)] = i % 2 ? low : high;
    return s;
}

bool feed(QAudioDataWidget& w, QByteArray data)
{
    return w.setAudioData(reinterpret_cast<unsigned char*>(data.data()), data.size());
}

unsigned maxLevel(const QAudioDataWidget& w)
{
    unsigned top = 0;
    for (unsigned l : w.levels())
        top = qMax(top, l);
    return top;
}

} // namespace

class tst_QAudioDataWidget : public QObject
{
    Q_OBJECT

private slots:
    void transDataLevels_data()
    {
        QTest::addColumn<QByteArray>("samples");
        QTest::addColumn<int>("level");
        auto bytes = [](const std::vector<qint16>& s) { return block(s).mid(44); };
        QTest::newRow("zeros") << bytes(dc(2000, 0)) << 0;
        std::vector<qint16> noise(2000);
        for (size_t i = 0; i < noise.size(); ++i)
            noise[i] = qint16(int(i % 7) - 3); // -3..3, read unsigned it is near full scale
        QTest::newRow("+-3 noise") << bytes(noise) << 0;
        QTest::newRow("full-scale square") << bytes(square(2000, 32767, -32768)) << 20;
        QTest::newRow("+20000 DC") << bytes(dc(2000, 20000)) << 12;
        QTest::newRow("-20000 DC") << bytes(dc(2000, -20000)) << 12;
        QTest::newRow("eighth of full scale") << bytes(dc(2000, 4096)) << 2;
    }

    void transDataLevels()
    {
        QFETCH(QByteArray, samples);
        QFETCH(int, level);
        std::vector<unsigned> levels(30, 99);
        TransData(reinterpret_cast<const unsigned short*>(samples.constData()), samples.size() / 2,
            levels.data(), 30, 20, false);
        for (unsigned l : levels)
            QCOMPARE(int(l), level);
    }

    void transDataSilenceFlagAndShortRuns()
    {
        std::vector<unsigned> levels(4);
        const QByteArray flat = block(dc(100, 5)).mid(44);
        const QByteArray steps = block({ 0, 0, 30000, 30000, 0, 0 }).mid(44);
        auto run = [&](const QByteArray& s, int n, bool checkFlat) {
            return TransData(
                reinterpret_cast<const unsigned short*>(s.constData()), n, levels.data(), 4, 0, checkFlat);
        };
        QVERIFY(run(flat, 100, true));
        QVERIFY(!run(flat, 100, false)); // an average above 0
        QVERIFY(!run(steps, 6, true));
        // Fewer samples than bars: empty shares repeat the sample at their start; scale 0 gives averages.
        QVERIFY(!run(steps, 3, false));
        QCOMPARE(levels, (std::vector<unsigned> { 0, 0, 0, 30000 }));
        QVERIFY(run(steps, 0, false));
        QCOMPARE(levels, (std::vector<unsigned> { 0, 0, 0, 0 }));
    }

    void barsAndRows_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("rows");
        QTest::newRow("blocks 400 x 100") << 0 << QSize(400, 100) << 30 << 20;
        QTest::newRow("player panel 390 x 230") << 0 << QSize(390, 230) << 30 << 46;
        QTest::newRow("line style drops the gaps") << 1 << QSize(400, 100) << 36 << 33;
        QTest::newRow("lower than a block") << 0 << QSize(400, 2) << 30 << 0;
    }

    void barsAndRows()
    {
        QFETCH(int, style);
        QFETCH(QSize, size);
        QFETCH(int, bars);
        QFETCH(int, rows);
        AudioDataAttribute a = usersRecord();
        a.style = style;
        QAudioDataWidget w(nullptr, &a);
        w.resize(size);
        w.show();
        QCOMPARE(w.barCount(), bars);
        QCOMPARE(w.rowCount(), rows);
        feed(w, block(square(4000, 32767, -32768)));
        QCOMPARE(int(maxLevel(w)), rows);
        if (rows == 0) {
            const QImage image = render(&w);
            for (int x = 0; x < size.width(); x += 7)
                QCOMPARE(image.pixelColor(x, 0).alpha(), 0);
        }
    }

    void blockAndPeakPixels()
    {
        const AudioDataAttribute a = usersRecord();
        QAudioDataWidget w(nullptr, &a);
        w.resize(400, 100);
        w.show();
        feed(w, block(dc(3000, 5000))); // 5000 x 20 / 32767: level 3
        QCOMPARE(int(w.levels().at(0)), 3);
        QCOMPARE(w.peaks().at(0), 13);
        const QImage image = render(&w);
        const int x = 5; // the middle of bar 0, clear of the rounded corners
        for (int y : { 98, 97, 96, 93, 92, 91, 88, 87, 86 })
            QVERIFY2(near(image.pixelColor(x, y), kBar, 8), qPrintable(QString("y %1").arg(y)));
        for (int y : { 99, 95, 94, 90, 89, 84 })
            QVERIFY2(image.pixelColor(x, y).alpha() < 40, qPrintable(QString("y %1").arg(y)));
        QVERIFY(near(image.pixelColor(x, 100 - 15), kPeak));
        QVERIFY(near(image.pixelColor(0, 100 - 15), kPeak));
        QVERIFY(near(image.pixelColor(10, 100 - 15), kPeak));
        QCOMPARE(image.pixelColor(11, 100 - 15).alpha(), 0); // the gap between bars
        QVERIFY(near(image.pixelColor(13 + 5, 97), kBar, 8)); // bar 1
        // The paint used the block: a repaint without a new block shows only the background.
        QCOMPARE(render(&w).pixelColor(x, 97).alpha(), 0);
    }

    void peaksFallFasterAndFaster()
    {
        const AudioDataAttribute a = usersRecord();
        QAudioDataWidget w(nullptr, &a);
        w.resize(400, 100);
        w.show();
        feed(w, block(square(3000, 32767, -32768)));
        const int top = w.peaks().at(0);
        QCOMPARE(top, 20 * 5 - 2);
        QList<int> drops;
        int previous = top;
        for (int i = 0; i < 6; ++i) {
            feed(w, block(dc(3000, 0)));
            drops << previous - w.peaks().at(0);
            previous = w.peaks().at(0);
        }
        QCOMPARE(drops, QList<int>({ 0, 0, 1, 2, 3, 4 }));
        // A higher bar pushes the peak up again and restarts the fall.
        feed(w, block(square(3000, 32767, -32768)));
        QCOMPARE(w.peaks().at(0), top);
        feed(w, block(dc(3000, 0)));
        QCOMPARE(w.peaks().at(0), top);

        AudioDataAttribute steady = usersRecord();
        steady.acceleratingFall = 0;
        QAudioDataWidget s(nullptr, &steady);
        s.resize(400, 100);
        s.show();
        feed(s, block(square(3000, 32767, -32768)));
        feed(s, block(dc(3000, 0)));
        feed(s, block(dc(3000, 0)));
        QCOMPARE(s.peaks().at(0), top - 2);
    }

    void nullBlockClears()
    {
        const AudioDataAttribute a = usersRecord();
        QAudioDataWidget w(nullptr, &a);
        w.resize(400, 100);
        w.show();
        feed(w, block(square(3000, 32767, -32768)));
        QVERIFY(w.setAudioData(nullptr, 0));
        QCOMPARE(maxLevel(w), 0u);
        for (int p : w.peaks())
            QCOMPARE(p, 0);
        const QImage image = render(&w);
        QCOMPARE(image.pixelColor(5, 97).alpha(), 0);
        QCOMPARE(image.pixelColor(5, 1).alpha(), 0);
    }

    void badBlocksAreNeverReadPastTheirLength_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("len");
        // Each bad block sits at the front of a buffer whose rest is full scale: reading past len shows.
        QTest::newRow("under 44 bytes") << block({}, 0xFFFFFFFF).left(30) << 30;
        QTest::newRow("header only") << block({}, 0) << 44;
        QTest::newRow("header larger than the block") << block(dc(20, 0), 0xFFFFFFFF) << 44 + 40;
        QTest::newRow("header 0 before samples") << block(dc(20, 0), 0) << 44 + 40;
        QTest::newRow("odd byte count") << block(dc(20, 0), 41) << 44 + 41;
        QTest::newRow("negative length") << block(dc(20, 0)) << -5;
    }

    void badBlocksAreNeverReadPastTheirLength()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, len);
        const AudioDataAttribute a = usersRecord();
        QAudioDataWidget w(nullptr, &a);
        w.resize(400, 100);
        w.show();
        QByteArray buffer = head + block(square(20000, 32767, -32768)).mid(44);
        // The odd count's last byte is the low half of a full-scale sample that must stay unread.
        QVERIFY(feed(w, block(square(3000, 32767, -32768))) == false);
        QVERIFY(w.setAudioData(reinterpret_cast<unsigned char*>(buffer.data()), len));
        QCOMPARE(maxLevel(w), 0u);
        QCOMPARE(w.peaks().at(0), 98); // the earlier peak falls from where it was
    }

    void longBlocksUseTheirFirstPart()
    {
        const AudioDataAttribute a = usersRecord();
        QAudioDataWidget w(nullptr, &a);
        w.resize(400, 100);
        w.show();
        // 32000 data bytes + 44: n = 16000 x 16000 / 32044 = 7989 samples, all in the loud first half.
        std::vector<qint16> samples = square(8000, 32767, -32768);
        const std::vector<qint16> quiet = dc(8000, 0);
        samples.insert(samples.end(), quiet.begin(), quiet.end());
        feed(w, block(samples));
        for (unsigned l : w.levels())
            QCOMPARE(l, 20u);
    }

    void blocksBeforeLayoutAndAcrossResizes()
    {
        const AudioDataAttribute a = usersRecord();
        QAudioDataWidget w(nullptr, &a);
        w.resize(400, 100);
        QVERIFY(feed(w, block(square(3000, 32767, -32768)))); // dropped before the first show
        QCOMPARE(w.barCount(), 0);
        w.show();
        QCOMPARE(w.barCount(), 30);
        QCOMPARE(maxLevel(w), 0u);
        feed(w, block(dc(3000, 5000)));
        w.resize(50, 12);
        QCOMPARE(w.barCount(), 4);
        QCOMPARE(w.rowCount(), 2);
        feed(w, block(square(3000, 32767, -32768)));
        QCOMPARE(maxLevel(w), 2u);
        w.resize(0, 0);
        feed(w, block(square(3000, 32767, -32768)));
        QCOMPARE(w.barCount(), 0);
        render(&w);
    }

    void lineStyleAndPicture()
    {
        AudioDataAttribute a = usersRecord();
        a.style = 1;
        a.peaks = false;
        QAudioDataWidget w(nullptr, &a);
        w.resize(400, 100);
        w.show();
        feed(w, block(dc(3000, 5000))); // 5000 x 33 / 32767: level 5, the line at y = 99 - 15 = 84
        QCOMPARE(int(w.levels().at(0)), 5);
        const QImage image = render(&w);
        QVERIFY(near(image.pixelColor(200, 84), kBar, 8));
        QCOMPARE(image.pixelColor(200, 60).alpha(), 0);
        QCOMPARE(image.pixelColor(200, 98).alpha(), 0);
    }
};

QTEST_MAIN(tst_QAudioDataWidget)
#include "tst_QAudioDataWidget.moc"
