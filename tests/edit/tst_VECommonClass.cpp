/*
 * Runs VECommonClass::setOpenFinder against a fake file manager on the session bus and checks the
 * URI that arrives, then checks normalisedPath directly. The test thread makes the call, the
 * fake's slot records the URIs on m_thread, and the test polls for them through a mutex-guarded
 * list. initTestCase must have registered the service before any row runs, and without a session
 * bus the whole class is skipped.
 */
#include "TestWait.h"
#include "VECommonClass.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>
#include <QUrl>
#include <QtTest/QTest>

#include <mutex>

// Revealing a path: what reaches the desktop's file manager. A stand-in FileManager1 answers on the
// private session bus the test runs on (dbus-run-session), on a connection and thread of its own, as
// another program would.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList received()
    {
        // The slot writes the list on the other thread, so the copy is made under the lock.
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_uris;
    }
    void clear()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_uris.clear();
    }

public slots:
    // The slot's name and argument types form the D-Bus method that callers look up, so renaming
    // it or changing them breaks the match.
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        Q_UNUSED(startupId);
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_uris << uris;
    }

private:
    std::mutex m_mutex;
    QStringList m_uris;
};

class tst_VECommonClass : public QObject
{
    Q_OBJECT

    QThread m_thread;
    FakeFileManager* m_fake = nullptr;

private slots:
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus: run under dbus-run-session");
        m_fake = new FakeFileManager;
        // Moved before it is registered, so that calls are delivered on m_thread and get an answer
        // even while the test thread is blocked.
        m_fake->moveToThread(&m_thread);
        m_thread.start();
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-file-manager");
        QVERIFY(bus.isConnected());
        // The object is exported before the name is claimed, so whoever sees the service finds the
        // object in place.
        QVERIFY(bus.registerObject("/org/freedesktop/FileManager1", m_fake, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService("org.freedesktop.FileManager1"));
        QTRY_VERIFY_WITH_TIMEOUT(
            QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.FileManager1"),
            TestWait::kMs);
    }

    void cleanupTestCase()
    {
        // The order matters: first no more calls can come in, then the thread ends, and only then
        // is the object that lived on it deleted. After a skipped start m_fake is still null,
        // which delete accepts.
        QDBusConnection::disconnectFromBus("fake-file-manager");
        m_thread.quit();
        m_thread.wait();
        delete m_fake;
    }

    void normalised_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file");
        QTest::newRow("doubled slash and backslash") << "/a//b\\c" << "/a/b/c";
        QTest::newRow("doubled backslash") << "/a\\\\b" << "/a/b";
        QTest::newRow("backslashes only") << "\\tmp\\shots\\" << "/tmp/shots/";
        QTest::newRow("spaces and non-ASCII") << QString::fromUtf8("/home/u/Mes Images//スナップ")
                                              << QString::fromUtf8("/home/u/Mes Images/スナップ");
    }

    // One file URI naming the path with single forward slashes.
    void normalised()
    {
        QFETCH(QString, path);
        QFETCH(QString, file);
        // Drops the previous row's URI, so that the count of 1 below belongs to this call.
        m_fake->clear();
        VECommonClass::setOpenFinder(path);
        // The call arrives on another thread, hence the polling.
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->received().size(), 1, TestWait::kMs);
        const QUrl uri(m_fake->received().first());
        QVERIFY(uri.isValid());
        QCOMPARE(uri.scheme(), QStringLiteral("file"));
        // toLocalFile undoes the percent-encoding, so spaces and non-ASCII letters compare as
        // plain text.
        QCOMPARE(uri.toLocalFile(), file);
    }

    void normalisedPathAlone_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("doubled") << "/a//b" << "/a/b";
        QTest::newRow("backslash") << "C:\\x\\y" << "C:/x/y";
    }

    void normalisedPathAlone()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(VECommonClass::normalisedPath(path), expected);
    }
};

QTEST_GUILESS_MAIN(tst_VECommonClass)
#include "tst_VECommonClass.moc"
