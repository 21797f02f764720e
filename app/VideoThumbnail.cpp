#include "VideoThumbnail.h"

#include "NorvaCodec.h"

#include <QImage>
#include <QString>

QImage* VideoThumbnail::take(void* info, uint64_t time, bool fitAspect)
{
    int w = NcGetVideoWidth_Info(info);
    int h = NcGetVideoHeight_Info(info);
    if (fitAspect) {
        const int ax = NcGetVideoAspectRatioX_Info(info);
        const int ay = NcGetVideoAspectRatioY_Info(info);
        if (ax != 0 && ay != 0) {
            if (qint64(w) * ay < qint64(h) * ax)
                h = int(qint64(w) * ay / ax);
            else
                w = int(qint64(h) * ax / ay);
        }
    }
    const uint64_t at = NcCanSeek_Info(info) ? time : 0;
    unsigned char* bytes = NcGetVideoImage_Info(info, at, 1, unsigned(w), unsigned(h), 0);
    // Nothing to decode and nothing to free.
    if (!bytes)
        return nullptr;
    QImage* result = nullptr;
    QImage decoded;
    if (decoded.loadFromData(bytes, int(NcGetVideoImageSize_Info(bytes))))
        result = new QImage(decoded.scaled(120, 120, Qt::KeepAspectRatio, Qt::FastTransformation));
    NcFreeVideoImage_Info(info, bytes);
    return result;
}

QImage* VideoThumbnail::ofFile(const QString& path, uint64_t time)
{
    void* info = NcCreate_Info(-1);
    if (!info)
        return nullptr;
    QImage* result = nullptr;
    if (NcOpen_Info(info, path.toUtf8().constData())) {
        result = take(info, time, false);
        NcClose_Info(info);
    }
    NcRelease_Info(info);
    return result;
}
