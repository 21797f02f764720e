#include "FfprobeReader.h"

#include "TestEnv.h"

#include <QJsonDocument>
#include <cmath>

QJsonObject FfprobeReader::probe(const QString& path)
{
    int code = 0;
    const QByteArray out = TestEnv::run(QStringLiteral("ffprobe"),
        { "-v", "error", "-print_format", "json", "-show_format", "-show_streams", "-show_programs",
            "-show_chapters", path },
        &code);
    if (code != 0)
        return {};
    return QJsonDocument::fromJson(out).object();
}

QByteArray FfprobeReader::streamBytes(const QString& path, int streamIndex)
{
    return TestEnv::run(QStringLiteral("ffmpeg"),
        { "-nostdin", "-v", "error", "-i", path, "-map", QStringLiteral("0:%1").arg(streamIndex), "-c",
            "copy", "-f", "data", "-" });
}

QImage FfprobeReader::picture(
    const QStringList& inputOptions, const QString& path, const QStringList& outputOptions)
{
    QStringList args { "-nostdin", "-v", "error" };
    args << inputOptions << "-i" << path << outputOptions;
    args << "-frames:v"
         << "1"
         << "-c:v"
         << "bmp"
         << "-f"
         << "image2pipe"
         << "-";
    QImage image;
    image.loadFromData(TestEnv::run(QStringLiteral("ffmpeg"), args), "BMP");
    return image;
}

qint64 FfprobeReader::micros(const QString& seconds)
{
    return qint64(std::llround(seconds.toDouble() * 1e6));
}
