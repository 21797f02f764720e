#pragma once

#include "FrameInfoItem.h"

#include <QList>
#include <QMap>
#include <QString>

// One resource pack as its config.xml describes it: the caption and thumbnail of its tile, the overlay
// pictures of an effect or frame pack, the equaliser curve and rate of an audio pack.
class QFrameChunk
{
public:
    // "<folder>/<thumbnail>"; nothing checks that the file exists.
    QString getThumbnailImage() const;
    // The tile's caption in the chosen language: the shipped packs' names are translated, any other
    // pack's shows as its config names it.
    QString shownName() const;

    int m_appMinVersion = 0;
    int m_version = 0;
    QString m_name;
    QString m_thumbnail;
    QString m_folderPath; // absolute, without a trailing "/"
    QString m_frameInfoName;
    QList<FrameInfoItem> m_frameInfoItems;
    QMap<double, double> m_eqMap; // Hz -> dB, ascending frequency
    int m_rate = 100; // percent
};
