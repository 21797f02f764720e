/*
 * Exercises the media-info wrapper on good, damaged and missing files. Each test makes its own
 * wrapper; a handle has to be created before an open can succeed, and the getters then describe
 * the opened source. Without a handle or source they answer false, 0, null or, for chapter titles,
 * an empty text. Pictures are buffers that the library hands out, so they are measured and decoded
 * before they are given back.
 */
#include "TestEnv.h"
#include "YWInfoClass.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

// The media-info wrapper on the real library and the generated fixtures.

class tst_YWInfoClass : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutHandleNothingAnswers();
    void secondCreateKeepsTheOpenHandle();
    void opens_data();
    void opens();
    void chapters();
    void pictures_data();
    void pictures();
};

void tst_YWInfoClass::initTestCase()
{
    TestEnv::isolateHome();
}

void tst_YWInfoClass::withoutHandleNothingAnswers()
{
    // Deliberately never created; the file used below is a good one, so the opens can fail only
    // for want of a handle.
    YWInfoClass info;
    QVERIFY(!info.IsCreateInfo());
    const QByteArray path = TestEnv::fixture("h264_aac.mp4").toUtf8();
    QVERIFY(!info.Open_Info(path));
    QVERIFY(!info.OpenDVD_Info(path));
    QVERIFY(!info.OpenWithPlayer_Info(nullptr));
    QVERIFY(!info.HasVideo_Info());
    QCOMPARE(info.GetVideoWidth_Info(), 0);
    QCOMPARE(info.GetDuration_Info(), uint64_t(0));
    QVERIFY(!info.GetMetaData_Info("title"));
    QVERIFY(!info.GetVideoImage_Info(0, 0, 0, 0, 0));
    QVERIFY(!info.SetProgrIndex_Info(0));
    QCOMPARE(info.GetChapterCount_Info(), 0);
    // Never null, so callers may copy it without a test.
    QVERIFY(info.GetChapterTitle_Info(0));
    QCOMPARE(QByteArray(info.GetChapterTitle_Info(0)), QByteArray());
}

void tst_YWInfoClass::secondCreateKeepsTheOpenHandle()
{
    YWInfoClass info;
    info.Create_Info();
    QVERIFY(info.IsCreateInfo());
    QVERIFY(info.Open_Info(TestEnv::fixture("h264_aac.mp4").toUtf8()));
    // Unlike the convert configuration, whose second create replaces the handle, this wrapper must
    // keep the one it has, along with the opened source.
    info.Create_Info();
    // A new handle would know no source.
    QVERIFY(info.GetDuration_Info() > 9000000);
    QCOMPARE(info.GetChapterCount_Info(), 3);
    info.Release_Info();
    QVERIFY(!info.IsCreateInfo());
    // The release takes the source with it, so the getters fall back to their failure values.
    QCOMPARE(info.GetDuration_Info(), uint64_t(0));
}

void tst_YWInfoClass::opens_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("video");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("chapters");
    // For rows that do not open, the remaining columns hold the failure values, so opens() can run
    // the same checks on all rows.
    QTest::newRow("video") << "h264_aac.mp4" << true << true << QSize(320, 240) << 3;
    QTest::newRow("sound") << "audio.wav" << true << false << QSize(0, 0) << 0;
    QTest::newRow("chapters") << "info_chapters.mka" << true << false << QSize(0, 0) << 12;
    QTest::newRow("missing") << "no such file.mp4" << false << false << QSize(0, 0) << 0;
    QTest::newRow("empty") << "zero_bytes.mp4" << false << false << QSize(0, 0) << 0;
    QTest::newRow("noise") << "random_bytes.mp4" << false << false << QSize(0, 0) << 0;
    QTest::newRow("no index") << "truncated.mp4" << false << false << QSize(0, 0) << 0;
}

void tst_YWInfoClass::opens()
{
    QFETCH(QString, file);
    QFETCH(bool, opens);
    QFETCH(bool, video);
    QFETCH(QSize, size);
    QFETCH(int, chapters);

    YWInfoClass info;
    info.Create_Info();
    QCOMPARE(info.Open_Info((TestEnv::fixturesDir() + '/' + file).toUtf8()), opens);
    QCOMPARE(info.HasVideo_Info(), video);
    // A sound file has no picture size, so 0x0 is right for a successful open as well as for a
    // failed one.
    QCOMPARE(QSize(info.GetVideoWidth_Info(), info.GetVideoHeight_Info()), size);
    QCOMPARE(info.GetChapterCount_Info(), chapters);
    // A failed open keeps the handle for the next one.
    if (!opens) {
        QVERIFY(info.IsCreateInfo());
        // The same handle must take a good file after the bad one, with no new create in between.
        QVERIFY(info.Open_Info(TestEnv::fixture("h264_aac.mp4").toUtf8()));
        QVERIFY(info.HasVideo_Info());
    }
}

void tst_YWInfoClass::chapters()
{
    YWInfoClass info;
    info.Create_Info();
    QVERIFY(info.Open_Info(TestEnv::fixture("h264_aac.mp4").toUtf8()));
    QVERIFY(info.SetProgrIndex_Info(0));
    // The chapters join without gaps: 0 + 3000000 = 3000000 and 3000000 + 4000000 = 7000000. The
    // last one ends at 10000000, which is why a duration above 9000000 is expected of this file
    // elsewhere.
    const struct
    {
        uint64_t start;
        uint64_t duration;
        const char* title;
    } expected[]
        = { { 0, 3000000, "Opening" }, { 3000000, 4000000, "Middle" }, { 7000000, 3000000, "Ending" } };
    QCOMPARE(info.GetChapterCount_Info(), 3);
    for (unsigned i = 0; i < 3; ++i) {
        QCOMPARE(info.GetChapterStartTime_Info(i), expected[i].start);
        QCOMPARE(info.GetChapterDuration_Info(i), expected[i].duration);
        // Wrapped in QByteArray to compare the texts; two plain char pointers could differ by
        // address alone.
        QCOMPARE(QByteArray(info.GetChapterTitle_Info(i)), QByteArray(expected[i].title));
    }
    // Past the last chapter the library has no title: an empty text, not null.
    QVERIFY(info.GetChapterTitle_Info(3));
    QCOMPARE(QByteArray(info.GetChapterTitle_Info(3)), QByteArray());
    QCOMPARE(info.GetChapterStartTime_Info(3), uint64_t(0));
}

void tst_YWInfoClass::pictures_data()
{
    QTest::addColumn<unsigned>("kind");
    QTest::addColumn<QSize>("request");
    QTest::addColumn<QSize>("size");
    // A request of 0x0 keeps the size of the source.
    QTest::newRow("bmp") << 0u << QSize(0, 0) << QSize(320, 240);
    // A height of 0 is worked out from the width: 240 * 160 / 320 = 120.
    QTest::newRow("bmp scaled") << 0u << QSize(160, 0) << QSize(160, 120);
    QTest::newRow("jpeg") << 1u << QSize(0, 0) << QSize(320, 240);
}

void tst_YWInfoClass::pictures()
{
    QFETCH(unsigned, kind);
    QFETCH(QSize, request);
    QFETCH(QSize, size);
    YWInfoClass info;
    info.Create_Info();
    QVERIFY(info.Open_Info(TestEnv::fixture("h264_aac.mp4").toUtf8()));
    unsigned char* bytes
        = info.GetVideoImage_Info(5000000, kind, unsigned(request.width()), unsigned(request.height()), 0);
    QVERIFY(bytes);
    const unsigned count = info.GetVideoImageSize_Info(bytes);
    // 54 bytes are the two headers of a plain BMP (14 + 40), so a larger count means there is
    // pixel data too.
    QVERIFY(count > 54);
    if (kind == 0) {
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes), 2), QByteArray("BM"));
        // A BMP stores its file size as four little-endian bytes at offset 2; it must match the
        // size the wrapper reports.
        QCOMPARE(qFromLittleEndian<quint32>(bytes + 2), quint32(count));
    }
    // Decoding makes an image with its own pixels, so the library's bytes can be freed on the next
    // line. The size is compared only afterwards, so a mismatch does not skip the release.
    const QImage image = QImage::fromData(bytes, int(count), kind == 0 ? "BMP" : "JPEG");
    QVERIFY(info.FreeVideoImage_Info(bytes));
    QCOMPARE(image.size(), size);

    // Bytes the library did not hand out have no size.
    const unsigned char foreign[64] = { 'B', 'M', 64 };
    // The array starts like a BMP whose size field says 64, its true length. The answer must still
    // be 0, so the size may not simply be read from the header.
    QCOMPARE(info.GetVideoImageSize_Info(foreign), 0u);
}

QTEST_GUILESS_MAIN(tst_YWInfoClass)
#include "tst_YWInfoClass.moc"
