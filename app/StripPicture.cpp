#include "StripPicture.h"

#include "NorvaCodec.h"

#include <QRect>

namespace {

// Past this the cover of a slot is a sliver of an extreme aspect: the whole picture is cut instead.
const qint64 kMaxCoverSide = 4096;

// The coded size narrowed to the display aspect.
QSize displaySize(void* info)
{
    uint64_t w = uint32_t(NcGetVideoWidth_Info(info));
    uint64_t h = uint32_t(NcGetVideoHeight_Info(info));
    const uint64_t ax = uint32_t(NcGetVideoAspectRatioX_Info(info));
    const uint64_t ay = uint32_t(NcGetVideoAspectRatioY_Info(info));
    if (ax != 0 && ay != 0) {
        if (h * ax > w * ay)
            h = w * ay / ax;
        else
            w = h * ax / ay;
    }
    return QSize(int(w), int(h));
}

QImage loadPicture(void* info, uint64_t time, unsigned kind, const QSize& size)
{
    if (NcCanSeek_Info(info) == 0)
        time = 0;
    unsigned char* bytes
        = NcGetVideoImage_Info(info, time, kind, unsigned(size.width()), unsigned(size.height()), 0);
    if (!bytes)
        return QImage();
    QImage picture;
    picture.loadFromData(bytes, int(NcGetVideoImageSize_Info(bytes)));
    NcFreeVideoImage_Info(info, bytes);
    return picture;
}

} // namespace

QImage StripPicture::take(void* info, uint64_t time)
{
    if (!info)
        return QImage();
    return loadPicture(info, time, NC_IMAGE_KIND_ENCODED, displaySize(info));
}

QImage StripPicture::takeForSlot(void* info, uint64_t time, const QSize& slot)
{
    if (!info)
        return QImage();
    const QSize shown = displaySize(info);
    if (slot.isEmpty() || shown.isEmpty())
        return take(info, time);
    // The smallest size of the display aspect that covers the slot.
    const qint64 w = shown.width();
    const qint64 h = shown.height();
    const qint64 sw = slot.width();
    const qint64 sh = slot.height();
    qint64 cw = sw;
    qint64 ch = sh;
    if (sw * h >= sh * w)
        ch = (sw * h + w - 1) / w;
    else
        cw = (sh * w + h - 1) / h;
    if (cw > kMaxCoverSide || ch > kMaxCoverSide)
        return take(info, time);
    // Small enough that an uncompressed picture costs less than a compressed one to make and read.
    const QImage cover = loadPicture(info, time, NC_IMAGE_KIND_BMP, QSize(int(cw), int(ch)));
    if (cover.width() < slot.width() || cover.height() < slot.height())
        return QImage();
    const QRect cut((cover.width() - slot.width()) / 2, (cover.height() - slot.height()) / 2, slot.width(),
        slot.height());
    return cover.copy(cut).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
