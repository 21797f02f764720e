/*
 * Finds a folder that exists by climbing from the wanted one towards the root. The climb ends when
 * a path is its own parent, which would otherwise loop for good.
 */
#include "DialogStartFolder.h"

#include <QDir>
#include <QFileInfo>

QString DialogStartFolder::existing(const QString& folder)
{
    if (folder.isEmpty())
        return QDir::homePath();
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return QDir::homePath();
        path = parent;
    }
    return path;
}

QString DialogStartFolder::forFile(const QString& lastFile, const QString& fallback)
{
    return existing(lastFile.isEmpty() ? fallback : QFileInfo(lastFile).absolutePath());
}
