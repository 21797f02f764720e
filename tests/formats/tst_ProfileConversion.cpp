/*
 * Turns the entries of both profile lists into test rows and checks each conversion against the
 * settings record that drove it. convert_data names the rows and their variants; convert keeps the
 * rows of its own shard and hands each to convertEntry, which fills the panel, takes the computed
 * record, runs the converter and compares ffprobe's findings with that record. The converter
 * reports through collect into a Reports object that the test polls. Encoder variants go through
 * convertEntry a second time with the defaults, and the two Outcome values are compared. The
 * settings store and the shared AttributeSetting carry over from row to row, so each entry sets
 * its own choice before the record is computed.
 */
#include "AttributeSetting.h"
#include "CAVConverter.h"
#include "CAVEncodeParam.h"
#include "NorvaCodec.h"
#include "QCustomComboBox.h"
#include "QIAnyUtil.h"
#include "QPlistRead.h"
#include "QSettingDlg.h"
#include "QVideoSettingXml.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"
#include "ui_QSettingDlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QtTest/QTest>

#include <mutex>

// Every format of both profile lists converted as the program does it: the panel loaded as the
// chooser loads it, preset "High Quality", the record computed, the item's encode parameters, the
// converter on half a second of the H.264/AAC fixture. Each format with its defaults, then each
// further encoder and channel it offers once. ffprobe checks what came out; the files stay in
// build/profile-outputs/<list>/<category>/<id>[_<variant>].<ext>.
namespace {

// What ffprobe calls the codec of each profile code.
const QMap<QString, QString> kProbedCodec = { { "H264", "h264" }, { "H265", "hevc" }, { "MP4V", "mpeg4" },
    { "Xvid", "mpeg4" }, { "MJPG", "mjpeg" }, { "VP9", "vp9" }, { "VP8", "vp8" }, { "WMV2", "wmv2" },
    { "WMV1", "wmv1" }, { "HMP2", "mpeg2video" }, { "mpg1", "mpeg1video" }, { "H263", "h263" },
    { "flv1", "flv1" }, { "OGV", "theora" }, { "AAC", "aac" }, { "MP3", "mp3" }, { "AC3", "ac3" },
    { "OGG", "vorbis" }, { "flac", "flac" }, { "PCM", "pcm_s16le" }, { "pcmb", "pcm_s16be" },
    { "wma2", "wmav2" }, { "wma1", "wmav1" }, { "MP2A", "mp2" }, { "alac", "alac" } };

// The tag a flavour of a codec is known by.
const QMap<QString, QString> kProbedTag = { { "Xvid", "XVID" } };

// The demuxer name ffprobe reports for each container the record names.
const QMap<QString, QString> kProbedFormat
    = { { "mp4", "mp4" }, { "mov", "mov" }, { "3gp", "3gp" }, { "matroska", "matroska" }, { "webm", "webm" },
          { "asf", "asf" }, { "mpeg", "mpeg" }, { "mpegts", "mpegts" }, { "ogg", "ogg" }, { "flv", "flv" },
          { "avi", "avi" }, { "adts", "aac" }, { "wav", "wav" }, { "aiff", "aiff" }, { "flac", "flac" },
          { "ac3", "ac3" }, { "mp2", "mp3" }, { "mp3", "mp3" } };

// Filled through a reference instead of being returned: QVERIFY leaves its function with a bare
// return, so convertEntry has to be void.
struct Outcome
{
    QString output;
    QMap<QString, QString> identities; // by stream type: codec and tag as ffprobe names them

    // A type with no stream gives an empty string, so two outputs that both lack it count as the
    // same and fail the comparison in convert.
    QString identity(const QString& type) const { return identities.value(type); }
};

// A file that can't be opened reads as empty. Two unreadable outputs therefore compare equal,
// which fails the "same bytes" check instead of passing it.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The latest state the converter reported, shared between its callback and the polling test. The
// mutex lets the two run on different threads.
struct Reports
{
    std::mutex lock;
    convertState last = convertPreparing;
    // Any state other than preparing or progress counts as the end, failures included, so the
    // caller still has to compare last with convertFinished.
    bool ended()
    {
        const std::lock_guard<std::mutex> l(lock);
        return last != convertProgress && last != convertPreparing;
    }
};

// The converter hands back the pointer given to StartConvert as user, which must be a Reports that
// is still alive. Only the newest state is kept; earlier ones are overwritten.
void collect(unsigned int, void* user, convertState state)
{
    auto* r = static_cast<Reports*>(user);
    const std::lock_guard<std::mutex> l(r->lock);
    r->last = state;
}

QString resource(const QString& path)
{
    return QIAnyUtil::getResourcePath() + path;
}

// The same two paths are passed on each call because the readers are process-wide; callers don't
// own the result and must not delete it.
QPlistRead* readerOf(bool lossless)
{
    return lossless ? QPlistRead::getPlistLosslessRead(resource("/profile/profiles_mac_Lossless.plist"))
                    : QPlistRead::getPlistRead(resource("/profile/profiles_mac.plist"));
}

// Selects the first entry whose data equals the code by triggering its menu action, the route a
// click takes. This relies on the popup listing its actions in the order of the combo's entries.
// An entry that is already current counts as picked without a trigger; a code that isn't listed,
// or a selection that doesn't take, gives false.
bool pickCode(QCustomComboBox* combo, const QString& code)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemDataString(i) == code) {
            if (combo->currentIndex() != i)
                combo->popup()->actions().at(i)->trigger();
            // Read back from the combo, so a trigger that changed nothing is reported as a
            // failure.
            return combo->currentIndex() == i;
        }
    }
    return false;
}

} // namespace

class tst_ProfileConversion : public QObject
{
    Q_OBJECT

    QElapsedTimer m_clock;
    QString m_outRoot;
    // Counted from 0 and expected to be below m_shards; an unset PROFILE_SHARD reads as 0.
    int m_shard = 0;
    int m_shards = 1;
    // Counts the calls of convert, skipped rows included, so that separate processes agree on
    // which row belongs to which shard.
    int m_row = 0;

private slots:
    void initTestCase()
    {
        m_clock.start();
        TestEnv::isolateHome();
        NcSetGlobalFlags_Global(1, qEnvironmentVariableIsSet("PROFILE_VERBOSE") ? 0 : 1);
        // Built from the executable's own folder, so the working directory doesn't matter; the
        // executable has to sit two levels below the build folder.
        m_outRoot = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../../profile-outputs");
        // CTest runs the conversions as parallel shards of one executable.
        m_shard = qEnvironmentVariableIntValue("PROFILE_SHARD");
        // An unset or unreadable count reads as 0 and is raised to 1, which makes one process
        // convert everything and keeps the modulo in convert from dividing by zero.
        m_shards = qMax(1, qEnvironmentVariableIntValue("PROFILE_SHARDS"));
    }

    void cleanupTestCase() { qInfo("profile conversions took %.1f s", m_clock.elapsed() / 1000.0); }

    void convert_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("variant"); // "", "v:<code>", "a:<code>" or "c:<channel>"
        for (bool lossless : { false, true }) {
            QPlistRead* reader = readerOf(lossless);
            for (const QString& category : reader->getCategories()) {
                for (const FormatItemInfo& item : reader->getCategoriesInfoList(category)) {
                    // Empty arguments ask for the entry's defaults; the calls below fill in one
                    // encoder at a time to learn which channels it offers.
                    const auto info = reader->GetFormatInfoForPlist(category, item.id, "", "", "", "");
                    const QString name
                        = QString("%1/%2/%3").arg(lossless ? "lossless" : "encoding", category, item.id);
                    QTest::newRow(qPrintable(name)) << lossless << category << item.id << QString();
                    // Channels are gathered over all encoders first, so one that several encoders
                    // offer still gets a single row.
                    QSet<QString> channels { info->strAChannel };
                    for (const QString& v : info->vecVEncoder) {
                        if (v != "Auto" && v != info->strVEncoder)
                            QTest::newRow(qPrintable(name + "_" + v))
                                << lossless << category << item.id << "v:" + v;
                        // Outside the if above: the default and "Auto" encoders get no row of
                        // their own, but their channels are collected too.
                        const auto byVideo = reader->GetFormatInfoForPlist(category, item.id, v, "", "", "");
                        for (const QString& c : byVideo->vecAChannel)
                            channels << c;
                    }
                    for (const QString& a : info->vecAEncoder) {
                        if (a == "Auto" || a == info->strAEncoder)
                            continue;
                        QTest::newRow(qPrintable(name + "_" + a))
                            << lossless << category << item.id << "a:" + a;
                        const auto byAudio = reader->GetFormatInfoForPlist(category, item.id, "", "", a, "");
                        for (const QString& c : byAudio->vecAChannel)
                            channels << c;
                    }
                    for (const QString& c : info->vecAChannel)
                        channels << c;
                    // The plain row already covers the default channel, and "Auto" names no
                    // definite channel to check.
                    channels.remove(info->strAChannel);
                    channels.remove("Auto");
                    // A QSet has no fixed order. Shards pick rows by position, so without the sort
                    // two processes could number the rows differently and convert some twice and
                    // others not at all.
                    QStringList sorted(channels.begin(), channels.end());
                    sorted.sort();
                    for (const QString& c : sorted)
                        QTest::newRow(qPrintable(name + "_ch" + c))
                            << lossless << category << item.id << "c:" + c;
                }
            }
        }
    }

private:
    // One entry converted and checked; the output and what ffprobe saw come back in `outcome`.
    void convertEntry(bool lossless, const QString& category, const QString& id, const QString& variant,
        Outcome& outcome, const QString& nameSuffix = QString())
    {
        QPlistRead* reader = readerOf(lossless);

        // A new panel for each entry, so no pick from an earlier conversion is left in its boxes.
        QSettingDlg dlg;
        Ui_QSettingDlg* ui = dlg.form();
        dlg.setFormatMode(lossless);
        auto info = reader->GetFormatInfoForPlist(category, id, "", "", "", "");
        QVERIFY(info.has_value());
        if (lossless) {
            // The chooser stores the lossless choice that the record reads.
            QVideoSettingXml::GetItemValue("FormatSet", "Format_cate_lossless", "General Video");
            QVideoSettingXml::GetItemValue("FormatSet", "Format_ID_lossless", "3000");
            QVideoSettingXml::SetItemValue("FormatSet", "Format_cate_lossless", category);
            QVideoSettingXml::SetItemValue("FormatSet", "Format_ID_lossless", id);
            dlg.setFormatInfoToCtrlLossLess(&*info);
        } else {
            dlg.setFormatInfoToCtrl(&*info);
        }
        // Applied before the variant is picked, so the pick is the last change made before the
        // record is computed.
        dlg.setVideoQuality(HighQuality);
        // A further encoder or channel, picked as a user would; the channel with the audio encoder
        // that offers it.
        const QString what = variant.mid(2);
        if (variant.startsWith("v:"))
            QVERIFY(pickCode(ui->m_cmbVEncoder, what));
        else if (variant.startsWith("a:"))
            QVERIFY(pickCode(ui->m_cmbAEncoder, what));
        else if (variant.startsWith("c:")) {
            // Tried with the default encoders first. Otherwise the audio encoders are walked, then
            // the video encoders, stopping at the first that offers the channel; the panel stays
            // on that encoder, and the record is computed from it.
            if (!pickCode(ui->m_cmbAChannel, what)) {
                bool found = false;
                for (int i = 0; i < ui->m_cmbAEncoder->count() && !found; ++i) {
                    // The result is ignored on purpose: only whether the channel can then be
                    // picked decides.
                    pickCode(ui->m_cmbAEncoder, ui->m_cmbAEncoder->itemDataString(i));
                    found = pickCode(ui->m_cmbAChannel, what);
                }
                for (int i = 0; i < ui->m_cmbVEncoder->count() && !found; ++i) {
                    pickCode(ui->m_cmbVEncoder, ui->m_cmbVEncoder->itemDataString(i));
                    found = pickCode(ui->m_cmbAChannel, what);
                }
                QVERIFY2(found, "channel not reachable in the panel");
            }
        }
        QVERIFY(dlg.setAttributeSetting());
        // A copy, so the expectations below stay as computed even if the shared record changes
        // during the conversion.
        const AttributeSetting record = *AttributeSetting::shared();

        YwVideoConvertItem item;
        QVERIFY(item.setVideoPath(TestEnv::fixture("h264_aac.mp4"), -1, false));
        // From 1.0 s to 1.5 s in microseconds: 1500000 - 1000000 = 500000, the half second to
        // convert.
        item.placeCut(1000000, 1500000);
        // Guards the index 0 below. The first track is ticked because the output's audio codec and
        // channel count are checked at the end.
        QVERIFY(!item.m_editConfig.audioTracks.isEmpty());
        item.m_editConfig.audioTracks[0].bChecked = true;
        CAVEncodeParam param;
        QVERIFY(item.getEncodeParam(&param));

        // getOutExtentName takes a pointer it could write through, so it gets a copy and the
        // record stays as it was.
        AttributeSetting copy = record;
        const QString ext = item.getOutExtentName(&copy);
        QVERIFY(!ext.isEmpty());
        const QString dir = m_outRoot + "/" + (lossless ? "lossless" : "encoding") + "/" + category;
        QVERIFY(QDir().mkpath(dir));
        QString suffix
            = variant.isEmpty() ? QString() : "_" + (variant.startsWith("c:") ? "ch" + what : what);
        // Id 3002 with variant "c:1" gives "3002_ch1", with "v:H265" "3002_H265"; the comparison
        // run then adds its own nameSuffix, so it never overwrites the plain output.
        const QString output = dir + "/" + id + suffix + nameSuffix + "." + ext;
        outcome.output = output;
        // A file left by an earlier run must not be probed as the result of a conversion that
        // wrote nothing.
        QFile::remove(output);

        Reports reports;
        IAVConverter* converter = CreateAVConverter();
        const bool started = converter->StartConvert(TestEnv::fixture("h264_aac.mp4").toUtf8().constData(),
            output.toUtf8().constData(), &param, &reports, collect, false);
        if (started)
            QTRY_VERIFY_WITH_TIMEOUT(reports.ended(), 2 * TestWait::kMs);
        DestroyAVConverter(converter);
        // Lists what the record asked for, not what was written, so a failure message shows the
        // settings to reproduce.
        const QString desc = QString("%1 %2 %3x%4 %5/%6 fps %7 kbps | %8 %9 ch %10 Hz %11 kbps")
                                 .arg(record.fileFormat, record.VEncoder)
                                 .arg(record.VWidth)
                                 .arg(record.VHeight)
                                 .arg(record.VFrameRate_fps)
                                 .arg(record.VFrameRate_scale)
                                 .arg(record.VBitRate)
                                 .arg(record.AEncoder)
                                 .arg(record.AChannel)
                                 .arg(record.ASampleRate)
                                 .arg(record.ABitRate);
        // Checked only after DestroyAVConverter, because a failing QVERIFY2 returns at once.
        QVERIFY2(started, qPrintable("not started: " + desc));
        QVERIFY2(reports.last == convertFinished, qPrintable("not finished: " + desc));

        // What an independent reader sees.
        const QJsonObject probed = QJsonDocument::fromJson(
            TestEnv::run("ffprobe",
                { "-v", "error", "-show_entries",
                    "stream=codec_type,codec_name,codec_tag_string,width,height,channels:"
                    "stream_disposition=attached_pic:"
                    "format=format_name",
                    "-of", "json", output }))
                                       .object();
        // ffprobe names a demuxer by a comma-separated list, such as "mov,mp4,m4a,3gp,3g2,mj2", so
        // the expected container only has to be one of its members.
        const QStringList formats
            = probed.value("format").toObject().value("format_name").toString().split(',');
        QString video, audio;
        int width = 0, height = 0, channels = 0;
        for (const QJsonValue& s : probed.value("streams").toArray()) {
            const QJsonObject o = s.toObject();
            // A cover picture copied from the source is no video stream.
            if (o.value("disposition").toObject().value("attached_pic").toInt() == 1)
                continue;
            const QString type = o.value("codec_type").toString();
            // The first stream of each type decides, in a form such as "h264 tagged avc1"; later
            // streams of that type are ignored, here and in the values below.
            if (!outcome.identities.contains(type))
                outcome.identities[type]
                    = o.value("codec_name").toString() + " tagged " + o.value("codec_tag_string").toString();
            if (type == "video" && video.isEmpty()) {
                video = o.value("codec_name").toString();
                width = o.value("width").toInt();
                height = o.value("height").toInt();
            } else if (type == "audio" && audio.isEmpty()) {
                audio = o.value("codec_name").toString();
                channels = o.value("channels").toInt();
            }
        }
        // "Original" keeps the source's container, and the fixture is an MP4. A format missing
        // from kProbedFormat is looked for under its own name.
        const bool original = record.fileFormat == "Original";
        const QString container
            = original ? QString("mp4") : kProbedFormat.value(record.fileFormat, record.fileFormat);
        QVERIFY2(formats.contains(container), qPrintable(formats.join(",") + " for " + desc));
        if (record.bOnlyAudio) {
            QVERIFY2(video.isEmpty(), qPrintable("video in an audio-only output: " + desc));
        } else {
            // Codec id 0 expects the fixture's own H.264. An encoder code missing from
            // kProbedCodec gives an empty name, which no probed video stream matches.
            const QString expected
                = record.VCodecsId == 0 ? QString("h264") : kProbedCodec.value(record.VEncoder);
            QCOMPARE(video, expected);
            // Xvid and MP4V both probe as mpeg4, so only the tag shows that Xvid was really
            // written.
            if (kProbedTag.contains(record.VEncoder))
                QVERIFY2(outcome.identity("video").endsWith(" tagged " + kProbedTag.value(record.VEncoder)),
                    qPrintable(outcome.identity("video")));
            // A width or height of 0 in the record means the source's size, 320 x 240 for the
            // fixture.
            QCOMPARE(width, record.VWidth ? record.VWidth : 320);
            QCOMPARE(height, record.VHeight ? record.VHeight : 240);
        }
        const QString expectedAudio
            = record.ACodecsId == 0 ? QString("aac") : kProbedCodec.value(record.AEncoder);
        QCOMPARE(audio, expectedAudio);
        // Likewise, 0 channels means the fixture's two.
        QCOMPARE(channels, record.AChannel ? record.AChannel : 2);
    }

private slots:
    void convert()
    {
        QFETCH(bool, lossless);
        QFETCH(QString, category);
        QFETCH(QString, id);
        QFETCH(QString, variant);
        // With PROFILE_SHARDS=4 and PROFILE_SHARD=1, calls 1, 5 and 9 are converted here. A row
        // run alone by name is call 0 and so belongs to shard 0.
        if (m_row++ % m_shards != m_shard)
            QSKIP("another shard converts this one");
        Outcome chosen;
        convertEntry(lossless, category, id, variant, chosen);
        // A failed check inside convertEntry returns only from there, so the failure has to be
        // asked for here. Channel variants stop too, as they may well keep the default's codec and
        // tag.
        if (QTest::currentTestFailed() || variant.isEmpty() || variant.startsWith("c:"))
            return;
        // A further encoder must change what is written: another codec, or the same codec under
        // another name. The default is converted again here, as another shard may still be writing it.
        Outcome standard;
        convertEntry(lossless, category, id, QString(), standard, "_default-for-" + variant.mid(2));
        if (QTest::currentTestFailed())
            return;
        const bool video = variant.startsWith("v:");
        const QString kind = video ? "video" : "audio";
        // Codec and tag are compared together, so MP4V and Xvid pass as different when only their
        // tags differ.
        QVERIFY2(chosen.identity(kind) != standard.identity(kind),
            qPrintable(QString("%1 encoder %2 writes what the default does: %3")
                           .arg(kind, variant.mid(2), chosen.identity(kind))));
        QVERIFY2(fileBytes(chosen.output) != fileBytes(standard.output), "the same bytes as the default");
    }
};

QTEST_MAIN(tst_ProfileConversion)
#include "tst_ProfileConversion.moc"
