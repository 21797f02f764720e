#include "ConvertProbe.h"
#include "NorvaCodec.h"
#include "TestEnv.h"
#include "YWConfigManager.h"
#include "YWPlayerClass.h"
#include "YWPlayerManager.h"

#include "VEEditConfig.h"

#include <QSignalSpy>
#include <QTest>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

Q_DECLARE_METATYPE(VEEditConfig)

// Preview = output through the program's own code: a whole edit configuration pushed into the preview
// controller as the edit model pushes it, and the same configuration (with the crop record the controller
// reports back, as the model stores it) converted through YWConfigManager and the library's converter.
// The preview picture at a time equals the output picture at that time.

namespace {

constexpr int kH264 = 28;

struct Yuv
{
    int width = 0;
    int height = 0;
    QByteArray planes[3];
};

// The processed pictures the player delivers, packed without padding.
class Catcher
{
public:
    static unsigned callback(void* user, void* frame)
    {
        if (NcGetVideoFormat_Frame(frame) != NC_FRAME_FORMAT_YUV420P)
            return 0;
        Yuv picture;
        picture.width = NcGetVideoWidth_Frame(frame);
        picture.height = NcGetVideoHeight_Frame(frame);
        for (int p = 0; p < 3; ++p) {
            const int width = p == 0 ? picture.width : (picture.width + 1) / 2;
            const int height = p == 0 ? picture.height : (picture.height + 1) / 2;
            const int stride = NcGetVideoStride_Frame(frame, unsigned(p));
            const unsigned char* data = NcGetVideoData_Frame(frame, unsigned(p));
            for (int row = 0; row < height; ++row)
                picture.planes[p].append(reinterpret_cast<const char*>(data + row * stride), width);
        }
        auto* self = static_cast<Catcher*>(user);
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_last = picture;
        return 0;
    }
    Yuv last()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_last;
    }

private:
    std::mutex m_mutex;
    Yuv m_last;
};

// The picture ffmpeg decodes at a time of a file, as planar 4:2:0.
Yuv decodedAt(const QString& file, double seconds, int width, int height)
{
    const QByteArray raw = TestEnv::run("ffmpeg",
        { "-nostdin", "-v", "error", "-ss", QString::number(seconds), "-i", file, "-frames:v", "1", "-pix_fmt",
            "yuv420p", "-f", "rawvideo", "-" });
    Yuv picture;
    const int luma = width * height;
    const int chroma = ((width + 1) / 2) * ((height + 1) / 2);
    if (raw.size() != luma + 2 * chroma)
        return picture;
    picture.width = width;
    picture.height = height;
    picture.planes[0] = raw.left(luma);
    picture.planes[1] = raw.mid(luma, chroma);
    picture.planes[2] = raw.mid(luma + chroma, chroma);
    return picture;
}

// Mean and 99th percentile of the absolute sample differences of one plane.
QPair<double, int> difference(const QByteArray& a, const QByteArray& b)
{
    const int n = std::min(a.size(), b.size());
    std::vector<int> diffs;
    diffs.reserve(size_t(n));
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const int d = std::abs(int(uchar(a[i])) - int(uchar(b[i])));
        diffs.push_back(d);
        sum += d;
    }
    if (n == 0)
        return { 255.0, 255 };
    std::sort(diffs.begin(), diffs.end());
    return { sum / n, diffs[size_t(std::min<double>(n - 1, std::floor(0.99 * n)))] };
}

} // namespace

class tst_PreviewOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void previewIsOutput_data();
    void previewIsOutput();
};

void tst_PreviewOutput::initTestCase()
{
    TestEnv::isolateHome();
    static const int yuv = NC_FRAME_FORMAT_YUV420P;
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    QVERIFY(NcSetVideoFrameFormats_Global(&yuv, 1));
}

void tst_PreviewOutput::previewIsOutput_data()
{
    QTest::addColumn<VEEditConfig>("edit");
    QTest::addColumn<double>("seconds");

    VEEditConfig plain;
    plain.outputWidth = 256;
    plain.outputHeight = 192;
    plain.crop.cropX = 0.25;
    plain.crop.cropY = 0.125;
    plain.crop.cropWidth = 0.5;
    plain.crop.cropHeight = 0.75;
    QTest::newRow("plain crop") << plain << 1.2;

    VEEditConfig panScan;
    panScan.outputWidth = 1280;
    panScan.outputHeight = 720;
    panScan.crop.cropWidth = 0.5;
    panScan.crop.panScan = 1;
    panScan.crop.panWidth = 0.5;
    QTest::newRow("pan-scan to 1280x720") << panScan << 1.2;

    VEEditConfig fullRotated;
    fullRotated.outputWidth = 256;
    fullRotated.outputHeight = 144;
    fullRotated.crop.aspectMode = 2;
    fullRotated.crop.ratioWidth = 256;
    fullRotated.crop.ratioHeight = 144;
    fullRotated.crop.rotation = 90;
    QTest::newRow("full screen rotated 90") << fullRotated << 1.2;

    VEEditConfig padded;
    padded.outputWidth = 256;
    padded.outputHeight = 144;
    padded.crop.aspectMode = 4;
    padded.crop.ratioWidth = 4;
    padded.crop.ratioHeight = 3;
    padded.crop.padColor = int(0xff2040c0);
    padded.videoEffect.saturation = 130;
    QTest::newRow("4:3 padded") << padded << 0.6;
}

void tst_PreviewOutput::previewIsOutput()
{
    QFETCH(VEEditConfig, edit);
    QFETCH(double, seconds);
    const QString source = TestEnv::fixture("edit_quad.mp4");

    // The preview: the whole configuration in one push; the crop record comes back as the model keeps it.
    YWPlayerManager manager;
    VECropSettings reported = edit.crop;
    connect(&manager, &YWPlayerManager::emitCropAreaChange, this, [&](VECropSettings crop) { reported = crop; });
    QVERIFY(manager.setPlayFile(source, edit, 3));
    manager.setEditConfig(edit);
    edit.crop = reported;
    Catcher catcher;
    YWPlayerClass* player = manager.getPlayerClass();
    QVERIFY(player->SetVideoFrameHandle_Player(&Catcher::callback, &catcher));
    QVERIFY(player->Seek_Player(quint64(seconds * 1e6)));
    QVERIFY(player->RefreshVideoFrame_Player());
    const Yuv preview = catcher.last();
    QCOMPARE(preview.width, edit.outputWidth);
    QCOMPARE(preview.height, edit.outputHeight);

    // The output: the program's converter settings of the same configuration, encoded losslessly.
    QTemporaryDir dir;
    const QString output = dir.filePath("out.mp4");
    const ConvertProbe::Conversion run
        = ConvertProbe::convert(source, output, "mp4", false, 0, 0, [&](void* config) {
              NcSetVideoCodec_ConvertConfig(config, kH264);
              NcSetAudioCodec_ConvertConfig(config, -1);
              NcSetVideoSize_ConvertConfig(config, edit.outputWidth, edit.outputHeight);
              NcSetVideoQuality_ConvertConfig(config, 2);
              NcSetOptionString_ConvertConfig(config, "crf=0");
              YWConfigManager::setEditConfig(config, edit);
          });
    QVERIFY(run.completed);
    const Yuv converted = decodedAt(output, seconds, edit.outputWidth, edit.outputHeight);
    QCOMPARE(converted.width, edit.outputWidth);

    // The same graph on the same decoded pictures, stored losslessly: equal but for a step of rounding
    // on a few samples. Another crop, pad, rotation or frame fails these limits.
    for (int plane = 0; plane < 3; ++plane) {
        const QPair<double, int> d = difference(preview.planes[plane], converted.planes[plane]);
        QVERIFY2(d.first <= 0.1 && d.second <= 1,
            qPrintable(QString("plane %1: mean %2, p99 %3").arg(plane).arg(d.first).arg(d.second)));
    }
}

QTEST_GUILESS_MAIN(tst_PreviewOutput)
#include "tst_PreviewOutput.moc"
