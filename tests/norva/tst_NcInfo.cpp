/*
 * Checks the NorvaCodec info functions against ffprobe's answer for the same fixture, and against
 * literal values where the fixture's content is known. Most tests open a source through Handle,
 * select a program or track by index, then read properties of the current selection; that
 * selection is state inside the handle, so the order of the calls matters. FfprobeReader supplies
 * the reference as JSON, which text() and libraryCodecId() make comparable. The later tests cover
 * refused indexes, subtitles from outside the source, and opens that must not block.
 */
#include "NorvaCodec.h"

#include "FfprobeReader.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// The library's ids of the codecs the fixtures use.
int libraryCodecId(const QString& name)
{
    static const QHash<QString, int> ids = {
        { "h264", 28 },
        { "aac", 86018 },
        { "mp2", 86016 },
        { "mp3", 86017 },
        { "pcm_s16le", 65536 },
        { "flac", 86028 },
        { "vorbis", 86021 },
        { "wmav2", 86024 },
        { "subrip", 94225 },
        { "mpeg2video", 2 },
        { "ac3", 86019 },
    };
    // A name missing from the table gives -1, so a new fixture with an unlisted codec fails its
    // comparison. A default of 0 would equal what the subtitle id reads when nothing is selected.
    return ids.value(name, -1);
}

QString text(const char* s)
{
    // Null becomes a null QString, which Qt compares equal to an empty one. A tag absent from
    // ffprobe's JSON therefore matches a null from the library, and tests that care about the
    // difference compare the raw pointer with nullptr.
    return s ? QString::fromUtf8(s) : QString();
}

// Owns one info handle for the length of a scope. The destructor also runs when a failing QVERIFY
// or QCOMPARE returns early from the test, so the handle is released on that path too. Keep it a
// plain local: a copy would close and release the same handle a second time.
class Handle
{
public:
    explicit Handle(const QString& path)
        : h(NcCreate_Info(-1))
    {
        // The UTF-8 buffer is a temporary that lives until the end of this statement, which covers
        // the call. A failed open is recorded and not reported, so a test that depends on it
        // checks opened itself.
        opened = NcOpen_Info(h, path.toUtf8().constData()) != 0;
    }
    ~Handle()
    {
        NcClose_Info(h);
        NcRelease_Info(h);
    }
    void* h;
    bool opened = false;
};

bool isAttachedPicture(const QJsonObject& stream)
{
    // Absent keys read as 0 along the whole chain, so a stream without a disposition counts as an
    // ordinary one.
    return stream.value("disposition").toObject().value("attached_pic").toInt() == 1;
}
} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class tst_NcInfo : public QObject
{
    Q_OBJECT

private slots:
    void matchesFfprobe_data();
    void matchesFfprobe();
    void probeOfAnUnchangedFileIsKept();
    void tags();
    void oggTagsLiveOnTheStream();
    void chapters();
    void coverBytesAreTheAttachedPicture_data();
    void coverBytesAreTheAttachedPicture();
    void bothProgramsOfTheTransportStream();
    void tracksOfTheMatroskaFile();
    void rotationAndTrackParameters();
    void closedCaptionSwitch();
    void indexesOutOfRangeAreRefused();
    void subtitleFileBesideTheSource();
    void nonRegularFilesAreRefusedPromptly_data();
    void nonRegularFilesAreRefusedPromptly();
};

// The kept answer is ffprobe's; a file changed since is asked again.
void tst_NcInfo::probeOfAnUnchangedFileIsKept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("copy.wav");
    QVERIFY(QFile::copy(TestEnv::fixture("audio.wav"), path));
    const QJsonObject first = FfprobeReader::probeUnchanged(path);
    QVERIFY(!first.isEmpty());
    // A fresh probe shows that the kept answer is right; the next line shows that asking again
    // without a change gives the same one.
    QCOMPARE(first, FfprobeReader::probe(path));
    QCOMPARE(FfprobeReader::probeUnchanged(path), first);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const QByteArray bytes = f.readAll();
    // Keeps the first 44 bytes and half of the rest, rounded down to a multiple of four. With 1010
    // bytes, 966 / 2 = 483 becomes 480, so the file shrinks to 524.
    QVERIFY(f.resize(44 + (bytes.size() - 44) / 2 / 4 * 4));
    f.close();
    const QJsonObject changed = FfprobeReader::probeUnchanged(path);
    QCOMPARE(changed, FfprobeReader::probe(path));
    // Proves that the shortening altered ffprobe's answer. Without it the comparison above would
    // also pass if a stale answer happened to equal the new one.
    QVERIFY(changed != first);
}

// One row per fixture, with the file name as both row label and value. A file added here needs its
// codecs in libraryCodecId().
void tst_NcInfo::matchesFfprobe_data()
{
    QTest::addColumn<QString>("name");
    for (const char* f :
        { "h264_aac.mp4", "multi_audio_subs.mkv", "two_programs.ts", "audio_tags.mp3", "audio.wav",
            "audio.flac", "audio.m4a", "audio.ogg", "audio.wma", "rotated.mp4", "one_frame.mp4" })
        QTest::newRow(f) << QString::fromLatin1(f);
}

// Every program, track count and track property against ffprobe's answer for the same file.
void tst_NcInfo::matchesFfprobe()
{
    QFETCH(QString, name);
    const QString path = TestEnv::fixture(name);
    const QJsonObject ref = FfprobeReader::probeUnchanged(path);
    // An empty answer would make the lookups below yield empty strings and zero counts, so the
    // test stops here with a clear cause.
    QVERIFY(!ref.isEmpty());
    const QJsonObject format = ref.value("format").toObject();
    const QJsonArray streams = ref.value("streams").toArray();
    const QJsonArray programs = ref.value("programs").toArray();

    Handle info(path);
    QVERIFY(info.opened);
    QCOMPARE(text(NcGetFormatName_Info(info.h)), format.value("format_name").toString());
    QCOMPARE(text(NcGetMetaData_Info(info.h, "ffmpeg_format")), format.value("format_name").toString());
    QCOMPARE(NcCanSeek_Info(info.h), 1);

    // Streams of each program as ffprobe lists them; a file without programs is one program.
    QList<QJsonArray> programStreams;
    for (const QJsonValue& p : programs)
        programStreams << p.toObject().value("streams").toArray();
    // Without this fallback the loop below would run zero times for such a file and check no track
    // at all.
    if (programStreams.isEmpty())
        programStreams << streams;
    QCOMPARE(NcGetProgrCount_Info(info.h), programStreams.size());

    for (int p = 0; p < programStreams.size(); ++p) {
        // Counts and track indexes below are relative to the selected program, so this has to come
        // before them in each round.
        QVERIFY(NcSetProgrIndex_Info(info.h, unsigned(p)) != 0);
        QList<QJsonObject> video, audio, subtitle;
        // Tolerance for the duration check at the end of the round: one millisecond for a program
        // without video, otherwise one frame of its last video track. It is declared inside the
        // loop so that one program's frame rate does not carry over to the next.
        double frameSeconds = 0.001;
        for (const QJsonValue& v : programStreams[p]) {
            const QJsonObject s = v.toObject();
            const QString type = s.value("codec_type").toString();
            // An attached picture has the type video but goes into none of the three lists,
            // because the library is expected to leave cover art out of its video count.
            if (type == "video" && !isAttachedPicture(s))
                video << s;
            else if (type == "audio")
                audio << s;
            else if (type == "subtitle")
                subtitle << s;
        }
        QCOMPARE(NcGetVideoCount_Info(info.h), video.size());
        QCOMPARE(NcGetAudioCount_Info(info.h), audio.size());
        QCOMPARE(NcGetSubtlCount_Info(info.h), subtitle.size());
        QCOMPARE(NcHasVideo_Info(info.h), video.isEmpty() ? 0 : 1);
        QCOMPARE(NcHasAudio_Info(info.h), audio.isEmpty() ? 0 : 1);

        for (int i = 0; i < video.size(); ++i) {
            const QJsonObject& s = video[i];
            // The getters below take no track number; they answer for the video track chosen here.
            QVERIFY(NcSetVideoIndex_Info(info.h, unsigned(i)) != 0);
            QCOMPARE(NcGetVideoWidth_Info(info.h), s.value("width").toInt());
            QCOMPARE(NcGetVideoHeight_Info(info.h), s.value("height").toInt());
            // A ratio such as "4:3" splits into "4" and "3". value() gives an empty string for a
            // missing part, so an absent ratio fails the comparison and does not index out of
            // range.
            const QStringList dar = s.value("display_aspect_ratio").toString().split(':');
            QCOMPARE(QString::number(NcGetVideoAspectRatioX_Info(info.h)), dar.value(0));
            QCOMPARE(QString::number(NcGetVideoAspectRatioY_Info(info.h)), dar.value(1));
            const QStringList rate = s.value("avg_frame_rate").toString().split('/');
            QCOMPARE(QString::number(NcGetVideoFrameRateNum_Info(info.h)), rate.value(0));
            QCOMPARE(QString::number(NcGetVideoFrameRateDen_Info(info.h)), rate.value(1));
            // The inverse of the rate: 25/1 gives 1 / 25 = 0.04 seconds, a tolerance of 40000
            // microseconds below.
            frameSeconds = rate.value(1).toDouble() / rate.value(0).toDouble();
            QCOMPARE(text(NcGetVideoCodecName_Info(info.h)), s.value("codec_name").toString());
            QCOMPARE(NcGetVideoCodecId_Info(info.h), libraryCodecId(s.value("codec_name").toString()));
            QCOMPARE(int(NcGetVideoExtraDataSize_Info(info.h)), s.value("extradata_size").toInt());
            // Pointer and size must agree: a track without extra data has a null pointer, not a
            // pointer to zero bytes.
            QCOMPARE(NcGetVideoExtraData_Info(info.h) != nullptr, s.value("extradata_size").toInt() > 0);
            QCOMPARE(text(NcGetVideoLanguage_Info(info.h)),
                s.value("tags").toObject().value("language").toString());
        }
        for (int i = 0; i < audio.size(); ++i) {
            const QJsonObject& s = audio[i];
            QVERIFY(NcSetAudioIndex_Info(info.h, unsigned(i)) != 0);
            QCOMPARE(text(NcGetAudioCodecName_Info(info.h)), s.value("codec_name").toString());
            QCOMPARE(NcGetAudioCodecId_Info(info.h), libraryCodecId(s.value("codec_name").toString()));
            // ffprobe writes the sample rate as a JSON string but the channel count as a number,
            // hence the two forms of comparison.
            QCOMPARE(QString::number(NcGetAudioTrackParamA_Info(info.h)), s.value("sample_rate").toString());
            QCOMPARE(NcGetAudioTrackParamB_Info(info.h), s.value("channels").toInt());
            QCOMPARE(int(NcGetAudioExtraDataSize_Info(info.h)), s.value("extradata_size").toInt());
            QCOMPARE(text(NcGetAudioLanguage_Info(info.h)),
                s.value("tags").toObject().value("language").toString());
            QCOMPARE(text(NcGetAudioTrackTitle_Info(info.h)),
                s.value("tags").toObject().value("title").toString());
        }
        for (int i = 0; i < subtitle.size(); ++i) {
            const QJsonObject& s = subtitle[i];
            QVERIFY(NcSetSubtlIndex_Info(info.h, unsigned(i)) != 0);
            QCOMPARE(text(NcGetSubtlCodecName_Info(info.h)), s.value("codec_name").toString());
            QCOMPARE(NcGetSubtlCodecId_Info(info.h), libraryCodecId(s.value("codec_name").toString()));
            QCOMPARE(text(NcGetSubtlLanguage_Info(info.h)),
                s.value("tags").toObject().value("language").toString());
        }

        // The reference is the duration of the whole container, so each program is held to the
        // same value. The two sides may differ by up to a frame, or by 1000 microseconds for audio
        // alone.
        const qint64 expected = FfprobeReader::micros(format.value("duration").toString());
        const qint64 ours = qint64(NcGetDuration_Info(info.h));
        QVERIFY2(qAbs(ours - expected) <= qint64(frameSeconds * 1e6),
            qPrintable(QStringLiteral("%1 against %2").arg(ours).arg(expected)));
    }
}

// Compares a chosen list of keys per container, not all the tags ffprobe reports, and then pins a
// few values as literals.
void tst_NcInfo::tags()
{
    struct Case
    {
        const char* file;
        QStringList keys;
    };
    const QList<Case> cases = {
        { "h264_aac.mp4", { "title", "artist", "album", "genre", "date", "comment", "major_brand" } },
        { "audio_tags.mp3", { "title", "artist", "album", "genre", "date", "track" } },
        { "audio.flac", { "title" } },
        { "audio.m4a", { "title", "major_brand" } },
        { "audio.wma", { "title" } },
    };
    for (const Case& c : cases) {
        const QString path = TestEnv::fixture(c.file);
        const QJsonObject tags
            = FfprobeReader::probeUnchanged(path).value("format").toObject().value("tags").toObject();
        Handle info(path);
        QVERIFY(info.opened);
        for (const QString& key : c.keys) {
            // Requires the key in ffprobe's answer first. If it were missing on both sides, null
            // and an empty string would compare equal and the case would pass without testing
            // anything.
            QVERIFY2(tags.contains(key), qPrintable(key));
            QCOMPARE(text(NcGetMetaData_Info(info.h, key.toUtf8().constData())), tags.value(key).toString());
        }
        // Keys the file does not carry have no value.
        QVERIFY(NcGetMetaData_Info(info.h, "grouping") == nullptr);
        QVERIFY(NcGetMetaData_Info(info.h, "") == nullptr);
        QVERIFY(NcGetMetaData_Info(info.h, nullptr) == nullptr);
    }
    // Literal values do not depend on ffprobe, so these lines also notice a fixture that was
    // regenerated with other tags.
    Handle mp4(TestEnv::fixture("h264_aac.mp4"));
    QCOMPARE(text(NcGetMetaData_Info(mp4.h, "title")), QStringLiteral("Fixture Title"));
    QCOMPARE(text(NcGetMetaData_Info(mp4.h, "major_brand")), QStringLiteral("isom"));
    Handle mp3(TestEnv::fixture("audio_tags.mp3"));
    QCOMPARE(text(NcGetMetaData_Info(mp3.h, "track")), QStringLiteral("3/12"));
}

// In this file the title sits in the tags of stream 0, not in those of the format, and the library
// has to return it as the file's title all the same.
void tst_NcInfo::oggTagsLiveOnTheStream()
{
    const QString path = TestEnv::fixture("audio.ogg");
    const QJsonObject stream
        = FfprobeReader::probeUnchanged(path).value("streams").toArray().at(0).toObject();
    Handle info(path);
    QVERIFY(info.opened);
    QCOMPARE(
        text(NcGetMetaData_Info(info.h, "title")), stream.value("tags").toObject().value("title").toString());
    QCOMPARE(text(NcGetMetaData_Info(info.h, "title")), QStringLiteral("Ogg Title"));

    // A video source's track titles are not the file's title.
    Handle mkv(TestEnv::fixture("multi_audio_subs.mkv"));
    QVERIFY(NcGetMetaData_Info(mkv.h, "title") == nullptr);
}

void tst_NcInfo::chapters()
{
    const QString path = TestEnv::fixture("h264_aac.mp4");
    const QJsonArray ref = FfprobeReader::probeUnchanged(path).value("chapters").toArray();
    // Fixes the number of chapters, which makes 3 the first index out of range in the checks after
    // the loop.
    QCOMPARE(ref.size(), 3);
    Handle info(path);
    QCOMPARE(NcGetChapterCount_Info(info.h), ref.size());
    for (int i = 0; i < ref.size(); ++i) {
        const QJsonObject c = ref[i].toObject();
        const qint64 start = FfprobeReader::micros(c.value("start_time").toString());
        const qint64 end = FfprobeReader::micros(c.value("end_time").toString());
        QCOMPARE(qint64(NcGetChapterStartTime_Info(info.h, unsigned(i))), start);
        // ffprobe gives a start and an end, the library a start and a length. Both times are
        // converted to whole microseconds before subtracting, so the comparison can be exact.
        QCOMPARE(qint64(NcGetChapterDuration_Info(info.h, unsigned(i))), end - start);
        QCOMPARE(text(NcGetChapterTitle_Info(info.h, unsigned(i))),
            c.value("tags").toObject().value("title").toString());
    }
    QCOMPARE(text(NcGetChapterTitle_Info(info.h, 1)), QStringLiteral("Middle"));
    // One past the last chapter gives zero or null. A start of 0 is thus no proof that a chapter
    // exists; the count has to be consulted.
    QCOMPARE(NcGetChapterStartTime_Info(info.h, 3), 0ull);
    QCOMPARE(NcGetChapterDuration_Info(info.h, 3), 0ull);
    QVERIFY(NcGetChapterTitle_Info(info.h, 3) == nullptr);

    Handle none(TestEnv::fixture("audio.wav"));
    QCOMPARE(NcGetChapterCount_Info(none.h), 0);
}

// The second column is the index of the picture among ffprobe's streams, used to extract the
// reference bytes. It depends on how the fixture was built: 3 in the MP4, 1 in the MP3.
void tst_NcInfo::coverBytesAreTheAttachedPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stream");
    QTest::newRow("mp4") << "h264_aac.mp4" << 3;
    QTest::newRow("mp3") << "audio_tags.mp3" << 1;
}

void tst_NcInfo::coverBytesAreTheAttachedPicture()
{
    QFETCH(QString, name);
    QFETCH(int, stream);
    const QString path = TestEnv::fixture(name);
    const QByteArray expected = FfprobeReader::streamBytes(path, stream);
    // Guards against a failed extraction, whose empty result could otherwise match an empty cover.
    QVERIFY(expected.size() > 100);
    Handle info(path);
    // For this key the returned pointer leads to a binary record, not to text, despite its type.
    // Passing it to text() would read the record's own bytes as characters; the blob functions
    // below take it apart.
    const char* blob = NcGetMetaData_Info(info.h, "cover_image");
    QVERIFY(blob);
    const QByteArray ours(reinterpret_cast<const char*>(NcGetMetaDataBlobData_Info(blob)),
        int(NcGetMetaDataBlobSize_Info(blob)));
    QCOMPARE(ours.size(), expected.size());
    QVERIFY(ours == expected);
    // The record layout callers rely on: data pointer, then a 32-bit byte count.
    const auto* record = reinterpret_cast<const NcMetaDataBlob*>(blob);
    QCOMPARE(int(record->size), expected.size());

    Handle plain(TestEnv::fixture("audio.wav"));
    QVERIFY(NcGetMetaData_Info(plain.h, "cover_image") == nullptr);
    // Both blob functions accept null, so the result of a lookup that found no cover can be handed
    // straight to them.
    QVERIFY(NcGetMetaDataBlobData_Info(nullptr) == nullptr);
    QCOMPARE(NcGetMetaDataBlobSize_Info(nullptr), 0u);
}

void tst_NcInfo::bothProgramsOfTheTransportStream()
{
    Handle info(TestEnv::fixture("two_programs.ts"));
    QVERIFY(info.opened);
    QCOMPARE(NcGetProgrCount_Info(info.h), 2);
    // No program has been chosen yet, so this also shows that opening selects the first one.
    QCOMPARE(text(NcGetProgrName_Info(info.h)), QStringLiteral("First"));
    QVERIFY(NcSetProgrIndex_Info(info.h, 1) != 0);
    QCOMPARE(text(NcGetProgrName_Info(info.h)), QStringLiteral("Second"));
    QCOMPARE(NcGetVideoCount_Info(info.h), 1);
    QCOMPARE(NcGetAudioCount_Info(info.h), 1);
    // The second program's audio is s16p, the first's fltp: the selection follows the program.
    const int secondFormat = NcGetAudioTrackParamC_Info(info.h);
    // Going back to program 0 without choosing an audio track must change the format that is read,
    // which shows that a program switch brings its own audio selection with it.
    QVERIFY(NcSetProgrIndex_Info(info.h, 0) != 0);
    QVERIFY(NcGetAudioTrackParamC_Info(info.h) != secondFormat);
    // Valid indexes are 0 and 1. The refused 2 must leave program 0 selected, as the name on the
    // next line confirms.
    QCOMPARE(NcSetProgrIndex_Info(info.h, 2), 0);
    QCOMPARE(text(NcGetProgrName_Info(info.h)), QStringLiteral("First"));
}

void tst_NcInfo::tracksOfTheMatroskaFile()
{
    Handle info(TestEnv::fixture("multi_audio_subs.mkv"));
    QCOMPARE(NcGetAudioCount_Info(info.h), 2);
    QVERIFY(NcSetAudioIndex_Info(info.h, 1) != 0);
    QCOMPARE(text(NcGetAudioLanguage_Info(info.h)), QStringLiteral("ger"));
    QCOMPARE(text(NcGetAudioTrackTitle_Info(info.h)), QStringLiteral("Deutsch"));
    QCOMPARE(NcGetSubtlCount_Info(info.h), 1);
    // No subtitle is selected until one is chosen.
    QVERIFY(NcGetSubtlCodecName_Info(info.h) == nullptr);
    QVERIFY(NcSetSubtlIndex_Info(info.h, 0) != 0);
    QCOMPARE(text(NcGetSubtlCodecName_Info(info.h)), QStringLiteral("subrip"));
    QCOMPARE(text(NcGetSubtlLanguage_Info(info.h)), QStringLiteral("eng"));
    QCOMPARE(text(NcGetSubtlTrackTitle_Info(info.h)), QString());
    // A subtitle track has no value of this kind, so 0 is expected even while a track is selected.
    QCOMPARE(NcGetSubtlTrackValue64_Info(info.h), 0ull);
    // -1 selects none.
    QVERIFY(NcSetSubtlIndex_Info(info.h, unsigned(-1)) != 0);
    // An id of 0 stands for no selected subtitle, and later tests rely on the same reading.
    QCOMPARE(NcGetSubtlCodecId_Info(info.h), 0);
    QVERIFY(NcSetAudioIndex_Info(info.h, unsigned(-1)) != 0);
    QVERIFY(NcGetAudioCodecName_Info(info.h) == nullptr);
    // Tells whether the program contains audio, not whether a track is selected, so it stays 1
    // after the deselection above.
    QCOMPARE(NcHasAudio_Info(info.h), 1);
}

void tst_NcInfo::rotationAndTrackParameters()
{
    const QString path = TestEnv::fixture("rotated.mp4");
    const QJsonObject video = FfprobeReader::probeUnchanged(path).value("streams").toArray().at(0).toObject();
    const int rotation = video.value("side_data_list").toArray().at(0).toObject().value("rotation").toInt();
    // A rotation of zero would make the comparison below pass even if the library ignored
    // rotation.
    QVERIFY(rotation != 0);
    Handle info(path);
    // ffprobe's angle may be negative, while the library's is expected from 0 to 359: -90 gives
    // 270 % 360 = 270, and 90 gives 450 % 360 = 90.
    QCOMPARE(NcGetVideoTrackParamC_Info(info.h), (rotation + 360) % 360);
    // The stored picture size; turning it is the player's business.
    QCOMPARE(NcGetVideoWidth_Info(info.h), 320);
    QCOMPARE(NcGetVideoHeight_Info(info.h), 240);

    Handle mp4(TestEnv::fixture("h264_aac.mp4"));
    const QJsonArray streams
        = FfprobeReader::probeUnchanged(TestEnv::fixture("h264_aac.mp4")).value("streams").toArray();
    // An unrotated file reads 0, the counterpart to the check above.
    QCOMPARE(NcGetVideoTrackParamC_Info(mp4.h), 0);
    // ffprobe writes frame counts and bit rates as JSON strings, so the library's numbers are
    // turned into text. Stream 0 of this fixture is the video and stream 1 the audio.
    QCOMPARE(QString::number(NcGetVideoTrackValue64_Info(mp4.h)),
        streams[0].toObject().value("nb_frames").toString());
    QCOMPARE(QString::number(NcGetVideoTrackParamB_Info(mp4.h)),
        streams[0].toObject().value("bit_rate").toString());
    QCOMPARE(QString::number(NcGetAudioTrackParamD_Info(mp4.h)),
        streams[1].toObject().value("bit_rate").toString());
    // A channel mask, one bit per speaker: 1 for front left plus 2 for front right.
    QCOMPARE(NcGetAudioTrackValue64_Info(mp4.h), 3ull); // front left | front right
}

// Captions and subtitle tracks share one selection, read through the same getters, so turning on
// one replaces the other.
void tst_NcInfo::closedCaptionSwitch()
{
    Handle video(TestEnv::fixture("multi_audio_subs.mkv"));
    QVERIFY(NcSetSubtlIndex_Info(video.h, 0) != 0);
    QVERIFY(NcEnableClosedCaption_Info(video.h, 1) != 0);
    QCOMPARE(NcGetSubtlCodecId_Info(video.h), 0x43432020);
    QCOMPARE(text(NcGetSubtlCodecName_Info(video.h)), QStringLiteral("eia_608"));
    QVERIFY(NcEnableClosedCaption_Info(video.h, 0) != 0);
    // Track 0 was selected before the captions were turned on. Turning them off leaves nothing
    // selected and does not bring that track back.
    QCOMPARE(NcGetSubtlCodecId_Info(video.h), 0);
    // Selecting a track turns the captions off.
    QVERIFY(NcEnableClosedCaption_Info(video.h, 1) != 0);
    QVERIFY(NcSetSubtlIndex_Info(video.h, 0) != 0);
    QCOMPARE(NcGetSubtlCodecId_Info(video.h), 94225);

    Handle audio(TestEnv::fixture("audio.flac"));
    // This source has audio alone, and the switch is refused for it.
    QCOMPARE(NcEnableClosedCaption_Info(audio.h, 1), 0);
}

void tst_NcInfo::indexesOutOfRangeAreRefused()
{
    Handle info(TestEnv::fixture("h264_aac.mp4"));
    QCOMPARE(NcGetVideoCount_Info(info.h), 1); // the cover is no video track
    QCOMPARE(NcSetVideoIndex_Info(info.h, 1), 0);
    QCOMPARE(NcSetAudioIndex_Info(info.h, 1), 0);
    // The fixture has no subtitle track, so even index 0 is out of range.
    QCOMPARE(NcSetSubtlIndex_Info(info.h, 0), 0);
    QCOMPARE(NcSetProgrIndex_Info(info.h, 1), 0);
    // Unlike for audio and subtitle tracks, -1 does not mean none here: a program has to stay
    // selected.
    QCOMPARE(NcSetProgrIndex_Info(info.h, unsigned(-1)), 0);
    // A refused index leaves the selection as it was.
    QCOMPARE(NcGetVideoWidth_Info(info.h), 320);
    QCOMPARE(text(NcGetAudioCodecName_Info(info.h)), QStringLiteral("aac"));
}

// Walks one handle through a chain of subtitle selections. Each step starts from the state the
// step before left, so reordering the checks changes what they prove.
void tst_NcInfo::subtitleFileBesideTheSource()
{
    QTemporaryDir dir;
    const QString srt = dir.path() + "/movie.srt";
    const QByteArray srtBytes(
        "1\n00:00:00,500 --> 00:00:01,500\nHello\n\n2\n00:00:02,000 --> 00:00:03,000\nWorld\n");
    {
        // The inner block closes the file, and so flushes it to disk, before the library opens it
        // by path.
        QFile f(srt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(srtBytes);
    }
    Handle info(TestEnv::fixture("h264_aac.mp4"));
    QCOMPARE(NcSetSubtlFile_Info(info.h, srt.toUtf8().constData()), 1);
    QCOMPARE(text(NcGetSubtlCodecName_Info(info.h)), QStringLiteral("subrip"));
    QCOMPARE(NcGetSubtlCodecId_Info(info.h), 94225);
    QCOMPARE(NcGetSubtlCount_Info(info.h), 0); // the source's own tracks
    // Dropped by a null file, by a track selection and by the closed captions.
    QCOMPARE(NcSetSubtlFile_Info(info.h, nullptr), 1);
    QCOMPARE(NcGetSubtlCodecId_Info(info.h), 0);
    QCOMPARE(NcSetSubtlFile_Info(info.h, srt.toUtf8().constData()), 1);
    // Selecting none also drops an external file, although the source itself has no subtitle
    // track.
    QCOMPARE(NcSetSubtlIndex_Info(info.h, unsigned(-1)), 1);
    QCOMPARE(NcGetSubtlCodecId_Info(info.h), 0);
    QCOMPARE(NcSetSubtlFile_Info(info.h, srt.toUtf8().constData()), 1);
    QCOMPARE(NcEnableClosedCaption_Info(info.h, 1), 1);
    QCOMPARE(NcGetSubtlCodecId_Info(info.h), 0x43432020);

    // Files without such a subtitle track are refused and change nothing.
    QCOMPARE(NcSetSubtlFileEx_Info(info.h, srt.toUtf8().constData(), 1, 0), 0);
    QCOMPARE(NcSetSubtlFile_Info(info.h, TestEnv::fixture("audio.wav").toUtf8().constData()), 0);
    QCOMPARE(NcSetSubtlFile_Info(info.h, (dir.path() + "/missing.srt").toUtf8().constData()), 0);
    // A directory is a path that exists but is no file, and it is refused like the missing one.
    QCOMPARE(NcSetSubtlFile_Info(info.h, dir.path().toUtf8().constData()), 0);
    // The captions chosen before the four refusals are still selected, so a failed call did not
    // clear the earlier choice.
    QCOMPARE(NcGetSubtlCodecId_Info(info.h), 0x43432020);

    // A track of another media file, with its language.
    QCOMPARE(
        NcSetSubtlFileEx_Info(info.h, TestEnv::fixture("multi_audio_subs.mkv").toUtf8().constData(), 0, 0),
        1);
    QCOMPARE(text(NcGetSubtlLanguage_Info(info.h)), QStringLiteral("eng"));

    // From memory.
    void* stream = NcCreate_Stream(srtBytes.constData(), quint64(srtBytes.size()), 0);
    // The caller releases its stream right after this call, and the codec name must still be
    // readable. The selection may therefore not depend on the caller keeping the stream.
    QCOMPARE(NcSetSubtlStream_Info(info.h, stream), 1);
    QCOMPARE(NcRelease_Stream(stream), 1);
    QCOMPARE(text(NcGetSubtlCodecName_Info(info.h)), QStringLiteral("subrip"));
    // An info handle passed where a stream is expected has to be refused, not read as one.
    QCOMPARE(NcSetSubtlStreamEx_Info(info.h, info.h, 0, 0), 0);
    QCOMPARE(NcSetSubtlStream_Info(info.h, nullptr), 1);
    QVERIFY(NcGetSubtlCodecName_Info(info.h) == nullptr);

    // A handle that was created but not opened has no source to attach subtitles to, so the call
    // returns 0. There is nothing to close either, hence the bare release.
    void* closed = NcCreate_Info(-1);
    QCOMPARE(NcSetSubtlFile_Info(closed, srt.toUtf8().constData()), 0);
    NcRelease_Info(closed);
}

// The FIFO is named feed.ts, and the script and playlist texts refer to it by that name, so the
// two must stay in step. Empty content means that the test writes no file from this table.
void tst_NcInfo::nonRegularFilesAreRefusedPromptly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("asSubtitles");
    QTest::addColumn<bool>("opens");
    const QByteArray concat = "ffconcat version 1.0\nfile 'feed.ts'\n";
    QTest::newRow("bare FIFO") << "feed.ts" << QByteArray() << false << false;
    QTest::newRow("ffconcat script naming the FIFO") << "list.ffconcat" << concat << false << false;
    QTest::newRow("HLS playlist naming the FIFO")
        << "list.m3u8"
        << QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\nfeed.ts\n#EXT-X-ENDLIST\n") << false
        << false;
    QTest::newRow("ffconcat script naming the FIFO, as subtitles")
        << "subs.ffconcat" << concat << true << false;
    // The counter-check: a FIFO in the same directory must not stop a regular file from opening,
    // so a library that refused everything would fail here.
    QTest::newRow("regular file beside the FIFO") << "plain.mp4" << QByteArray() << false << true;
}

// Opening a FIFO nobody writes to waits in open(2) for a writer, where no abort reaches: the probe of an
// import (and of a subtitle file) refuses a FIFO at once, named or named by a script or playlist.
void tst_NcInfo::nonRegularFilesAreRefusedPromptly()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, asSubtitles);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("feed.ts"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    const QString path = dir.filePath(name);
    // For the bare FIFO neither branch applies: its name is feed.ts, so path already points at the
    // FIFO made above.
    if (name == "plain.mp4") {
        QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), path));
    } else if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
    }
    // A raw handle, because Handle would open the path in its constructor, on this thread, where a
    // blocked open could not be timed.
    void* info = NcCreate_Info(-1);
    // External subtitles need an open source, so that row first opens a regular file.
    if (asSubtitles)
        QVERIFY(NcOpen_Info(info, TestEnv::fixture("h264_aac.mp4").toUtf8().constData()) != 0);
    // -1 means that the call has not returned yet. It is atomic because the opener thread writes
    // it while this thread polls.
    std::atomic<int> result { -1 };
    // The thread uses path, info and result by reference. Put no QVERIFY or QCOMPARE between here
    // and join(): a failing one would return from the function, and destroying a std::thread that
    // has not been joined ends the whole process.
    std::thread opener([&] {
        const QByteArray p = path.toUtf8();
        result = asSubtitles ? NcSetSubtlFile_Info(info, p.constData()) : NcOpen_Info(info, p.constData());
    });
    // Generous against a loaded machine: the fault waited for ever.
    const bool prompt = QTest::qWaitFor([&] { return result != -1; }, TestWait::kMs);
    // A reader waiting for a writer is let through (it then reads the end of the file), so a failing
    // check ends instead of hanging.
    while (result == -1) {
        // A non-blocking open for writing fails while no reader has the FIFO open, and succeeds
        // once one is waiting, which also wakes that reader. It is repeated because the library
        // may open the FIFO more than once.
        const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        QTest::qWait(20);
    }
    opener.join();
    // Checked after the join, so a slow open is reported as an ordinary test failure.
    QVERIFY(prompt);
    QCOMPARE(result.load() != 0, opens);
    // A refusal must leave no trace: no subtitle selected on the open source, or no video on the
    // handle that failed to open.
    if (asSubtitles)
        QCOMPARE(NcGetSubtlCodecId_Info(info), 0);
    else
        QCOMPARE(NcHasVideo_Info(info), opens ? 1 : 0);
    NcRelease_Info(info);
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(tst_NcInfo)
#include "tst_NcInfo.moc"
