/*
 * Runs FFmpeg's tools on a file and returns their answer as JSON, raw bytes or images. Single
 * questions go through TestEnv::run; batch() starts its own process so that many outputs can come
 * from one start, and pictures() rewrites its requests for batch() and returns to picture() when
 * that gives nothing. The only state kept between calls is the table of answers in
 * probeUnchanged().
 */
#include "FfprobeReader.h"

#include "TestEnv.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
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

QJsonObject FfprobeReader::probeUnchanged(const QString& path)
{
    static QHash<QString, QJsonObject> known;
    const QFileInfo file(path);
    // A rewritten file gets a new key and so a new entry. A failed probe is kept too: its empty
    // answer is returned until the path, the size or the time differs.
    const QString key = QStringLiteral("%1\n%2\n%3")
                            .arg(file.absoluteFilePath())
                            .arg(file.size())
                            .arg(file.lastModified().toMSecsSinceEpoch());
    const auto it = known.constFind(key);
    if (it != known.constEnd())
        return it.value();
    const QJsonObject answer = probe(path);
    known.insert(key, answer);
    return answer;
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
    // Order decides what an option applies to: before -i it governs the input, after it the
    // output.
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

QVector<QByteArray> FfprobeReader::batch(const QVector<Output>& outputs, QByteArray* errors)
{
    QTemporaryDir dir;
    if (!dir.isValid() || outputs.isEmpty())
        return {};
    QStringList args { "-nostdin", "-v", "error" };
    for (const Output& o : outputs)
        args << o.inputOptions << "-i" << o.path;
    QStringList files;
    for (int i = 0; i < outputs.size(); ++i) {
        // One file per output, since a single standard output could not keep several apart. Input
        // and output share the number i, so output 2 with map a:0 becomes -map 2:a:0.
        files << dir.filePath(QStringLiteral("out%1").arg(i));
        args << "-map" << QStringLiteral("%1:%2").arg(i).arg(outputs[i].map) << outputs[i].outputOptions
             << "-y" << files.last();
    }
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), args);
    const bool finished = p.waitForFinished(240000);
    // Read before the outcome is judged, so that the caller gets the log of a failed run as well.
    if (errors)
        *errors = p.readAllStandardError();
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QVector<QByteArray> result;
    for (const QString& name : files) {
        QFile f(name);
        result.append(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return result;
}

QVector<QImage> FfprobeReader::pictures(const QVector<PictureRequest>& requests)
{
    QVector<Output> outputs;
    for (const PictureRequest& r : requests) {
        Output o { r.inputOptions, r.path, QStringLiteral("v:0"), {} };
        for (int i = 0; i < r.outputOptions.size(); ++i) {
            if (r.outputOptions[i] == QLatin1String("-map") && i + 1 < r.outputOptions.size()
                && r.outputOptions[i + 1].startsWith(QLatin1String("0:"))) {
                // batch() puts its own input number in front, so 0:3 is cut to 3; the 0 would name
                // the first request's file in a shared run. The step over the value keeps it out
                // of the output options.
                o.map = r.outputOptions[++i].mid(2);
                continue;
            }
            o.outputOptions << r.outputOptions[i];
        }
        o.outputOptions << "-frames:v"
                        << "1"
                        << "-c:v"
                        << "bmp"
                        << "-f"
                        << "image2pipe";
        outputs.append(o);
    }
    const QVector<QByteArray> bytes = batch(outputs);
    QVector<QImage> images;
    for (int i = 0; i < requests.size(); ++i) {
        if (bytes.isEmpty()) {
            images.append(picture(requests[i].inputOptions, requests[i].path, requests[i].outputOptions));
            continue;
        }
        QImage image;
        image.loadFromData(bytes[i], "BMP");
        images.append(image);
    }
    return images;
}

qint64 FfprobeReader::micros(const QString& seconds)
{
    // Rounded, as a product just under a whole number would lose a microsecond if cut off. Text
    // that is no number, such as N/A, gives 0, so a caller that must tell it from a real 0 checks
    // first.
    return qint64(std::llround(seconds.toDouble() * 1e6));
}
