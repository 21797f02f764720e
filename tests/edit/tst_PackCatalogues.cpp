/*
 * Writes small pack files into temporary folders, then reads them back through the XML reader and
 * through the catalogues built on folder scans. The first tests fix what a single document yields:
 * its fields, defaults, repeated elements and unreadable input. The later ones fix which files a
 * catalogue picks up, in what order, and how it answers for bad indexes, empty folders and a
 * second read. Every test makes its own folder, which is removed with the QTemporaryDir, so none
 * depends on another's files.
 */
#include "QAudioEffectManager.h"
#include "QFrameChunk.h"
#include "QFrameChunkManager.h"
#include "QReadFrameXML.h"
#include "QVideoEffectManager.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

// QVERIFY returns from the function it stands in, so this helper must return void. On failure it
// marks the test as failed, but the caller goes on with its next line. The file is flushed and
// closed when f goes out of scope, before anyone reads it.
void writeFile(const QString& path, const QByteArray& text)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The name is put into the attribute without escaping, so it must not contain quotes, ampersands
// or angle brackets.
QByteArray pack(const QByteArray& name)
{
    return "<Pack Name=\"" + name + "\" Thumbnail=\"thumb.png\"/>";
}

QStringList names(const QList<QFrameChunk*>& chunks)
{
    QStringList out;
    for (const QFrameChunk* c : chunks)
        out << c->m_name;
    return out;
}

} // namespace

class tst_PackCatalogues : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests. German writes a decimal comma, so a reader that used the
    // default locale would not get 62.5 and -3.5 from the files below.
    void initTestCase()
    {
        // Numbers in the files are ASCII whatever the user's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // The children of FrameInfo count whatever their element name is, so both Item and Other give
    // a picture. An unknown element under the root is passed over without failing the document.
    void readsEveryField()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("config.xml");
        writeFile(path,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Pack APPMinVersion=\"3\" Version=\"7\" Thumbnail=\"thumb.png\" Name=\"Schnee \xc3\xa4\">\n"
            "  <FrameInfo Name=\"snow\">\n"
            "    <Item FileName=\"a_16x9.png\" Width=\"1920\" Height=\"1080\" Type=\"0\"/>\n"
            "    <Other FileName=\"b.png\" Width=\"1080\" Height=\"1920\" Type=\"2\"/>\n"
            "  </FrameInfo>\n"
            "  <EQ><P hz=\"62.5\" db=\"-3.5\"/><P hz=\"16000\" db=\"4\"/></EQ>\n"
            "  <Rate Value=\"130\"/>\n"
            "  <Unknown Value=\"1\"/>\n"
            "</Pack>\n");
        // The reader returns a raw pointer that the caller owns, and null when the file gives no
        // pack, so it is checked before its fields are read.
        std::unique_ptr<QFrameChunk> c(QReadFrameXML::readFrameChunk(path));
        QVERIFY(c);
        QCOMPARE(c->m_appMinVersion, 3);
        QCOMPARE(c->m_version, 7);
        QCOMPARE(c->m_name, QString::fromUtf8("Schnee \xc3\xa4"));
        QCOMPARE(c->m_thumbnail, QStringLiteral("thumb.png"));
        QCOMPARE(c->m_frameInfoName, QStringLiteral("snow"));
        QCOMPARE(c->m_frameInfoItems.size(), 2);
        QCOMPARE(c->m_frameInfoItems[0].fileName, QStringLiteral("a_16x9.png"));
        QCOMPARE(c->m_frameInfoItems[0].width, 1920);
        QCOMPARE(c->m_frameInfoItems[0].height, 1080);
        QCOMPARE(c->m_frameInfoItems[1].fileName, QStringLiteral("b.png"));
        QCOMPARE(c->m_frameInfoItems[1].type, 2);
        QCOMPARE(c->m_eqMap.keys(), (QList<double> { 62.5, 16000 }));
        // 62.5 has an exact binary form, so looking it up as a double key finds the entry.
        QCOMPARE(c->m_eqMap.value(62.5), -3.5);
        QCOMPARE(c->m_rate, 130);
        QCOMPARE(QReadFrameXML::getVersionId(path), 7);
        QCOMPARE(QReadFrameXML::getAPPMinVersion(path), 3);
    }

    void documentRules_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("frameName");
        QTest::addColumn<QStringList>("files"); // file names of the pictures
        QTest::addColumn<QList<double>>("eq"); // hz, db pairs in order
        QTest::addColumn<int>("rate");

        // An empty root is a valid pack: rate 100, both versions 0 and everything else empty. The
        // other rows use a root named P, so the root's name is not checked.
        QTest::newRow("defaults") << QByteArray("<Pack/>") << QString() << QStringList() << QList<double>() << 100;
        // A second FrameInfo replaces the name and the picture list of the first. Pictures 1 and 2
        // are gone, not joined by 3.
        QTest::newRow("last FrameInfo wins")
            << QByteArray("<P><FrameInfo Name=\"one\"><I FileName=\"1.png\"/><I FileName=\"2.png\"/></FrameInfo>"
                          "<FrameInfo Name=\"two\"><I FileName=\"3.png\"/></FrameInfo></P>")
            << "two" << QStringList { "3.png" } << QList<double>() << 100;
        QTest::newRow("comments are no pictures")
            << QByteArray("<P><FrameInfo Name=\"f\"><!-- wide --><I FileName=\"w.png\"/>text<!-- tall --></FrameInfo></P>")
            << "f" << QStringList { "w.png" } << QList<double>() << 100;
        // EQ blocks add to one map, unlike FrameInfo. 1000 is first set to 2 and then to -4, and
        // the map gives its keys in ascending order, so 60 comes first although the file lists it
        // second.
        QTest::newRow("eq merged, repeated frequency replaced")
            << QByteArray("<P><EQ><a hz=\"1000\" db=\"2\"/><a hz=\"60\" db=\"5\"/></EQ>"
                          "<EQ><!-- again --><b hz=\"1000\" db=\"-4\"/></EQ></P>")
            << QString() << QStringList() << QList<double> { 60, 5, 1000, -4 } << 100;
        // A bad number does not drop the entry: both parts become 0 and the point (0, 0) stays in
        // the map. The comma in 1,5 is not taken as a decimal sign even under the German locale.
        QTest::newRow("eq bad numbers are 0")
            << QByteArray("<P><EQ><a hz=\"1,5\" db=\"x\"/></EQ></P>")
            << QString() << QStringList() << QList<double> { 0, 0 } << 100;
        QTest::newRow("empty rate keeps 100") << QByteArray("<P><Rate Value=\"\"/></P>")
                                              << QString() << QStringList() << QList<double>() << 100;
        QTest::newRow("missing rate value keeps 100")
            << QByteArray("<P><Rate/></P>") << QString() << QStringList() << QList<double>() << 100;
        QTest::newRow("non-numeric rate keeps 100")
            << QByteArray("<P><Rate Value=\"fast\"/></P>") << QString() << QStringList() << QList<double>() << 100;
        // The value must be a number as a whole, so 1x is not read as 1. A bad value leaves the
        // last good one, 80, and does not bring back the default.
        QTest::newRow("later rate wins, bad one ignored")
            << QByteArray("<P><Rate Value=\"80\"/><Rate Value=\"\"/><Rate Value=\"1x\"/></P>")
            << QString() << QStringList() << QList<double>() << 80;
        // Neither lower-case element is recognised, so the frame name stays empty and the rate
        // stays 100.
        QTest::newRow("names are case-sensitive")
            << QByteArray("<P><frameinfo><I FileName=\"x.png\"/></frameinfo><rate Value=\"50\"/></P>")
            << QString() << QStringList() << QList<double>() << 100;
    }

    void documentRules()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, frameName);
        QFETCH(QStringList, files);
        QFETCH(QList<double>, eq);
        QFETCH(int, rate);
        QTemporaryDir dir;
        writeFile(dir.filePath("config.xml"), xml);
        std::unique_ptr<QFrameChunk> c(QReadFrameXML::readFrameChunk(dir.filePath("config.xml")));
        QVERIFY(c);
        QCOMPARE(c->m_frameInfoName, frameName);
        QStringList got;
        for (const FrameInfoItem& item : c->m_frameInfoItems)
            got << item.fileName;
        QCOMPARE(got, files);
        QList<double> pairs;
        // Flattens the map into hz, db, hz, db so that one comparison covers both the order and
        // the values.
        for (auto it = c->m_eqMap.constBegin(); it != c->m_eqMap.constEnd(); ++it)
            pairs << it.key() << it.value();
        QCOMPARE(pairs, eq);
        QCOMPARE(c->m_rate, rate);
        // No row sets a version, so both are 0. A file that cannot be read reports -1 instead,
        // which keeps the two cases apart.
        QCOMPARE(c->m_appMinVersion, 0);
        QCOMPARE(c->m_version, 0);
    }

    void unreadableFilesGiveNoPack()
    {
        QTemporaryDir dir;
        const QString broken = dir.filePath("broken/config.xml");
        // Both elements are left open. The name has already been seen when the parser reaches the
        // end, but no half-filled pack may come out.
        writeFile(broken, "<Pack Name=\"x\"><FrameInfo>");
        QVERIFY(!QReadFrameXML::readFrameChunk(broken));
        QCOMPARE(QReadFrameXML::getVersionId(broken), -1);
        // The file is left as it was.
        QFile f(broken);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("<Pack Name=\"x\"><FrameInfo>"));

        QVERIFY(!QReadFrameXML::readFrameChunk(dir.filePath("missing/config.xml")));
        QCOMPARE(QReadFrameXML::getAPPMinVersion(dir.filePath("missing/config.xml")), -1);
        QVERIFY(!QReadFrameXML::readFrameChunk(dir.path())); // a folder
        // An empty file opens without error but has no root element, so it counts as unreadable
        // too.
        writeFile(dir.filePath("empty/config.xml"), QByteArray());
        QVERIFY(!QReadFrameXML::readFrameChunk(dir.filePath("empty/config.xml")));
    }

    // The path is the folder, a slash and the thumbnail name. With no thumbnail the result is the
    // folder with a trailing slash and not an empty string, so callers cannot test for emptiness.
    void thumbnailPath()
    {
        QFrameChunk c;
        c.m_folderPath = "/r/VideoEffects/01_Snow";
        c.m_thumbnail = "thumb.png";
        QCOMPARE(c.getThumbnailImage(), QStringLiteral("/r/VideoEffects/01_Snow/thumb.png"));
        c.m_thumbnail.clear();
        QCOMPARE(c.getThumbnailImage(), QStringLiteral("/r/VideoEffects/01_Snow/"));
    }

    // The three catalogues find the same packs in the same order: by path, folders before files,
    // case-sensitive names; only files named exactly config.xml, no hidden ones, no unparsable ones.
    void catalogueOrder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("video effects") << 0;
        QTest::newRow("frames") << 1;
        QTest::newRow("audio effects") << 2;
    }

    // Files are written in an order unlike the expected one, so the result cannot come from
    // creation order. Beside the five real packs there is one decoy for each rule: a longer
    // suffix, a folder with a similar name, a prefix, a hidden folder, broken XML and a name in
    // other case.
    void catalogueOrder()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString root = dir.filePath("Packs");
        writeFile(root + "/config.xml", pack("root"));
        writeFile(root + "/Zeta/config.xml", pack("Zeta"));
        writeFile(root + "/alpha/config.xml", pack("alpha"));
        writeFile(root + "/Beta/config.xml", pack("Beta"));
        writeFile(root + "/Beta/deep/config.xml", pack("Beta/deep"));
        writeFile(root + "/Beta/config.xml.bak", pack("bak"));
        writeFile(root + "/config.xml.d/notes.txt", pack("in a folder named like it"));
        writeFile(root + "/old_config.xml", pack("prefixed"));
        writeFile(root + "/.hidden/config.xml", pack("hidden"));
        writeFile(root + "/Broken/config.xml", "<Pack Name=\"broken\"");
        writeFile(root + "/Config.XML", pack("upper case"));

        // The managers get no parent, so the base pointer takes ownership. It is declared outside
        // the branches because the raw pack pointers in list are used until the end of the test.
        std::unique_ptr<QPackCatalogue> catalogue;
        QList<QFrameChunk*> list;
        if (kind == 0) {
            auto* c = new QVideoEffectManager(root, nullptr);
            list = c->getVideoEffectlist();
            catalogue.reset(c);
        } else if (kind == 1) {
            auto* c = new QFrameChunkManager(root, nullptr);
            list = c->getFrameChunklist();
            catalogue.reset(c);
        } else {
            auto* c = new QAudioEffectManager(root, nullptr);
            list = c->getFrameChunklist();
            catalogue.reset(c);
        }
        // Upper-case letters sort before lower-case ones, so Zeta precedes alpha. A folder's
        // subfolders are visited before its own config.xml, which puts Beta/deep ahead of Beta and
        // the root pack last.
        QCOMPARE(names(list), (QStringList { "Beta/deep", "Beta", "Zeta", "alpha", "root" }));
        QCOMPARE(list[0]->m_folderPath, QDir(root).absoluteFilePath("Beta/deep"));
        // A config.xml directly in the pack folder is a pack whose folder is that folder.
        QCOMPARE(list[4]->m_folderPath, QDir(root).absolutePath());
        QCOMPARE(list[3]->getThumbnailImage(), QDir(root).absoluteFilePath("alpha/thumb.png"));

        QCOMPARE(catalogue->count(), 5);
        // Valid indexes run from 0 to count() - 1. One below and one above give null, and valid
        // ones follow the order of the list.
        QVERIFY(!catalogue->getFrameChunk(-1));
        QVERIFY(!catalogue->getFrameChunk(5));
        QCOMPARE(catalogue->getFrameChunk(4), list[4]);
        QCOMPARE(catalogue->getFrameChunk(0), list[0]);
    }

    void missingOrEmptyFolder()
    {
        QTemporaryDir dir;
        QCOMPARE(QVideoEffectManager(dir.filePath("none"), nullptr).count(), 0);
        // This folder exists but holds nothing, while the other two do not exist. Both cases give
        // an empty catalogue.
        QCOMPARE(QFrameChunkManager(dir.path(), nullptr).count(), 0);
        QAudioEffectManager audio(dir.filePath("none"), nullptr);
        QCOMPARE(audio.count(), 0);
        QVERIFY(!audio.getFrameChunk(0));
    }

    void readDataAgainDoesNotDuplicate()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("a/config.xml"), pack("a"));
        QVideoEffectManager c(dir.path(), nullptr);
        // The constructor has already read the folder, as the other tests show by never calling
        // readData. This is therefore a second read, which must replace the packs and not append
        // them.
        c.readData();
        QCOMPARE(names(c.getVideoEffectlist()), QStringList { "a" });
        QAudioEffectManager audio(dir.path(), nullptr);
        audio.readData();
        QCOMPARE(names(audio.getFrameChunklist()), QStringList { "a" });
    }
};

QTEST_MAIN(tst_PackCatalogues)
#include "tst_PackCatalogues.moc"
