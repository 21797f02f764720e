/*
 * Builds a source on disk for each row, in a state a file or disc may have been left in, and
 * compares what SourceCheck::isReadable() says with the expected verdict. make() turns the row's
 * kind into files or folders and hands back the path, which goes to the check together with the
 * row's disc flag. The rows share one temporary folder, so different kinds must map to different
 * names in it.
 */
#include "SourceCheck.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

// What a run's source may have become after import, each judged by the real media library.
class tst_SourceCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Lays out the case's source in the temporary folder; the path the run would read.
    QString make(const QString& kind)
    {
        const QString path = m_dir.path() + '/' + kind.simplified().replace(' ', '_');
        const QString fixture = TestEnv::fixture("h264_aac.mp4");
        // A deleted source is copied in and then removed, so nothing is left at the path. The
        // removal also frees the name for the second row of this kind, since QFile::copy() does
        // not overwrite.
        if (kind == "intact" || kind == "deleted") {
            QFile::copy(fixture, path);
            if (kind == "deleted")
                QFile::remove(path);
        } else if (kind == "random bytes") {
            QFile::copy(TestEnv::fixture("random_bytes.mp4"), path);
        } else if (kind == "empty") {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
        } else if (kind == "cut to its first bytes") {
            QFile in(fixture);
            in.open(QIODevice::ReadOnly);
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            // Keeps at most the first 200 bytes. Both files close when this branch ends, so the
            // data is written out before the path is returned.
            out.write(in.read(200));
        } else if (kind == "a folder") {
            QDir().mkpath(path);
        } else if (kind.startsWith("disc")) {
            // Both disc kinds get the VIDEO_TS folder; only the plain one also gets a title in it.
            QDir().mkpath(path + "/VIDEO_TS");
            if (kind == "disc")
                QFile::copy(TestEnv::fixture("dvd_title.vob"), path + "/VIDEO_TS/VTS_01_1.VOB");
        }
        return path;
    }

private slots:
    void initTestCase() { TestEnv::isolateHome(); }

    void readable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("disc");
        QTest::addColumn<bool>("readable");
        QTest::newRow("intact file") << "intact" << false << true;
        QTest::newRow("deleted") << "deleted" << false << false;
        QTest::newRow("overwritten with noise") << "random bytes" << false << false;
        QTest::newRow("emptied") << "empty" << false << false;
        QTest::newRow("truncated") << "cut to its first bytes" << false << false;
        QTest::newRow("a folder where the file was") << "a folder" << false << false;
        QTest::newRow("disc folder") << "disc" << true << true;
        QTest::newRow("disc folder without titles") << "disc emptied" << true << false;
        QTest::newRow("disc folder deleted") << "deleted" << true << false;
    }
    void readable()
    {
        QFETCH(QString, kind);
        QFETCH(bool, disc);
        QFETCH(bool, readable);
        const QString path = make(kind);
        QCOMPARE(SourceCheck::isReadable(path, disc), readable);
    }
};

QTEST_GUILESS_MAIN(tst_SourceCheck)
#include "tst_SourceCheck.moc"
