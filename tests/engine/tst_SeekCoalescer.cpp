// The seek bookkeeping alone: which requests start at once, which wait, and what each end issues next.

#include "SeekCoalescer.h"

#include <QtTest/QTest>

// Holds no fixture state: each row and each test builds its own SeekCoalescer, so no running or
// waiting seek leaks from one case into the next.
class tst_SeekCoalescer : public QObject
{
    Q_OBJECT

private slots:
    // A script of steps and the seeks started, in order. Steps: "rN" requests N, "d" reports the running
    // seek's end, "x" drops the waiting one, "z" resets. "-" in the result marks an end that issued
    // nothing (idle from there).
    void startsAndIssues_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("started");
        // Tells apart final states that the started list alone leaves open, such as a seek still
        // running after the last step.
        QTest::addColumn<bool>("busyAfter");
        QTest::newRow("one seek") << "r5 d"
                                  << "5 -" << false;
        // r1 starts, then r2, r3 and r4 overwrite one another in the single waiting slot. The
        // first d issues 4, the second finds nothing waiting and adds "-".
        QTest::newRow("a burst runs the first and the latest only") << "r1 r2 r3 r4 d d"
                                                                    << "1 4 -" << false;
        QTest::newRow("the latest wins even when it goes back") << "r9 r7 r2 d d"
                                                                << "9 2 -" << false;
        QTest::newRow("a request while idle starts at once") << "r1 d r2 d r3"
                                                             << "1 - 2 - 3" << true;
        QTest::newRow("requests during the issued one wait again") << "r1 r2 d r3 r4 d d"
                                                                   << "1 2 4 -" << false;
        // Equal targets are not merged: the second 3 waits and is issued by the first d.
        QTest::newRow("a request equal to the running one still waits") << "r3 r3 d d"
                                                                        << "3 3 -" << false;
        QTest::newRow("a dropped wait is never issued") << "r1 r2 x d"
                                                        << "1 -" << false;
        // The drop empties the waiting slot but leaves 1 running, so r3 has to wait for the first
        // d.
        QTest::newRow("a request after a drop waits") << "r1 r2 x r3 d d"
                                                      << "1 3 -" << false;
        // Reset forgets the running seek as well as the waiting one, so 3 starts without any d
        // before it.
        QTest::newRow("reset: the next request starts at once") << "r1 r2 z r3"
                                                                << "1 3" << true;
        // Guards against using 0 as the mark for "nothing waiting".
        QTest::newRow("time zero is a target like any other") << "r4 r0 d d"
                                                              << "4 0 -" << false;
        QTest::newRow("a late end of the running one") << "r1 r2 r3 r4 r5 r6 r7 r8 d"
                                                       << "1 8" << true;
        // 2^64 - 1 is the other value that could be mistaken for an empty mark; it must wait and
        // be issued unchanged.
        QTest::newRow("the largest time") << "r1 r18446744073709551615 d"
                                          << "1 18446744073709551615" << true;
    }

    void startsAndIssues()
    {
        QFETCH(QString, script);
        QFETCH(QString, started);
        QFETCH(bool, busyAfter);
        SeekCoalescer seeks;
        QStringList got;
        for (const QString& step : script.split(' ')) {
            if (step.startsWith('r')) {
                const uint64_t t = step.mid(1).toULongLong();
                // True means the caller has to start t now; false means t has taken the waiting
                // slot, replacing what was there.
                if (seeks.request(t)) {
                    got << QString::number(t);
                    QCOMPARE(seeks.inFlight(), t);
                    QVERIFY(!seeks.hasPending());
                } else {
                    QVERIFY(seeks.hasPending());
                    QCOMPARE(seeks.pending(), t);
                }
                QVERIFY(seeks.busy());
            } else if (step == QLatin1String("d")) {
                // Catches a script with one d too many, since done() is exercised here for a
                // running seek only.
                QVERIFY2(seeks.busy(), "an end reported while nothing runs");
                uint64_t next = 0;
                if (seeks.done(next)) {
                    // By the time done() returns true the issued seek already counts as running,
                    // so it needs a d of its own.
                    got << QString::number(next);
                    QCOMPARE(seeks.inFlight(), next);
                    QVERIFY(seeks.busy());
                } else {
                    got << QStringLiteral("-");
                    QVERIFY(!seeks.busy());
                }
                // Holds on both paths: the waiting target was either just issued or never there.
                QVERIFY(!seeks.hasPending());
            } else if (step == QLatin1String("x")) {
                seeks.dropPending();
                QVERIFY(!seeks.hasPending());
            } else if (step == QLatin1String("z")) {
                seeks.reset();
                QVERIFY(!seeks.busy() && !seeks.hasPending());
            } else {
                QFAIL(qPrintable("bad step " + step));
            }
        }
        QCOMPARE(got.join(' '), started);
        QCOMPARE(seeks.busy(), busyAfter);
    }

    // An end with nothing waiting leaves next as it was: the caller must not take it for a target.
    void idleEndLeavesNextAlone()
    {
        SeekCoalescer seeks;
        QVERIFY(seeks.request(7));
        // An arbitrary non-zero mark, so that a write of 0 or of the finished target 7 would show.
        uint64_t next = 12345;
        QVERIFY(!seeks.done(next));
        QCOMPARE(next, uint64_t(12345));
    }
};

QTEST_APPLESS_MAIN(tst_SeekCoalescer)
#include "tst_SeekCoalescer.moc"
