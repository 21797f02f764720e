#include "StripPicture.h"

#include "NorvaCodec.h"

QImage StripPicture::take(void* info, uint64_t time)
{
    if (!info)
        return QImage();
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
    if (NcCanSeek_Info(info) == 0)
        time = 0;
    unsigned char* bytes
        = NcGetVideoImage_Info(info, time, NC_IMAGE_KIND_ENCODED, unsigned(w), unsigned(h), 0);
    if (!bytes)
        return QImage();
    QImage picture;
    picture.loadFromData(bytes, int(NcGetVideoImageSize_Info(bytes)));
    NcFreeVideoImage_Info(info, bytes);
    return picture;
}
