#include "NorvaCodec.h"
#include "OwnedPlayer.h"

#include "PlayerProbe.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QtTest/QTest>

#include <cmath>

// A Matroska file without an index (Cues) is sought by reading it forward from the last place the demuxer
// knows, up to the whole file for a target near its end. The library's read bound is lowered below the
// fixtures' size (2.3 to 2.6 MB), as a recording of gigabytes stands to the bound of 128 MiB: a seek to
// their last seconds must still land there, in the player and in the info handle's pictures.
//   seconds_no_index.mkv: 12 s at 25 fps, a key frame each second, pictures whose mean brightness is
//     40 + 12 per second under noise, with sound; its length in its header.
//   seconds_streamed.mkv: the same written as a stream, without a length in its header.
//   sound_seconds_no_index.mka: 12 s of sound whose level is 0.06 more each second (0.06 in the first).
class tst_NcSeekWithoutIndex : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playerShowsThePictureThere_data();
    void playerShowsThePictureThere();
    void infoGivesThePictureThere_data();
    void infoGivesThePictureThere();
    void soundOnlyPlaysFromThere_data();
    void soundOnlyPlaysFromThere();

private:
    static constexpr quint64 kBound = 512 * 1024;
};

namespace {
constexpr quint64 kFrameUs = 40000;

QByteArray path(const char* name)
{
    return TestEnv::fixture(QString::fromLatin1(name)).toUtf8();
}

// The second a picture of seconds_no_index.mkv comes from, by its mean brightness.
int secondOfBrightness(double mean)
{
    return int(std::lround((mean - 40) / 12));
}

int secondOfPicture(const QByteArray& luma)
{
    double sum = 0;
    for (char c : luma)
        sum += static_cast<unsigned char>(c);
    return luma.isEmpty() ? -1 : secondOfBrightness(sum / luma.size());
}

// A grey RGB picture back to the luma it was made from (limited range).
int secondOfImage(const QImage& image)
{
    if (image.isNull())
        return -1;
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    }
    const double grey = sum / (double(image.width()) * image.height());
    return secondOfBrightness(16 + grey * 219 / 255);
}

void rows(bool keyFrameSeeks)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("keyFrame");
    QTest::addColumn<quint64>("target");
    QTest::addColumn<int>("second");
    for (const char* file : { "seconds_no_index.mkv", "seconds_streamed.mkv" }) {
        QTest::addRow("%s, a middle second", file) << file << false << quint64(6520000) << 6;
        QTest::addRow("%s, the last key frame", file) << file << false << quint64(11000000) << 11;
        QTest::addRow("%s, past the last key frame", file) << file << false << quint64(11640000) << 11;
        if (!keyFrameSeeks)
            continue;
        // The key frame at or before the target, as a drag of the position slider asks.
        QTest::addRow("%s, key frame of a middle second", file) << file << true << quint64(6520000) << 6;
        QTest::addRow("%s, the last key frame before the end", file)
            << file << true << quint64(11640000) << 11;
    }
}
} // namespace

void tst_NcSeekWithoutIndex::initTestCase()
{
    for (const char* name :
        { "seconds_no_index.mkv", "seconds_streamed.mkv", "sound_seconds_no_index.mka" }) {
        QFile file(TestEnv::fixture(QString::fromLatin1(name)));
        QVERIFY2(file.open(QIODevice::ReadOnly), name);
        const QByteArray bytes = file.readAll();
        // No Cues element anywhere, and several bounds' worth of bytes to read past.
        QVERIFY2(!bytes.contains(QByteArray::fromHex("1c53bb6b")), name);
        QVERIFY2(quint64(bytes.size()) > 4 * kBound, name);
    }
    QVERIFY(NcSetReadBound_Global(kBound));
    const int formats[] = { NC_FRAME_FORMAT_YUV420P };
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 1));
}

void tst_NcSeekWithoutIndex::cleanupTestCase()
{
    NcSetReadBound_Global(0);
}

void tst_NcSeekWithoutIndex::playerShowsThePictureThere_data()
{
    rows(true);
}

void tst_NcSeekWithoutIndex::playerShowsThePictureThere()
{
    QFETCH(QString, file);
    QFETCH(bool, keyFrame);
    QFETCH(quint64, target);
    QFETCH(int, second);
    void* player = NcCreate_Player(-1);
    QVERIFY(player);
    PlayerProbe probe;
    const bool opened = NcOpenEx_Player(player, TestEnv::fixture(file).toUtf8().constData(), 0, 0, 0, 0) != 0;
    NcSetVideoFrameHandle_Player(player, &PlayerProbe::callback, &probe);
    const quint64 duration = opened ? NcGetDuration_Player(player) : 0;
    const bool sought
        = opened && (keyFrame ? NcFastSeek_Player(player, target, 0) : NcSeek_Player(player, target));
    const QVector<PlayerProbe::Picture> shown = probe.pictures();
    const quint64 at = NcGetVideoTime_Player(player);
    NcClose_Player(player);
    NcRelease_Player(player);
    QVERIFY(opened);
    QVERIFY2(duration > 11900000, qPrintable(QString::number(duration)));
    QVERIFY(sought);
    // One picture, the one shown at the target (or the key frame before it).
    QCOMPARE(shown.size(), 1);
    QCOMPARE(secondOfPicture(shown.last().bytes), second);
    if (keyFrame)
        QCOMPARE(at, quint64(second) * 1000000);
    else
        QVERIFY2(at <= target && at + kFrameUs > target, qPrintable(QString::number(at)));
}

void tst_NcSeekWithoutIndex::infoGivesThePictureThere_data()
{
    rows(false);
}

void tst_NcSeekWithoutIndex::infoGivesThePictureThere()
{
    QFETCH(QString, file);
    QFETCH(quint64, target);
    QFETCH(int, second);
    void* info = NcCreate_Info(-1);
    QVERIFY(info);
    QImage image;
    const bool opened = NcOpen_Info(info, TestEnv::fixture(file).toUtf8().constData()) != 0;
    if (opened) {
        if (unsigned char* picture = NcGetVideoImage_Info(info, target, NC_IMAGE_KIND_BMP, 0, 0, 0)) {
            image.loadFromData(picture, int(qFromLittleEndian<quint32>(picture + 2)), "BMP");
            NcFreeVideoImage_Info(info, picture);
        }
    }
    NcRelease_Info(info);
    QVERIFY(opened);
    QVERIFY(!image.isNull());
    QCOMPARE(secondOfImage(image), second);
}

void tst_NcSeekWithoutIndex::soundOnlyPlaysFromThere_data()
{
    QTest::addColumn<quint64>("target");
    QTest::addColumn<int>("second");
    QTest::newRow("a middle second") << quint64(6200000) << 6;
    QTest::newRow("the last second") << quint64(11200000) << 11;
}

void tst_NcSeekWithoutIndex::soundOnlyPlaysFromThere()
{
    QFETCH(quint64, target);
    QFETCH(int, second);
    const OwnedPlayer owned;
    void* player = owned.get();
    QVERIFY(player);
    QVERIFY(NcOpenEx_Player(player, path("sound_seconds_no_index.mka").constData(), 0, 0, 0, 0));
    QVERIFY(!NcHasVideo_Player(player));
    QVERIFY(NcEnableAudioWaveData_Player(player, 1));
    QVERIFY(NcSetTimeInterval_Player(player, 100000));
    QVERIFY(NcSeek_Player(player, target));
    QCOMPARE(NcGetPlayTime_Player(player), target);
    QVERIFY(NcPlay_Player(player));
    // The first sound heard comes from the target's second.
    QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(player) > target + 150000, TestWait::kMs);
    unsigned char* block = NcGetAudioWaveData_Player(player, 1);
    QVERIFY(block);
    const unsigned size = NcGetAudioWaveDataSize_Player(player, block);
    int peak = 0;
    for (unsigned at = 44; at + 1 < size; at += 2)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(block + at))));
    NcFreeAudioWaveData_Player(player, block);
    const quint64 heardAt = NcGetPlayTime_Player(player);
    QVERIFY(NcStop_Player(player));
    QVERIFY2(heardAt < target + 700000, qPrintable(QString::number(heardAt)));
    const int heard = int(std::lround(peak / 32767.0 / 0.06)) - 1;
    QCOMPARE(heard, second);
}

QTEST_GUILESS_MAIN(tst_NcSeekWithoutIndex)
#include "tst_NcSeekWithoutIndex.moc"
