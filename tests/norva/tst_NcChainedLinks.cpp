// Chained Ogg files (files joined with cat, a radio stream's songs): each link with streams of its own whose
// times start again, the later ones of any set-up (several streams, another codec, another size, rate or
// channel count, a picture where the first had none or the reverse). Every link converts, copies, merges
// and plays in order on one time line; each link's own sound (440 Hz in the first, 880 Hz in the second)
// and picture (red in the first, blue in the second) tell where the output's material comes from.
#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "LengthProbe.h"
#include "NorvaCodec.h"
#include "OwnedPlayer.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest/QTest>

namespace {

constexpr qint64 kToleranceUs = LengthProbe::kToleranceUs;
constexpr quint64 kSecond = 1000000;
// The fixtures' pictures have a key frame every 1.2 s: copies cut there start where asked.
constexpr quint64 kKeyStep = 1200000;

QString fixture(const QString& name)
{
    return TestEnv::fixture(name);
}

// The chained fixtures: the file, its links as files of their own, and each link's picture as the
// source's picture track shows it ('r' red, 'b' blue; empty where the source has no picture track, which
// is its first link's).
void sources()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("pictures");
    QTest::newRow("Vorbis links alike")
        << "chained.ogg" << QStringList { "part_440_6.ogg", "part_880_6.ogg" } << "";
    QTest::newRow("Theora and Vorbis links alike")
        << "chained_av.ogg" << QStringList { "link_av_440.ogg", "link_av_880.ogg" } << "rb";
    QTest::newRow("a later link of another size, rate and channel count")
        << "chained_av_formats.ogg" << QStringList { "link_av_440.ogg", "link_av_880_wide.ogg" } << "rb";
    QTest::newRow("a Vorbis link, then an Opus link")
        << "chained_codecs.ogg" << QStringList { "part_440_6.ogg", "part_880_6.opus" } << "";
    QTest::newRow("a picture in the later link only")
        << "chained_picture_later.ogg" << QStringList { "part_440_6.ogg", "link_av_880.ogg" } << "";
    // The first link's last picture stays while the second link's sound plays.
    QTest::newRow("a picture in the first link only")
        << "chained_picture_first.ogg" << QStringList { "link_av_440.ogg", "part_880_6.ogg" } << "rr";
}

// Red or blue, by the picture's mean; '?' for neither.
char colourOf(const QImage& image)
{
    if (image.isNull())
        return '?';
    qint64 red = 0, blue = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb px = rgb.pixel(x, y);
            red += qRed(px);
            blue += qBlue(px);
        }
    }
    return red > 2 * blue ? 'r' : (blue > 2 * red ? 'b' : '?');
}

// What a cut or merge wrote: its length, its sound, and its pictures at the seconds asked (none where it
// has no picture), the sound and pictures read in one ffmpeg start.
struct Written
{
    QJsonObject probe;
    qint64 length = 0;
    QVector<float> sound;
    QVector<QPair<double, char>> pictures;
    bool video = false;

    int toneAt(double second) const { return LengthProbe::toneAt(sound, 44100, second); }
    char pictureAt(double second) const
    {
        for (const auto& p : pictures) {
            if (p.first == second)
                return p.second;
        }
        return '?';
    }
};

Written read(const QString& path, const QVector<double>& seconds)
{
    Written w;
    w.probe = FfprobeReader::probe(path);
    w.length = ConvertProbe::duration(w.probe);
    w.video = ConvertProbe::streamCount(w.probe, "video") > 0;
    QVector<QPair<QString, double>> frames;
    if (w.video) {
        for (const double second : seconds)
            frames.append({ path, second });
    }
    const ConvertProbe::Reading r = ConvertProbe::read(frames, { path });
    w.sound = r.sounds.value(0);
    for (int i = 0; i < frames.size(); ++i)
        w.pictures.append({ frames[i].second, colourOf(r.frames.value(i)) });
    return w;
}

// The tone a playing player hands its output, from a block of a quarter of a second and more.
int heardTone(void* player)
{
    unsigned char* block = NcGetAudioWaveData_Player(player, 1);
    if (!block)
        return -1;
    const unsigned size = NcGetAudioWaveDataSize_Player(player, block);
    const int rate = int(qFromLittleEndian<quint32>(block + 24));
    QVector<float> samples;
    for (unsigned at = 44; at + 1 < size; at += 2)
        samples.append(qFromLittleEndian<qint16>(block + at) / 32768.0f);
    NcFreeAudioWaveData_Player(player, block);
    return LengthProbe::toneAt(samples, rate, 0);
}

char shownPicture(void* player)
{
    unsigned char* bmp = NcCaptureVideoImage_Player(player, 0, 0, 0);
    if (!bmp)
        return '?';
    const QImage image = QImage::fromData(bmp, int(qFromLittleEndian<quint32>(bmp + 2)), "BMP");
    NcFreeVideoImage_Player(player, bmp);
    return colourOf(image);
}

} // namespace

class tst_NcChainedLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NcSetGlobalFlags_Global(1, 1);
        const int formats[] = { NC_FRAME_FORMAT_YUV420P };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 1));
    }

    // The info handle, the player and the converter give the length of all links, and a conversion of the
    // whole source writes that much: the first link's sound and picture, then the second's.
    void theWholeSourceConverts_data() { sources(); }

    void theWholeSourceConverts()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, links);
        QFETCH(QString, pictures);
        qint64 held = 0;
        for (const QString& link : links)
            held += LengthProbe::lastPacketEnd(fixture(link));
        QVERIFY2(held > 11000000, qPrintable(QString::number(held)));
        const LengthProbe::Lengths lengths = LengthProbe::lengthsOf(fixture(file).toUtf8());
        QVERIFY2(qAbs(lengths.info - held) <= kToleranceUs,
            qPrintable(QString("length %1, its links hold %2").arg(lengths.info).arg(held)));
        QCOMPARE(lengths.player, lengths.info);
        QCOMPARE(lengths.converter, lengths.info);

        QTemporaryDir out;
        const QString target = out.filePath("out.mp4");
        const ConvertProbe::Conversion c
            = ConvertProbe::convert(fixture(file), target, "mp4", false, 0, 0, LengthProbe::h264Aac);
        QVERIFY(c.completed);
        QCOMPARE(qint64(c.run.duration), lengths.info);
        const double last = double(held) / 1e6 - 1.0;
        const Written w = read(target, { 1.0, last });
        QVERIFY2(qAbs(w.length - held) <= 2 * kToleranceUs,
            qPrintable(QString("written %1, held %2").arg(w.length).arg(held)));
        QCOMPARE(w.toneAt(1.0), 440);
        QCOMPARE(w.toneAt(5.5), 440);
        QCOMPARE(w.toneAt(6.5), 880);
        QCOMPARE(w.toneAt(last), 880);
        QCOMPARE(w.video, !pictures.isEmpty());
        if (w.video) {
            QCOMPARE(w.pictureAt(1.0), pictures.at(0).toLatin1());
            QCOMPARE(w.pictureAt(last), pictures.at(1).toLatin1());
        }
    }

    // A stretch inside the later link, and one across from the first into the second, convert what the
    // source holds there.
    void aStretchConvertsWhatIsThere_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<QString>("pictures"); // at 0.5 s and 1.5 s of the output
        QTest::addColumn<int>("tone"); // at 0.5 s; 880 Hz at 1.5 s
        // The pictures from 8 s and from 5 s; past the end of the only picture the output holds sound alone,
        // as it does for any source whose picture ends before the range.
        const struct
        {
            const char* file;
            const char* inside;
            const char* across;
        } files[] = { { "chained_av.ogg", "bb", "rb" }, { "chained_av_formats.ogg", "bb", "rb" },
            { "chained_codecs.ogg", "", "" }, { "chained_picture_later.ogg", "", "" },
            { "chained_picture_first.ogg", "", "rr" } };
        for (const auto& f : files) {
            QTest::newRow(qPrintable(QString("%1 from 8 s").arg(f.file)))
                << QString(f.file) << 8 * kSecond << QString(f.inside) << 880;
            QTest::newRow(qPrintable(QString("%1 from 5 s").arg(f.file)))
                << QString(f.file) << 5 * kSecond << QString(f.across) << 440;
        }
    }

    void aStretchConvertsWhatIsThere()
    {
        QFETCH(QString, file);
        QFETCH(quint64, start);
        QFETCH(QString, pictures);
        QFETCH(int, tone);
        QTemporaryDir out;
        const QString target = out.filePath("out.mp4");
        const ConvertProbe::Conversion c = ConvertProbe::convert(
            fixture(file), target, "mp4", false, start, 2 * kSecond, LengthProbe::h264Aac);
        QVERIFY(c.completed);
        const Written w = read(target, { 0.5, 1.5 });
        QVERIFY2(qAbs(w.length - 2000000) <= 2 * kToleranceUs, qPrintable(QString::number(w.length)));
        QCOMPARE(w.toneAt(0.5), tone);
        QCOMPARE(w.toneAt(1.5), 880);
        QCOMPARE(w.video, !pictures.isEmpty());
        if (w.video) {
            QCOMPARE(w.pictureAt(0.5), pictures.at(0).toLatin1());
            QCOMPARE(w.pictureAt(1.5), pictures.at(1).toLatin1());
        }
    }

    // A stream copy takes every link whose streams the output's streams can take: alike links whole or in
    // part, and a stretch inside a later link of another codec or format (the output's streams are those
    // of the link the cut starts in). A cut that would reach a link of another codec or format is refused
    // and leaves nothing behind.
    void aCopyTakesTheLinksItCan_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("format");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("length"); // 0: to the end
        QTest::addColumn<bool>("copies");
        QTest::addColumn<QString>("pictures"); // at 0.6 s and 0.6 s before the end
        QTest::addColumn<int>("tone"); // at 0.6 s; 880 Hz 0.6 s before the end
        QTest::addColumn<QString>("shape"); // the copied streams: codec, picture size, rate, channels
        QTest::newRow("Vorbis links alike, whole, into Ogg")
            << "chained.ogg"
            << "ogg" << quint64(0) << quint64(0) << true << "" << 440 << "vorbis 44100 1";
        QTest::newRow("Vorbis links alike, across, into Matroska")
            << "chained.ogg"
            << "matroska" << 4 * kKeyStep << 2 * kKeyStep << true << "" << 440 << "vorbis 44100 1";
        QTest::newRow("Theora and Vorbis links alike, whole, into Matroska")
            << "chained_av.ogg"
            << "matroska" << quint64(0) << quint64(0) << true << "rb" << 440 << "theora 64x48 vorbis 44100 1";
        QTest::newRow("Theora and Vorbis links alike, across, into Matroska")
            << "chained_av.ogg"
            << "matroska" << 4 * kKeyStep << 2 * kKeyStep << true << "rb" << 440
            << "theora 64x48 vorbis 44100 1";
        QTest::newRow("inside a later link of another size, rate and channel count")
            << "chained_av_formats.ogg"
            << "matroska" << 6 * kKeyStep << 2 * kKeyStep << true << "bb" << 880
            << "theora 80x60 vorbis 48000 2";
        QTest::newRow("inside a later Opus link")
            << "chained_codecs.ogg"
            << "ogg" << 6 * kKeyStep << 2 * kKeyStep << true << "" << 880 << "opus 48000 1";
        QTest::newRow("into a later link of another size, rate and channel count")
            << "chained_av_formats.ogg"
            << "matroska" << 4 * kKeyStep << 2 * kKeyStep << false << "" << 0 << "";
        QTest::newRow("into a later link of another codec")
            << "chained_codecs.ogg"
            << "matroska" << quint64(0) << quint64(0) << false << "" << 0 << "";
    }

    void aCopyTakesTheLinksItCan()
    {
        QFETCH(QString, file);
        QFETCH(QString, format);
        QFETCH(quint64, start);
        QFETCH(quint64, length);
        QFETCH(bool, copies);
        QFETCH(QString, pictures);
        QFETCH(int, tone);
        QFETCH(QString, shape);
        QTemporaryDir out;
        const QString target = out.filePath(format == "ogg" ? "out.ogg" : "out.mkv");
        const ConvertProbe::Conversion c
            = ConvertProbe::convert(fixture(file), target, format, true, start, length, {});
        QCOMPARE(c.completed, copies);
        if (!copies) {
            QVERIFY(c.run.stopped);
            QVERIFY2(QDir(out.path()).isEmpty(), qPrintable(QDir(out.path()).entryList().join(", ")));
            return;
        }
        const qint64 wanted = length > 0 ? qint64(length) : qint64(c.run.duration);
        const double last = double(wanted) / 1e6 - 0.6;
        const Written w = read(target, { 0.6, last });
        QVERIFY2(qAbs(w.length - wanted) <= 2 * kToleranceUs,
            qPrintable(QString("written %1, wanted %2").arg(w.length).arg(wanted)));
        QCOMPARE(w.toneAt(0.6), tone);
        QCOMPARE(w.toneAt(last), 880);
        if (!pictures.isEmpty()) {
            QCOMPARE(w.pictureAt(0.6), pictures.at(0).toLatin1());
            QCOMPARE(w.pictureAt(last), pictures.at(1).toLatin1());
        }
        QStringList written;
        for (const QString kind : { "video", "audio" }) {
            const QJsonObject s = ConvertProbe::stream(w.probe, kind);
            if (s.isEmpty())
                continue;
            written << s.value("codec_name").toString();
            if (kind == "video")
                written << QString("%1x%2").arg(s.value("width").toInt()).arg(s.value("height").toInt());
            else
                written << s.value("sample_rate").toString() << QString::number(s.value("channels").toInt());
        }
        QCOMPARE(written.join(' '), shape);
        const QByteArray errors = ConvertProbe::decodeErrors(target);
        QVERIFY2(errors.isEmpty(), errors.constData());
    }

    // The merger joins stretches of chained sources, across their links and back to the first, copied
    // where the links are alike and encoded otherwise.
    void theMergerJoinsStretchesOfLinks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("pictures"); // at 0.6 s, 1.8 s and 3 s of the output
        QTest::newRow("Vorbis links alike, copied") << "chained.ogg" << true << "matroska"
                                                    << "";
        QTest::newRow("Theora and Vorbis links alike, copied") << "chained_av.ogg" << true << "matroska"
                                                               << "rbr";
        QTest::newRow("Theora and Vorbis links alike, encoded") << "chained_av.ogg" << false << "mp4"
                                                                << "rbr";
        QTest::newRow("a later link of another format, encoded") << "chained_av_formats.ogg" << false << "mp4"
                                                                 << "rbr";
        QTest::newRow("a Vorbis link, then an Opus link, encoded") << "chained_codecs.ogg" << false << "mp4"
                                                                   << "";
    }

    void theMergerJoinsStretchesOfLinks()
    {
        QFETCH(QString, file);
        QFETCH(bool, lossless);
        QFETCH(QString, format);
        QFETCH(QString, pictures);
        QTemporaryDir out;
        const QString target = out.filePath(format == "mp4" ? "out.mp4" : "out.mkv");
        void* merger = lossless ? NcCreateLossless_Merger(-1) : NcCreate_Merger(-1);
        void* config = NcCreate_ConvertConfig();
        if (!lossless)
            LengthProbe::h264Aac(config);
        QCOMPARE(NcOpen_Merger(merger, target.toUtf8().constData(), format.toUtf8().constData(), config), 1);
        QCOMPARE(NcStart_Merger(merger), 1);
        // Across from the first link into the second, then the first link's start again.
        const QList<QPair<quint64, quint64>> stretches { { 4 * kKeyStep, 2 * kKeyStep }, { 0, kKeyStep } };
        for (const auto& s : stretches) {
            QCOMPARE(
                NcAddTask_Merger(merger, fixture(file).toUtf8().constData(), s.first, s.second, config), 1);
            const ConvertProbe::Run run = ConvertProbe::wait(merger, true);
            QVERIFY(run.completed);
            QCOMPARE(run.duration, s.second);
        }
        NcRelease_ConvertConfig(config);
        QVERIFY(NcClose_Merger(merger));
        NcRelease_Merger(merger);
        const Written w = read(target, { 0.6, 1.8, 3.0 });
        QVERIFY2(
            qAbs(w.length - qint64(3 * kKeyStep)) <= 2 * kToleranceUs, qPrintable(QString::number(w.length)));
        QCOMPARE(w.toneAt(0.6), 440);
        QCOMPARE(w.toneAt(1.8), 880);
        QCOMPARE(w.toneAt(3.0), 440);
        QCOMPARE(w.video, !pictures.isEmpty());
        if (w.video) {
            QCOMPARE(w.pictureAt(0.6), pictures.at(0).toLatin1());
            QCOMPARE(w.pictureAt(1.8), pictures.at(1).toLatin1());
            QCOMPARE(w.pictureAt(3.0), pictures.at(2).toLatin1());
        }
    }

    // Seeks in the player land in the link that holds the time, forth and back: the picture shown and the
    // sound played from there are that link's; a key-frame seek lands in that link too.
    void aSeekPlaysTheLinkThatHoldsTheTime_data() { sources(); }

    void aSeekPlaysTheLinkThatHoldsTheTime()
    {
        QFETCH(QString, file);
        QFETCH(QString, pictures);
        const OwnedPlayer owned;
        void* player = owned.get();
        QVERIFY(player);
        QVERIFY(NcOpenEx_Player(player, fixture(file).toUtf8().constData(), 0, 0, 0, 0));
        QCOMPARE(bool(NcHasVideo_Player(player)), !pictures.isEmpty());
        QVERIFY(NcEnableAudioWaveData_Player(player, 1));
        QVERIFY(NcSetTimeInterval_Player(player, 300000));
        const struct
        {
            quint64 at;
            int link;
            int tone;
        } visits[] = { { 9 * kSecond, 1, 880 }, { 3 * kSecond, 0, 440 }, { 11 * kSecond, 1, 880 } };
        for (const auto& v : visits) {
            // The tone heard is the sound from the seek on while the playing is still well inside the
            // link (the last one runs to the source's end); a busy machine that played on towards the
            // next link before the check makes the visit again.
            const quint64 inside = v.link == 0 ? 5 * kSecond : UINT64_MAX;
            int heard = -1;
            quint64 heardAt = 0;
            for (int visit = 0; visit < 5 && !(heard >= 0 && heardAt < inside); ++visit) {
                QVERIFY(NcSeek_Player(player, v.at));
                QCOMPARE(NcGetPlayTime_Player(player), v.at);
                if (!pictures.isEmpty())
                    QCOMPARE(shownPicture(player), pictures.at(v.link).toLatin1());
                QVERIFY(NcPlay_Player(player));
                QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(player) > v.at + 400000, TestWait::kMs);
                heard = heardTone(player);
                heardAt = NcGetPlayTime_Player(player);
                QVERIFY(NcPause_Player(player));
            }
            QVERIFY2(heardAt < inside, qPrintable(QString::number(heardAt)));
            QCOMPARE(heard, v.tone);
        }
        if (!pictures.isEmpty()) {
            // The key frame at or before 9 s: the second link's third, else the first link's last.
            const bool second = pictures.at(1) == 'b';
            QVERIFY(NcFastSeek_Player(player, 9 * kSecond, 0));
            const qint64 landed = qint64(NcGetPlayTime_Player(player));
            const qint64 key = second ? 6 * kSecond + 2 * kKeyStep : 4 * kKeyStep;
            QVERIFY2(qAbs(landed - key) < 50000, qPrintable(QString::number(landed)));
            QCOMPARE(shownPicture(player), pictures.at(1).toLatin1());
        }
    }
};

QTEST_GUILESS_MAIN(tst_NcChainedLinks)
#include "tst_NcChainedLinks.moc"
