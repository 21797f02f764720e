/*
 * Checks the shared project configuration and the path helpers that read it. The configuration is
 * one object handed out by a static getter, so the folder tests set a project name on it first and
 * then call the path functions with empty arguments to see that name used. Home is redirected
 * before the first test, because some path calls create folders, and the configuration is released
 * after each test so no name or version reaches the next one.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "QProjectConfig.h"
#include "QYWProjectPath.h"
#include "TestEnv.h"

class tst_QProjectConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolateHome(); }

    // QtTest calls this after each test function and each data row, also after a failed one.
    void cleanup() { QProjectConfig::releaseProjectConfig(); }

    void defaultsAndRelease()
    {
        QProjectConfig* config = QProjectConfig::getProjectConfig();
        QCOMPARE(QProjectConfig::getProjectConfig(), config);
        QCOMPARE(config->dlgTop(), 22);
        QCOMPARE(config->dlgBottom(), 50);
        QCOMPARE(config->getTransparentMargins(), QMargins(0, 0, 0, 0));
        QVERIFY(config->projectName().isEmpty());

        config->setProjectName("Marloven Free Snipwell");
        config->setCompanyName("Marloven");
        config->setProjectShortName("Free Snipwell");
        config->setDlgTopAndBottom(30, 40);
        config->setTransparentMargins(4);
        QCOMPARE(config->getTransparentMargins(), QMargins(4, 4, 4, 4));
        config->setTransparentMargins(1, 2, 3, 4);
        QCOMPARE(config->getTransparentMargins(), QMargins(1, 2, 3, 4));
        QCOMPARE(config->dlgTop(), 30);
        QCOMPARE(config->companyName(), QString("Marloven"));
        QCOMPARE(config->projectShortName(), QString("Free Snipwell"));

        QProjectConfig::releaseProjectConfig();
        // The new object may sit at the old address, so the values are compared and not the
        // pointers.
        QProjectConfig* fresh = QProjectConfig::getProjectConfig();
        QCOMPARE(fresh->dlgTop(), 22);
        QCOMPARE(fresh->dlgBottom(), 50);
        QCOMPARE(fresh->getTransparentMargins(), QMargins(0, 0, 0, 0));
        QVERIFY(fresh->projectName().isEmpty());
    }

    void formatPath_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "/a/b"
                               << "/a/b";
        QTest::newRow("backslashes") << "C:\\a\\b"
                                     << "C:/a/b";
        QTest::newRow("two backslashes") << "a\\\\b"
                                         << "a/b";
        // Pairs are collapsed in one pass: the first two slashes become one and the third stays,
        // so two remain.
        QTest::newRow("three slashes one pass") << "a///b"
                                                << "a//b";
        QTest::newRow("four slashes") << "a////b"
                                      << "a//b";
    }

    void formatPath()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // Changes its argument in place, so in holds the result.
        QYWProjectPath::formatPath(in);
        QCOMPARE(in, out);
    }

    void resourcePath()
    {
        const QString root = QYWProjectPath::getResourcePath(QString());
        QVERIFY(root.endsWith("/Resources"));
        QVERIFY(!root.contains("//"));
        // Canonical paths resolve .. and links, so two spellings of one folder compare equal.
        QCOMPARE(QFileInfo(root).canonicalFilePath(),
            QFileInfo(QCoreApplication::applicationDirPath() + "/../Resources").canonicalFilePath());
        QCOMPARE(QYWProjectPath::getResourcePath("/pic/bg_msg.png"), root + "/pic/bg_msg.png");
        QVERIFY(QYWProjectPath::getApplicationDirPath().endsWith("/"));
        QVERIFY(!QYWProjectPath::getApplicationDirPath().contains("//"));
    }

    void documentFolderIsCreated()
    {
        QProjectConfig::getProjectConfig()->setProjectName("Marloven Free Snipwell");
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path = QYWProjectPath::getDocumentPath(QString(), QString());
        QCOMPARE(path, docs + "/Marloven Free Snipwell");
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(path.startsWith(TestEnv::home()));

        QProjectConfig::getProjectConfig()->setProjectVersionName("2.2");
        QCOMPARE(QYWProjectPath::getDocumentPath(QString(), QString()), docs + "/Marloven Free Snipwell 2.2");
        // Arguments that are given win over the configured name and version.
        QCOMPARE(QYWProjectPath::getDocumentPath("Other", "1"), docs + "/Other 1");
    }

    void appDataFolderIsInTheParentOfTheDataLocation()
    {
        QProjectConfig::getProjectConfig()->setProjectName("Marloven Free Snipwell");
        QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // Drops the last folder: /x/share/app becomes /x/share, where the project's own folder is
        // expected.
        data.truncate(data.lastIndexOf('/'));
        const QString path = QYWProjectPath::getAppDataPath(QString(), QString());
        QCOMPARE(path, data + "/Marloven Free Snipwell");
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(QYWProjectPath::getLogFilePath("ignored", "ignored"), path);
    }

    void tempFolderFallsBackWhenItCannotBeCreated()
    {
        QTemporaryDir dir;
        // A plain file takes the place of the temp folder, so no subfolder can be made in it and
        // the call has to fall back.
        const QString blocker = dir.filePath("file");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QByteArray saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", blocker.toUtf8());
        QProjectConfig::getProjectConfig()->setProjectName("Marloven Free Snipwell");
        const QString path = QYWProjectPath::getTempSavePath(QString(), QString());
        // Restored before the check, since a failing QCOMPARE returns at once and would leave
        // TMPDIR pointing at the file for later code.
        if (saved.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved);
        // The fallback is the temp path itself, without the project name.
        QCOMPARE(path, blocker);
    }
};

QTEST_MAIN(tst_QProjectConfig)
#include "tst_QProjectConfig.moc"
