// What the library takes for an MP3 stream: only bytes where a run of frames follows one another. A frame
// of free format gives no size, so it is found by the next header of its stream: a real free-format stream
// chains, random bytes (which hold several free-format headers per MiB) and headers at odd distances do
// not.
#include "NcFreeFormat.h"
#include "NcSoundFrames.h"
#include "TestEnv.h"

#include <QFile>
#include <QtTest/QTest>

#include <random>

namespace {

QByteArray fixture(const char* name)
{
    QFile file(TestEnv::fixture(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 be32(const QByteArray& bytes, int at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

// A free-format header of MPEG-1 Layer III at 44.1 kHz without a CRC, its padding bit as given.
QByteArray freeHeader(bool padded)
{
    return QByteArray("\xFF\xFB", 2) + char(padded ? 0x02 : 0x00) + char(0x44);
}

// The CBR stream (MPEG-1 Layer III, 44.1 kHz, nothing before its first frame) as a free-format one: each
// header's bit rate index cleared, the frames as they are. Their sizes are those of one free bit rate, the
// padding bit telling the frames a byte longer. Empty when the stream is not such a one.
QByteArray asFreeFormat(QByteArray cbr, int bitrate)
{
    int at = 0;
    while (at + 4 <= cbr.size()) {
        const quint32 h = be32(cbr, at);
        if ((h & 0xFFFE0C00) != 0xFFFA0000 || ((h >> 12) & 15) == 0)
            return QByteArray();
        cbr[at + 2] = char(cbr[at + 2] & 0x0F);
        at += 144 * bitrate / 44100 + int((h >> 9) & 1);
    }
    return at == cbr.size() ? cbr : QByteArray();
}

QByteArray randomBytes(int size, unsigned seed)
{
    std::mt19937 generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(generator() & 0xFF);
    return bytes;
}

int freeHeaders(const QByteArray& bytes)
{
    int count = 0;
    for (int i = 0; i + 4 <= bytes.size(); ++i)
        count += NcFreeFormat::header(reinterpret_cast<const uchar*>(bytes.constData() + i), 4) ? 1 : 0;
    return count;
}

} // namespace

class tst_NcFreeFormat : public QObject
{
    Q_OBJECT

private slots:
    void onlyFramesThatFollowOneAnotherAreAStream_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("stream");

        const QByteArray cbr = fixture("tags_sine.mp3");
        const QByteArray free = asFreeFormat(cbr, 96000);
        QVERIFY2(!free.isEmpty(), "the CBR fixture is not a bare 96 kbit/s MPEG-1 Layer III stream");
        const int frame = 144 * 96000 / 44100; // unpadded
        QTest::addRow("CBR MP3") << fixture("whole_cbr.mp3") << false << true;
        QTest::addRow("VBR MP3") << fixture("whole_vbr.mp3") << false << true;
        QTest::addRow("free-format MP3") << free << true << true;
        QTest::addRow("free-format MP3, read in part") << free.left(free.size() / 2) << false << true;
        QTest::addRow("free-format MP3 behind other bytes") << randomBytes(3000, 9) + free << true << true;
        QTest::addRow("free-format MP3 of two frames, to its end") << freeHeader(false)
                + QByteArray(frame - 4, '\x11') + freeHeader(false)
                + QByteArray(frame - 4, '\x22') << true << true;
        QTest::addRow("zeros") << QByteArray(1 << 20, '\0') << true << false;
        // A header that looks like a free-format frame's, and others like it here and there.
        for (unsigned seed : { 5u, 18u, 28u }) {
            QTest::addRow("random bytes that start like a free-format frame %u", seed)
                << freeHeader(false) + randomBytes(2 << 20, seed).mid(4) << true << false;
        }
        // Free-format headers whose distances give no one size.
        QByteArray irregular;
        for (int i = 0; i < 64; ++i)
            irregular += freeHeader(false) + QByteArray(frame - 4 + (i % 3) * 37, '\x33');
        QTest::addRow("free-format headers at odd distances") << irregular << true << false;
        // The headers of one free-format frame and of the next only: the first frame's size is known, the
        // second's end is not where the data ends.
        QTest::addRow("two free-format headers, then other bytes") << freeHeader(false)
                + QByteArray(frame - 4, '\x44') + freeHeader(false)
                + QByteArray(3 * frame, '\x55') << true << false;
    }

    void onlyFramesThatFollowOneAnotherAreAStream()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ends);
        QFETCH(bool, stream);
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(NcSoundFrames::holdsStream(
                     reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size()), ends),
            stream);
    }

    // The random rows hold what the rule has to see past: free-format headers, several in each MiB.
    void randomBytesHoldFreeFormatHeaders()
    {
        for (unsigned seed : { 5u, 18u, 28u })
            QVERIFY2(freeHeaders(randomBytes(1 << 20, seed)) >= 3, qPrintable(QString::number(seed)));
    }
};

QTEST_GUILESS_MAIN(tst_NcFreeFormat)
#include "tst_NcFreeFormat.moc"
