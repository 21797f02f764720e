/*
 * Shows a path in the desktop's file manager, first rewriting its separators on a copy of the
 * string.
 */
#include "VECommonClass.h"

#include "YwCommonInterface.h"

QString VECommonClass::normalisedPath(QString path)
{
    path.replace(QStringLiteral("//"), QStringLiteral("/"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

void VECommonClass::setOpenFinder(const QString& path)
{
    YwCommonInterface::showFileInFolder(normalisedPath(path));
}
