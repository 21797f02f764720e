/*
 * Feeds the library's info, frame and stream handles what they must refuse: broken or oversized
 * files, null pointers, handles of another kind and handles already released. A refusal has to
 * show as a failure value and leave the handle usable, so tests go on using a handle after it has
 * refused something. The helper that checks for nothing open is shared: it runs before and after
 * failed opens, on a null handle and after a refused memory stream. Tests create and release their
 * own handles and share only the temporary folder.
 */
#include "NorvaCodec.h"

#include "TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest/QTest>

namespace {
// Every getter of a handle with nothing open answers its failure value.
void verifyNothingOpen(void* h)
{
    // A failed check returns from this helper only: the test is marked as failed, but its caller
    // carries on with the next line.
    QVERIFY(NcGetFormatName_Info(h) == nullptr);
    QCOMPARE(NcGetDuration_Info(h), 0ull);
    QCOMPARE(NcCanSeek_Info(h), 0);
    QVERIFY(NcGetMetaData_Info(h, "title") == nullptr);
    QVERIFY(NcGetMetaData_Info(h, "cover_image") == nullptr);
    QVERIFY(NcGetMetaData_Info(h, "ffmpeg_format") == nullptr);
    QCOMPARE(NcGetProgrCount_Info(h), 0);
    QCOMPARE(NcSetProgrIndex_Info(h, 0), 0);
    QVERIFY(NcGetProgrName_Info(h) == nullptr);
    QCOMPARE(NcHasVideo_Info(h), 0);
    QCOMPARE(NcHasAudio_Info(h), 0);
    QCOMPARE(NcGetVideoCount_Info(h), 0);
    QCOMPARE(NcGetAudioCount_Info(h), 0);
    QCOMPARE(NcGetSubtlCount_Info(h), 0);
    // With no tracks even index 0 is out of range, so selecting the first one must fail instead of
    // being taken as a default.
    QCOMPARE(NcSetVideoIndex_Info(h, 0), 0);
    QCOMPARE(NcSetAudioIndex_Info(h, 0), 0);
    QCOMPARE(NcSetSubtlIndex_Info(h, 0), 0);
    QCOMPARE(NcEnableClosedCaption_Info(h, 1), 0);
    QCOMPARE(NcGetVideoWidth_Info(h), 0);
    QCOMPARE(NcGetVideoHeight_Info(h), 0);
    QCOMPARE(NcGetVideoAspectRatioX_Info(h), 0);
    QCOMPARE(NcGetVideoAspectRatioY_Info(h), 0);
    QCOMPARE(NcGetVideoFrameRateNum_Info(h), 0);
    QCOMPARE(NcGetVideoFrameRateDen_Info(h), 0);
    QCOMPARE(NcGetVideoCodecId_Info(h), 0);
    QVERIFY(NcGetVideoCodecName_Info(h) == nullptr);
    QVERIFY(NcGetVideoLanguage_Info(h) == nullptr);
    QVERIFY(NcGetVideoTrackTitle_Info(h) == nullptr);
    QVERIFY(NcGetVideoExtraData_Info(h) == nullptr);
    QCOMPARE(NcGetVideoExtraDataSize_Info(h), 0u);
    QCOMPARE(NcGetVideoTrackParamA_Info(h), 0);
    QCOMPARE(NcGetVideoTrackParamB_Info(h), 0);
    QCOMPARE(NcGetVideoTrackParamC_Info(h), 0);
    QCOMPARE(NcGetVideoTrackValue64_Info(h), 0ull);
    QCOMPARE(NcGetAudioCodecId_Info(h), 0);
    QVERIFY(NcGetAudioCodecName_Info(h) == nullptr);
    QVERIFY(NcGetAudioLanguage_Info(h) == nullptr);
    QVERIFY(NcGetAudioTrackTitle_Info(h) == nullptr);
    QVERIFY(NcGetAudioExtraData_Info(h) == nullptr);
    QCOMPARE(NcGetAudioExtraDataSize_Info(h), 0u);
    QCOMPARE(NcGetAudioTrackParamA_Info(h), 0);
    QCOMPARE(NcGetAudioTrackParamB_Info(h), 0);
    QCOMPARE(NcGetAudioTrackParamC_Info(h), 0);
    QCOMPARE(NcGetAudioTrackParamD_Info(h), 0);
    QCOMPARE(NcGetAudioTrackParamE_Info(h), 0);
    QCOMPARE(NcGetAudioTrackValue64_Info(h), 0ull);
    QCOMPARE(NcGetSubtlCodecId_Info(h), 0);
    QVERIFY(NcGetSubtlCodecName_Info(h) == nullptr);
    QVERIFY(NcGetSubtlLanguage_Info(h) == nullptr);
    QVERIFY(NcGetSubtlTrackTitle_Info(h) == nullptr);
    QVERIFY(NcGetSubtlExtraData_Info(h) == nullptr);
    QCOMPARE(NcGetSubtlExtraDataSize_Info(h), 0u);
    QCOMPARE(NcGetSubtlTrackValue64_Info(h), 0ull);
    QCOMPARE(NcGetChapterCount_Info(h), 0);
    QCOMPARE(NcGetChapterStartTime_Info(h, 0), 0ull);
    QCOMPARE(NcGetChapterDuration_Info(h, 0), 0ull);
    QVERIFY(NcGetChapterTitle_Info(h, 0) == nullptr);
    QVERIFY(NcGetVideoImage_Info(h, 0, 0, 0, 0, 0) == nullptr);
    QVERIFY(NcGetVideoImage_Info(h, 0, 1, 0, 0, 0) == nullptr);
}
} // namespace

class tst_NcBadInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openFailsCleanly_data();
    void openFailsCleanly();
    void nonAsciiPathOpens();
    void nullAndForeignHandles();
    void releasedHandleIsRefused();
    void imagesAreFreedOnlyOnTheirHandle();
    void hugePictureInMemoryIsRefused();
    void hugeCoverIsNotHandedOut();
    void cameraSizePictureOpens();

private:
    // Qt deletes the folder with its contents when the test object goes. It is the directory row's
    // path and holds the copy with the non-ASCII name.
    QTemporaryDir m_dir;
};

void tst_NcBadInput::initTestCase()
{
    // When this fails, Qt Test skips the test functions, which build paths in the folder.
    QVERIFY(m_dir.isValid());
}

void tst_NcBadInput::openFailsCleanly_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << m_dir.path() + "/missing.mp4";
    QTest::newRow("zero bytes") << TestEnv::fixture("zero_bytes.mp4");
    QTest::newRow("truncated") << TestEnv::fixture("truncated.mp4");
    QTest::newRow("random bytes") << TestEnv::fixture("random_bytes.mp4");
    // Pictures over the budget are refused before their pixels are allocated.
    QTest::newRow("picture header claiming 16000 x 16000") << TestEnv::fixture("huge_header.png");
    // 16000 x 16000 is 256 million pixels, about 1 GB at 4 bytes each. This row has the pixels as
    // well as the header, so its refusal can't be put down to missing data.
    QTest::newRow("whole 16000 x 16000 picture") << TestEnv::fixture("huge_valid.png");
    QTest::newRow("directory") << m_dir.path();
    // toUtf8 of a null QString still gives a valid pointer to a terminating zero, so this row
    // passes an empty string. Null paths are tried in nullAndForeignHandles.
    QTest::newRow("empty path") << QString();
}

void tst_NcBadInput::openFailsCleanly()
{
    QFETCH(QString, path);
    void* h = NcCreate_Info(-1);
    QVERIFY(h);
    // Checked before the first open as well, so a new handle and one whose open failed are held to
    // the same answers.
    verifyNothingOpen(h);
    QCOMPARE(NcOpen_Info(h, path.toUtf8().constData()), 0);
    verifyNothingOpen(h);
    QCOMPARE(NcOpenDVD_Info(h, path.toUtf8().constData()), 0);
    verifyNothingOpen(h);
    // The handle is as good as new: it opens a real file afterwards, then fails again cleanly.
    QCOMPARE(NcOpen_Info(h, TestEnv::fixture("h264_aac.mp4").toUtf8().constData()), 1);
    // The width shows that the good file really is open. The failed open that follows must then
    // clear its state, not fall back to it.
    QCOMPARE(NcGetVideoWidth_Info(h), 320);
    QCOMPARE(NcOpen_Info(h, path.toUtf8().constData()), 0);
    verifyNothingOpen(h);
    // Close answers 1 although the failed open left nothing to close: the 0 is for handles that
    // are null or already released.
    QCOMPARE(NcClose_Info(h), 1);
    QCOMPARE(NcRelease_Info(h), 1);
}

void tst_NcBadInput::nonAsciiPathOpens()
{
    // The name mixes two-byte and three-byte UTF-8 characters with spaces and a colon, so a path
    // cut or converted on its way to the file system would not be found.
    const QString path = m_dir.path() + QString::fromUtf8("/vidéo 日本 ü:1.mp4");
    QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), path));
    void* h = NcCreate_Info(-1);
    QCOMPARE(NcOpen_Info(h, path.toUtf8().constData()), 1);
    QCOMPARE(NcGetVideoHeight_Info(h), 240);
    // Asking for a picture takes the check past the open, to reading media from the file with that
    // name.
    unsigned char* picture = NcGetVideoImage_Info(h, 1000000, 1, 0, 0, 0);
    QVERIFY(picture);
    QCOMPARE(NcFreeVideoImage_Info(h, picture), 1);
    NcRelease_Info(h);
}

void tst_NcBadInput::nullAndForeignHandles()
{
    // A null handle must give the same answers as a live one with nothing open, so the same helper
    // serves both.
    verifyNothingOpen(nullptr);
    QCOMPARE(NcOpen_Info(nullptr, TestEnv::fixture("h264_aac.mp4").toUtf8().constData()), 0);
    QCOMPARE(NcOpenStream_Info(nullptr, nullptr), 0);
    QCOMPARE(NcClose_Info(nullptr), 0);
    QCOMPARE(NcRelease_Info(nullptr), 0);
    QCOMPARE(NcRelease_Stream(nullptr), 0);
    QCOMPARE(NcRelease_Frame(nullptr), 0);
    QVERIFY(NcReference_Frame(nullptr) == nullptr);
    QCOMPARE(NcGetVideoFormat_Frame(nullptr), -1);
    QCOMPARE(NcGetVideoWidth_Frame(nullptr), 0);
    QCOMPARE(NcGetVideoStride_Frame(nullptr, 0), 0);
    QVERIFY(NcGetVideoData_Frame(nullptr, 0) == nullptr);
    QCOMPARE(NcGetVideoImageSize_Info(nullptr), 0u);

    // A handle of one kind is not accepted as another.
    void* info = NcCreate_Info(-1);
    // Both handles are live, so the refusals below can only come from their kind, not from a dead
    // pointer.
    void* frame = NcCreate_Frame();
    QCOMPARE(NcGetVideoFormat_Frame(info), -1);
    QCOMPARE(NcRelease_Frame(info), 0);
    QCOMPARE(NcOpenStream_Info(info, frame), 0);
    QCOMPARE(NcOpen_Info(frame, TestEnv::fixture("h264_aac.mp4").toUtf8().constData()), 0);
    QCOMPARE(NcRelease_Info(frame), 0);
    QCOMPARE(NcRelease_Stream(info), 0);
    QCOMPARE(NcOpen_Info(info, nullptr), 0);
    QCOMPARE(NcOpenDVD_Info(info, nullptr), 0);
    // These releases answer 1 only if the mismatched releases above left both handles alive.
    QCOMPARE(NcRelease_Frame(frame), 1);
    QCOMPARE(NcRelease_Info(info), 1);
}

void tst_NcBadInput::releasedHandleIsRefused()
{
    void* h = NcCreate_Info(-1);
    QCOMPARE(NcOpen_Info(h, TestEnv::fixture("h264_aac.mp4").toUtf8().constData()), 1);
    QCOMPARE(NcRelease_Info(h), 1);
    // Nothing is created between the releases, so the old pointer value can't have been given to a
    // new handle, which would make it valid again.
    QCOMPARE(NcRelease_Info(h), 0);
    QCOMPARE(NcClose_Info(h), 0);
}

void tst_NcBadInput::imagesAreFreedOnlyOnTheirHandle()
{
    const QByteArray path = TestEnv::fixture("h264_aac.mp4").toUtf8();
    void* a = NcCreate_Info(-1);
    void* b = NcCreate_Info(-1);
    QCOMPARE(NcOpen_Info(a, path.constData()), 1);
    unsigned char* picture = NcGetVideoImage_Info(a, 0, 1, 0, 0, 0);
    QVERIFY(picture);
    // The picture is real but belongs to the other handle. The refusal must not free it, as its
    // size is read and it is freed properly further down.
    QCOMPARE(NcFreeVideoImage_Info(b, picture), 0);
    // Memory the library never handed out: both the free and the size query have to recognise that
    // from the pointer alone.
    unsigned char foreign[16] = {};
    QCOMPARE(NcFreeVideoImage_Info(a, foreign), 0);
    QCOMPARE(NcGetVideoImageSize_Info(foreign), 0u);
    QCOMPARE(NcFreeVideoImage_Info(a, nullptr), 0);
    // Unknown kinds and absurd sizes are refused.
    QVERIFY(NcGetVideoImage_Info(a, 0, 2, 0, 0, 0) == nullptr);
    // 100000 x 100000 is 10 billion pixels, more than 32 bits can count, so a size computed in 32
    // bits would wrap to a smaller one.
    QVERIFY(NcGetVideoImage_Info(a, 0, 1, 100000, 100000, 0) == nullptr);
    // Still valid after a close; freed with its handle otherwise.
    NcClose_Info(a);
    QVERIFY(NcGetVideoImageSize_Info(picture) > 0);
    QCOMPARE(NcFreeVideoImage_Info(a, picture), 1);
    // The second free of the same picture must answer 0, so a picture has to be forgotten once it
    // is freed.
    QCOMPARE(NcFreeVideoImage_Info(a, picture), 0);
    QCOMPARE(NcOpen_Info(a, path.constData()), 1);
    QVERIFY(NcGetVideoImage_Info(a, 0, 0, 0, 0, 0) != nullptr); // left for release to free
    NcRelease_Info(a);
    NcRelease_Info(b);
}

void tst_NcBadInput::hugePictureInMemoryIsRefused()
{
    QFile file(TestEnv::fixture("huge_header.png"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    void* stream = NcCreate_Stream(bytes.constData(), uint64_t(bytes.size()), 0);
    QVERIFY(stream);
    void* h = NcCreate_Info(-1);
    // The fixture is the one the file rows refuse by path; here the same limit has to hold for
    // bytes read from memory.
    QCOMPARE(NcOpenStream_Info(h, stream), 0);
    verifyNothingOpen(h);
    NcRelease_Info(h);
    NcRelease_Stream(stream);
}

void tst_NcBadInput::hugeCoverIsNotHandedOut()
{
    // The sound plays; only the cover, declaring 16000 x 16000, is left out.
    void* h = NcCreate_Info(-1);
    QCOMPARE(NcOpen_Info(h, TestEnv::fixture("huge_cover.mp3").toUtf8().constData()), 1);
    QCOMPARE(NcHasAudio_Info(h), 1);
    // The cover must not turn up as a video track either: leaving it out of the metadata alone
    // would not be enough.
    QCOMPARE(NcHasVideo_Info(h), 0);
    QVERIFY(NcGetMetaData_Info(h, "cover_image") == nullptr);
    // The same file's cover is handed out when it is within the budget.
    QCOMPARE(NcOpen_Info(h, TestEnv::fixture("audio_tags.mp3").toUtf8().constData()), 1);
    // The second open reuses the handle without a close between, so it also shows that the first
    // file's missing cover isn't carried over.
    QVERIFY(NcGetMetaData_Info(h, "cover_image") != nullptr);
    NcRelease_Info(h);
}

void tst_NcBadInput::cameraSizePictureOpens()
{
    void* h = NcCreate_Info(-1);
    QCOMPARE(NcOpen_Info(h, TestEnv::fixture("photo_6000x4000.jpg").toUtf8().constData()), 1);
    // 24 million pixels must pass where the 256 million of the huge fixtures are refused, so the
    // limit has to stay between the two.
    QCOMPARE(NcGetVideoWidth_Info(h), 6000);
    QCOMPARE(NcGetVideoHeight_Info(h), 4000);
    unsigned char* thumbnail = NcGetVideoImage_Info(h, 0, 0, 60, 40, 0);
    QVERIFY(thumbnail);
    // A BMP of 60 x 40: its header says so.
    QCOMPARE(qFromLittleEndian<qint32>(thumbnail + 18), 60);
    // A BMP's file header takes 14 bytes and the next header's own size field 4, which puts the
    // width at 18 and the height 4 bytes on, at 22. Both are little-endian 32-bit values.
    QCOMPARE(qFromLittleEndian<qint32>(thumbnail + 22), 40);
    QCOMPARE(NcFreeVideoImage_Info(h, thumbnail), 1);
    NcRelease_Info(h);
}

// The guiless main sets up a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(tst_NcBadInput)
#include "tst_NcBadInput.moc"
