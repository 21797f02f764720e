#include "YWInfoManager.h"

#include "AudioTagKeys.h"
#include "NorvaCodec.h"
#include "YWInfoClass.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <climits>

namespace {

// Smallest BMP: the 14-byte file header and a 40-byte info header.
constexpr unsigned kBmpHeaderBytes = 54;
// The library's own picture budget: a cover that declares more is refused before any pixel is allocated.
constexpr qint64 kMaxPixels = 64ll * 1024 * 1024;

// Portrait and landscape alike: the side across is scaled to size, the other keeps the ratio. Far
// larger pictures first go fast to four times the target, which keeps the smooth step cheap.
QImage scaleShorterSide(const QImage& image, int size, int shorter, int longer, bool portrait)
{
    const int scaledLonger = int(double(size) * longer / shorter);
    auto target = [portrait](int across, int along) {
        return portrait ? QSize(across, along) : QSize(along, across);
    };
    QImage step = image;
    if (shorter > 4 * size)
        step = step.scaled(target(4 * size, 4 * scaledLonger), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return step.scaled(target(size, scaledLonger), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

YWInfoManager::YWInfoManager(QObject* parent)
    : QObject(parent)
{
}

YWInfoManager::~YWInfoManager()
{
    delete m_info;
}

void YWInfoManager::createrPlayer()
{
    // A wrapper whose create failed is asked again rather than replaced, so a pointer taken from
    // getInfoClass stays valid.
    if (!m_info)
        m_info = new YWInfoClass(this);
    m_info->Create_Info();
}

bool YWInfoManager::hasHandle() const
{
    return m_info && m_info->IsCreateInfo();
}

bool YWInfoManager::setMediaFile(const QString& path, unsigned int program, bool disc)
{
    m_path = path;
    if (!QFile::exists(path) || !hasHandle())
        return false;
    const QByteArray utf8 = path.toUtf8();
    const bool opened = disc ? m_info->OpenDVD_Info(utf8.constData()) : m_info->Open_Info(utf8.constData());
    if (!opened)
        return false;
    return m_info->SetProgrIndex_Info(program);
}

bool YWInfoManager::setPlayer(void* player)
{
    return hasHandle() && m_info->OpenWithPlayer_Info(player);
}

YWInfoClass* YWInfoManager::getInfoClass() const
{
    return m_info;
}

QString YWInfoManager::mediaFile() const
{
    return m_path;
}

QImage YWInfoManager::getThumbnail(int size) const
{
    QImage image;
    if (!hasHandle())
        return image;
    if (const char* cover = m_info->GetMetaData_Info("cover_image"))
        image = scaleImageFromChar(cover, size);
    if (image.isNull() && m_info->HasVideo_Info()) {
        if (unsigned char* bmp = m_info->GetVideoImage_Info(0, NC_IMAGE_KIND_BMP, 0, 0, 0)) {
            image = scaleImageFromUChar(bmp, size);
            m_info->FreeVideoImage_Info(bmp);
        }
    }
    return image;
}

QList<VEChapterInfo> YWInfoManager::getChapterInfo() const
{
    QList<VEChapterInfo> chapters;
    if (!hasHandle())
        return chapters;
    const int count = m_info->GetChapterCount_Info();
    if (count <= 0)
        return chapters;

    VEChapterInfo whole;
    whole.duration = m_info->GetDuration_Info();
    whole.end = whole.duration;
    const QString current = QObject::tr("Current");
    whole.title = current.toStdString();
    whole.text
        = QStringLiteral("%1, %2-%3").arg(current, timeToString(0), timeToString(whole.end)).toStdString();
    chapters.append(whole);

    for (int i = 0; i < count; ++i) {
        VEChapterInfo chapter;
        chapter.number = i + 1;
        chapter.start = m_info->GetChapterStartTime_Info(unsigned(i));
        chapter.duration = m_info->GetChapterDuration_Info(unsigned(i));
        chapter.end = chapter.start + chapter.duration;
        chapter.title = m_info->GetChapterTitle_Info(unsigned(i));
        const QString number = chapter.number < 10 ? QStringLiteral("  %1").arg(chapter.number)
                                                   : QString::number(chapter.number);
        chapter.text = QStringLiteral("%1, %2-%3 (%4)")
                           .arg(number, timeToString(chapter.start), timeToString(chapter.end),
                               QString::fromStdString(chapter.title))
                           .toStdString();
        chapters.append(chapter);
    }
    return chapters;
}

VEAudioTagInfo YWInfoManager::getAudioTagInfo() const
{
    if (!hasHandle())
        return VEAudioTagInfo();
    return AudioTagKeys::read([this](const char* key) { return m_info->GetMetaData_Info(key); });
}

QString YWInfoManager::timeToString(unsigned long long time)
{
    // 64 bits throughout: a 32-bit millisecond count would wrap after 596 hours.
    const qulonglong ms = time / 1000;
    const QChar zero('0');
    return QStringLiteral("%1:%2:%3")
        .arg(ms / 3600000, 2, 10, zero)
        .arg(ms / 60000 % 60, 2, 10, zero)
        .arg(ms / 1000 % 60, 2, 10, zero);
}

QImage YWInfoManager::scaleImage(const QImage& image, int size)
{
    if (image.isNull() || size <= 0)
        return QImage();
    const int w = image.width();
    const int h = image.height();
    if (h > w)
        return w <= size ? image : scaleShorterSide(image, size, w, h, true);
    return h <= size ? image : scaleShorterSide(image, size, h, w, false);
}

QImage YWInfoManager::scaleImageFromChar(const char* record, int size)
{
    if (!record)
        return QImage();
    const auto* blob = reinterpret_cast<const NcMetaDataBlob*>(record);
    if (!blob->data || blob->size == 0 || blob->size > uint32_t(INT_MAX))
        return QImage();
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(blob->data), int(blob->size));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (declared.isValid() && qint64(declared.width()) * declared.height() > kMaxPixels)
        return QImage();
    return scaleImage(reader.read(), size);
}

QImage YWInfoManager::scaleImageFromUChar(const unsigned char* bmp, int size) const
{
    if (!bmp || !hasHandle())
        return QImage();
    // The size field is the file's own claim: it must match what the library allocated, or a damaged
    // header would have the decoder read past the bytes.
    const unsigned allocated = m_info->GetVideoImageSize_Info(bmp);
    if (allocated < kBmpHeaderBytes || allocated > unsigned(INT_MAX) || bmp[0] != 'B' || bmp[1] != 'M')
        return QImage();
    if (qFromLittleEndian<quint32>(bmp + 2) != allocated)
        return QImage();
    return scaleImage(QImage::fromData(bmp, int(allocated), "BMP"), size);
}
