// Other bytes after a file's media (part of another file, a piece of a download that came first, tags its
// demuxer does not stop at): every reader reads the file as its length was measured, up to where its media
// ends; a tag the demuxer reads stays in view. The whole source converts to its length, copies losslessly,
// merges, and plays on to its end, in every container the length readers know.
#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "LengthProbe.h"
#include "NorvaCodec.h"
#include "OwnedPlayer.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QFile>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest/QTest>

namespace {

constexpr qint64 kToleranceUs = LengthProbe::kToleranceUs;

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// An APEv2 tag (header, items, footer) with a title and a comment of commentBytes.
QByteArray apeTag(int commentBytes)
{
    const auto item = [](const QByteArray& key, const QByteArray& value) {
        return le32(quint32(value.size())) + le32(0) + key + '\0' + value;
    };
    const QByteArray items = item("Title", "APE title") + item("Comment", QByteArray(commentBytes, 'c'));
    // Flags: the tag holds a header; this block is the header.
    const auto block = [&](quint32 flags) {
        return "APETAGEX" + le32(2000) + le32(quint32(items.size() + 32)) + le32(2) + le32(flags)
            + QByteArray(8, '\0');
    };
    return block(0xA0000000u) + items + block(0x80000000u);
}

// An ID3v1 tag: "TAG", title, artist, album (30 bytes each), year, comment, genre.
QByteArray id3v1Tag()
{
    QByteArray tag = "TAG" + QByteArray("ID3v1 title").leftJustified(30, '\0');
    tag += QByteArray(30 + 30 + 4 + 30, '\0');
    tag += char(12);
    return tag;
}

// What follows the media in a row.
enum class After
{
    OtherBytes, // a MiB of random bytes
    ApeTag, // an APEv2 tag of 5 MiB, as a tagger writes it
    ApeTagAndId3v1, // the same, then an ID3v1 tag
    LargeApeTag, // an APEv2 tag of 17 MiB: FFmpeg's demuxers take none over 16 MiB
};

// A copy of source with what after names after it.
bool withOtherBytes(const QString& source, const QString& target, After after)
{
    if (!QFile::copy(source, target))
        return false;
    QFile f(target);
    if (!f.open(QIODevice::Append))
        return false;
    QByteArray bytes;
    if (after == After::OtherBytes) {
        bytes = QByteArray(1 << 20, Qt::Uninitialized);
        QRandomGenerator random(83);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    } else {
        bytes = apeTag(after == After::LargeApeTag ? 17 << 20 : 5 << 20);
        if (after == After::ApeTagAndId3v1)
            bytes += id3v1Tag();
    }
    return f.write(bytes) == bytes.size();
}

qint64 lengthOf(const QString& path)
{
    return ConvertProbe::duration(FfprobeReader::probe(path));
}

} // namespace

Q_DECLARE_METATYPE(After)

class tst_NcOtherBytesAfter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The row's whole source (a fixture, one written through a pipe, or FLAC in Ogg made here).
    QString whole(const QString& file)
    {
        if (file.startsWith("stream."))
            return TestEnv::fixture(file);
        if (file != "oggflac.oga")
            return TestEnv::fixture("whole_" + file);
        const QString path = m_dir.filePath("whole_oggflac.oga");
        if (!QFile::exists(path))
            TestEnv::run("ffmpeg",
                { "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=6",
                    "-c:a", "flac", "-f", "ogg", path });
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const int formats[] = { NC_FRAME_FORMAT_YUV420P };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 1));
    }

    void theWholeSourceIsRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<After>("after");
        // The title a conversion keeps from a tag FFmpeg's demuxer reads (empty: none).
        QTest::addColumn<QString>("title");
        for (const QString& name : LengthProbe::wholeFixtures() + QStringList { "oggflac.oga", "wavpack.wv" })
            QTest::newRow(qPrintable(name)) << name << After::OtherBytes << QString();
        // FFmpeg's WavPack demuxer stops at an APEv2 tag it finds at the file's end, and reads into any
        // other: an ID3v1 tag after it, one it refuses for its size, the tag ffmpeg wrote into a stream
        // written through a pipe (no length in its header) before another.
        QTest::newRow("wavpack.wv, APE tag")
            << QString("wavpack.wv") << After::ApeTag << QString("APE title");
        QTest::newRow("wavpack.wv, APE tag, ID3v1")
            << QString("wavpack.wv") << After::ApeTagAndId3v1 << QString("APE title");
        QTest::newRow("wavpack.wv, large APE tag")
            << QString("wavpack.wv") << After::LargeApeTag << QString();
        QTest::newRow("WavPack through a pipe, APE tag")
            << QString("stream.wv") << After::ApeTag << QString();
    }

    void theWholeSourceIsRead()
    {
        QFETCH(QString, file);
        QFETCH(After, after);
        QFETCH(QString, title);
        const QString source = whole(file);
        // ffprobe's length for it, its packets' where its header counts from time zero or gives none
        // (written through a pipe).
        const LengthProbe::Whole media = LengthProbe::wholeLength(source);
        QVERIFY(media.length > 2500000);
        QTemporaryDir dir;
        const QString path = dir.filePath("other_bytes_after_" + file);
        QVERIFY(withOtherBytes(source, path, after));
        const QByteArray path8 = path.toUtf8();

        const LengthProbe::Lengths lengths = LengthProbe::lengthsOf(path8);
        QVERIFY2(qAbs(lengths.info - media.length) <= kToleranceUs,
            qPrintable(
                QString("length %1, the file without the bytes %2").arg(lengths.info).arg(media.length)));
        QCOMPARE(lengths.player, lengths.info);
        QCOMPARE(lengths.converter, lengths.info);

        // Encoded, whole.
        const QString encoded = dir.filePath("encoded.mp4");
        const ConvertProbe::Conversion c
            = ConvertProbe::convert(path, encoded, "mp4", false, 0, 0, LengthProbe::h264Aac);
        QVERIFY(c.completed);
        // What shows is what converts.
        const QJsonObject written = FfprobeReader::probe(encoded);
        QVERIFY2(qAbs(ConvertProbe::duration(written) - lengths.info) <= 2 * kToleranceUs,
            qPrintable(
                QString("written %1, shown %2").arg(ConvertProbe::duration(written)).arg(lengths.info)));
        if (!title.isEmpty())
            QCOMPARE(
                written.value("format").toObject().value("tags").toObject().value("title").toString(), title);

        // Copied, its last two seconds (from the key frame at or before them on): the copy reads on to the
        // media's end.
        const bool ownContainer = file.endsWith(".flv") || file.endsWith(".wmv");
        const QString copied = dir.filePath(ownContainer ? "copied." + file.section('.', -1) : "copied.mkv");
        const ConvertProbe::Conversion copy = ConvertProbe::convert(path, copied,
            ownContainer ? (file.endsWith(".flv") ? "flv" : "asf") : "matroska", true,
            quint64(lengths.info - 2000000), 2000000, {});
        QVERIFY(copy.completed);
        const qint64 copiedLength = lengthOf(copied);
        QVERIFY2(copiedLength > 2000000 - 2 * kToleranceUs && copiedLength <= lengths.info + 2 * kToleranceUs,
            qPrintable(QString::number(copiedLength)));

        // Merged: its last second, then its first.
        const QString merged = dir.filePath("merged.mp4");
        void* merger = NcCreate_Merger(-1);
        void* config = NcCreate_ConvertConfig();
        LengthProbe::h264Aac(config);
        QCOMPARE(NcOpen_Merger(merger, merged.toUtf8().constData(), "mp4", config), 1);
        QCOMPARE(NcStart_Merger(merger), 1);
        for (const quint64 from : { quint64(lengths.info - 1000000), quint64(0) }) {
            QCOMPARE(NcAddTask_Merger(merger, path8.constData(), from, 1000000, config), 1);
            const ConvertProbe::Run run = ConvertProbe::wait(merger, true);
            QVERIFY(run.completed);
        }
        NcRelease_ConvertConfig(config);
        QVERIFY(NcClose_Merger(merger));
        NcRelease_Merger(merger);
        QVERIFY2(qAbs(lengthOf(merged) - 2000000) <= 2 * kToleranceUs,
            qPrintable(QString::number(lengthOf(merged))));

        // Played on to the end from its last second.
        const OwnedPlayer owned;
        void* player = owned.get();
        QVERIFY(NcOpenEx_Player(player, path8.constData(), 0, 0, 0, 0));
        QVERIFY(NcSeek_Player(player, quint64(lengths.info - 1000000)));
        QVERIFY(NcPlay_Player(player));
        QTRY_VERIFY_WITH_TIMEOUT(
            qint64(NcGetPlayTime_Player(player)) >= lengths.info - 2 * kToleranceUs, TestWait::kMs);
    }
};

QTEST_GUILESS_MAIN(tst_NcOtherBytesAfter)
#include "tst_NcOtherBytesAfter.moc"
