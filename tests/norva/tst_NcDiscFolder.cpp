/*
 * Builds a DVD folder and a Blu-ray folder from fixture streams in a temporary directory, opens
 * them through the NcOpenDVD_Info call and checks which title was picked and what is reported
 * about it. Qt Test runs initTestCase first, and it stores the two folder paths that the later
 * tests and the DVD data rows read. The last test makes folders that hold no title and expects the
 * open to fail.
 */
#include "NorvaCodec.h"

#include "FfprobeReader.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {
// A short write counts as failure too; the file is closed when f goes out of scope.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An unreadable file gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Null becomes a null QString, which compares equal to an empty one, so tests that expect null
// compare the pointer itself.
QString text(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}
} // namespace

class tst_NcDiscFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dvdMainTitleSet_data();
    void dvdMainTitleSet();
    void blurayLargestClip();
    void foldersWithoutATitleFail();

private:
    // Holds every folder made here and deletes them with the test object.
    QTemporaryDir m_dir;
    QString m_dvd;
    QString m_bluray;
};

// A hand-made DVD folder: the fixture program stream cut into two parts of title set 1 at a pack
// boundary, a menu part 0 and a smaller title set 2; and a Blu-ray folder with two clips.
void tst_NcDiscFolder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QByteArray vob = fileBytes(TestEnv::fixture("disc_title_set.vob"));
    // More than 100 blocks keeps title set 2, cut to 40 blocks below, smaller than title set 1.
    QVERIFY(vob.size() > 100 * 2048);
    m_dvd = m_dir.path() + "/My Disc";
    QVERIFY(QDir().mkpath(m_dvd + "/VIDEO_TS"));
    // Integer division rounds down to a whole 2048-byte block: 101 blocks give 50, so the cut is
    // at byte 102400. Parts 1 and 2 together are the whole fixture, which is why its duration can
    // be the expected one.
    const int cut = (vob.size() / 2048 / 2) * 2048;
    QVERIFY(writeFile(m_dvd + "/VIDEO_TS/VIDEO_TS.IFO", QByteArray(2048, '\0')));
    QVERIFY(writeFile(m_dvd + "/VIDEO_TS/VTS_01_0.VOB", vob.left(20 * 2048)));
    QVERIFY(writeFile(m_dvd + "/VIDEO_TS/VTS_01_1.VOB", vob.left(cut)));
    QVERIFY(writeFile(m_dvd + "/VIDEO_TS/VTS_01_2.VOB", vob.mid(cut)));
    QVERIFY(writeFile(m_dvd + "/VIDEO_TS/VTS_02_1.VOB", vob.left(40 * 2048)));

    m_bluray = m_dir.path() + "/BD";
    QVERIFY(QDir().mkpath(m_bluray + "/BDMV/STREAM"));
    const QByteArray ts = fileBytes(TestEnv::fixture("two_programs.ts"));
    // At most 200 packets of 188 bytes, 37600 in all. The short clip comes first by name, so
    // simply taking the first file would not pass the dvd_clip check.
    QVERIFY(writeFile(m_bluray + "/BDMV/STREAM/00000.m2ts", ts.left(188 * 200)));
    QVERIFY(writeFile(m_bluray + "/BDMV/STREAM/00001.m2ts", ts));
}

void tst_NcDiscFolder::dvdMainTitleSet_data()
{
    QTest::addColumn<QString>("path");
    // Three spellings of one title; each must give the program name "My Disc", also when the path
    // ends in VIDEO_TS.
    QTest::newRow("disc root") << m_dvd;
    QTest::newRow("VIDEO_TS folder") << m_dvd + "/VIDEO_TS";
    QTest::newRow("trailing slash") << m_dvd + "/VIDEO_TS/";
}

void tst_NcDiscFolder::dvdMainTitleSet()
{
    QFETCH(QString, path);
    // The reference is the uncut fixture, in microseconds; the duration may differ from it by
    // 40000.
    const QJsonObject ref = FfprobeReader::probe(TestEnv::fixture("disc_title_set.vob"));
    const qint64 expected
        = FfprobeReader::micros(ref.value("format").toObject().value("duration").toString());

    void* info = NcCreate_Info(-1);
    QCOMPARE(NcOpenDVD_Info(info, path.toUtf8().constData()), 1);
    QCOMPARE(text(NcGetFormatName_Info(info)), QStringLiteral("DVD"));
    QCOMPARE(text(NcGetMetaData_Info(info, "ffmpeg_format")), QStringLiteral("DVD"));
    QCOMPARE(text(NcGetProgrName_Info(info)), QStringLiteral("My Disc"));
    QCOMPARE(NcHasVideo_Info(info), 1);
    QCOMPARE(NcHasAudio_Info(info), 1);
    QCOMPARE(NcGetVideoCodecId_Info(info), 2);
    QCOMPARE(NcGetAudioCodecId_Info(info), 86019);
    QCOMPARE(NcGetVideoWidth_Info(info), 352);
    // Both parts of the main title set, not the menu nor the short title set.
    QVERIFY2(qAbs(qint64(NcGetDuration_Info(info)) - expected) <= 40000,
        qPrintable(QString::number(NcGetDuration_Info(info))));

    // A picture from the second part.
    unsigned char* picture = NcGetVideoImage_Info(info, 3000000, 0, 0, 0, 0);
    QVERIFY(picture);
    QImage ours;
    // The size is asked of the picture pointer, not of info, so this must come before the picture
    // is freed.
    QVERIFY(ours.loadFromData(picture, int(NcGetVideoImageSize_Info(picture)), "BMP"));
    QCOMPARE(ours.size(), QSize(352, 288));
    NcFreeVideoImage_Info(info, picture);
    NcRelease_Info(info);
}

void tst_NcDiscFolder::blurayLargestClip()
{
    void* info = NcCreate_Info(-1);
    QCOMPARE(NcOpenDVD_Info(info, m_bluray.toUtf8().constData()), 1);
    QCOMPARE(text(NcGetFormatName_Info(info)), QStringLiteral("Bluray"));
    QCOMPARE(text(NcGetMetaData_Info(info, "ffmpeg_format")), QStringLiteral("Bluray"));
    // The clip number matches 00001.m2ts, the larger file.
    QCOMPARE(text(NcGetMetaData_Info(info, "dvd_clip")), QStringLiteral("1,0"));
    QCOMPARE(NcGetProgrCount_Info(info), 2);
    QCOMPARE(text(NcGetProgrName_Info(info)), QStringLiteral("BD"));
    QCOMPARE(NcGetVideoCodecId_Info(info), 28);
    QVERIFY(NcGetDuration_Info(info) > 3900000);
    // The BDMV folder itself opens the same title.
    QCOMPARE(NcOpenDVD_Info(info, (m_bluray + "/BDMV").toUtf8().constData()), 1);
    QCOMPARE(NcGetProgrCount_Info(info), 2);
    // A plain file has no dvd_clip.
    QCOMPARE(NcOpen_Info(info, TestEnv::fixture("two_programs.ts").toUtf8().constData()), 1);
    // The same info object had a Blu-ray title open before, so its value must not linger after the
    // new open.
    QVERIFY(NcGetMetaData_Info(info, "dvd_clip") == nullptr);
    QCOMPARE(text(NcGetFormatName_Info(info)), QStringLiteral("mpegts"));
    NcRelease_Info(info);
}

void tst_NcDiscFolder::foldersWithoutATitleFail()
{
    const QString empty = m_dir.path() + "/empty";
    const QString menuOnly = m_dir.path() + "/menu";
    QVERIFY(QDir().mkpath(empty + "/BDMV/STREAM"));
    QVERIFY(QDir().mkpath(menuOnly + "/VIDEO_TS"));
    QVERIFY(QFile::copy(TestEnv::fixture("disc_title_set.vob"), menuOnly + "/VIDEO_TS/VTS_01_0.VOB"));
    void* info = NcCreate_Info(-1);
    // In turn: a STREAM folder without clips, a DVD with only menu part 0, a parent whose disc
    // folders lie one level down, a plain file and a missing path.
    for (const QString& path : { empty, menuOnly, m_dir.path(), TestEnv::fixture("disc_title_set.vob"),
             m_dir.path() + "/missing" }) {
        QCOMPARE(NcOpenDVD_Info(info, path.toUtf8().constData()), 0);
        // One info object serves all the paths, so each failed open must leave it without streams
        // or a format name.
        QCOMPARE(NcHasVideo_Info(info), 0);
        QVERIFY(NcGetFormatName_Info(info) == nullptr);
    }
    // A disc folder is not a file.
    QCOMPARE(NcOpen_Info(info, m_dvd.toUtf8().constData()), 0);
    NcRelease_Info(info);
}

// Runs without a GUI application, which decoding into a QImage does not need.
QTEST_GUILESS_MAIN(tst_NcDiscFolder)
#include "tst_NcDiscFolder.moc"
