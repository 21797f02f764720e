/*
 * Checks what YwVideoConvertItem reads from media files, folders and disc layouts. Tests open a
 * fixture or a temporary copy through setVideoPath and then inspect the item's public fields,
 * above all the track lists, labels, cover and the edit configuration seeded from them. Where
 * possible the expected values come from ffprobe and ffmpeg run on the same file, so both tools
 * and the fixtures must be present. Other tests build small folder trees to check subtitle files
 * beside a video, DVD and Blu-ray folders, and names that change with the interface language.
 */
#include "NorvaCodec.h"
#include "ShippedTranslation.h"
#include "TestEnv.h"
#include "YWAVCodecAnalysis.h"
#include "YwMediaTracks.h"
#include "YwVideoConvertItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest/QTest>

#include <cmath>

namespace {

// ffprobe's view of a file: the reference the probe is checked against.
QJsonObject ffprobe(const QString& path)
{
    // Starts as a failure, so a run that leaves the code untouched is not taken for success. A
    // failed run only prints a warning. Output that is not JSON gives an empty object, and the
    // caller's comparisons then fail.
    int code = -1;
    const QByteArray out = TestEnv::run("ffprobe",
        { "-v", "error", "-show_format", "-show_streams", "-show_programs", "-show_chapters", "-of", "json",
            path },
        &code);
    if (code != 0)
        qWarning("ffprobe failed on %s", qPrintable(path));
    return QJsonDocument::fromJson(out).object();
}

// A stream without a disposition entry counts as an ordinary one, since missing JSON values read
// as 0.
bool isAttachedPicture(const QJsonObject& stream)
{
    return stream.value("disposition").toObject().value("attached_pic").toInt() == 1;
}

// The streams of one kind that the item lists: attached pictures are covers, not video tracks.
QList<QJsonObject> streamsOf(const QJsonArray& streams, const QString& type)
{
    // Keeps the file order, so position i here can be compared with track i of the item.
    QList<QJsonObject> result;
    for (const QJsonValue& v : streams) {
        const QJsonObject s = v.toObject();
        if (s.value("codec_type").toString() == type && !isAttachedPicture(s))
            result << s;
    }
    return result;
}

// A missing tags object or a missing key gives an empty string, not an error.
QString tagOf(const QJsonObject& object, const QString& key)
{
    return object.value("tags").toObject().value(key).toString();
}

// Reads a time given in seconds and returns microseconds, the unit of the item's duration: "2.5"
// becomes 2500000. Rounding matters because the product may fall just below the whole number, and
// a plain cast would then be one too small. Empty text gives 0.
uint64_t seconds(const QString& text)
{
    return uint64_t(std::llround(text.toDouble() * 1000000.0));
}

QString str(const std::string& s)
{
    return QString::fromStdString(s);
}

QStringList choiceLabels(const QList<subltItemInfo>& choices)
{
    QStringList labels;
    for (const subltItemInfo& c : choices)
        labels << str(c.label);
    return labels;
}

// Creates missing parent folders first. The copy fails if the target already exists, so each test
// uses a fresh temporary folder.
bool copyFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to);
}

// Creates a two-byte placeholder with any missing parent folders. Tests use it for subtitle files
// that are found by name, so the content need not be a valid subtitle.
bool touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("1\n") == 2;
}

} // namespace

class tst_YwVideoConvertItem : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any item or library handle is created, so the home folder and the library
    // flags are in place for every test.
    void initTestCase()
    {
        TestEnv::isolateHome();
        NcSetGlobalFlags_Global(1, 1);
    }

    // The state before any probe. Both the video and audio flags start as true, so they say
    // something about a file only after setVideoPath has succeeded. A split count of 1 means the
    // whole file as one part.
    void newItem()
    {
        YwVideoConvertItem item(nullptr);
        QCOMPARE(item.m_index, -1);
        QVERIFY(item.m_bHasVideo && item.m_bHasAudio);
        QVERIFY(item.m_coverImage == nullptr);
        QCOMPARE(item.m_coverSize, 0);
        QCOMPARE(item.trimEnd(), uint64_t(0));
        QVERIFY(!item.m_bSelected);
        QCOMPARE(item.m_splitInfo, Split_Info());
        QCOMPARE(item.m_splitInfo.parts, 1);
        QVERIFY(item.m_editConfig == VEEditConfig());
    }

    void probeMatchesFfprobe_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        // Each row holds a fixture and the container name the item should report, parted by a bar.
        // The two need not agree, as with audio.wma and asf.
        for (const char* row :
            { "h264_aac.mp4|mp4", "multi_audio_subs.mkv|matroska", "audio_tags.mp3|mp3", "audio.wav|wav",
                "audio.flac|flac", "audio.m4a|mp4", "audio.ogg|ogg", "audio.wma|asf", "rotated.mp4|mp4",
                "one_frame.mp4|mp4", "track_labels.mkv|matroska", "two_programs.ts|mpegts" }) {
            const QStringList parts = QString(row).split('|');
            QTest::newRow(row) << parts[0] << parts[1];
        }
    }
    // Compares one probe with ffprobe field by field, then checks that the edit configuration was
    // filled from the same data.
    void probeMatchesFfprobe()
    {
        QFETCH(QString, name);
        QFETCH(QString, container);
        const QString path = TestEnv::fixture(name);
        const QJsonObject ref = ffprobe(path);
        const QJsonObject format = ref.value("format").toObject();
        QJsonArray streams = ref.value("streams").toArray();
        // A multi-program file is described by the program the item chose.
        const QJsonArray programs = ref.value("programs").toArray();
        // With several programs the item lists only the tracks of the chosen one, so the reference
        // is narrowed to the first program's streams. With one program or none the full stream
        // list is kept.
        if (programs.size() >= 2)
            streams = programs.at(0).toObject().value("streams").toArray();

        YwVideoConvertItem item(nullptr);
        // Program index -1 leaves the choice of program to the item.
        QVERIFY(item.setVideoPath(path, -1, false));

        QCOMPARE(item.m_filePath, path);
        QCOMPARE(item.m_fileExt, QFileInfo(name).suffix());
        QCOMPARE(item.m_formatName, container);
        // The container name is checked twice: against the name written in the row, and against
        // what the format table makes of ffprobe's format name and major brand.
        const std::string expectedFormat = YWAVCodecAnalysis::formatForFormatName(
            format.value("format_name").toString().toStdString(), tagOf(format, "major_brand").toStdString());
        QCOMPARE(item.m_formatName, str(expectedFormat));
        // Compared exactly, to the microsecond.
        QCOMPARE(item.m_duration, seconds(format.value("duration").toString()));
        QCOMPARE(item.m_chapterCount, ref.value("chapters").toArray().size());

        const QList<QJsonObject> video = streamsOf(streams, "video");
        const QList<QJsonObject> audio = streamsOf(streams, "audio");
        const QList<QJsonObject> subtitles = streamsOf(streams, "subtitle");
        QCOMPARE(item.m_bHasVideo, !video.isEmpty());
        QCOMPARE(item.m_bHasAudio, !audio.isEmpty());
        QCOMPARE(item.m_videoTracks.size(), video.size());
        QCOMPARE(item.m_audioTracks.size(), audio.size());
        QCOMPARE(item.m_subtitleTracks.size(), subtitles.size());
        QCOMPARE(item.m_audioNames.size(), audio.size());
        if (!video.isEmpty()) {
            // The item's own size is that of its first video track. A file with audio only has
            // width 0.
            QCOMPARE(item.m_width, video[0].value("width").toInt());
            QCOMPARE(item.m_height, video[0].value("height").toInt());
        } else {
            QCOMPARE(item.m_width, 0);
        }
        for (int i = 0; i < video.size(); ++i) {
            const VideoTrackInfo& t = item.m_videoTracks[i];
            QCOMPARE(t.index, i);
            QCOMPARE(str(t.codecName), video[i].value("codec_name").toString());
            QCOMPARE(t.width, video[i].value("width").toInt());
            QCOMPARE(t.height, video[i].value("height").toInt());
            // Compared as text, so numerator and denominator must both match and an equal but
            // differently reduced fraction fails.
            QCOMPARE(QString("%1/%2").arg(t.frameRateNum).arg(t.frameRateDen),
                video[i].value("avg_frame_rate").toString());
            // ffprobe leaves out the size when a stream has no extra data, which reads as 0 here.
            // The next check makes sure the stored bytes are as many as the stated size.
            QCOMPARE(int(t.extraDataSize), video[i].value("extradata_size").toInt());
            QCOMPARE(int(t.extraData.size()), int(t.extraDataSize));
        }
        for (int i = 0; i < audio.size(); ++i) {
            const AudioTrackInfo& t = item.m_audioTracks[i];
            QCOMPARE(t.index, i);
            QCOMPARE(str(t.codecName), audio[i].value("codec_name").toString());
            // For audio, paramA holds the sample rate and paramB the channel count. ffprobe writes
            // the rate as a string and the channels as a number, hence the two conversions.
            QCOMPARE(t.paramA, audio[i].value("sample_rate").toString().toInt());
            QCOMPARE(t.paramB, audio[i].value("channels").toInt());
            QCOMPARE(int(t.extraDataSize), audio[i].value("extradata_size").toInt());
        }
        for (int i = 0; i < subtitles.size(); ++i)
            QCOMPARE(str(item.m_subtitleTracks[i].codecName), subtitles[i].value("codec_name").toString());

        // The edit configuration is seeded from the probe, every track unchecked.
        const VEEditConfig& config = item.m_editConfig;
        QCOMPARE(config.audioTrackLabels, item.m_audioNames);
        QCOMPARE(config.audioTracks.size(), audio.size());
        QCOMPARE(config.subtitleTracks.size(), subtitles.size());
        for (int i = 0; i < config.audioTracks.size(); ++i) {
            QVERIFY(!config.audioTracks[i].bChecked);
            QVERIFY(config.audioTracks[i].trackInfo.extraData == item.m_audioTracks[i].extraData);
        }
        // The subtitle count is stored in two places of the configuration, and both have to agree
        // with the track list.
        QCOMPARE(config.subtitleValue.subtitleCount, subtitles.size());
        QCOMPARE(config.programValue.subtitleCount, subtitles.size());
        QCOMPARE(config.programValue.ProgramIndex, item.m_programIndex);
        QCOMPARE(config.subtitleItems.size(), item.m_subtitleChoices.size());
        for (int i = 0; i < config.subtitleItems.size(); ++i) {
            QCOMPARE(config.subtitleItems[i].label, item.m_subtitleChoices[i].label);
            QCOMPARE(config.subtitleItems[i].file, item.m_subtitleChoices[i].file);
        }
        QVERIFY(!config.isDisc);
        // The choice list starts with the entry for none. The closed caption entry is last only
        // because these fixtures have no subtitle files beside them; such files are listed after
        // it.
        QCOMPARE(item.m_subtitleChoices.first().label, std::string("No Subtitle"));
        QCOMPARE(item.m_subtitleChoices.last().label, std::string("Video Internal CC"));
    }

    void probingAgainDoesNotDoubleTheLists()
    {
        // Probes the same item twice. The second probe has to replace the lists, not add to them:
        // the three choices are none, the one embedded track and closed captions.
        YwVideoConvertItem item(nullptr);
        const QString path = TestEnv::fixture("multi_audio_subs.mkv");
        QVERIFY(item.setVideoPath(path, -1, false));
        const VEEditConfig once = item.m_editConfig;
        QVERIFY(item.setVideoPath(path, -1, false));
        QVERIFY(item.m_editConfig == once);
        QCOMPARE(item.m_subtitleChoices.size(), 3);
        QCOMPARE(item.m_audioTracks.size(), 2);
    }

    void tagsMatchFfprobe_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("mp4") << "h264_aac.mp4";
        QTest::newRow("mp3") << "audio_tags.mp3";
        QTest::newRow("flac") << "audio.flac";
        QTest::newRow("ogg") << "audio.ogg";
        QTest::newRow("wma") << "audio.wma";
    }
    void tagsMatchFfprobe()
    {
        QFETCH(QString, name);
        const QString path = TestEnv::fixture(name);
        const QJsonObject ref = ffprobe(path);
        // Starts with the container's tags. Stream tags are added below only for keys that are
        // still missing, so the container's value wins.
        QJsonObject tags = ref.value("format").toObject().value("tags").toObject();
        // Ogg keeps its comments on the audio stream.
        for (const QJsonValue& v : ref.value("streams").toArray()) {
            const QJsonObject s = v.toObject();
            if (s.value("codec_type").toString() != "audio")
                continue;
            const QJsonObject streamTags = s.value("tags").toObject();
            for (auto it = streamTags.begin(); it != streamTags.end(); ++it) {
                if (!tags.contains(it.key()))
                    tags.insert(it.key(), it.value());
            }
        }
        // Finds a tag whatever the case of its key, because some formats write TITLE where others
        // write title. The value itself is returned unchanged, and an absent tag gives an empty
        // string, just as an unset field in the item does.
        auto lower = [&tags](const QString& key) {
            for (auto it = tags.begin(); it != tags.end(); ++it)
                if (it.key().compare(key, Qt::CaseInsensitive) == 0)
                    return it.value().toString();
            return QString();
        };

        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(path, -1, false));
        const VEAudioTagInfo& tag = item.m_editConfig.audioTag;
        // Guards the comparisons below: if neither side found any tags, the empty strings would
        // match and the test would prove nothing.
        QVERIFY(!tag.title.empty());
        QCOMPARE(str(tag.title), lower("title"));
        QCOMPARE(str(tag.artist), lower("artist"));
        QCOMPARE(str(tag.album), lower("album"));
        QCOMPARE(str(tag.genre), lower("genre"));
        QCOMPARE(str(tag.date), lower("date"));
        QCOMPARE(str(tag.track), lower("track"));
        QCOMPARE(str(tag.comment), lower("comment"));
        QVERIFY(tag.grouping.empty());
        QVERIFY(tag.disc.empty());
    }

    void mainFixtureFields()
    {
        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(TestEnv::fixture("h264_aac.mp4"), -1, false));
        // The name shown for an ordinary file keeps its extension. Files with named programs and
        // disc folders get other names, as later tests show.
        QCOMPARE(item.m_videoName, QString("h264_aac.mp4"));
        QCOMPARE(item.m_programIndex, 0);
        QCOMPARE(item.m_chapterCount, 3);
        QCOMPARE(item.m_videoTracks[0].codecId, 28);
        QCOMPARE(item.m_editConfig.audioTag.title, std::string("Fixture Title"));
        QCOMPARE(item.m_editConfig.audioTag.artist, std::string("Fixture Artist"));
        QCOMPARE(item.m_editConfig.audioTag.date, std::string("2021"));
        // The file has no subtitle track, which leaves the two fixed entries.
        QCOMPARE(item.m_subtitleChoices.size(), 2);
        QCOMPARE(choiceLabels(item.m_subtitleChoices), QStringList({ "No Subtitle", "Video Internal CC" }));
    }

    // The picture is stored as the second video stream. ffmpeg copies it out without encoding it
    // again, which gives the reference bytes.
    void coverFromAttachedPicture()
    {
        const QString path = TestEnv::fixture("h264_aac.mp4");
        int code = -1;
        const QByteArray reference = TestEnv::run("ffmpeg",
            { "-v", "error", "-i", path, "-map", "0:v:1", "-c", "copy", "-f", "mjpeg", "-" }, &code);
        QCOMPARE(code, 0);
        QVERIFY(!reference.isEmpty());

        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(path, -1, false));
        QVERIFY(item.m_coverImage && !item.m_coverImage->isNull());
        QCOMPARE(item.m_coverImage->size(), QSize(64, 64));
        // Equal bytes show that the item keeps the stored picture as it is and does not compress
        // it anew. The audio tag gets the same bytes, so the cover can be written to an output
        // file.
        QCOMPARE(item.m_coverData, reference);
        QCOMPARE(item.m_coverSize, reference.size());
        const VEAudioTagInfo& tag = item.m_editConfig.audioTag;
        QCOMPARE(QByteArray::fromStdString(tag.cover), reference);
        QCOMPARE(tag.coverSize, reference.size());
    }

    // The fixture was tagged with cover.jpg, so the embedded bytes have to equal that file. The
    // item has no video although the picture is stored as a video stream.
    void audioCoverIsTheEmbeddedPicture()
    {
        QFile jpeg(TestEnv::fixture("cover.jpg"));
        QVERIFY(jpeg.open(QIODevice::ReadOnly));
        const QByteArray bytes = jpeg.readAll();
        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(TestEnv::fixture("audio_tags.mp3"), -1, false));
        QVERIFY(!item.m_bHasVideo);
        QVERIFY(item.m_coverImage && !item.m_coverImage->isNull());
        QCOMPARE(item.m_coverData, bytes);
        QCOMPARE(QByteArray::fromStdString(item.m_editConfig.audioTag.cover), bytes);

        // No picture in the file: no cover, and no frame is looked for.
        YwVideoConvertItem plain(nullptr);
        QVERIFY(plain.setVideoPath(TestEnv::fixture("audio.wav"), -1, false));
        // Either no image object or an empty one is accepted as having no cover; the sizes must be
        // 0 in both cases.
        QVERIFY(plain.m_coverImage == nullptr || plain.m_coverImage->isNull());
        QCOMPARE(plain.m_coverSize, 0);
        QCOMPARE(plain.m_editConfig.audioTag.coverSize, 0);
    }

    // Covers the second way to a picture: when Qt cannot read the embedded format, the media
    // library decodes it.
    void coverThatOnlyTheMediaLibraryDecodes()
    {
        const QString path = TestEnv::fixture("cover_tiff.mp3");
        int code = -1;
        const QByteArray tiff = TestEnv::run("ffmpeg",
            { "-v", "error", "-i", path, "-map", "0:v", "-c", "copy", "-f", "image2pipe", "-" }, &code);
        QCOMPARE(code, 0);
        // Checks the premise first. If Qt could read this TIFF, the test would pass without ever
        // using the library's decoder.
        QVERIFY(QImage::fromData(tiff).isNull());

        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(path, -1, false));
        QVERIFY(item.m_coverImage && !item.m_coverImage->isNull());
        QCOMPARE(item.m_coverImage->size(), QSize(64, 64));
        // The cover is the library's re-encoded picture; the tag keeps the original bytes.
        QVERIFY(item.m_coverSize > 0);
        QVERIFY(item.m_coverData != tiff);
        QCOMPARE(QByteArray::fromStdString(item.m_editConfig.audioTag.cover), tiff);
    }

    void videoWithoutCoverTakesAFrame()
    {
        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(TestEnv::fixture("multi_audio_subs.mkv"), -1, false));
        QVERIFY(item.m_coverImage && !item.m_coverImage->isNull());
        // The size of a video frame, unlike the 64x64 embedded pictures of the other fixtures,
        // which shows where the image came from.
        QCOMPARE(item.m_coverImage->size(), QSize(320, 240));
        QVERIFY(item.m_coverSize > 0);
        QCOMPARE(item.m_coverData.size(), item.m_coverSize);
        // A picture from the video is no tag cover.
        QCOMPARE(item.m_editConfig.audioTag.coverSize, 0);
    }

    // Sources the item has to turn down: one refused by its brand, several with damaged or no
    // content, and paths that lead to no file.
    void refusedAndBrokenSources_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("aax brand") << TestEnv::fixture("brand_aax.m4a");
        QTest::newRow("zero bytes") << TestEnv::fixture("zero_bytes.mp4");
        QTest::newRow("truncated") << TestEnv::fixture("truncated.mp4");
        QTest::newRow("random bytes") << TestEnv::fixture("random_bytes.mp4");
        QTest::newRow("missing") << TestEnv::fixturesDir() + "/missing.mp4";
        QTest::newRow("folder") << TestEnv::fixturesDir();
        QTest::newRow("empty path") << QString();
    }
    void refusedAndBrokenSources()
    {
        QFETCH(QString, path);
        YwVideoConvertItem item(nullptr);
        QVERIFY(!item.setVideoPath(path, -1, false));
        // The same source is then tried as a disc, on the same item, so a failed first attempt
        // must not make the second succeed.
        QVERIFY(!item.setVideoPath(path, -1, true));
    }

    // Separates the two possible reasons for the refusal. The library can open the file, and a
    // plain m4a is accepted, which leaves neither damage nor the file type as the cause.
    void sameAudioWithoutTheBrandIsAccepted()
    {
        // The refused file itself opens fine: only its brand refuses it.
        void* info = NcCreate_Info(-1);
        QVERIFY(NcOpen_Info(info, TestEnv::fixture("brand_aax.m4a").toUtf8().constData()));
        // Brands are four characters long, so the trailing space belongs to the value and a
        // comparison without it would fail.
        QCOMPARE(QByteArray(NcGetMetaData_Info(info, "major_brand")), QByteArray("aax "));
        NcClose_Info(info);
        NcRelease_Info(info);

        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(TestEnv::fixture("audio.m4a"), -1, false));
        QVERIFY(!item.m_bHasVideo);
        QCOMPARE(item.m_fileExt, QString("m4a"));
    }

    // Without a library handle, opening fails, the program name is empty and the two list
    // functions leave their output untouched. Not even the fixed subtitle entries are added.
    void nullHandle()
    {
        YwVideoConvertItem item(nullptr);
        QVERIFY(!item.setVideoPathAndInfo("x.mp4", nullptr, -1, false));
        QCOMPARE(item.GetProgramNameEx_Info(nullptr, 0), QString());
        QStringList labels;
        item.getAudioList(nullptr, labels);
        QList<subltItemInfo> choices;
        item.getSubltList(nullptr, choices, "x");
        QVERIFY(labels.isEmpty() && choices.isEmpty());
    }

    // Program indexes count from 0. With -1 the first program is taken, and a given index selects
    // that program's name and tracks.
    void givenProgramIndex()
    {
        const QString path = TestEnv::fixture("two_programs.ts");
        YwVideoConvertItem first(nullptr);
        QVERIFY(first.setVideoPath(path, -1, false));
        QCOMPARE(first.m_programIndex, 0);
        // The name comes from the program stored in the stream, not from the file. The extension
        // still comes from the file name.
        QCOMPARE(first.m_videoName, QString("First"));
        QCOMPARE(first.m_fileExt, QString("ts"));
        QCOMPARE(first.m_formatName, QString("mpegts"));

        YwVideoConvertItem second(nullptr);
        QVERIFY(second.setVideoPath(path, 1, false));
        QCOMPARE(second.m_programIndex, 1);
        QCOMPARE(second.m_videoName, QString("Second"));
        QCOMPARE(second.m_editConfig.programValue.ProgramIndex, 1);
        QCOMPARE(second.m_videoTracks.size(), 1);
        QCOMPARE(second.m_audioTracks.size(), 1);
        // The codec is checked because both programs have one audio track, and the count alone
        // would not tell which one was read.
        QCOMPARE(second.m_audioTracks[0].codecName, std::string("mp2"));

        YwVideoConvertItem none(nullptr);
        // The file has two programs, so index 2 is past the end and the file is refused rather
        // than opened at another program.
        QVERIFY(!none.setVideoPath(path, 2, false));
    }

    // With -1 the item passes over program 0, which has no streams, and settles on program 1. The
    // reported index is the real position in the file, not 0.
    void firstProgramWithoutStreamsIsSkipped()
    {
        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(TestEnv::fixture("empty_first_program.ts"), -1, false));
        QCOMPARE(item.m_programIndex, 1);
        QCOMPARE(item.m_videoName, QString("Full"));
        QVERIFY(item.m_bHasVideo && item.m_bHasAudio);
        QCOMPARE(item.m_width, 160);
    }

    void fileNameWithoutExtension()
    {
        QTemporaryDir dir;
        // The name has no extension, so the mp4 reported below can only come from the probed
        // content.
        const QString path = dir.path() + "/clip";
        QVERIFY(copyFile(TestEnv::fixture("one_frame.mp4"), path));
        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(path, -1, false));
        QCOMPARE(item.m_videoName, QString("clip"));
        QCOMPARE(item.m_fileExt, QString("mp4"));
    }

    // Two labels are built for each track. The list label is the language with the title in
    // brackets, or with the codec if there is no title: English(Commentary), English(aac). The
    // display name prefers the title, then the language with the codec, then the codec alone. The
    // trailing space in "Commentary " and "aac " is part of the stored value.
    void audioLabels()
    {
        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(TestEnv::fixture("track_labels.mkv"), -1, false));
        QCOMPARE(
            item.m_audioNames, QStringList({ "English(Commentary)", "English(aac)", "xyz(Alien)", "(aac)" }));
        QCOMPARE(item.m_audioTracks.size(), 4);
        QCOMPARE(item.m_audioTracks[0].displayName, std::string("Commentary "));
        QCOMPARE(item.m_audioTracks[0].language, std::string("English"));
        QCOMPARE(item.m_audioTracks[1].displayName, std::string("English (aac)"));
        QCOMPARE(item.m_audioTracks[1].language, std::string("English"));
        // A code the table lacks stays in the list label but gives no language.
        QCOMPARE(item.m_audioTracks[2].displayName, std::string("Alien "));
        QCOMPARE(item.m_audioTracks[2].language, std::string());
        QCOMPARE(item.m_audioTracks[3].displayName, std::string("aac "));
        QCOMPARE(item.m_editConfig.audioTracks[1].trackInfo.displayName, std::string("English (aac)"));

        YwVideoConvertItem two(nullptr);
        QVERIFY(two.setVideoPath(TestEnv::fixture("multi_audio_subs.mkv"), -1, false));
        // Here the titles are themselves language names. The language before the bracket comes
        // from the track's code, so the second label reads German(Deutsch).
        QCOMPARE(two.m_audioNames, QStringList({ "English(English)", "German(Deutsch)" }));
        QCOMPARE(two.m_audioTracks[1].language, std::string("German"));
    }

    // Subtitle labels carry language, title and codec. A track with neither language nor title is
    // listed as "(subrip)", while its record holds "subrip" without brackets.
    void subtitleLabels()
    {
        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(TestEnv::fixture("track_labels.mkv"), -1, false));
        QCOMPARE(choiceLabels(item.m_subtitleChoices),
            QStringList({ "No Subtitle", "French (Forced)(subrip)", "(subrip)", "Video Internal CC" }));
        QCOMPARE(item.m_subtitleTracks.size(), 2);
        QCOMPARE(item.m_subtitleTracks[0].displayName, std::string("French (Forced)(subrip)"));
        QCOMPARE(item.m_subtitleTracks[0].language, std::string("French"));
        QCOMPARE(item.m_subtitleTracks[0].kind, 0);
        QCOMPARE(item.m_subtitleTracks[1].displayName, std::string("subrip"));
        QCOMPARE(item.m_subtitleTracks[1].language, std::string());
        QCOMPARE(item.m_subtitleTracks[1].index, 1);
        // Only choices that stand for a file beside the video carry a path. Embedded tracks and
        // the two fixed entries leave it empty.
        for (const subltItemInfo& c : item.m_subtitleChoices)
            QVERIFY(c.file.empty());

        YwVideoConvertItem mkv(nullptr);
        QVERIFY(mkv.setVideoPath(TestEnv::fixture("multi_audio_subs.mkv"), -1, false));
        QCOMPARE(choiceLabels(mkv.m_subtitleChoices),
            QStringList({ "No Subtitle", "English (subrip)", "Video Internal CC" }));
        QVERIFY(mkv.m_subtitleTracks[0].codecId != 0);
        // Ordinary text subtitles must not end up with the closed caption id, which the edit
        // configuration treats in a special way.
        QVERIFY(mkv.m_subtitleTracks[0].codecId != VEEditConfig::kClosedCaptionCodecId);
    }

    void videoTrackLabel()
    {
        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(TestEnv::fixture("h264_aac.mp4"), -1, false));
        QCOMPARE(item.m_videoTracks.size(), 1);
        // ffmpeg writes "und" into mp4 tracks.
        QCOMPARE(item.m_videoTracks[0].displayName, std::string("h264 (Undefined)"));
        QCOMPARE(item.m_videoTracks[0].language, std::string("Undefined"));
        QCOMPARE(item.m_audioNames, QStringList({ "Undefined(aac)" }));

        // Probed while German is in force, shown after a switch to Japanese: the records keep the table's
        // name and a list shows the name of the language in force when it shows them.
        ShippedTranslation german("de");
        // Fails at once if the translation could not be loaded. Otherwise the checks below would
        // pass simply because the names were never translated.
        QVERIFY(german.installed());
        YwVideoConvertItem probed(nullptr);
        QVERIFY(probed.setVideoPath(TestEnv::fixture("h264_aac.mp4"), -1, false));
        german.remove();
        // The table's English name is stored even though German was in force during the probe. A
        // translated name in the record could not be recognised and translated again later.
        QCOMPARE(probed.m_videoTracks[0].displayName, std::string("h264 (Undefined)"));
        QCOMPARE(probed.m_audioTracks[0].displayName, std::string("Undefined (aac)"));
        QCOMPARE(probed.m_audioTracks[0].language, std::string("Undefined"));
        QCOMPARE(probed.m_audioNames, QStringList({ "Undefined(aac)" }));
        {
            // The inner block limits the Japanese translation to these two checks. After it the
            // shown name is expected to be "Undefined (aac)" again.
            ShippedTranslation japanese("ja");
            QVERIFY(japanese.installed());
            QCOMPARE(YwMediaTracks::shownName(probed.m_videoTracks[0]), QString("h264 (不明)"));
            QCOMPARE(YwMediaTracks::shownName(probed.m_editConfig.audioTracks[0].trackInfo), QString("不明 (aac)"));
        }
        QCOMPARE(YwMediaTracks::shownName(probed.m_audioTracks[0]), QString("Undefined (aac)"));
    }

    // What a list shows of a record: the stored label, except that an undefined language is named in the
    // language in force.
    void shownNamesFollowTheLanguage()
    {
        ShippedTranslation german("de");
        QVERIFY(german.installed());
        AudioTrackInfo audio;
        audio.codecName = "aac";
        audio.title = "Commentary";
        audio.language = "Undefined";
        audio.displayName = "Commentary ";
        // The language is undefined here too, but the label is built from the title and holds no
        // language name, so nothing is translated.
        QCOMPARE(YwMediaTracks::shownName(audio), QString("Commentary "));
        audio.language = "English";
        audio.title.clear();
        audio.displayName = "English (aac)";
        // A known language is shown as stored, in English, even while German is in force.
        QCOMPARE(YwMediaTracks::shownName(audio), QString("English (aac)"));

        SubtitleTrackInfo subtitle;
        subtitle.codecName = "subrip";
        subtitle.title = "Forced";
        subtitle.language = "Undefined";
        subtitle.displayName = "Undefined (Forced)(subrip)";
        QCOMPARE(YwMediaTracks::shownName(subtitle), QString("Unbestimmt (Forced)(subrip)"));
        subtitle.title.clear();
        // The title is cleared but the stored label still contains "Forced". The expected name
        // lacks it, so for an undefined language the name is put together afresh from language,
        // title and codec and not edited inside the stored label.
        QCOMPARE(YwMediaTracks::shownName(subtitle), QString("Unbestimmt (subrip)"));
        subtitle.language = "French";
        subtitle.displayName = "French (subrip)";
        QCOMPARE(YwMediaTracks::shownName(subtitle), QString("French (subrip)"));
        // A file beside the source has no language: its name stays as the list was given it.
        SubtitleTrackInfo file;
        file.kind = SubtitleTrackInfo::SideCarFile;
        file.displayName = "movie(SRT)";
        QCOMPARE(YwMediaTracks::shownName(file), QString("movie(SRT)"));
    }

    void sideCarFilesInSearchOrder()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/a.d";
        const QString path = folder + "/movie.mkv";
        QVERIFY(copyFile(TestEnv::fixture("multi_audio_subs.mkv"), path));
        // The files are created in another order than the one expected below, which shows that the
        // list follows a fixed order of extensions. The files other.srt and a.ass are decoys:
        // neither has the video's base name in the video's folder.
        QVERIFY(touch(folder + "/movie.vtt"));
        QVERIFY(touch(folder + "/movie.idx"));
        QVERIFY(touch(folder + "/movie.srt"));
        QVERIFY(touch(folder + "/other.srt"));
        QVERIFY(touch(dir.path() + "/a.ass"));

        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(path, -1, false));
        const QStringList labels = choiceLabels(item.m_subtitleChoices);
        // Files beside the video come after the closed caption entry. Their choice labels have the
        // form "(movie)[SRT]", whereas the records below use "movie(SRT)".
        QCOMPARE(labels,
            QStringList({ "No Subtitle", "English (subrip)", "Video Internal CC", "(movie)[SRT]",
                "(movie)[VOBSUB]", "(movie)[WEBVTT]" }));
        QCOMPARE(str(item.m_subtitleChoices[3].file), folder + "/movie.srt");
        QCOMPARE(str(item.m_subtitleChoices[5].file), folder + "/movie.vtt");

        const QList<SubtitleTrackInfo> records = item.getOutSubtitleInfo(path);
        QCOMPARE(records.size(), 3);
        // The index in these records is the position of the extension in the search list, not a
        // running number: srt is 2, idx is 3 and vtt is 8. Extensions with no file leave gaps.
        QCOMPARE(records[0].index, 2);
        QCOMPARE(records[1].index, 3);
        QCOMPARE(records[2].index, 8);
        QCOMPARE(records[0].kind, 1);
        QCOMPARE(records[0].displayName, std::string("movie(SRT)"));
        QCOMPARE(records[1].displayName, std::string("movie(VOBSUB)"));
        QCOMPARE(str(records[1].filePath), folder + "/movie.idx");
        QVERIFY(records[0].codecName.empty() && records[0].title.empty());

        // In the edit configuration the files follow the embedded track, numbered on without a gap.
        const QList<EVSubtitleTrack>& tracks = item.m_editConfig.subtitleTracks;
        // One embedded track and three files. The search positions 2, 3 and 8 are replaced by 1, 2
        // and 3, so the index equals the place in the list.
        QCOMPARE(tracks.size(), 4);
        QCOMPARE(tracks[0].trackInfo.kind, 0);
        QCOMPARE(tracks[0].trackInfo.index, 0);
        for (int i = 1; i < 4; ++i) {
            QCOMPARE(tracks[i].trackInfo.kind, 1);
            QCOMPARE(tracks[i].trackInfo.index, i);
            QVERIFY(!tracks[i].bChecked);
        }
        QCOMPARE(str(tracks[3].trackInfo.filePath), folder + "/movie.vtt");
        QCOMPARE(item.m_editConfig.subtitleItems.size(), 6);
        // Choices and tracks are numbered differently. The choice list has the entries for none,
        // the embedded track and closed captions before the files, so the idx file is choice 4 but
        // track 2.
        QCOMPARE(str(item.m_editConfig.subtitleItems[4].file), folder + "/movie.idx");
    }

    void sideCarStemComesFromTheFileName()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/a.d";
        const QString bare = folder + "/movie";
        // The source has no extension, and the only dot in its path after the temporary folder is
        // in the folder name. Cutting there would leave "a" and wrongly find the a.ass placed
        // beside the folder.
        QVERIFY(touch(bare));
        QVERIFY(touch(dir.path() + "/a.ass"));
        YwVideoConvertItem item(nullptr);
        // Never cut inside the dotted folder name.
        QVERIFY(item.getOutSubtitleInfo(bare).isEmpty());
        QVERIFY(touch(folder + "/movie.ass"));
        QVERIFY(touch(folder + "/movie.lrc"));
        const QList<SubtitleTrackInfo> records = item.getOutSubtitleInfo(bare);
        QCOMPARE(records.size(), 2);
        QCOMPARE(str(records[0].filePath), folder + "/movie.ass");
        // These two mark the ends of the positions seen in these tests: ass is 0 and lrc is 9.
        QCOMPARE(records[0].index, 0);
        QCOMPARE(records[1].index, 9);
        QCOMPARE(records[1].displayName, std::string("movie(LRC)"));

        // Several dots: the stem ends at the last one, the label's base name at the first.
        QVERIFY(touch(folder + "/my.movie.mkv"));
        QVERIFY(touch(folder + "/my.movie.ssa"));
        // The search uses "my.movie", so my.movie.ssa is found, but the label shows only "my".
        const QList<SubtitleTrackInfo> dotted = item.getOutSubtitleInfo(folder + "/my.movie.mkv");
        QCOMPARE(dotted.size(), 1);
        QCOMPARE(dotted[0].displayName, std::string("my(SSA)"));
        QCOMPARE(dotted[0].index, 1);
        // A file name that is all extension has an empty base name: the kind name alone.
        QVERIFY(touch(folder + "/.srt"));
        // The .mkv file is never created. The lookup works from the path text alone and does not
        // need the source to exist.
        const QList<SubtitleTrackInfo> hidden = item.getOutSubtitleInfo(folder + "/.mkv");
        QCOMPARE(hidden.size(), 1);
        QCOMPARE(hidden[0].displayName, std::string("SRT"));
    }

    // A folder counts as a DVD through the VIDEO_TS folder and the title file inside it. The name
    // is made from the folder and a three-digit title number, and the extension from the title
    // file.
    void dvdFolder()
    {
        QTemporaryDir dir;
        const QString disc = dir.path() + "/HOLIDAY";
        QVERIFY(copyFile(TestEnv::fixture("dvd_title.vob"), disc + "/VIDEO_TS/VTS_01_1.VOB"));
        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(disc, -1, true));
        QVERIFY(item.m_bDisc);
        QVERIFY(item.m_editConfig.isDisc);
        QCOMPARE(item.m_videoName, QString("HOLIDAY_title_001"));
        QCOMPARE(item.m_fileExt, QString("vob"));
        QCOMPARE(item.m_formatName, QString("vob"));
        QCOMPARE(item.m_width, 160);
        // The same folder is no file.
        YwVideoConvertItem asFile(nullptr);
        QVERIFY(!asFile.setVideoPath(disc, -1, false));
    }

    // The clip text holds title and clip numbers that count from 0, while the suffix counts from 1
    // with at least three digits: "4,1" becomes _title_005_002. A missing number counts as 0 and
    // gives 001, and longer numbers are not cut, as 1234 gives 1235.
    void blurayClipSuffix_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("4,1") << "4,1"
                             << "_title_005_002";
        QTest::newRow("0,0") << "0,0"
                             << "_title_001_001";
        QTest::newRow("no comma") << "7"
                                  << "_title_008_001";
        QTest::newRow("nothing after comma") << "12,"
                                             << "_title_013_001";
        QTest::newRow("four digits") << "1234,5"
                                     << "_title_1235_006";
        QTest::newRow("empty") << ""
                               << "_title_001_001";
    }
    void blurayClipSuffix()
    {
        QFETCH(QString, clip);
        QFETCH(QString, suffix);
        // Tested directly on the static function, since the disc folder test below covers only the
        // first title and clip.
        QCOMPARE(YwVideoConvertItem::clipTitleSuffix(clip.toUtf8().constData()), suffix);
    }

    void blurayFolder()
    {
        QTemporaryDir dir;
        const QString disc = dir.path() + "/MOVIE";
        // The stream has two named programs, yet the expected name is built from the folder and
        // the title and clip numbers. On a disc the program name "First" is not used.
        QVERIFY(copyFile(TestEnv::fixture("two_programs.ts"), disc + "/BDMV/STREAM/00000.m2ts"));
        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(disc, -1, true));
        QCOMPARE(item.m_videoName, QString("MOVIE_title_001_001"));
        QCOMPARE(item.m_fileExt, QString("m2ts"));
        // The extension follows the clip file, while the format name gives the container, so m2ts
        // and mpegts differ here on purpose.
        QCOMPARE(item.m_formatName, QString("mpegts"));
    }
};

// Gives the tests a core application object but no connection to a display. QImage works without
// one, so the cover tests can run on a machine with no screen.
QTEST_GUILESS_MAIN(tst_YwVideoConvertItem)
#include "tst_YwVideoConvertItem.moc"
