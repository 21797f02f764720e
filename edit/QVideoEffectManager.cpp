/*
 * Fills the inherited pack catalogue during construction, passing the config files that
 * QReadFrameXML finds in the chosen folder to readPacks().
 */
#include "QVideoEffectManager.h"

#include "QReadFrameXML.h"

QVideoEffectManager::QVideoEffectManager(QObject* parent)
    : QVideoEffectManager(resourceFolder(QStringLiteral("VideoEffects")), parent)
{
}

QVideoEffectManager::QVideoEffectManager(const QString& folder, QObject* parent)
    : QPackCatalogue(folder, parent)
{
    readData();
}

void QVideoEffectManager::readData()
{
    readPacks(QReadFrameXML::findConfigFiles(m_folder));
}
