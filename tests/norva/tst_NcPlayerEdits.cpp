/*
 * Drives a player handle through its C calls and checks what the setters answer, which samples
 * come out, and when a change appears in them. A callback copies each delivered picture of format
 * 0 into a mutex-guarded list, and the tests read samples back from that list, at fixed spots or
 * against a conversion decoded by ffmpeg. initTestCase has to run first, because it asks for the
 * format the callback accepts. A typical paused test opens a file, sets edits, seeks, refreshes,
 * and only then reads the last picture. The tests that play wait on the picture count with a
 * timeout instead, since pictures then arrive on their own.
 */
#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The player's live edits: its edit setters, and its processed picture against the converter's output
// with the same settings.
namespace {
// Given as the video codec of both conversions made here; the "crf=0" option string set beside it
// only makes sense to an H.264 encoder that knows crf.
constexpr int kH264 = 28;

// The C calls take char pointers, so the fixture's full path becomes UTF-8 bytes. The result is a
// temporary: its constData() lasts to the end of the calling expression, so code that needs the
// path later must keep the QByteArray itself.
QByteArray path(const QString& name)
{
    return TestEnv::fixture(name).toUtf8();
}

// A planar 4:2:0 picture, planes packed without padding.
struct Yuv
{
    // Zero sizes mark the empty picture that Catcher::last() and decodedAt() return when they have
    // nothing to give.
    int width = 0, height = 0;
    // Luma first, then the two chroma planes at half size, rounded up: a picture 5 wide has chroma
    // rows of 3. Without padding, the luma sample at column x of row r is simply at r * width + x,
    // which the tests rely on.
    QByteArray planes[3];
    // Looks at the width and the luma plane only; the chroma planes are filled together with luma
    // by both producers.
    bool valid() const { return width > 0 && !planes[0].isEmpty(); }
};

// Keeps the processed pictures a player delivers.
class Catcher
{
public:
    // Static, so that it can be passed as a plain function pointer; the object travels in the user
    // pointer. That Catcher must therefore stay alive for as long as the handler is set on a
    // player.
    static unsigned callback(void* user, void* frame)
    {
        auto* self = static_cast<Catcher*>(user);
        Yuv y;
        // A picture in another format is dropped without being counted, because the plane layout
        // read below fits 4:2:0 only. A test that waits on the count would then run into its
        // timeout.
        if (NcGetVideoFormat_Frame(frame) != 0)
            return 0;
        y.width = NcGetVideoWidth_Frame(frame);
        y.height = NcGetVideoHeight_Frame(frame);
        for (int p = 0; p < 3; ++p) {
            // Half the luma size rounded up, so an odd last column or row still has its chroma
            // sample: a width of 5 gives (5 + 1) / 2 = 3.
            const int w = p == 0 ? y.width : (y.width + 1) / 2;
            const int h = p == 0 ? y.height : (y.height + 1) / 2;
            // The stride can be larger than the visible width, so the rows are copied one at a
            // time, w bytes from each. Copying the plane as one block would carry the padding
            // along and shift each later row.
            const int stride = NcGetVideoStride_Frame(frame, unsigned(p));
            const unsigned char* data = NcGetVideoData_Frame(frame, unsigned(p));
            for (int r = 0; r < h; ++r)
                y.planes[p].append(reinterpret_cast<const char*>(data + r * stride), w);
        }
        // Taken only after the samples are copied, so a test reading the list never waits for a
        // whole picture copy. The copy also means that nothing kept here points into the player's
        // frame.
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_pictures.push_back(y);
        return 0;
    }
    // Used for polling while a player plays, and as an index: the count read now is the position
    // the next picture will take in all().
    int count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_pictures.size());
    }
    // Returns a copy, so the caller can work on it while further pictures arrive. Before the first
    // picture it is an empty Yuv whose valid() is false; indexing its planes would read out of
    // range.
    Yuv last() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pictures.empty() ? Yuv() : m_pictures.back();
    }
    // A snapshot of the pictures in order of delivery; later ones do not appear in it.
    std::vector<Yuv> all() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pictures;
    }

private:
    // Guards m_pictures between the thread that runs the callback and the test's own thread;
    // mutable because the const readers lock it too.
    mutable std::mutex m_mutex;
    std::vector<Yuv> m_pictures;
};

// Owns one player handle together with the Catcher it delivers to, so a test that leaves early
// through a failed check still releases both. The mutex inside Catcher makes it non-copyable,
// which keeps the handle from being released twice.
class Player
{
public:
    // With width and height left at 0 no output size is asked for: the rotated source then comes
    // out at its own upright 240 x 320. Tests that address single samples pass a size, so that
    // their positions are known.
    explicit Player(const QString& name, unsigned width = 0, unsigned height = 0)
        : h(NcCreate_Player(-1))
    {
        // Set before the open, so a picture delivered from the open onwards already has somewhere
        // to go.
        NcSetVideoFrameHandle_Player(h, &Catcher::callback, &catcher);
        // A constructor has no result to check, so the answer is kept and each test verifies it
        // before going on.
        opened = NcOpenEx_Player(h, path(name).constData(), width, height, 0, 0) != 0;
    }
    ~Player()
    {
        // Stop, close, release, in that order, all while catcher still exists: members are
        // destroyed only after this body has finished, so a picture delivered during the shutdown
        // still finds its list.
        NcStop_Player(h);
        NcClose_Player(h);
        NcRelease_Player(h);
    }
    // Open to the tests, which pass it straight to the C calls. It stays owned here and must not
    // be released by a test.
    void* h;
    bool opened = false;
    Catcher catcher;
};

// The picture ffmpeg decodes at a time of a file, as planar 4:2:0.
Yuv decodedAt(const QString& file, double seconds, int width, int height)
{
    // With -ss in front of -i ffmpeg seeks in the input and then decodes up to the wanted time.
    // One raw picture goes to standard output, in the same plane order as Yuv holds it.
    const QByteArray raw = TestEnv::run("ffmpeg",
        { "-nostdin", "-v", "error", "-ss", QString::number(seconds), "-i", file, "-frames:v", "1", "-pix_fmt",
            "yuv420p", "-f", "rawvideo", "-" });
    Yuv y;
    // For 128 x 96 this gives 12288 luma samples and 64 * 48 = 3072 for each chroma plane, 18432
    // bytes in all.
    const int luma = width * height;
    const int chroma = ((width + 1) / 2) * ((height + 1) / 2);
    // A size mismatch covers a failed run, a time past the end and a file of other dimensions
    // alike. The caller gets an invalid picture and has to check valid(), because compare() finds
    // no difference in empty planes.
    if (raw.size() != luma + 2 * chroma)
        return y;
    y.width = width;
    y.height = height;
    y.planes[0] = raw.left(luma);
    y.planes[1] = raw.mid(luma, chroma);
    y.planes[2] = raw.mid(luma + chroma, chroma);
    return y;
}

// The result of compare(), one entry for each plane. The mean catches a small error spread over
// the picture; the 99th percentile catches a strong error on a small area that the mean would
// hide.
struct Difference
{
    double mean[3] = { 0, 0, 0 };
    int p99[3] = { 0, 0, 0 };
};

// Takes absolute sample differences plane by plane. Only the length both planes share is compared,
// so sizes must be checked beforehand: a missing plane leaves its zeros and looks like a perfect
// match.
Difference compare(const Yuv& a, const Yuv& b)
{
    Difference d;
    for (int p = 0; p < 3; ++p) {
        std::vector<int> diffs;
        const int n = std::min(a.planes[p].size(), b.planes[p].size());
        diffs.reserve(size_t(n));
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            // The samples go through uchar first, as char may be signed and 200 would otherwise be
            // read as -56.
            const int v = std::abs(int(uchar(a.planes[p][i])) - int(uchar(b.planes[p][i])));
            diffs.push_back(v);
            sum += v;
        }
        if (n == 0)
            continue;
        // Sorted, so that a percentile is just a position in the list.
        std::sort(diffs.begin(), diffs.end());
        d.mean[p] = sum / n;
        // For 3072 samples the position is floor(3041.28) = 3041, which leaves 30 larger or equal
        // ones above it. The min keeps the position inside the list.
        d.p99[p] = diffs[size_t(std::min<double>(n - 1, std::floor(0.99 * n)))];
    }
    return d;
}

// Used for the saved comparison pictures only; no check depends on it. It applies the usual
// limited-range BT.601 formula, in which luma 16 becomes black and 235 becomes about 255.
QImage rgb(const Yuv& y)
{
    QImage image(y.width, y.height, QImage::Format_RGB32);
    for (int r = 0; r < y.height; ++r) {
        for (int c = 0; c < y.width; ++c) {
            const double Y = uchar(y.planes[0][r * y.width + c]);
            // Each chroma sample serves a block of 2 x 2 pixels: at column 5 of row 3 in a picture
            // 8 wide, the index is 1 * 4 + 2 = 6.
            const int ci = (r / 2) * ((y.width + 1) / 2) + c / 2;
            const double U = uchar(y.planes[1][ci]) - 128.0, V = uchar(y.planes[2][ci]) - 128.0;
            const double yy = 1.164 * (Y - 16);
            // Limited-range values outside the nominal span, and strong colours, give results
            // below 0 or above 255, which would spill into the neighbouring channels in qRgb.
            auto clip = [](double v) { return int(std::max(0.0, std::min(255.0, v))); };
            image.setPixel(c, r, qRgb(clip(yy + 1.596 * V), clip(yy - 0.392 * U - 0.813 * V), clip(yy + 2.017 * U)));
        }
    }
    return image;
}

// Preview, output and their luma difference (times 8) side by side, for a person to look at.
void savePair(const QString& name, const Yuv& preview, const Yuv& output)
{
    // Relative to the test program, not to the directory it was started from, so the pictures land
    // in the same place either way.
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../../screenshots");
    QDir().mkpath(dir);
    QImage diff(preview.width, preview.height, QImage::Format_RGB32);
    for (int r = 0; r < preview.height; ++r) {
        for (int c = 0; c < preview.width; ++c) {
            const int i = r * preview.width + c;
            // Both pictures are read with the preview's index, so they must have the same size. A
            // difference of 1 shows as grey 8, and from 32 upwards the pixel is fully white.
            const int v = std::min(255, 8 * std::abs(int(uchar(preview.planes[0][i])) - int(uchar(output.planes[0][i]))));
            diff.setPixel(c, r, qRgb(v, v, v));
        }
    }
    // Three pictures and two gaps of 4 pixels: at a width of 128 they start at 0, 132 and 264, and
    // the sheet is 392 wide.
    QImage all(preview.width * 3 + 8, preview.height, QImage::Format_RGB32);
    all.fill(Qt::darkGray);
    QPainter painter(&all);
    painter.drawImage(0, 0, rgb(preview));
    painter.drawImage(preview.width + 4, 0, rgb(output));
    painter.drawImage(2 * preview.width + 8, 0, diff);
    // The painter has to let go of the image before it is saved.
    painter.end();
    all.save(dir + "/preview_output_" + name + ".png");
}

// One setting applied alike to a player (as its _Player call) and a configuration (its _ConvertConfig).
using Apply = std::function<void(void* player, void* config)>;
} // namespace

// Lets QTest keep an Apply in a data column and QFETCH take it out again. It has to stand at
// global scope, since the macro specialises a template of the global namespace.
Q_DECLARE_METATYPE(Apply)

class tst_NcPlayerEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Format 0 is what Catcher::callback accepts. Qt Test runs this function before the other
        // tests, so the players they create come after the choice is made.
        const int yuv = 0;
        QVERIFY(NcSetVideoFrameFormats_Global(&yuv, 1));
    }

    // Setters answer 1 when they take a value and 0 when they refuse it, on a player never opened too.
    void settersTakeOrRefuse_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("expected");
        QTest::newRow("rotate") << "rotate" << 1;
        QTest::newRow("crop inside") << "crop" << 1;
        QTest::newRow("crop of zero width") << "cropZero" << 0;
        QTest::newRow("crop starting outside") << "cropOutside" << 0;
        QTest::newRow("crop not finite") << "cropNan" << 0;
        QTest::newRow("overlay crop not finite") << "imageCropNan" << 0;
        QTest::newRow("missing overlay picture") << "imageMissing" << 0;
        QTest::newRow("corrupt overlay picture") << "imageCorrupt" << 0;
        QTest::newRow("overlay picture") << "image" << 1;
        QTest::newRow("empty mask path: no mask") << "maskEmpty" << 1;
        QTest::newRow("missing mask") << "maskMissing" << 0;
        QTest::newRow("missing subtitle file") << "subtitleMissing" << 0;
        QTest::newRow("subtitle file") << "subtitle" << 1;
        QTest::newRow("missing music") << "musicMissing" << 0;
        QTest::newRow("equaliser without arrays") << "eqNull" << 0;
        QTest::newRow("equaliser cleared") << "eqClear" << 1;
        QTest::newRow("100 kB text") << "hugeText" << 0;
        QTest::newRow("font not installed") << "font" << 1;
        QTest::newRow("image split time") << "split" << 1;
        QTest::newRow("slot past the count") << "slotPast" << 0;
        QTest::newRow("non-ASCII overlay path") << "unicodeImage" << 1;
    }

    // Each row names one call, made on a fresh handle that never opens a file. The refusals
    // therefore have to come from the setter's own look at the value or the file, not from a later
    // failure to draw.
    void settersTakeOrRefuse()
    {
        QFETCH(QString, call);
        QFETCH(int, expected);
        QTemporaryDir dir;
        // Kept as UTF-8 bytes for the C call and turned back into a QString to create the file.
        const QByteArray corrupt = (dir.path() + "/broken.png").toUtf8();
        {
            // The inner block closes the file, which flushes it, before a setter tries to read it.
            // It starts with a genuine PNG signature, so the refusal needs more than a look at the
            // first bytes.
            QFile f(QString::fromUtf8(corrupt));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\x89PNG\r\n\x1a\nnot really");
        }
        // The escapes are the UTF-8 bytes of two non-ASCII characters, one of two bytes and one of
        // three. The copy has the same content as the plain "image" row, so only the path can make
        // a difference.
        const QByteArray unicode = (dir.path() + QString::fromUtf8("/bild \xc3\xa4\xe5\x9b\xbe.png")).toUtf8();
        QVERIFY(QFile::copy(TestEnv::fixture("edit_red.png"), QString::fromUtf8(unicode)));
        void* h = NcCreate_Player(-3);
        QVERIFY(h);
        const double nan = std::nan("");
        // Neither of the two expected answers, so a row whose name matches no branch below fails
        // instead of passing by chance.
        int got = -1;
        // The temporary byte arrays in these branches live until the full call expression ends,
        // long enough for the setter to run.
        if (call == "rotate")
            got = NcSetVideoRotate_Player(h, 90);
        else if (call == "crop")
            got = NcSetVideoCrop_Player(h, 0.1, 0.1, 0.5, 0.5);
        else if (call == "cropZero")
            got = NcSetVideoCrop_Player(h, 0.1, 0.1, 0, 0.5);
        else if (call == "cropOutside")
            got = NcSetVideoCrop_Player(h, 1.2, 0.1, 0.5, 0.5);
        else if (call == "cropNan")
            got = NcSetVideoCrop_Player(h, nan, 0, 1, 1);
        else if (call == "imageCropNan")
            got = NcSetWatermarkImageCrop_Player(h, 0, 0, nan, 1);
        else if (call == "imageMissing")
            got = NcSetWatermarkImageFile_Player(h, "/nonexistent/none.png");
        else if (call == "imageCorrupt")
            got = NcSetWatermarkImageFile_Player(h, corrupt.constData());
        else if (call == "image")
            got = NcSetWatermarkImageFile_Player(h, path("edit_red.png").constData());
        else if (call == "maskEmpty")
            got = NcSetWatermarkImageMaskFile_Player(h, "");
        else if (call == "maskMissing")
            got = NcSetWatermarkImageMaskFile_Player(h, "/nonexistent/mask.png");
        else if (call == "subtitleMissing")
            got = NcSetSubtlFile_Player(h, "/nonexistent/none.srt");
        else if (call == "subtitle")
            got = NcSetSubtlFile_Player(h, path("edit_cue.srt").constData());
        else if (call == "musicMissing")
            got = NcSetAudioBackgroundFile_Player(h, "/nonexistent/none.wav");
        else if (call == "eqNull")
            got = NcSetAudioEqualize_Player(h, nullptr, nullptr, 3);
        else if (call == "eqClear")
            got = NcSetAudioEqualize_Player(h, nullptr, nullptr, 0);
        else if (call == "hugeText")
            got = NcSetWatermarkText_Player(h, QByteArray(100 * 1024, 'x').constData());
        else if (call == "font")
            got = NcSetWatermarkTextFont_Player(h, "No Such Family 12345");
        else if (call == "split")
            got = NcSetWatermarkImageSplitTime_Player(h, 1000000, 2000000);
        else if (call == "slotPast")
            got = NcSetWatermarkIndex_Player(h, 3);
        else if (call == "unicodeImage")
            got = NcSetWatermarkImageFile_Player(h, unicode.constData());
        QCOMPARE(got, expected);
        QCOMPARE(NcRelease_Player(h), 1);
        // A released handle takes nothing.
        QCOMPARE(NcSetVideoRotate_Player(h, 90), 0);
        QCOMPARE(NcSetVideoRotate_Player(nullptr, 90), 0);
    }

    // One handle is kept through the slot and nesting checks because each answer depends on the
    // calls before it; the order of the lines is part of the test.
    void slotsAndBatches()
    {
        void* h = NcCreate_Player(-1);
        // Counts above three count as three: slot 2 is there, slot 3 never.
        QCOMPARE(NcSetVideoWatermarkMaxCount_Player(h, 7), 1);
        QCOMPARE(NcSetWatermarkIndex_Player(h, 2), 1);
        QCOMPARE(NcSetWatermarkIndex_Player(h, 3), 0);
        // After a refused slot the overlay setters refuse too, until a slot is chosen again.
        QCOMPARE(NcSetWatermarkText_Player(h, "x"), 0);
        // These two setters get values that would be fine in a chosen slot, so the 0 can only come
        // from the slot refused above.
        QCOMPARE(NcSetWatermarkImageAlpha_Player(h, 10), 0);
        QCOMPARE(NcEnableWatermarkTextBorder_Player(h, 1), 0);
        QCOMPARE(NcSetVideoHue_Player(h, 10), 1); // not an overlay setter
        // Slot numbers start at 0, so with three slots the valid ones are 0, 1 and 2.
        QCOMPARE(NcSetWatermarkIndex_Player(h, 0), 1);
        QCOMPARE(NcSetWatermarkText_Player(h, "x"), 1);
        // Batches nest; an end without a begin answers 0.
        QCOMPARE(NcEndSettings_Player(h), 0);
        QCOMPARE(NcBeginSettings_Player(h), 1);
        // Two begins need two ends. The first end only returns to the outer batch, and the third
        // finds no batch open.
        QCOMPARE(NcBeginSettings_Player(h), 1);
        QCOMPARE(NcEndSettings_Player(h), 1);
        QCOMPARE(NcEndSettings_Player(h), 1);
        QCOMPARE(NcEndSettings_Player(h), 0);
        // A close ends an open batch.
        Player p("edit_quad.mp4");
        QVERIFY(p.opened);
        QCOMPARE(NcBeginSettings_Player(p.h), 1);
        // The batch begun on the line above is still open here. The handle itself stays valid
        // after the close, which the calls that follow depend on.
        QCOMPARE(NcClose_Player(p.h), 1);
        QCOMPARE(NcEndSettings_Player(p.h), 0);
        // Calls other than edit setters answer 0 on a closed player.
        QCOMPARE(NcRefreshVideoFrame_Player(p.h), 0);
        // Edit settings belong to the handle and not to the open file, so they are still taken;
        // the batch tests further down use this to set edits before an open.
        QCOMPARE(NcSetVideoSaturation_Player(p.h, 50), 1);
        QCOMPARE(NcRelease_Player(h), 1);
    }

    // The processed picture at a time is the converter's picture at that time with the same settings.
    void previewIsOutput_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<Apply>("apply");
        // These byte arrays are locals of the data function, while the lambdas run later in the
        // test function. The lambdas therefore capture them by value.
        const QByteArray red = path("edit_red.png");
        const QByteArray halves = path("edit_halves.png");
        const QByteArray mask = path("edit_mask.png");
        const QByteArray blink = path("edit_blink.gif");
        const QByteArray cue = path("edit_cue.srt");
        QTest::newRow("crop_padded_16x9") << "edit_quad.mp4" << 1.0 << 256 << 144
                                          << Apply([](void* p, void* c) {
                                                 // Exactly one of the two pointers is set by the
                                                 // caller. Both branches have to list the same
                                                 // settings with the same values: one changed on one
                                                 // side only makes the pictures differ and the row
                                                 // fail.
                                                 if (p) {
                                                     NcSetVideoCrop_Player(p, 0.25, 0.25, 0.5, 0.5);
                                                     NcSetVideoAspectRatio_Player(p, 16, 9);
                                                     // The colour is unsigned in the player's call and
                                                     // int in the converter's; the cast keeps the same 32
                                                     // bits, although the value becomes negative.
                                                     NcSetVideoPadAndColor_Player(p, 1, 0xff204060);
                                                 } else {
                                                     NcSetVideoCrop_ConvertConfig(c, 0.25, 0.25, 0.5, 0.5);
                                                     NcSetVideoAspectRatio_ConvertConfig(c, 16, 9);
                                                     NcSetVideoPadAndColor_ConvertConfig(c, 1, int(0xff204060));
                                                 }
                                             });
        // The frame is 96 x 128, upright, so a picture turned by a quarter fits it. A turn and a
        // mirror do not give the same result in either order, so the row also shows that both
        // sides apply them in the same one.
        QTest::newRow("rotate_90_mirror") << "edit_quad.mp4" << 1.0 << 96 << 128 << Apply([](void* p, void* c) {
            if (p) {
                NcSetVideoRotate_Player(p, 90);
                NcSetVideoMirror_Player(p, 1);
            } else {
                NcSetVideoRotate_ConvertConfig(c, 90);
                NcSetVideoMirror_ConvertConfig(c, 1);
            }
        });
        QTest::newRow("negative_hue_brightness")
            << "edit_quad.mp4" << 1.0 << 128 << 96 << Apply([](void* p, void* c) {
                   if (p) {
                       // The player's setter takes unsigned, so -60 arrives as 4294967236 and has
                       // to be understood as a signed value again. The converter's setter takes
                       // int and gets -60 directly.
                       NcSetVideoHue_Player(p, unsigned(-60));
                       NcSetVideoYOffset_Player(p, unsigned(-40));
                       NcSetVideoSaturation_Player(p, 150);
                       NcSetVideoContrast_Player(p, 80);
                   } else {
                       NcSetVideoHue_ConvertConfig(c, -60);
                       NcSetVideoYOffset_ConvertConfig(c, -40);
                       NcSetVideoSaturation_ConvertConfig(c, 150);
                       NcSetVideoContrast_ConvertConfig(c, 80);
                   }
               });
        // Mask, turn, alpha, mix mode, crop and scale are set together on one picture, so their
        // order of application has to agree as well, not just each effect alone.
        QTest::newRow("image_overlay") << "edit_quad.mp4" << 1.0 << 128 << 96
                                       << Apply([halves, mask](void* p, void* c) {
                                              if (p) {
                                                  NcSetWatermarkIndex_Player(p, 0);
                                                  NcSetWatermarkImageFile_Player(p, halves.constData());
                                                  NcSetWatermarkImageMaskFile_Player(p, mask.constData());
                                                  NcSetWatermarkImagePosition_Player(p, 0.3, 0.2);
                                                  NcSetWatermarkImageSize_Player(p, 0.3, 0.3);
                                                  NcSetWatermarkImageAngle_Player(p, 30);
                                                  NcSetWatermarkImageAlpha_Player(p, 200);
                                                  NcSetWatermarkImageMixMode_Player(p, 1);
                                                  NcSetWatermarkImageCrop_Player(p, 0, 0, 0.75, 1);
                                                  NcSetWatermarkImageScale_Player(p, 150, 120);
                                              } else {
                                                  NcSetWatermarkIndex_ConvertConfig(c, 0);
                                                  NcSetWatermarkImageFile_ConvertConfig(c, halves.constData());
                                                  NcSetWatermarkImageMaskFile_ConvertConfig(c, mask.constData());
                                                  NcSetWatermarkImagePosition_ConvertConfig(c, 0.3, 0.2);
                                                  NcSetWatermarkImageSize_ConvertConfig(c, 0.3, 0.3);
                                                  NcSetWatermarkImageAngle_ConvertConfig(c, 30);
                                                  NcSetWatermarkImageAlpha_ConvertConfig(c, 200);
                                                  NcSetWatermarkImageMixMode_ConvertConfig(c, 1);
                                                  NcSetWatermarkImageCrop_ConvertConfig(c, 0, 0, 0.75, 1);
                                                  NcSetWatermarkImageScale_ConvertConfig(c, 150, 120);
                                              }
                                          });
        // Uses slot 1 with slot 0 left empty. The animation has a picture of its own for each
        // moment, so both sides must also agree on how far it has run at 1.0 s.
        QTest::newRow("gif_overlay") << "edit_quad.mp4" << 1.0 << 128 << 96 << Apply([blink](void* p, void* c) {
            if (p) {
                NcSetWatermarkIndex_Player(p, 1);
                NcSetWatermarkImageFile_Player(p, blink.constData());
                NcSetWatermarkImagePosition_Player(p, 0.5, 0.5);
            } else {
                NcSetWatermarkIndex_ConvertConfig(c, 1);
                NcSetWatermarkImageFile_ConvertConfig(c, blink.constData());
                NcSetWatermarkImagePosition_ConvertConfig(c, 0.5, 0.5);
            }
        });
        // The position and the turn are set together, so the two sides have to turn the text about
        // the same point to match.
        QTest::newRow("text") << "edit_quad.mp4" << 1.0 << 256 << 192 << Apply([](void* p, void* c) {
            if (p) {
                NcSetWatermarkIndex_Player(p, 0);
                NcSetWatermarkText_Player(p, "Preview");
                NcSetWatermarkTextSize_Player(p, 60);
                NcSetWatermarkTextOutlineSize_Player(p, 3);
                NcSetWatermarkTextOutlineColor_Player(p, 0xff0000ff);
                NcSetWatermarkTextShadowOffset_Player(p, 4);
                NcSetWatermarkTextAngle_Player(p, 20);
                NcSetWatermarkTextPosition_Player(p, 0.1, 0.3);
            } else {
                NcSetWatermarkIndex_ConvertConfig(c, 0);
                NcSetWatermarkText_ConvertConfig(c, "Preview");
                NcSetWatermarkTextSize_ConvertConfig(c, 60);
                NcSetWatermarkTextOutlineSize_ConvertConfig(c, 3);
                NcSetWatermarkTextOutlineColor_ConvertConfig(c, int(0xff0000ff));
                NcSetWatermarkTextShadowOffset_ConvertConfig(c, 4);
                NcSetWatermarkTextAngle_ConvertConfig(c, 20);
                NcSetWatermarkTextPosition_ConvertConfig(c, 0.1, 0.3);
            }
        });
        QTest::newRow("srt_file") << "edit_quad.mp4" << 1.2 << 256 << 192 << Apply([cue](void* p, void* c) {
            if (p) {
                NcSetSubtlFile_Player(p, cue.constData());
                NcSetSubtlTextSize_Player(p, 40);
            } else {
                NcSetSubtlFile_ConvertConfig(c, cue.constData());
                NcSetSubtlTextSize_ConvertConfig(c, 40);
            }
        });
        QTest::newRow("subtitle_track") << "multi_audio_subs.mkv" << 1.0 << 320 << 240 << Apply([](void* p, void* c) {
            if (p)
                NcSetSubtlIndex_Player(p, 0);
            else
                NcSetSubtlIndex_ConvertConfig(c, 0);
        });
        QTest::newRow("closed_captions") << "edit_cc.mp4" << 3.0 << 320 << 240 << Apply([](void* p, void* c) {
            if (p)
                NcEnableClosedCaption_Player(p, 1);
            else
                NcEnableClosedCaption_ConvertConfig(c, 1);
        });
        QTest::newRow("rotated_unedited") << "rotated.mp4" << 1.0 << 240 << 320 << Apply([](void*, void*) {});
        // No edit at all, in a frame of another shape: the picture keeps its shape inside bars.
        QTest::newRow("unedited_pillarboxed")
            << "edit_quad.mp4" << 1.0 << 256 << 144 << Apply([](void*, void*) {});
        QTest::newRow("unedited_letterboxed")
            << "edit_quad.mp4" << 1.0 << 128 << 128 << Apply([](void*, void*) {});
        // Combines source edits, an overlay picture, a text and a subtitle file. It fails when the
        // stages are applied in another order, even if each of the rows above passes.
        QTest::newRow("everything") << "edit_quad.mp4" << 1.2 << 256 << 144
                                    << Apply([red, cue](void* p, void* c) {
                                           if (p) {
                                               NcSetVideoCrop_Player(p, 0.1, 0.1, 0.8, 0.8);
                                               NcSetVideoRotate_Player(p, 180);
                                               NcSetVideoHue_Player(p, unsigned(-30));
                                               NcSetVideoSaturation_Player(p, 120);
                                               NcSetWatermarkIndex_Player(p, 0);
                                               NcSetWatermarkImageFile_Player(p, red.constData());
                                               NcSetWatermarkImagePosition_Player(p, 0.6, 0.1);
                                               NcSetWatermarkText_Player(p, "All");
                                               NcSetWatermarkTextSize_Player(p, 40);
                                               NcSetSubtlFile_Player(p, cue.constData());
                                           } else {
                                               NcSetVideoCrop_ConvertConfig(c, 0.1, 0.1, 0.8, 0.8);
                                               NcSetVideoRotate_ConvertConfig(c, 180);
                                               NcSetVideoHue_ConvertConfig(c, -30);
                                               NcSetVideoSaturation_ConvertConfig(c, 120);
                                               NcSetWatermarkIndex_ConvertConfig(c, 0);
                                               NcSetWatermarkImageFile_ConvertConfig(c, red.constData());
                                               NcSetWatermarkImagePosition_ConvertConfig(c, 0.6, 0.1);
                                               NcSetWatermarkText_ConvertConfig(c, "All");
                                               NcSetWatermarkTextSize_ConvertConfig(c, 40);
                                               NcSetSubtlFile_ConvertConfig(c, cue.constData());
                                           }
                                       });
    }

    // Converts first and then shows the same moment in a player, using one Apply for both so the
    // settings cannot drift apart. The picture size is fixed on both sides, which makes a
    // comparison sample by sample possible.
    void previewIsOutput()
    {
        QFETCH(QString, source);
        QFETCH(double, seconds);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(Apply, apply);
        QTemporaryDir dir;
        // Inside the temporary directory, which is removed with its contents when dir goes out of
        // scope, also after a failed check.
        const QString output = dir.path() + "/out.mp4";
        const ConvertProbe::Conversion run
            = ConvertProbe::convert(TestEnv::fixture(source), output, "mp4", false, 0, 0, [&](void* config) {
                  // The output's own settings come first and the row's edits last. The size
                  // matches the one the player is opened with below.
                  NcSetVideoCodec_ConvertConfig(config, kH264);
                  NcSetAudioCodec_ConvertConfig(config, -1);
                  NcSetVideoSize_ConvertConfig(config, width, height);
                  NcSetVideoQuality_ConvertConfig(config, 2);
                  // crf 0 is x264's lossless mode (qp 0) for 8-bit pictures; the string overrides the quality's crf.
                  NcSetOptionString_ConvertConfig(config, "crf=0");
                  apply(nullptr, config);
              });
        QVERIFY2(run.completed, qPrintable(source));
        const Yuv converted = decodedAt(output, seconds, width, height);
        // Needed before the comparison, since compare() reports zero difference for an empty
        // picture.
        QVERIFY(converted.valid());

        Player p(source, unsigned(width), unsigned(height));
        QVERIFY(p.opened);
        // Set after the open and before the seek, so the refresh further down has the complete
        // settings to work with.
        apply(p.h, nullptr);
        // Seeks take microseconds: 1.2 s becomes 1200000.
        QCOMPARE(NcSeek_Player(p.h, quint64(seconds * 1e6)), 1);
        // The picture is read right after this call, so the test depends on the refresh having
        // delivered it by the time it returns.
        QCOMPARE(NcRefreshVideoFrame_Player(p.h), 1);
        const Yuv preview = p.catcher.last();
        // Also catches the case of no picture, whose width is 0. Both sizes must be confirmed
        // before savePair(), which reads the two pictures with one index.
        QCOMPARE(preview.width, width);
        QCOMPARE(preview.height, height);
        savePair(QTest::currentDataTag(), preview, converted);
        const Difference d = compare(preview, converted);
        qInfo("%s: mean %.3f %.3f %.3f, p99 %d %d %d", QTest::currentDataTag(), d.mean[0], d.mean[1], d.mean[2],
            d.p99[0], d.p99[1], d.p99[2]);
        // Both sides run the same graph on the same decoded pictures and the output is lossless, so the
        // pictures are equal (measured: 0 everywhere); the limits leave one step of rounding on a few
        // samples, no more: a filter left out, a shifted overlay or another frame fails them.
        for (int plane = 0; plane < 3; ++plane) {
            // On a luma plane of 128 x 96 a mean of 0.1 allows a summed difference of about 1228
            // over 12288 samples.
            QVERIFY2(d.mean[plane] <= 0.1 && d.p99[plane] <= 1,
                qPrintable(QString("plane %1: mean %2, p99 %3").arg(plane).arg(d.mean[plane]).arg(d.p99[plane])));
        }
    }

    // Overlays show from their start to their end, source times; end 0 is the source's end.
    void overlaysShowInTheirTimes_data()
    {
        QTest::addColumn<bool>("text");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("end");
        QTest::addColumn<QVector<int>>("shownAtTenths"); // 1 shown, 0 not, at 0.2 s, 1.0 s, 1.8 s
        QTest::newRow("image 0.5 s to 1.5 s") << false << quint64(500000) << quint64(1500000) << QVector<int> { 0, 1, 0 };
        QTest::newRow("image from 1.5 s") << false << quint64(1500000) << quint64(0) << QVector<int> { 0, 0, 1 };
        QTest::newRow("image always") << false << quint64(0) << quint64(0) << QVector<int> { 1, 1, 1 };
        QTest::newRow("text 0.5 s to 1.5 s") << true << quint64(500000) << quint64(1500000) << QVector<int> { 0, 1, 0 };
        QTest::newRow("text from 1.5 s") << true << quint64(1500000) << quint64(0) << QVector<int> { 0, 0, 1 };
    }

    // One player goes through all three times with one set of settings, so the overlay has to
    // appear and disappear by the clock alone, without a setter in between.
    void overlaysShowInTheirTimes()
    {
        QFETCH(bool, text);
        QFETCH(quint64, start);
        QFETCH(quint64, end);
        QFETCH(QVector<int>, shownAtTenths);
        Player p("edit_quad.mp4", 128, 96);
        QVERIFY(p.opened);
        // The overlay setters below act on the chosen slot.
        NcSetWatermarkIndex_Player(p.h, 0);
        if (text) {
            // A block of text over the white quadrant: its black outline darkens it.
            QCOMPARE(NcSetWatermarkText_Player(p.h, "\xe2\x96\x88\xe2\x96\x88"), 1);
            // Large enough for the two block characters, starting at 0.55, to cover the sample at
            // 0.75 in both directions.
            NcSetWatermarkTextSize_Player(p.h, 200);
            NcSetWatermarkTextColor_Player(p.h, 0xff000000);
            NcSetWatermarkTextPosition_Player(p.h, 0.55, 0.55);
            QCOMPARE(NcSetWatermarkTextShowTime_Player(p.h, start, end), 1);
        } else {
            QCOMPARE(NcSetWatermarkImageFile_Player(p.h, path("edit_red.png").constData()), 1);
            // The picture spans 0.6 to 0.9 in both directions, so the sample at 0.75 is its middle
            // and rounding at the edges cannot matter.
            NcSetWatermarkImagePosition_Player(p.h, 0.6, 0.6);
            NcSetWatermarkImageSize_Player(p.h, 0.3, 0.3);
            QCOMPARE(NcSetWatermarkImageShowTime_Player(p.h, start, end), 1);
        }
        // Microseconds. Each is at least 0.3 s away from the limits at 0.5 s and 1.5 s, so the
        // result does not hang on which frame a seek lands on.
        const quint64 times[] = { 200000, 1000000, 1800000 };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(NcSeek_Player(p.h, times[i]), 1);
            QCOMPARE(NcRefreshVideoFrame_Player(p.h), 1);
            const Yuv y = p.catcher.last();
            // The white quadrant's middle: white without the overlay.
            const int luma = uchar(y.planes[0][int(0.75 * y.height) * y.width + int(0.75 * y.width)]);
            // In limited range white has luma 235, pure red about 81 and black 16, so 150
            // separates covered from uncovered. At 128 x 96 the sample is row 72, column 96.
            QVERIFY2((luma < 150) == (shownAtTenths[i] == 1),
                qPrintable(QString("at %1 us: luma %2").arg(times[i]).arg(luma)));
        }
    }

    // Paused inside or outside an overlay's show time, an edit processes the paused picture on a graph
    // built afresh: the overlay shows on it exactly when its time holds, whether the edit was the overlay
    // itself or another one after it.
    void pausedEditKeepsOverlayTimes_data()
    {
        QTest::addColumn<bool>("text");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("end");
        QTest::addColumn<quint64>("pausedAt");
        QTest::addColumn<bool>("shown");
        QTest::newRow("image from 0.5 s, at 1.0 s") << false << quint64(500000) << quint64(0) << quint64(1000000) << true;
        QTest::newRow("image 0.5 s to 1.5 s, at 1.0 s") << false << quint64(500000) << quint64(1500000) << quint64(1000000) << true;
        QTest::newRow("image 0.5 s to 1.5 s, at 1.8 s") << false << quint64(500000) << quint64(1500000) << quint64(1800000) << false;
        QTest::newRow("image from 1.5 s, at 1.0 s") << false << quint64(1500000) << quint64(0) << quint64(1000000) << false;
        QTest::newRow("text from 0.5 s, at 1.0 s") << true << quint64(500000) << quint64(0) << quint64(1000000) << true;
        QTest::newRow("text 0.5 s to 1.5 s, at 1.8 s") << true << quint64(500000) << quint64(1500000) << quint64(1800000) << false;
    }

    // Here the seek comes before the overlay is set, the reverse of overlaysShowInTheirTimes. The
    // picture is already chosen when the edit arrives, so its time has to reach the new graph with
    // it.
    void pausedEditKeepsOverlayTimes()
    {
        QFETCH(bool, text);
        QFETCH(quint64, start);
        QFETCH(quint64, end);
        QFETCH(quint64, pausedAt);
        QFETCH(bool, shown);
        Player p("edit_quad.mp4", 128, 96);
        QVERIFY(p.opened);
        QCOMPARE(NcSeek_Player(p.h, pausedAt), 1);
        NcSetWatermarkIndex_Player(p.h, 0);
        // The overlay's settings go in as one change. Without the batch, an intermediate state,
        // such as the picture without its show time, could be processed.
        NcBeginSettings_Player(p.h);
        if (text) {
            NcSetWatermarkText_Player(p.h, "\xe2\x96\x88\xe2\x96\x88");
            NcSetWatermarkTextSize_Player(p.h, 200);
            NcSetWatermarkTextColor_Player(p.h, 0xff000000);
            NcSetWatermarkTextPosition_Player(p.h, 0.55, 0.55);
            NcSetWatermarkTextShowTime_Player(p.h, start, end);
        } else {
            NcSetWatermarkImageFile_Player(p.h, path("edit_red.png").constData());
            NcSetWatermarkImagePosition_Player(p.h, 0.6, 0.6);
            NcSetWatermarkImageSize_Player(p.h, 0.3, 0.3);
            NcSetWatermarkImageShowTime_Player(p.h, start, end);
        }
        QCOMPARE(NcEndSettings_Player(p.h), 1);
        // The white quadrant's middle: white without the overlay.
        const auto overlaid = [&p] {
            // Reads the newest picture on each call, so the same lambda serves after the edit,
            // after the hue change and after the step.
            const Yuv y = p.catcher.last();
            return uchar(y.planes[0][int(0.75 * y.height) * y.width + int(0.75 * y.width)]) < 150;
        };
        QCOMPARE(NcRefreshVideoFrame_Player(p.h), 1);
        QCOMPARE(overlaid(), shown);
        // Another edit afterwards (a hue turn keeps the white quadrant white) keeps the overlay as it was.
        QCOMPARE(NcSetVideoHue_Player(p.h, 30), 1);
        QCOMPARE(NcRefreshVideoFrame_Player(p.h), 1);
        QCOMPARE(overlaid(), shown);
        // Playing on from there draws the same.
        QCOMPARE(NcFrameStep_Player(p.h, 1), 1);
        QCOMPARE(overlaid(), shown);
    }

    // The preview frames an overlay picture when its slot asks, with the border's alpha; 0 draws none.
    void overlayPictureBorder_data()
    {
        QTest::addColumn<int>("enable");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<bool>("framed");
        QTest::newRow("on, opaque") << 1 << 255 << true;
        QTest::newRow("on, alpha 0") << 1 << 0 << false;
        QTest::newRow("off") << 0 << 255 << false;
    }

    // Reads two samples from the same row, one on the picture's edge and one a little inside. The
    // inner one must stay red in all rows, so a frame that fills the picture would fail as well.
    void overlayPictureBorder()
    {
        QFETCH(int, enable);
        QFETCH(int, alpha);
        QFETCH(bool, framed);
        Player p("edit_quad.mp4", 128, 96);
        QVERIFY(p.opened);
        QCOMPARE(NcSetWatermarkBorderAlpha_Player(p.h, unsigned(alpha)), 1);
        NcSetWatermarkIndex_Player(p.h, 0);
        QCOMPARE(NcSetWatermarkImageFile_Player(p.h, path("edit_red.png").constData()), 1);
        // On 128 x 96 this puts the corner at 76.8, 57.6 and the size at 38.4 x 28.8. Rounded, the
        // left edge is column 77, the top is row 58, and 14 rows further down is about the middle.
        NcSetWatermarkImagePosition_Player(p.h, 0.6, 0.6);
        NcSetWatermarkImageSize_Player(p.h, 0.3, 0.3);
        QCOMPARE(NcEnableWatermarkImageBorder_Player(p.h, enable), 1);
        QCOMPARE(NcRefreshVideoFrame_Player(p.h), 1);
        const Yuv y = p.catcher.last();
        // The picture's left edge (x 77 of 128) halfway down it: red, or the white frame over it.
        const int edge = uchar(y.planes[0][(58 + 14) * y.width + 77]);
        // Three columns in from the edge, past a thin frame line.
        const int inside = uchar(y.planes[0][(58 + 14) * y.width + 80]);
        QVERIFY2(inside < 120, qPrintable(QString::number(inside)));
        QVERIFY2((edge > 200) == framed, qPrintable(QString::number(edge)));
    }

    // The preview frames a text around the box its getters measure (anchor and extent, turned about the
    // anchor with the text), with the border's alpha; alpha 0 or the switch off draw none, and neither
    // does a conversion with the same text.
    void overlayTextBorder_data()
    {
        QTest::addColumn<int>("enable");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("angle");
        QTest::addColumn<bool>("framed");
        for (int angle : { 0, 30 }) {
            const QByteArray a = QByteArray::number(angle);
            QTest::newRow("on, opaque, angle " + a) << 1 << 255 << angle << true;
            QTest::newRow("on, alpha 0, angle " + a) << 1 << 0 << angle << false;
            QTest::newRow("off, opaque, angle " + a) << 0 << 255 << angle << false;
        }
    }

    // Takes the same picture without and with the border and looks only at what changed between
    // them. The changed pixels are then held against the box the getters report, which ties the
    // drawn line to the numbers a program would use for hit testing or dragging.
    void overlayTextBorder()
    {
        QFETCH(int, enable);
        QFETCH(int, alpha);
        QFETCH(int, angle);
        QFETCH(bool, framed);
        constexpr int kWidth = 256, kHeight = 192;
        constexpr double kSeconds = 1.0;
        // Black text without outline or shadow over the red and green quadrants: a white line shows on
        // the text and around it.
        const Apply text = [angle](void* p, void* c) {
            if (p) {
                NcSetWatermarkIndex_Player(p, 0);
                NcSetWatermarkText_Player(p, "Box");
                NcSetWatermarkTextSize_Player(p, 40);
                NcSetWatermarkTextColor_Player(p, 0xff000000);
                NcSetWatermarkTextOutlineSize_Player(p, 0);
                NcSetWatermarkTextShadowOffset_Player(p, 0);
                // On 256 x 192 the anchor falls at about 21.2, 19.4, between pixels, so the line
                // has to round the same way as the measured box.
                NcSetWatermarkTextPosition_Player(p, 0.083, 0.101);
                NcSetWatermarkTextAngle_Player(p, angle);
            } else {
                NcSetWatermarkIndex_ConvertConfig(c, 0);
                NcSetWatermarkText_ConvertConfig(c, "Box");
                NcSetWatermarkTextSize_ConvertConfig(c, 40);
                NcSetWatermarkTextColor_ConvertConfig(c, int(0xff000000));
                NcSetWatermarkTextOutlineSize_ConvertConfig(c, 0);
                NcSetWatermarkTextShadowOffset_ConvertConfig(c, 0);
                NcSetWatermarkTextPosition_ConvertConfig(c, 0.083, 0.101);
                NcSetWatermarkTextAngle_ConvertConfig(c, angle);
            }
        };
        Player p("edit_quad.mp4", kWidth, kHeight);
        QVERIFY(p.opened);
        // Set before the first picture is taken, so that between the two pictures only the switch
        // changes.
        QCOMPARE(NcSetWatermarkBorderAlpha_Player(p.h, unsigned(alpha)), 1);
        text(p.h, nullptr);
        QCOMPARE(NcSeek_Player(p.h, quint64(kSeconds * 1e6)), 1);
        QCOMPARE(NcRefreshVideoFrame_Player(p.h), 1);
        // The reference without a border. It comes from the same handle at the same time, so the
        // text and the source beneath it are identical in both pictures.
        const Yuv plain = p.catcher.last();
        QCOMPARE(plain.width, kWidth);
        QCOMPARE(NcEnableWatermarkTextBorder_Player(p.h, unsigned(enable)), 1);
        QCOMPARE(NcRefreshVideoFrame_Player(p.h), 1);
        const Yuv bordered = p.catcher.last();
        QCOMPARE(bordered.width, kWidth);

        // The measured box in pixels, and a point's distance from its outline, in the box's own turn.
        const double ax = NcGetWatermarkTextPosX_Player(p.h) * kWidth;
        const double ay = NcGetWatermarkTextPosY_Player(p.h) * kHeight;
        const double bw = NcGetWatermarkTextWidth_Player(p.h) * kWidth;
        const double bh = NcGetWatermarkTextHeight_Player(p.h) * kHeight;
        // Keeps out an empty box, for which the outline checks would mean nothing and the share
        // below would be a division by zero samples.
        QVERIFY2(bw > 20 && bh > 10, qPrintable(QString("box %1 x %2").arg(bw).arg(bh)));
        const double turn = angle * M_PI / 180.0;
        const double cs = std::cos(turn), sn = std::sin(turn);
        const auto outlineDistance = [&](double x, double y) {
            const double dx = x - ax, dy = y - ay;
            // Turns the point back by the text's angle about the anchor, so u runs along the box's
            // width and v along its height. At 30 degrees the offset (8.66, 5) becomes u = 10, v =
            // 0.
            const double u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
            // Inside, the nearest of the four sides counts: in a box of 40 x 20 the point (10, 4)
            // is 4 away from the outline.
            if (u >= 0 && u <= bw && v >= 0 && v <= bh)
                return std::min(std::min(u, bw - u), std::min(v, bh - v));
            // Outside, the overshoot is taken in each direction and the two are combined: for the
            // same box the point (-3, 24) gives 3 and 4, so a distance of 5.
            const double ou = std::max(0.0, std::max(-u, u - bw)), ov = std::max(0.0, std::max(-v, v - bh));
            return std::hypot(ou, ov);
        };
        const auto luma = [](const Yuv& y, int x, int r) { return int(uchar(y.planes[0][r * y.width + x])); };
        // Points half a pixel inside the outline, a pixel apart; how many show a brighter pixel near them.
        const auto framedShare = [&](const Yuv& with, const Yuv& without) {
            int samples = 0, lit = 0;
            const auto sample = [&](double u, double v) {
                // The reverse of the turn in outlineDistance: from box coordinates back to picture
                // coordinates.
                const double x = ax + u * cs - v * sn, y = ay + u * sn + v * cs;
                // Starting at 0 means that only brightening counts. A spot that got darker is not
                // taken for a white line.
                int best = 0;
                // Looks at the 3 x 3 pixels around the point, because a turned line seldom passes
                // exactly through a pixel's centre. The bounds check skips those outside the
                // picture.
                for (int r = int(y) - 1; r <= int(y) + 1; ++r)
                    for (int c = int(x) - 1; c <= int(x) + 1; ++c)
                        if (r >= 0 && c >= 0 && r < kHeight && c < kWidth)
                            best = std::max(best, luma(with, c, r) - luma(without, c, r));
                ++samples;
                // A rise of 40 is well above rounding noise, yet low enough for the fainter pixels
                // of an anti-aliased line.
                lit += best >= 40 ? 1 : 0;
            };
            for (double u = 0.5; u < bw; u += 1) {
                sample(u, 0.5);
                sample(u, bh - 0.5);
            }
            for (double v = 0.5; v < bh; v += 1) {
                sample(0.5, v);
                sample(bw - 0.5, v);
            }
            return double(lit) / samples;
        };

        // Without a frame the two pictures must agree byte for byte in all three planes, with no
        // tolerance. These rows end here, so the conversion below runs for the framed rows only.
        if (!framed) {
            for (int plane = 0; plane < 3; ++plane)
                QVERIFY2(bordered.planes[plane] == plain.planes[plane],
                    qPrintable(QString("plane %1").arg(plane)));
            return;
        }
        // Every changed pixel lies on the outline: nothing inside the text's area or elsewhere changed.
        // Upright the line is the box's outermost pixels (centres half a pixel in, measured 0.5); turned,
        // its anti-aliasing reaches a pixel further (measured 1.49). A line a pixel off fails.
        const double reach = angle == 0 ? 1.0 : 1.75;
        int changed = 0;
        double farthest = 0;
        for (int r = 0; r < kHeight; ++r) {
            for (int c = 0; c < kWidth; ++c) {
                // A luma change of up to 3 counts as unchanged, so faint traces of the line's
                // blending are not measured for distance.
                if (std::abs(luma(bordered, c, r) - luma(plain, c, r)) <= 3)
                    continue;
                ++changed;
                // Half a pixel is added because the box is measured in continuous coordinates and
                // a pixel's centre lies in the middle of its square.
                const double d = outlineDistance(c + 0.5, r + 0.5);
                farthest = std::max(farthest, d);
                QVERIFY2(d <= reach,
                    qPrintable(
                        QString("pixel %1,%2 changed, %3 px from the box's edge").arg(c).arg(r).arg(d)));
            }
        }
        // The loop above proves that nothing lies off the outline, but it would also pass if
        // nothing had changed at all. The share proves the other half: that the line really runs
        // around the box.
        const double share = framedShare(bordered, plain);
        qInfo("%d pixels changed, farthest %.2f px from the outline, %.2f of it framed", changed, farthest,
            share);
        QVERIFY2(share >= 0.9,
            qPrintable(QString("%1 of the outline framed, %2 pixels changed").arg(share).arg(changed)));

        // The converter with the same text: the preview's unframed picture, no line along the outline.
        QTemporaryDir dir;
        const QString output = dir.path() + "/out.mp4";
        const ConvertProbe::Conversion run = ConvertProbe::convert(
            TestEnv::fixture("edit_quad.mp4"), output, "mp4", false, 0, 0, [&](void* config) {
                NcSetVideoCodec_ConvertConfig(config, kH264);
                NcSetAudioCodec_ConvertConfig(config, -1);
                NcSetVideoSize_ConvertConfig(config, kWidth, kHeight);
                // The same lossless setting as in previewIsOutput, so that compression does not
                // blur the comparison.
                NcSetOptionString_ConvertConfig(config, "crf=0");
                text(nullptr, config);
            });
        QVERIFY(run.completed);
        const Yuv converted = decodedAt(output, kSeconds, kWidth, kHeight);
        QVERIFY(converted.valid());
        const Difference d = compare(converted, plain);
        // Luma is enough here, since a white line over black text and coloured ground would show
        // in it.
        QVERIFY2(d.mean[0] <= 0.1 && d.p99[0] <= 1,
            qPrintable(QString("mean %1, p99 %2").arg(d.mean[0]).arg(d.p99[0])));
        QVERIFY2(
            framedShare(converted, plain) < 0.05, qPrintable(QString::number(framedShare(converted, plain))));
    }

    // The boxes the program reads back after a refresh: the current slot's, on the processed picture, in
    // the place its overlay is drawn; none for a slot without text or image.
    void measuredBoxesFollowTheCurrentSlot()
    {
        // The frame size sets the tolerances below: sizes are allowed to be two pixels off.
        Player p("edit_quad.mp4", 128, 96);
        QVERIFY(p.opened);
        // Before an overlay is set there is no box. QCOMPARE is fuzzy for doubles, but against 0.0
        // only an exact zero passes.
        QCOMPARE(NcGetWatermarkImageWidth_Player(p.h), 0.0);
        NcSetVideoWatermarkMaxCount_Player(p.h, 2);
        // With a maximum of two slots this is the last one. Picture and text both go into it, so
        // one slot has to report two separate boxes.
        NcSetWatermarkIndex_Player(p.h, 1);
        QCOMPARE(NcSetWatermarkImageFile_Player(p.h, path("edit_red.png").constData()), 1);
        NcSetWatermarkImagePosition_Player(p.h, 0.5, 0.25);
        NcSetWatermarkImageSize_Player(p.h, 0.25, 0.5);
        QCOMPARE(NcSetWatermarkText_Player(p.h, "Box"), 1);
        NcSetWatermarkTextPosition_Player(p.h, 0.1, 0.2);
        QCOMPARE(NcRefreshVideoFrame_Player(p.h), 1);
        // Positions come back as they were set, whereas the sizes below may have been rounded to
        // whole pixels and are compared with a margin.
        QCOMPARE(NcGetWatermarkImagePosX_Player(p.h), 0.5);
        QCOMPARE(NcGetWatermarkImagePosY_Player(p.h), 0.25);
        // 1/64 of the width is 2 of 128 pixels, and 1/48 of the height is 2 of 96.
        QVERIFY(std::abs(NcGetWatermarkImageWidth_Player(p.h) - 0.25) < 1.0 / 64);
        QVERIFY(std::abs(NcGetWatermarkImageHeight_Player(p.h) - 0.5) < 1.0 / 48);
        QCOMPARE(NcGetWatermarkTextPosX_Player(p.h), 0.1);
        QCOMPARE(NcGetWatermarkTextPosY_Player(p.h), 0.2);
        QVERIFY(NcGetWatermarkTextWidth_Player(p.h) > 0.05 && NcGetWatermarkTextWidth_Player(p.h) < 0.9);
        QVERIFY(NcGetWatermarkTextHeight_Player(p.h) > 0.02 && NcGetWatermarkTextHeight_Player(p.h) < 0.5);
        // The other slot holds nothing.
        NcSetWatermarkIndex_Player(p.h, 0);
        // The boxes belong to the last refresh, so after a change of slot another one is needed
        // before reading them.
        QCOMPARE(NcRefreshVideoFrame_Player(p.h), 1);
        QCOMPARE(NcGetWatermarkTextWidth_Player(p.h), 0.0);
        QCOMPARE(NcGetWatermarkImageHeight_Player(p.h), 0.0);
        // A released handle answers 0.
        QCOMPARE(NcGetWatermarkTextWidth_Player(nullptr), 0.0);
    }

    // Upright: a source shown turned a quarter reports and delivers its upright size.
    void rotatedSourceIsUpright()
    {
        // Opened without a size, so the delivered pictures show the source's own dimensions.
        Player p("rotated.mp4");
        QVERIFY(p.opened);
        QCOMPARE(NcGetVideoWidth_Player(p.h), 240);
        QCOMPARE(NcGetVideoHeight_Player(p.h), 320);
        // The ratio is given in lowest terms: 240 x 320 divided by 80 is 3 x 4.
        QCOMPARE(NcGetVideoAspectRatioX_Player(p.h), 3);
        QCOMPARE(NcGetVideoAspectRatioY_Player(p.h), 4);
        // A second list for the unprocessed pictures. Both handlers are served by the one show
        // below, so a turn applied on only one of the two paths would be seen.
        Catcher original;
        QCOMPARE(NcSetOriginalVideoFrameHandle_Player(p.h, &Catcher::callback, &original), 1);
        QCOMPARE(NcShowVideoFrame_Player(p.h), 1);
        QCOMPARE(original.last().width, 240);
        QCOMPARE(original.last().height, 320);
        QCOMPARE(p.catcher.last().width, 240);
        QCOMPARE(p.catcher.last().height, 320);
        // original is declared after p and is destroyed before it, so the handler has to be
        // removed first; otherwise the player could still deliver into it while shutting down.
        NcSetOriginalVideoFrameHandle_Player(p.h, nullptr, nullptr);
    }

    // The source's last pictures show under the overlays, each as it comes: the preview's graph holds no
    // picture back for the overlay's sake. The counter's luma is 3 x its frame number.
    void lastPicturesShowUnderOverlays()
    {
        Player p("player_counter.mp4", 160, 120);
        QVERIFY(p.opened);
        // Slot 0 gets an animation and a text, slot 1 a still picture, so the graph has several
        // overlay inputs that could make it wait for more data.
        NcSetWatermarkIndex_Player(p.h, 0);
        QCOMPARE(NcSetWatermarkImageFile_Player(p.h, path("edit_blink.gif").constData()), 1);
        // The checks below need the animation on pictures at about 2.9 s, however short its own
        // run is.
        QCOMPARE(NcSetWatermarkImageLoop_Player(p.h, 1), 1);
        NcSetWatermarkImagePosition_Player(p.h, 0, 0);
        NcSetWatermarkImageSize_Player(p.h, 0.25, 0.25);
        QCOMPARE(NcSetWatermarkText_Player(p.h, "W"), 1);
        NcSetWatermarkTextPosition_Player(p.h, 0.6, 0);
        NcSetWatermarkIndex_Player(p.h, 1);
        QCOMPARE(NcSetWatermarkImageFile_Player(p.h, path("edit_red.png").constData()), 1);
        NcSetWatermarkImagePosition_Player(p.h, 0.75, 0.75);
        // Frames are 40 ms apart, so 71 * 40 ms = 2840 ms.
        QCOMPARE(NcSeek_Player(p.h, 2840000), 1); // frame 71
        QCOMPARE(NcRefreshVideoFrame_Player(p.h), 1); // the edits built
        const auto at
            = [](const Yuv& y, int x, int row) { return int(uchar(y.planes[0][row * y.width + x])); };
        // The expected luma is 216, 219 and 222. Neighbouring frames differ by 3 and the tolerance
        // is 1, so a picture held back by one step would be noticed at once.
        for (int frame = 72; frame <= 74; ++frame) {
            QCOMPARE(NcFrameStep_Player(p.h, 1), 1);
            const Yuv y = p.catcher.last();
            QVERIFY(y.valid());
            // The middle of the 160 x 120 picture, clear of the animation, which covers 40 x 30 in
            // the top left corner, and of the picture that starts at 120, 90.
            QVERIFY2(std::abs(at(y, 80, 60) - 3 * frame) <= 1,
                qPrintable(QString("frame %1: luma %2").arg(frame).arg(at(y, 80, 60))));
            // Both pictures lie over it (red or blue, and red: dark against the counter's light grey).
            QVERIFY2(at(y, 10, 10) < 120 && at(y, 130, 100) < 120,
                qPrintable(QString("frame %1: %2 %3").arg(frame).arg(at(y, 10, 10)).arg(at(y, 130, 100))));
        }
        // Frame 74 was the last one, and the step past it answers 0. It also confirms that the
        // loop above really reached the end of the source.
        QCOMPARE(NcFrameStep_Player(p.h, 1), 0);
    }

    // Paused: a change shows at the next show without a refresh; a refresh delivers one picture.
    void pausedChangeShowsAtNextShow()
    {
        Player p("edit_quad.mp4", 128, 96);
        QVERIFY(p.opened);
        QCOMPARE(NcSeek_Player(p.h, 500000), 1);
        const Yuv before = p.catcher.last();
        QVERIFY(before.valid());
        // Passed as unsigned like the negative hue above. Samples that are already dark cannot
        // fall by the whole amount, so the mean is only expected to drop by more than 50.
        QCOMPARE(NcSetVideoYOffset_Player(p.h, unsigned(-100)), 1);
        const auto meanLuma = [](const Yuv& y) {
            double s = 0;
            for (char c : y.planes[0])
                s += uchar(c);
            // The max avoids a division by zero for an empty plane; the mean is then 0.
            return s / std::max(1, y.planes[0].size());
        };
        const double was = meanLuma(before);
        // Shows the picture again on each poll and then measures it, since a paused player is not
        // expected to deliver one unasked. The extra parentheses keep the macro from splitting the
        // expression at its comma.
        QTRY_VERIFY_WITH_TIMEOUT(
            (NcShowVideoFrame_Player(p.h), meanLuma(p.catcher.last()) < was - 50), TestWait::kMs);
        // Taken after the polling is over. The player is paused, so the next picture can only come
        // from the refresh.
        const int count = p.catcher.count();
        QCOMPARE(NcSetVideoYOffset_Player(p.h, 0), 1);
        QCOMPARE(NcRefreshVideoFrame_Player(p.h), 1);
        QCOMPARE(p.catcher.count(), count + 1);
        // Back at offset 0 the mean has to return to its first value, which shows that the change
        // was made to the source picture and not on top of the darkened one.
        QVERIFY(std::abs(meanLuma(p.catcher.last()) - was) < 2);
    }

    // A batch shows whole: no picture has part of its changes.
    void noPictureShowsHalfABatch()
    {
        Player p("edit_quad.mp4", 128, 96);
        QVERIFY(p.opened);
        // The batch has to meet a running picture stream. Waiting for a few pictures first makes
        // sure that playing has really begun.
        QCOMPARE(NcPlay_Player(p.h), 1);
        QTRY_VERIFY_WITH_TIMEOUT(p.catcher.count() > 2, TestWait::kMs);
        const int first = p.catcher.count();
        NcBeginSettings_Player(p.h);
        NcSetVideoYOffset_Player(p.h, unsigned(-120));
        QTest::qWait(120); // pictures keep coming meanwhile, all without the change
        NcSetVideoRotate_Player(p.h, 180);
        NcEndSettings_Player(p.h);
        // Enough pictures for the change to come through and for several to follow it, so that the
        // loop below sees both states and the passage between them.
        QTRY_VERIFY_WITH_TIMEOUT(p.catcher.count() > first + 12, TestWait::kMs);
        NcPause_Player(p.h);
        // The white quadrant is bottom right unturned, top left turned, and dimmed by the offset.
        for (const Yuv& y : p.catcher.all()) {
            // Either both changes or none: the turn without the offset or the offset without the turn is a half batch.
            const int corner = uchar(y.planes[0][int(0.25 * y.height) * y.width + int(0.25 * y.width)]);
            const int other = uchar(y.planes[0][int(0.75 * y.height) * y.width + int(0.75 * y.width)]);
            const bool whiteTopLeft = corner > other;
            const bool brightWhite = std::max(corner, other) > 200;
            // Before the batch the white is bottom right and bright (false, true), afterwards top
            // left and dim (true, false). Only the offset gives (false, false) and only the turn
            // (true, true), so the two values must differ.
            QVERIFY2(whiteTopLeft != brightWhite, qPrintable(QString("corner %1 other %2").arg(corner).arg(other)));
        }
    }

    // An open inside a batch shows the settings from before it; the end of the batch brings the rest.
    void openInsideABatchShowsNoPartOfIt()
    {
        // Uses a bare handle, since Player opens its file in the constructor and the settings here
        // have to come before the open. c is declared after the handle but outlives its use,
        // because the release at the end comes first.
        void* h = NcCreate_Player(-1);
        Catcher c;
        NcSetVideoFrameHandle_Player(h, &Catcher::callback, &c);
        // Outside the batch, so it is in force at once, while the turn two lines down has to wait
        // for the end of the batch.
        QCOMPARE(NcSetVideoMirror_Player(h, 1), 1);
        QCOMPARE(NcBeginSettings_Player(h), 1);
        QCOMPARE(NcSetVideoRotate_Player(h, 180), 1);
        QVERIFY(NcOpenEx_Player(h, path("edit_quad.mp4").constData(), 128, 96, 0, 0));
        QCOMPARE(NcShowVideoFrame_Player(h), 1);
        // Mirrored only: white bottom left.
        const auto white = [](const Yuv& y, double fx, double fy) {
            return uchar(y.planes[0][int(fy * y.height) * y.width + int(fx * y.width)]) > 200;
        };
        QVERIFY(white(c.last(), 0.25, 0.75));
        QCOMPARE(NcEndSettings_Player(h), 1);
        // The end of the batch makes the turn valid but the player is not playing, so a refresh
        // brings the picture that has it.
        QCOMPARE(NcRefreshVideoFrame_Player(h), 1);
        // Mirrored after the half turn: white top right.
        QVERIFY(white(c.last(), 0.75, 0.25));
        QCOMPARE(NcRelease_Player(h), 1);
    }

    // Playing: a change shows within three pictures of the setter's return.
    void playingChangeShowsWithinThreeFrames()
    {
        Player p("edit_quad.mp4", 128, 96);
        QVERIFY(p.opened);
        QCOMPARE(NcPlay_Player(p.h), 1);
        QTRY_VERIFY_WITH_TIMEOUT(p.catcher.count() > 2, TestWait::kMs);
        // Pictures are numbered from 0, so this is also the index of the first picture delivered
        // after this moment.
        const int at = p.catcher.count();
        QCOMPARE(NcSetVideoRotate_Player(p.h, 180), 1);
        // Waits until at least five further pictures are there, more than the limit allows, so
        // that a late change is found and reported with its distance.
        QTRY_VERIFY_WITH_TIMEOUT(p.catcher.count() > at + 4, TestWait::kMs);
        const std::vector<Yuv> all = p.catcher.all();
        int turnedAt = -1;
        for (int i = at; i < int(all.size()); ++i) {
            const Yuv& y = all[size_t(i)];
            // The white quadrant starts bottom right; after the half turn the middle of the top
            // left quadrant is white.
            if (uchar(y.planes[0][int(0.25 * y.height) * y.width + int(0.25 * y.width)]) > 200) {
                turnedAt = i;
                break;
            }
        }
        QVERIFY(turnedAt >= 0);
        // A difference of 0 means that the very next picture was turned. Up to three pictures
        // already on their way may still show the old state.
        QVERIFY2(turnedAt - at <= 3, qPrintable(QString::number(turnedAt - at)));
    }

    // Setters from another thread while the player plays and seeks; a release inside a batch.
    void settersRaceWithPlayAndSeek()
    {
        // The timing between the threads differs from run to run, so the whole life of a player is
        // gone through three times.
        for (int round = 0; round < 3; ++round) {
            void* h = NcCreate_Player(-1);
            Catcher c;
            NcSetVideoFrameHandle_Player(h, &Catcher::callback, &c);
            QVERIFY(NcOpenEx_Player(h, path("edit_quad.mp4").constData(), 128, 96, 0, 0));
            NcPlay_Player(h);
            std::atomic<bool> done { false };
            // From here to the join there is no checking macro: a failed one returns from the
            // function, and destroying a std::thread that is still joinable ends the program.
            std::thread setter([&] {
                unsigned i = 0;
                while (!done) {
                    NcBeginSettings_Player(h);
                    NcSetVideoHue_Player(h, i % 90);
                    // Goes through 0, 90, 180 and 270 degrees, so the picture changes between
                    // lying and upright, while the text on the next line comes and goes.
                    NcSetVideoRotate_Player(h, (i % 4) * 90);
                    NcSetWatermarkText_Player(h, (i % 2) ? "a" : "");
                    NcEndSettings_Player(h);
                    ++i;
                }
            });
            for (int s = 0; s < 10; ++s)
                NcSeek_Player(h, quint64((s * 170000) % 1800000));
            // Begun here and never ended. The setter thread closes its own batches, so after the
            // join exactly this one is still open when the handle is released.
            NcBeginSettings_Player(h);
            done = true;
            // The thread must be finished before the release, otherwise it could go on calling
            // setters with a released handle.
            setter.join();
            QCOMPARE(NcRelease_Player(h), 1);
        }
    }

    // Releases a player in the middle of playing, without a stop or close before it, 200 times
    // over. With edits set both before and after the open, a thread or graph that is not ended
    // properly has many chances to hang or crash.
    void manyOpenEditPlayReleaseCycles()
    {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 200; ++i) {
            void* h = NcCreate_Player(-1);
            NcSetVideoRotate_Player(h, 90);
            QVERIFY(NcOpenEx_Player(h, path("edit_quad.mp4").constData(), 64, 48, 0, 0));
            // Comes right after the open and directly before playing, so the change meets a player
            // that is just starting.
            NcSetVideoHue_Player(h, unsigned(i));
            NcPlay_Player(h);
            QCOMPARE(NcRelease_Player(h), 1);
        }
    }

    // Opens an information handle from a player in place of a path. The player must have a source:
    // one that was only created is refused.
    void infoOpensThePlayersSource()
    {
        Player p("multi_audio_subs.mkv");
        QVERIFY(p.opened);
        // Chosen before the information is opened. The language read below is that of this track,
        // which shows that the player's choice is carried over.
        QCOMPARE(NcSetAudioIndex_Player(p.h, 1), 1);
        void* info = NcCreate_Info(0);
        QCOMPARE(NcOpenWithPlayer_Info(info, p.h), 1);
        QCOMPARE(QString::fromUtf8(NcGetAudioLanguage_Info(info)), QString("ger"));
        void* closed = NcCreate_Player(-1);
        QCOMPARE(NcOpenWithPlayer_Info(info, closed), 0);
        NcRelease_Player(closed);
        NcRelease_Info(info);
    }
};

// Starts a QCoreApplication, which needs no display. The tests need it for the event loop behind
// qWait and the QTRY macros, and savePair for the program's directory.
QTEST_GUILESS_MAIN(tst_NcPlayerEdits)
#include "tst_NcPlayerEdits.moc"
