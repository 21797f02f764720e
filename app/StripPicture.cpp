#include "StripPicture.h"

#include "YWInfoClass.h"

#include <QRect>

namespace {

// Past this the cover of a slot is a sliver of an extreme aspect: the whole picture is cut instead.
const qint64 kMaxCoverSide = 4096;

// The coded size narrowed to the display aspect.
QSize displaySize(const YWInfoClass& info)
{
    uint64_t w = uint32_t(info.GetVideoWidth_Info());
    uint64_t h = uint32_t(info.GetVideoHeight_Info());
    const uint64_t ax = uint32_t(info.GetVideoAspectRatioX_Info());
    const uint64_t ay = uint32_t(info.GetVideoAspectRatioY_Info());
    if (ax != 0 && ay != 0) {
        if (h * ax > w * ay)
            h = w * ay / ax;
        else
            w = h * ax / ay;
    }
    return QSize(int(w), int(h));
}

QImage loadPicture(YWInfoClass& info, uint64_t time, unsigned kind, const QSize& size)
{
    if (!info.CanSeek_Info())
        time = 0;
    unsigned char* bytes
        = info.GetVideoImage_Info(time, kind, unsigned(size.width()), unsigned(size.height()), 0);
    if (!bytes)
        return QImage();
    QImage picture;
    picture.loadFromData(bytes, int(info.GetVideoImageSize_Info(bytes)));
    info.FreeVideoImage_Info(bytes);
    return picture;
}

} // namespace

QImage StripPicture::take(void* handle, uint64_t time)
{
    YWInfoClass info;
    info.Borrow_Info(handle);
    return take(info, time);
}

QImage StripPicture::takeForSlot(void* handle, uint64_t time, const QSize& slot)
{
    YWInfoClass info;
    info.Borrow_Info(handle);
    return takeForSlot(info, time, slot);
}

QImage StripPicture::take(YWInfoClass& info, uint64_t time)
{
    if (!info.IsCreateInfo())
        return QImage();
    return loadPicture(info, time, YWInfoClass::kImageEncoded, displaySize(info));
}

QImage StripPicture::takeForSlot(YWInfoClass& info, uint64_t time, const QSize& slot)
{
    if (!info.IsCreateInfo())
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
    const QImage cover = loadPicture(info, time, YWInfoClass::kImageBmp, QSize(int(cw), int(ch)));
    if (cover.width() < slot.width() || cover.height() < slot.height())
        return QImage();
    const QRect cut((cover.width() - slot.width()) / 2, (cover.height() - slot.height()) / 2, slot.width(),
        slot.height());
    return cover.copy(cut).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
