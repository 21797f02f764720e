/*
 * Checks how one stored text such as "3/12" is split into a number and a count field and joined
 * back. Joining also normalises, so some texts are stored differently afterwards.
 */
#include "TagNumberText.h"

#include <QSignalSpy>
#include <QTest>

// Track and disc texts split into the two fields and joined back, as the Tag tab loads and stores them.
class tst_TagNumberText : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("storedAgain");
        QTest::newRow("3/12") << "3/12" << "3" << "12" << "3/12";
        // The C++ literal holds one backslash. The field keeps "03" as it was, and joining drops
        // the leading zero.
        QTest::newRow("backslash, leading zero") << "03\\12" << "03" << "12" << "3/12";
        QTest::newRow("number only") << "5" << "5" << "0" << "5";
        QTest::newRow("empty") << "" << "0" << "0" << "";
        QTest::newRow("zero") << "0" << "0" << "0" << "";
        QTest::newRow("count only") << "/7" << "0" << "7" << "";
        QTest::newRow("number and slash") << "4/" << "4" << "0" << "4";
        // The split takes the first slash. "2/3" is no number, so joining leaves the count out.
        QTest::newRow("second slash stays in the count") << "1/2/3" << "1" << "2/3" << "1";
        QTest::newRow("not a number") << "A/B" << "A" << "B" << "";
    }
    void roundTrip()
    {
        QFETCH(QString, stored);
        QFETCH(QString, number);
        QFETCH(QString, count);
        QFETCH(QString, storedAgain);
        // Both fields start at "0", which is what a missing part must show after the split.
        QString n = "0";
        QString c = "0";
        TagNumberText::split(stored, n, c);
        QCOMPARE(n, number);
        QCOMPARE(c, count);
        QCOMPARE(TagNumberText::join(n, c), storedAgain);
    }

    // What typing into the fields stores.
    void typed()
    {
        // A count is not stored without a usable number.
        QCOMPARE(TagNumberText::join("0", "12"), QString());
        QCOMPARE(TagNumberText::join("", "12"), QString());
        QCOMPARE(TagNumberText::join("3", ""), QString("3"));
        QCOMPARE(TagNumberText::join("3", "0"), QString("3"));
        // Leading zeros do not mean octal: "012" is stored as 12, not 10.
        QCOMPARE(TagNumberText::join("007", "012"), QString("7/12"));
    }
};

QTEST_APPLESS_MAIN(tst_TagNumberText)
#include "tst_TagNumberText.moc"
