#pragma once

#include "QPackCatalogue.h"

#include <QStringList>

// The audio-effect packs (equaliser curve and rate) of the resource folder's "AudioEffects" folder.
class QAudioEffectManager : public QPackCatalogue
{
    Q_OBJECT

public:
    explicit QAudioEffectManager(QObject* parent = nullptr);
    // The packs of another folder (tests, a pack folder of the user's).
    QAudioEffectManager(const QString& folder, QObject* parent);

    // A copy of the list; the packs stay owned by the catalogue.
    QList<QFrameChunk*> getFrameChunklist() const { return m_chunkList; }

    void readData();
    // Appends the config.xml paths below the folder, depth-first in name order.
    void addConfigFilePath(const QString& folder);

private:
    QStringList m_configPaths;
};
