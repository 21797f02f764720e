/*
 * Converts a small fixture through the NcSet..._ConvertConfig calls, usually one edit setting per
 * test, then decodes the output and compares its colours, tones, sizes and durations with known
 * values or with an unedited conversion. initTestCase() makes that plain conversion first and
 * keeps its frames and sound in members that the later tests read. A test passes convert() a
 * callback; convert() applies the shared encoder settings and then the callback, so the callback
 * has the last word. The helpers above the class turn frames and samples into single numbers, with
 * tolerances wide enough for lossy coding. Paths come from out(), which adds the data row's tag,
 * so rows do not overwrite one another's files.
 */
#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "TestEnv.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QMap>
#include <QTemporaryDir>
#include <QVector>
#include <QtTest/QTest>
#include <cmath>
#include <functional>

// The edit settings as they show in converted and merged files, read back with ffmpeg and ffprobe. The
// fixture is a 128 x 96 picture of four flat quadrants (red, green / blue, white) with a 1 kHz and a 5 kHz
// tone at equal level.
namespace {
constexpr int kH264 = 28;
constexpr int kAac = 86018;

using Configure = std::function<void(void*)>;

// Encoder settings shared by the re-encoding tests. The low crf keeps coding loss small enough for
// flat colours to be compared within a few levels. One channel at 44100 Hz is a fixed assumption
// elsewhere: tone() divides by 44100, and musicShowTime() turns seconds into sample offsets with
// it.
void h264Aac(void* config)
{
    NcSetVideoCodec_ConvertConfig(config, kH264);
    NcSetAudioCodec_ConvertConfig(config, kAac);
    NcSetVideoCodecOption_ConvertConfig(config, 2);
    NcSetVideoQuality_ConvertConfig(config, 1);
    NcSetAudioChannels_ConvertConfig(config, 1);
    NcSetAudioSampleRate_ConvertConfig(config, 44100);
    NcSetAudioBitRate_ConvertConfig(config, 192000);
    NcSetOptionString_ConvertConfig(config, "crf=4");
}

// start and length are in microseconds of the source; left at 0 they select no range and the
// two-second fixture comes out at full length. In lossless mode the encoder settings are skipped,
// but the test's own edits are still applied, which losslessIgnoresEdits() relies on.
ConvertProbe::Conversion convert(const QString& source, const QString& output, const Configure& configure,
    bool lossless = false, quint64 start = 0, quint64 length = 0)
{
    return ConvertProbe::convert(source, output, "mp4", lossless, start, length, [&](void* config) {
        if (!lossless)
            h264Aac(config);
        // Runs after the shared settings so that a test can override them. An empty function,
        // passed as {}, is skipped, since calling one would throw.
        if (configure)
            configure(config);
    });
}

QImage frameAt(const QString& path, double seconds)
{
    return ConvertProbe::frameAt(path, seconds);
}

// Mean colour of a rectangle.
QColor mean(const QImage& img, const QRect& r)
{
    // The sums are doubles and the means are cut down to whole levels. The rectangle has to lie
    // inside the picture, as pixel() does not clip.
    double sr = 0, sg = 0, sb = 0;
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=
    // here: QRect(4, 4, 8, 8) covers 4 to 11 both ways, 64 pixels.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            sr += qRed(p);
            sg += qGreen(p);
            sb += qBlue(p);
            ++n;
        }
    }
    // An empty rectangle gives an invalid colour instead of a division by zero.
    return n ? QColor(int(sr / n), int(sg / n), int(sb / n)) : QColor();
}

// Compares channel by channel, so one channel out of tolerance is enough to fail. With the default
// 24, pure red still matches when it is decoded as (235, 10, 12).
bool near(const QColor& c, int r, int g, int b, int tolerance = 24)
{
    return qAbs(c.red() - r) <= tolerance && qAbs(c.green() - g) <= tolerance
        && qAbs(c.blue() - b) <= tolerance;
}

QString describe(const QColor& c)
{
    return QString("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Mean grey from 0 to 255. A null picture gives 0.0 / 0, which is NaN, and then the comparison in
// colour() fails instead of passing by chance.
double luma(const QImage& img)
{
    double s = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            s += qGray(img.pixel(x, y));
    return s / (img.width() * img.height());
}

QVector<float> samples(const QString& path)
{
    return ConvertProbe::samples(path);
}

// Pixels whose grey differs by more than the threshold.
int differs(const QImage& a, const QImage& b, int threshold = 60)
{
    // The loops follow the size of the first picture, so the second must be at least as large. The
    // default threshold of 60 grey levels ignores coding noise and leaves strong changes such as
    // drawn text.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > threshold;
    return n;
}

// RMS over the middle of the sound (the encoder's start and end ramps left out).
double rms(const QVector<float>& s)
{
    // Keeps the middle three fifths: 88200 samples give 17640 up to 70560.
    const int from = s.size() / 5, to = s.size() * 4 / 5;
    double sum = 0;
    for (int i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    // No samples give 0 instead of a division by zero.
    return to > from ? std::sqrt(sum / (to - from)) : 0;
}

// Amplitude of one frequency over the middle of the sound (Goertzel).
double tone(const QVector<float>& s, double freq)
{
    const int from = s.size() / 5, to = s.size() * 4 / 5;
    // Phase step per sample in radians, about 0.142 for 1 kHz. It is right only for sound at 44100
    // Hz, the rate set in h264Aac().
    const double w = 2 * M_PI * freq / 44100.0;
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    // A two-term resonator tuned to freq: s1 and s2 hold the last two states, and s2 has to take
    // the old s1 before s1 is replaced.
    for (int i = from; i < to; ++i) {
        const double s0 = s[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Squared magnitude of the frequency's component, taken from the last two states. Rounding can
    // push it slightly below zero when the tone is absent, so it is clamped before the square
    // root.
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    // A sine of amplitude A over N samples has magnitude A * N / 2, so doubling and dividing by N
    // gives A back.
    return to > from ? 2 * std::sqrt(std::max(0.0, power)) / (to - from) : 0;
}

// For amplitude ratios: 0.5 gives -6.02 dB and 2 gives +6.02 dB. The floor of 1e-12 turns a ratio
// of 0 into -240 dB instead of minus infinity, so that a vanished tone can still be compared and
// printed.
double dB(double ratio)
{
    return 20 * std::log10(std::max(ratio, 1e-12));
}

// ffprobe writes the duration as a JSON string, hence the detour over toString(). A missing stream
// or duration gives 0, which fails the duration checks.
double streamSeconds(const QJsonObject& probe, const QString& kind)
{
    return ConvertProbe::stream(probe, kind).value("duration").toString().toDouble();
}

// Puts an image into one watermark slot. x and y are fractions of the picture: 0.75, 0.75 is (96,
// 72) in 128 x 96. Alpha runs from 0 to 255, and mix 0 is the normal blend, 1 is screen.
void image(void* c, int slot, const QString& file, double x, double y, int alpha, int mix)
{
    // Makes slots 0 to 2 available. Tests that go on to fill another slot after calling image()
    // depend on this count.
    NcSetVideoWatermarkMaxCount_ConvertConfig(c, 3);
    // Selects the slot that the watermark calls after it write to, so it has to come before them.
    NcSetWatermarkIndex_ConvertConfig(c, slot);
    NcSetWatermarkImageFile_ConvertConfig(c, file.toUtf8().constData());
    NcSetWatermarkImagePosition_ConvertConfig(c, x, y);
    NcSetWatermarkImageAlpha_ConvertConfig(c, alpha);
    NcSetWatermarkImageMixMode_ConvertConfig(c, mix);
}
} // namespace

// Lets std::function travel through QTest::addColumn and QFETCH as a column type. The macro has to
// stand at global scope, outside the unnamed namespace, and before the first use of the type in
// the class.
Q_DECLARE_METATYPE(Configure)

class tst_NcEditGraph : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the tests, and a failure here keeps them from running, so they can
    // rely on m_plain, m_plainFrames and m_plainSound being filled.
    void initTestCase()
    {
        NcSetGlobalFlags_Global(1, 1);
        QVERIFY(m_dir.isValid());
        m_quad = TestEnv::fixture("edit_quad.mp4");
        m_plain = out("plain");
        const ConvertProbe::Conversion r = convert(m_quad, m_plain, {});
        QVERIFY(r.completed);
        // The plain conversion does not change: its sound and the pictures the tests compare with, read
        // once.
        const ConvertProbe::Reading plain
            = ConvertProbe::read({ { m_plain, 0.5 }, { m_plain, 1 }, { m_plain, 1.5 } }, { m_plain });
        // Keys 0.5, 1 and 1.5 are exact in binary, so plainAt() finds them again by comparing
        // doubles.
        for (int i = 0; i < 3; ++i)
            m_plainFrames.insert(0.5 * (i + 1), plain.frames[i]);
        m_plainSound = plain.sounds[0];
        // More than one second of sound, so that the middle part used by rms() and tone() is long
        // enough to measure.
        QVERIFY(m_plainSound.size() > 44100);
    }

    // The batched reads answer as the single ones do, also where one input of the batch cannot be read.
    void batchedReadsAgreeWithSingleOnes()
    {
        // The later time is asked for first, here and in the batch, so the comparisons below also
        // show that the batch answers in the order of the request and not in the order of time.
        const QImage late = ConvertProbe::frameAt(m_plain, 1.5);
        const QImage early = ConvertProbe::frameAt(m_plain, 0.5);
        QVERIFY(!late.isNull() && !early.isNull());
        const ConvertProbe::Reading batch
            = ConvertProbe::read({ { m_plain, 1.5 }, { m_plain, 0.5 } }, { m_plain });
        QCOMPARE(batch.frames.size(), 2);
        QCOMPARE(batch.frames[0], late);
        QCOMPARE(batch.frames[1], early);
        // value(0) gives an empty vector if the batch holds no sound, so the comparison fails in
        // place of an index assertion.
        QCOMPARE(batch.sounds.value(0), ConvertProbe::samples(m_plain));
        // The pictures and sound read in initTestCase.
        QCOMPARE(m_plainFrames.value(1.5), late);
        QCOMPARE(m_plainFrames.value(0.5), early);
        QCOMPARE(batch.sounds.value(0), m_plainSound);

        // A file of random bytes as the sound input: the picture asked for in the same batch must
        // still arrive, and the sound keeps its entry in the list.
        const QString bad = TestEnv::fixture("random_bytes.mp4");
        const ConvertProbe::Reading mixed = ConvertProbe::read({ { m_plain, 1.5 } }, { bad });
        QCOMPARE(mixed.frames.size(), 1);
        QCOMPARE(mixed.frames[0], late);
        QCOMPARE(mixed.sounds.size(), 1);
        QCOMPARE(mixed.sounds[0], ConvertProbe::samples(bad));
    }

    void cropToQuadrant()
    {
        const QString path = out("crop");
        QVERIFY(convert(m_quad, path, [](void* c) {
            // The arguments are x, y, width and height as fractions: the 64 x 48 area from (64,
            // 0), which is the green quadrant.
            NcSetVideoCrop_ConvertConfig(c, 0.5, 0, 0.5, 0.5);
        }).completed);
        const QImage img = frameAt(path, 1);
        QCOMPARE(img.size(), QSize(64, 48));
        // Leaves out two pixels at the border, where lossy coding can mix in the neighbouring
        // quadrants' colours.
        const QColor c = mean(img, img.rect().adjusted(2, 2, -2, -2));
        QVERIFY2(near(c, 0, 255, 0), qPrintable(describe(c)));
    }

    void rotateAndMirror_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("mirror");
        QTest::addColumn<QColor>("topLeft");
        QTest::addColumn<QColor>("topRight");
        // A clockwise turn: the bottom left quadrant, blue, moves to the top left, and red moves
        // from the top left to the top right.
        QTest::newRow("90") << 90 << 0 << QColor(0, 0, 255) << QColor(255, 0, 0);
        // Fixes the order of the two edits: turned first, then mirrored left to right. Mirrored
        // first and then turned, the top left would be white.
        QTest::newRow("90 mirrored") << 90 << 1 << QColor(255, 0, 0) << QColor(0, 0, 255);
        QTest::newRow("180") << 180 << 0 << QColor(255, 255, 255) << QColor(0, 0, 255);
        QTest::newRow("270") << 270 << 0 << QColor(0, 255, 0) << QColor(255, 255, 255);
        QTest::newRow("mirror only") << 0 << 1 << QColor(0, 255, 0) << QColor(255, 0, 0);
    }

    void rotateAndMirror()
    {
        QFETCH(int, rotation);
        QFETCH(int, mirror);
        QFETCH(QColor, topLeft);
        QFETCH(QColor, topRight);
        const QString path = out("rotate");
        QVERIFY(convert(m_quad, path, [=](void* c) {
            NcSetVideoRotate_ConvertConfig(c, rotation);
            NcSetVideoMirror_ConvertConfig(c, mirror);
        }).completed);
        const QImage img = frameAt(path, 1);
        // 90 and 270 leave a remainder of 90 and swap width and height; 0 and 180 leave 0 and keep
        // them.
        QCOMPARE(img.size(), rotation % 180 ? QSize(96, 128) : QSize(128, 96));
        const QColor tl = mean(img, QRect(4, 4, 8, 8));
        // Columns width - 12 to width - 5, the same four pixels from the edge as on the left.
        const QColor tr = mean(img, QRect(img.width() - 12, 4, 8, 8));
        QVERIFY2(near(tl, topLeft.red(), topLeft.green(), topLeft.blue()), qPrintable(describe(tl)));
        QVERIFY2(near(tr, topRight.red(), topRight.green(), topRight.blue()), qPrintable(describe(tr)));
    }

    void aspectPadOrStretch()
    {
        // 4:3 to 16:9: padded with yellow at the sides, or stretched.
        const QString padded = out("pad");
        QVERIFY(convert(m_quad, padded, [](void* c) {
            // At a height of 96, 16:9 asks for a width of 170.67, and the output is 170, an even
            // number. The picture's 128 columns leave about 21 on either side for the bars.
            NcSetVideoAspectRatio_ConvertConfig(c, 16, 9);
            // The colour is ARGB, opaque yellow here. The literal does not fit a signed int, so it
            // is written unsigned and cast.
            NcSetVideoPadAndColor_ConvertConfig(c, 1, int(0xffffff00u));
        }).completed);
        QImage img = frameAt(padded, 1);
        QCOMPARE(img.size(), QSize(170, 96));
        QColor side = mean(img, QRect(2, 30, 16, 30));
        QVERIFY2(near(side, 255, 255, 0), qPrintable(describe(side)));
        // Starts at column 26, past the bar of about 21 columns, so it samples the red quadrant
        // itself.
        QColor inner = mean(img, QRect(26, 4, 20, 20));
        QVERIFY2(near(inner, 255, 0, 0), qPrintable(describe(inner)));

        const QString stretched = out("stretch");
        QVERIFY(convert(m_quad, stretched, [](void* c) {
            NcSetVideoAspectRatio_ConvertConfig(c, 16, 9);
            NcSetVideoPadAndColor_ConvertConfig(c, 0, int(0xffffff00u));
        }).completed);
        img = frameAt(stretched, 1);
        QCOMPARE(img.size(), QSize(170, 96));
        // The strip that was yellow when padded is red now, because the stretched picture begins
        // at column 0.
        side = mean(img, QRect(2, 4, 16, 20));
        QVERIFY2(near(side, 255, 0, 0), qPrintable(describe(side)));
    }

    void colour()
    {
        const double before = luma(plainAt(1));
        const QString bright = out("bright");
        QVERIFY(convert(m_quad, bright, [](void* c) { NcSetVideoYOffset_ConvertConfig(c, 50); }).completed);
        const double after = luma(frameAt(bright, 1));
        // The white quadrant has no room to get brighter, so the mean grey rises by less than a
        // flat picture's would; the bound is set well under the offset of 50.
        QVERIFY2(after > before + 25, qPrintable(QString("%1 -> %2").arg(before).arg(after)));

        const QString grey = out("grey");
        QVERIFY(convert(m_quad, grey, [](void* c) { NcSetVideoSaturation_ConvertConfig(c, 0); }).completed);
        const QColor c = mean(frameAt(grey, 1), QRect(4, 4, 20, 20)); // was red
        // Without saturation the three channels agree. How bright the grey is does not matter
        // here.
        QVERIFY2(qAbs(c.red() - c.green()) < 12 && qAbs(c.green() - c.blue()) < 12, qPrintable(describe(c)));
    }

    // Colour edits change the picture, never the bars around it: those of the output frame (the 4:3
    // picture pillarboxed in 256 x 144) and those of a padded aspect ratio (16:9 of the 128 x 96 picture).
    // The bars' colour (0x406080) moves under every edit, were they edited.
    void colourLeavesTheBars_data()
    {
        QTest::addColumn<bool>("frameBars");
        QTest::addColumn<Configure>("edit");
        const QVector<QPair<const char*, Configure>> edits {
            { "brightness up", [](void* c) { NcSetVideoYOffset_ConvertConfig(c, 100); } },
            { "brightness down", [](void* c) { NcSetVideoYOffset_ConvertConfig(c, -100); } },
            { "contrast", [](void* c) { NcSetVideoContrast_ConvertConfig(c, 250); } },
            { "saturation", [](void* c) { NcSetVideoSaturation_ConvertConfig(c, 0); } },
            { "hue", [](void* c) { NcSetVideoHue_ConvertConfig(c, 120); } },
        };
        // Two kinds of bars times five edits give ten rows, with tags such as "frame, brightness
        // up".
        for (bool frameBars : { true, false }) {
            for (const auto& e : edits) {
                QTest::newRow(qPrintable(QString("%1, %2").arg(frameBars ? "frame" : "aspect", e.first)))
                    << frameBars << e.second;
            }
        }
    }

    void colourLeavesTheBars()
    {
        QFETCH(bool, frameBars);
        QFETCH(Configure, edit);
        const auto bars = [frameBars](void* c) {
            NcSetVideoPadAndColor_ConvertConfig(c, 1, int(0xff406080u));
            if (frameBars)
                NcSetVideoSize_ConvertConfig(c, 256, 144);
            else
                NcSetVideoAspectRatio_ConvertConfig(c, 16, 9);
        };
        // The unedited conversion, once for each kind of bars.
        const QString plain = m_dir.filePath(frameBars ? "bars_plain_frame.mp4" : "bars_plain_aspect.mp4");
        if (!QFileInfo::exists(plain))
            QVERIFY(convert(m_quad, plain, bars).completed);
        const QString edited = out("bars_edited");
        QVERIFY(convert(m_quad, edited, [&](void* c) {
            // The same bar settings as in the plain file, so the edit is the one thing that
            // differs between the two conversions.
            bars(c);
            edit(c);
        }).completed);
        const QVector<QImage> frames = ConvertProbe::read({ { plain, 1 }, { edited, 1 } }).frames;
        QCOMPARE(frames.size(), 2);
        const QImage& before = frames[0];
        const QImage& after = frames[1];
        QCOMPARE(after.size(), before.size());
        // Frame: the picture is 192 x 144 from x 32. Aspect: 128 x 96 in 170 x 96, from x 20 (its
        // width rounded to even). Well inside the left bar, and inside the red quadrant.
        const QRect bar = frameBars ? QRect(6, 30, 18, 84) : QRect(3, 20, 12, 56);
        const QRect red = frameBars ? QRect(48, 12, 64, 48) : QRect(30, 8, 44, 32);
        const QColor barBefore = mean(before, bar), barAfter = mean(after, bar);
        // The tolerance is 8 instead of 24: the bar has to match (64, 96, 128) closely, or a
        // slight edit of the bars would go unnoticed.
        QVERIFY2(near(barBefore, 0x40, 0x60, 0x80, 8), qPrintable(describe(barBefore)));
        QVERIFY2(near(barAfter, 0x40, 0x60, 0x80, 8), qPrintable(describe(barAfter)));
        const QColor redBefore = mean(before, red), redAfter = mean(after, red);
        QVERIFY2(near(redBefore, 255, 0, 0), qPrintable(describe(redBefore)));
        // Shows that the edit took effect at all. One channel more than 40 levels away from red is
        // enough, since the five edits move different channels.
        QVERIFY2(!near(redAfter, 255, 0, 0, 40), qPrintable(describe(redAfter)));
    }

    void imageOverlay()
    {
        // Half-transparent red on the white quadrant, 16 x 16 at (96, 72).
        const QString path = out("overlay");
        const QString red = TestEnv::fixture("edit_red.png");
        // Alpha 128 of 255 is about 0.502. Red over white leaves red at 255 and brings green and
        // blue to 255 * 0.498, about 127.
        QVERIFY(convert(m_quad, path, [&](void* c) { image(c, 0, red, 0.75, 0.75, 128, 0); }).completed);
        const QImage img = frameAt(path, 1);
        const QImage plain = plainAt(1);
        const QColor inside = mean(img, QRect(100, 76, 8, 8));
        QVERIFY2(near(inside, 255, 127, 127), qPrintable(describe(inside)));
        // Nothing changes outside the image's box.
        int changed = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                // Skips the box from (96, 72) to (111, 87) with a margin of two pixels, because
                // coding blurs the image's edge into its surroundings.
                if (x >= 94 && x < 114 && y >= 70 && y < 90)
                    continue;
                const QRgb a = img.pixel(x, y), b = plain.pixel(x, y);
                // Sums the differences of the three channels, so a shift in hue that leaves the
                // grey level alone still counts.
                if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 40)
                    ++changed;
            }
        }
        QCOMPARE(changed, 0);
    }

    void screenBlend()
    {
        // Screen of red over blue gives magenta; over white it stays white.
        const QString path = out("screen");
        const QString red = TestEnv::fixture("edit_red.png");
        QVERIFY(convert(m_quad, path, [&](void* c) {
            // Lands at (16, 60), inside the blue quadrant. Screen gives 1 - (1 - a)(1 - b) per
            // channel, so (255, 0, 0) with (0, 0, 255) becomes (255, 0, 255); the normal mix at
            // this alpha would give plain red.
            image(c, 1, red, 0.125, 0.625, 255, 1);
            // Slot 2 exists because image() has set the count to 3. Its alpha is not set here, so
            // it stays at its default.
            NcSetWatermarkIndex_ConvertConfig(c, 2);
            NcSetWatermarkImageFile_ConvertConfig(c, red.toUtf8().constData());
            NcSetWatermarkImagePosition_ConvertConfig(c, 0.75, 0.625);
            NcSetWatermarkImageMixMode_ConvertConfig(c, 1);
        }).completed);
        const QImage img = frameAt(path, 1);
        const QColor blue = mean(img, QRect(20, 64, 8, 8));
        QVERIFY2(near(blue, 255, 0, 255, 30), qPrintable(describe(blue)));
        const QColor white = mean(img, QRect(100, 64, 8, 8));
        QVERIFY2(near(white, 255, 255, 255), qPrintable(describe(white)));
    }

    // The halves picture (red | blue) laid over the green quadrant at a quarter of the picture's size.
    void imageGeometry_data()
    {
        // With no further setting, the image's box runs from (64, 0) to (95, 23): red in columns
        // 64 to 79, blue in 80 to 95. The sample points stay a few pixels off these borders.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("left half") << "" << QPoint(70, 12) << QColor(255, 0, 0);
        QTest::newRow("right half") << "" << QPoint(90, 12) << QColor(0, 0, 255);
        QTest::newRow("outside the box") << "" << QPoint(100, 12) << QColor(0, 255, 0);
        QTest::newRow("below the box") << "" << QPoint(80, 30) << QColor(0, 255, 0);
        QTest::newRow("mirrored") << "mirror" << QPoint(70, 12) << QColor(0, 0, 255);
        // The crop keeps the red half and stretches it over the whole box, so the right side that
        // was blue turns red.
        QTest::newRow("cropped to its left half") << "crop" << QPoint(90, 12) << QColor(255, 0, 0);
        // Where the mask hides the image, the green quadrant below shows through.
        QTest::newRow("masked right half") << "mask" << QPoint(90, 12) << QColor(0, 255, 0);
        QTest::newRow("masked left half") << "mask" << QPoint(70, 12) << QColor(255, 0, 0);
        // The turn is clockwise and brings the image's left half to the top.
        QTest::newRow("turned 90: red on top") << "angle" << QPoint(80, 4) << QColor(255, 0, 0);
        QTest::newRow("turned 90: blue below") << "angle" << QPoint(80, 21) << QColor(0, 0, 255);
        // The box grows from its top left corner to 64 x 48, columns 64 to 127 and rows 0 to 47.
        // Grown about its centre it would end at column 111 and miss this point.
        QTest::newRow("scaled 200 %") << "scale" << QPoint(120, 40) << QColor(0, 0, 255);
    }

    void imageGeometry()
    {
        QFETCH(QString, setting);
        QFETCH(QPoint, at);
        QFETCH(QColor, expected);
        const QString path = out("geometry");
        const QString halves = TestEnv::fixture("edit_halves.png");
        const QString mask = TestEnv::fixture("edit_mask.png");
        QVERIFY(convert(m_quad, path, [&](void* c) {
            image(c, 0, halves, 0.5, 0, 255, 0);
            NcSetWatermarkImageSize_ConvertConfig(c, 0.25, 0.25);
            if (setting == "mirror")
                NcSetWatermarkImageMirror_ConvertConfig(c, 1);
            else if (setting == "crop")
                NcSetWatermarkImageCrop_ConvertConfig(c, 0, 0, 0.5, 1);
            else if (setting == "mask")
                NcSetWatermarkImageMaskFile_ConvertConfig(c, mask.toUtf8().constData());
            else if (setting == "angle")
                NcSetWatermarkImageAngle_ConvertConfig(c, 90);
            else if (setting == "scale")
                NcSetWatermarkImageScale_ConvertConfig(c, 200, 200);
        }).completed);
        const QImage img = frameAt(path, 1);
        // A 3 x 3 patch centred on the point evens out single-pixel coding noise.
        const QColor got = mean(img, QRect(at - QPoint(1, 1), QSize(3, 3)));
        QVERIFY2(near(got, expected.red(), expected.green(), expected.blue(), 40), qPrintable(describe(got)));
    }

    // A GIF of red then blue, 0.1 s each: repeating, or keeping its last picture.
    void animatedOverlay()
    {
        const QString gif = TestEnv::fixture("edit_blink.gif");
        QVector<QPair<QString, double>> times;
        // Also fixes the order of the frames read below: the repeating file gives frames 0 and 1,
        // the other one frames 2 and 3.
        for (int loop : { 1, 0 }) {
            const QString path = out(QString("blink_%1").arg(loop));
            QVERIFY(convert(m_quad, path, [&](void* c) {
                image(c, 0, gif, 0.75, 0.75, 255, 0);
                NcSetWatermarkImageLoop_ConvertConfig(c, loop);
            }).completed);
            // One cycle lasts 0.2 s. 1.04 s is 0.04 s into a cycle, the red picture, and 1.12 s is
            // 0.12 s into it, the blue one. Without repetition the GIF has ended long before, and
            // both times show blue.
            times << qMakePair(path, 1.04) << qMakePair(path, 1.12);
        }
        const QVector<QImage> frames = ConvertProbe::read(times).frames;
        for (int loop : { 1, 0 }) {
            const int at = loop ? 0 : 2;
            const QColor first = mean(frames[at], QRect(100, 76, 8, 8));
            const QColor second = mean(frames[at + 1], QRect(100, 76, 8, 8));
            if (loop) {
                QVERIFY2(near(first, 255, 0, 0, 40), qPrintable(describe(first)));
                QVERIFY2(near(second, 0, 0, 255, 40), qPrintable(describe(second)));
            } else {
                QVERIFY2(near(first, 0, 0, 255, 40), qPrintable(describe(first)));
                QVERIFY2(near(second, 0, 0, 255, 40), qPrintable(describe(second)));
            }
        }
    }

    void textOverlay()
    {
        const QString path = out("text");
        QVERIFY(convert(m_quad, path, [](void* c) {
            NcSetWatermarkIndex_ConvertConfig(c, 0);
            // Braces and \N have a meaning in ASS subtitle markup. The checks below ask for the
            // place and the least size of what is drawn, not for its glyphs.
            NcSetWatermarkText_ConvertConfig(c, "Wxy{\\N}");
            NcSetWatermarkTextPosition_ConvertConfig(c, 0.55, 0.55);
            NcSetWatermarkTextSize_ConvertConfig(c, 40);
            // Opaque black on the white quadrant gives the strongest grey difference for the
            // search below.
            NcSetWatermarkTextColor_ConvertConfig(c, int(0xff000000u));
            // No such family is installed, so this also requires that text is still drawn when the
            // font cannot be found.
            NcSetWatermarkTextFont_ConvertConfig(c, "@No Such Family Anywhere");
            NcSetWatermarkTextBold_ConvertConfig(c, 1);
            NcSetWatermarkTextUnderline_ConvertConfig(c, 1);
        }).completed);
        const QImage img = frameAt(path, 1);
        const QImage plain = plainAt(1);
        QRect box;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb a = img.pixel(x, y), b = plain.pixel(x, y);
                // Grows the bounding box by one pixel at a time. Uniting with the null rectangle
                // gives the pixel itself, so the first hit starts the box.
                if (qAbs(qGray(a) - qGray(b)) > 40)
                    box |= QRect(x, y, 1, 1);
            }
        }
        // The text starts at (70, 53) and runs right and down from there only.
        QVERIFY(!box.isEmpty());
        // Four pixels of slack up and to the left of the start point, for blurred glyph edges.
        QVERIFY2(
            box.left() >= 66 && box.top() >= 49, qPrintable(QString("%1,%2").arg(box.left()).arg(box.top())));
        QVERIFY2(box.width() >= 20 && box.height() >= 10,
            qPrintable(QString("%1x%2").arg(box.width()).arg(box.height())));
    }

    // A text of the effect slot under or over the watermark's opaque image that covers the quadrant.
    void textLayer()
    {
        const QString red = TestEnv::fixture("edit_red.png");
        QVector<QPair<QString, double>> times;
        for (int topmost : { 0, 1 }) {
            const QString path = out(QString("layer_%1").arg(topmost));
            QVERIFY(convert(m_quad, path, [&](void* c) {
                image(c, 0, red, 0.5, 0.5, 255, 0);
                // Half the size from (64, 48) covers the white quadrant with red, so no white is
                // left behind the text.
                NcSetWatermarkImageSize_ConvertConfig(c, 0.5, 0.5);
                NcSetWatermarkIndex_ConvertConfig(c, 1);
                NcSetWatermarkText_ConvertConfig(c, "WWW");
                NcSetWatermarkTextPosition_ConvertConfig(c, 0.55, 0.55);
                NcSetWatermarkTextSize_ConvertConfig(c, 40);
                NcSetWatermarkTextColor_ConvertConfig(c, int(0xff000000u));
                NcSetWatermarkTextLayerTopmost_ConvertConfig(c, topmost);
            }).completed);
            times << qMakePair(path, 1.0);
        }
        const QVector<QImage> frames = ConvertProbe::read(times).frames;
        // The setting doubles as the index, since the files were made in the order 0, 1.
        for (int topmost : { 0, 1 }) {
            const QImage& img = frames[topmost];
            int dark = 0;
            // Red has a grey of 87 and black text one near 0, so below 40 counts text only. The
            // blue quadrant has a grey of 39 and would count as well, which is why the search
            // starts at column 66, two past the border.
            for (int y = 50; y < 96; ++y)
                for (int x = 66; x < 128; ++x)
                    dark += qGray(img.pixel(x, y)) < 40;
            if (topmost)
                QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
            else
                QCOMPARE(dark, 0);
        }
    }

    void burnedSubtitle()
    {
        const QString path = out("subtitle");
        const QString srt = TestEnv::fixture("edit_cue.srt");
        QVERIFY(convert(m_quad, path, [&](void* c) {
            NcSetSubtlFile_ConvertConfig(c, srt.toUtf8().constData());
            NcSetSubtlTextSize_ConvertConfig(c, 60);
        }).completed);
        // Bottom by default; alignment 16 puts the cue at the top, 32 in the middle.
        QStringList aligned;
        for (int align : { 16, 32 }) {
            aligned << out(QString("subtitle_%1").arg(align));
            QVERIFY(convert(m_quad, aligned.last(), [&](void* c) {
                NcSetSubtlFile_ConvertConfig(c, srt.toUtf8().constData());
                NcSetSubtlTextSize_ConvertConfig(c, 60);
                NcSetSubtlTextAlign_ConvertConfig(c, align);
            }).completed);
        }
        // The delay moves the cue: 1 s later it is not shown at 1.5 s yet.
        const QString late = out("subtitle_late");
        QVERIFY(convert(m_quad, late, [&](void* c) {
            NcSetSubtlFile_ConvertConfig(c, srt.toUtf8().constData());
            NcSetSubtlTextSize_ConvertConfig(c, 60);
            // In microseconds, like the start and length of a range.
            NcSetSubtlDelay_ConvertConfig(c, 1000000);
        }).completed);
        // Frames 0 and 1 are the default placement without and with the cue, 2 is the cue at the
        // top, 3 in the middle and 4 the delayed one. The checks below go by these positions.
        const QVector<QImage> frames = ConvertProbe::read(
            { { path, 0.5 }, { path, 1.5 }, { aligned[0], 1.5 }, { aligned[1], 1.5 },
                { late, 1.5 } }).frames;
        // Before the cue the picture must match the plain conversion, so the subtitle leaves no
        // trace outside its time.
        QCOMPARE(differs(frames[0], plainAt(0.5)), 0);
        QVERIFY(differs(frames[1], plainAt(1.5)) > 20);
        // Gives the bounding box of what the cue changed against the plain picture at 1.5 s; it is
        // null if nothing did.
        auto rows = [&](const QImage& a) {
            const QImage b = plainAt(1.5);
            QRect box;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 60)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        // Row 48 is half the height of 96, so the default cue lies entirely in the lower half.
        QVERIFY(rows(frames[1]).top() > 48);
        for (int i = 0; i < 2; ++i) {
            const QRect box = rows(frames[2 + i]);
            if (i == 0)
                QVERIFY2(box.bottom() < 48, qPrintable(QString::number(box.bottom())));
            else
                QVERIFY2(box.top() < 48 && box.bottom() > 48,
                    qPrintable(QString("%1 %2").arg(box.top()).arg(box.bottom())));
            // Column 64 is the middle of the width: both alignments keep the cue centred from left
            // to right.
            QVERIFY2(qAbs(box.center().x() - 64) < 8, qPrintable(QString::number(box.center().x())));
        }
        QCOMPARE(differs(frames[4], plainAt(1.5)), 0);
    }

    // The other text side-car kinds, each with one cue from 1 s to 2 s.
    void sideCarKinds_data()
    {
        QTest::addColumn<QString>("file");
        // The kind is both the file's suffix and the row's tag, so the outputs are named
        // sidecar_ass.mp4 and so on.
        for (const char* kind : { "ass", "vtt", "smi", "lrc", "sub" })
            QTest::newRow(kind) << TestEnv::fixture(QString("edit_cue.") + kind);
    }

    void sideCarKinds()
    {
        QFETCH(QString, file);
        const QString path = out("sidecar");
        QVERIFY(convert(m_quad, path, [&](void* c) {
            NcSetSubtlFile_ConvertConfig(c, file.toUtf8().constData());
            NcSetSubtlTextSize_ConvertConfig(c, 40);
        }).completed);
        const QVector<QImage> frames = ConvertProbe::read({ { path, 0.5 }, { path, 1.5 } }).frames;
        QCOMPARE(differs(frames[0], plainAt(0.5)), 0);
        QVERIFY(differs(frames[1], plainAt(1.5)) > 20);
    }

    // A subtitle track of the source, in a range that starts at 2.5 s: its cue at 3 s shows 0.5 s in.
    void burnedSubtitleTrack()
    {
        const QString source = TestEnv::fixture("multi_audio_subs.mkv");
        const QString plain = out("track_plain");
        const QString burned = out("track_burned");
        // The same range without the subtitle. m_plain cannot serve for comparison here, since the
        // source is a different file.
        QVERIFY(convert(source, plain, {}, false, 2500000, 1500000).completed);
        QVERIFY(convert(
            source, burned,
            [](void* c) {
                NcSetSubtlIndex_ConvertConfig(c, 0);
                NcSetSubtlTextSize_ConvertConfig(c, 30);
            },
            false, 2500000, 1500000)
                    .completed);
        // Output time is source time less 2.5 s: 0.2 s is 2.7 s, before the cue, and 1.0 s is 3.5
        // s, while it shows.
        const QVector<QImage> frames
            = ConvertProbe::read({ { burned, 0.2 }, { plain, 0.2 }, { burned, 1.0 }, { plain, 1.0 } }).frames;
        // Both files were encoded on their own, so a few stray pixels are allowed, with the
        // threshold raised to 80.
        const int early = differs(frames[0], frames[1], 80);
        const int shown = differs(frames[2], frames[3], 80);
        QVERIFY2(early < 5, qPrintable(QString::number(early)));
        QVERIFY2(shown > 50, qPrintable(QString::number(shown)));
    }

    void volumeHalves()
    {
        const QString path = out("volume");
        QVERIFY(convert(m_quad, path, [](void* c) { NcSetAudioVolume_ConvertConfig(c, 50); }).completed);
        // Half the amplitude is 20 * log10(0.5) = -6.02 dB, compared over the whole sound and not
        // for one tone.
        const double change = dB(rms(samples(path)) / rms(m_plainSound));
        QVERIFY2(qAbs(change + 6.02) <= 0.5, qPrintable(QString::number(change)));
    }

    void speedDoubles()
    {
        const QString path = out("speed");
        QVERIFY(convert(m_quad, path, [](void* c) { NcChangeSpeed_ConvertConfig(c, 200); }).completed);
        const QJsonObject probe = FfprobeReader::probe(path);
        const double video = streamSeconds(probe, "video");
        const double audio = streamSeconds(probe, "audio");
        QVERIFY2(qAbs(video - 1.0) < 0.1, qPrintable(QString::number(video)));
        QVERIFY2(qAbs(audio - 1.0) < 0.1, qPrintable(QString::number(audio)));
        // Sound and picture must also agree with each other, more tightly than each has to match 1
        // s.
        QVERIFY2(qAbs(audio - video) < 0.08, qPrintable(QString("%1 %2").arg(video).arg(audio)));
        // The tones keep their pitch.
        const QVector<float> s = samples(path);
        // Had the sound been sped up by plain resampling, the 1 kHz tone would have moved to 2 kHz
        // and be missing here.
        QVERIFY(qAbs(dB(tone(s, 1000) / tone(m_plainSound, 1000))) < 2);
    }

    void rateChangesPitchNotLength()
    {
        const QString path = out("rate");
        QVERIFY(convert(m_quad, path, [](void* c) { NcSetAudioRate_ConvertConfig(c, 150); }).completed);
        const QVector<float> s = samples(path);
        // The length stays at the source's 2 s, unlike with NcChangeSpeed_ConvertConfig.
        QVERIFY2(qAbs(streamSeconds(FfprobeReader::probe(path), "audio") - 2.0) < 0.1, "length kept");
        // 1 kHz becomes 1.5 kHz.
        QVERIFY(tone(s, 1500) > 4 * tone(s, 1000));
    }

    void equaliser()
    {
        const QString path = out("eq");
        QVERIFY(convert(m_quad, path, [](void* c) {
            // One band: centre frequency in Hz and gain in dB, with the number of bands as the
            // last argument.
            const double f[] = { 1000 };
            const double g[] = { 12 };
            NcSetAudioEqualize_ConvertConfig(c, f, g, 1);
        }).completed);
        const QVector<float> s = samples(path);
        const double at1k = dB(tone(s, 1000) / tone(m_plainSound, 1000));
        const double at5k = dB(tone(s, 5000) / tone(m_plainSound, 5000));
        // Asks for 9 of the 12 dB, as the encoder and the filter's shape may take some. The 5 kHz
        // tone must stay where it was, which shows that the band is narrow.
        QVERIFY2(at1k > 9, qPrintable(QString::number(at1k)));
        QVERIFY2(qAbs(at5k) < 1.5, qPrintable(QString::number(at5k)));
    }

    void backgroundMusic_data()
    {
        QTest::addColumn<int>("weight");
        QTest::newRow("music only") << 100;
        QTest::newRow("source only") << 0;
        QTest::newRow("half") << 50;
    }

    void backgroundMusic()
    {
        QFETCH(int, weight);
        const QString path = out("music");
        const QString music = TestEnv::fixture("audio.wav"); // 440 Hz
        QVERIFY(convert(m_quad, path, [&](void* c) {
            NcSetAudioBackgroundIndex_ConvertConfig(c, 0);
            NcSetAudioBackgroundFile_ConvertConfig(c, music.toUtf8().constData());
            NcSetAudioBackgroundWeight_ConvertConfig(c, weight);
        }).completed);
        const QVector<float> s = samples(path);
        const double source = dB(tone(s, 1000) / tone(m_plainSound, 1000));
        const double tune = tone(s, 440);
        // The weight is the music's share in percent and the source gets the rest. At 100 the 1
        // kHz tone is gone, at 0 the 440 Hz tone is, and at 50 the source is halved, which is
        // -6.02 dB.
        if (weight == 100) {
            QVERIFY2(source < -30, qPrintable(QString::number(source)));
            QVERIFY(tune > 0.05);
        } else if (weight == 0) {
            QVERIFY2(qAbs(source) < 0.5, qPrintable(QString::number(source)));
            QVERIFY(tune < 0.002);
        } else {
            QVERIFY2(qAbs(source + 6.02) < 1, qPrintable(QString::number(source)));
            QVERIFY(tune > 0.025);
        }
    }

    // The volume turns the source down, the music's own volume the music: at 50 % each, as the audio tab
    // writes them, both sound 6 dB lower than at 100 %, keeping their balance.
    void volumeWithMusic()
    {
        const QString music = TestEnv::fixture("audio.wav"); // 440 Hz
        // Returns the result instead of checking it inside, because QVERIFY leaves a function with
        // a plain return and so does not fit one that returns bool.
        const auto mixed = [&](const QString& name, int volume) {
            const QString path = out(name);
            return convert(m_quad, path, [&](void* c) {
                NcSetAudioVolume_ConvertConfig(c, volume);
                NcSetAudioBackgroundIndex_ConvertConfig(c, 0);
                NcSetAudioBackgroundFile_ConvertConfig(c, music.toUtf8().constData());
                NcSetAudioBackgroundWeight_ConvertConfig(c, 50);
                NcSetAudioBackgroundVolume_ConvertConfig(c, volume);
            }).completed;
        };
        QVERIFY(mixed("music_full", 100));
        QVERIFY(mixed("music_half", 50));
        // Outside a data row out() gives the same path for the same name, so the files can be
        // named again here.
        const ConvertProbe::Reading sounds = ConvertProbe::read({}, { out("music_full"), out("music_half") });
        const QVector<float> full = sounds.sounds[0];
        const QVector<float> half = sounds.sounds[1];
        // Empty sound would make the ratios below 0 / 0, so it is ruled out first.
        QVERIFY(!full.isEmpty() && !half.isEmpty());
        const double source = dB(tone(half, 1000) / tone(full, 1000));
        const double tune = dB(tone(half, 440) / tone(full, 440));
        QVERIFY2(qAbs(source + 6.02) < 1, qPrintable(QString("source %1 dB").arg(source)));
        QVERIFY2(qAbs(tune + 6.02) < 1, qPrintable(QString("music %1 dB").arg(tune)));
    }

    // Music shown from 1 s of the source, in a segment that starts at 0.5 s: silent for its first half
    // second, then the music alone (weight 100).
    void musicShowTime()
    {
        const QString path = out("music_show");
        const QString music = TestEnv::fixture("audio.wav");
        QVERIFY(convert(
            m_quad, path,
            [&](void* c) {
                NcSetAudioBackgroundFile_ConvertConfig(c, music.toUtf8().constData());
                NcSetAudioBackgroundWeight_ConvertConfig(c, 100);
                // The show time counts on the source's clock in microseconds. 1 s less the
                // segment's start at 0.5 s puts the music 0.5 s into the output.
                NcSetAudioBackgroundShowTime_ConvertConfig(c, 1000000, 0);
            },
            false, 500000, 1500000)
                    .completed);
        const QVector<float> s = samples(path);
        QVERIFY(s.size() > 44100);
        // Position and length in samples at 44100 Hz. Both windows keep at least 0.1 s away from
        // the change at 0.5 s, and tone() then uses the middle three fifths of each.
        const QVector<float> before = s.mid(4410, 13230); // 0.1 .. 0.4 s
        const QVector<float> after = s.mid(30870, 22050); // 0.7 .. 1.2 s
        // The first window has to hold the source's 1 kHz tone at more than ten times the level of
        // the music's 440 Hz; the second asks for the reverse.
        QVERIFY2(tone(before, 1000) > 10 * tone(before, 440), "source before the music");
        QVERIFY2(tone(after, 440) > 10 * tone(after, 1000), "music after its start");
    }

    void mergerApplies()
    {
        const QString path = out("merged");
        void* config = NcCreate_ConvertConfig();
        h264Aac(config);
        NcSetVideoCrop_ConvertConfig(config, 0, 0.5, 0.5, 0.5); // blue quadrant
        void* merger = NcCreate_Merger(-1);
        // The config is given here for the output and again with each task below. It is released
        // after the merger, so it outlives its uses.
        QCOMPARE(NcOpen_Merger(merger, path.toUtf8().constData(), "mp4", config), 1);
        QCOMPARE(NcStart_Merger(merger), 1);
        for (int i = 0; i < 2; ++i) {
            // Tasks are added after the start, and each one is waited for before the next is
            // added.
            QCOMPARE(NcAddTask_Merger(merger, m_quad.toUtf8().constData(), 0, 0, config), 1);
            QVERIFY(ConvertProbe::wait(merger, true).completed);
        }
        NcStop_Merger(merger);
        NcClose_Merger(merger);
        NcRelease_Merger(merger);
        NcRelease_ConvertConfig(config);
        // Each copy lasts 2 s, so 3 s lies in the second one and shows that the crop also reached
        // the task after the first.
        const QImage img = frameAt(path, 3);
        QCOMPARE(img.size(), QSize(64, 48));
        const QColor c = mean(img, img.rect().adjusted(2, 2, -2, -2));
        QVERIFY2(near(c, 0, 0, 255), qPrintable(describe(c)));
    }

    void losslessIgnoresEdits()
    {
        const QString path = out("lossless");
        QVERIFY(convert(
            m_quad, path,
            [](void* c) {
                NcSetVideoCrop_ConvertConfig(c, 0.5, 0, 0.5, 0.5);
                NcSetVideoRotate_ConvertConfig(c, 90);
                // An encoding conversion is refused for a missing image, as the rows of refused()
                // show. Here it must complete, so the setting is passed over.
                NcSetWatermarkImageFile_ConvertConfig(c, "/no/such/image.png");
            },
            true)
                    .completed);
        // The crop would give 64 x 48 and the turn 96 x 128; the source's own size shows that
        // neither was applied.
        QCOMPARE(frameAt(path, 1).size(), QSize(128, 96));
    }

    // Settings that cannot be carried out stop the conversion and leave no file.
    void refused_data()
    {
        // Each row is written as "kind:value". For a crop the value is x, y, width and height,
        // separated by commas.
        QTest::addColumn<QString>("what");
        QTest::newRow("missing image") << "image:/no/such/file.png";
        QTest::newRow("corrupt image") << "image:" + TestEnv::fixture("random_bytes.mp4");
        QTest::newRow("empty image") << "image:" + TestEnv::fixture("zero_bytes.mp4");
        QTest::newRow("missing mask") << "mask:/no/such/mask.png";
        QTest::newRow("missing subtitle") << "subtitle:/no/such/file.srt";
        QTest::newRow("corrupt subtitle") << "subtitle:" + TestEnv::fixture("random_bytes.mp4");
        QTest::newRow("missing music") << "music:/no/such/file.mp3";
        QTest::newRow("corrupt music") << "music:" + TestEnv::fixture("random_bytes.mp4");
        QTest::newRow("crop zero width") << "crop:0,0,0,1";
        QTest::newRow("crop outside") << "crop:1.5,0,0.5,0.5";
        QTest::newRow("crop negative") << "crop:-0.2,0,0.5,0.5";
        QTest::newRow("crop not a number") << "crop:nan,0,0.5,0.5";
    }

    void refused()
    {
        QFETCH(QString, what);
        const QString kind = what.section(':', 0, 0);
        // Takes everything after the first colon, so a path that contains colons itself stays
        // whole.
        const QString value = what.section(':', 1);
        const QString path = out("refused");
        const ConvertProbe::Conversion r = convert(m_quad, path, [&](void* c) {
            // A named copy keeps the bytes alive for the calls below that take their pointer.
            const QByteArray v = value.toUtf8();
            if (kind == "image" || kind == "mask") {
                NcSetWatermarkIndex_ConvertConfig(c, 0);
                NcSetWatermarkImageFile_ConvertConfig(c,
                    kind == "image" ? v.constData() : TestEnv::fixture("edit_red.png").toUtf8().constData());
                if (kind == "mask")
                    NcSetWatermarkImageMaskFile_ConvertConfig(c, v.constData());
            } else if (kind == "subtitle") {
                NcSetSubtlFile_ConvertConfig(c, v.constData());
            } else if (kind == "music") {
                NcSetAudioBackgroundFile_ConvertConfig(c, v.constData());
            } else {
                const QStringList p = value.split(',');
                NcSetVideoCrop_ConvertConfig(
                    c, p[0].toDouble(), p[1].toDouble(), p[2].toDouble(), p[3].toDouble());
            }
        });
        // Refused before the start: no start was reported, but exactly one stop, so a caller
        // waiting for the end is still told.
        QCOMPARE(r.started, 0);
        QCOMPARE(r.stopped, 1);
        // The path carries the row's tag, so a file found here could not be left over from another
        // row.
        QVERIFY(!QFileInfo::exists(path));
    }

    // Values out of range are clamped: the output shows the nearest valid value.
    void clamped()
    {
        const QString path = out("clamped");
        const QString red = TestEnv::fixture("edit_red.png");
        QVERIFY(convert(m_quad, path, [&](void* c) {
            image(c, 0, red, 0.75, 0.75, 999, 0); // alpha past opaque
            NcSetAudioVolume_ConvertConfig(c, 500); // past 200 %
            QVector<double> f(5000, 1000.0), g(5000, 0.25); // far too many bands: 32 are used
            NcSetAudioEqualize_ConvertConfig(c, f.constData(), g.constData(), f.size());
            // Reaches past the picture but overlaps it, so it is cut down to the full 128 x 96.
            // The crops in refused_data() have no width, start outside or are not numbers, and
            // those stop the conversion.
            NcSetVideoCrop_ConvertConfig(c, 0, 0, 5, 5); // cut to the picture
            NcSetWatermarkIndex_ConvertConfig(c, 1);
            NcSetWatermarkText_ConvertConfig(c, ""); // an empty text draws nothing
        }).completed);
        const ConvertProbe::Reading read = ConvertProbe::read({ { path, 1 } }, { path });
        const QImage img = read.frames[0];
        QCOMPARE(img.size(), QSize(128, 96));
        const QColor c = mean(img, QRect(100, 76, 8, 8));
        QVERIFY2(near(c, 255, 0, 0), qPrintable(describe(c)));
        const QVector<float> s = read.sounds[0];
        // 200 % and 32 bands of +0.25 dB at 1 kHz: the 5 kHz tone only doubles.
        const double at5k = dB(tone(s, 5000) / tone(m_plainSound, 5000));
        QVERIFY2(qAbs(at5k - 6.02) < 1.5, qPrintable(QString::number(at5k)));
        const double at1k = dB(tone(s, 1000) / tone(m_plainSound, 1000));
        // 200 % gives 6.02 dB and 32 bands of 0.25 dB give 8, together 14.02; the check allows 2
        // dB either way. A different number of bands would show: 16 of them would reach just
        // 10.02.
        QVERIFY2(at1k > 6.02 + 6 && at1k < 6.02 + 10, qPrintable(QString::number(at1k)));
    }

private:
    // The plain conversion's picture at a time, read once where the tests know the time beforehand.
    QImage plainAt(double seconds) const
    {
        // A time that was not stored is decoded from the file on each call, which gives the same
        // picture but takes longer.
        return m_plainFrames.contains(seconds) ? m_plainFrames.value(seconds) : frameAt(m_plain, seconds);
    }

    QString out(const QString& name)
    {
        // Outside a data row the tag is null and the name stays bare: "plain" gives plain.mp4,
        // while "rotate" in the row "90 mirrored" gives rotate_90_mirrored.mp4. The same name used
        // twice within a row gives the same file.
        const QString tag = QString(QTest::currentDataTag()).replace(' ', '_');
        return m_dir.filePath(name + (tag.isEmpty() ? "" : "_" + tag) + ".mp4");
    }

    // Holds the outputs; the directory is removed with its contents when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_quad;
    QString m_plain;
    // Written once in initTestCase() and only read afterwards, so the order of the tests does not
    // matter to it.
    QVector<float> m_plainSound;
    QMap<double, QImage> m_plainFrames;
};

// Runs on a QCoreApplication, so no display is needed; QImage and QColor work without a GUI
// application. The moc output is included below because the class with Q_OBJECT is defined in a
// source file.
QTEST_GUILESS_MAIN(tst_NcEditGraph)
#include "tst_NcEditGraph.moc"
