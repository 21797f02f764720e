// The player-handle owner on the real media library: files it cannot open, a non-ASCII path, and the
// replacement of its player.

#include "NorvaCodec.h"
#include "QPlayObject.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

// Drives QPlayObject through opening, replacing and destroying players, and checks the results
// through the library's own calls on the raw handle in m_player. Qt Test runs initTestCase first,
// so the home folder is isolated and the frame formats are set before a player is made. Each test
// builds its own owner on the stack, so no player carries over between tests. Only the temporary
// folder is shared, and it holds the fixture copies with non-ASCII names.
class tst_QPlayObject : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Gives an empty string when the copy fails, so callers check for that before they use the
    // path.
    QString nonAsciiCopy(const QString& fixture, const QString& name)
    {
        const QString folder = m_dir.filePath(QString::fromUtf8("Vidéos ÄÖ 视频"));
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        // QFile::copy never overwrites, so a copy left by an earlier call with the same name would
        // make this one fail.
        QFile::remove(path);
        if (!QFile::copy(TestEnv::fixture(fixture), path))
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        const int formats[] = { 0, 30 };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
        QVERIFY(m_dir.isValid());
    }

    void emptyOwner()
    {
        QPlayObject owner;
        QVERIFY(!owner.m_player);
        QVERIFY(!owner.IsAudioRendererOpenFailed());
        QVERIFY(!QPlayObject::isOpenPlayer(nullptr));
    }

    void unopenableFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("zero bytes") << TestEnv::fixture("zero_bytes.mp4");
        QTest::newRow("random bytes") << TestEnv::fixture("random_bytes.mp4");
        QTest::newRow("truncated") << TestEnv::fixture("truncated.mp4");
        QTest::newRow("a folder") << TestEnv::fixturesDir();
        QTest::newRow("missing") << m_dir.filePath("no such file.mp4");
        // The copy is made while the rows are built. If it fails, the row holds an empty path,
        // which the test rejects instead of counting it as one more file that does not open.
        QTest::newRow("non-ASCII path of random bytes")
            << nonAsciiCopy("random_bytes.mp4", QString::fromUtf8("ü.mp4"));
    }

    // The handle stays, created and unopened; the owner still closes it.
    void unopenableFiles()
    {
        QFETCH(QString, path);
        QVERIFY(!path.isEmpty());
        QPlayObject owner;
        QVERIFY(!owner.SetVideoFile(path, 0, 0));
        QVERIFY(owner.m_player);
        QVERIFY(QPlayObject::isOpenPlayer(owner.m_player));
        // QCOMPARE needs both sides to be of one type, hence the cast of the zero.
        QCOMPARE(NcGetDuration_Player(owner.m_player), uint64_t(0));
        QVERIFY(!NcPlay_Player(owner.m_player));
    }

    void nonAsciiPathOpens()
    {
        const QString path = nonAsciiCopy("h264_aac.mp4", QString::fromUtf8("Schöne Grüße 你好.mp4"));
        QVERIFY(!path.isEmpty());
        QPlayObject owner;
        QVERIFY(owner.SetVideoFile(path, 0, 0));
        QVERIFY(NcHasVideo_Player(owner.m_player));
        QVERIFY(NcGetDuration_Player(owner.m_player) > 9000000);
    }

    // Each open closes the previous player first; a closed player is no longer open to borrowers.
    void replacingThePlayerClosesThePrevious()
    {
        QPlayObject owner;
        QVERIFY(owner.SetVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0));
        void* first = owner.m_player;
        QVERIFY(NcPlay_Player(first));
        QVERIFY(owner.SetVideoFile(TestEnv::fixture("audio.m4a"), 0, 0));
        QVERIFY(owner.m_player);
        QVERIFY(QPlayObject::isOpenPlayer(owner.m_player));
        // The new player may get the address of the closed one. The old handle value then names an
        // open player, so it is checked only when the two differ.
        if (owner.m_player != first)
            QVERIFY(!QPlayObject::isOpenPlayer(first));
        QVERIFY(!NcHasVideo_Player(owner.m_player));
        QVERIFY(NcHasAudio_Player(owner.m_player));
        void* second = owner.m_player;
        void* fresh = owner.ResetPlay();
        QCOMPARE(fresh, owner.m_player);
        QVERIFY(QPlayObject::isOpenPlayer(fresh));
        if (fresh != second)
            QVERIFY(!QPlayObject::isOpenPlayer(second));
    }

    void destructorClosesAPlayingPlayer()
    {
        // Declared outside the block so that the handle's value outlives the owner that closes it.
        void* player = nullptr;
        {
            QPlayObject owner;
            QVERIFY(owner.SetVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0));
            QVERIFY(NcPlay_Player(owner.m_player));
            // Keeps the event loop running for 200 ms, so the owner is destroyed some time after
            // play began, with no stop in between.
            QTest::qWait(200);
            player = owner.m_player;
        }
        QVERIFY(!QPlayObject::isOpenPlayer(player));
    }
};

QTEST_MAIN(tst_QPlayObject)
#include "tst_QPlayObject.moc"
