#pragma once

#include <QByteArray>
#include <QString>

// A picture's luma as FFmpeg's command-line tool decodes it: the independent reference that pictures the
// player delivers, or a surface shows, are held against.
namespace ReferenceLuma {

// The luma plane (width x height bytes, rows packed) of the first picture of a file's first video stream;
// empty when ffmpeg gives no such picture.
QByteArray firstPicture(const QString& path, int width, int height);
// Whether a luma plane whose rows lie lineSize bytes apart is the reference's, within rounding.
bool matches(const unsigned char* plane, int lineSize, int width, int height, const QByteArray& reference);

} // namespace ReferenceLuma
