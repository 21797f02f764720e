#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The independent reference of the media-library tests: what FFmpeg's command-line tools say about a
// file.
class FfprobeReader
{
public:
    // ffprobe's format, streams, programs and chapters as JSON; empty when ffprobe fails.
    static QJsonObject probe(const QString& path);
    // The packets of one stream, copied out by ffmpeg (an attached picture's encoded bytes).
    static QByteArray streamBytes(const QString& path, int streamIndex);
    // One picture decoded by ffmpeg with the given input and output options, as an image.
    static QImage picture(
        const QStringList& inputOptions, const QString& path, const QStringList& outputOptions);
    // Microseconds of a ffprobe time text ("10.000000").
    static qint64 micros(const QString& seconds);
};
