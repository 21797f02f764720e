/*
 * Checks the frame wrapper both without a frame and inside the player's picture callback. The test
 * hands a Seen to the player, and readFrame wraps each delivered frame and copies its properties
 * and centre pixel there. After a seek the player is released, and only then are the copied values
 * compared. The output format is a library-wide setting, so each row sets it before it creates its
 * player.
 */
#include "NorvaCodec.h"
#include "TestEnv.h"
#include "YWFrameClass.h"
#include "YWPlayerClass.h"

#include <QSignalSpy>
#include <QTest>

#include <mutex>

// The frame wrapper reading pictures the real player delivers, as the preview's callbacks read them.

namespace {

struct Seen
{
    // Guards all fields below, which the callback writes and the test reads.
    std::mutex lock;
    int calls = 0;
    bool referenced = false;
    // -2 is neither the wrapper's answer without a frame (-1) nor planar YUV (0), so a callback
    // that never ran is recognisable.
    int format = -2;
    int width = 0;
    int height = 0;
    int strides[3] = {};
    bool data[3] = {};
    // Centre pixel of plane 0: luma for planar YUV, blue, green and red for packed.
    int centre[3] = {};
};

// A wrapper on the stack for the length of the callback, whose destructor gives the reference back.
unsigned readFrame(void* user, void* frame)
{
    Seen& seen = *static_cast<Seen*>(user);
    YWFrameClass wrapper;
    wrapper.Reference_Frame(frame);
    // Taken after the wrapper is made, so on return the lock is freed first and the frame's
    // reference given back after it.
    std::lock_guard<std::mutex> guard(seen.lock);
    ++seen.calls;
    seen.referenced = wrapper.IsCreateFrame();
    seen.format = wrapper.GetVideoFormat_Frame();
    seen.width = wrapper.GetVideoWidth_Frame();
    seen.height = wrapper.GetVideoHeight_Frame();
    // Packed pictures have one plane, so entries 1 and 2 of strides and data keep their initial
    // zero and false.
    const unsigned planes = seen.format == NC_FRAME_FORMAT_YUV420P ? 3 : 1;
    for (unsigned i = 0; i < planes; ++i) {
        seen.strides[i] = wrapper.GetVideoStride_Frame(i);
        seen.data[i] = wrapper.GetVideoData_Frame(i) != nullptr;
    }
    // Rows are stepped by stride, not width, because a row may be padded. For 160x120 this is row
    // 60; the centre is then byte 80 in planar form and bytes 320 to 322 in packed form, at four
    // bytes a pixel.
    const unsigned char* row = wrapper.GetVideoData_Frame(0) + (seen.height / 2) * seen.strides[0];
    if (seen.format == NC_FRAME_FORMAT_YUV420P)
        seen.centre[0] = row[seen.width / 2];
    else
        for (int c = 0; c < 3; ++c)
            seen.centre[c] = row[(seen.width / 2) * 4 + c];
    return 0;
}

} // namespace

class tst_YWFrameClass : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutReferenceNothingAnswers();
    void deliveredPicture_data();
    void deliveredPicture();
};

void tst_YWFrameClass::initTestCase()
{
    TestEnv::isolateHome();
}

void tst_YWFrameClass::withoutReferenceNothingAnswers()
{
    // Covers a wrapper that was never given a frame and one that was given null; both must look
    // the same.
    for (bool tried : { false, true }) {
        YWFrameClass frame;
        if (tried)
            frame.Reference_Frame(nullptr);
        QVERIFY(!frame.IsCreateFrame());
        // -1, not 0: 0 would read as planar YUV.
        QCOMPARE(frame.GetVideoFormat_Frame(), -1);
        QCOMPARE(frame.GetVideoWidth_Frame(), 0);
        QCOMPARE(frame.GetVideoHeight_Frame(), 0);
        QCOMPARE(frame.GetVideoStride_Frame(0), 0);
        QVERIFY(!frame.GetVideoData_Frame(0));
        frame.Release_Frame();
        QVERIFY(!frame.IsCreateFrame());
    }
}

void tst_YWFrameClass::deliveredPicture_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");
    QTest::newRow("planar") << int(NC_FRAME_FORMAT_YUV420P) << QSize(160, 120);
    QTest::newRow("packed") << int(NC_FRAME_FORMAT_BGRA) << QSize(160, 120);
    QTest::newRow("planar scaled") << int(NC_FRAME_FORMAT_YUV420P) << QSize(320, 240);
}

void tst_YWFrameClass::deliveredPicture()
{
    QFETCH(int, format);
    QFETCH(QSize, size);
    const int formats[] = { format };
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 1));

    // Declared before the player and so destroyed after it, which keeps the callback's pointer
    // valid when a failed check returns early.
    Seen seen;
    YWPlayerClass player;
    player.Create_Player(true);
    QVERIFY(player.SetVideoFrameHandle_Player(readFrame, &seen));
    const QByteArray path = TestEnv::fixture("player_counter_video.mp4").toUtf8();
    QVERIFY(player.OpenEx_Player(path, unsigned(size.width()), unsigned(size.height()), 0, 0));
    // Frame 20 (0.8 s) has luma 60.
    QVERIFY(player.Seek_Player(800000));
    player.Release_Player();

    // Held to the end, so the checks see the values of a single picture.
    std::lock_guard<std::mutex> guard(seen.lock);
    QVERIFY(seen.calls >= 1);
    QVERIFY(seen.referenced);
    QCOMPARE(seen.format, format);
    QCOMPARE(QSize(seen.width, seen.height), size);
    if (format == NC_FRAME_FORMAT_YUV420P) {
        // A lower bound, as rows may be padded: at width 160 at least 160 for luma and 80 for each
        // half-width chroma plane.
        QVERIFY(seen.strides[0] >= size.width());
        QVERIFY(seen.strides[1] >= size.width() / 2);
        QVERIFY(seen.strides[2] >= size.width() / 2);
        QVERIFY(seen.data[0] && seen.data[1] && seen.data[2]);
        QVERIFY2(qAbs(seen.centre[0] - 60) <= 2, qPrintable(QString::number(seen.centre[0])));
    } else {
        QVERIFY(seen.strides[0] >= 4 * size.width());
        QVERIFY(seen.data[0]);
        QVERIFY(!seen.data[1]);
        // Grey: the three colours agree.
        QVERIFY(qAbs(seen.centre[0] - seen.centre[1]) <= 3 && qAbs(seen.centre[1] - seen.centre[2]) <= 3);
        // A wide range, since the grey depends on the conversion: luma 60 becomes about 51 when
        // expanded from video range, (60 - 16) * 255 / 219, and stays 60 otherwise.
        QVERIFY(seen.centre[0] > 20 && seen.centre[0] < 80);
    }
}

QTEST_GUILESS_MAIN(tst_YWFrameClass)
#include "tst_YWFrameClass.moc"
