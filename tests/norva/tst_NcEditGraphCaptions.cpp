#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "TestEnv.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <functional>

// Closed captions burned into converted files, read back with ffmpeg. The fixtures are grey 320 x 240
// pictures of 6 s carrying a pop-on caption: "HELLO" from 2 s to 4 s in the pictures of an H.264 stream
// (mp4, transport stream) or an HEVC stream and in a QuickTime caption track, "MPEG TWO" from 1 s to 3 s in
// MPEG-2 video.
namespace {
constexpr int kH264 = 28;

using Configure = std::function<void(void*)>;

bool convert(const QString& source, const QString& output, const Configure& configure, quint64 start = 0,
    quint64 length = 0, const char* format = "mp4", bool lossless = false)
{
    const ConvertProbe::Conversion c
        = ConvertProbe::convert(source, output, format, lossless, start, length, [&](void* config) {
              NcSetVideoCodec_ConvertConfig(config, kH264);
              NcSetVideoCodecOption_ConvertConfig(config, 2);
              NcSetVideoQuality_ConvertConfig(config, 1);
              NcSetOptionString_ConvertConfig(config, "crf=4");
              NcSetAudioIndex_ConvertConfig(config, -1);
              if (configure)
                  configure(config);
          });
    return c.completed && c.stopped == 0;
}

// Pixels of a rectangle of the picture at `seconds` that are far from the grey background: text.
int inked(const QImage& img, const QRect& r)
{
    if (img.isNull())
        return -1;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qAbs(qGray(img.pixel(x, y)) - 128) > 60;
    return n;
}

int inked(const QString& path, double seconds, const QRect& r)
{
    return inked(ConvertProbe::frameAt(path, seconds), r);
}

// The pictures at several times of a file, read together.
QVector<QImage> framesOf(const QString& path, const QVector<double>& times)
{
    QVector<QPair<QString, double>> asks;
    for (double t : times)
        asks.append({ path, t });
    return ConvertProbe::read(asks).frames;
}

// The captions ffmpeg finds in a file's pictures, as SubRip text.
QByteArray captionsOf(const QString& path)
{
    return TestEnv::run("ffmpeg",
        { "-v", "error", "-f", "lavfi", "-i", QString("movie=%1[out0+subcc]").arg(path), "-map", "0:s", "-f",
            "srt", "-" });
}

const QRect kBottom(0, 160, 320, 80); // where the style puts the captions
const QRect kBottomCentre(80, 160, 160, 80); // bottom centre: the default style's place
const QRect kTop(0, 0, 320, 120); // never written
const Configure kCaptions = [](void* c) { NcEnableClosedCaption_ConvertConfig(c, 1); };
} // namespace

class tst_NcEditGraphCaptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NcSetGlobalFlags_Global(1, 1);
        QVERIFY(m_dir.isValid());
    }

    // The caption shows during its cue only, at the bottom, wherever the source carries it.
    void burned_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("track");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::newRow("h264 mp4") << TestEnv::fixture("edit_cc.mp4") << false << 2.0 << 4.0;
        QTest::newRow("h264 ts") << TestEnv::fixture("edit_cc_h264.ts") << false << 2.0 << 4.0;
        QTest::newRow("hevc mp4") << TestEnv::fixture("edit_cc_hevc.mp4") << false << 2.0 << 4.0;
        QTest::newRow("mpeg2 ts") << TestEnv::fixture("edit_cc.ts") << false << 1.0 << 3.0;
        QTest::newRow("caption track") << TestEnv::fixture("edit_cc_track.mov") << true << 2.0 << 4.0;
    }

    void burned()
    {
        QFETCH(QString, source);
        QFETCH(bool, track);
        QFETCH(double, from);
        QFETCH(double, to);
        const QString path = out(QTest::currentDataTag());
        QVERIFY(convert(source, path,
            track ? Configure([](void* c) { NcSetSubtlIndex_ConvertConfig(c, 0); }) : kCaptions));
        const QVector<QImage> frames = framesOf(path, { (from + to) / 2, from - 0.5, to + 0.5 });
        const int during = inked(frames[0], kBottom);
        QVERIFY2(during > 100, qPrintable(QString::number(during)));
        // Placed by the subtitle style, not on the caption grid (left-aligned rows).
        QCOMPARE(inked(frames[0], kBottomCentre), during);
        QCOMPARE(inked(frames[0], kTop), 0);
        QCOMPARE(inked(frames[1], kBottom), 0);
        QCOMPARE(inked(frames[2], kBottom), 0);
    }

    // A segment inside the cue shows the caption from its first to its last picture, though it was
    // loaded and shown before the segment starts and taken off after it ends.
    void segment()
    {
        const QString source = TestEnv::fixture("edit_cc.mp4");
        const QString inside = out("inside");
        QVERIFY(convert(source, inside, kCaptions, 2500000, 1000000));
        const QVector<QImage> frames = framesOf(inside, { 0.1, 0.9 });
        QVERIFY(inked(frames[0], kBottom) > 100);
        QVERIFY(inked(frames[1], kBottom) > 100);
        const QString after = out("after");
        QVERIFY(convert(source, after, kCaptions, 4500000, 1000000));
        QCOMPARE(inked(after, 0.5, kBottom), 0);
    }

    // The subtitle delay moves captions too: 1 s later, from 3 s to 5 s.
    void delay()
    {
        const QString path = out("delay");
        QVERIFY(convert(TestEnv::fixture("edit_cc.mp4"), path, [](void* c) {
            NcEnableClosedCaption_ConvertConfig(c, 1);
            NcSetSubtlDelay_ConvertConfig(c, 1000000);
        }));
        const QVector<QImage> frames = framesOf(path, { 2.5, 4.5 });
        QCOMPARE(inked(frames[0], kBottom), 0);
        QVERIFY(inked(frames[1], kBottom) > 100);
    }

    // Burned in, the captions are no longer caption data of the output's pictures; without the choice the
    // re-encoded pictures keep them as data.
    void captionData()
    {
        const QString source = TestEnv::fixture("edit_cc.mp4");
        const QString burned = out("data_burned"), plain = out("data_plain");
        QVERIFY(convert(source, burned, kCaptions));
        QVERIFY(convert(source, plain, nullptr));
        QVERIFY(!captionsOf(burned).contains("HELLO"));
        const QByteArray kept = captionsOf(plain);
        QVERIFY2(kept.contains("HELLO"), kept.constData());
        QCOMPARE(inked(plain, 3.0, kBottom), 0);
    }

    // Captions chosen for a video that has none: the conversion runs and the picture stays grey.
    void noCaptions()
    {
        const QString path = out("none");
        QVERIFY(convert(TestEnv::fixture("edit_pgs.mkv"), path, kCaptions));
        QCOMPARE(inked(path, 1.5, QRect(0, 0, 128, 96)), 0);
    }

    // Lossless: a caption track is copied into a mov; into an mp4 it becomes a text track with the
    // captions' words and times, the last caption included.
    void trackLossless()
    {
        const QString source = TestEnv::fixture("edit_cc_track.mov");
        const QString mov = m_dir.filePath("track.mov");
        QVERIFY(convert(
            source, mov, [](void* c) { NcSetSubtlTrackMask_ConvertConfig(c, 1); }, 0, 0, "mov", true));
        const QJsonArray movStreams = FfprobeReader::probe(mov).value("streams").toArray();
        QCOMPARE(movStreams.size(), 2);
        QCOMPARE(movStreams.at(1).toObject().value("codec_name").toString(), QString("eia_608"));
        const QString mp4 = out("track_text");
        QVERIFY(convert(
            source, mp4,
            [](void* c) {
                NcSetSubtlIndex_ConvertConfig(c, 0);
                NcSetSubtlCodec_ConvertConfig(c, 94210);
            },
            0, 0, "mp4", true));
        const QJsonArray mp4Streams = FfprobeReader::probe(mp4).value("streams").toArray();
        QCOMPARE(mp4Streams.size(), 2);
        QCOMPARE(mp4Streams.at(1).toObject().value("codec_name").toString(), QString("mov_text"));
        int exit = -1;
        const QByteArray srt
            = TestEnv::run("ffmpeg", { "-v", "error", "-i", mp4, "-map", "0:s", "-f", "srt", "-" }, &exit);
        QCOMPARE(exit, 0);
        QVERIFY2(srt.contains("00:00:02,000 --> 00:00:04,000"), srt.constData());
        QVERIFY2(srt.contains("HELLO"), srt.constData());
        // A range from 2.5 s to 3.5 s starts at the key frame of 2 s: the caption, loaded before the
        // range and still shown at its end, runs from the output's start to the range's end.
        const QString ranged = out("track_ranged");
        QVERIFY(convert(
            source, ranged,
            [](void* c) {
                NcSetSubtlIndex_ConvertConfig(c, 0);
                NcSetSubtlCodec_ConvertConfig(c, 94210);
            },
            2500000, 1000000, "mp4", true));
        const QByteArray rangedSrt
            = TestEnv::run("ffmpeg", { "-v", "error", "-i", ranged, "-map", "0:s", "-f", "srt", "-" }, &exit);
        QVERIFY2(rangedSrt.contains("00:00:00,000 --> 00:00:01,500"), rangedSrt.constData());
    }

private:
    QString out(const QString& name) { return m_dir.filePath(QString(name).replace(' ', '_') + ".mp4"); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_NcEditGraphCaptions)
#include "tst_NcEditGraphCaptions.moc"
