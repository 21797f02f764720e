/*
 * Checks the XML stores for settings and custom formats and the reader for language lists. A
 * settings read takes a default: it adds a missing section together with that default, while a
 * write changes sections that exist and nothing else, so most checks read a key before they write
 * it. Many checks then parse the file themselves, so that the stored state is judged apart from
 * what the class returns. Parsed documents are kept in one SettingsDocumentCache for the whole
 * process, which is why several checks deal with files that change between two reads.
 */
#include "QIAnyUtil.h"
#include "QVideoSettingXml.h"
#include "SettingsDocumentCache.h"
#include "TestEnv.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <thread>
#include <vector>

class tst_QVideoSettingXml : public QObject
{
    Q_OBJECT

private:
    QString settings() const { return QVideoSettingXml::settingFilePath(); }
    QString formats() const { return QVideoSettingXml::formatFilePath(); }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // ReadWrite opens the file without truncating it, so the time changes and the content stays.
    // Setting a file time needs an open file.
    static bool setModified(const QString& path, const QDateTime& when)
    {
        QFile f(path);
        return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
    }
    // Takes the time relative to now, with negative seconds for the past.
    static bool setModified(const QString& path, int seconds)
    {
        return setModified(path, QDateTime::currentDateTime().addSecs(seconds));
    }
    // Parses the bytes on disk and so bypasses the cache. A missing or malformed file gives a null
    // element, whose tag name and attributes are empty, so comparisons fail without a crash.
    static QDomElement root(const QString& path)
    {
        QDomDocument d;
        d.setContent(read(path));
        return d.documentElement();
    }
    // Counts direct child elements only; text and comments between them are skipped.
    static int countChildren(const QDomElement& e)
    {
        int n = 0;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            ++n;
        return n;
    }

private slots:
    // Redirects the home folder first, because the checks below delete and overwrite the files
    // that the store paths point to.
    void initTestCase() { TestEnv::isolateHome(); }
    void init()
    {
        // Runs before each check and each data row, so all of them start without stores and
        // without set-aside copies. The cache in memory is not reset here.
        for (const QString& f : {settings(), formats(), settings() + ".bad", formats() + ".bad"})
            QFile::remove(f);
    }

    void getCreatesFileWithSection()
    {
        // A single read on an empty home creates the file, the root and the section, and stores
        // the default under the key.
        QCOMPARE(QVideoSettingXml::GetItemValue("Open_path", "Open_path_value", "."), QString("."));
        const QDomElement r = root(settings());
        QCOMPARE(r.tagName(), QString("ROOTITEM"));
        QCOMPARE(countChildren(r), 1);
        QCOMPARE(r.firstChildElement("Open_path").attribute("Open_path_value"), QString("."));
        QVERIFY(!read(settings()).startsWith("<?xml"));
    }

    void missingKeyAndEmptyValueGiveDefaultWithoutChange()
    {
        // The section exists but lacks one key and holds another with an empty value. Both reads
        // give the default, yet neither default is stored; only a missing section is filled in.
        write(settings(), "<ROOTITEM><FormatSet Format_cate=\"General Video\" Format_ID=\"\"/></ROOTITEM>");
        QCOMPARE(QVideoSettingXml::GetItemValue("FormatSet", "Format_ID_lossless", "3000"), QString("3000"));
        QCOMPARE(QVideoSettingXml::GetItemValue("FormatSet", "Format_ID", "4000"), QString("4000"));
        const QDomElement e = root(settings()).firstChildElement("FormatSet");
        QVERIFY(!e.hasAttribute("Format_ID_lossless"));
        QVERIFY(e.hasAttribute("Format_ID"));
        QCOMPARE(e.attribute("Format_ID"), QString());
        QCOMPARE(QVideoSettingXml::GetItemValue("FormatSet", "Format_cate", "x"), QString("General Video"));
    }

    void setStoresOnlyInExistingSection()
    {
        // Without a preceding read there is no section to hold the value, so the write is dropped.
        QVideoSettingXml::SetItemValue("CLOSE_ITEM", "bIsCloseDlg", "N");
        QVERIFY(!QFile::exists(settings())); // no file is created by a write

        QCOMPARE(QVideoSettingXml::GetItemValue("CLOSE_ITEM", "bIsCloseDlg", "Y"), QString("Y"));
        QVideoSettingXml::SetItemValue("CLOSE_ITEM", "bIsCloseDlg", "N");
        QCOMPARE(QVideoSettingXml::GetItemValue("CLOSE_ITEM", "bIsCloseDlg", "Y"), QString("N"));

        // If the write had created the section, the read below would give "value" and not its own
        // default.
        QVideoSettingXml::SetItemValue("NEVER_READ", "key", "value");
        QCOMPARE(QVideoSettingXml::GetItemValue("NEVER_READ", "key", "dflt"), QString("dflt"));
    }

    // A read of a stored key and a write of the value already stored change nothing, so the file
    // is not rewritten (written here unindented, which a save would change).
    void unchangedStoreIsNotRewritten()
    {
        const QByteArray bytes = "<ROOTITEM><A k=\"v\" e=\"\"/></ROOTITEM>";
        write(settings(), bytes);
        QCOMPARE(QVideoSettingXml::GetItemValue("A", "k", "d"), QString("v"));
        // An empty stored value gives the default but stays empty in the file.
        QCOMPARE(QVideoSettingXml::GetItemValue("A", "e", "d"), QString("d"));
        QCOMPARE(QVideoSettingXml::GetItemValue("A", "missing", "d"), QString("d"));
        QVideoSettingXml::SetItemValue("A", "k", "v");
        // A write to a section that does not exist must leave the file alone as well.
        QVideoSettingXml::SetItemValue("Nowhere", "k", "v");
        QCOMPARE(read(settings()), bytes);
        // A new section and a changed value are saved.
        QVideoSettingXml::GetItemValue("B", "k", "d");
        QCOMPARE(root(settings()).firstChildElement("B").attribute("k"), QString("d"));
        // This value is already stored, so the key just has to survive.
        QVideoSettingXml::SetItemValue("A", "e", "");
        QVERIFY(root(settings()).firstChildElement("A").hasAttribute("e"));
        // A missing attribute and an empty one both read as "", so a plain comparison of texts
        // would take this write for no change. The new key has to be stored all the same.
        QVideoSettingXml::SetItemValue("A", "new", "");
        QVERIFY(root(settings()).firstChildElement("A").hasAttribute("new"));
        QVideoSettingXml::SetItemValue("A", "k", "w");
        QCOMPARE(root(settings()).firstChildElement("A").attribute("k"), QString("w"));
    }

    void duplicateAndCaseDifferentSections()
    {
        // With two sections of one name, reads and writes both go to the first, and the second
        // keeps its value.
        write(settings(), "<ROOTITEM><A k=\"first\"/><A k=\"second\"/></ROOTITEM>");
        QCOMPARE(QVideoSettingXml::GetItemValue("A", "k", "d"), QString("first"));
        QVideoSettingXml::SetItemValue("A", "k", "changed");
        QDomElement r = root(settings());
        QCOMPARE(r.firstChildElement("A").attribute("k"), QString("changed"));
        QCOMPARE(r.firstChildElement("A").nextSiblingElement("A").attribute("k"), QString("second"));

        // Section names are matched with their case, so "a" counts as missing and is added as a
        // third element beside the two "A".
        QCOMPARE(QVideoSettingXml::GetItemValue("a", "k", "lower"), QString("lower"));
        QCOMPARE(countChildren(root(settings())), 3);
    }

    void brokenFileIsKeptAndReplaced_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("truncated") << QByteArray("<ROOTITEM><Open_path Open_path_value=\"/home/u");
        QTest::newRow("garbage") << QByteArray("\x01\x02not xml at all");
        // Each root is fine by itself, but XML allows only one, so the whole file counts as
        // broken.
        QTest::newRow("two roots") << QByteArray("<ROOTITEM/><ROOTITEM/>");
    }
    void brokenFileIsKeptAndReplaced()
    {
        QFETCH(QByteArray, bytes);
        write(settings(), bytes);
        QCOMPARE(QVideoSettingXml::GetItemValue("Language_item", "Language_Name", "English"), QString("English"));
        // The broken bytes are kept unchanged beside the store, so the user's old settings are not
        // lost when a new file takes their place.
        QCOMPARE(read(settings() + ".bad"), bytes);
        const QDomElement r = root(settings());
        QCOMPARE(r.tagName(), QString("ROOTITEM"));
        QCOMPARE(countChildren(r), 1);
        QCOMPARE(r.firstChildElement("Language_item").attribute("Language_Name"), QString("English"));
    }

    void emptyFileIsNotKeptAsBad()
    {
        // An empty file has nothing worth keeping, so it is replaced without a ".bad" copy.
        write(settings(), "");
        QCOMPARE(QVideoSettingXml::GetItemValue("S", "k", "v"), QString("v"));
        QVERIFY(!QFile::exists(settings() + ".bad"));
    }

    void specialTextsRoundTrip()
    {
        const QString value = QString::fromUtf8("/home/Zoë/Vidéos & <clips> \"ü\" 视频/");
        // Creates the section, without which the write below would be dropped.
        QVideoSettingXml::GetItemValue("OutPut_path", "path_value", "/x/");
        QVideoSettingXml::SetItemValue("OutPut_path", "path_value", value);
        QCOMPARE(QVideoSettingXml::GetItemValue("OutPut_path", "path_value", "/x/"), value);
        // The letters are stored as UTF-8 bytes and not as numeric character references.
        QVERIFY(read(settings()).contains(QString::fromUtf8("Zoë").toUtf8()));
    }

    // Many reads of a file that does not change parse it once, whether its time is old or new.
    void repeatedReadsParseOnce_data()
    {
        QTest::addColumn<bool>("settled");
        QTest::newRow("just written") << false;
        QTest::newRow("written long ago") << true;
    }
    void repeatedReadsParseOnce()
    {
        QFETCH(bool, settled);
        // Bytes of each row's own, so that none is kept from an earlier row.
        write(settings(),
            QByteArray("<ROOTITEM><LISTMODEL_ITEM ListModel_Line=\"Y\" row=\"") + QTest::currentDataTag()
                + "\"/></ROOTITEM>");
        // Moves the file's time a minute back, so that it no longer looks freshly written.
        if (settled)
            QVERIFY(setModified(settings(), -60));
        // The counter belongs to the shared cache and includes parses by earlier checks, so only
        // the difference is meaningful.
        const int before = SettingsDocumentCache::instance().parseCount();
        for (int i = 0; i < 200; ++i)
            QCOMPARE(QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N"), QString("Y"));
        QCOMPARE(SettingsDocumentCache::instance().parseCount() - before, 1);
    }

    // A file changed behind our back is read again, also when its size and time stay the same (a
    // rewrite within the file system's clock step); our own writes are read back at once.
    void changesAreSeen_data()
    {
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<bool>("sameTime"); // the next file gets the first one's modification time
        QTest::addColumn<QString>("expected");
        QTest::newRow("same size, at once") << QByteArray("<ROOTITEM><S k=\"2\"/></ROOTITEM>") << false << "2";
        // Differs from the first file in one digit and then gets its time as well, so neither size
        // nor time gives the change away.
        QTest::newRow("same size and time") << QByteArray("<ROOTITEM><S k=\"3\"/></ROOTITEM>") << true << "3";
        QTest::newRow("other size") << QByteArray("<ROOTITEM><S k=\"longer\"/></ROOTITEM>") << false << "longer";
        // The file is valid but has lost the section, so the old value must not come back from
        // memory.
        QTest::newRow("section gone") << QByteArray("<ROOTITEM><T k=\"1\"/></ROOTITEM>") << false << "dflt";
        QTest::newRow("broken") << QByteArray("<ROOTITEM><S k=") << false << "dflt";
        // No bytes stand for a deleted file, not for an empty one.
        QTest::newRow("removed") << QByteArray() << false << "dflt";
    }
    void changesAreSeen()
    {
        QFETCH(QByteArray, next);
        QFETCH(bool, sameTime);
        QFETCH(QString, expected);
        write(settings(), "<ROOTITEM><S k=\"1\"/></ROOTITEM>");
        // Taken before the file is replaced, so the second file can be given this time later.
        const QDateTime first = QFileInfo(settings()).lastModified();
        QCOMPARE(QVideoSettingXml::GetItemValue("S", "k", "dflt"), QString("1"));
        if (next.isEmpty())
            QVERIFY(QFile::remove(settings()));
        else
            write(settings(), next);
        // The first file's time given to the second: only its bytes tell them apart.
        if (sameTime)
            QVERIFY(setModified(settings(), first));
        QCOMPARE(QVideoSettingXml::GetItemValue("S", "k", "dflt"), expected);
        // By now the section exists in each row, since the read above has added it where it was
        // missing. That is why this write takes effect even after the file was broken or removed.
        QVideoSettingXml::SetItemValue("S", "k", "ours");
        QCOMPARE(QVideoSettingXml::GetItemValue("S", "k", "dflt"), QString("ours"));
        QCOMPARE(root(settings()).firstChildElement("S").attribute("k"), QString("ours"));
    }

    // Readers in several threads while another thread changes the value: each read gives a value that
    // was stored, and the file ends with the last one.
    void readersInThreads()
    {
        // Stores the section with "a" before the threads start. From then on "none" can reach a
        // reader only if it finds the value missing for a moment.
        QVideoSettingXml::GetItemValue("S", "k", "a");
        std::atomic<bool> wrong { false };
        std::atomic<bool> done { false };
        std::vector<std::thread> readers;
        for (int t = 0; t < 4; ++t)
            readers.emplace_back([&] {
                // The readers run until the writer has finished, so reads and writes overlap.
                while (!done) {
                    const QString v = QVideoSettingXml::GetItemValue("S", "k", "none");
                    if (v != "a" && v != "b")
                        wrong = true;
                }
            });
        // Starts with "b" for i = 0 because "a" is already stored, so each step is a real change.
        // The last step, i = 99, stores "a".
        for (int i = 0; i < 100; ++i)
            QVideoSettingXml::SetItemValue("S", "k", i % 2 ? "a" : "b");
        done = true;
        // All threads must be joined before the result is judged, and a std::thread destroyed
        // while still joinable ends the program.
        for (std::thread& t : readers)
            t.join();
        QVERIFY(!wrong);
        QCOMPARE(QVideoSettingXml::GetItemValue("S", "k", "none"), QString("a"));
        QCOMPARE(root(settings()).firstChildElement("S").attribute("k"), QString("a"));
    }

    void declarationKeepsItsEncoding()
    {
        // Byte E9 is "é" in ISO-8859-1 but not valid UTF-8 in this place, so the value comes out
        // right only if the declared encoding is followed.
        write(settings(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ROOTITEM><S k=\"caf\xe9\"/></ROOTITEM>");
        QCOMPARE(QVideoSettingXml::GetItemValue("S", "k", "d"), QString::fromUtf8("café"));
        const QByteArray saved = read(settings());
        QVERIFY(saved.startsWith("<?xml"));
        QVERIFY(saved.contains("caf\xe9\""));
    }

    void unreadableFileReturnsDefaultAndWritesNothing()
    {
        // A folder in the file's place cannot be opened as a file.
        QVERIFY(QDir().mkpath(settings()));
        // The default is still returned, though it cannot be stored.
        QCOMPARE(QVideoSettingXml::GetItemValue("S", "k", "d"), QString("d"));
        QVideoSettingXml::SetItemValue("S", "k", "v");
        QVERIFY(QFileInfo(settings()).isDir());
        // init() removes files only, so the folder has to go here or it would block the store in
        // later checks.
        QVERIFY(QDir().rmdir(settings()));
    }

    void customFormatStore()
    {
        // Unlike GetItemValue(), asking for a format that is not stored creates neither a file nor
        // an entry.
        QVERIFY(!QVideoSettingXml::GetDefaultFormat("4000").has_value());
        QVERIFY(!QFile::exists(formats()));

        QualitySet set;
        set.V_Encoder = "avc1";
        set.V_Resolution = " 1280*720 ";
        set.V_FrameRate = "25 fps";
        set.V_BitRate = "1500 kbps";
        set.A_Encoder = "mp4a";
        set.A_Channel = "2";
        set.A_SampleRate = "44100 HZ";
        set.A_BitRate = "128 kbps";
        set.V_A_Quality = 7;
        // This write does create the file and the entry; no read has to come first.
        QVideoSettingXml::SetDefaultFormat("4000", set);

        auto back = QVideoSettingXml::GetDefaultFormat("4000");
        QVERIFY(back.has_value());
        QCOMPARE(back->V_Resolution, QString("1280*720")); // trimmed on read, inner blanks kept
        QCOMPARE(back->V_FrameRate, QString("25 fps"));
        QCOMPARE(back->A_SampleRate, QString("44100 HZ"));
        QCOMPARE(back->V_A_Quality, 7);
        // Stored untrimmed.
        QCOMPARE(root(formats()).firstChildElement().firstChildElement().attribute("V_Resolution"), QString(" 1280*720 "));

        // Second store replaces in place; audio-only drops the video texts on read.
        set.OnlyAudio = true;
        // The video texts are still filled in the set, so their absence after the next read comes
        // from the audio-only flag.
        set.A_BitRate = "192 kbps";
        QVideoSettingXml::SetDefaultFormat("4000", set);
        // An entry is found again by its ID, so a second store must not add another element.
        QCOMPARE(countChildren(root(formats())), 1);
        back = QVideoSettingXml::GetDefaultFormat("4000");
        QVERIFY(back->OnlyAudio);
        QVERIFY(back->V_Encoder.isEmpty() && back->V_Resolution.isEmpty() && back->V_BitRate.isEmpty());
        QCOMPARE(back->A_BitRate, QString("192 kbps"));
        QVERIFY(!QVideoSettingXml::GetDefaultFormat("4001").has_value());
    }

    void customFormatHandWritten()
    {
        // The first entry has an ID but no child with values and so counts as not stored. The
        // second shows that entries are found by Format_ID whatever their elements are called.
        write(formats(),
            "<ROOTITEM><FORMAT_ Format_ID=\"1\"/>"
            "<OTHER Format_ID=\"2\"><X OnlyAudio=\"N\" V_Encoder=\"hevc\" V_A_Quality=\"abc\"/></OTHER></ROOTITEM>");
        QVERIFY(!QVideoSettingXml::GetDefaultFormat("1").has_value());
        auto two = QVideoSettingXml::GetDefaultFormat("2");
        QVERIFY(two.has_value());
        QCOMPARE(two->V_Encoder, QString("hevc"));
        // "abc" is not a number and reads as 0, without spoiling the rest of the entry.
        QCOMPARE(two->V_A_Quality, 0);

        QualitySet set;
        set.A_Encoder = "mp3 ";
        // The entry for ID 1 exists without a child, so the store has to add the child and not
        // assume one.
        QVideoSettingXml::SetDefaultFormat("1", set);
        const QDomElement first = root(formats()).firstChildElement();
        QCOMPARE(first.firstChildElement().tagName(), QString("Format_Custom"));
        // The trailing blank is kept in the file and trimmed on read, as the next comparison
        // shows.
        QCOMPARE(first.firstChildElement().attribute("A_Encoder"), QString("mp3 "));
        QCOMPARE(QVideoSettingXml::GetDefaultFormat("1")->A_Encoder, QString("mp3"));
    }

    void languageList()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Language.xml");
        write(path,
            "<Languages>"
            "<L Language_Name=\"English\" Language_File=\"en.qm\" Language_Type=\"English\"/>"
            "<L Language_Name=\"Deutsch\" Language_File=\"de_old.qm\" Language_Type=\"German\"/>"
            "<L Language_File=\"none.qm\" Language_Type=\"French\"/>"
            "<L Language_Name=\"Deutsch\" Language_File=\"de.qm\" Language_Type=\"German\"/>"
            "</Languages>");
        // The names come in file order with duplicates kept, and an entry without a name is listed
        // as an empty text.
        QCOMPARE(QVideoSettingXml::GetLanguage(path), QStringList({"English", "Deutsch", "", "Deutsch"}));
        // Of two entries with the same name the last one wins, the opposite of duplicate sections
        // in the settings file.
        QCOMPARE(QVideoSettingXml::GetLanguageFile(path, "Deutsch"), qMakePair(QString("de.qm"), QString("German")));
        // A missing name reads as an empty text, so the empty name finds the entry without one.
        QCOMPARE(QVideoSettingXml::GetLanguageFile(path, ""), qMakePair(QString("none.qm"), QString("French")));
        QCOMPARE(QVideoSettingXml::GetLanguageFile(path, "Klingon"), qMakePair(QString(), QString()));

        // A language list is only read: a broken one gives empty results, but is neither set aside
        // as ".bad" nor replaced, as a settings file would be.
        const QByteArray broken = "<Languages><L Language_Name=";
        write(path, broken);
        QVERIFY(QVideoSettingXml::GetLanguage(path).isEmpty());
        QCOMPARE(QVideoSettingXml::GetLanguageFile(path, "English"), qMakePair(QString(), QString()));
        QCOMPARE(read(path), broken);
        QVERIFY(!QFile::exists(path + ".bad"));
        QVERIFY(QVideoSettingXml::GetLanguage(dir.filePath("missing.xml")).isEmpty());
    }

    void shippedLanguageListIsUsable()
    {
        const QString path = TestEnv::sourceDir() + "/resources/Language/Language.xml";
        const QStringList names = QVideoSettingXml::GetLanguage(path);
        QVERIFY(names.contains("English"));
        // These are the names that QConverterOperate::setLanguageType() tells apart. Another one
        // would get code 0 and pass for English.
        const QStringList types = {"English", "Chinese", "German", "French", "Japanese"};
        // Each listed name has to lead back to an entry with a known type and a translation file,
        // and the failing name is printed.
        for (const QString& name : names) {
            const auto entry = QVideoSettingXml::GetLanguageFile(path, name);
            QVERIFY2(types.contains(entry.second), qPrintable(name));
            QVERIFY(!entry.first.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(tst_QVideoSettingXml)
#include "tst_QVideoSettingXml.moc"
