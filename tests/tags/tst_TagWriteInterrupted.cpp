#include "CAudioTagFile.h"
#include "TagField.h"
#include "TagTestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <sys/stat.h>
#include <unistd.h>

// A tag write killed at any point leaves the file as it was or as the finished write leaves
// it, byte for byte. The program's write runs in a child process under strace, which kills it
// at the n-th call of one file-changing system call, for every n until the write gets through.
class tst_TagWriteInterrupted : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_strace;

    QString child() const { return QCoreApplication::applicationDirPath() + "/tag_write_child"; }

    // Runs the write under strace, killing it at the n-th call of syscall (n 0: never).
    // 1 killed, 0 finished and succeeded, -1 finished otherwise (output in *log).
    int runWrite(const QString& path, const QString& cover, const QString& syscall, int n, QString* log) const
    {
        QStringList args = { "-f", "-qq", "-o", "/dev/null" };
        if (n > 0)
            args << "-e" << QString("inject=%1:signal=SIGKILL:when=%2").arg(syscall).arg(n);
        args << child() << path;
        if (!cover.isEmpty())
            args << cover;
        QProcess p;
        // LeakSanitizer cannot run under a tracer: a sanitized child checks no leaks here.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        p.setProcessEnvironment(env);
        p.start(m_strace, args);
        if (!p.waitForFinished(60000)) {
            *log = "timed out";
            return -1;
        }
        *log = QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
        if (p.exitStatus() == QProcess::CrashExit || p.exitCode() == 128 + 9)
            return 1;
        return p.exitCode() == 0 ? 0 : -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_strace = QStandardPaths::findExecutable("strace");
        QVERIFY2(!m_strace.isEmpty(), "strace is missing (scripts/deps installs it)");
        QVERIFY2(QFileInfo(child()).isExecutable(), qPrintable("missing helper " + child()));
    }

    void everyKillPointLeavesOldOrNew_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("cover");
        const QString big = TagTestFiles::fixture("tags_big_cover.png");
        const QString small = TagTestFiles::fixture("cover.jpg");
        QTest::newRow("mp3, ID3v2 grows with a cover") << TagTestFiles::fixture("audio_tags.mp3") << big;
        QTest::newRow("mp3 with ID3v2, APE and ID3v1") << TagTestFiles::corpusFile("ape-id3v1.mp3") << small;
        QTest::newRow("aac") << TagTestFiles::fixture("tags_sine.aac") << big;
        QTest::newRow("m4a, mdat first") << TagTestFiles::fixture("audio.m4a") << big;
        QTest::newRow("m4a, moov first") << TagTestFiles::fixture("tags_moov_first.m4a") << big;
        QTest::newRow("flac outgrowing its padding") << TagTestFiles::fixture("tags_bare.flac") << big;
        QTest::newRow("flac within its padding") << TagTestFiles::fixture("tags_padded.flac") << QString();
        QTest::newRow("ogg") << TagTestFiles::fixture("audio.ogg") << big;
        QTest::newRow("wav") << TagTestFiles::fixture("audio.wav") << QString();
        QTest::newRow("wma") << TagTestFiles::fixture("audio.wma") << big;
    }

    void everyKillPointLeavesOldOrNew()
    {
        QFETCH(QString, source);
        QFETCH(QString, cover);
        const QString folder = m_dir.filePath(QString::number(qHash(source + cover)));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/file." + QFileInfo(source).suffix();
        const QByteArray original = TagTestFiles::read(source);
        QVERIFY(!original.isEmpty());

        QString log;
        QVERIFY(TagTestFiles::write(path, original));
        QVERIFY2(runWrite(path, cover, QString(), 0, &log) == 0, qPrintable(log));
        const QByteArray finished = TagTestFiles::read(path);
        QVERIFY(finished != original);

        // Every call that can change a file: a kill at each of them, one kind at a time.
        int kills = 0;
        for (const QString& syscall : QStringList { "write", "pwrite64", "copy_file_range", "ftruncate", "fallocate",
                 "fdatasync", "rename", "unlink" }) {
            for (int n = 1;; ++n) {
                QVERIFY(TagTestFiles::write(path, original));
                const int r = runWrite(path, cover, syscall, n, &log);
                QVERIFY2(r >= 0, qPrintable(log));
                const QByteArray after = TagTestFiles::read(path);
                QVERIFY2(after == original || after == finished,
                    qPrintable(QString("killed at %1 #%2: the file is neither the old nor the new one "
                                       "(%3 bytes, old %4, new %5)")
                                   .arg(syscall)
                                   .arg(n)
                                   .arg(after.size())
                                   .arg(original.size())
                                   .arg(finished.size())));
                if (r == 0) {
                    QCOMPARE(after, finished);
                    break;
                }
                ++kills;
                QVERIFY2(n < 5000, qPrintable(syscall));
            }
        }
        QVERIFY(kills > 0);
        // The last write went through: what killed writes left behind is gone with it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList { QFileInfo(path).fileName() });
    }

    // The new file takes the old one's place under its name: permissions kept, a link followed
    // (it stays a link, to the rewritten file), nothing left beside it.
    void theReplacedFileKeepsItsModeAndLinks()
    {
        const QString folder = m_dir.filePath("links");
        QVERIFY(QDir().mkpath(folder + "/real"));
        const QString target = folder + "/real/song.flac";
        const QString link = folder + "/link.flac";
        QVERIFY(QFile::copy(TagTestFiles::fixture("tags_bare.flac"), target));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
        QVERIFY(QFile::link(target, link));
        QString log;
        QVERIFY2(
            runWrite(link, TagTestFiles::fixture("cover.jpg"), QString(), 0, &log) == 0, qPrintable(log));
        QVERIFY(QFileInfo(link).isSymLink());
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 07777), 0640);
        bool ok = false;
        const QStringList tags = TagTestFiles::taglib(target, &ok);
        QVERIFY(ok);
        QVERIFY2(tags.contains("TITLE=Interrupted title"), qPrintable(tags.join('|')));
        QCOMPARE(QDir(folder + "/real").entryList(QDir::Files | QDir::Hidden), QStringList { "song.flac" });
    }

    // A file with a second name cannot be replaced without splitting the names: it is written in
    // place, and both names show the new tags.
    void aFileWithTwoNamesIsWrittenInPlace()
    {
        const QString folder = m_dir.filePath("hardlinks");
        QVERIFY(QDir().mkpath(folder));
        const QString first = folder + "/a.ogg";
        const QString second = folder + "/b.ogg";
        QVERIFY(QFile::copy(TagTestFiles::fixture("audio.ogg"), first));
        QFile::setPermissions(first, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()) == 0);
        QString log;
        QVERIFY2(runWrite(first, QString(), QString(), 0, &log) == 0, qPrintable(log));
        QCOMPARE(TagTestFiles::read(second), TagTestFiles::read(first));
        bool ok = false;
        QVERIFY(TagTestFiles::taglib(second, &ok).contains("TITLE=Interrupted title"));
        QVERIFY(ok);
    }

    // A write that fails after another block already changed the new file gives it up: the
    // file keeps its bytes, the open file its tags, and nothing is left beside it.
    void aWriteFailingHalfwayLeavesTheFileAndNothingBeside()
    {
        const QString folder = m_dir.filePath("failing");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/song.flac";
        QVERIFY(QFile::copy(TagTestFiles::fixture("tags_padded.flac"), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray original = TagTestFiles::read(path);
        CAudioTagFile file;
        const std::u32string name = TagTestFiles::u32(path);
        QCOMPARE(file.Open(reinterpret_cast<const wchar_t*>(name.c_str())), 0);
        const int fields = file.GetFieldCount();
        // ID3v1 is written first; the FLAC block then refuses a picture larger than a block holds.
        std::u32string title = U"Written first";
        QCOMPARE(file.AddField(
                     TagField { kTagSlotId3v1, kTagTitle, kTagKindText, int(title.size() * 4), &title[0] }),
            0);
        const QByteArray huge = TagTestFiles::pngBytes(17 << 20);
        QCOMPARE(file.AddField(TagField { kTagSlotFlac, kTagPicture, kTagKindBinary, huge.size(),
                     const_cast<char*>(huge.data()) }),
            0);
        QCOMPARE(file.Write(), -1);
        QCOMPARE(TagTestFiles::read(path), original);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "song.flac" });
        QCOMPARE(file.GetFieldCount(), fields);
        // The file stays usable: the next write goes through.
        QCOMPARE(file.ClearBlock(kTagSlotFlac), 0);
        QCOMPARE(file.AddField(
                     TagField { kTagSlotFlac, kTagTitle, kTagKindText, int(title.size() * 4), &title[0] }),
            0);
        QCOMPARE(file.Write(), 0);
        file.Close();
        bool ok = false;
        QVERIFY(TagTestFiles::taglib(path, &ok).contains("TITLE=Written first"));
        QVERIFY(ok);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "song.flac" });
    }
};

QTEST_GUILESS_MAIN(tst_TagWriteInterrupted)
#include "tst_TagWriteInterrupted.moc"
