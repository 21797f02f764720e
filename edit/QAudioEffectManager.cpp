/*
 * Fills the catalogue while it is constructed: readData collects the config paths below m_folder
 * and hands them to the shared reader.
 */
#include "QAudioEffectManager.h"

#include "QReadFrameXML.h"

QAudioEffectManager::QAudioEffectManager(QObject* parent)
    : QAudioEffectManager(resourceFolder(QStringLiteral("AudioEffects")), parent)
{
}

QAudioEffectManager::QAudioEffectManager(const QString& folder, QObject* parent)
    : QPackCatalogue(folder, parent)
{
    readData();
}

void QAudioEffectManager::readData()
{
    // addConfigFilePath appends, so without clearing a second read would list packs twice.
    m_configPaths.clear();
    addConfigFilePath(m_folder);
    readPacks(m_configPaths);
}

void QAudioEffectManager::addConfigFilePath(const QString& folder)
{
    m_configPaths.append(QReadFrameXML::findConfigFiles(folder));
}
