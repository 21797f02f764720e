/*
 * Checks the choice of a start folder for a file dialog. forFile() prefers the folder of the last
 * file, then the fallback, and a missing folder is replaced by its nearest existing parent; with
 * neither path given, the home folder is used. Each row gets a fresh temporary folder holding just
 * "pics".
 */
#include "DialogStartFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The folder a panel's file dialog opens in always exists, so the dialog never takes a missing folder's
// name for a file name.
class tst_DialogStartFolder : public QObject
{
    Q_OBJECT

private slots:
    void nearestExistingFolder_data()
    {
        QTest::addColumn<QString>("lastFile"); // relative to a temporary folder; empty: none
        QTest::addColumn<QString>("fallback"); // likewise
        QTest::addColumn<QString>("expected"); // likewise; "~" is the home folder
        auto row = [](const char* name, const char* lastFile, const char* fallback, const char* expected) {
            QTest::newRow(name) << QString(lastFile) << QString(fallback) << QString(expected);
        };
        row("the last file's folder", "pics/logo.png", "", "pics");
        // Neither "gone/deeper" nor "gone" exists, so the climb ends at the temporary folder,
        // written ".".
        row("its folder was removed", "gone/deeper/logo.png", "", ".");
        row("no file: the fallback", "", "pics", "pics");
        row("no file, fallback missing", "", "Pictures", ".");
        row("a fallback inside a missing one", "", "Music/Albums", ".");
        row("nothing at all: home", "", "", "~");
    }
    void nearestExistingFolder()
    {
        QFETCH(QString, lastFile);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("pics"));
        // An empty path must stay empty to mean "none"; joined to the folder it would name the
        // folder itself. cleanPath() turns "." into the plain folder path.
        auto at = [&dir](const QString& relative) {
            return relative.isEmpty() ? QString() : QDir::cleanPath(dir.path() + '/' + relative);
        };
        const QString want = expected == QLatin1String("~") ? QDir::homePath() : at(expected);
        QCOMPARE(DialogStartFolder::forFile(at(lastFile), at(fallback)), want);
    }

    void emptyAndRootPaths()
    {
        QCOMPARE(DialogStartFolder::existing(QString()), QDir::homePath());
        QCOMPARE(DialogStartFolder::existing("/"), QStringLiteral("/"));
        // The climb must stop at the root and return "/", not an empty path.
        QCOMPARE(DialogStartFolder::existing("/no-such-root-folder/Pictures"), QStringLiteral("/"));
    }
};

QTEST_GUILESS_MAIN(tst_DialogStartFolder)
#include "tst_DialogStartFolder.moc"
