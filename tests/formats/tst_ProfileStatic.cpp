/*
 * Walks each entry of the two profile lists through the same reader calls, with narrowing
 * preferences, and checks every answer against FFmpeg's encoder and muxer tables. An entry is
 * first read with no preferences for its defaults, then once per video encoder, per resolution,
 * per audio encoder and per channel count. Faults are gathered as text with the place they belong
 * to, so one run reports many of them. A file-wide flag decides whether "Auto" items take part in
 * the walk, and it has to be set for each list before the walk starts.
 */
#include "NcCodecIds.h"
#include "NcOutputFile.h"
#include "QPlistRead.h"
#include "QPropertyList.h"
#include "TestEnv.h"
#include "YWAVCodecAnalysis.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest/QTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

// Both output-profile lists, checked without converting anything: every format offers its
// defaults, every encoder x resolution and encoder x channel it can show has its parameters,
// every code is an encoder this build has and the container takes, every rate and channel count
// is one the encoder takes, and every icon is in the built resource folder.
namespace {

// The folder is found relative to the executable, not the working directory, so the lists and
// icons checked are the built copies. An application object must exist by then, because
// applicationDirPath() depends on it.
QString resourceDir()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Resources");
}

// The lossless list offers only "Auto" (the source's codecs, size and channels); the encoding
// list's "Auto" items are resolved from the same pairs as the others.
bool g_keepAuto = false;

QStringList withoutAuto(QStringList list)
{
    // Every "Auto" goes, not just the first: "Auto|Auto|44100 HZ" becomes "44100 HZ". A list that
    // held nothing else comes back empty, which the callers report as a missing choice.
    if (!g_keepAuto)
        list.removeAll("Auto");
    return list;
}

// Takes the part before the first blank, so "44100 HZ" gives 44100. Text that does not start with
// a number, such as "Auto", gives 0.
int number(const QString& text)
{
    return text.section(' ', 0, 0).toInt();
}

// Codes with no encoder here, or that mislead (APE is written as PCM) or constrain too much.
const QSet<QString> kRefused = { "AMRN", "WMV3", "vc-1", "wma3", "APE", "DV50", "DV60", "fmp3" };

// Holds the reader by reference, so the reader must outlive the checker. The methods add to
// problems and go on where they can, and the test that owns the checker decides the result at the
// end.
struct Checker
{
    const QPlistRead& reader;
    bool lossless;
    QStringList problems;

    void fail(const QString& where, const QString& what) { problems << where + ": " + what; }

    // A default is offered when the list holds it, or when it means the source's value ("0") and
    // the list offers "Auto".
    void offered(const QString& where, const QString& value, const QStringList& list, const QString& unit)
    {
        // A value equal to the unit is a default whose number was empty, for example " fps" alone.
        // A default of "0 fps" passes for the list "Auto|24 fps" but fails for "24 fps|30 fps".
        if (value.isEmpty() || value == unit)
            fail(where, "empty default");
        else if (!list.contains(value) && !(value == "0" + unit && list.contains("Auto")))
            fail(where, QString("default %1 not among %2").arg(value, list.join(",")));
    }

    // Resolves a profile code to its FFmpeg encoder. Null means either that there is nothing to
    // check or that a fault has already been recorded, so callers skip their encoder checks on
    // null without reporting again.
    const AVCodec* encoder(const QString& where, const QString& code)
    {
        if (code.isEmpty() || code == "Auto" || code == "0")
            return nullptr;
        if (kRefused.contains(code))
            fail(where, code + " is not offered here");
        // The reader answers with the key itself when it knows no name, and pads a three-character
        // code with a blank first. An unnamed "MP3" therefore comes back as "MP3 ", and that
        // padded form is what has to be compared.
        if (reader.getCodecsForKey(code) == (code.size() == 3 ? code + " " : code))
            fail(where, code + " has no name in Codecs");
        const int id = YWAVCodecAnalysis::codecIDOfFourcc(code.toStdString());
        if (id == 0) {
            fail(where, code + " is not in the codec-id table");
            return nullptr;
        }
        const AVCodec* enc = avcodec_find_encoder(NcCodecIds::toAv(id));
        if (!enc)
            fail(where, code + " has no encoder in this build");
        return enc;
    }

    // Either pointer may be null: the "Original" entry has no muxer, and "Auto" has no encoder.
    // Then there is nothing to compare.
    void takes(const QString& where, const AVOutputFormat* muxer, const AVCodec* enc)
    {
        // Muxers without a codec table (MPEG program and transport streams) answer "unknown";
        // only a plain refusal counts here, the conversion test writes those.
        if (muxer && enc && avformat_query_codec(muxer, enc->id, FF_COMPLIANCE_NORMAL) == 0)
            fail(where, QString("%1 refuses %2").arg(muxer->name, enc->name));
    }

    // Checks one encoder and resolution pair: its rate lists are filled, its defaults are among
    // them, and the encoder takes each frame rate shown.
    void videoPair(const QString& where, const FormatAllInfo& i, const AVCodec* enc)
    {
        if (i.vecVFrameRate.isEmpty() || i.vecVBitRate.isEmpty())
            fail(where, "no rates");
        offered(where + " frame rate", i.strVFrameRateDefault, i.vecVFrameRate, " fps");
        for (const QString& v : { i.strVBitRateDefault, i.strVBitRateLow, i.strVBitRateHigh })
            offered(where + " bit rate", v, i.vecVBitRate, " kbps");
        // A null table means the encoder states no limit. Otherwise the table ends with an entry
        // whose numerator is 0, which is what stops the inner loop.
        if (enc && enc->supported_framerates) {
            for (const QString& r : withoutAuto(i.vecVFrameRate)) {
                unsigned num = 0, den = 0;
                // The rate is turned into a fraction before comparing, and av_cmp_q compares by
                // value, so 30/1 and 30000/1000 count as the same rate. Comparing doubles would
                // trip over rates such as 30000/1001.
                YWAVCodecAnalysis::GetVideoFrameRate(r.section(' ', 0, 0).toDouble(), num, den);
                bool found = false;
                for (const AVRational* q = enc->supported_framerates; q->num; ++q)
                    found = found || av_cmp_q(*q, AVRational { int(num), int(den) }) == 0;
                if (!found)
                    fail(where, QString("%1 does not take %2").arg(enc->name, r));
            }
        }
        // Baseline H.263 has just these five picture sizes, so any other text fails here,
        // "Original" included.
        if (i.strVEncoder == "H263") {
            static const QStringList sizes = { "128*96", "176*144", "352*288", "704*576", "1408*1152" };
            if (!sizes.contains(i.strVResolution))
                fail(where, "H.263 cannot take " + i.strVResolution);
        }
    }

    void audioPair(
        const QString& where, const FormatAllInfo& i, const AVCodec* enc, const AVOutputFormat* muxer)
    {
        if (i.vecASampleRate.isEmpty() || i.vecABitRate.isEmpty())
            fail(where, "no rates");
        offered(where + " sample rate", i.strASampleRateDefault, i.vecASampleRate, " HZ");
        for (const QString& v : { i.strABitRateDefault, i.strABitRateLow, i.strABitRateHigh })
            offered(where + " bit rate", v, i.vecABitRate, " kbps");
        const int channels = i.strAChannel.toInt();
        // The list checks above need no encoder, so they run for "Auto" as well; everything below
        // reads the encoder's tables.
        if (!enc)
            return;
        if (QStringList { "MP3", "MP2A", "wma1", "wma2" }.contains(i.strAEncoder) && channels > 2)
            fail(where, "more than two channels");
        // Layouts are compared by channel count alone, so any layout with the right number of
        // channels is enough. The table ends with a layout of 0 channels.
        if (enc->ch_layouts) {
            bool found = false;
            for (const AVChannelLayout* l = enc->ch_layouts; l->nb_channels; ++l)
                found = found || l->nb_channels == channels;
            if (!found)
                fail(where, QString("%1 takes no %2 channels").arg(enc->name).arg(channels));
        }
        // An empty list means that the encoder names no rates, and then every rate is accepted
        // below.
        QList<int> allowed;
        if (enc->supported_samplerates) {
            for (const int* r = enc->supported_samplerates; *r; ++r)
                allowed << *r;
        }
        // The container is stricter than the encoder here, so its rates replace the encoder's own:
        // "48000 HZ" is refused for MP3 in FLV although an MP3 encoder may list it.
        if (muxer && !strcmp(muxer->name, "flv") && i.strAEncoder == "MP3")
            allowed = { 44100, 22050, 11025 };
        for (const QString& r : withoutAuto(i.vecASampleRate)) {
            if (!allowed.isEmpty() && !allowed.contains(number(r)))
                fail(where, QString("%1 does not take %2").arg(enc->name, r));
        }
    }

    // Checks one entry from its defaults down to each pair that can be chosen. The order follows
    // the dependencies: resolutions and audio encoders hang on the video encoder, channels on the
    // audio encoder.
    void format(const QString& category, const FormatItemInfo& item)
    {
        const QString where = category + "/" + item.id;
        const auto info = reader.GetFormatInfoForPlist(category, item.id, "", "", "", "");
        if (!info) {
            fail(where, "no option set");
            return;
        }
        // This entry is not tied to a container, so muxer stays null and the container checks are
        // skipped for it.
        const bool original = item.title == "Original";
        const AVOutputFormat* muxer = nullptr;
        if (!original) {
            const std::string name = YWAVCodecAnalysis::formatOfFourCC(info->strExt.toStdString());
            muxer = NcOutputFile::muxerFor(name, std::string());
            if (!muxer)
                fail(where, "no muxer for " + info->strExt);
        }
        // A file that cannot be loaded gives a null image of size 0 x 0, so the one size
        // comparison catches a missing icon too.
        const QImage icon(resourceDir() + "/image/Format/icon_" + item.icon + ".png");
        if (icon.size() != QSize(74, 74))
            fail(where, "icon " + item.icon + " missing or not 74 x 74");
        if (lossless && info->bOnlyAudio)
            fail(where, "audio-only entry in the lossless list");

        // The defaults are offered.
        if (!info->bOnlyAudio) {
            offered(where + " video encoder", info->strVEncoder, info->vecVEncoder, "");
            offered(where + " resolution", info->strVResolution, info->vecVResolution, "");
        }
        offered(where + " audio encoder", info->strAEncoder, info->vecAEncoder, "");
        offered(where + " channel", info->strAChannel, info->vecAChannel, "");

        // Every pair the panel can show has its parameters.
        const QStringList videoEncoders
            = info->bOnlyAudio ? QStringList { "" } : withoutAuto(info->vecVEncoder);
        if (videoEncoders.isEmpty())
            fail(where, "no video encoder");
        // An audio-only entry goes round once with an empty encoder name, which means no
        // preference, so its audio pairs run through the same code.
        for (const QString& v : videoEncoders) {
            const AVCodec* venc = encoder(where, v);
            takes(where, muxer, venc);
            // Used without a test for a value: the category and id are those of the lookup that
            // succeeded above, and only the preferences differ.
            const auto byEncoder = reader.GetFormatInfoForPlist(category, item.id, v, "", "", "");
            if (!info->bOnlyAudio) {
                const QStringList resolutions = withoutAuto(byEncoder->vecVResolution);
                if (resolutions.isEmpty())
                    fail(where + " " + v, "no resolution");
                for (const QString& r : resolutions) {
                    const auto pair = reader.GetFormatInfoForPlist(category, item.id, v, r, "", "");
                    // The reader may settle on another pair than the one asked for, so the answer
                    // is compared with the request. "Auto" is left out because the reader treats
                    // it as no preference and returns a concrete value.
                    if (pair->strVResolution != r && r != "Auto")
                        fail(where + " " + v + " " + r, "pair not found");
                    videoPair(where + " " + v + " " + r, *pair, venc);
                }
            }
            // Read again for each video encoder, since an entry can limit its audio encoders by
            // the video encoder chosen.
            const QStringList audioEncoders = withoutAuto(byEncoder->vecAEncoder);
            if (audioEncoders.isEmpty())
                fail(where + " " + v, "no audio encoder");
            for (const QString& a : audioEncoders) {
                const AVCodec* aenc = encoder(where, a);
                takes(where, muxer, aenc);
                const auto byAudio = reader.GetFormatInfoForPlist(category, item.id, v, "", a, "");
                const QStringList channels = withoutAuto(byAudio->vecAChannel);
                if (channels.isEmpty())
                    fail(where + " " + a, "no channel");
                for (const QString& c : channels) {
                    const auto pair = reader.GetFormatInfoForPlist(category, item.id, v, "", a, c);
                    if (pair->strAChannel != c && c != "Auto")
                        fail(where + " " + a + " " + c, "pair not found");
                    audioPair(where + " " + a + " " + c, *pair, aenc, muxer);
                }
            }
        }
    }
};

// Every value of the list is a string, and three-character codes are keyed with their blank.
void stringsOnly(const QVariant& v, const QString& where, QStringList& problems)
{
    // Descends through maps and lists and builds the path on the way, so a fault reads like
    // "file/Codecs/key: not a string". The reader treats a non-string as absent, so such a value
    // would otherwise vanish silently.
    if (v.userType() == QMetaType::QVariantMap) {
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            stringsOnly(it.value(), where + "/" + it.key(), problems);
    } else if (v.userType() == QMetaType::QVariantList) {
        const QVariantList list = v.toList();
        for (int i = 0; i < list.size(); ++i)
            stringsOnly(list[i], where + "/" + QString::number(i), problems);
    } else if (v.userType() != QMetaType::QString) {
        problems << where + ": not a string";
    }
}

} // namespace

class tst_ProfileStatic : public QObject
{
    Q_OBJECT

private slots:
    // The committed lists are what the generator writes: an edit by hand would be lost at the
    // next run of the script.
    void committedListsMatchTheScript()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Starts at a failing value, so a run that never sets it cannot pass for a success.
        int exitCode = -1;
        TestEnv::run(
            "python3", { TestEnv::sourceDir() + "/scripts/make-profiles.py", dir.path() }, &exitCode);
        QCOMPARE(exitCode, 0);
        for (const char* name : { "profiles_mac.plist", "profiles_mac_Lossless.plist" }) {
            QFile generated(dir.filePath(name));
            QFile committed(TestEnv::sourceDir() + "/resources/profile/" + name);
            QVERIFY(generated.open(QIODevice::ReadOnly) && committed.open(QIODevice::ReadOnly));
            // The comparison is byte for byte, so a change in blanks or key order counts as a
            // difference too.
            QVERIFY2(generated.readAll() == committed.readAll(), name);
        }
    }

    void lists_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("lossless");
        QTest::newRow("encoding") << "profiles_mac.plist" << false;
        QTest::newRow("lossless") << "profiles_mac_Lossless.plist" << true;
    }

    void lists()
    {
        QFETCH(QString, file);
        QFETCH(bool, lossless);
        const QString path = resourceDir() + "/profile/" + file;
        QVariant root;
        // The list is also loaded without the reader, because the reader passes over values of the
        // wrong type and would hide them from stringsOnly.
        QVERIFY2(QPropertyList::load(path, root), qPrintable(path));
        QStringList problems;
        stringsOnly(root, file, problems);
        for (const QString& key : root.toMap().value("Codecs").toMap().keys()) {
            if (key.trimmed().size() == 3 && !key.endsWith(' '))
                problems << "Codecs/" + key + ": three characters without the blank";
        }

        // Set for each row, as both rows run in one process and the flag would otherwise keep the
        // value of the row before.
        g_keepAuto = lossless;
        QPlistRead reader(path);
        const QStringList categories = reader.getCategories();
        if (lossless)
            QCOMPARE(categories, QStringList { "General Video" });
        else
            QCOMPARE(categories,
                QStringList({ "General Video", "HD Video", "Web Video", "Devices", "General Audio" }));
        Checker checker { reader, lossless, {} };
        int formats = 0;
        QSet<QString> ids;
        for (const QString& c : categories) {
            const QList<FormatItemInfo> items = reader.getCategoriesInfoList(c);
            QVERIFY2(!items.isEmpty(), qPrintable(c));
            for (const FormatItemInfo& item : items) {
                // An id has to be unique within its category only. The same id under two
                // categories gives two different keys.
                if (ids.contains(c + item.id))
                    problems << c + "/" + item.id + ": id twice";
                ids << c + item.id;
                checker.format(c, item);
                ++formats;
            }
        }
        problems << checker.problems;
        // At most 30 faults are printed, because one wrong entry can repeat its fault for every
        // pair.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 30).join("\n")));

        // The default formats.
        if (lossless) {
            QCOMPARE(reader.getFormatInfoForKey("General Video", "3000", "title"), QString("Original"));
            QVERIFY(formats >= 4);
        } else {
            const auto mp4 = reader.GetFormatInfoForPlist("General Video", "4000", "", "", "", "");
            QCOMPARE(mp4->strExt, QString("mp4"));
            QCOMPARE(mp4->strVEncoder, QString("H264"));
            QCOMPARE(mp4->strAEncoder, QString("AAC"));
            QCOMPARE(mp4->strVResolution, QString("Original"));
            QVERIFY(mp4->bAuto);
            for (const FormatItemInfo& item : reader.getCategoriesInfoList("General Audio"))
                QVERIFY(reader.GetFormatInfoForPlist("General Audio", item.id, "", "", "", "")->bOnlyAudio);
        }
    }
};

// A core application is enough here: QImage loads the icons without a window system, so the test
// runs on machines with no display.
QTEST_GUILESS_MAIN(tst_ProfileStatic)
#include "tst_ProfileStatic.moc"
