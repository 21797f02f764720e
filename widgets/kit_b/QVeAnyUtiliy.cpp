/*
 * Finds the resource folder, turns byte counts into text and compares doubles with a tolerance.
 * Only the folder path is kept between calls; the other functions depend on their arguments alone.
 */
#include "QVeAnyUtiliy.h"

#include <QCoreApplication>

QString QVeAnyUtiliy::s_resourcePath;

QString QVeAnyUtiliy::getResourcePath()
{
    if (s_resourcePath.isEmpty()) {
        QString dir = QCoreApplication::applicationDirPath();
        dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Cutting at the last slash yields the parent folder: "/opt/app/bin" becomes "/opt/app",
        // and the result "/opt/app/Resources".
        const int slash = dir.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            dir.truncate(slash);
        s_resourcePath = dir + QStringLiteral("/Resources");
    }
    return s_resourcePath;
}

QString QVeAnyUtiliy::converSize(unsigned long long bytes)
{
    const double kb = 1024.0;
    const double mb = kb * 1024.0;
    const double gb = mb * 1024.0;
    const double tb = gb * 1024.0;
    if (bytes < 1024ULL)
        return QStringLiteral("%1 B").arg(bytes);
    // Each limit is the first value of the next unit, so 1024 bytes already read "1.00 KB" and
    // 1536 read "1.50 KB".
    if (bytes < 1048576ULL)
        return QStringLiteral("%1 KB").arg(bytes / kb, 0, 'f', 2);
    if (bytes < (1ULL << 30))
        return QStringLiteral("%1 MB").arg(bytes / mb, 0, 'f', 2);
    if (bytes < (1ULL << 40))
        return QStringLiteral("%1 GB").arg(bytes / gb, 0, 'f', 2);
    return QStringLiteral("%1 T").arg(bytes / tb, 0, 'f', 2);
}

// The tolerance is absolute, whatever the size of the values; a NaN on either side compares
// unequal.
bool QVeAnyUtiliy::equalDouble(double a, double b)
{
    const double d = a - b;
    return d < 0.000001 && d > -0.000001;
}
