/*
 * Tests the profile list reader against a small fixture with deliberate oddities, against the
 * shipped lists and against damaged files. Option sets are turned into text field by field, so
 * table rows can name the field they check and two readers can be compared. The program has a
 * second role: when an environment variable is set, it runs no tests but acts as an application
 * that quits during a read-ahead. One test starts the program again in that role and judges it by
 * its exit.
 */
#include "FormatAllInfo.h"
#include "PlistText.h"
#include "QPlistRead.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdio>
#include <thread>

namespace {

// Set for a run of this program as the quitting application below, to the list it reads ahead.
const char kQuitDuringReadAhead[] = "PLIST_QUIT_DURING_READ_AHEAD";

// Linux lists each thread of the process as a directory here. Without /proc the count is 0 on
// every call, and the quitting run then ends with code 4 instead of passing.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The application's road at a quit that comes while a list is still read ahead: the list is asked for, the
// event loop quits at once, the application object goes and main returns. 0 when no thread of the read-ahead
// is left by then: one still parsing went on reading Qt's global data while the exit freed it.
int quitDuringReadAhead(const QString& path)
{
    // A thread started and ended first: a runtime that starts a helper of its own with a program's first
    // thread (ThreadSanitizer's) has done so before the count.
    std::thread([] {}).join();
    // Taken before the application object exists, so threads started by it or by the read-ahead
    // both count as extra later.
    const int before = threadCount();
    {
        // QCoreApplication keeps references to argc and argv, so both are declared before it and
        // outlive it.
        int argc = 1;
        char name[] = "quit-during-read-ahead";
        char* argv[] = { name, nullptr };
        QCoreApplication application(argc, argv);
        QPlistRead::readAhead(path);
        // A timer of 0 fires once the event loop runs. Calling quit() directly before exec() would
        // have no effect, and the loop would not end.
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
        application.exec();
        // There must still be an extra thread at this point, or the run would prove nothing about
        // quitting during a read. The separate code 4 tells a list that is too small from a thread
        // left behind, which is code 3.
        if (threadCount() <= before) {
            std::fprintf(stderr, "the list was read before the quit: make it larger\n");
            return 4;
        }
    }
    // Counted after the block has closed, because the application's destructor is part of the road
    // under test. With 1 thread before, 1 is expected here, and 2 means that one outlived the
    // application.
    const int after = threadCount();
    if (after != before) {
        std::fprintf(stderr, "%d threads once the application went, %d before the read-ahead\n", after, before);
        return 3;
    }
    return 0;
}

// One field of an option set as text: lists joined by "|", flags as "true"/"false".
QString field(const FormatAllInfo& i, const QString& name)
{
    // A field that a test row or sameInfo is to check needs an entry in one of these two maps.
    const QMap<QString, QStringList> lists = { { "vecVEncoder", i.vecVEncoder },
        { "vecVResolution", i.vecVResolution }, { "vecVFrameRate", i.vecVFrameRate },
        { "vecVBitRate", i.vecVBitRate }, { "vecAEncoder", i.vecAEncoder }, { "vecAChannel", i.vecAChannel },
        { "vecASampleRate", i.vecASampleRate }, { "vecABitRate", i.vecABitRate } };
    if (lists.contains(name))
        return lists.value(name).join('|');
    const QMap<QString, QString> texts = { { "strExt", i.strExt }, { "strCategory", i.strCategory },
        { "strFormatId", i.strFormatId }, { "strVEncoder", i.strVEncoder },
        { "strVResolution", i.strVResolution }, { "strVBitRateLow", i.strVBitRateLow },
        { "strVBitRateHigh", i.strVBitRateHigh }, { "strVBitRateDefault", i.strVBitRateDefault },
        { "strVFrameRateDefault", i.strVFrameRateDefault }, { "strAEncoder", i.strAEncoder },
        { "strAChannel", i.strAChannel }, { "strABitRateLow", i.strABitRateLow },
        { "strABitRateHigh", i.strABitRateHigh }, { "strABitRateDefault", i.strABitRateDefault },
        { "strASampleRateDefault", i.strASampleRateDefault },
        { "bOnlyAudio", i.bOnlyAudio ? "true" : "false" }, { "bAuto", i.bAuto ? "true" : "false" } };
    // The marker is not an empty string, so a misspelled name in a row that expects "" fails
    // instead of passing. In sameInfo both sides would get the marker and compare equal, so names
    // there have to be spelled with care.
    return texts.value(name, QStringLiteral("<no such field>"));
}

// Gives one default option set for each entry, in list order, so the results of two readers can be
// compared index by index. value() throws if the reader returns nothing, which it does for an
// empty category or id.
QList<FormatAllInfo> everyOption(const QPlistRead& r, const QStringList& categories)
{
    QList<FormatAllInfo> all;
    for (const QString& c : categories) {
        for (const FormatItemInfo& item : r.getCategoriesInfoList(c))
            all << r.GetFormatInfoForPlist(c, item.id, "", "", "", "").value();
    }
    return all;
}

// Compares the named fields as text. A new field takes part only when it is added both here and to
// the maps in field().
bool sameInfo(const FormatAllInfo& a, const FormatAllInfo& b)
{
    for (const char* f : { "vecVEncoder", "vecVResolution", "vecVFrameRate", "vecVBitRate", "vecAEncoder",
             "vecAChannel", "vecASampleRate", "vecABitRate", "strExt", "strVEncoder", "strVResolution",
             "strVBitRateHigh", "strAEncoder", "strAChannel", "strABitRateHigh", "strASampleRateDefault",
             "bOnlyAudio", "bAuto" }) {
        if (field(a, f) != field(b, f))
            return false;
    }
    return true;
}

} // namespace

class tst_QPlistRead : public QObject
{
    Q_OBJECT

    QString m_fixture;
    // Shared by all tests of the run and removed with the object, so each test needs file names of
    // its own unless it means to overwrite.
    QTemporaryDir m_dir;

    // Converts an XML list with Python's plistlib, so the binary form comes from an independent
    // writer and not from the code under test. A failed run gives an empty path, which callers
    // either check or notice through the missing categories.
    QString toBinary(const QString& xml, const QString& name)
    {
        const QString out = m_dir.filePath(name);
        int exitCode = -1;
        TestEnv::run("python3",
            { "-c",
                "import plistlib,sys; plistlib.dump(plistlib.load(open(sys.argv[1],'rb')), "
                "open(sys.argv[2],'wb'), fmt=plistlib.FMT_BINARY)",
                xml, out },
            &exitCode);
        return exitCode == 0 ? out : QString();
    }

private slots:
    // Qt Test runs this before the other tests and skips them if it fails. The data functions that
    // open the fixture rely on the path set here.
    void initTestCase()
    {
        m_fixture = TestEnv::sourceDir() + "/tests/formats/data/reader.plist";
        QVERIFY(QFile::exists(m_fixture));
        QVERIFY(m_dir.isValid());
    }

    // Each row names an entry id, four preferences, one field and its expected text. Entry 1 has
    // the auto setting on, entry 2 has it off and filters its audio encoders, and entry 3 is audio
    // only.
    void optionSet_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("prefs"); // video encoder, resolution, audio encoder, channel
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QStringList none { "", "", "", "" };
        // Blanks around items, an empty item and an item 0 in a bit-rate list.
        QTest::newRow("plain bit-rate list") << "2" << QStringList { "", "", "", "" } << "vecVBitRate"
                                             << "500 kbps|700 kbps";
        // "Auto" stands twice in the expected text: the reader turns an item 0 into "Auto" and
        // does not remove duplicates.
        QTest::newRow("list value parsed") << "1" << QStringList { "", "640*360", "", "" } << "vecVBitRate"
                                           << "Auto|100 kbps|Auto|300 kbps";
        QTest::newRow("auto 1 prepends Auto") << "1" << none << "vecVEncoder"
                                              << "Auto|H264|MP4V";
        QTest::newRow("auto 0 does not") << "2" << none << "vecVEncoder"
                                         << "H264|MP4V";
        QTest::newRow("default encoder stripped") << "1" << none << "strVEncoder"
                                                  << "H264";
        // Two params of one encoder: preferred B is chosen, the list holds both.
        QTest::newRow("resolutions of the encoder")
            << "1" << QStringList { "", "1280*720", "", "" } << "vecVResolution"
            << "Auto|640*360|1280*720";
        QTest::newRow("preferred resolution chosen")
            << "1" << QStringList { "", "1280*720", "", "" } << "strVResolution"
            << "1280*720";
        QTest::newRow("rates of the preferred pair")
            << "1" << QStringList { "", "1280*720", "", "" } << "strVBitRateLow"
            << "500 kbps";
        QTest::newRow("frame rates of the preferred pair")
            << "1" << QStringList { "", "1280*720", "", "" } << "vecVFrameRate"
            << "Auto|24 fps";
        // Default resolution not listed: the encoder's first pair.
        QTest::newRow("unlisted default takes first pair") << "1" << none << "strVResolution"
                                                           << "640*360";
        // With no preference the resolution falls to 640*360, so the rates must come from that
        // pair. The 1280*720 rows above show that they change with the resolution.
        QTest::newRow("first pair's rates") << "1" << none << "strVBitRateHigh"
                                            << "300 kbps";
        QTest::newRow("first pair's frame rate") << "1" << none << "strVFrameRateDefault"
                                                 << "25 fps";
        // Gives the same 640*360 as the row without preferences, so "Auto" is not looked up as a
        // resolution.
        QTest::newRow("Auto preference is no preference")
            << "1" << QStringList { "Auto", "Auto", "Auto", "Auto" } << "strVResolution"
            << "640*360";
        QTest::newRow("Auto audio preference")
            << "1" << QStringList { "Auto", "Auto", "Auto", "Auto" } << "strAChannel"
            << "2";
        QTest::newRow("other encoder's resolutions")
            << "1" << QStringList { "MP4V", "", "", "" } << "vecVResolution"
            << "Auto|320*240";
        QTest::newRow("encoder without params") << "1" << QStringList { "XVID", "", "", "" } << "vecVBitRate"
                                                << "";
        // With no parameters to choose from, the reader hands the requested resolution back
        // unchanged, even one that no list holds.
        QTest::newRow("encoder without params keeps preference")
            << "1" << QStringList { "XVID", "7*7", "", "" } << "strVResolution"
            << "7*7";
        QTest::newRow("audio encoders with Auto") << "1" << none << "vecAEncoder"
                                                  << "Auto|AAC|MP3";
        QTest::newRow("channels of the audio encoder") << "1" << none << "vecAChannel"
                                                       << "Auto|1|2";
        // The channel preference 1 selects a pair whose low and high rates are empty. Both then
        // take the default of 64 kbps, so callers get no bare unit.
        QTest::newRow("empty low takes default") << "1" << QStringList { "", "", "", "1" } << "strABitRateLow"
                                                 << "64 kbps";
        QTest::newRow("empty high takes default")
            << "1" << QStringList { "", "", "", "1" } << "strABitRateHigh"
            << "64 kbps";
        QTest::newRow("sample rates") << "1" << none << "vecASampleRate"
                                      << "Auto|Auto|44100 HZ|48000 HZ";
        QTest::newRow("sample rate default") << "1" << none << "strASampleRateDefault"
                                             << "44100 HZ";
        QTest::newRow("other audio encoder")
            << "1" << QStringList { "", "", "MP3", "" } << "strABitRateDefault"
            << "160 kbps";
        // The filter decides the audio encoders; the FourCC counts only at a group start.
        QTest::newRow("filter at group start") << "2" << none << "vecAEncoder"
                                               << "AAC|MP3";
        QTest::newRow("filter's first is chosen") << "2" << none << "strAEncoder"
                                                  << "AAC";
        QTest::newRow("filter with nothing after FourCC")
            << "2" << QStringList { "MP4V", "", "", "" } << "vecAEncoder"
            << "";
        // The list is empty for MP4V, as the row above shows, yet the preferred "MP3" is still
        // returned. A caller cannot take the chosen encoder as proof that the list holds it.
        QTest::newRow("empty filter result keeps preference")
            << "2" << QStringList { "MP4V", "", "MP3", "" } << "strAEncoder"
            << "MP3";
        // A channel default stored as an integer is no text: no default, the first pair wins.
        QTest::newRow("non-string value is absent") << "2" << none << "strAChannel"
                                                    << "2";
        QTest::newRow("audio only") << "3" << none << "bOnlyAudio"
                                    << "true";
        // Entry 3 has the auto setting on, but its video list must stay empty and not hold a lone
        // "Auto".
        QTest::newRow("audio only: no video lists, even with auto") << "3" << none << "vecVEncoder"
                                                                    << "";
        QTest::newRow("audio only: no resolutions") << "3" << none << "vecVResolution"
                                                    << "";
        QTest::newRow("audio only: encoders from audioencoders") << "3" << none << "vecAEncoder"
                                                                 << "Auto|MP3";
        QTest::newRow("ext") << "3" << none << "strExt"
                             << "mp3";
        // An unknown id still gives an option set that carries the id asked for, unlike an empty
        // id, which gives none at all.
        QTest::newRow("unknown id: only category and id") << "99" << none << "strFormatId"
                                                          << "99";
        QTest::newRow("unknown id: nothing else") << "99" << none << "vecAEncoder"
                                                  << "";
        // The id with a leading blank finds nothing: the reader trims list items but not ids.
        QTest::newRow("id compared exactly") << " 1" << none << "strExt"
                                             << "";
        QTest::newRow("skipped entries before the match") << "1" << none << "strExt"
                                                          << "mp4";
    }

    void optionSet()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, prefs);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QPlistRead reader(m_fixture);
        // The preferences go in by position, so every row needs exactly four, in the order video
        // encoder, resolution, audio encoder, channel.
        const auto info = reader.GetFormatInfoForPlist("Video", id, prefs[0], prefs[1], prefs[2], prefs[3]);
        QVERIFY(info.has_value());
        QCOMPARE(field(*info, name), expected);
        QCOMPARE(info->strCategory, QString("Video"));
    }

    // An empty category or id is a call without a question and gives no value. A filled one that
    // matches nothing gives a value with empty lists, so callers must tell the two apart.
    void emptyCategoryOrIdIsNull()
    {
        QPlistRead reader(m_fixture);
        QVERIFY(!reader.GetFormatInfoForPlist("", "1", "", "", "", "").has_value());
        QVERIFY(!reader.GetFormatInfoForPlist("Video", "", "", "", "", "").has_value());
    }

    void entries()
    {
        QPlistRead reader(m_fixture);
        // A non-string category name is skipped; non-ASCII names keep their text.
        QCOMPARE(reader.getCategories(), QStringList({ "Video", "Empty", QString::fromUtf8("Vidéo ü") }));
        const QList<FormatItemInfo> list = reader.getCategoriesInfoList("Video");
        QCOMPARE(list.size(), 3); // entries without a string id are skipped
        QCOMPARE(list[0].title, QString("Auto MP4"));
        QCOMPARE(list[2].id, QString("3"));
        QCOMPARE(list[2].category, QString("Video"));
        QCOMPARE(list[2].icon, QString("mp3"));
        // An empty name, an empty array, a missing category and a value that is no array all end
        // in an empty list, so callers can loop without a check.
        QVERIFY(reader.getCategoriesInfoList("").isEmpty());
        QVERIFY(reader.getCategoriesInfoList("Empty").isEmpty());
        QVERIFY(reader.getCategoriesInfoList("Missing").isEmpty());
        QVERIFY(reader.getCategoriesInfoList("NotArray").isEmpty());
        const QList<FormatItemInfo> accented = reader.getCategoriesInfoList(QString::fromUtf8("Vidéo ü"));
        QCOMPARE(accented.size(), 1);
        QCOMPARE(accented[0].title, QString::fromUtf8("Größe"));
        QCOMPARE(reader.getFormatInfoForKey("Video", "2", "title"), QString("Plain MP4"));
        // A null QString equals an empty one, so these comparisons accept either and do not pin
        // down which the reader returns.
        QCOMPARE(reader.getFormatInfoForKey("Video", "2", "nothing"), QString());
        QCOMPARE(reader.getFormatInfoForKey("", "2", "title"), QString());
        QCOMPARE(reader.getFormatInfoForKey("Video", "42", "title"), QString());
    }

    // A three-character code is looked up with a trailing blank, so "AAC" finds the key "AAC ".
    // When no name is found, the padded key comes back, and the profile check recognises an
    // unnamed code by exactly that.
    void codecNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("four characters") << "H264"
                                         << "H.264";
        QTest::newRow("three characters padded") << "AAC"
                                                 << "Advanced Audio";
        QTest::newRow("padded key missing keeps the blank") << "MP3"
                                                            << "MP3 ";
        QTest::newRow("non-string name") << "OGG"
                                         << "OGG ";
        QTest::newRow("unknown") << "XVID"
                                 << "XVID";
        QTest::newRow("Auto") << "Auto"
                              << "Auto";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("non-ASCII name") << "flac" << QString::fromUtf8("FLAC – verlustfrei");
    }

    void codecNames()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(QPlistRead(m_fixture).getCodecsForKey(code), name);
    }

    void helpers()
    {
        QString t = "  a b  ";
        trim(t);
        QCOMPARE(t, QString("a b"));
        t = "   ";
        trim(t);
        QCOMPARE(t, QString(""));
        t = "\ta ";
        trim(t); // only the blank is stripped
        QCOMPARE(t, QString("\ta"));
        // An empty key stands for "supports", as the first comparison shows. The integer under "n"
        // gives an empty string and is not converted to "3".
        QVariantMap dict { { "supports", "1,2" }, { "n", 3 } };
        QCOMPARE(getDictValue(dict, ""), QString("1,2"));
        QCOMPARE(getDictValue(dict, "n"), QString());
        QCOMPARE(getDictValue(QVariantMap(), "supports"), QString());
        QCOMPARE(getDictValue(QString("text"), "supports"), QString());
        QStringList list;
        // Items are split at commas and trimmed. "Auto" is ordinary text here and gets the unit,
        // giving "Auto fps"; " 0" becomes plain "Auto"; "5" becomes "5 fps".
        QPlistRead::analysisTextInfo("Auto, 0,5", " fps", list);
        QCOMPARE(list, QStringList({ "Auto fps", "Auto", "5 fps" }));
    }

    void binaryReadsTheSame()
    {
        const QString binary = toBinary(m_fixture, "reader.bplist");
        QVERIFY(!binary.isEmpty());
        QPlistRead xml(m_fixture);
        QPlistRead bin(binary);
        QCOMPARE(bin.getCategories(), xml.getCategories());
        const QList<FormatAllInfo> a = everyOption(xml, { "Video" });
        const QList<FormatAllInfo> b = everyOption(bin, { "Video" });
        // The fixed count keeps the loop below from passing on two empty results.
        QCOMPARE(a.size(), 3);
        QCOMPARE(b.size(), a.size());
        for (int i = 0; i < a.size(); ++i)
            QVERIFY(sameInfo(a[i], b[i]));
    }

    void shippedListsReadAsBinary()
    {
        for (const char* name : { "profiles_mac.plist", "profiles_mac_Lossless.plist" }) {
            const QString xmlPath = TestEnv::sourceDir() + "/resources/profile/" + QString(name);
            QPlistRead xml(xmlPath);
            // If the conversion fails, the path is empty and the reader has no categories. The
            // comparison below then fails, because the XML side was checked to have some.
            QPlistRead bin(toBinary(xmlPath, QString(name)));
            const QStringList categories = xml.getCategories();
            QVERIFY(!categories.isEmpty());
            QCOMPARE(bin.getCategories(), categories);
            const QList<FormatAllInfo> a = everyOption(xml, categories);
            const QList<FormatAllInfo> b = everyOption(bin, categories);
            QCOMPARE(b.size(), a.size());
            for (int i = 0; i < a.size(); ++i)
                QVERIFY(sameInfo(a[i], b[i]));
        }
    }

    // Covers files that fail at different depths: no content, another syntax, a valid list with
    // the wrong root type, and both formats cut or damaged.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a plist") << QByteArray("Categories = (Video);");
        QTest::newRow("root is an array")
            << QByteArray("<plist><array><string>Video</string></array></plist>");
        QFile f(m_fixture);
        f.open(QIODevice::ReadOnly);
        const QByteArray whole = f.readAll();
        QTest::newRow("truncated xml") << whole.left(whole.size() / 2);
        QFile b(toBinary(m_fixture, "cut.bplist"));
        b.open(QIODevice::ReadOnly);
        const QByteArray binary = b.readAll();
        // A binary property list ends with a 32-byte trailer that tells where its tables lie.
        // Without the last 5 bytes, whatever is read as the trailer is out of place.
        QTest::newRow("truncated binary") << binary.left(binary.size() - 5);
        QByteArray flipped = binary;
        // The last byte is the lowest one of the offset table's position, so flipping 0x40 moves
        // that position by 64 bytes, for example from 0x10 to 0x50. The trailer keeps its length
        // and still looks plausible, so this takes another path than the cut file.
        flipped[flipped.size() - 1] = char(flipped[flipped.size() - 1] ^ 0x40);
        QTest::newRow("binary offset table moved") << flipped;
    }

    void badFiles()
    {
        QFETCH(QByteArray, bytes);
        // All rows reuse this one path, so the file is opened with Truncate: a short row must not
        // keep the tail of a longer one.
        const QString path = m_dir.filePath("bad.plist");
        {
            // The inner block closes the file, so the bytes are on disk before the reader opens
            // it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        QPlistRead reader(path);
        QVERIFY(reader.getCategories().isEmpty());
        QVERIFY(reader.getCategoriesInfoList("Video").isEmpty());
        // A damaged list behaves like an unknown id: the option set exists and carries the id, but
        // its lists are empty.
        const auto info = reader.GetFormatInfoForPlist("Video", "1", "", "", "", "");
        QVERIFY(info.has_value());
        QVERIFY(info->vecAEncoder.isEmpty());
        QCOMPARE(info->strFormatId, QString("1"));
        QCOMPARE(reader.getCodecsForKey("AAC"), QString("AAC "));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes); // never written
    }

    // Asking for a file that is not there gives an empty reader and must not create the file as a
    // side effect.
    void missingFile()
    {
        QPlistRead reader(m_dir.filePath("absent.plist"));
        QVERIFY(reader.getCategories().isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath("absent.plist")));
    }

    // A list read ahead gives the reader built next what a direct read gives; that one reader takes
    // it, so a reader built after the file changed reads the file again.
    void readAheadServesTheNextReaderOnly()
    {
        // Works on a copy, because the file is removed further down and the fixture has to stay
        // for the other tests.
        const QString path = m_dir.filePath("ahead.plist");
        QVERIFY(QFile::copy(m_fixture, path));
        QPlistRead::readAhead(path);
        QPlistRead::readAhead(path); // a second request while the first is pending changes nothing
        {
            QPlistRead ahead(path);
            // Reads the fixture under its own path, for which nothing was read ahead, so it serves
            // as the plain reading to compare with.
            QPlistRead direct(m_fixture);
            QCOMPARE(ahead.getCategories(), direct.getCategories());
            const QList<FormatAllInfo> a = everyOption(ahead, direct.getCategories());
            const QList<FormatAllInfo> d = everyOption(direct, direct.getCategories());
            QCOMPARE(a.size(), d.size());
            QVERIFY(!a.isEmpty());
            for (int i = 0; i < a.size(); ++i)
                QVERIFY2(sameInfo(a[i], d[i]), qPrintable(d[i].strFormatId));
        }
        // With the file gone, a reader that still showed categories could have got them only from
        // a result kept too long. That also covers the second request above, which must not leave
        // a spare result behind.
        QVERIFY(QFile::remove(path));
        QPlistRead after(path);
        QVERIFY(after.getCategories().isEmpty());
    }

    // The user quits while the lists are still read ahead at start-up: the program waits for them before
    // main returns, and exits cleanly.
    void quitDuringReadAheadWaitsForIt()
    {
        // Large enough that its parse outlasts the quit on any machine.
        const QString path = m_dir.filePath("large.plist");
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                          "<key>Categories</key><array>";
        // 200000 entries make several megabytes of XML. If a machine still parses them before the
        // quit, the child reports code 4, and this number has to grow.
        for (int i = 0; i < 200000; ++i)
            text += "<string>category " + QByteArray::number(i) + "</string>";
        text += "</array></dict></plist>\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), qint64(text.size()));
        // Closed before the child starts, so that buffered bytes are written and the child sees
        // the whole list.
        file.close();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variable carries both the role and the path: main() in the child sees it set and
        // takes the quitting road instead of running the tests.
        env.insert(kQuitDuringReadAhead, path);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        // False on a timeout as well, so a child that hangs while waiting for its reader fails
        // here instead of blocking the run.
        QVERIFY(child.waitForFinished(5 * TestWait::kMs));
        const QByteArray errors = child.readAllStandardError();
        // Both parts are needed: a crash while the process exits comes after main has returned its
        // code, and it shows in the exit status. The child's error text is added so that codes 3
        // and 4 explain themselves.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
            qPrintable(QString("exit %1, code %2: %3")
                           .arg(child.exitStatus() == QProcess::NormalExit ? "normal" : "by a crash")
                           .arg(child.exitCode())
                           .arg(QString::fromLocal8Bit(errors))));
    }

    // The first call fixes the path of each process-wide reader, and later calls return the same
    // object whatever path they name. Another test that called these functions earlier in this
    // process would decide the path and break this one.
    void processWideReaders()
    {
        QPlistRead* a = QPlistRead::getPlistRead(m_fixture);
        QCOMPARE(QPlistRead::getPlistRead("/elsewhere"), a);
        QPlistRead* b = QPlistRead::getPlistLosslessRead(m_dir.filePath("absent.plist"));
        QVERIFY(b != a);
        QCOMPARE(QPlistRead::getPlistLosslessRead(m_fixture), b);
        // Still empty although the second call named the fixture, so the reader kept its first
        // path and did not load again.
        QVERIFY(b->getCategories().isEmpty());
    }
};

// Written out instead of using a QTEST macro, because the role has to be decided before an
// application object exists: the quitting run creates and destroys its own.
int main(int argc, char** argv)
{
    const QByteArray quitting = qgetenv(kQuitDuringReadAhead);
    // An unset variable reads as empty, so an ordinary start runs the tests.
    if (!quitting.isEmpty())
        return quitDuringReadAhead(QString::fromLocal8Bit(quitting));
    QCoreApplication application(argc, argv);
    tst_QPlistRead test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_QPlistRead.moc"
