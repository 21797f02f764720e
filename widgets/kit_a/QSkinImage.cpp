#include "QSkinImage.h"

#include "QIAnyUtil.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <mutex>

namespace {

const qreal kSkinRatio = 2;

// What defines a decoded skin image: the file and its version on disk. The ratio is the same for all.
struct SkinKey
{
    QString path;
    qint64 size = -1;
    qint64 modified = 0;

    bool operator==(const SkinKey& other) const
    {
        return path == other.path && size == other.size && modified == other.modified;
    }
};

uint qHash(const SkinKey& key, uint seed = 0)
{
    return ::qHash(key.path, seed) ^ ::qHash(key.size, seed) ^ ::qHash(key.modified, seed);
}

SkinKey keyOf(const QString& path)
{
    const QFileInfo info(path);
    SkinKey key;
    key.path = path;
    if (info.exists()) {
        key.size = info.size();
        key.modified = info.lastModified().toMSecsSinceEpoch();
    }
    return key;
}

// Entries only the cache still refers to: no widget uses them any more.
template <typename Hash> void dropUnused(Hash& hash)
{
    for (auto it = hash.begin(); it != hash.end();) {
        if (it.value().isDetached())
            it = hash.erase(it);
        else
            ++it;
    }
}

struct SkinCache
{
    std::mutex mutex;
    QHash<SkinKey, QImage> images;
    // Pixmaps are made and freed on the GUI thread only; the mutex still guards the hash.
    QHash<SkinKey, QPixmap> pixmaps;
    bool cleanupRegistered = false;
};

SkinCache& cache()
{
    static SkinCache instance;
    return instance;
}

// Pixmaps must go before the application object does; a later application registers again.
void clearAtExit()
{
    QSkinImage::clearCache();
    SkinCache& c = cache();
    const std::lock_guard<std::mutex> lock(c.mutex);
    c.cleanupRegistered = false;
}

void registerCleanup(SkinCache& c)
{
    if (c.cleanupRegistered || !QCoreApplication::instance())
        return;
    qAddPostRoutine(clearAtExit);
    c.cleanupRegistered = true;
}

} // namespace

QImage QSkinImage::load(const QString& path)
{
    // A state without an image of its own (a button's disabled look, say) names none: nothing to read,
    // and Qt would warn of a file without a name on every such call.
    if (path.isEmpty())
        return QImage();
    const SkinKey key = keyOf(path);
    SkinCache& c = cache();
    {
        const std::lock_guard<std::mutex> lock(c.mutex);
        const auto found = c.images.constFind(key);
        if (found != c.images.constEnd())
            return found.value();
    }
    // Decoded outside the lock; two threads missing at once decode twice and keep the first.
    QImage image(path);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(kSkinRatio);
    const std::lock_guard<std::mutex> lock(c.mutex);
    const auto found = c.images.constFind(key);
    if (found != c.images.constEnd())
        return found.value();
    dropUnused(c.images);
    registerCleanup(c);
    c.images.insert(key, image);
    return image;
}

QPixmap QSkinImage::loadPixmap(const QString& path)
{
    const SkinKey key = keyOf(path);
    SkinCache& c = cache();
    {
        const std::lock_guard<std::mutex> lock(c.mutex);
        const auto found = c.pixmaps.constFind(key);
        if (found != c.pixmaps.constEnd())
            return found.value();
    }
    // Made from the cached image, so that an image decoded ahead on another thread serves here too.
    QPixmap pixmap = QPixmap::fromImage(load(path));
    if (pixmap.isNull())
        return pixmap;
    pixmap.setDevicePixelRatio(kSkinRatio);
    const std::lock_guard<std::mutex> lock(c.mutex);
    const auto found = c.pixmaps.constFind(key);
    if (found != c.pixmaps.constEnd())
        return found.value();
    dropUnused(c.pixmaps);
    registerCleanup(c);
    c.pixmaps.insert(key, pixmap);
    return pixmap;
}

QString QSkinImage::resource(const QString& path)
{
    return QIAnyUtil::getResourcePath() + path;
}

int QSkinImage::cachedCount()
{
    SkinCache& c = cache();
    const std::lock_guard<std::mutex> lock(c.mutex);
    return c.images.size() + c.pixmaps.size();
}

void QSkinImage::clearCache()
{
    SkinCache& c = cache();
    QHash<SkinKey, QImage> images;
    QHash<SkinKey, QPixmap> pixmaps;
    {
        const std::lock_guard<std::mutex> lock(c.mutex);
        images.swap(c.images);
        pixmaps.swap(c.pixmaps);
    }
}
