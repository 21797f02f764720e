/*
 * Gives tests a private home folder, the paths of fixtures and sources, and a way to run a
 * program. The folder is made once and shared through s_home; until isolateHome() has run, home()
 * answers the user's own. For the two paths an environment variable wins over the built-in
 * default.
 */
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest/QTest>

QTemporaryDir* TestEnv::s_home = nullptr;

void TestEnv::isolateHome()
{
    if (!s_home) {
        s_home = new QTemporaryDir();
        s_home->setAutoRemove(true);
    }
    qputenv("HOME", s_home->path().toUtf8());
    // Set, these would take precedence over the folders derived from HOME.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
}

QString TestEnv::home()
{
    return s_home ? s_home->path() : QDir::homePath();
}

QString TestEnv::fixturesDir()
{
    QString dir = QString::fromLocal8Bit(qgetenv("NORVA_FIXTURES"));
    if (dir.isEmpty())
        dir = QStringLiteral(NORVA_FIXTURES_DEFAULT);
    return dir;
}

QString TestEnv::fixture(const QString& name)
{
    const QString path = fixturesDir() + QLatin1Char('/') + name;
    if (!QFileInfo::exists(path))
        qWarning("missing fixture %s", qPrintable(path));
    return path;
}

QString TestEnv::sourceDir()
{
    QString dir = QString::fromLocal8Bit(qgetenv("NORVA_SOURCE_DIR"));
    if (dir.isEmpty())
        dir = QStringLiteral(NORVA_SOURCE_DIR_DEFAULT);
    return dir;
}

QByteArray TestEnv::run(const QString& program, const QStringList& args, int* exitCode)
{
    QProcess p;
    p.start(program, args);
    // Also false when the program could not start; one still running is killed as p is destroyed.
    if (!p.waitForFinished(120000)) {
        if (exitCode)
            *exitCode = -1;
        return QByteArray();
    }
    // A crash gives -1 too, but the output read so far is still returned.
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}
