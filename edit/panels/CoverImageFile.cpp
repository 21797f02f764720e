/*
 * Reads a picked file whole, checks that it decodes as a picture and keeps the bytes to store.
 * Each early return leaves the bytes empty and the reason in m_result.
 */
#include "CoverImageFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

CoverImageFile::CoverImageFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const qint64 size = file.size();
    if (size > kMaxBytes) {
        m_result = TooLarge;
        return;
    }
    // Asking for one byte above the limit lets a file that grew after size() was taken show up as
    // a mismatch.
    const QByteArray data = file.read(kMaxBytes + 1);
    if (data.size() != size || data.isEmpty()) {
        m_result = data.size() > kMaxBytes ? TooLarge : Unreadable;
        return;
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Must be asked before read(), after which the reader no longer reports the format.
    const QByteArray format = reader.format();
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        m_result = NotAPicture;
        return;
    }
    if (format == "xpm") {
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        if (!image.save(&out, "PNG") || png.size() > kMaxBytes) {
            m_result = png.size() > kMaxBytes ? TooLarge : NotAPicture;
            return;
        }
        m_bytes.assign(png.constData(), size_t(png.size()));
    } else {
        m_bytes.assign(data.constData(), size_t(data.size()));
    }
    m_result = Accepted;
}
