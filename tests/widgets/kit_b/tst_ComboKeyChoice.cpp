// The row a key picks in a closed combo box that takes no typed text.

#include "ComboKeyChoice.h"

#include <QApplication>
#include <QtTest/QTest>

// Checks which row a key press picks from five texts, given the rows that can be chosen, the
// current row and the time of the press. picks() runs once per table row, feeding its keys to one
// chooser and moving the current row after each successful pick, as a combo box would. The chooser
// keeps the typed letters between calls, so keys sent close together form a word.
// aPauseStartsAgain() checks that a long gap drops them. A result of -1 means that nothing was
// picked.
class tst_ComboKeyChoice : public QObject
{
    Q_OBJECT

    const QStringList m_texts { "English", "Deutsch", "Dansk", "Français", "  Eesti" };

private slots:
    void picks_data()
    {
        QTest::addColumn<QVector<bool>>("enabled");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("typed"); // one character per key, "-" for none
        QTest::addColumn<int>("picked"); // by the last key
        const QVector<bool> all(5, true);
        // Rows 0 and 4 cannot be chosen here, so Home has to stop at 1 and End at 3.
        QVector<bool> noEnds = all;
        noEnds.first() = noEnds.last() = false;
        QTest::newRow("Home") << all << 3 << QList<int> { Qt::Key_Home } << "-" << 0;
        QTest::newRow("End") << all << 0 << QList<int> { Qt::Key_End } << "-" << 4;
        QTest::newRow("Home skips a row that cannot be chosen") << noEnds << 3 << QList<int> { Qt::Key_Home } << "-"
                                                                << 1;
        QTest::newRow("End skips a row that cannot be chosen") << noEnds << 1 << QList<int> { Qt::Key_End } << "-" << 3;
        QTest::newRow("a letter: the next row it begins") << all << 0 << QList<int> { Qt::Key_D } << "d" << 1;
        QTest::newRow("the same letter again: the row after") << all << 0 << QList<int> { Qt::Key_D, Qt::Key_D }
                                                               << "dd" << 2;
        // The search starts after the current row: from 2 it passes 3, 4 and 0 and reaches Deutsch
        // at 1.
        QTest::newRow("the letter wraps round") << all << 2 << QList<int> { Qt::Key_D } << "d" << 1;
        // The first letter moves to Deutsch; the second makes "de", which that row still begins,
        // so the search must include the current row.
        QTest::newRow("two letters stay on the row they begin") << all << 0 << QList<int> { Qt::Key_D, Qt::Key_E }
                                                                << "de" << 1;
        QTest::newRow("two letters go on to the row they begin") << all << 0 << QList<int> { Qt::Key_D, Qt::Key_A }
                                                                 << "da" << 2;
        // English is the current row, so the search goes on to "  Eesti", which counts as
        // beginning with e.
        QTest::newRow("leading spaces do not count") << all << 0 << QList<int> { Qt::Key_E } << "e" << 4;
        QTest::newRow("a letter no row begins") << all << 0 << QList<int> { Qt::Key_Z } << "z" << -1;
        QTest::newRow("Return picks nothing") << all << 0 << QList<int> { Qt::Key_Return } << "\r" << -1;
    }

    void picks()
    {
        QFETCH(QVector<bool>, enabled);
        QFETCH(int, current);
        QFETCH(QList<int>, keys);
        QFETCH(QString, typed);
        QFETCH(int, picked);
        ComboKeyChoice choice;
        int row = -1;
        for (int i = 0; i < keys.size(); ++i) {
            const QString text = typed == QLatin1String("-") ? QString() : typed.mid(i, 1);
            // The time stamps lie 1 ms apart, well within the typing interval, so the letters
            // join.
            row = choice.pick(m_texts, enabled, current, keys.at(i), text, 1000 + i);
            // A failed pick leaves the current row alone. In the "dd" case the first key gives 1,
            // and the second then searches from there and gives 2.
            if (row >= 0)
                current = row;
        }
        QCOMPARE(row, picked);
    }

    // A pause longer than the keyboard interval starts a new search.
    void aPauseStartsAgain()
    {
        ComboKeyChoice choice;
        const QVector<bool> all(5, true);
        QCOMPARE(choice.pick(m_texts, all, 0, Qt::Key_D, "d", 1000), 1);
        // One millisecond past the interval. It is read from the application because it is a
        // setting that may differ.
        const qint64 later = 1000 + QApplication::keyboardInputInterval() + 1;
        // Had the "d" been kept, the search would be for "df", which no row begins, and the result
        // would be -1.
        QCOMPARE(choice.pick(m_texts, all, 1, Qt::Key_F, "f", later), 3);
        QCOMPARE(choice.pick(m_texts, all, 3, Qt::Key_E, "e", later + 2 * QApplication::keyboardInputInterval()), 4);
    }
};

QTEST_MAIN(tst_ComboKeyChoice)
#include "tst_ComboKeyChoice.moc"
