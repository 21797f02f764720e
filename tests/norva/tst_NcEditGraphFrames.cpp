#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "TestEnv.h"

#include <QTemporaryDir>
#include <QVector>
#include <QtTest/QTest>
#include <functional>

// Every picture of a converted range is in the output, whatever is laid over it: texts, still pictures,
// blended pictures, animations that end before the range does, repeat, or run on past it. The source
// (counter.mp4, 64 x 48 at 25 fps) shows its frame number in the middle of its left and right halves,
// which ffmpeg reads back; the layers lie in the top corners, clear of it.
namespace {
constexpr int kH264 = 28;
constexpr int kAac = 86018;
constexpr qint64 kFrameUs = 40000; // the source's frame length
constexpr qint64 kSecond = 1000000;

using Configure = std::function<void(void*)>;

// The frame numbers the output must show, picture by picture, at 25 fps: at each output time the
// source picture nearest before it (a cut point takes the picture nearest to it), the speed making the
// output that much shorter.
QVector<int> expectedIndices(qint64 startUs, qint64 lengthUs, int speedPercent)
{
    // Output picture n lies at n / 25 s of the output, speed / 100 * n / 25 s of the range.
    const auto slot = [&](qint64 relUs) {
        const qint64 num = relUs * 25 * 100, den = qint64(speedPercent) * kSecond;
        // Nearest, halves away from zero.
        return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
    };
    const qint64 count = slot(lengthUs);
    QVector<int> shown(int(count), -1);
    for (int j = 0; j < 250; ++j) {
        const qint64 rel = j * kFrameUs - startUs;
        if (rel < -kFrameUs / 2 || rel >= lengthUs - kFrameUs / 2)
            continue;
        for (qint64 n = std::max<qint64>(0, slot(rel)); n < count; ++n)
            shown[int(n)] = j; // the latest picture up to each output time
    }
    return shown;
}

QString tail(const QVector<int>& v)
{
    QStringList s;
    for (int i = std::max(0, v.size() - 6); i < v.size(); ++i)
        s << QString::number(v[i]);
    return QString("%1 pictures, ending %2").arg(v.size()).arg(s.join(' '));
}

void image(void* c, int slot, const QString& file, double x, int mix = 0)
{
    NcSetVideoWatermarkMaxCount_ConvertConfig(c, 3);
    NcSetWatermarkIndex_ConvertConfig(c, slot);
    NcSetWatermarkImageFile_ConvertConfig(c, file.toUtf8().constData());
    NcSetWatermarkImagePosition_ConvertConfig(c, x, 0);
    NcSetWatermarkImageMixMode_ConvertConfig(c, mix);
}

void text(void* c, int slot)
{
    NcSetVideoWatermarkMaxCount_ConvertConfig(c, 3);
    NcSetWatermarkIndex_ConvertConfig(c, slot);
    NcSetWatermarkText_ConvertConfig(c, "W");
    NcSetWatermarkTextPosition_ConvertConfig(c, 0.4, 0);
    NcSetWatermarkTextColor_ConvertConfig(c, int(0xffffffffu));
}
} // namespace

Q_DECLARE_METATYPE(Configure)

class tst_NcEditGraphFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NcSetGlobalFlags_Global(1, 1);
        QVERIFY(m_dir.isValid());
        // An animation of 8 s, longer than any range here: red for 2 s, then blue.
        m_longGif = m_dir.filePath("long.gif");
        int exit = -1;
        TestEnv::run("ffmpeg",
            { "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                "color=red:s=16x16:r=10:d=2[a];color=blue:s=16x16:r=10:d=6[b];[a][b]concat=n=2:v=1:a=0",
                "-loop", "-1", m_longGif },
            &exit);
        QCOMPARE(exit, 0);
    }

    void everyPicture_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("speed");
        QTest::addColumn<Configure>("configure");
        const QString red = TestEnv::fixture("edit_red.png");
        const QString blink = TestEnv::fixture("edit_blink.gif"); // 0.2 s
        const QString halves = TestEnv::fixture("edit_halves.png");
        const QString mask = TestEnv::fixture("edit_mask.png");
        const QString longGif = m_longGif;
        const QString sup = TestEnv::fixture("edit_box.sup");
        const qint64 s3 = 3 * kSecond;
        QTest::newRow("nothing laid over") << s3 << s3 << 100 << Configure();
        QTest::newRow("text") << s3 << s3 << 100 << Configure([](void* c) { text(c, 0); });
        QTest::newRow("picture") << s3 << s3 << 100 << Configure([=](void* c) { image(c, 0, red, 0); });
        QTest::newRow("picture, screen blend (effect pack)")
            << s3 << s3 << 100 << Configure([=](void* c) { image(c, 1, red, 0, 1); });
        QTest::newRow("masked picture") << s3 << s3 << 100 << Configure([=](void* c) {
            image(c, 0, halves, 0);
            NcSetWatermarkImageMaskFile_ConvertConfig(c, mask.toUtf8().constData());
        });
        QTest::newRow("animation ending early") << s3 << s3 << 100 << Configure([=](void* c) {
            image(c, 0, blink, 0);
            NcSetWatermarkImageLoop_ConvertConfig(c, 0);
        });
        QTest::newRow("animation repeating") << s3 << s3 << 100 << Configure([=](void* c) {
            image(c, 0, blink, 0);
            NcSetWatermarkImageLoop_ConvertConfig(c, 1);
        });
        QTest::newRow("animation outlasting the range") << s3 << s3 << 100 << Configure([=](void* c) {
            image(c, 2, longGif, 0.75);
            NcSetWatermarkImageLoop_ConvertConfig(c, 0);
        });
        QTest::newRow("animation outlasting the range, repeating")
            << s3 << s3 << 100 << Configure([=](void* c) {
                   image(c, 2, longGif, 0.75);
                   NcSetWatermarkImageLoop_ConvertConfig(c, 1);
               });
        // Picture subtitles are laid over as pictures too (the file's one cue ends before the range).
        QTest::newRow("picture subtitles")
            << s3 << s3 << 100
            << Configure([=](void* c) { NcSetSubtlFile_ConvertConfig(c, sup.toUtf8().constData()); });
        // The range of the report: its ends between source pictures.
        QTest::newRow("text and picture, range between pictures")
            << qint64(2102000) << qint64(5792000) << 100 << Configure([=](void* c) {
                   image(c, 0, red, 0);
                   text(c, 0);
               });
        QTest::newRow("every kind of layer") << s3 << s3 << 100 << Configure([=](void* c) {
            image(c, 1, red, 0, 1);
            image(c, 2, longGif, 0.75);
            image(c, 0, blink, 0);
            NcSetWatermarkImageLoop_ConvertConfig(c, 1);
            text(c, 0);
        });
        QTest::newRow("text, double speed") << s3 << s3 << 200 << Configure([](void* c) { text(c, 0); });
        QTest::newRow("text, half speed") << s3 << s3 << 50 << Configure([](void* c) { text(c, 0); });
        QTest::newRow("nothing laid over, double speed") << s3 << s3 << 200 << Configure();
    }

    void everyPicture()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, length);
        QFETCH(int, speed);
        QFETCH(Configure, configure);
        const QString path = m_dir.filePath("out.mp4");
        QFile::remove(path);
        const ConvertProbe::Conversion r = ConvertProbe::convert(TestEnv::fixture("counter.mp4"), path, "mp4",
            false, quint64(start), quint64(length), [&](void* c) {
                NcSetVideoCodec_ConvertConfig(c, kH264);
                NcSetAudioCodec_ConvertConfig(c, kAac);
                NcSetVideoFrameRate_ConvertConfig(c, 25, 1);
                NcSetOptionString_ConvertConfig(c, "crf=4");
                if (speed != 100)
                    NcChangeSpeed_ConvertConfig(c, speed);
                if (configure)
                    configure(c);
            });
        QVERIFY(r.completed);
        const QVector<int> got = ConvertProbe::frameIndices(path);
        const QVector<int> want = expectedIndices(start, length, speed);
        QVERIFY2(got == want, qPrintable(QString("got %1; want %2").arg(tail(got), tail(want))));
    }

private:
    QTemporaryDir m_dir;
    QString m_longGif;
};

QTEST_GUILESS_MAIN(tst_NcEditGraphFrames)
#include "tst_NcEditGraphFrames.moc"
