#pragma once

#include <QString>

// Where the application's folders are. The application and resource folders are
// computed once; the documents and data folders are derived (and created) on every call.
class QIAnyUtil
{
public:
    static QString getApplicationDirPath();
    static QString getResourcePath();
    static QString getDocumentPath();
    static QString getAppDataPath();

    static QString size2String(qint64 bytes);
    static QString getTempSavePath();
    static QString dndTmpPath();
    static QString getRestorePassWord();
    static void setRestorePassWord(const QString& password);

    // Parent folder of the executable's folder, ending in "/"; exposed for tests.
    static QString parentOfExecutableDir(const QString& executableDir);

private:
    static QString s_appPath;
    static bool s_appPathSet;
    static QString s_resourcePath;
    static bool s_resourcePathSet;
    static QString s_restorePassword;
};
