/*
 * Picks the picture of a pack that best suits a video frame and the part of it to show. The frame
 * is the output size, or the source size when the output has no area. The item with the nearest
 * aspect ratio wins, and the crop then cuts off what still sticks out, as fractions of the
 * picture.
 */
#include "PackOverlayFit.h"

#include "QFrameChunk.h"

#include <cmath>

namespace {

bool hasArea(const QSize& size)
{
    return size.width() > 0 && size.height() > 0;
}

} // namespace

QSize PackOverlayFit::referenceSize(const QSize& output, const QSize& source)
{
    if (hasArea(output))
        return output;
    if (hasArea(source))
        return source;
    return QSize(0, 0);
}

// Returns an index into the full list, including the unusable items it skips, or -1 when no item
// has a positive size.
int PackOverlayFit::bestItem(const QList<FrameInfoItem>& items, const QSize& size)
{
    int best = -1;
    double bestDifference = 0;
    for (int i = 0; i < items.size(); ++i) {
        const FrameInfoItem& item = items.at(i);
        if (item.width <= 0 || item.height <= 0)
            continue;
        // Without a frame there is no ratio to compare, so the first usable item is taken.
        if (!hasArea(size))
            return i;
        const double target = double(size.width()) / size.height();
        const double difference = std::abs(double(item.width) / item.height - target);
        if (best < 0) {
            best = i;
            bestDifference = difference;
            continue;
        }
        if (difference < 1e-7)
            return i;
        // Strictly less, so of two equally distant items the earlier one stays.
        if (difference < bestDifference) {
            best = i;
            bestDifference = difference;
        }
    }
    return best;
}

bool PackOverlayFit::cropRect(const FrameInfoItem& item, const QSize& size, QRectF& crop)
{
    const int bw = item.width;
    const int bh = item.height;
    const int W = size.width();
    const int H = size.height();
    if (bw <= 0 || bh <= 0 || W <= 0 || H <= 0)
        return false;
    const double a = double(bw) / bh;
    const double A = double(W) / H;
    if (a > A) {
        // The item is scaled to the frame's height and the sides are cut evenly. For 1920 x 1080
        // on 1440 x 1080, sw is 1920, x is 240 / 1920 = 0.125 and the width 0.75. The 64-bit
        // product keeps large sizes from overflowing.
        const int sw = int(double(qint64(bw) * H) / bh);
        if (sw <= 0)
            return false;
        crop = QRectF(double((sw - W) / 2) / sw, 0, double(W) / sw, 1);
    } else {
        // Scaled to the frame's width, cut at top and bottom: 1000 x 1000 on 1000 x 500 gives y
        // 0.25 and height 0.5.
        const int sh = int(double(qint64(bh) * W) / bw);
        if (sh <= 0)
            return false;
        crop = QRectF(0, double((sh - H) / 2) / sh, 1, double(H) / sh);
    }
    return true;
}

PackOverlayFit::Choice PackOverlayFit::choose(const QFrameChunk* pack, const QSize& output, const QSize& source)
{
    Choice choice;
    if (!pack)
        return choice;
    const QSize size = referenceSize(output, source);
    choice.index = bestItem(pack->m_frameInfoItems, size);
    if (choice.index < 0)
        return choice;
    const FrameInfoItem& item = pack->m_frameInfoItems.at(choice.index);
    choice.path = QStringLiteral("%1/%2").arg(pack->m_folderPath, item.fileName);
    choice.type = item.type;
    if (hasArea(size)) {
        choice.hasCrop = cropRect(item, size, choice.crop);
    } else {
        // With no frame to fit, the whole picture is used.
        choice.crop = QRectF(0, 0, 1, 1);
        choice.hasCrop = true;
    }
    return choice;
}
