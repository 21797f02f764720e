#include "QSkinImage.h"

#include "QIAnyUtil.h"

QImage QSkinImage::load(const QString& path)
{
    QImage image(path);
    if (!image.isNull())
        image.setDevicePixelRatio(2);
    return image;
}

QPixmap QSkinImage::loadPixmap(const QString& path)
{
    QPixmap pixmap(path);
    if (!pixmap.isNull())
        pixmap.setDevicePixelRatio(2);
    return pixmap;
}

QString QSkinImage::resource(const QString& path)
{
    return QIAnyUtil::getResourcePath() + path;
}
