#include "NorvaCodec.h"

#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <random>

// Files whose demuxer scans for a start code and never finds one read to their end inside one read: a
// zeroed or random file named as a stream is refused once the library has read its bound, wherever it
// opens it, however large the file is. What a player reads for its first moments it reads in its open,
// never in the play its caller waits for.
class tst_NcReadBound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void foreignFilesAreRefusedWithinTheBound_data();
    void foreignFilesAreRefusedWithinTheBound();
    void theFirstPlayReadsNothing();

private:
    // What the library may read of such a file: its bound (128 MiB) and what an open reads before it.
    static constexpr qint64 kAllowed = qint64(160) << 20;
    // The zeroed file takes no disk space (a hole); the random one is kept modest but well past the bound.
    static constexpr qint64 kZeroed = qint64(1) << 30;
    static constexpr qint64 kRandom = qint64(224) << 20;

    // A zeroed file after the start of a real stream of the kind its name says (the fixture's first bytes).
    QString headed(const QString& fixture, int bytes, const QString& suffix);

    QTemporaryDir m_dir;
    QString m_zeroed;
    QString m_random;
};

namespace {
// Bytes this process has read through read(2) and its kin, cached or not.
qint64 bytesReadByProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}
} // namespace

void tst_NcReadBound::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(bytesReadByProcess() >= 0);
    m_zeroed = m_dir.filePath(QStringLiteral("zeroed"));
    QVERIFY(QFile(m_zeroed).open(QIODevice::WriteOnly));
    QVERIFY(QFile::resize(m_zeroed, kZeroed));
    m_random = m_dir.filePath(QStringLiteral("random"));
    QFile random(m_random);
    QVERIFY(random.open(QIODevice::WriteOnly));
    std::mt19937_64 generator(73);
    std::vector<quint64> block(1 << 17);
    for (qint64 written = 0; written < kRandom; written += qint64(block.size() * sizeof(quint64))) {
        for (quint64& word : block)
            word = generator();
        QVERIFY(
            random.write(reinterpret_cast<const char*>(block.data()), qint64(block.size() * sizeof(quint64)))
            > 0);
    }
}

QString tst_NcReadBound::headed(const QString& fixture, int bytes, const QString& suffix)
{
    QFile source(TestEnv::fixture(fixture));
    const QByteArray head = source.open(QIODevice::ReadOnly) ? source.read(bytes) : QByteArray();
    const QString path = m_dir.filePath(QStringLiteral("headed.") + suffix);
    QFile file(path);
    // A last byte that is not zero keeps the zeros in the demuxer's view.
    if (head.size() != bytes || !file.open(QIODevice::WriteOnly) || file.write(head) != bytes
        || !file.resize(kZeroed) || !file.seek(kZeroed - 1) || file.write("\x01", 1) != 1)
        return QString();
    return path;
}

void tst_NcReadBound::foreignFilesAreRefusedWithinTheBound_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<qint64>("allowed");
    // Raw elementary video is refused within its own smaller bound (its parser gathers what it reads
    // whole, out of reach of a stop), zeros named MP3 by the search for a run of frames.
    const qint64 raw = qint64(20) << 20; // its bound of 16 MiB, and room
    const qint64 frames = qint64(4) << 20;
    for (const char* suffix : { "ts", "mpg", "h264", "hevc", "mp3", "aac" }) {
        const bool rawVideo = qstrcmp(suffix, "h264") == 0 || qstrcmp(suffix, "hevc") == 0;
        QTest::addRow("zeroed %s", suffix) << m_zeroed << QString::fromLatin1(suffix) << true
                                           << (rawVideo                             ? raw
                                                      : qstrcmp(suffix, "mp3") == 0 ? frames
                                                                                    : kAllowed);
        QTest::addRow("random %s", suffix)
            << m_random << QString::fromLatin1(suffix) << true << (rawVideo ? raw : kAllowed);
    }
    // The demuxer takes the head for its stream, then searches the zeros (up to a last byte that is not
    // zero) for the next start code.
    QTest::addRow("program stream's head, then zeros")
        << headed(QStringLiteral("dvd_title.vob"), 4096, QStringLiteral("mpg")) << QStringLiteral("mpg")
        << true << kAllowed;
    QTest::addRow("transport stream's head, then zeros")
        << headed(QStringLiteral("two_programs.ts"), 188 * 64, QStringLiteral("ts")) << QStringLiteral("ts")
        << true << kAllowed;
}

void tst_NcReadBound::foreignFilesAreRefusedWithinTheBound()
{
    QFETCH(QString, bytes);
    QFETCH(QString, suffix);
    QFETCH(bool, refused);
    QFETCH(qint64, allowed);
    QVERIFY(!bytes.isEmpty());
    // Each row names its bytes as its stream, so the demuxer of that name reads them.
    const QString path = m_dir.filePath(QStringLiteral("named.") + suffix);
    QFile::remove(path);
    QVERIFY(QFile::link(bytes, path));
    const QByteArray name = path.toUtf8();

    // The probe: its open and the first picture it asks for.
    qint64 before = bytesReadByProcess();
    void* info = NcCreate_Info(-1);
    QVERIFY(info);
    const int probedOpen = NcOpen_Info(info, name.constData());
    if (probedOpen && NcHasVideo_Info(info)) {
        unsigned char* picture = NcGetVideoImage_Info(info, 0, 1, 0, 0, 0);
        if (picture)
            NcFreeVideoImage_Info(info, picture);
    }
    NcRelease_Info(info);
    const qint64 probed = bytesReadByProcess() - before;

    // The player's open: the streams and the first picture or sound.
    before = bytesReadByProcess();
    void* player = NcCreate_Player(-1);
    QVERIFY(player);
    const int opened = NcOpenEx_Player(player, name.constData(), 0, 0, 0, 0);
    NcRelease_Player(player);
    const qint64 played = bytesReadByProcess() - before;

    qInfo("probe read %lld MiB (%d), player %lld MiB (%d)", probed >> 20, probedOpen, played >> 20, opened);
    QVERIFY2(probed <= allowed, qPrintable(QStringLiteral("the probe read %1 MiB").arg(probed >> 20)));
    QVERIFY2(played <= allowed, qPrintable(QStringLiteral("the player read %1 MiB").arg(played >> 20)));
    // The import refuses a file that fails the probe or the player's open.
    QCOMPARE(!probedOpen || !opened, refused);
}

// Sound whose first frames are followed by a long stretch of random bytes, which hold frame headers by
// chance that mostly fail to decode, then more sound: the open has its first sound at once, and the first
// moments' material lies past the stretch. The open reads on to it (where the abort switch ends the
// reading), so the first play, which its caller (the window) waits for, reads nothing of the stretch.
void tst_NcReadBound::theFirstPlayReadsNothing()
{
    constexpr qint64 kStretch = qint64(32) << 20;
    QFile source(TestEnv::fixture(QStringLiteral("tags_sine.mp3")));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray sound = source.readAll();
    // Some 100 ms: the stream's first frames of 313 or 314 bytes.
    const int firstFrames = 313 * 4;
    QVERIFY(sound.size() > 10 * firstFrames);
    const QString path = m_dir.filePath(QStringLiteral("stretch.mp3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(sound.left(firstFrames)), qint64(firstFrames));
    std::mt19937_64 generator(11);
    std::vector<quint64> block(1 << 17);
    for (qint64 written = 0; written < kStretch; written += qint64(block.size() * sizeof(quint64))) {
        for (quint64& word : block)
            word = generator();
        const qint64 bytes = qint64(block.size() * sizeof(quint64));
        QCOMPARE(file.write(reinterpret_cast<const char*>(block.data()), bytes), bytes);
    }
    QCOMPARE(file.write(sound.mid(firstFrames)), qint64(sound.size() - firstFrames));
    file.close();

    const QByteArray name = path.toUtf8();
    void* player = NcCreate_Player(-1);
    QVERIFY(player);
    QVERIFY(NcOpenEx_Player(player, name.constData(), 0, 0, 0, 0));
    const qint64 before = bytesReadByProcess();
    const bool played = NcPlay_Player(player) != 0;
    const qint64 read = bytesReadByProcess() - before;
    NcRelease_Player(player);
    QVERIFY(played);
    qInfo("the play read %lld bytes", read);
    QVERIFY2(read < kStretch / 2, qPrintable(QStringLiteral("the play read %1 MiB").arg(read >> 20)));
}

QTEST_GUILESS_MAIN(tst_NcReadBound)
#include "tst_NcReadBound.moc"
