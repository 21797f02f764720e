/*
 * Compares the pictures and frames the library takes from fixture files with what ffmpeg decodes
 * from the same files. The ffmpeg references are decoded in one batch before the first test and
 * kept in a shared map keyed by fixture and options; a test looks its reference up there and falls
 * back on a single decode when the key is unknown. The library's side goes through a small owner
 * of the native handle, which turns the returned bytes into an image. Both images then meet in a
 * mean colour difference, and the bound in each check says how far apart they may be. Other tests
 * read raw frames for plane layout, conversion and lifetime.
 */
#include "NorvaCodec.h"

#include "FfprobeReader.h"
#include "NcFrame.h"
#include "NcInfo.h"
#include "TestEnv.h"

#include <QImage>
#include <QMap>
#include <QVector>
#include <QtEndian>
#include <QtTest/QTest>
#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
}

namespace {
// Mean absolute difference per colour channel, 0 to 255; 255 when the sizes differ.
double difference(const QImage& a, const QImage& b)
{
    // A null b needs no test of its own: its size differs from that of a non-null a. A failed
    // decode thus counts as 255 and fails every upper bound used here.
    if (a.isNull() || a.size() != b.size())
        return 255;
    // One 32-bit layout for both, so that a scan line can be read as QRgb whatever depth the BMP,
    // JPEG or PNG had.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            sum += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col]))
                + qAbs(qBlue(p[col]) - qBlue(q[col]));
        }
    }
    // Two 320 x 240 images that differ by 3 in red alone sum to 230400, and 230400 / (3 * 76800)
    // gives 1.0.
    return sum / (3.0 * x.width() * x.height());
}

// Ties one library handle to a test's scope: created and opened on construction, released on
// destruction. One object stands for one release, so keep it a local and do not copy it.
class Handle
{
public:
    explicit Handle(const QString& name)
        : h(NcCreate_Info(-1))
    {
        // The result is stored for the test to check: a QVERIFY here would leave only the
        // constructor, not the test.
        opened = NcOpen_Info(h, TestEnv::fixture(name).toUtf8().constData()) != 0;
    }
    ~Handle() { NcRelease_Info(h); }

    // The picture of a kind as an image, checking the byte count the library reports.
    QImage picture(quint64 time, unsigned kind, unsigned width = 0, unsigned height = 0)
    {
        unsigned char* bytes = NcGetVideoImage_Info(h, time, kind, width, height, 0);
        if (!bytes)
            return QImage();
        // The size is looked up from the picture's own pointer, so it has to be asked before the
        // bytes are freed.
        const unsigned size = NcGetVideoImageSize_Info(bytes);
        if (kind == 0) {
            // A BMP file: its header carries its own size.
            if (bytes[0] != 'B' || bytes[1] != 'M' || qFromLittleEndian<quint32>(bytes + 2) != size)
                return QImage();
        }
        QImage image;
        // The image decodes into memory of its own, which is why the library's bytes can be freed
        // right after.
        image.loadFromData(bytes, int(size), kind == 0 ? "BMP" : "JPEG");
        NcFreeVideoImage_Info(h, bytes);
        return image;
    }

    void* h;
    bool opened = false;
};

// The bare "-i" line keeps input options apart from output options, so "-ss 3" before the input
// and after it give different keys. With no input options and "-map 0:2" the lines are: name, an
// empty one, -i, -map, 0:2.
QString referenceKey(const QString& name, const QStringList& inputOptions, const QStringList& outputOptions)
{
    return name + '\n' + inputOptions.join('\n') + "\n-i\n" + outputOptions.join('\n');
}

// The fixtures do not change: the reference pictures the tests ask for are decoded together once.
QMap<QString, QImage>& references()
{
    static QMap<QString, QImage> known;
    return known;
}

// A key missing from the batch costs an extra decode, not a wrong answer. A batch picture that
// failed is stored as a null image and comes back as null, without a second try.
QImage reference(const QString& name, const QStringList& inputOptions, const QStringList& outputOptions = {})
{
    const QString key = referenceKey(name, inputOptions, outputOptions);
    if (references().contains(key))
        return references().value(key);
    return FfprobeReader::picture(inputOptions, TestEnv::fixture(name), outputOptions);
}

QStringList select(int number)
{
    // The filter counts frames from 0. The comma is escaped because a plain one would end the
    // filter inside ffmpeg's filter list.
    return { "-vf", QString("select=eq(n\\,%1)").arg(number) };
}
} // namespace

// Qt Test runs initTestCase first and calls a _data slot before the test of the same name. If
// initTestCase fails, the tests do not run.
class tst_NcPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void batchedReferencesAgreeWithSingleOnes();
    void bmpHeaderMatchesItsBytes();
    void picturesMatchFfmpegAtStartMiddleAndPastTheEnd_data();
    void picturesMatchFfmpegAtStartMiddleAndPastTheEnd();
    void scaledToTheAskedSize();
    void pictureFollowsTheProgram();
    void oneFrameAndStillImages();
    void noPictureWithoutVideo();
    void frames();
    void frameReferencesOutliveTheOriginal();
    void bFramePicturesMatchFfmpeg_data();
    void bFramePicturesMatchFfmpeg();
    void pictureSizeChangeMidStream();
};

void tst_NcPicture::initTestCase()
{
    struct Ask
    {
        const char* name;
        QStringList inputOptions;
        QStringList outputOptions;
    };
    // Options must be spelt and ordered exactly as the tests pass them later, since the key is
    // built from their text.
    QVector<Ask> asks {
        { "h264_aac.mp4", {}, {} },
        { "h264_aac.mp4", { "-ss", "5" }, {} },
        { "h264_aac.mp4", { "-ss", "3.2" }, {} },
        { "h264_aac.mp4", {}, select(249) },
        { "multi_audio_subs.mkv", { "-ss", "3" }, {} },
        { "two_programs.ts", {}, QStringList { "-map", "0:0" } + select(50) },
        { "two_programs.ts", {}, { "-map", "0:2" } },
        { "two_programs.ts", {}, { "-map", "0:0" } },
        { "cover.jpg", {}, {} },
        { "cover.png", {}, {} },
        { "pictures_size_change.ts", {}, { "-ss", "3", "-vf", "scale=640:480" } },
        { "pictures_size_change.ts", {}, { "-ss", "3", "-vf", "scale=320:240" } },
        { "pictures_size_change.ts", {}, { "-ss", "1" } },
    };
    // The frames named in the B-frame rows and the successor of each: 101 to 104 need 102 to 105,
    // 197 needs 198, and 1 needs 2.
    for (int number : { 101, 102, 103, 104, 105, 197, 198, 1, 2 })
        asks.append({ "pictures_bframes.mp4", {}, select(number) });
    QVector<FfprobeReader::PictureRequest> requests;
    for (const Ask& a : asks)
        requests.append({ a.inputOptions, TestEnv::fixture(a.name), a.outputOptions });
    const QVector<QImage> images = FfprobeReader::pictures(requests);
    // Answers are matched to requests by position, so the counts must agree before images[i] is
    // read.
    QCOMPARE(images.size(), asks.size());
    for (int i = 0; i < asks.size(); ++i)
        references().insert(
            referenceKey(asks[i].name, asks[i].inputOptions, asks[i].outputOptions), images[i]);
}

// The batch answers as the single runs, also where one of its inputs cannot be read at all.
void tst_NcPicture::batchedReferencesAgreeWithSingleOnes()
{
    QVector<FfprobeReader::PictureRequest> requests {
        { { "-ss", "3.2" }, TestEnv::fixture("h264_aac.mp4"), {} },
        { {}, TestEnv::fixture("two_programs.ts"), { "-map", "0:2" } },
    };
    QVector<QImage> singles;
    for (const FfprobeReader::PictureRequest& r : requests)
        singles.append(FfprobeReader::picture(r.inputOptions, r.path, r.outputOptions));
    // Two null images compare equal, so the comparisons below mean something only once both single
    // runs have decoded.
    QVERIFY(!singles[0].isNull() && !singles[1].isNull());
    QCOMPARE(FfprobeReader::pictures(requests), singles);
    // The ones initTestCase read.
    QCOMPARE(reference("h264_aac.mp4", { "-ss", "3.2" }), singles[0]);
    QCOMPARE(reference("two_programs.ts", {}, { "-map", "0:2" }), singles[1]);

    // The unreadable input goes between the two good ones, so an answer that slipped by one place
    // after the failure would show.
    requests.insert(1, { {}, TestEnv::fixture("random_bytes.mp4"), {} });
    singles.insert(1, FfprobeReader::picture({}, requests[1].path, {}));
    QVERIFY(singles[1].isNull());
    QCOMPARE(FfprobeReader::pictures(requests), singles);
}

void tst_NcPicture::bmpHeaderMatchesItsBytes()
{
    Handle info("h264_aac.mp4");
    unsigned char* bytes = NcGetVideoImage_Info(info.h, 0, 0, 0, 0, 0);
    QVERIFY(bytes);
    const unsigned size = NcGetVideoImageSize_Info(bytes);
    QCOMPARE(qFromLittleEndian<quint32>(bytes + 2), size);
    // Little-endian BMP fields: byte 2 holds the file size, 10 the start of the pixel rows, 18 the
    // width, 22 the height, 28 the bits per pixel and 34 the size of the pixel data.
    const quint32 offset = qFromLittleEndian<quint32>(bytes + 10);
    const qint32 width = qFromLittleEndian<qint32>(bytes + 18);
    const qint32 height = qFromLittleEndian<qint32>(bytes + 22);
    const quint16 bits = qFromLittleEndian<quint16>(bytes + 28);
    QCOMPARE(width, 320);
    QCOMPARE(height, 240);
    QCOMPARE(bits, quint16(24));
    // Header plus rows padded to four bytes fill the file exactly.
    QCOMPARE(size, offset + quint32(((width * 3 + 3) & ~3) * height));
    // At 320 pixels a row takes 960 bytes, already a multiple of four, so the pixel data is 960 *
    // 240 = 230400 bytes.
    QCOMPARE(qFromLittleEndian<quint32>(bytes + 34), size - offset);
    QCOMPARE(NcFreeVideoImage_Info(info.h, bytes), 1);
}

void tst_NcPicture::picturesMatchFfmpegAtStartMiddleAndPastTheEnd_data()
{
    QTest::addColumn<QString>("name");
    // Library times are in microseconds, ffmpeg's -ss in seconds: 5000000 pairs with "5".
    QTest::addColumn<quint64>("time");
    QTest::addColumn<QStringList>("inputOptions");
    QTest::addColumn<QStringList>("outputOptions");
    QTest::newRow("mp4 start") << "h264_aac.mp4" << quint64(0) << QStringList() << QStringList();
    QTest::newRow("mp4 middle") << "h264_aac.mp4" << quint64(5000000) << QStringList { "-ss", "5" }
                                << QStringList();
    // 3.21 s falls after the frame at 3.2 s; that frame is still the one due, not the next.
    QTest::newRow("mp4 between frames")
        << "h264_aac.mp4" << quint64(3210000) << QStringList { "-ss", "3.2" } << QStringList();
    // A time beyond the end has to give frame 249, not an empty result.
    QTest::newRow("mp4 past the end") << "h264_aac.mp4" << quint64(60000000) << QStringList()
                                      << QStringList { "-vf", "select=eq(n\\,249)" };
    QTest::newRow("mkv middle") << "multi_audio_subs.mkv" << quint64(3000000) << QStringList { "-ss", "3" }
                                << QStringList();
    // Seeking by time is not exact in a transport stream, so the reference picture is picked by number.
    QTest::newRow("ts middle") << "two_programs.ts" << quint64(2000000) << QStringList()
                               << QStringList { "-map", "0:0", "-vf", "select=eq(n\\,50)" };
}

void tst_NcPicture::picturesMatchFfmpegAtStartMiddleAndPastTheEnd()
{
    QFETCH(QString, name);
    QFETCH(quint64, time);
    QFETCH(QStringList, inputOptions);
    QFETCH(QStringList, outputOptions);
    const QImage expected = reference(name, inputOptions, outputOptions);
    QVERIFY(!expected.isNull());
    Handle info(name);
    QVERIFY(info.opened);
    for (unsigned kind : { 0u, 1u }) {
        const QImage ours = info.picture(time, kind);
        QVERIFY(!ours.isNull());
        const double diff = difference(ours, expected);
        // Only colour conversion and JPEG coding separate the two; another frame is much further away.
        QVERIFY2(diff < (kind == 0 ? 2.0 : 4.0), qPrintable(QString::number(diff)));
    }
    // The neighbouring frame is told apart at this threshold.
    const quint64 other = time >= 1000000 ? std::min<quint64>(time, 9000000) - 1000000 : time + 1000000;
    // The other time is one second away and kept inside the clip: 0 becomes 1 s, 5 s becomes 4 s,
    // and 60 s is first cut to 9 s and becomes 8 s. Without the cut, 59 s would also lie past the
    // end and give the same picture.
    QVERIFY(difference(info.picture(other, 0), expected) > 4.0);
}

void tst_NcPicture::scaledToTheAskedSize()
{
    Handle info("h264_aac.mp4");
    const QImage source = info.picture(2000000, 0);
    QCOMPARE(source.size(), QSize(320, 240));
    // With both sides given the size is taken as asked, even though 2:1 is not the source's shape.
    QCOMPARE(info.picture(2000000, 1, 100, 50).size(), QSize(100, 50));
    // A side of 0 follows from the other by the source's shape: 160 * 240 / 320 = 120, and below
    // 60 * 320 / 240 = 80.
    QCOMPARE(info.picture(2000000, 0, 160, 0).size(), QSize(160, 120));
    QCOMPARE(info.picture(2000000, 1, 0, 60).size(), QSize(80, 60));
    const QImage scaled = info.picture(2000000, 0, 640, 480);
    QCOMPARE(scaled.size(), QSize(640, 480));
    // Scaling up and back down softens edges, hence a wider bound than for an unscaled BMP.
    QVERIFY(
        difference(scaled.scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), source) < 6.0);
}

void tst_NcPicture::pictureFollowsTheProgram()
{
    Handle info("two_programs.ts");
    QVERIFY(NcSetProgrIndex_Info(info.h, 1) != 0);
    const QImage bars = reference("two_programs.ts", {}, { "-map", "0:2" });
    const QImage pattern = reference("two_programs.ts", {}, { "-map", "0:0" });
    const QImage ours = info.picture(0, 0);
    QVERIFY(difference(ours, bars) < 2.0);
    // Shows that the two programs' pictures really differ, so one from the wrong program could not
    // have passed the check above.
    QVERIFY(difference(ours, pattern) > 10.0);
}

void tst_NcPicture::oneFrameAndStillImages()
{
    Handle one("one_frame.mp4");
    const QImage first = one.picture(0, 0);
    QVERIFY(!first.isNull());
    // 5 s lies past the only frame, which has to come back again.
    QVERIFY(difference(one.picture(5000000, 0), first) < 0.01);

    for (const char* name : { "cover.jpg", "cover.png" }) {
        Handle still(name);
        QVERIFY(still.opened);
        QCOMPARE(NcHasVideo_Info(still.h), 1);
        const QImage ours = still.picture(0, 0);
        const QImage expected = reference(name, {});
        const double diff = difference(ours, expected);
        QVERIFY2(diff < 3.0, qPrintable(QString::number(diff)));
    }
}

void tst_NcPicture::noPictureWithoutVideo()
{
    Handle audio("audio_tags.mp3");
    QCOMPARE(NcHasVideo_Info(audio.h), 0);
    // Called directly, because Handle::picture returns a null image both for no bytes and for
    // bytes it cannot read.
    QVERIFY(NcGetVideoImage_Info(audio.h, 0, 1, 0, 0, 0) == nullptr);
    Handle video("h264_aac.mp4");
    // An index of -1 deselects the video stream: the call itself succeeds, and asking for a
    // picture then gives null.
    QVERIFY(NcSetVideoIndex_Info(video.h, unsigned(-1)) != 0);
    QVERIFY(NcGetVideoImage_Info(video.h, 0, 1, 0, 0, 0) == nullptr);
}

void tst_NcPicture::frames()
{
    Handle info("h264_aac.mp4");
    const QImage bmp = info.picture(4000000, 0);
    // The handle is an NcInfo behind the C interface. The decoded frame belongs to the caller, who
    // frees it with av_frame_free.
    AVFrame* decoded = static_cast<NcInfo*>(info.h)->decodeFrameAt(4000000);
    QVERIFY(decoded);

    void* yuv = NcFrame::create(decoded, 0);
    void* bgra = NcFrame::create(decoded, 30);
    // A format number that cannot be made is answered with null. Formats 0 and 30 give the planar
    // and the packed frame checked below.
    QVERIFY(NcFrame::create(decoded, 12) == nullptr);
    av_frame_free(&decoded);
    QVERIFY(yuv && bgra);

    QCOMPARE(NcGetVideoFormat_Frame(yuv), 0);
    QCOMPARE(NcGetVideoWidth_Frame(yuv), 320);
    QCOMPARE(NcGetVideoHeight_Frame(yuv), 240);
    // Strides are checked as lower bounds because rows may carry padding. The chroma planes are
    // half as wide: 320 / 2 = 160.
    QVERIFY(NcGetVideoStride_Frame(yuv, 0) >= 320);
    QVERIFY(NcGetVideoStride_Frame(yuv, 1) >= 160);
    QVERIFY(NcGetVideoStride_Frame(yuv, 2) >= 160);
    for (unsigned plane = 0; plane < 3; ++plane)
        QVERIFY(NcGetVideoData_Frame(yuv, plane) != nullptr);
    // Asking for a plane the format does not have gives stride 0 and a null pointer.
    QCOMPARE(NcGetVideoStride_Frame(yuv, 3), 0);
    QVERIFY(NcGetVideoData_Frame(yuv, 3) == nullptr);

    QCOMPARE(NcGetVideoFormat_Frame(bgra), 30);
    QVERIFY(NcGetVideoStride_Frame(bgra, 0) >= 320 * 4);
    QCOMPARE(NcGetVideoStride_Frame(bgra, 1), 0);
    QVERIFY(NcGetVideoData_Frame(bgra, 1) == nullptr);
    // The packed picture is the same picture as the BMP of that time.
    const QImage packed(
        NcGetVideoData_Frame(bgra, 0), 320, 240, NcGetVideoStride_Frame(bgra, 0), QImage::Format_ARGB32);
    // The image only wraps the frame's memory, so bgra must stay unreleased until the luma loop
    // below has read it.
    QVERIFY(difference(packed, bmp) < 2.0);
    // The planar picture's luma is the packed picture's BT.601 luma (limited range).
    double lumaDifference = 0;
    for (int y = 0; y < 240; ++y) {
        // Rows are stepped by stride, not by width, to skip any padding.
        const uchar* luma = NcGetVideoData_Frame(yuv, 0) + y * NcGetVideoStride_Frame(yuv, 0);
        const QRgb* rgb = reinterpret_cast<const QRgb*>(packed.constScanLine(y));
        for (int x = 0; x < 320; ++x) {
            // White gives 16 + 219 = 235 and black 16, the ends of the limited range.
            const double expected
                = 16 + (65.481 * qRed(rgb[x]) + 128.553 * qGreen(rgb[x]) + 24.966 * qBlue(rgb[x])) / 255.0;
            lumaDifference += qAbs(luma[x] - expected);
        }
    }
    QVERIFY2(lumaDifference / (320 * 240) < 2.0, qPrintable(QString::number(lumaDifference / (320 * 240))));

    QCOMPARE(NcRelease_Frame(yuv), 1);
    QCOMPARE(NcRelease_Frame(bgra), 1);

    // A frame without a picture still answers: format -1, width 0, no data and no reference to
    // take, while its release reports success.
    void* empty = NcCreate_Frame();
    QCOMPARE(NcGetVideoFormat_Frame(empty), -1);
    QCOMPARE(NcGetVideoWidth_Frame(empty), 0);
    QVERIFY(NcGetVideoData_Frame(empty, 0) == nullptr);
    QVERIFY(NcReference_Frame(empty) == nullptr);
    QCOMPARE(NcRelease_Frame(empty), 1);
}

void tst_NcPicture::frameReferencesOutliveTheOriginal()
{
    Handle info("h264_aac.mp4");
    AVFrame* decoded = static_cast<NcInfo*>(info.h)->decodeFrameAt(0);
    QVERIFY(decoded);
    void* original = NcFrame::create(decoded, 30);
    av_frame_free(&decoded);
    // A deep copy of the whole plane, padding included, taken while the original still holds it.
    const QByteArray before(reinterpret_cast<const char*>(NcGetVideoData_Frame(original, 0)),
        NcGetVideoStride_Frame(original, 0) * 240);
    void* kept = NcReference_Frame(original);
    QVERIFY(kept && kept != original);
    QCOMPARE(NcRelease_Frame(original), 1);
    QCOMPARE(NcGetVideoFormat_Frame(original), -1);
    QCOMPARE(NcGetVideoFormat_Frame(kept), 30);
    const QByteArray after(
        reinterpret_cast<const char*>(NcGetVideoData_Frame(kept, 0)), NcGetVideoStride_Frame(kept, 0) * 240);
    // The second copy was read after the original's release, so equal bytes show that the
    // reference keeps the pixels alive.
    QVERIFY(before == after);
    QCOMPARE(NcRelease_Frame(kept), 1);
}

void tst_NcPicture::bFramePicturesMatchFfmpeg_data()
{
    // One key frame in 8 s, then B B B P: the middle B-frame is a reference, its neighbours are not.
    // Each picture has its own brightness, so a neighbouring picture is told apart.
    QTest::addColumn<int>("number");
    // Frames are 40 ms apart, so frame n starts at n * 40000: 101 gives 4040000.
    QTest::addColumn<quint64>("time");
    QTest::newRow("B, unreferenced") << 101 << quint64(4040000);
    QTest::newRow("B, referenced") << 102 << quint64(4080000);
    // Frame 103 starts at 4120000 and 104 at 4160000, so 4135000 falls while 103 is shown.
    QTest::newRow("B, unreferenced, between frames") << 103 << quint64(4135000);
    QTest::newRow("P") << 104 << quint64(4160000);
    QTest::newRow("B near the end") << 197 << quint64(7880000);
    QTest::newRow("B near the start") << 1 << quint64(40000);
}

void tst_NcPicture::bFramePicturesMatchFfmpeg()
{
    QFETCH(int, number);
    QFETCH(quint64, time);
    const QString name = "pictures_bframes.mp4";
    const QImage expected = reference(name, {}, select(number));
    const QImage next = reference(name, {}, select(number + 1));
    QVERIFY(!expected.isNull() && !next.isNull());
    // The next frame is more than 2.5 away and the result must be within 1.0 of the expected one,
    // so a result that passes is at least 1.5 from the next frame.
    QVERIFY(difference(expected, next) > 2.5);
    // A new handle for each row, so no row gains from what an earlier one decoded.
    Handle info(name);
    QVERIFY(info.opened);
    const QImage ours = info.picture(time, 0);
    const double diff = difference(ours, expected);
    QVERIFY2(diff < 1.0, qPrintable(QString::number(diff)));
}

void tst_NcPicture::pictureSizeChangeMidStream()
{
    // 320 x 240 test pattern for 2 s, then 640 x 480 colour bars: the whole new picture is shown, at its
    // own size or scaled to the asked one.
    const QString name = "pictures_size_change.ts";
    // One handle serves all three pictures below, so each has to come out right after a picture of
    // another size.
    Handle info(name);
    QVERIFY(info.opened);
    // ffmpeg keeps its output at the first picture's size unless told otherwise; -ss after the input
    // decodes up to the time exactly.
    const QImage bars = reference(name, {}, { "-ss", "3", "-vf", "scale=640:480" });
    QCOMPARE(bars.size(), QSize(640, 480));
    const QImage whole = info.picture(3000000, 0);
    QCOMPARE(whole.size(), QSize(640, 480));
    QVERIFY2(difference(whole, bars) < 2.0, qPrintable(QString::number(difference(whole, bars))));
    // The asked size equals that of the stream's first part, but the picture due is the later one,
    // scaled down whole.
    const QImage scaled = info.picture(3000000, 0, 320, 240);
    const QImage barsScaled = reference(name, {}, { "-ss", "3", "-vf", "scale=320:240" });
    QVERIFY2(
        difference(scaled, barsScaled) < 4.0, qPrintable(QString::number(difference(scaled, barsScaled))));
    // Back before the change, after a picture of the larger size.
    const QImage pattern = reference(name, {}, { "-ss", "1" });
    const QImage before = info.picture(1000000, 0);
    QCOMPARE(before.size(), QSize(320, 240));
    QVERIFY2(difference(before, pattern) < 2.0, qPrintable(QString::number(difference(before, pattern))));
}

// Makes a main without a GUI application, so the test needs no display. The moc include has to
// come after the class, since Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(tst_NcPicture)
#include "tst_NcPicture.moc"
