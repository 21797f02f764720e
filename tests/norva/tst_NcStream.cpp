/*
 * Checks that media can be opened from a block of memory through the library's C interface as well
 * as from a path. Each test makes a stream from bytes, opens an info handle on it, queries that
 * handle, and releases both. The tests share no handles, so they can run in any order. Success
 * cases compare results with known fixture values or with the same file opened by path, and
 * failure cases expect a null stream or an open that returns 0.
 */
#include "NorvaCodec.h"

#include "TestEnv.h"

#include <QFile>
#include <QImage>
#include <QtTest/QTest>

namespace {
// A fixture that cannot be opened gives an empty array, not an error. In badStreams such an array
// has size 0, so stream creation yields null and the check there fails instead of passing as bad
// media.
QByteArray fileBytes(const QString& name)
{
    QFile f(TestEnv::fixture(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class tst_NcStream : public QObject
{
    Q_OBJECT

private slots:
    void coverBytesOpenAsAStream();
    void wholeFileFromMemoryMatchesTheFile();
    void streamMayBeReleasedBeforeTheReader();
    void badStreams();
};

// The probe's fallback for a cover the image reader cannot decode: the blob's bytes opened through the
// library.
void tst_NcStream::coverBytesOpenAsAStream()
{
    void* file = NcCreate_Info(-1);
    QVERIFY(NcOpen_Info(file, TestEnv::fixture("audio_tags.mp3").toUtf8().constData()) != 0);
    const char* blob = NcGetMetaData_Info(file, "cover_image");
    QVERIFY(blob);

    void* info = NcCreate_Info(-1);
    // The blob was obtained from the first handle, which therefore stays open until the stream
    // made from its bytes has been released.
    void* stream = NcCreate_Stream(NcGetMetaDataBlobData_Info(blob), NcGetMetaDataBlobSize_Info(blob), 0);
    QVERIFY(stream);
    QVERIFY(NcOpenStream_Info(info, stream) != 0);
    QCOMPARE(NcHasVideo_Info(info), 1);
    QCOMPARE(NcGetVideoWidth_Info(info), 64);
    QCOMPARE(NcGetVideoHeight_Info(info), 64);
    QCOMPARE(NcCanSeek_Info(info), 1);
    unsigned char* picture = NcGetVideoImage_Info(info, 0, 1, 0, 0, 0);
    QVERIFY(picture);
    QImage image;
    QVERIFY(image.loadFromData(picture, int(NcGetVideoImageSize_Info(picture))));
    QCOMPARE(image.size(), QSize(64, 64));
    // QImage has decoded the picture into its own pixels by now, so the library's buffer can go
    // back while the image lives on.
    QCOMPARE(NcFreeVideoImage_Info(info, picture), 1);
    QCOMPARE(NcRelease_Info(info), 1);
    QCOMPARE(NcRelease_Stream(stream), 1);
    NcRelease_Info(file);
}

void tst_NcStream::wholeFileFromMemoryMatchesTheFile()
{
    const QByteArray bytes = fileBytes("h264_aac.mp4");
    QVERIFY(!bytes.isEmpty());
    void* stream = NcCreate_Stream(bytes.constData(), quint64(bytes.size()), 0);
    void* memory = NcCreate_Info(-1);
    void* file = NcCreate_Info(-1);
    QVERIFY(NcOpenStream_Info(memory, stream) != 0);
    QVERIFY(NcOpen_Info(file, TestEnv::fixture("h264_aac.mp4").toUtf8().constData()) != 0);
    QCOMPARE(NcGetDuration_Info(memory), NcGetDuration_Info(file));
    QCOMPARE(NcGetChapterCount_Info(memory), 3);
    QCOMPARE(QByteArray(NcGetMetaData_Info(memory, "title")), QByteArray("Fixture Title"));
    QCOMPARE(NcGetVideoCodecId_Info(memory), 28);

    // A picture from late in the file: seeking works on memory too.
    unsigned char* a = NcGetVideoImage_Info(memory, 8000000, 0, 0, 0, 0);
    unsigned char* b = NcGetVideoImage_Info(file, 8000000, 0, 0, 0, 0);
    QVERIFY(a && b);
    // The sizes must match first, because memcmp takes its length from one picture and would read
    // past the end of a shorter second one.
    QCOMPARE(NcGetVideoImageSize_Info(a), NcGetVideoImageSize_Info(b));
    QVERIFY(memcmp(a, b, NcGetVideoImageSize_Info(a)) == 0);
    NcFreeVideoImage_Info(memory, a);
    NcFreeVideoImage_Info(file, b);

    NcClose_Info(memory);
    NcRelease_Info(memory);
    NcRelease_Info(file);
    NcRelease_Stream(stream);
}

void tst_NcStream::streamMayBeReleasedBeforeTheReader()
{
    QByteArray bytes = fileBytes("audio.flac");
    void* stream = NcCreate_Stream(bytes.constData(), quint64(bytes.size()), 0);
    void* info = NcCreate_Info(-1);
    QVERIFY(NcOpenStream_Info(info, stream) != 0);
    // The caller's bytes and the stream handle both go away; the reader keeps its own copy.
    QCOMPARE(NcRelease_Stream(stream), 1);
    // Nothing else shares this array, so the fill overwrites the very buffer the stream was made
    // from. With a second QByteArray sharing it, the fill would detach and leave the old bytes
    // intact.
    bytes.fill('\0');
    QCOMPARE(QByteArray(NcGetMetaData_Info(info, "title")), QByteArray("Flac Title"));
    QVERIFY(NcGetDuration_Info(info) > 2900000);
    // A released stream opens nothing.
    void* other = NcCreate_Info(-1);
    QCOMPARE(NcOpenStream_Info(other, stream), 0);
    NcRelease_Info(other);
    NcRelease_Info(info);
}

void tst_NcStream::badStreams()
{
    QCOMPARE(NcCreate_Stream(nullptr, 10, 0), nullptr);
    const char byte = 0;
    // Here the pointer is valid and only the size is wrong, the reverse of the call above, so each
    // argument is refused on its own.
    QCOMPARE(NcCreate_Stream(&byte, 0, 0), nullptr);
    const QByteArray random = fileBytes("random_bytes.mp4");
    const QByteArray truncated = fileBytes("truncated.mp4");
    for (const QByteArray& bytes : { random, truncated, QByteArray(5000, 'x') }) {
        void* stream = NcCreate_Stream(bytes.constData(), quint64(bytes.size()), 0);
        // Creation accepts any non-empty bytes, even 5000 times 'x'. Unusable content shows up
        // only when the open returns 0.
        QVERIFY(stream);
        void* info = NcCreate_Info(-1);
        QCOMPARE(NcOpenStream_Info(info, stream), 0);
        QCOMPARE(NcHasVideo_Info(info), 0);
        // The handle still answers queries after a failed open, reporting no video and zero
        // length. The ull suffix is needed because QCOMPARE wants both sides to have the same
        // type.
        QCOMPARE(NcGetDuration_Info(info), 0ull);
        NcRelease_Stream(stream);
        NcRelease_Info(info);
    }
}

// No GUI application is needed, since QImage decodes without one.
QTEST_GUILESS_MAIN(tst_NcStream)
#include "tst_NcStream.moc"
