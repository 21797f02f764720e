/*
 * Owns the pack objects: readPacks builds the list, getFrameChunk lends its entries out and the
 * destructor deletes them.
 */
#include "QPackCatalogue.h"

#include "QFrameChunk.h"
#include "QReadFrameXML.h"

#include "QYWProjectPath.h"

#include <QFileInfo>

QPackCatalogue::QPackCatalogue(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
{
}

QPackCatalogue::~QPackCatalogue()
{
    qDeleteAll(m_chunkList);
}

QString QPackCatalogue::resourceFolder(const QString& name)
{
    return QYWProjectPath::getResourcePath(QString()) + QLatin1Char('/') + name + QLatin1Char('/');
}

QFrameChunk* QPackCatalogue::getFrameChunk(int index) const
{
    return index >= 0 && index < m_chunkList.size() ? m_chunkList.at(index) : nullptr;
}

void QPackCatalogue::readPacks(const QStringList& configPaths)
{
    // Pointers handed out earlier become invalid here.
    qDeleteAll(m_chunkList);
    m_chunkList.clear();
    for (const QString& path : configPaths) {
        QFrameChunk* chunk = QReadFrameXML::readFrameChunk(path);
        if (!chunk)
            continue;
        // Without the file name or a trailing slash: "/packs/Snow/config.xml" gives "/packs/Snow",
        // to which getThumbnailImage adds its own slash.
        chunk->m_folderPath = QFileInfo(path).absolutePath();
        m_chunkList.append(chunk);
    }
}
