// The pacing of repeated log lines: at most one per interval, with the count of what was held back.

#include "LogRateLimit.h"

#include <QtTest/QTest>

using namespace std::chrono;

class tst_LogRateLimit : public QObject
{
    Q_OBJECT

private slots:
    // Calls at the given times (ms after a start); each row lists which were let through and what
    // each one let through said was held back before it.
    void sequence_data()
    {
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<QList<int>>("calls");
        QTest::addColumn<QList<int>>("written"); // per call: -1 refused, else the held-back count
        QTest::newRow("first call passes") << 1000 << QList<int> { 0 } << QList<int> { 0 };
        QTest::newRow("a burst gives one line")
            << 1000 << QList<int> { 0, 1, 2, 500, 999 } << QList<int> { 0, -1, -1, -1, -1 };
        QTest::newRow("a line a second, with the count between")
            << 1000 << QList<int> { 0, 10, 20, 1000, 1500, 2000 } << QList<int> { 0, -1, -1, 2, -1, 1 };
        QTest::newRow("the interval counts from the last line written")
            << 1000 << QList<int> { 0, 900, 1100, 1900, 2100 } << QList<int> { 0, -1, 1, -1, 1 };
        QTest::newRow("a long quiet spell")
            << 1000 << QList<int> { 0, 60000, 60001 } << QList<int> { 0, 0, -1 };
        QTest::newRow("an older reading counts as no time passed")
            << 1000 << QList<int> { 5000, 4000, 5999, 6000 } << QList<int> { 0, -1, -1, 2 };
        QTest::newRow("shorter interval")
            << 100 << QList<int> { 0, 50, 100, 150, 200 } << QList<int> { 0, -1, 1, -1, 1 };
    }

    void sequence()
    {
        QFETCH(int, intervalMs);
        QFETCH(QList<int>, calls);
        QFETCH(QList<int>, written);
        QCOMPARE(calls.size(), written.size());
        LogRateLimit limit { milliseconds(intervalMs) };
        const LogRateLimit::Clock::time_point start = LogRateLimit::Clock::now();
        QList<int> seen;
        for (int at : calls) {
            int heldBack = -7;
            const bool allowed = limit.allow(start + milliseconds(at), &heldBack);
            QVERIFY(allowed || heldBack == -7); // a refused call leaves the count alone
            seen << (allowed ? heldBack : -1);
        }
        QCOMPARE(seen, written);
    }

    void countIsOptional()
    {
        LogRateLimit limit;
        const LogRateLimit::Clock::time_point start = LogRateLimit::Clock::now();
        QVERIFY(limit.allow(start));
        QVERIFY(!limit.allow(start + milliseconds(1)));
        QVERIFY(limit.allow(start + seconds(1)));
    }
};

QTEST_APPLESS_MAIN(tst_LogRateLimit)
#include "tst_LogRateLimit.moc"
