#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// Loading of the kit's skin images: every one is authored at device-pixel ratio 2.
//
// Loaded images are cached by path (with the file's size and modification time, so a rewritten file is read
// again): every widget that asks for the same file gets an implicitly shared copy of one decoded image, so a
// hundred list rows hold one set of pixels. Writing to a copy (a painter, setDevicePixelRatio) detaches it
// and leaves the others alone. An image no widget holds any more is dropped at the next load that misses.
class QSkinImage
{
public:
    // A null image when the file is missing or cannot be decoded; a failure is not remembered.
    static QImage load(const QString& path);
    // The same for pixmaps; GUI thread only, as every QPixmap.
    static QPixmap loadPixmap(const QString& path);
    // The resource folder followed by a path that begins with "/".
    static QString resource(const QString& path);

    // Images and pixmaps the cache holds now (for tests and diagnostics).
    static int cachedCount();
    // Lets go of every cached image; copies handed out stay valid.
    static void clearCache();
};
