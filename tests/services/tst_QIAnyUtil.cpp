/*
 * Checks the folder paths and size texts that the application builds for itself. The home folder
 * is redirected once before all checks, so the document and data folders are created and deleted
 * below TestEnv::home(). The folder checks compare the returned path and then look at the disk,
 * because asking for one of these folders also has to create it.
 */
#include "QIAnyUtil.h"
#include "QUiAnyUtiliy.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest/QTest>

class tst_QIAnyUtil : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolateHome(); }

    void parentOfExecutableDir_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unix") << "/opt/app/bin" << "/opt/app/";
        QTest::newRow("backslashes") << "C:\\app\\bin" << "C:/app/";
        // Without a slash there is no parent to cut to, so the input comes back unchanged and gets
        // no trailing slash.
        QTest::newRow("no slash") << "bin" << "bin";
    }
    void parentOfExecutableDir()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(QIAnyUtil::parentOfExecutableDir(input), expected);
    }

    void applicationAndResourceFolders()
    {
        const QString app = QIAnyUtil::getApplicationDirPath();
        QVERIFY(app.endsWith('/'));
        // This holds only if the test executable itself lies in a folder named "bin".
        QCOMPARE(app + "bin", QCoreApplication::applicationDirPath());
        QCOMPARE(QIAnyUtil::getResourcePath(), app + "Resources");
        QCOMPARE(QUiAnyUtiliy::getResourcePath(), QIAnyUtil::getResourcePath());
        // The test tree lays out Resources beside bin, like the application.
        QVERIFY(QFileInfo(QIAnyUtil::getResourcePath()).isDir());
    }

    void documentFolderIsRecreated()
    {
        const QString docs = QIAnyUtil::getDocumentPath();
        QCOMPARE(docs, TestEnv::home() + "/Documents/Marloven Free Snipwell");
        QVERIFY(QDir(docs).exists());
        // The folder is deleted between two calls to show that each call makes sure it exists, not
        // just the first.
        QVERIFY(QDir(docs).removeRecursively());
        QCOMPARE(QIAnyUtil::getDocumentPath(), docs);
        QVERIFY(QDir(docs).exists());
    }

    void appDataFolderAndFallback()
    {
        const QString base = TestEnv::home() + "/.local/share";
        const QString data = QIAnyUtil::getAppDataPath();
        QCOMPARE(data, base + "/Marloven Free Snipwell");
        QVERIFY(QDir(data).exists());

        // A file in the folder's place: the folder cannot be made, the base is used.
        QVERIFY(QDir(data).removeRecursively());
        // Opening for writing creates an empty file under the folder's name, which keeps mkpath
        // from succeeding there.
        QFile blocker(data);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QCOMPARE(QIAnyUtil::getAppDataPath(), base);
        // Clears the name so that a later call can create the folder again.
        QVERIFY(QFile::remove(data));
    }

    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // The next unit starts above 1024, not at it: 1024 stays in bytes, while 1025 / 1024 =
        // 1.001 is shown as "1.00 KB". In the same way exactly 1 MiB is still "1024.00 KB".
        QTest::newRow("1024 B") << qint64(1024) << "1024 B";
        QTest::newRow("1025") << qint64(1025) << "1.00 KB";
        QTest::newRow("1 MiB") << qint64(1024 * 1024) << "1024.00 KB";
        QTest::newRow("1.5 MiB") << qint64(1536 * 1024) << "1.50 MB";
        // The cast on the first factor keeps the product in 64 bits; 3221225472 does not fit into
        // a 32-bit int.
        QTest::newRow("3 GiB") << qint64(3) * 1024 * 1024 * 1024 << "3.00 GB";
    }
    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(QIAnyUtil::size2String(bytes), text);
    }
};

QTEST_GUILESS_MAIN(tst_QIAnyUtil)
#include "tst_QIAnyUtil.moc"
