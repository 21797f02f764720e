/*
 * Checks that lookup finds the English name of a two- or three-letter language code and returns
 * null for anything it does not know. Several codes may lead to one name, as "ger" and "deu" do.
 */
#include "LanguageTable.h"

#include <QtTest/QTest>

class tst_LanguageTable : public QObject
{
    Q_OBJECT

private slots:
    void lookupCodes_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("name");
        // A null name marks a code that must not be found.
        const char* rows[][2] = {
            { "en", "English" },
            { "eng", "English" },
            { "de", "German" },
            { "deu", "German" },
            { "ger", "German" },
            { "fre", "French" },
            { "fra", "French" },
            { "zh", "Chinese" },
            { "chi", "Chinese" },
            { "zho", "Chinese" },
            { "gre", "Greek, Modern ()" },
            { "ell", "Greek, Modern ()" },
            { "el", "Greek, Modern ()" },
            { "od", "On Screen Display" },
            { "osd", "On Screen Display" },
            { "qaa", "Original audio" },
            { "scc", "Serbian" },
            { "nb", "Norwegian Bokmaal" },
            { "oc", "Occitan (post 1500); Provencal" },
            { "zu", "Zulu" },
            { "aa", "Afar" },
            { "und", "Undefined" },
            { "UND", "Undefined" },
            { "Und", "Undefined" },
            // Everything else is case-sensitive, and only two or three letters are codes.
            { "ENG", nullptr },
            { "En", nullptr },
            { "xyz", nullptr },
            { "", nullptr },
            { "e", nullptr },
            { "engl", nullptr },
            { "un", nullptr },
        };
        // A null name is stored as a null QString, and the empty code gets a label that can be
        // read in the test log.
        for (const auto& r : rows)
            QTest::newRow(*r[0] ? r[0] : "(empty)") << QByteArray(r[0]) << (r[1] ? QString(r[1]) : QString());
    }
    void lookupCodes()
    {
        QFETCH(QByteArray, code);
        QFETCH(QString, name);
        const wchar_t* result = lookup(code.constData());
        // Tests for null, which is how the table marks a row without a match.
        if (name.isNull())
            QVERIFY(result == nullptr);
        else
            QCOMPARE(QString::fromWCharArray(result), name);
    }

    // Kept out of the table because constData() of a QByteArray made from null points to an empty
    // string, not to null.
    void nullCode() { QVERIFY(lookup(nullptr) == nullptr); }
};

QTEST_GUILESS_MAIN(tst_LanguageTable)
#include "tst_LanguageTable.moc"
