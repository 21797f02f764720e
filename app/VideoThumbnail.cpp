#include "VideoThumbnail.h"

#include "YWInfoClass.h"

#include <QImage>
#include <QString>

namespace {

QImage* thumbnail(YWInfoClass& info, uint64_t time, bool fitAspect)
{
    int w = info.GetVideoWidth_Info();
    int h = info.GetVideoHeight_Info();
    if (fitAspect) {
        const int ax = info.GetVideoAspectRatioX_Info();
        const int ay = info.GetVideoAspectRatioY_Info();
        if (ax != 0 && ay != 0) {
            if (qint64(w) * ay < qint64(h) * ax)
                h = int(qint64(w) * ay / ax);
            else
                w = int(qint64(h) * ax / ay);
        }
    }
    const uint64_t at = info.CanSeek_Info() ? time : 0;
    unsigned char* bytes = info.GetVideoImage_Info(at, 1, unsigned(w), unsigned(h), 0);
    // Nothing to decode and nothing to free.
    if (!bytes)
        return nullptr;
    QImage* result = nullptr;
    QImage decoded;
    if (decoded.loadFromData(bytes, int(info.GetVideoImageSize_Info(bytes))))
        result = new QImage(decoded.scaled(120, 120, Qt::KeepAspectRatio, Qt::FastTransformation));
    info.FreeVideoImage_Info(bytes);
    return result;
}

} // namespace

QImage* VideoThumbnail::take(void* handle, uint64_t time, bool fitAspect)
{
    YWInfoClass info;
    info.Borrow_Info(handle);
    return thumbnail(info, time, fitAspect);
}

QImage* VideoThumbnail::ofFile(const QString& path, uint64_t time)
{
    YWInfoClass info;
    info.Create_Info();
    if (!info.Open_Info(path.toUtf8().constData()))
        return nullptr;
    return thumbnail(info, time, false);
}
