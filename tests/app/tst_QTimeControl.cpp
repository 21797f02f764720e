#include <QtTest/QTest>

#include "QTimeControl.h"

namespace {

const QColor kLine(119, 119, 119);
const QColor kText(222, 222, 222);
const unsigned long long kSecond = 1000000ULL;

// The columns where a tick crosses the row three above the bottom (minor and major ticks both do, the
// baseline does not).
QList<int> tickColumns(const QImage& image)
{
    QList<int> columns;
    const int y = image.height() - 3;
    for (int x = 0; x < image.width(); ++x) {
        if (QColor(image.pixel(x, y)) == kLine)
            columns << x;
    }
    return columns;
}

// Whether any pixel in the label rows carries the text colour's brightness.
bool hasLabels(const QImage& image)
{
    for (int y = 0; y < image.height() - 9; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 150)
                return true;
        }
    }
    return false;
}

} // namespace

class tst_QTimeControl : public QObject
{
    Q_OBJECT

private slots:
    void minorStep_data()
    {
        QTest::addColumn<qulonglong>("duration");
        QTest::addColumn<qulonglong>("minor");
        QTest::newRow("10 s: major 1 s") << qulonglong(10 * kSecond) << qulonglong(200000);
        QTest::newRow("10,000,010 us: major 2 s") << qulonglong(10000010) << qulonglong(400000);
        QTest::newRow("1 h: major 600 s") << qulonglong(3600 * kSecond) << qulonglong(120 * kSecond);
        QTest::newRow("100 h") << qulonglong(360000 * kSecond) << qulonglong(7200 * kSecond);
        QTest::newRow("last row") << qulonglong(1080000 * kSecond) << qulonglong(21600 * kSecond);
        QTest::newRow("past the table, 10 us")
            << qulonglong(1080000 * kSecond + 10) << qulonglong(43200 * kSecond);
        QTest::newRow("2,000,000 s: rounded up to 216,000 s")
            << qulonglong(2000000 * kSecond) << qulonglong(43200 * kSecond);
        QTest::newRow("0") << qulonglong(0) << qulonglong(200000);
        QTest::newRow("999 us") << qulonglong(999) << qulonglong(200000);
    }
    void minorStep()
    {
        QFETCH(qulonglong, duration);
        QFETCH(qulonglong, minor);
        QTimeControl ruler;
        QCOMPARE(ruler.minorStep(), 120 * kSecond);
        ruler.setTime(duration);
        QCOMPARE(ruler.minorStep(), minor);
        ruler.clearData();
        QCOMPARE(ruler.minorStep(), 120 * kSecond);
    }

    void timeToString_data()
    {
        QTest::addColumn<qulonglong>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qulonglong(0) << "00:00:00.00";
        QTest::newRow("65 s") << qulonglong(65 * kSecond) << "00:01:05.00";
        QTest::newRow("hours are not wrapped") << qulonglong(100 * 3600 * kSecond) << "100:00:00.00";
        QTest::newRow("milliseconds") << qulonglong(3723456789ULL) << "01:02:03.456";
    }
    void timeToString()
    {
        QFETCH(qulonglong, time);
        QFETCH(QString, text);
        QCOMPARE(QTimeControl::timeToString(time), text);
    }

    // Ticks every minor step from column 1, the full width standing for the whole duration; a remainder
    // leaves the last tick short of the right edge by its share of the width. Every fifth is major.
    void ticks_data()
    {
        QTest::addColumn<qulonglong>("duration");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("count");
        QTest::newRow("10 s") << qulonglong(10 * kSecond) << 500 << 1 << 10 << 50;
        QTest::newRow("11 s, 0.2 s left over") << qulonglong(11 * kSecond) << 550 << 1 << 20 << 28;
        QTest::newRow("1 h") << qulonglong(3600 * kSecond) << 600 << 1 << 20 << 30;
    }
    void ticks()
    {
        QFETCH(qulonglong, duration);
        QFETCH(int, width);
        QFETCH(int, first);
        QFETCH(int, step);
        QFETCH(int, count);
        QTimeControl ruler;
        ruler.setLineColor(kLine);
        ruler.setTextColor(kText);
        ruler.resize(width, 37);
        ruler.setTime(duration);
        const QImage image = ruler.grab().toImage();
        const QList<int> columns = tickColumns(image);
        QCOMPARE(columns.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(columns.at(i), first + i * step);
            // Major ticks reach six rows up, minor ones do not.
            const bool major = QColor(image.pixel(columns.at(i), image.height() - 6)) == kLine;
            QCOMPARE(major, i % 5 == 0);
        }
        QVERIFY(hasLabels(image));
    }

    // Nothing to divide: a duration of 0 or shorter than one minor step draws the baseline alone.
    void baselineOnly_data()
    {
        QTest::addColumn<qulonglong>("duration");
        QTest::newRow("0") << qulonglong(0);
        QTest::newRow("999 us") << qulonglong(999);
        QTest::newRow("0.199999 s") << qulonglong(199999);
    }
    void baselineOnly()
    {
        QFETCH(qulonglong, duration);
        QTimeControl ruler;
        ruler.setLineColor(kLine);
        ruler.setTextColor(kText);
        ruler.resize(500, 37);
        ruler.setTime(duration);
        const QImage image = ruler.grab().toImage();
        QVERIFY(tickColumns(image).isEmpty());
        QVERIFY(!hasLabels(image));
        for (int x = 0; x < 500; x += 50)
            QCOMPARE(QColor(image.pixel(x, 36)), kLine);
    }

    // Labels only once a duration is known; clearing goes back to an hour of ticks without labels.
    void labelsNeedADuration()
    {
        QTimeControl ruler;
        ruler.setLineColor(kLine);
        ruler.setTextColor(kText);
        ruler.resize(600, 37);
        QImage image = ruler.grab().toImage();
        QCOMPARE(tickColumns(image).size(), 30);
        QVERIFY(!hasLabels(image));
        ruler.setTime(2000000 * kSecond);
        QVERIFY(hasLabels(ruler.grab().toImage()));
        ruler.clearData();
        image = ruler.grab().toImage();
        QCOMPARE(tickColumns(image).size(), 30);
        QVERIFY(!hasLabels(image));
    }
};

QTEST_MAIN(tst_QTimeControl)
#include "tst_QTimeControl.moc"
