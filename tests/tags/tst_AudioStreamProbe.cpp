/*
 * Checks the frame header parsers and the functions that find where the audio starts, mostly on
 * streams built in memory. Small builders make MPEG and ADTS frames, ID3v2 tags and Monkey's Audio
 * headers with chosen field values; probe() wraps the bytes in a CMemoryTagStream and returns the
 * offset found, or -1. Many cases come in pairs that sit on both sides of a limit, so a shifted
 * limit fails one of the two. The last test runs the same functions on real files through
 * CFileTagStream.
 */
#include "AudioStreamProbe.h"
#include "CFileTagStream.h"
#include "CMemoryTagStream.h"
#include "TagTestFiles.h"
#include "TestEnv.h"

#include <QtTest/QTest>

class tst_AudioStreamProbe : public QObject
{
    Q_OBJECT

    // MPEG 1 Layer III, 128 kbit/s, 44100 Hz, stereo: 417 bytes a frame.
    static QByteArray mpegFrame(char rateBits = 0x00)
    {
        // The length follows from 144 * 128000 / 44100 = 417.96, rounded down because the padding
        // bit is not set. The searches expect the next header exactly at that distance.
        QByteArray f(417, '\0');
        f[0] = char(0xFF);
        f[1] = char(0xFB);
        // rateBits fills the sample rate bits of this byte: 0x00 means 44100 Hz and 0x04 means
        // 48000 Hz.
        f[2] = char(0x90 | rateBits);
        f[3] = char(0x00);
        return f;
    }

    // The frame length includes the 7 byte header and is spread over 13 bits in bytes 3 to 5. For
    // 200 the top two bits are 0, the middle byte is 200 >> 3 = 25 and the low three bits are 0.
    static QByteArray adtsFrame(int length = 200)
    {
        QByteArray f(length, '\0');
        f[0] = char(0xFF);
        f[1] = char(0xF1);
        f[2] = char(0x50); // AAC LC, 44100 Hz
        f[3] = char(0x80 | ((length >> 11) & 3)); // two channels
        f[4] = char((length >> 3) & 0xFF);
        f[5] = char(((length & 7) << 5) | 0x1F);
        f[6] = char(0xFC);
        return f;
    }

    // The size counts neither the 10 byte header nor the footer, and it is stored with 7 bits in
    // each byte: 4000 becomes 0, 0, 31, 32, as 31 * 128 + 32 = 4000.
    static QByteArray id3v2(int size, bool footer = false)
    {
        QByteArray h("ID3\x03\x00", 5);
        h.append(char(footer ? 0x10 : 0));
        h.append(char((size >> 21) & 0x7F));
        h.append(char((size >> 14) & 0x7F));
        h.append(char((size >> 7) & 0x7F));
        h.append(char(size & 0x7F));
        return h + QByteArray(size + (footer ? 10 : 0), '\0');
    }

    // Takes the data by value because the stream wants a writable buffer; the local copy outlives
    // the stream.
    static int64_t probe(int64_t (*find)(CTagStream*), QByteArray data)
    {
        CMemoryTagStream s(data.data(), data.size());
        return find(&s);
    }

    // Builds one of two layouts, little endian. Below version 3980 the channels stand at offset 10
    // and the rate at 12, and descriptorLength and bits are not used. From 3980 on the header
    // follows the descriptor, so bits stand at descriptorLength + 16, which is 68 for a length of
    // 52, then channels at 70 and the rate at 72.
    static QByteArray apeHeader(int version, int descriptorLength, int bits, int channels, int rate)
    {
        QByteArray h("MAC ", 4);
        h.append(char(version & 0xFF)).append(char(version >> 8));
        if (version < 3980) {
            h.append(QByteArray(4, '\0'));
            h.append(char(channels)).append('\0');
            for (int i = 0; i < 4; ++i)
                h.append(char((rate >> (8 * i)) & 0xFF));
            return h + QByteArray(64, '\0');
        }
        h.append(QByteArray(2, '\0'));
        for (int i = 0; i < 4; ++i)
            h.append(char((descriptorLength >> (8 * i)) & 0xFF));
        h.append(QByteArray(descriptorLength + 16 - h.size(), '\0'));
        h.append(char(bits)).append('\0').append(char(channels)).append('\0');
        for (int i = 0; i < 4; ++i)
            h.append(char((rate >> (8 * i)) & 0xFF));
        return h + QByteArray(32, '\0');
    }

private slots:
    void mpegHeaderDecoding()
    {
        int v, rate, ch, bits, spf, len;
        const QByteArray f = mpegFrame();
        QCOMPARE(ParseMpegFrameHeader(
                     reinterpret_cast<const uint8_t*>(f.constData()), &v, &rate, &ch, &bits, &spf, &len),
            0);
        QCOMPARE(v, 3);
        QCOMPARE(rate, 44100);
        QCOMPARE(ch, 2);
        QCOMPARE(bits, 128000);
        QCOMPARE(spf, 1152);
        QCOMPARE(len, 417);
        // At 32 kbit/s Layer II is accepted in mono but refused in stereo, and the stricter
        // ParseMp3FrameHeader() refuses the mono header too because it is not Layer III.
        const uint8_t layer2Mono32[4] = { 0xFF, 0xFD, 0x10, 0xC0 };
        QCOMPARE(ParseMpegFrameHeader(layer2Mono32, &v, &rate, &ch, &bits, &spf, &len), 0);
        const uint8_t layer2Stereo32[4] = { 0xFF, 0xFD, 0x10, 0x00 };
        QCOMPARE(ParseMpegFrameHeader(layer2Stereo32, &v, &rate, &ch, &bits, &spf, &len), -1);
        QCOMPARE(ParseMp3FrameHeader(layer2Mono32, &v, &rate, &ch, &bits, &spf, &len), -1);
        const uint8_t mpeg25High[4] = { 0xFF, 0xE3, 0x90, 0x00 };
        QCOMPARE(ParseMpegFrameHeader(mpeg25High, &v, &rate, &ch, &bits, &spf, &len), -1);
        // MPEG 2 Layer III has 576 samples a frame, half of MPEG 1, so the factor is 72 instead of
        // 144: 72 * 64000 / 22050 gives 208.
        const uint8_t mpeg2[4] = { 0xFF, 0xF3, 0x80, 0xC0 };
        QCOMPARE(ParseMpegFrameHeader(mpeg2, &v, &rate, &ch, &bits, &spf, &len), 0);
        QCOMPARE(spf, 576);
        QCOMPARE(len, 72 * 64000 / 22050);
        // A bit rate index of 0 leaves the rate open, so no frame length can be worked out from
        // the header.
        const uint8_t freeFormat[4] = { 0xFF, 0xFB, 0x00, 0x00 };
        QCOMPARE(ParseMpegFrameHeader(freeFormat, &v, &rate, &ch, &bits, &spf, &len), -1);
    }

    void adtsHeaderDecoding()
    {
        int v, rate, ch, bits, spf, len;
        const QByteArray f = adtsFrame();
        QCOMPARE(ParseAdtsFrameHeader(
                     reinterpret_cast<const uint8_t*>(f.constData()), &v, &rate, &ch, &bits, &spf, &len),
            0);
        QCOMPARE(rate, 44100);
        QCOMPARE(ch, 2);
        QCOMPARE(len, 200);
        QCOMPARE(v, 0);
        QByteArray bad = f;
        bad[2] = char(0x70); // sampling index 12
        QCOMPARE(ParseAdtsFrameHeader(
                     reinterpret_cast<const uint8_t*>(bad.constData()), &v, &rate, &ch, &bits, &spf, &len),
            -1);
        // A length of 7 covers the header alone and leaves no audio data, which the parser
        // refuses.
        const QByteArray tiny = adtsFrame(7);
        QCOMPARE(ParseAdtsFrameHeader(
                     reinterpret_cast<const uint8_t*>(tiny.constData()), &v, &rate, &ch, &bits, &spf, &len),
            -1);
    }

    // Expected offsets are header plus size, 10 + 100 = 110, and ten more with a footer. A header
    // cut off after four bytes and a null stream both give -1.
    void skipId3v2()
    {
        QCOMPARE(probe(SkipId3v2Tag, id3v2(100) + "x"), int64_t(110));
        QCOMPARE(probe(SkipId3v2Tag, id3v2(100, true) + "x"), int64_t(120));
        QCOMPARE(probe(SkipId3v2Tag, QByteArray("ID3\x03")), int64_t(-1));
        QCOMPARE(SkipId3v2Tag(nullptr), int64_t(-1));
    }

    // The start may lie at most 1449 bytes into the data. After an ID3v2 tag the count begins at
    // the tag's end, so 1450 bytes of filler fail there as well.
    void mpegSearch()
    {
        const QByteArray frames = mpegFrame() + mpegFrame() + mpegFrame();
        QCOMPARE(probe(FindMpegAudioStart, id3v2(4000) + frames), int64_t(4010));
        QCOMPARE(probe(FindMpegAudioStart, QByteArray(1449, 'x') + frames), int64_t(1449));
        QCOMPARE(probe(FindMpegAudioStart, QByteArray(1450, 'x') + frames), int64_t(-1));
        QCOMPARE(probe(FindMpegAudioStart, id3v2(100) + QByteArray(1450, 'x') + frames), int64_t(-1));
        // Two frames and the end of the file.
        QCOMPARE(probe(FindMpegAudioStart, mpegFrame() + mpegFrame()), int64_t(0));
        // The 128 bytes that begin with "TAG" are an ID3v1 tag; it counts as the end of the audio,
        // so two frames before it are enough.
        QCOMPARE(
            probe(FindMpegAudioStart, mpegFrame() + mpegFrame() + "TAG" + QByteArray(125, ' ')), int64_t(0));
        // Different sample rates in a row.
        QCOMPARE(probe(FindMpegAudioStart, mpegFrame() + mpegFrame(0x04) + mpegFrame()), int64_t(-1));
        QCOMPARE(probe(FindMpegAudioStart, QByteArray()), int64_t(-1));
        QCOMPARE(FindMpegAudioStart(nullptr), int64_t(-1));
        QCOMPARE(probe(FindMp3AudioStart, frames), int64_t(0));
    }

    // Works like the MPEG search but with its own limit: 1551 bytes of filler are accepted and
    // 1552 are not. An APE tag after two frames also ends the audio.
    void adtsSearch()
    {
        const QByteArray frames = adtsFrame() + adtsFrame() + adtsFrame();
        QCOMPARE(probe(FindAdtsAudioStart, frames), int64_t(0));
        QCOMPARE(probe(FindAdtsAudioStart, QByteArray(1551, 'x') + frames), int64_t(1551));
        QCOMPARE(probe(FindAdtsAudioStart, QByteArray(1552, 'x') + frames), int64_t(-1));
        QCOMPARE(probe(FindAdtsAudioStart, adtsFrame() + adtsFrame() + "APETAGEX" + QByteArray(24, '\0')),
            int64_t(0));
        QCOMPARE(probe(FindAdtsAudioStart, mpegFrame() + mpegFrame() + mpegFrame()), int64_t(-1));
    }

    // Each refused header differs from an accepted one in a single respect: 12 bits a sample, a
    // descriptor length of 8, nine channels, or 4096 bytes of filler in front. The older layout
    // behind a tag is found at 10 + 50 = 60.
    void apeSearch()
    {
        QCOMPARE(probe(FindApeAudioStart, apeHeader(3990, 52, 16, 2, 44100)), int64_t(0));
        QCOMPARE(probe(FindApeAudioStart, apeHeader(3990, 52, 12, 2, 44100)), int64_t(-1));
        QCOMPARE(probe(FindApeAudioStart, apeHeader(3990, 8, 16, 2, 44100)), int64_t(-1));
        QCOMPARE(probe(FindApeAudioStart, id3v2(50) + apeHeader(3970, 0, 0, 2, 44100)), int64_t(60));
        QCOMPARE(probe(FindApeAudioStart, apeHeader(3970, 0, 0, 9, 44100)), int64_t(-1));
        QCOMPARE(
            probe(FindApeAudioStart, QByteArray(4096, 'x') + apeHeader(3990, 52, 16, 2, 44100)), int64_t(-1));
    }

    void ea3()
    {
        // The lower-case "ea3" block has a 10 byte header and a size of 2, so the audio header is
        // expected at 12. The second case differs in its last byte alone and is refused.
        QByteArray data("ea3\x03\x00\x00\x00\x00\x00\x02", 10);
        data += QByteArray(2, '\0') + QByteArray("EA3\x01\x00\x60", 6);
        QCOMPARE(probe(FindEa3AudioStart, data), int64_t(12));
        QCOMPARE(probe(FindEa3AudioStart, QByteArray("EA3\x01\x00\x61", 6)), int64_t(-1));
    }

    // Tests only whether a start is found, not where. The negative rows matter as much: ADTS and
    // MPEG frames begin with similar sync bits, so the MPEG search must not take an AAC file for
    // its own.
    void generatedFixtures()
    {
        const struct
        {
            const char* name;
            int64_t (*find)(CTagStream*);
            bool found;
        } cases[] = {
            { "tags_sine.mp3", FindMpegAudioStart, true },
            { "tags_sine.aac", FindAdtsAudioStart, true },
            { "tags_sine.aac", FindMpegAudioStart, false },
            { "audio.wav", FindMpegAudioStart, false },
            { "audio_tags.mp3", FindMpegAudioStart, true },
            { "audio.flac", FindApeAudioStart, false },
        };
        for (const auto& c : cases) {
            const std::u32string path = TagTestFiles::u32(TagTestFiles::fixture(QString::fromLatin1(c.name)));
            int result = -1;
            CFileTagStream s(path.c_str(), 0, &result);
            QCOMPARE(result, 0);
            // Passes the file name as the message, since all rows share this line.
            QVERIFY2((c.find(&s) >= 0) == c.found, c.name);
        }
        const std::u32string ape = TagTestFiles::u32(TagTestFiles::corpusFile("mac-399.ape"));
        int result = -1;
        CFileTagStream s(ape.c_str(), 0, &result);
        QCOMPARE(result, 0);
        QCOMPARE(FindApeAudioStart(&s), int64_t(0));
    }
};

QTEST_GUILESS_MAIN(tst_AudioStreamProbe)
#include "tst_AudioStreamProbe.moc"
