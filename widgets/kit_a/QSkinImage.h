#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// Loading of the kit's skin images: every one is authored at device-pixel ratio 2.
class QSkinImage
{
public:
    // A null image when the file is missing or cannot be decoded.
    static QImage load(const QString& path);
    static QPixmap loadPixmap(const QString& path);
    // The resource folder followed by a path that begins with "/".
    static QString resource(const QString& path);
};
