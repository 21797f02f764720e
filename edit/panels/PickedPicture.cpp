/*
 * Opens a picked picture through the media library and keeps only a small thumbnail of it. Any
 * failure on the way leaves the thumbnail null, which is what makes the picture unusable. The
 * player is created before the file is set, and the stream is queried after that.
 */
#include "PickedPicture.h"

#include "QYWMessageBox.h"
#include "YWInfoClass.h"
#include "YWInfoManager.h"

#include "NorvaCodec.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cmath>

PickedPicture::PickedPicture(const QString& path, int thumbnailSize)
{
    if (path.isEmpty())
        return;
    YWInfoManager info;
    info.createrPlayer();
    if (!info.setMediaFile(path, 0, false))
        return;
    if (!info.getInfoClass() || !info.getInfoClass()->HasVideo_Info())
        return;
    // The library scales while it converts, so a large picture is never copied out at full size.
    YWInfoClass* probe = info.getInfoClass();
    const int width = probe->GetVideoWidth_Info();
    const int height = probe->GetVideoHeight_Info();
    if (width > 0 && height > 0 && thumbnailSize > 0) {
        // The shorter side is brought to the thumbnail size and nothing is enlarged: 4000 x 2000
        // at size 50 gives 100 x 50.
        const double scale = std::min(1.0, double(thumbnailSize) / std::min(width, height));
        const unsigned w = unsigned(std::max(2L, std::lround(width * scale)));
        const unsigned h = unsigned(std::max(2L, std::lround(height * scale)));
        if (unsigned char* bmp = probe->GetVideoImage_Info(0, NC_IMAGE_KIND_BMP, w, h, 0)) {
            m_thumbnail = info.scaleImageFromUChar(bmp, thumbnailSize);
            // The library allocated this buffer, so it goes back through the library's own call.
            probe->FreeVideoImage_Info(bmp);
        }
    }
    // Also reached when the sides are unknown or the scaled read gave nothing.
    if (m_thumbnail.isNull())
        m_thumbnail = info.getThumbnail(thumbnailSize);
}

void PickedPicture::refuse(QWidget* parent, const QString& path)
{
    QYWMessageBox::ShowMessage(parent,
        QCoreApplication::translate("PickedPicture", "The picture \"%1\" cannot be opened. Choose another file.")
            .arg(QDir::toNativeSeparators(path)),
        QCoreApplication::translate("PickedPicture", "Watermark"), QYWMessageBox::IconWarning,
        QYWMessageBox::ButtonsOk);
}
