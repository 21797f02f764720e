/*
 * Reads the frame packs during construction: the config files found below m_folder go straight to
 * the shared reader, which replaces the list.
 */
#include "QFrameChunkManager.h"

#include "QReadFrameXML.h"

QFrameChunkManager::QFrameChunkManager(QObject* parent)
    : QFrameChunkManager(resourceFolder(QStringLiteral("VideoFrames")), parent)
{
}

QFrameChunkManager::QFrameChunkManager(const QString& folder, QObject* parent)
    : QPackCatalogue(folder, parent)
{
    readData();
}

void QFrameChunkManager::readData()
{
    readPacks(QReadFrameXML::findConfigFiles(m_folder));
}
