/*
 * Checks the tag-key table in three ways: its rows against the fields of VEAudioTagInfo, its
 * reader against a lookup made in the test, and its keys through a complete conversion. The
 * conversion test builds a tagged file, converts it losslessly through IAVConverter, and compares
 * tags and cover as ffprobe and ffmpeg see them before and after. The converter reports its state
 * by callback into an Ending, which the test polls. All produced files go into one temporary
 * directory and are named after their data row.
 */
#include "AudioTagKeys.h"
#include "CAVConverter.h"
#include "CAVEncodeParam.h"
#include "NorvaCodec.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWConfigManager.h"
#include "YwVideoConvertItem.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <climits>
#include <cstring>
#include <mutex>

// The tag-key table: every row reaches a converted file from the source, read back by ffprobe and ffmpeg.
class tst_AudioTagKeys : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Shared between the converter's callback and the waiting test, so the state is read and
    // written under the lock while a conversion runs.
    struct Ending
    {
        std::mutex lock;
        // Starts as in progress, so a poll before the first report does not take the conversion
        // for ended.
        convertState state = convertProgress;
        bool ended()
        {
            // Every state but these two counts as an end, failures included; the wait then stops
            // early, and the later comparison with convertFinished tells success from failure.
            const std::lock_guard<std::mutex> locker(lock);
            return state != convertProgress && state != convertPreparing;
        }
    };

    // Static because the converter takes a plain function pointer; the Ending comes back through
    // the user pointer. Only the latest state is kept.
    static void collect(unsigned int, void* user, convertState state)
    {
        auto* ending = static_cast<Ending*>(user);
        const std::lock_guard<std::mutex> locker(ending->lock);
        ending->state = state;
    }

    // A distinct text per key; the numbered pairs as "n/m".
    static QString valueOf(const char* key, const QString& date)
    {
        const QString k = QString::fromLatin1(key);
        if (k == "track")
            return "3/9";
        if (k == "disc")
            return "2/3";
        if (k == "date")
            return date;
        // The key makes each text unique, so swapped fields are noticed: "title" gives "title é
        // 日". The two added characters take two and three bytes in UTF-8, which shows up a wrong
        // encoding.
        return QString::fromUtf8("%1 é 日").arg(k);
    }

    // Tags sit under "format" and then "tags" in ffprobe's JSON. If either is missing the result
    // is an empty object, so a lookup gives empty text.
    static QJsonObject formatTags(const QString& path)
    {
        const QJsonObject probed = QJsonDocument::fromJson(
            TestEnv::run("ffprobe", { "-v", "error", "-show_entries", "format_tags", "-of", "json", path }))
                                       .object();
        // Formats differ in the case of their keys, so a tag stored as TITLE has to be found as
        // "title".
        QJsonObject lower;
        const QJsonObject tags = probed.value("format").toObject().value("tags").toObject();
        for (auto it = tags.begin(); it != tags.end(); ++it)
            lower.insert(it.key().toLower(), it.value());
        return lower;
    }

    // An embedded cover appears to ffmpeg as a video stream. Copying it without re-encoding
    // returns the stored bytes, which can then be compared with the picture file directly.
    static QByteArray pictureOf(const QString& path)
    {
        return TestEnv::run("ffmpeg",
            { "-nostdin", "-v", "error", "-i", path, "-map", "0:v:0", "-c", "copy", "-f", "image2pipe",
                "-" });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        NcSetGlobalFlags_Global(1, 1);
    }

    // Each field of the record in one row under a key of its own; the cover is the one picture, last.
    void tableCoversTheRecord()
    {
        VEAudioTagInfo filled;
        int pictures = 0;
        QSet<QString> keys;
        for (const AudioTagKeys::Row& row : AudioTagKeys::rows()) {
            QVERIFY2(!keys.contains(row.key), row.key);
            keys.insert(row.key);
            // Each visited field is set to "x" below, so a second row pointing at the same field
            // would find it filled and fail here.
            QVERIFY2((filled.*row.field).empty(), row.key);
            filled.*row.field = "x";
            pictures += row.picture ? 1 : 0;
        }
        QCOMPARE(pictures, 1);
        QVERIFY(AudioTagKeys::rows().back().picture);
        // Every field of the record has its row.
        const std::string VEAudioTagInfo::*fields[] = { &VEAudioTagInfo::title, &VEAudioTagInfo::artist,
            &VEAudioTagInfo::albumArtist, &VEAudioTagInfo::composer, &VEAudioTagInfo::album,
            &VEAudioTagInfo::genre, &VEAudioTagInfo::track, &VEAudioTagInfo::year, &VEAudioTagInfo::date,
            &VEAudioTagInfo::grouping, &VEAudioTagInfo::comment, &VEAudioTagInfo::disc,
            &VEAudioTagInfo::copyright, &VEAudioTagInfo::cover };
        // A field that no row points at is still empty and fails this comparison.
        for (auto field : fields)
            QCOMPARE(filled.*field, std::string("x"));
    }

    // The reader on a stand-in of the library: texts, the cover and its size limit, year and date.
    void readerRules()
    {
        static const unsigned char bytes[] = { 1, 2, 3 };
        NcMetaDataBlob small { bytes, 3 };
        // One more than INT_MAX, 2147483648, while only three bytes exist: the reader has to
        // reject the size before it touches the data.
        NcMetaDataBlob huge { bytes, uint32_t(INT_MAX) + 1u };
        NcMetaDataBlob* cover = &small;
        QString date = "2020";
        // Captures by reference, so changing cover or date below changes what the next read finds.
        auto lookup = [&](const char* key) -> const char* {
            // Static, so the returned pointer outlives the call; it stays valid until the next
            // lookup of the date.
            static std::string held;
            // The cover travels as a blob pointer behind the const char* result, and a null cover
            // simply becomes "not found".
            if (!std::strcmp(key, "cover_image"))
                return reinterpret_cast<const char*>(cover);
            if (!std::strcmp(key, "date")) {
                held = date.toStdString();
                // An empty date is reported as a missing tag, not as an empty text.
                return held.empty() ? nullptr : held.c_str();
            }
            if (!std::strcmp(key, "grouping"))
                return "G";
            return nullptr;
        };
        VEAudioTagInfo tags = AudioTagKeys::read(lookup);
        QCOMPARE(tags.grouping, std::string("G"));
        // The lookup has no answer for "year", so this value can only have been taken from the
        // date.
        QCOMPARE(tags.year, std::string("2020"));
        QCOMPARE(tags.date, std::string("2020"));
        QCOMPARE(tags.coverSize, 3);
        QCOMPARE(tags.cover, std::string("\x01\x02\x03"));
        // More bytes than an int counts: no cover rather than a negative size.
        cover = &huge;
        tags = AudioTagKeys::read(lookup);
        QCOMPARE(tags.coverSize, 0);
        QVERIFY(tags.cover.empty());
        cover = nullptr;
        date.clear();
        // Without a date there is nothing to take a year from, and it stays empty.
        QCOMPARE(AudioTagKeys::read(lookup).year, std::string());
    }

    void everyKeyReachesTheOutput_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("cover");
        QTest::addColumn<QString>("date");
        QTest::newRow("mp3") << "audio_tags.mp3"
                             << "mp3"
                             << "cover.png"
                             << "2019-06-01";
        QTest::newRow("flac") << "audio.flac"
                              << "flac"
                              << "cover.png"
                              << "2019-06-01";
        QTest::newRow("m4a") << "audio.m4a"
                             << "m4a"
                             << "cover.png"
                             << "2019-06-01";
        // 200 KB: past every 16-bit length of the tag blocks.
        QTest::newRow("mp3, big cover") << "audio_tags.mp3"
                                        << "mp3"
                                        << "tags_big_cover.png"
                                        << "2019-06-01";
        QTest::newRow("flac, big cover") << "audio.flac"
                                         << "flac"
                                         << "tags_big_cover.png"
                                         << "2019-06-01";
        // A picture declaring more pixels than the library's budget: the library does not hand it out, so
        // the output has none, and the texts arrive all the same. (ffmpeg will not mux it: the fixture
        // that has it gets its texts from the tag library, whose ID3v2.3 year frame the library reads
        // back only as a year.)
        QTest::newRow("mp3, over-size picture") << "huge_cover.mp3"
                                                << "mp3"
                                                << "huge_header.png"
                                                << "2019";
    }
    void everyKeyReachesTheOutput()
    {
        QFETCH(QString, source);
        QFETCH(QString, format);
        QFETCH(QString, cover);
        QFETCH(QString, date);
        QByteArray picture;
        {
            QFile file(TestEnv::fixture(cover));
            QVERIFY(file.open(QIODevice::ReadOnly));
            picture = file.readAll();
        }
        const QString tagged = m_dir.path() + "/" + QTest::currentDataTag() + "." + format;
        // QFile::copy does not overwrite an existing file, so an old one has to go first.
        QFile::remove(tagged);
        if (source == "huge_cover.mp3") {
            QVERIFY(QFile::copy(TestEnv::fixture(source), tagged));
            // The copy takes over the fixture's permissions, which may be read-only, and the tags
            // still have to be written into it.
            QFile::setPermissions(tagged, QFile::ReadOwner | QFile::WriteOwner);
            VEAudioTagInfo record;
            for (const AudioTagKeys::Row& row : AudioTagKeys::rows()) {
                if (!row.picture && QLatin1String(row.key) != QLatin1String("year"))
                    record.*row.field = valueOf(row.key, date).toStdString();
            }
            record.setCover(reinterpret_cast<const unsigned char*>(picture.constData()), picture.size());
            YWConfigManager::setAudioTagInfoSettings(tagged.toUtf8().constData(), record);
        } else {
            // Takes the sound from the first input and the picture from the second, marked as an
            // attached cover. "-map_metadata -1" drops the source's own tags, so only the ones
            // added below can turn up later.
            QStringList args = { "-nostdin", "-v", "error", "-y", "-i", TestEnv::fixture(source), "-i",
                TestEnv::fixture(cover), "-map", "0:a", "-map", "1", "-c", "copy", "-disposition:v",
                "attached_pic", "-map_metadata", "-1" };
            for (const AudioTagKeys::Row& row : AudioTagKeys::rows()) {
                // A year of its own has no key a format keeps apart from the date.
                if (!row.picture && QLatin1String(row.key) != QLatin1String("year"))
                    args << "-metadata" << QString("%1=%2").arg(row.key, valueOf(row.key, date));
            }
            // The output path comes last, since ffmpeg applies the options before it to that file.
            TestEnv::run("ffmpeg", args << tagged);
        }
        const QJsonObject given = formatTags(tagged);
        // Checks the input before converting, so a later mismatch points at the conversion and not
        // at the tagging.
        QVERIFY2(given.value("disc").toString() == "2/3", qPrintable(tagged));
        QCOMPARE(pictureOf(tagged), picture);

        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(tagged, -1, false));
        CAVEncodeParam p;
        p.setFormatName(format.toUtf8().constData());
        p.isLossless = true;
        p.editConfig = item.m_editConfig;
        QVERIFY(!p.editConfig.audioTracks.isEmpty());
        // Chooses the first audio track for the conversion; the line before guards the index.
        p.editConfig.audioTracks[0].bChecked = true;
        const QString output = m_dir.path() + "/out_" + QTest::currentDataTag() + "." + format;
        QFile::remove(output);
        Ending ending;
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert(
            tagged.toUtf8().constData(), output.toUtf8().constData(), &p, &ending, collect, false));
        QTRY_VERIFY_WITH_TIMEOUT(ending.ended(), TestWait::kMs);
        // Destroyed before the state is compared, as that comparison reads the field without the
        // lock.
        DestroyAVConverter(c);
        QCOMPARE(ending.state, convertFinished);

        const QJsonObject got = formatTags(output);
        for (const AudioTagKeys::Row& row : AudioTagKeys::rows()) {
            if (row.picture)
                continue;
            // The year travels in the date's field; ffprobe names ID3v2.3's by its frame when it holds
            // more than a year.
            const bool dated = QLatin1String(row.key) == QLatin1String("year")
                || QLatin1String(row.key) == QLatin1String("date");
            // The year row is looked up as "date", so both rows check the same output tag.
            const QString key = dated ? "date" : row.key;
            // "tyer" is tried only for the dated rows and only if "date" is missing. Any other
            // absent key gives empty text and fails below.
            const QString value
                = got.contains(key) || !dated ? got.value(key).toString() : got.value("tyer").toString();
            // The expected text is built from the mapped key: the year row expects the date, such
            // as "2019-06-01", and the track row "3/9".
            QVERIFY2(value == valueOf(key.toLatin1().constData(), date),
                qPrintable(QString("%1: %2").arg(row.key, QString::fromUtf8(QJsonDocument(got).toJson()))));
        }
        // The over-size picture must be gone from the output; every other cover has to arrive byte
        // for byte.
        QCOMPARE(pictureOf(output), source == "huge_cover.mp3" ? QByteArray() : picture);
    }
};

QTEST_GUILESS_MAIN(tst_AudioTagKeys)
#include "tst_AudioTagKeys.moc"
