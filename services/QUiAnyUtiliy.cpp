/*
 * Supplies the user interface with a fixed scale of 1.0, size texts in steps of 1024, and a
 * resource path kept after its first lookup.
 */
#include "QUiAnyUtiliy.h"

#include "QIAnyUtil.h"

#include <QCoreApplication>

QString QUiAnyUtiliy::s_resourcePath;
bool QUiAnyUtiliy::s_resourcePathSet = false;

void QUiAnyUtiliy::QDpiScaleInit()
{
}

double QUiAnyUtiliy::getDpiScale()
{
    return 1.0;
}

QString QUiAnyUtiliy::converSize(qint64 bytes)
{
    const double kb = 1024.0;
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    // 1536 bytes give "1.50 KB"; 1048575, one byte short of the next unit, rounds to "1024.00 KB".
    if (bytes < 1024LL * 1024)
        return QStringLiteral("%1 KB").arg(bytes / kb, 0, 'f', 2);
    if (bytes < 1024LL * 1024 * 1024)
        return QStringLiteral("%1 MB").arg(bytes / (kb * kb), 0, 'f', 2);
    if (bytes < 1024LL * 1024 * 1024 * 1024)
        return QStringLiteral("%1 GB").arg(bytes / (kb * kb * kb), 0, 'f', 2);
    return QStringLiteral("%1 T").arg(bytes / (kb * kb * kb * kb), 0, 'f', 2);
}

QString QUiAnyUtiliy::getResourcePath()
{
    // The flag, not an empty string, marks the path as known, so the lookup runs once.
    if (!s_resourcePathSet) {
        s_resourcePath = QIAnyUtil::parentOfExecutableDir(QCoreApplication::applicationDirPath())
            + QStringLiteral("Resources");
        s_resourcePathSet = true;
    }
    return s_resourcePath;
}
