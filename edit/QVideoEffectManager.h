#pragma once

#include "QPackCatalogue.h"

// The video-effect packs (light shapes screen-blended over the picture) of the resource folder's "VideoEffects" folder.
class QVideoEffectManager : public QPackCatalogue
{
    Q_OBJECT

public:
    explicit QVideoEffectManager(QObject* parent = nullptr);
    // The packs of another folder (tests, a pack folder of the user's).
    QVideoEffectManager(const QString& folder, QObject* parent);

    // A copy of the list; the packs stay owned by the catalogue.
    QList<QFrameChunk*> getVideoEffectlist() const { return m_chunkList; }

    void readData();
};
