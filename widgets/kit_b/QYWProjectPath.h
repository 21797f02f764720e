#pragma once

#include <QString>

// The kit's folders: the resource folder beside the executable's folder, and per-application folders
// under the temporary, documents and application-data locations, created on demand.
class QYWProjectPath
{
public:
    // In place: every backslash becomes "/", then every "//" becomes "/" (one pass each).
    static void formatPath(QString& path);

    // The resource folder followed by sub; the resource folder itself for an empty sub.
    static QString getResourcePath(const QString& sub);

    // "<location>/<name>[ <version>]", created when missing; name and version default to the
    // project's. When the folder cannot be created, the bare location is returned.
    static QString getDocumentPath(const QString& name, const QString& version);
    static QString getAppDataPath(const QString& name, const QString& version);
    static QString getTempSavePath(const QString& name, const QString& version);

    // The folder above the executable's folder, with a trailing "/".
    static QString getApplicationDirPath();

    // The application-data folder; the arguments are ignored.
    static QString getLogFilePath(const QString& name, const QString& version);

private:
    static QString applicationFolder(int location, const QString& name, const QString& version);
    static QString parentOfExecutableFolder();

    static QString s_applicationDir;
    static QString s_resourceDir;
};
