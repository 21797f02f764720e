/*
 * Works out the application's folders and formats byte counts. The application and resource paths
 * come from the executable's folder and are kept after the first call, which therefore needs a
 * live QCoreApplication. The documents, data and temp paths go through existingOrCreated, which
 * returns the platform's base folder if the product's own cannot be made.
 */
#include "QIAnyUtil.h"

#include "ProductInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString QIAnyUtil::s_appPath;
bool QIAnyUtil::s_appPathSet = false;
QString QIAnyUtil::s_resourcePath;
bool QIAnyUtil::s_resourcePathSet = false;
QString QIAnyUtil::s_restorePassword;

namespace {

QString existingOrCreated(const QString& folder, const QString& fallback)
{
    QDir dir(folder);
    if (dir.exists())
        return folder;
    if (QDir().mkpath(folder))
        return folder;
    return fallback;
}

} // namespace

QString QIAnyUtil::parentOfExecutableDir(const QString& executableDir)
{
    QString path = executableDir;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "/opt/app/bin" gives "/opt/app/". The slash is kept because getResourcePath appends its
    // folder name directly; text without a slash is returned whole.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        path.truncate(slash + 1);
    return path;
}

QString QIAnyUtil::getApplicationDirPath()
{
    // A separate flag, not a test for an empty string, marks the path as computed, so even an
    // empty result is kept.
    if (!s_appPathSet) {
        s_appPath = parentOfExecutableDir(QCoreApplication::applicationDirPath());
        s_appPathSet = true;
    }
    return s_appPath;
}

QString QIAnyUtil::getResourcePath()
{
    if (!s_resourcePathSet) {
        s_resourcePath = parentOfExecutableDir(QCoreApplication::applicationDirPath()) + QStringLiteral("Resources");
        s_resourcePathSet = true;
    }
    return s_resourcePath;
}

QString QIAnyUtil::getDocumentPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return existingOrCreated(QStringLiteral("%1/%2").arg(base, QLatin1String(ProductInfo::kProductTitle)), base);
}

QString QIAnyUtil::getAppDataPath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Drops the last folder of the platform's path, so that the product folder takes its place
    // instead of lying inside it.
    const int slash = base.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        base.truncate(slash);
    return existingOrCreated(QStringLiteral("%1/%2").arg(base, QLatin1String(ProductInfo::kProductTitle)), base);
}

QString QIAnyUtil::size2String(qint64 bytes)
{
    const double kb = 1024.0;
    // Limits are inclusive: 1024 gives "1024 B", 1025 gives "1.00 KB" and 1536 gives "1.50 KB".
    if (bytes <= 1024)
        return QString::asprintf("%d B", int(bytes));
    if (bytes <= 1024LL * 1024)
        return QString::asprintf("%.2f KB", bytes / kb);
    if (bytes <= 1024LL * 1024 * 1024)
        return QString::asprintf("%.2f MB", bytes / (kb * kb));
    return QString::asprintf("%.2f GB", bytes / (kb * kb * kb));
}

QString QIAnyUtil::getTempSavePath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return existingOrCreated(QStringLiteral("%1/%2").arg(base, QLatin1String(ProductInfo::kProductTitle)), base);
}

QString QIAnyUtil::dndTmpPath()
{
    return QString();
}

QString QIAnyUtil::getRestorePassWord()
{
    return s_restorePassword;
}

void QIAnyUtil::setRestorePassWord(const QString& password)
{
    s_restorePassword = password;
}
