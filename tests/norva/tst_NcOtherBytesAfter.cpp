// Other bytes after a file's media (part of another file, a piece of a download that came first): every
// reader reads the file as its length was measured, up to where its media ends. The whole source converts
// to its length, copies losslessly, merges, and plays on to its end, in every container the length
// readers know.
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
#include <QtTest/QTest>

namespace {

constexpr qint64 kToleranceUs = LengthProbe::kToleranceUs;

// A copy of source with a MiB of random bytes after it.
bool withOtherBytes(const QString& source, const QString& target)
{
    if (!QFile::copy(source, target))
        return false;
    QFile f(target);
    if (!f.open(QIODevice::Append))
        return false;
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    QRandomGenerator random(83);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return f.write(bytes) == bytes.size();
}

qint64 lengthOf(const QString& path)
{
    return ConvertProbe::duration(FfprobeReader::probe(path));
}

} // namespace

class tst_NcOtherBytesAfter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The row's whole source (a fixture, or FLAC in Ogg made here), and the same with other bytes after it.
    QString whole(const QString& file)
    {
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
        for (const QString& name : LengthProbe::wholeFixtures() + QStringList { "oggflac.oga" })
            QTest::newRow(qPrintable(name)) << name;
    }

    void theWholeSourceIsRead()
    {
        QFETCH(QString, file);
        const QString source = whole(file);
        // ffprobe's length for it, its packets' where its header counts from time zero.
        const LengthProbe::Whole media = LengthProbe::wholeLength(source);
        QVERIFY(media.length > 2500000);
        QTemporaryDir dir;
        const QString path = dir.filePath("other_bytes_after_" + file);
        QVERIFY(withOtherBytes(source, path));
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
        const qint64 written = lengthOf(encoded);
        QVERIFY2(qAbs(written - lengths.info) <= 2 * kToleranceUs,
            qPrintable(QString("written %1, shown %2").arg(written).arg(lengths.info)));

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

        // Played on to the end from the key frame at or before its last second.
        const OwnedPlayer owned;
        void* player = owned.get();
        QVERIFY(NcOpenEx_Player(player, path8.constData(), 0, 0, 0, 0));
        QVERIFY(NcFastSeek_Player(player, quint64(lengths.info - 1000000), 0));
        QVERIFY(NcPlay_Player(player));
        QTRY_VERIFY_WITH_TIMEOUT(
            qint64(NcGetPlayTime_Player(player)) >= lengths.info - 2 * kToleranceUs, TestWait::kMs);
    }
};

QTEST_GUILESS_MAIN(tst_NcOtherBytesAfter)
#include "tst_NcOtherBytesAfter.moc"
