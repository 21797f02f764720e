/*
 * Checks what setAudioTagInfoSettings leaves behind in an audio file. A test copies a fixture into
 * a temporary directory, passes the copy's path and a VEAudioTagInfo to the setter, then inspects
 * the file by independent means: a Python script whose JSON output becomes a QJsonObject, or a
 * plain byte comparison. The directory is shared by the whole run, so a test has to take its own
 * copy first, as an earlier one may have rewritten the file of that name.
 */
#include "TestEnv.h"
#include "YWConfigManager.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest/QTest>

// A finished file gets the segment's tags through the tag library; mutagen reads them back.
class tst_AudioTagsAfterConversion : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns the path of a fresh, writable copy, or an empty string when the copy fails. The old
    // file is removed first because QFile::copy refuses to overwrite an existing one.
    QString copyOf(const QString& fixture)
    {
        const QString path = m_dir.path() + "/" + fixture;
        QFile::remove(path);
        if (!QFile::copy(TestEnv::fixture(fixture), path))
            return QString();
        // The copy takes over the fixture's permissions, so a read-only fixture would otherwise
        // make the tag writing fail.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // Normalised tags ("easy" keys) and the size of the first picture.
    static QJsonObject readBack(const QString& path)
    {
        // The file is opened twice: the easy view gives common key names across formats, the raw
        // view gives what it lacks. The cover sits in a different place in each format: a picture
        // list, an APIC frame, a covr atom or a base64 block. _cover is written even without a
        // picture, as 0.
        const char* script
            = "import json, sys, base64, mutagen\n"
              "from mutagen.flac import Picture\n"
              "easy = mutagen.File(sys.argv[1], easy=True)\n"
              "out = {k.lower(): list(v) for k, v in (easy.tags or {}).items()}\n"
              "raw = mutagen.File(sys.argv[1])\n"
              "size = 0\n"
              "if hasattr(raw, 'pictures') and raw.pictures:\n"
              "    size = len(raw.pictures[0].data)\n"
              "elif raw.tags is not None:\n"
              "    for k in raw.tags.keys():\n"
              "        if k.startswith('APIC'):\n"
              "            size = len(raw.tags[k].data)\n"
              "    if type(raw).__name__ == 'MP4' and '\\xa9wrt' in raw.tags:\n"
              "        out['composer'] = list(raw.tags['\\xa9wrt'])\n"
              "    if 'covr' in raw.tags:\n"
              "        size = len(bytes(raw.tags['covr'][0]))\n"
              "    if 'metadata_block_picture' in raw.tags:\n"
              "        size = len(Picture(base64.b64decode(raw.tags['metadata_block_picture'][0])).data)\n"
              "    comm = [str(raw.tags[k]) for k in raw.tags.keys() if str(k).startswith('COMM')]\n"
              "    if comm: out['comment'] = comm\n"
              "out['_cover'] = size\n"
              "print(json.dumps(out))\n";
        // If the script fails and prints nothing, the parse gives an empty object, so the
        // comparisons that follow fail rather than crash.
        return QJsonDocument::fromJson(TestEnv::run("/usr/bin/python3", { "-c", script, path })).object();
    }

    // First value of a tag. A missing key gives an empty array, whose element 0 is undefined, so
    // the result is an empty string.
    static QString value(const QJsonObject& tags, const QString& key)
    {
        return tags.value(key).toArray().at(0).toString();
    }

    // A record with the text fields filled and a cover of exactly coverSize bytes, provided the
    // fixture picture is not larger than that; a smaller coverSize adds no padding.
    static VEAudioTagInfo fullRecord(int coverSize)
    {
        VEAudioTagInfo t;
        // 7 characters, 3 of them outside ASCII: 10 UTF-8 bytes.
        t.title = "Çà et ß";
        t.artist = "Artist";
        t.album = "Album";
        t.genre = "Jazz";
        t.year = "2019";
        t.track = "3/9";
        t.comment = "Cut by us";
        t.copyright = "(c) Us";
        t.albumArtist = "Album Artist";
        t.composer = "Composer";
        t.grouping = "Grouping";
        t.date = "2019-06-01";
        t.disc = "2/3";
        QFile jpeg(TestEnv::fixture("cover.jpg"));
        jpeg.open(QIODevice::ReadOnly);
        QByteArray cover = jpeg.readAll();
        // Zero bytes after the picture's own data bring it to the wanted length, which the test
        // can then compare exactly.
        cover.append(QByteArray(coverSize - cover.size(), '\0'));
        t.setCover(reinterpret_cast<const unsigned char*>(cover.constData()), cover.size());
        return t;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void fieldsReachTheFile_data()
    {
        QTest::addColumn<QString>("fixture");
        // Fields beyond the common ones that the file's tag format carries.
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("mp3 (ID3v2)") << "audio_tags.mp3"
                                     << QStringList { "albumartist", "composer", "grouping", "discnumber" };
        QTest::newRow("m4a") << "audio.m4a"
                             << QStringList { "albumartist", "composer", "grouping", "discnumber" };
        QTest::newRow("flac") << "audio.flac"
                              << QStringList { "albumartist", "composer", "grouping", "discnumber" };
        QTest::newRow("ogg") << "audio.ogg"
                             << QStringList { "albumartist", "composer", "grouping", "discnumber" };
    }
    void fieldsReachTheFile()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, extra);
        const QString path = copyOf(fixture);
        QVERIFY(!path.isEmpty());
        // The setter takes the path as UTF-8 bytes; the temporary QByteArray lives until the call
        // has returned.
        QVERIFY(YWConfigManager::setAudioTagInfoSettings(path.toUtf8().constData(), fullRecord(34000)));
        const QJsonObject tags = readBack(path);
        QCOMPARE(value(tags, "title"), QString("Çà et ß"));
        QCOMPARE(value(tags, "artist"), QString("Artist"));
        QCOMPARE(value(tags, "album"), QString("Album"));
        QCOMPARE(value(tags, "genre"), QString("Jazz"));
        // The record has both a year and a full date, and the track is "3/9". Only the start is
        // compared, so "2019" and "2019-06-01" both pass, as do "3" and "3/9".
        QVERIFY(value(tags, "date").startsWith("2019"));
        QVERIFY(value(tags, "tracknumber").startsWith("3"));
        QCOMPARE(tags.value("_cover").toInt(), 34000);
        const QHash<QString, QString> expected = { { "albumartist", "Album Artist" },
            { "composer", "Composer" }, { "grouping", "Grouping" }, { "discnumber", "2/3" } };
        // Only the keys named by the data row are looked up, so a format without one of these
        // fields can be added with a shorter list.
        for (const QString& key : extra)
            QCOMPARE(value(tags, key), expected.value(key));
    }

    // Without a year of its own the segment's date fills the format's date field.
    void dateWithoutYear()
    {
        const QString path = copyOf("audio.m4a");
        VEAudioTagInfo t;
        t.date = "2023-04-05";
        YWConfigManager::setAudioTagInfoSettings(path.toUtf8().constData(), t);
        QCOMPARE(value(readBack(path), "date"), QString("2023-04-05"));
    }

    // An empty record clears what the file had and writes nothing.
    void emptyRecordClears()
    {
        // The fixture must have a title to begin with, otherwise the check after clearing would
        // pass without proving anything.
        const QString path = copyOf("audio_tags.mp3");
        QVERIFY(!value(readBack(path), "title").isEmpty());
        QVERIFY(YWConfigManager::setAudioTagInfoSettings(path.toUtf8().constData(), VEAudioTagInfo()));
        const QJsonObject tags = readBack(path);
        // The script adds _cover by itself, so this being the sole key means no tag and no comment
        // is left.
        QCOMPARE(tags.keys(), QStringList({ "_cover" }));
        QCOMPARE(tags.value("_cover").toInt(), 0);
    }

    // Both a file of random bytes and a path that does not exist count as success for the setter:
    // it returns true, and the existing file must keep its content byte for byte.
    void unopenableFileIsLeftAlone()
    {
        const QString path = copyOf("random_bytes.mp4");
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        QVERIFY(YWConfigManager::setAudioTagInfoSettings(path.toUtf8().constData(), fullRecord(3000)));
        QVERIFY(YWConfigManager::setAudioTagInfoSettings(
            (m_dir.path() + "/missing.mp3").toUtf8().constData(), fullRecord(3000)));
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
    }
};

QTEST_GUILESS_MAIN(tst_AudioTagsAfterConversion)
#include "tst_AudioTagsAfterConversion.moc"
