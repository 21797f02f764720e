#pragma once

#include "QPackCatalogue.h"

// The frame packs (borders alpha-blended over the picture) of the resource folder's "VideoFrames" folder.
class QFrameChunkManager : public QPackCatalogue
{
    Q_OBJECT

public:
    explicit QFrameChunkManager(QObject* parent = nullptr);
    // The packs of another folder (tests, a pack folder of the user's).
    QFrameChunkManager(const QString& folder, QObject* parent);

    // A copy of the list; the packs stay owned by the catalogue.
    QList<QFrameChunk*> getFrameChunklist() const { return m_chunkList; }

    void readData();
};
