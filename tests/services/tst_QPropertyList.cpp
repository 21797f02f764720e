/*
 * Checks that property lists are read alike from XML and binary form and that malformed input is
 * refused. A Python script writes one tree in both formats at the start, and the checks share the
 * binary bytes and the tree read from XML. The malformed inputs are cut or altered copies of those
 * bytes, or small files put together by hand. Most refusal checks pass a variant that already
 * holds a value, because a failed parse() must leave its output argument untouched.
 */
#include "QPropertyList.h"
#include "TestEnv.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>
#include <QtTest/QTest>

#include <vector>

// Binary property lists are checked against Python's plistlib, an independent writer: the same tree
// written as XML and as binary must read identically, and damaged binary files must be refused
// without reading outside the buffer (this executable also runs under ASan).
class tst_QPropertyList : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled once by initTestCase(). The checks that damage it work on copies, so it stays intact
    // for the others.
    QByteArray m_binary;
    // The reference for the whole-tree comparison, read from the XML file by the same load() that
    // reads the binary one.
    QVariant m_xmlTree;

    // A file that cannot be opened gives an empty array, so callers notice a failure through the
    // content they check.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A binary list assembled by hand: objects in order, one-byte references, two-byte offsets.
    static QByteArray assemble(const std::vector<QByteArray>& objects, quint64 top = 0,
        quint64 countOverride = 0, unsigned char refSize = 1)
    {
        // The magic takes eight bytes, so the first object always has offset 8.
        QByteArray out("bplist00");
        std::vector<int> offsets;
        for (const QByteArray& o : objects) {
            // Offsets count from the start of the file, magic included, which is why the size is
            // taken before the object is appended.
            offsets.push_back(out.size());
            out += o;
        }
        const int table = out.size();
        for (int off : offsets) {
            // The high byte comes first, as in all numbers of the format: offset 8 is written as
            // 00 08. Two bytes limit an assembled file to offsets below 65536.
            out += char(off >> 8);
            out += char(off & 0xFF);
        }
        // The last 32 bytes describe the file: byte 6 is the size of an offset, byte 7 the size of
        // a reference, followed by three eight-byte numbers for the object count, the top object
        // and the position of the offset table.
        QByteArray trailer(32, '\0');
        trailer[6] = 2;
        trailer[7] = char(refSize);
        // Zero stands for the real number of objects, so a count of zero cannot be requested.
        const quint64 count = countOverride ? countOverride : objects.size();
        // Writes three 64-bit numbers side by side, high byte first: the shift is 56 for i = 0 and
        // 0 for i = 7.
        for (int i = 0; i < 8; ++i) {
            trailer[8 + i] = char((count >> (56 - 8 * i)) & 0xFF);
            trailer[16 + i] = char((top >> (56 - 8 * i)) & 0xFF);
            trailer[24 + i] = char((quint64(table) >> (56 - 8 * i)) & 0xFF);
        }
        return out + trailer;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // One tree with every value kind, long strings and containers (length in a following
        // integer), non-ASCII text (UTF-16 in binary), shared values and nesting.
        const char* script = R"PY(
import datetime, plistlib, sys
tree = {
    "Categories": ["General Video", "HD Video", "Größe ✓ 日本語"],
    "General Video": [
        {"baseinfo": {"title": "MP4", "id": "4000", "ext": "mp4", "icon": "mp4", "auto": "1"},
         "videoencoders": {"supports": "H264,H265,MP4V", "default": "H264"}},
        {"baseinfo": {"title": "MP4", "id": "4001", "ext": "mp4", "icon": "mp4", "auto": "0"}},
    ],
    "long string beyond fifteen characters": "x" * 300,
    "many": list(range(40)),
    "ints": [0, 1, 255, 256, 65535, 65536, 2**31, 2**40, -1, -2**40, 2**63 - 1],
    "reals": [0.5, -1.25, 1e300, 0.1],
    "flags": [True, False],
    "data": b"\x00\x01binary\xff" * 10,
    "date": datetime.datetime(2024, 2, 29, 12, 30, 15),
    "empty": {}, "emptylist": [], "emptystring": "",
    "nested": [[[["deep", {"k": "v"}]]]],
}
plistlib.dump(tree, open(sys.argv[1] + "/tree.xml", "wb"), fmt=plistlib.FMT_XML)
plistlib.dump(tree, open(sys.argv[1] + "/tree.bplist", "wb"), fmt=plistlib.FMT_BINARY)
)PY";
        // Starts at a value other than 0, so a run that never sets it fails the comparison below.
        int exitCode = -1;
        // With "-c", Python passes the argument after the script as sys.argv[1], which is the
        // folder both files go to.
        TestEnv::run("python3", { "-c", script, m_dir.path() }, &exitCode);
        QCOMPARE(exitCode, 0);
        m_binary = read(m_dir.filePath("tree.bplist"));
        QVERIFY(m_binary.startsWith("bplist00"));
        QVERIFY(QPropertyList::load(m_dir.filePath("tree.xml"), m_xmlTree));
    }

    void binaryReadsAsXml()
    {
        QVariant binaryTree;
        QVERIFY(QPropertyList::load(m_dir.filePath("tree.bplist"), binaryTree));
        const QVariantMap map = binaryTree.toMap();
        QCOMPARE(map.value("Categories").toList().value(2).toString(), QString::fromUtf8("Größe ✓ 日本語"));
        QCOMPARE(map.value("long string beyond fifteen characters").toString(), QString(300, 'x'));
        QCOMPARE(map.value("many").toList().size(), 40);
        QCOMPARE(map.value("ints").toList().last().toLongLong(), Q_INT64_C(9223372036854775807));
        // Index 9 is -2**40, a negative number that needs more than 32 bits.
        QCOMPARE(map.value("ints").toList().value(9).toLongLong(), -(Q_INT64_C(1) << 40));
        QCOMPARE(map.value("date").toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(12, 30, 15), Qt::UTC));
        // The length is given because the data starts with a zero byte. The literal is split
        // because the "b" of "binary" is a hex digit and would otherwise be read as part of the
        // escape before it.
        QCOMPARE(map.value("data").toByteArray(),
            QByteArray("\x00\x01"
                       "binary\xff",
                9)
                .repeated(10));
        // Whole tree, value by value, as the XML reader gives it.
        QCOMPARE(binaryTree, m_xmlTree);
    }

    void saveStaysXml()
    {
        QVariant tree;
        QVERIFY(QPropertyList::parse(m_binary, tree));
        const QString path = m_dir.filePath("saved.plist");
        QVERIFY(QPropertyList::save(path, tree));
        QVERIFY(read(path).startsWith("<?xml"));
        QVariant again;
        QVERIFY(QPropertyList::load(path, again));
        QCOMPARE(again, tree);
    }

    void truncationIsRefused()
    {
        // A parse that fails halfway must not hand out a partial tree, so the value is compared
        // with this one after each refusal.
        const QVariant sentinel(QStringLiteral("untouched"));
        // Covers each proper prefix of the file, from no bytes at all to one byte short.
        for (int n = 0; n < m_binary.size(); ++n) {
            QVariant value = sentinel;
            // A copy of exactly n bytes, so ASan sees any read past the cut.
            const QByteArray cut(m_binary.constData(), n);
            QVERIFY2(!QPropertyList::parse(cut, value), qPrintable(QString("accepted at %1 bytes").arg(n)));
            QCOMPARE(value, sentinel);
        }
    }

    void byteFlipsNeverCrash()
    {
        // The fixed seed gives the same flips in each run, so a failure can be repeated.
        QRandomGenerator random(19);
        int refused = 0;
        for (int round = 0; round < 3000; ++round) {
            QByteArray damaged = m_binary;
            const int flips = 1 + int(random.bounded(4));
            for (int i = 0; i < flips; ++i) {
                // Half the flips hit the trailer and offset table, where one byte moves everything.
                const int span = random.bounded(2) ? 64 + 32 : damaged.size() - 8;
                const int at = damaged.size() - 1 - int(random.bounded(span));
                damaged[at] = char(damaged[at] ^ (1 << random.bounded(8)));
            }
            QVariant value;
            // Acceptance is no failure here: a flip inside a text merely changes a value. What
            // counts is that parse() returns at all.
            if (!QPropertyList::parse(damaged, value))
                ++refused;
        }
        // The flips reach the structure often enough to be refused regularly.
        QVERIFY(refused > 100);
    }

    void corruptStructures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Marker 0x51 is an ASCII string of length one. The "a" is a literal of its own because it
        // is a hex digit and would extend the escape.
        const QByteArray str = QByteArray("\x51", 1) + "a";
        // An array holding itself, and two arrays holding each other.
        QTest::newRow("self cycle") << assemble({ QByteArray("\xA1\x00", 2) });
        // 0xA1 is an array with one reference. Object 0 refers to 1 and object 1 back to 0, so a
        // check for direct self-reference alone would miss it.
        QTest::newRow("mutual cycle") << assemble({ QByteArray("\xA1\x01", 2), QByteArray("\xA1\x00", 2) });
        QTest::newRow("reference out of range") << assemble({ QByteArray("\xA1\x05", 2) });
        QTest::newRow("top out of range") << assemble({ str }, 3);
        // A count of 2^62 references in a file of a few bytes.
        QTest::newRow("absurd array count")
            << assemble({ QByteArray("\xAF\x13\x40\0\0\0\0\0\0\0\x01", 11), str });
        // 0x5F says that the length follows as an integer, here 2^63 - 1. Adding a position to
        // that overflows a signed 64-bit number, so a bounds test must not be written as such a
        // sum.
        QTest::newRow("absurd string length")
            << assemble({ QByteArray("\x5F\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 10) });
        // 2^60 objects with two-byte offsets would need a table of 2^61 bytes.
        QTest::newRow("absurd object count") << assemble({ str }, 0, Q_UINT64_C(0x1000000000000000));
        // The dictionary has one pair whose key is object 1, the integer 1, and whose value is the
        // string.
        QTest::newRow("dictionary key not a string")
            << assemble({ QByteArray("\xD1\x01\x02", 3), QByteArray("\x10\x01", 2), str });
        QTest::newRow("bad reference size") << assemble({ str }, 0, 0, 9);
        QTest::newRow("unknown marker") << assemble({ QByteArray("\x70", 1) });
        QByteArray intoHeader = assemble({ str });
        // The file is 8 bytes of magic and 2 of string, so the offset table is bytes 10 and 11.
        // Byte 11 is the low half of the offset and turns 8 into 2.
        intoHeader[11] = 2; // the one offset now points into the magic
        QTest::newRow("offset into header") << intoHeader;
        // 400 arrays each holding the next: deeper than any list nests.
        QByteArray deep("bplist00");
        std::vector<int> offsets;
        for (int i = 0; i < 400; ++i) {
            offsets.push_back(deep.size());
            deep += i + 1 < 400 ? QByteArray("\xA1\x00\x00", 3) : str + "\0";
            // Fills in the reference to the next object, high byte first: object 0 gets 00 01,
            // object 299 gets 01 2C. The last object is a string and has no reference.
            if (i + 1 < 400) {
                deep[deep.size() - 2] = char((i + 1) >> 8);
                deep[deep.size() - 1] = char((i + 1) & 0xFF);
            }
        }
        const int table = deep.size();
        for (int off : offsets)
            deep += QByteArray(1, char(off >> 8)) + char(off & 0xFF);
        QByteArray trailer(32, '\0');
        trailer[6] = 2;
        // References take two bytes here, since 400 objects are more than one byte can number.
        trailer[7] = 2;
        // Only the two lowest bytes of each eight-byte number are needed, 01 90 for the count of
        // 400. The top object stays 0, the outermost array.
        trailer[14] = char(400 >> 8);
        trailer[15] = char(400 & 0xFF);
        trailer[30] = char(table >> 8);
        trailer[31] = char(table & 0xFF);
        QTest::newRow("nesting too deep") << deep + trailer;
    }

    void corruptStructures()
    {
        QFETCH(QByteArray, bytes);
        const QVariant sentinel(42);
        QVariant value = sentinel;
        QVERIFY(!QPropertyList::parse(bytes, value));
        QCOMPARE(value, sentinel);
    }

    void sharedSubtreesReadOnce()
    {
        // 60 levels, each an array holding the level below twice: 2^60 leaves if copied naively.
        std::vector<QByteArray> objects;
        // 0xA2 is an array with two references, and both name the next object. With 61 objects one
        // byte per reference is enough.
        for (int i = 0; i < 60; ++i)
            objects.push_back(QByteArray("\xA2", 1) + char(i + 1) + char(i + 1));
        objects.push_back(QByteArray("\x51", 1) + "z");
        QVariant value;
        QVERIFY(QPropertyList::parse(assemble(objects), value));
        QVariant v = value;
        // Follows the first element down all 60 levels. Looking at both elements at each level
        // would itself take 2^60 steps.
        for (int i = 0; i < 60; ++i) {
            QCOMPARE(v.toList().size(), 2);
            v = v.toList().first();
        }
        QCOMPARE(v.toString(), QString("z"));
    }

    void notAPropertyList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("magic only") << QByteArray("bplist00");
        // The forty zero bytes leave room for a trailer, so length alone does not rule this input
        // out.
        QTest::newRow("other version") << QByteArray("bplist01").append(40, '\0');
        QTest::newRow("text") << QByteArray("hello");
        // Well-formed XML is not enough; the document also has to be a property list.
        QTest::newRow("other xml") << QByteArray("<html><body/></html>");
    }

    void notAPropertyList()
    {
        QFETCH(QByteArray, bytes);
        QVariant value(7);
        QVERIFY(!QPropertyList::parse(bytes, value));
        QCOMPARE(value, QVariant(7));
    }
};

QTEST_GUILESS_MAIN(tst_QPropertyList)
#include "tst_QPropertyList.moc"
