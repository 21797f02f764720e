/*
 * Runs conversions of awkward sources through ConvertProbe::convert and judges them by decoding
 * the written file again: counter pictures, pixel colours or the pitch of the sound. Data-driven
 * slots pair a _data slot, which fills the rows, with a slot of the same name that fetches one
 * row. Encoder settings reach the library through a callback on the config handle; h264Aac is the
 * common base, and some tests add a setting on top of it. The outputs share one temporary folder,
 * so their names are built from the row tags to stay apart.
 */
#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "TestEnv.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cstring>
#include <functional>

// Sources that are hard to cut or convert (key frames far apart, a picture size or sound format that
// changes in the middle) and encoder options the encoder may not know.
namespace {
// Ranges and durations are counted in microseconds, so a length in seconds is multiplied by this
// before it is passed on.
constexpr quint64 kSecond = 1000000;
constexpr int kH264 = 28;
constexpr int kAac = 86018;

using Configure = std::function<void(void*)>;

// Serves both as a complete callback and as the first step of the lambdas below. They call it
// first, so that a setting they add afterwards is not overwritten.
void h264Aac(void* config)
{
    NcSetEncodeFlagA_ConvertConfig(config, 1);
    NcSetEncodeFlagB_ConvertConfig(config, 1);
    NcSetVideoCodec_ConvertConfig(config, kH264);
    NcSetAudioCodec_ConvertConfig(config, kAac);
    NcSetVideoCodecOption_ConvertConfig(config, 2);
    NcSetAudioChannels_ConvertConfig(config, 2);
    NcSetAudioSampleRate_ConvertConfig(config, 44100);
    NcSetAudioBitRate_ConvertConfig(config, 128000);
}

// Compares channel by channel, because lossy coding and the YUV round trip shift colours a little.
// A difference of 47 passes and 48 does not, so a wanted grey of 128 accepts 81 to 175 in each
// channel.
bool near(QRgb got, QColor want)
{
    return qAbs(qRed(got) - want.red()) < 48 && qAbs(qGreen(got) - want.green()) < 48
        && qAbs(qBlue(got) - want.blue()) < 48;
}

QString describe(QRgb c)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// The pitch of a stretch of the first audio track, from its upward zero crossings.
double tone(const QString& path, double from, double length)
{
    // Decodes the stretch to raw 16-bit mono at 44.1 kHz on standard output, whatever the file
    // holds, so the arithmetic below can rely on one rate and one channel.
    const QByteArray raw = TestEnv::run("ffmpeg",
        { "-nostdin", "-v", "error", "-ss", QString::number(from), "-t", QString::number(length), "-i", path,
            "-map", "0:a:0", "-ac", "1", "-ar", "44100", "-f", "s16le", "-" });
    // Two bytes make a sample. Under 4410 samples, a tenth of a second, the result is 0, which no
    // caller's tolerance accepts, so a missing or very short track fails the test.
    const int n = raw.size() / 2;
    if (n < 4410)
        return 0;
    const auto* s = reinterpret_cast<const qint16*>(raw.constData());
    int crossings = 0;
    // A steady tone crosses zero upwards once per period. One second (n = 44100) with 440
    // crossings gives 440 * 44100 / 44100 = 440 Hz.
    for (int i = 1; i < n; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0)
            ++crossings;
    }
    return crossings * 44100.0 / n;
}
} // namespace

class tst_NcConvertInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NcSetGlobalFlags_Global(1, 1);
        QVERIFY(m_dir.isValid());
    }

    // A decoder that reports a damaged picture (PNG: a zeroed signature mid-stream and near the end) loses
    // nothing else: every picture FFmpeg's own decoding gives reaches the output, in order, the damaged
    // ones standing in for by their predecessors.
    void damagedPicturesLoseNoOthers_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("length");
        QTest::newRow("whole") << 0.0 << 2.0;
        QTest::newRow("from the middle to the end") << 0.6 << 1.4;
    }

    // Compares the output's counter indices with those FFmpeg decodes from the source inside the
    // same range, once repeated pictures have been folded together.
    void damagedPicturesLoseNoOthers()
    {
        QFETCH(double, start);
        QFETCH(double, length);
        const QString source = TestEnv::fixture("pictures_damaged.mkv");
        const QString out = m_dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + "_damaged.mp4");
        const ConvertProbe::Conversion c = ConvertProbe::convert(source, out, "mp4", false,
            quint64(start * kSecond), quint64(length * kSecond), Configure(h264Aac));
        QCOMPARE(c.started, 1);
        QVERIFY(c.run.completed);
        QVector<int> wanted;
        // At 25 fps a range covers indices from start * 25 up to, but not including, (start +
        // length) * 25. The row from 0.6 s with 1.4 s keeps 15 to 49.
        for (int i : ConvertProbe::frameIndices(source)) {
            if (i >= qRound(start * 25) && i < qRound((start + length) * 25))
                wanted.append(i);
        }
        // Without enough source pictures the comparison below would prove little, so a fixture
        // that barely decodes fails here.
        QVERIFY(wanted.size() > 20);
        const QVector<int> got = ConvertProbe::frameIndices(out);
        // The damaged pictures still take up their time: the count is that of the full range, 50
        // or 35 pictures, even though fewer distinct indices are expected.
        QCOMPARE(got.size(), qRound(length * 25));
        QVector<int> shown;
        // Folds only neighbouring repeats: 3, 4, 4, 6 becomes 3, 4, 6, which matches a source
        // whose picture 5 is damaged. An index that came back later would stay in the list and
        // fail the comparison.
        for (int i : got) {
            if (shown.isEmpty() || shown.last() != i)
                shown.append(i);
        }
        QCOMPARE(shown, wanted);
    }

    void cutFarFromTheFirstKeyFrame_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<int>("firstSecond");
        // Key frames at 0, 70 and 140 s; the cut runs from 139.5 s to 142 s. A copy starts at the key frame
        // before it, an encode at the start itself. A transport stream's seeks land between key frames.
        QTest::newRow("mp4 copy") << "sparse_keys.mp4" << true << 70;
        QTest::newRow("ts copy") << "sparse_keys.ts" << true << 70;
        QTest::newRow("mp4 encode") << "sparse_keys.mp4" << false << 139;
        QTest::newRow("ts encode") << "sparse_keys.ts" << false << 139;
    }

    // The fixture's counter changes once a second, so an index read from the output is a source
    // second, not a frame number.
    void cutFarFromTheFirstKeyFrame()
    {
        QFETCH(QString, source);
        QFETCH(bool, lossless);
        QFETCH(int, firstSecond);
        const QString out = m_dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + ".mp4");
        // The range is 139.5 s plus 2.5 s. An empty Configure leaves the config untouched for a
        // copy, while the encode rows get the H.264/AAC settings.
        const ConvertProbe::Conversion c
            = ConvertProbe::convert(TestEnv::fixture(source), out, "mp4", lossless,
                139 * kSecond + kSecond / 2, 5 * kSecond / 2, lossless ? Configure() : Configure(h264Aac));
        QCOMPARE(c.started, 1);
        QVERIFY(c.run.completed);
        // Each picture shows the second it was taken at.
        const ConvertProbe::Decoded decoded = ConvertProbe::decode(out);
        const QVector<int>& seconds = decoded.indices;
        QVERIFY(!seconds.isEmpty());
        QCOMPARE(seconds.first(), firstSecond);
        // Neighbouring pictures may show the same second or the next one. A larger step means lost
        // pictures, a negative one means wrong order.
        for (int i = 1; i < seconds.size(); ++i)
            QVERIFY2(seconds[i] >= seconds[i - 1] && seconds[i] <= seconds[i - 1] + 1,
                qPrintable(QString::number(i)));
        // The range ends at 142 s, which is exclusive, so the last picture still belongs to second
        // 141.
        QCOMPARE(seconds.last(), 141);
        QCOMPARE(decoded.errors, QByteArray());
    }

    void encoderOptions_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("starts");
        QTest::newRow("known to both encoders") << "g=5:bf=0" << true;
        QTest::newRow("private to the video encoder") << "tune=film" << true;
        QTest::newRow("private to the audio encoder") << "aac_coder=fast" << true;
        QTest::newRow("unknown") << "nosuchoption=1" << false;
        QTest::newRow("unknown after a known one") << "g=5,nosuchoption=1" << false;
        QTest::newRow("a value the option refuses") << "g=often" << false;
        QTest::newRow("not a list of options") << "g" << false;
    }

    // One bad entry is enough to refuse the whole start, even beside a good one, and a refused
    // start leaves no output file behind.
    void encoderOptions()
    {
        QFETCH(QString, options);
        QFETCH(bool, starts);
        const QString out
            = m_dir.filePath(QStringLiteral("options_%1.mp4").arg(QTest::currentDataTag()).replace(' ', '_'));
        // Held in a local that outlives the convert call, so the pointer handed over inside the
        // lambda stays valid for the whole run.
        const QByteArray text = options.toUtf8();
        const ConvertProbe::Conversion c = ConvertProbe::convert(
            TestEnv::fixture("h264_aac.mp4"), out, "mp4", false, 0, kSecond, [&](void* config) {
                h264Aac(config);
                NcSetOptionString_ConvertConfig(config, text.constData());
            });
        // The open succeeds for every row, so a bad option string shows up at the start and not
        // before.
        QCOMPARE(c.opened, 1);
        QCOMPARE(c.started == 1, starts);
        QCOMPARE(c.completed, starts);
        QCOMPARE(QFileInfo::exists(out), starts);
    }

    void pictureSizeChangesMidStream_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Grey for 2 s, then four quadrants at another size.
        QTest::newRow("small to big, out small") << "size_grows.ts" << 320 << 240;
        QTest::newRow("small to big, out big") << "size_grows.ts" << 640 << 480;
        QTest::newRow("big to small, out small") << "size_shrinks.ts" << 320 << 240;
        // A width of 0 means that no size is set at all; the output size is then left to the
        // converter.
        QTest::newRow("big to small, own size") << "size_shrinks.ts" << 0 << 0;
    }

    void pictureSizeChangesMidStream()
    {
        QFETCH(QString, source);
        QFETCH(int, width);
        QFETCH(int, height);
        const QString out
            = m_dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_').remove(',') + ".mp4");
        // Start 0 with length 0 asks for the whole source.
        const ConvertProbe::Conversion c
            = ConvertProbe::convert(TestEnv::fixture(source), out, "mp4", false, 0, 0, [&](void* config) {
                  h264Aac(config);
                  if (width > 0)
                      NcSetVideoSize_ConvertConfig(config, width, height);
              });
        QCOMPARE(c.started, 1);
        QVERIFY(c.run.completed);
        QCOMPARE(ConvertProbe::decodeErrors(out), QByteArray());
        // One picture from each side of the change at 2 s, taken well away from it. They come back
        // in the order asked for.
        const QVector<QImage> frames = ConvertProbe::read({ { out, 1.0 }, { out, 3.0 } }).frames;
        const QImage grey = frames[0];
        QVERIFY(!grey.isNull());
        QVERIFY2(near(grey.pixel(grey.width() / 2, grey.height() / 2), QColor(128, 128, 128)),
            qPrintable(describe(grey.pixel(grey.width() / 2, grey.height() / 2))));
        // After the change the whole picture is shown, scaled: each quadrant in its place.
        const QImage quads = frames[1];
        QVERIFY(!quads.isNull());
        const int w = quads.width(), h = quads.height();
        // Samples the centre of each quadrant. At 320x240 the points are (80, 60), (240, 60), (80,
        // 180) and (240, 180); a picture that was cropped or left unscaled would show wrong
        // colours there.
        const struct
        {
            int x, y;
            QColor colour;
        } expected[] = { { w / 4, h / 4, Qt::red }, { 3 * w / 4, h / 4, Qt::green },
            { w / 4, 3 * h / 4, Qt::blue }, { 3 * w / 4, 3 * h / 4, Qt::white } };
        for (const auto& e : expected) {
            const QRgb got = quads.pixel(e.x, e.y);
            QVERIFY2(near(got, e.colour),
                qPrintable(QStringLiteral("at %1,%2: %3").arg(e.x).arg(e.y).arg(describe(got))));
        }
    }

    void soundFormatChangesMidStream()
    {
        // 440 Hz mono 44.1 kHz for 2 s, then 1 kHz stereo 48 kHz for 2 s.
        const QString out = m_dir.filePath("audio_changes.mp4");
        const ConvertProbe::Conversion c
            = ConvertProbe::convert(TestEnv::fixture("audio_changes.ts"), out, "mp4", false, 0, 0, h264Aac);
        QCOMPARE(c.started, 1);
        QVERIFY(c.run.completed);
        QCOMPARE(ConvertProbe::decodeErrors(out), QByteArray());
        const QJsonObject probe = FfprobeReader::probe(out);
        QVERIFY2(qAbs(ConvertProbe::duration(probe) - qint64(4 * kSecond)) < qint64(kSecond / 5),
            qPrintable(QString::number(ConvertProbe::duration(probe))));
        // Both stretches, 0.5 to 1.5 s and 2.5 to 3.5 s, keep clear of the change. If the 48 kHz
        // part were taken for 44.1 kHz, its tone would drop to 1000 * 44100 / 48000 = 919 Hz, far
        // outside the 25 Hz allowed.
        const double before = tone(out, 0.5, 1.0);
        const double after = tone(out, 2.5, 1.0);
        QVERIFY2(qAbs(before - 440) < 15, qPrintable(QString::number(before)));
        QVERIFY2(qAbs(after - 1000) < 25, qPrintable(QString::number(after)));
    }

private:
    // Lives as long as the test object and deletes its contents with it, so outputs stay readable
    // until the last slot has run.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_NcConvertInput)
#include "tst_NcConvertInput.moc"
