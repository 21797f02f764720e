/*
 * Fetches a picture from the library as image file bytes, loads it into a QImage and gives the
 * buffer back. take and ofFile share the helper thumbnail, which scales after loading; takeFitted
 * asks the library for the small size and falls back on the helper when the source gives no size.
 */
#include "VideoThumbnail.h"

#include "YWInfoClass.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace {

// The box a thumbnail is fitted into, in pixels.
const int kSide = 120;

QImage* thumbnail(YWInfoClass& info, uint64_t time, bool fitAspect)
{
    int w = info.GetVideoWidth_Info();
    int h = info.GetVideoHeight_Info();
    if (fitAspect) {
        const int ax = info.GetVideoAspectRatioX_Info();
        const int ay = info.GetVideoAspectRatioY_Info();
        if (ax != 0 && ay != 0) {
            // One side is recomputed and never grows: 720 x 576 at 16:9 asks for 720 x 405, 1920 x
            // 1080 at 4:3 for 1440 x 1080. The 64-bit products cannot overflow.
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
        result = new QImage(decoded.scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::FastTransformation));
    // Reached after a failed load too, when the result is null; a loaded image holds pixels of its
    // own.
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

QImage* VideoThumbnail::takeFitted(void* handle, uint64_t time)
{
    YWInfoClass info;
    info.Borrow_Info(handle);
    const int w = info.GetVideoWidth_Info();
    const int h = info.GetVideoHeight_Info();
    // A source that tells no size is scaled here, as take does.
    if (w <= 0 || h <= 0)
        return thumbnail(info, time, false);
    // 1920 x 1080 becomes 120 x 67; 4000 x 20 would come to height 0, which expandedTo raises to
    // 1.
    const QSize fitted = QSize(w, h).scaled(kSide, kSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    unsigned char* bytes = info.GetVideoImage_Info(info.CanSeek_Info() ? time : 0, YWInfoClass::kImageBmp,
        unsigned(fitted.width()), unsigned(fitted.height()), 0);
    if (!bytes)
        return nullptr;
    QImage* result = nullptr;
    QImage decoded;
    if (decoded.loadFromData(bytes, int(info.GetVideoImageSize_Info(bytes)), "BMP"))
        result = new QImage(decoded);
    info.FreeVideoImage_Info(bytes);
    return result;
}
