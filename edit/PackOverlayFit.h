#pragma once

#include "FrameInfoItem.h"

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

class QFrameChunk;

// Which overlay picture of an effect or frame pack goes over a video, and the part of it that covers the
// picture: the item whose aspect is closest to the picture's, cut to the picture's aspect around its
// centre. Used by the Effect panel; plain arithmetic, no window.
class PackOverlayFit
{
public:
    struct Choice
    {
        int index = -1; // -1: no item, no overlay
        QString path; // "<pack folder>/<file name>"; empty without an item
        int type = 0;
        bool hasCrop = false; // false: leave the crop as it was
        QRectF crop { 0, 0, 1, 1 };
    };

    // The size to fit to: the output resolution, or the source video's size where the output has none
    // (a zero side); 0 x 0 when neither is known.
    static QSize referenceSize(const QSize& output, const QSize& source);
    // The best item for a picture of the size: the first whose aspect is within 1e-7, else the closest,
    // the earlier on a tie. Items with a zero side are no candidates. With a 0 x 0 size the first item.
    static int bestItem(const QList<FrameInfoItem>& items, const QSize& size);
    // The part of an item of bw x bh that, scaled to cover the picture, shows in it (integer steps as
    // the stored configurations have them). False for a zero side on either.
    static bool cropRect(const FrameInfoItem& item, const QSize& size, QRectF& crop);
    // Everything at once for a pack (null: no overlay). A 0 x 0 reference gives the first item with the
    // full rectangle.
    static Choice choose(const QFrameChunk* pack, const QSize& output, const QSize& source);
};
