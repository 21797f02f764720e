/*
 * Works out folders from the executable's location and from the system's standard locations. The
 * two derived from the executable are computed on the first call and kept in static strings, so a
 * QCoreApplication must exist by then. The per-application getters differ only in the location
 * they hand to applicationFolder, which takes missing names from QProjectConfig and creates the
 * folder.
 */
#include "QYWProjectPath.h"

#include "QProjectConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString QYWProjectPath::s_applicationDir;
QString QYWProjectPath::s_resourceDir;

void QYWProjectPath::formatPath(QString& path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path.replace(QStringLiteral("//"), QStringLiteral("/"));
}

// Cuts after the last slash and keeps it: "/opt/demo/bin" gives "/opt/demo/".
QString QYWProjectPath::parentOfExecutableFolder()
{
    QString dir = QCoreApplication::applicationDirPath();
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = dir.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        dir.truncate(slash + 1);
    return dir;
}

// Nothing is put between the folder and sub, so sub must bring its own leading "/". The kept
// folder holds a double slash, "/opt/demo//Resources", which formatPath removes from each result.
QString QYWProjectPath::getResourcePath(const QString& sub)
{
    if (s_resourceDir.isEmpty())
        s_resourceDir = parentOfExecutableFolder() + QStringLiteral("/Resources");
    QString result = s_resourceDir;
    if (!sub.isEmpty())
        result += sub;
    formatPath(result);
    return result;
}

QString QYWProjectPath::getApplicationDirPath()
{
    if (s_applicationDir.isEmpty())
        s_applicationDir = parentOfExecutableFolder() + QStringLiteral("/");
    formatPath(s_applicationDir);
    return s_applicationDir;
}

QString QYWProjectPath::applicationFolder(int location, const QString& name, const QString& version)
{
    QString base = QStandardPaths::writableLocation(static_cast<QStandardPaths::StandardLocation>(location));
    // Qt ends this location with the application's name; that last part is dropped so that the
    // folder chosen below takes its place.
    if (location == QStandardPaths::AppDataLocation) {
        const int slash = base.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            base.truncate(slash);
    }
    const QProjectConfig* config = QProjectConfig::getProjectConfig();
    QString folder = name.isEmpty() ? config->projectName() : name;
    const QString ver = version.isEmpty() ? config->projectVersionName() : version;
    // "Demo" and "3" give "Demo 3"; without a version no trailing space is left.
    if (!ver.isEmpty())
        folder = QStringLiteral("%1 %2").arg(folder, ver);

    QString path = folder.isEmpty() ? base : QStringLiteral("%1/%2").arg(base, folder);
    if (QFileInfo(path).isDir() || QDir().mkpath(path)) {
        formatPath(path);
        return path;
    }
    return base;
}

QString QYWProjectPath::getDocumentPath(const QString& name, const QString& version)
{
    return applicationFolder(QStandardPaths::DocumentsLocation, name, version);
}

QString QYWProjectPath::getAppDataPath(const QString& name, const QString& version)
{
    return applicationFolder(QStandardPaths::AppDataLocation, name, version);
}

QString QYWProjectPath::getTempSavePath(const QString& name, const QString& version)
{
    return applicationFolder(QStandardPaths::TempLocation, name, version);
}

QString QYWProjectPath::getLogFilePath(const QString&, const QString&)
{
    return getAppDataPath(QString(), QString());
}
