#include "NorvaCodec.h"

#include "TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <random>

// Sound streams without a container (ADTS, MP3) open where their frames follow one another, whatever
// comes before them, and bytes that only hold a sync word here and there are refused by every open.
class tst_NcRawSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensWhereFramesChain_data();
    void opensWhereFramesChain();

private:
    QTemporaryDir m_dir;
    QByteArray m_adts;
    QByteArray m_mp3;
};

namespace {
QByteArray randomBytes(qint64 size, unsigned seed)
{
    std::mt19937 generator(seed);
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(generator() & 0xFF);
    return bytes;
}

// An ID3v2.3 tag holding a title, as tag writers put before a stream.
QByteArray id3v2()
{
    const QByteArray text = QByteArray(1, '\0') + QByteArray("A title padded out a little");
    QByteArray frame = "TIT2";
    const int size = text.size();
    frame += char(size >> 24) + QByteArray(1, char(size >> 16)) + char(size >> 8) + char(size);
    frame += QByteArray(2, '\0') + text;
    frame += QByteArray(600, '\0'); // padding
    QByteArray tag = QByteArray("ID3") + char(3) + char(0) + char(0);
    const int n = frame.size();
    tag += char((n >> 21) & 0x7F) + QByteArray(1, char((n >> 14) & 0x7F)) + char((n >> 7) & 0x7F)
        + char(n & 0x7F);
    return tag + frame;
}

// The length of the ADTS frame at the start of bytes.
int adtsFrame(const QByteArray& bytes, int at = 0)
{
    const auto* h = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return ((h[3] & 0x03) << 11) | (h[4] << 3) | (h[5] >> 5);
}
// The same ADTS stream with a CRC in each frame (protection_absent clear): two more bytes after each header,
// the CRC-16 of the header and the first 192 bits of the frame's one raw data block.
QByteArray withCrc(const QByteArray& adts)
{
    QByteArray out;
    for (int at = 0; at + 7 <= adts.size();) {
        const int length = adtsFrame(adts, at);
        if (length < 7 || at + length > adts.size())
            break;
        QByteArray header = adts.mid(at, 7);
        const QByteArray data = adts.mid(at + 7, length - 7);
        const int withCrcLength = length + 2;
        header[1] = char(header[1] & 0xFE);
        header[3] = char((header[3] & 0xFC) | ((withCrcLength >> 11) & 0x03));
        header[4] = char((withCrcLength >> 3) & 0xFF);
        header[5] = char((header[5] & 0x1F) | ((withCrcLength & 0x07) << 5));
        unsigned crc = 0xFFFF;
        const QByteArray covered = header + data.left(24);
        for (const char byte : covered) {
            for (int bit = 7; bit >= 0; --bit) {
                const unsigned in = (uchar(byte) >> bit) & 1;
                crc = ((crc << 1) ^ ((((crc >> 15) & 1) ^ in) ? 0x8005 : 0)) & 0xFFFF;
            }
        }
        out += header + char(crc >> 8) + char(crc & 0xFF) + data;
        at += length;
    }
    return out;
}
} // namespace

void tst_NcRawSound::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile adts(TestEnv::fixture(QStringLiteral("tags_sine.aac")));
    QVERIFY(adts.open(QIODevice::ReadOnly));
    m_adts = adts.readAll();
    QFile mp3(TestEnv::fixture(QStringLiteral("tags_sine.mp3")));
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    m_mp3 = mp3.readAll();
    QVERIFY(m_adts.size() > 10000 && m_mp3.size() > 10000);
    QCOMPARE(uchar(m_adts[0]), uchar(0xFF));
}

void tst_NcRawSound::opensWhereFramesChain_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("opens");

    const QByteArray junk = randomBytes(5000, 7);
    const int first = adtsFrame(m_adts);
    const int second = adtsFrame(m_adts, first);
    QTest::addRow("ADTS") << m_adts << "aac" << true;
    QTest::addRow("ADTS behind an ID3v2 tag") << id3v2() + m_adts << "aac" << true;
    QTest::addRow("ADTS with a CRC in each frame") << withCrc(m_adts) << "aac" << true;
    QTest::addRow("ADTS behind other bytes") << junk + m_adts << "aac" << true;
    QTest::addRow("ADTS with a tag after it") << m_adts + "TAG" + QByteArray(125, ' ') << "aac" << true;
    QTest::addRow("ADTS cut in its third frame") << m_adts.left(first + second + 20) << "aac" << true;
    QTest::addRow("ADTS cut in its second frame") << m_adts.left(first + 20) << "aac" << true;
    QTest::addRow("ADTS of two frames") << m_adts.left(first + second) << "aac" << true;
    QTest::addRow("MP3 behind an ID3v2 tag") << id3v2() + m_mp3 << "mp3" << true;
    QTest::addRow("MP3 behind other bytes") << junk + m_mp3 << "mp3" << true;
    // A sync word turns up every few KiB of random bytes, each with a length that leads nowhere.
    for (unsigned seed : { 1u, 3u, 4u })
        QTest::addRow("random bytes %u", seed) << randomBytes(qint64(8) << 20, seed) << "aac" << false;
    QTest::addRow("random MP3") << randomBytes(qint64(8) << 20, 4) << "mp3" << false;
    // Random bytes whose first four make a header of a free-format frame, which gives no size to follow.
    for (unsigned seed : { 5u, 18u, 28u }) {
        QTest::addRow("random MP3 that starts like a free-format frame %u", seed)
            << QByteArray("\xFF\xFB\x00\x44", 4) + randomBytes(qint64(2) << 20, seed).mid(4) << "mp3"
            << false;
    }
    QTest::addRow("one ADTS frame, then random bytes")
        << m_adts.left(first) + randomBytes(qint64(4) << 20, 5) << "aac" << false;
    QTest::addRow("one ADTS frame with a CRC, then random bytes")
        << withCrc(m_adts.left(first)) + randomBytes(qint64(4) << 20, 6) << "aac" << false;
}

void tst_NcRawSound::opensWhereFramesChain()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, suffix);
    QFETCH(bool, opens);
    const QString path = m_dir.filePath(QStringLiteral("sound.") + suffix);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();
    const QByteArray name = path.toUtf8();

    void* info = NcCreate_Info(-1);
    QVERIFY(info);
    const bool probed = NcOpen_Info(info, name.constData()) && NcHasAudio_Info(info);
    const quint64 length = probed ? NcGetDuration_Info(info) : 0;
    NcRelease_Info(info);
    void* player = NcCreate_Player(-1);
    QVERIFY(player);
    const bool played = NcOpenEx_Player(player, name.constData(), 0, 0, 0, 0) != 0;
    NcRelease_Player(player);
    QCOMPARE(probed, opens);
    QCOMPARE(played, opens);
    // Its frames' sound, whatever comes before or after them: 3 s, or what a cut stream's frames hold.
    if (opens && bytes.size() > m_adts.size() / 2)
        QVERIFY2(length > 2950000 && length < 3100000, qPrintable(QString::number(length)));
}

QTEST_GUILESS_MAIN(tst_NcRawSound)
#include "tst_NcRawSound.moc"
