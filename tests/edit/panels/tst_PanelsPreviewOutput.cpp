/*
 * Makes one edit per table row on the real Adjust or Effect tab, then judges a single frame at 1.0
 * s twice: as the preview player delivers it and as ffmpeg decodes it from a converted file. The
 * data method supplies an action and a check for each row, and the test method gives every row its
 * own Rig. Catcher copies the preview frame and decodedAt reads the output frame, both into the
 * same packed Yuv layout, so one check serves both. The model in Rig is the shared state: the tabs
 * write to it, and the conversion takes its edit configuration from it after the action. Last, the
 * two pictures are compared plane by plane.
 */
#include "ConvertProbe.h"
#include "EditPreviewSink.h"
#include "NorvaCodec.h"
#include "QAdjustOperationForm.h"
#include "QEffectOperationForm.h"
#include "QHorizontalListFrom.h"
#include "QHorizontalListItem.h"
#include "QVideoEditTag.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseButton.h"
#include "QYWBaseSlider.h"
#include "QYWComboBox.h"
#include "QYWLineEdit.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWConfigManager.h"
#include "YWPlayerClass.h"
#include "YWPlayerManager.h"

#include <QTemporaryDir>
#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <vector>

// From a user's change in the Adjust or Effect tab to the picture: the change is made on the real tab,
// the preview's processed picture is read from the player, the model's configuration is converted
// through the program's converter settings, and the output picture is decoded by ffmpeg. Both must show
// the effect, and agree. edit_quad.mp4 is 128x96 in four flat quadrants: red, green / blue, white.

namespace {

constexpr int kH264 = 28;
// The fixture, the preview and the output all have this size, and the sample points in the checks
// hold for it alone. Both numbers are even, so each chroma plane is exactly 64x48.
constexpr int kW = 128;
constexpr int kH = 96;

// A 4:2:0 picture without row padding: full-size luma, then U and V at half size in both
// directions, rounded up. A default-built one has size 0 and empty planes, so its size must be
// checked before a sample is read.
struct Yuv
{
    int width = 0;
    int height = 0;
    QByteArray planes[3];
    // Plain char may be signed; without the cast white's luma of 235 would read as a negative
    // number.
    int y(int x, int yy) const { return uchar(planes[0].at(yy * width + x)); }
    // One chroma sample covers a 2x2 block. At width 128 a chroma row has 64 samples, so (96, 72)
    // reads index 36 * 64 + 48 = 2352.
    int u(int x, int yy) const { return uchar(planes[1].at((yy / 2) * ((width + 1) / 2) + x / 2)); }
    int v(int x, int yy) const { return uchar(planes[2].at((yy / 2) * ((width + 1) / 2) + x / 2)); }
    double meanY() const
    {
        double sum = 0;
        for (char c : planes[0])
            sum += uchar(c);
        return planes[0].isEmpty() ? 0 : sum / planes[0].size();
    }
    // The nearest of the quadrant colours and black.
    char colourAt(int x, int yy) const
    {
        // Limited-range BT.601 values of the pure colours.
        static const struct
        {
            char name;
            int y, u, v;
        } known[] = { { 'R', 81, 90, 240 }, { 'G', 145, 54, 34 }, { 'B', 41, 240, 110 }, { 'W', 235, 128, 128 },
            { 'K', 16, 128, 128 } };
        char best = '?';
        int bestD = 1 << 30;
        for (const auto& k : known) {
            const int d = (y(x, yy) - k.y) * (y(x, yy) - k.y) + (u(x, yy) - k.u) * (u(x, yy) - k.u)
                + (v(x, yy) - k.v) * (v(x, yy) - k.v);
            if (d < bestD) {
                bestD = d;
                best = k.name;
            }
        }
        // The limit is a distance of 40, compared in squares. Red with its luma raised from 81 to
        // 120 is still 'R' (39 * 39 = 1521 < 1600); at 121 it becomes '?'.
        return bestD < 40 * 40 ? best : '?';
    }
};

// Holds a copy of the newest frame delivered to the callback. The mutex lets the delivery and the
// reading happen on different threads.
class Catcher
{
public:
    static unsigned callback(void* user, void* frame)
    {
        // The plane copy below is right for this layout only; a frame in another format is passed
        // over and the last picture stays.
        if (NcGetVideoFormat_Frame(frame) != NC_FRAME_FORMAT_YUV420P)
            return 0;
        Yuv picture;
        picture.width = NcGetVideoWidth_Frame(frame);
        picture.height = NcGetVideoHeight_Frame(frame);
        for (int p = 0; p < 3; ++p) {
            // Chroma sizes round up, as the Yuv accessors expect: 5 pixels need 3 samples.
            const int width = p == 0 ? picture.width : (picture.width + 1) / 2;
            const int height = p == 0 ? picture.height : (picture.height + 1) / 2;
            const int stride = NcGetVideoStride_Frame(frame, unsigned(p));
            const unsigned char* data = NcGetVideoData_Frame(frame, unsigned(p));
            // A row in the frame may be longer than the visible width. Copying row by row drops
            // that padding, which the width-based indexing in Yuv depends on.
            for (int row = 0; row < height; ++row)
                picture.planes[p].append(reinterpret_cast<const char*>(data + row * stride), width);
        }
        auto* self = static_cast<Catcher*>(user);
        // The picture is built in a local first, so the lock covers just the handover and a reader
        // never sees half a frame.
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_last = picture;
        return 0;
    }
    // Before the first frame this returns an empty Yuv, which the size comparison in the test then
    // reports.
    Yuv last()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_last;
    }

private:
    std::mutex m_mutex;
    Yuv m_last;
};

// Has ffmpeg write one raw frame to its standard output and cuts the bytes into planes. Raw video
// carries no header, so the byte count is the only sign of a good result.
Yuv decodedAt(const QString& file, double seconds)
{
    const QByteArray raw = TestEnv::run("ffmpeg",
        { "-nostdin", "-v", "error", "-ss", QString::number(seconds), "-i", file, "-frames:v", "1", "-pix_fmt",
            "yuv420p", "-f", "rawvideo", "-" });
    Yuv picture;
    const int luma = kW * kH;
    const int chroma = (kW / 2) * (kH / 2);
    // 128x96 gives 12288 luma bytes and twice 3072 chroma bytes, 18432 in all. Any other count, as
    // after a failed run, gives an empty picture.
    if (raw.size() != luma + 2 * chroma)
        return picture;
    picture.width = kW;
    picture.height = kH;
    picture.planes[0] = raw.left(luma);
    picture.planes[1] = raw.mid(luma, chroma);
    picture.planes[2] = raw.mid(luma + chroma, chroma);
    return picture;
}

// Returns the mean absolute difference of two planes and the 99th percentile of the differences.
QPair<double, int> difference(const QByteArray& a, const QByteArray& b)
{
    const int n = std::min(a.size(), b.size());
    // An empty plane counts as the worst possible difference, so it cannot pass for a match.
    if (n == 0)
        return { 255.0, 255 };
    std::vector<int> diffs;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const int d = std::abs(int(uchar(a[i])) - int(uchar(b[i])));
        diffs.push_back(d);
        sum += d;
    }
    std::sort(diffs.begin(), diffs.end());
    // Needs the sorted list. With 12288 samples the index is floor(0.99 * 12287) = 12164, which
    // leaves the 123 largest differences out.
    return { sum / n, diffs[size_t(std::floor(0.99 * (n - 1)))] };
}

struct Rig
{
    Rig()
    {
        new EditPreviewSink(&model, &manager, &model);
        adjust.setEditSettings(&model);
        effect.setEditSettings(&model);
        adjust.resize(843, 143);
        effect.resize(965, 281);
    }
    // Must succeed before an action runs, as the actions send their clicks and keys to shown
    // widgets. It is false when the player refuses the file or the Effect tab is not exposed in
    // time.
    bool open()
    {
        VEEditConfig config;
        config.outputWidth = kW;
        config.outputHeight = kH;
        if (!manager.setPlayFile(TestEnv::fixture("edit_quad.mp4"), config, 3))
            return false;
        model.setEditConfig(config);
        adjust.show();
        effect.show();
        return QTest::qWaitForWindowExposed(&effect, TestWait::kMs);
    }
    template <class T> T* in(QWidget& tab, const char* name) { return tab.findChild<T*>(QString::fromLatin1(name)); }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    void type(QLineEdit* f, const QString& text)
    {
        // Selecting everything makes the first key replace the old text. The field still sees one
        // edit per key: "64" passes through "6".
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    void slider(const char* name, double fraction)
    {
        // Clicks at a fraction of the track, not of the whole widget: 0.9 on a track 200 pixels
        // wide lands 180 pixels from its left end.
        auto* s = in<QYWBaseSlider>(effect, name);
        const QRect track = s->trackRect();
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(track.left() + int(fraction * track.width()), track.center().y()));
    }
    void tile(const char* list, int index) { click(in<QHorizontalListFrom>(effect, list)->item(index)); }

    // Members are destroyed in reverse order, so the tabs go before the model they were given, and
    // the model before the player manager.
    YWPlayerManager manager;
    QVideoEditingSettings model;
    QAdjustOperationForm adjust;
    QEffectOperationForm effect;
};

using Action = std::function<void(Rig&)>;
using Check = std::function<QString(const Yuv&, Rig&)>; // empty when the picture shows the change

// Reads one letter per point, in the order given, so the expected string needs as many letters as
// there are points.
QString quadrants(const Yuv& p, const QList<QPoint>& at, const QString& expected)
{
    QString seen;
    for (const QPoint& pt : at)
        seen += QLatin1Char(p.colourAt(pt.x(), pt.y()));
    return seen == expected ? QString() : QStringLiteral("colours %1, expected %2").arg(seen, expected);
}

// The quadrants' centres in reading order, as far from the seams as possible.
const QList<QPoint> kFour = { { 32, 24 }, { 96, 24 }, { 32, 72 }, { 96, 72 } };

} // namespace

// QTest columns store their values in QVariant, which needs these types declared; the macro has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Check)

class tst_PanelsPreviewOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void previewAndOutputShowTheChange_data();
    void previewAndOutputShowTheChange();
};

void tst_PanelsPreviewOutput::initTestCase()
{
    TestEnv::isolateHome();
    static const int yuv = NC_FRAME_FORMAT_YUV420P;
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    // Frames are asked for in the one format that Catcher copies.
    QVERIFY(NcSetVideoFrameFormats_Global(&yuv, 1));
}

void tst_PanelsPreviewOutput::previewAndOutputShowTheChange_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<Check>("check");

    QTest::newRow("untouched") << Action([](Rig&) {})
                               << Check([](const Yuv& p, Rig&) { return quadrants(p, kFour, "RGBW"); });
    QTest::newRow("half crop width") << Action([](Rig& r) {
        r.type(r.in<QYWLineEdit>(r.adjust, "m_leCropArea_W"), "64");
        // A typed size waits for a delay in the tab; saving applies it at once, so the frame read
        // next already has it.
        r.adjust.saveEditingSettings();
    }) << Check([](const Yuv& p, Rig&) {
        // The crop keeps the left half, red above blue, so both columns show the same pair. They
        // lie inside a 64-pixel picture centred in 128, which spans 32 to 95.
        return quadrants(p, { { 44, 24 }, { 84, 24 }, { 44, 72 }, { 84, 72 } }, "RRBB");
    });
    QTest::newRow("one clockwise turn") << Action([](Rig& r) { r.click(r.in<QWidget>(r.adjust, "m_btnRotate_R_90")); })
                                        << Check([](const Yuv& p, Rig&) {
                                               // Turned clockwise, blue comes to the top left and
                                               // red to the top right. The 96x128 picture fits the
                                               // height as 72x96, spanning x 28 to 99, so the
                                               // points move inwards.
                                               return quadrants(p, { { 44, 20 }, { 84, 20 }, { 44, 76 }, { 84, 76 } }, "BRWG");
                                           });
    QTest::newRow("flip H") << Action([](Rig& r) { r.click(r.in<QWidget>(r.adjust, "m_btnFlipH")); })
                            << Check([](const Yuv& p, Rig&) { return quadrants(p, kFour, "GRWB"); });
    QTest::newRow("flip V") << Action([](Rig& r) { r.click(r.in<QWidget>(r.adjust, "m_btnFlipV")); })
                            << Check([](const Yuv& p, Rig&) { return quadrants(p, kFour, "BWRG"); });
    QTest::newRow("16:9 with pad") << Action([](Rig& r) { r.in<QYWComboBox>(r.adjust, "m_cbbAspectRatio")->setCurrentIndex(3); })
                                   << Check([](const Yuv& p, Rig&) {
                                          // A 16:9 area 128 wide is 72 high, which leaves 12 black
                                          // rows above and below; y = 3 and y = 92 lie in them.
                                          return quadrants(p, { { 64, 3 }, { 64, 92 }, { 32, 30 }, { 96, 66 } }, "KKRW");
                                      });
    QTest::newRow("brightness up") << Action([](Rig& r) { r.slider("m_sliderBrightness", 0.9); })
                                   << Check([](const Yuv& p, Rig&) {
                                          // Colour letters are no use here, since a strong lift
                                          // moves red out of reach of its table entry.
                                          return p.y(32, 24) > 81 + 60 ? QString() : QStringLiteral("red luma %1").arg(p.y(32, 24));
                                      });
    QTest::newRow("saturation 0") << Action([](Rig& r) { r.type(r.in<QYWLineEdit>(r.effect, "m_leSaturationValue"), "0"); })
                                  << Check([](const Yuv& p, Rig&) {
                                         // 128 is neutral chroma. Untouched red is 38 away in U
                                         // and 112 in V.
                                         const int du = std::abs(p.u(32, 24) - 128), dv = std::abs(p.v(32, 24) - 128);
                                         return du <= 4 && dv <= 4 ? QString() : QStringLiteral("red chroma %1 %2").arg(du).arg(dv);
                                     });
    QTest::newRow("effect pack") << Action([](Rig& r) { r.tile("m_effectsList", 1); })
                                 << Check([](const Yuv& p, Rig&) {
                                        // Light laid over in screen mode: some samples clearly brighter, none darker.
                                        const int luma[] = { 81, 145, 41, 235 };
                                        int darker = 0, brighter = 0;
                                        for (int y = 0; y < kH; ++y) {
                                            for (int x = 0; x < kW; ++x) {
                                                if (std::abs(x - kW / 2) < 3 || std::abs(y - kH / 2) < 3)
                                                    continue; // the quadrants' seams, softened by the blend's RGB round trip
                                                // The comparisons count as 0 or 1: (96, 24) gives
                                                // index 1, green's 145.
                                                const int own = luma[(y >= kH / 2) * 2 + (x >= kW / 2)];
                                                darker += p.y(x, y) < own - 6;
                                                brighter += p.y(x, y) > own + 12;
                                            }
                                        }
                                        // 12288 samples allow at most 61 darker ones and ask for
                                        // more than 122 brighter ones.
                                        if (darker > kW * kH / 200)
                                            return QStringLiteral("%1 samples darker").arg(darker);
                                        return brighter > kW * kH / 100 ? QString() : QStringLiteral("%1 samples brighter").arg(brighter);
                                    });
    QTest::newRow("frame pack") << Action([](Rig& r) {
        // Picks the tag's second button by its place among the children, before the frame list is
        // used.
        r.click(r.in<QVideoEditTag>(r.effect, "m_effectTag")->findChildren<QAbstractButton*>().at(1));
        r.tile("m_frameList", 1);
    }) << Check([](const Yuv& p, Rig& r) {
        // The artwork's path comes from the model, so the check follows whichever frame the tile
        // stored.
        VEWatermarkSettings frame;
        r.model.getFrameWkSettings(frame);
        const QImage art(QString::fromStdString(frame.image.file));
        if (art.isNull())
            return QStringLiteral("no frame picture");
        // The frame picture over the red corner of the source, at the output's size.
        const QColor edge = art.scaled(kW, kH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(1, 1);
        const double a = edge.alphaF();
        // Blends the artwork over pure red: the uncovered share 1 - a adds to the red channel
        // alone.
        const double red = a * edge.redF() + (1 - a), green = a * edge.greenF(), blue = a * edge.blueF();
        // BT.601 luma in limited range. With a = 0 it gives 16 + 65.481, cut to 81, the same red
        // as in the colour table.
        const int expectedY = int(16 + 65.481 * red + 128.553 * green + 24.966 * blue);
        if (std::abs(p.y(1, 1) - expectedY) > 16)
            return QStringLiteral("border luma %1, frame %2").arg(p.y(1, 1)).arg(expectedY);
        return quadrants(p, { { 40, 36 }, { 88, 60 } }, "RW"); // the source in the middle
    });
}

void tst_PanelsPreviewOutput::previewAndOutputShowTheChange()
{
    QFETCH(Action, action);
    QFETCH(Check, check);
    const double seconds = 1.0;
    Rig rig;
    QVERIFY(rig.open());
    action(rig);

    Catcher catcher;
    YWPlayerClass* player = rig.manager.getPlayerClass();
    QVERIFY(player->SetVideoFrameHandle_Player(&Catcher::callback, &catcher));
    // The seek counts in microseconds, ffmpeg in seconds; both stand for the same instant.
    QVERIFY(player->Seek_Player(quint64(seconds * 1e6)));
    // The picture is read straight after this call without a wait, so the test relies on the
    // refresh having delivered its frame by then.
    QVERIFY(player->RefreshVideoFrame_Player());
    const Yuv preview = catcher.last();
    QCOMPARE(preview.width, kW);
    QCOMPARE(preview.height, kH);
    const QString previewFault = check(preview, rig);
    QVERIFY2(previewFault.isEmpty(), qPrintable("preview: " + previewFault));

    VEEditConfig edit;
    // Taken after the action, so the conversion gets the same edits that the preview has just
    // shown.
    rig.model.getEditConfig(edit);
    QTemporaryDir dir;
    const QString output = dir.filePath("out.mp4");
    const ConvertProbe::Conversion run
        = ConvertProbe::convert(TestEnv::fixture("edit_quad.mp4"), output, "mp4", false, 0, 0, [&](void* config) {
              NcSetVideoCodec_ConvertConfig(config, kH264);
              NcSetAudioCodec_ConvertConfig(config, -1);
              NcSetVideoSize_ConvertConfig(config, kW, kH);
              NcSetVideoQuality_ConvertConfig(config, 2);
              // In x264, crf=0 is lossless for 8-bit video, which keeps coding loss out of the
              // tight comparison at the end.
              NcSetOptionString_ConvertConfig(config, "crf=0");
              YWConfigManager::setEditConfig(config, edit);
          });
    QVERIFY(run.completed);
    const Yuv converted = decodedAt(output, seconds);
    QCOMPARE(converted.width, kW);
    const QString outputFault = check(converted, rig);
    QVERIFY2(outputFault.isEmpty(), qPrintable("output: " + outputFault));

    for (int plane = 0; plane < 3; ++plane) {
        const QPair<double, int> d = difference(preview.planes[plane], converted.planes[plane]);
        // The two limits complement each other: 1% of the samples may escape the percentile, but
        // if those were off by 60 they would raise the mean by 0.6 and fail.
        QVERIFY2(d.first <= 0.5 && d.second <= 2,
            qPrintable(QString("plane %1: mean %2, p99 %3").arg(plane).arg(d.first).arg(d.second)));
    }
}

QTEST_MAIN(tst_PanelsPreviewOutput)
#include "tst_PanelsPreviewOutput.moc"
