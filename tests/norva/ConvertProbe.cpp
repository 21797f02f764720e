#include "ConvertProbe.h"

#include "FfprobeReader.h"
#include "NorvaCodec.h"
#include "TestWait.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QThread>
#include <climits>
#include <cmath>

QByteArray ConvertProbe::decodeErrors(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), { "-nostdin", "-v", "error", "-i", path, "-f", "null", "-" });
    if (!p.waitForFinished(120000))
        return QByteArrayLiteral("ffmpeg did not finish");
    QByteArray err = p.readAllStandardError();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        err += "ffmpeg failed";
    return err;
}

QVector<int> ConvertProbe::frameIndices(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
        { "-nostdin", "-v", "error", "-i", path, "-map", "0:v:0", "-vsync", "passthrough", "-vf",
            "scale=64:48", "-pix_fmt", "gray", "-f", "rawvideo", "-" });
    p.waitForFinished(120000);
    const QByteArray raw = p.readAllStandardOutput();
    const int frameSize = 64 * 48;
    QVector<int> indices;
    for (int f = 0; (f + 1) * frameSize <= raw.size(); ++f) {
        const auto* px = reinterpret_cast<const unsigned char*>(raw.constData() + f * frameSize);
        // Middle of the left and the right half.
        const double low = (px[24 * 64 + 16] - 16) / 13.0;
        const double high = (px[24 * 64 + 48] - 16) / 13.0;
        const bool readable
            = std::fabs(low - std::round(low)) < 0.4 && std::fabs(high - std::round(high)) < 0.4;
        indices.append(readable ? int(std::lround(low)) + 16 * int(std::lround(high)) : -1);
    }
    return indices;
}

QJsonObject ConvertProbe::stream(const QJsonObject& probe, const QString& kind)
{
    for (const QJsonValue& v : probe.value("streams").toArray()) {
        const QJsonObject s = v.toObject();
        if (s.value("codec_type").toString() == kind
            && s.value("disposition").toObject().value("attached_pic").toInt() == 0)
            return s;
    }
    return {};
}

int ConvertProbe::streamCount(const QJsonObject& probe, const QString& kind)
{
    int n = 0;
    for (const QJsonValue& v : probe.value("streams").toArray()) {
        if (v.toObject().value("codec_type").toString() == kind)
            ++n;
    }
    return n;
}

qint64 ConvertProbe::firstPacketTime(const QString& path, const QString& kind)
{
    QProcess p;
    const QString selector = kind == QLatin1String("video") ? "v:0" : "a:0";
    p.start(QStringLiteral("ffprobe"),
        { "-v", "error", "-select_streams", selector, "-show_entries", "packet=pts_time", "-read_intervals",
            "%+#8", "-of", "csv=p=0", path });
    p.waitForFinished(60000);
    qint64 first = INT64_MIN;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.isEmpty() || t == "N/A")
            continue;
        const qint64 us = FfprobeReader::micros(QString::fromLatin1(t));
        if (first == INT64_MIN || us < first)
            first = us;
    }
    return first;
}

qint64 ConvertProbe::duration(const QJsonObject& probe)
{
    return FfprobeReader::micros(probe.value("format").toObject().value("duration").toString());
}

ConvertProbe::Run ConvertProbe::wait(void* handle, bool merger)
{
    Run run;
    QElapsedTimer guard;
    guard.start();
    while (true) {
        const quint64 position = merger ? NcGetPosition_Merger(handle) : NcGetPosition_Converter(handle);
        if (position < run.lastPosition)
            run.positionFell = true;
        run.lastPosition = position;
        run.completed = (merger ? NcIsCompleted_Merger(handle) : NcIsCompleted_Converter(handle)) == 1;
        run.stopped = (merger ? NcIsStopped_Merger(handle) : NcIsStopped_Converter(handle)) == 1;
        ++run.polls;
        if (run.completed || run.stopped)
            break;
        if (guard.elapsed() > 4 * TestWait::kMs) {
            run.hung = true;
            break;
        }
        QThread::msleep(2);
    }
    run.lastPosition = merger ? NcGetPosition_Merger(handle) : NcGetPosition_Converter(handle);
    run.duration = merger ? NcGetDuration_Merger(handle) : NcGetDuration_Converter(handle);
    return run;
}

ConvertProbe::Conversion ConvertProbe::convert(const QString& source, const QString& output,
    const QString& format, bool lossless, quint64 start, quint64 length,
    const std::function<void(void*)>& configure)
{
    Conversion c;
    void* config = NcCreate_ConvertConfig();
    if (configure)
        configure(config);
    void* conv = lossless ? NcCreateLossless_Converter(-1) : NcCreate_Converter(-1);
    c.opened = NcOpen_Converter(
        conv, source.toUtf8().constData(), output.toUtf8().constData(), format.toUtf8().constData(), config);
    if (c.opened == 1) {
        c.ranged = NcSetTimeRange_Converter(conv, start, length);
        c.started = NcStart_Converter(conv);
        NcRelease_ConvertConfig(config);
        config = nullptr;
        if (c.started == 1)
            c.run = wait(conv, false);
        c.completed = c.run.completed;
        c.stopped = NcIsStopped_Converter(conv);
    }
    NcClose_Converter(conv);
    NcRelease_Converter(conv);
    if (config)
        NcRelease_ConvertConfig(config);
    return c;
}

QImage ConvertProbe::frameAt(const QString& path, double seconds)
{
    return FfprobeReader::picture({ "-ss", QString::number(seconds) }, path, {})
        .convertToFormat(QImage::Format_RGB32);
}
