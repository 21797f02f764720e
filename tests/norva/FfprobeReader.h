#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The independent reference of the media-library tests: what FFmpeg's command-line tools say about a
// file.
class FfprobeReader
{
public:
    // ffprobe's format, streams, programs and chapters as JSON; empty when ffprobe fails.
    static QJsonObject probe(const QString& path);
    // probe() of a file the program does not change (a fixture): asked once per program, again only where
    // the file's size or time of change is not the one probed.
    static QJsonObject probeUnchanged(const QString& path);
    // The packets of one stream, copied out by ffmpeg (an attached picture's encoded bytes).
    static QByteArray streamBytes(const QString& path, int streamIndex);
    // One picture decoded by ffmpeg with the given input and output options, as an image.
    static QImage picture(
        const QStringList& inputOptions, const QString& path, const QStringList& outputOptions);
    // One output of a batched ffmpeg run: its own input (options, file) and the input's stream it maps
    // ("v:0", "a:0", "2"), written with the given output options (including -f).
    struct Output
    {
        QStringList inputOptions;
        QString path;
        QString map;
        QStringList outputOptions;
    };
    // Many outputs in one ffmpeg start: each output's bytes in order, or an empty vector when the run
    // failed (an input it could not open or map fails them all). errors receives ffmpeg's error log.
    static QVector<QByteArray> batch(const QVector<Output>& outputs, QByteArray* errors = nullptr);

    struct PictureRequest
    {
        QStringList inputOptions;
        QString path;
        QStringList outputOptions;
    };
    // What picture() gives for each request, through one ffmpeg start where it can. A request's "-map 0:N"
    // names its own input's stream; without one it maps the first video stream, which is the stream ffmpeg
    // picks in files of one video stream. A failed batch falls back to one run per request.
    static QVector<QImage> pictures(const QVector<PictureRequest>& requests);
    // Microseconds of a ffprobe time text ("10.000000").
    static qint64 micros(const QString& seconds);
};
