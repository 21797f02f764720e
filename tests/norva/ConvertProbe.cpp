/*
 * Runs ffmpeg and ffprobe as child processes to turn media files into values a test can compare,
 * and drives one conversion through the Nc converter calls. Where several answers come from one
 * process start, there is also a path of one process per answer, taken when the shared start
 * fails. A conversion goes from convert() through wait(), which samples the handle until the run
 * ends; the file it wrote can then be read by path.
 */
#include "ConvertProbe.h"

#include "FfprobeReader.h"
#include "NorvaCodec.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <climits>
#include <cmath>
#include <cstring>

QByteArray ConvertProbe::decodeErrors(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), { "-nostdin", "-v", "error", "-i", path, "-f", "null", "-" });
    // False also when ffmpeg could not be started, so a missing tool gives a complaint too, not an
    // empty log.
    if (!p.waitForFinished(120000))
        return QByteArrayLiteral("ffmpeg did not finish");
    QByteArray err = p.readAllStandardError();
    // A bad exit with an empty log would otherwise look the same as a file without errors.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        err += "ffmpeg failed";
    return err;
}

namespace {
// Each picture is 64 by 48 grey bytes and carries its index as two base-16 digits, the low one in
// the left half and the high one in the right. A digit d is read from grey 16 + 13 * d, so 55 on
// the left is 3, 42 on the right is 2, and the index is 3 + 16 * 2 = 35.
QVector<int> counterIndices(const QByteArray& raw)
{
    const int frameSize = 64 * 48;
    QVector<int> indices;
    for (int f = 0; (f + 1) * frameSize <= raw.size(); ++f) {
        const auto* px = reinterpret_cast<const unsigned char*>(raw.constData() + f * frameSize);
        // Middle of the left and the right half.
        const double low = (px[24 * 64 + 16] - 16) / 13.0;
        const double high = (px[24 * 64 + 48] - 16) / 13.0;
        // Scaling and lossy coding shift the grey, so just under 0.4 of a step is allowed, about 5
        // grey levels: 59 reads as 3.31 and passes, while 61 reads as 3.46 and makes the whole
        // index -1.
        const bool readable
            = std::fabs(low - std::round(low)) < 0.4 && std::fabs(high - std::round(high)) < 0.4;
        indices.append(readable ? int(std::lround(low)) + 16 * int(std::lround(high)) : -1);
    }
    return indices;
}
} // namespace

QVector<QByteArray> ConvertProbe::decodeErrors(const QStringList& paths)
{
    QStringList args { "-nostdin", "-v", "error" };
    for (const QString& path : paths)
        args << "-i" << path;
    // Input i gets its own null output, and the question mark lets a file without pictures or
    // without sound pass instead of failing the shared run.
    for (int i = 0; i < paths.size(); ++i)
        args << "-map" << QStringLiteral("%1:v?").arg(i) << "-map" << QStringLiteral("%1:a?").arg(i) << "-f"
             << "null"
             << "-";
    QProcess p;
    if (!paths.isEmpty())
        p.start(QStringLiteral("ffmpeg"), args);
    const bool clean = !paths.isEmpty() && p.waitForFinished(240000) && p.exitStatus() == QProcess::NormalExit
        && p.exitCode() == 0 && p.readAllStandardError().isEmpty();
    QVector<QByteArray> errors;
    // The shared log is not split by file, so one complaint sends each file through its own run.
    for (const QString& path : paths)
        errors.append(clean ? QByteArray() : decodeErrors(path));
    return errors;
}

QVector<int> ConvertProbe::frameIndices(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
        { "-nostdin", "-v", "error", "-i", path, "-map", "0:v:0", "-vsync", "passthrough", "-vf",
            "scale=64:48", "-pix_fmt", "gray", "-f", "rawvideo", "-" });
    p.waitForFinished(120000);
    return counterIndices(p.readAllStandardOutput());
}

ConvertProbe::Decoded ConvertProbe::decode(const QString& path)
{
    // The null output keeps ffmpeg's own stream choice, as decodeErrors; both outputs pass the pictures
    // through as stored (the null muxer does so by itself).
    QTemporaryDir dir;
    QProcess p;
    const QString raw = dir.filePath("frames.gray");
    if (dir.isValid()) {
        p.start(QStringLiteral("ffmpeg"),
            { "-nostdin", "-v", "error", "-i", path, "-map", "0:v:0", "-fps_mode", "passthrough", "-vf",
                "scale=64:48", "-pix_fmt", "gray", "-f", "rawvideo", raw, "-f", "null", "-" });
    }
    // An ffmpeg that refuses -fps_mode exits with an error and so ends in the two separate runs
    // below, where frameIndices uses -vsync instead.
    if (dir.isValid() && p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit
        && p.exitCode() == 0 && p.readAllStandardError().isEmpty()) {
        QFile f(raw);
        if (f.open(QIODevice::ReadOnly))
            return { counterIndices(f.readAll()), QByteArray() };
    }
    return { frameIndices(path), decodeErrors(path) };
}

QByteArray ConvertProbe::comparableLog(const QByteArray& log)
{
    // Addresses go before the sort, otherwise they would decide the order of lines equal but for
    // them: [h264 @ 0x55d0] and [h264 @ 0x7f10] both become [h264 @ 0x].
    QStringList lines
        = QString::fromUtf8(log).replace(QRegularExpression(QStringLiteral("0x[0-9a-f]+")), "0x").split('\n');
    lines.sort();
    return lines.join('\n').toUtf8();
}

QJsonObject ConvertProbe::stream(const QJsonObject& probe, const QString& kind)
{
    for (const QJsonValue& v : probe.value("streams").toArray()) {
        const QJsonObject s = v.toObject();
        // A cover picture is listed as a video stream too, so it is passed over here. streamCount
        // does count it: a song with a cover has a video count of 1 and yet gives an empty object
        // for "video".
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
        // A packet with side data ends its line in a comma, the side data's own (empty) line after it.
        const QByteArray t = line.trimmed().split(',').first();
        if (t.isEmpty() || t == "N/A")
            continue;
        const qint64 us = FfprobeReader::micros(QString::fromLatin1(t));
        // Packets come in decoding order, in which a picture shown earlier can follow one shown
        // later, so the smallest time counts: 0.080 then 0.040 gives 40000.
        if (first == INT64_MIN || us < first)
            first = us;
    }
    return first;
}

QPair<qint64, qint64> ConvertProbe::firstPacketTimes(const QString& path)
{
    int code = 0;
    const QByteArray out = TestEnv::run(QStringLiteral("ffprobe"),
        { "-v", "error", "-show_entries", "stream=index,codec_type:packet=stream_index,pts_time", "-of",
            "json", path },
        &code);
    if (code != 0)
        return { firstPacketTime(path, "video"), firstPacketTime(path, "audio") };
    const QJsonObject probe = QJsonDocument::fromJson(out).object();
    // What -select_streams v:0 and a:0 name: the first stream of the kind.
    int video = -1, audio = -1;
    for (const QJsonValue& v : probe.value("streams").toArray()) {
        const QJsonObject s = v.toObject();
        const int index = s.value("index").toInt();
        // Covers are not skipped here, unlike in stream(), since v:0 in firstPacketTime does not
        // skip them either.
        if (video < 0 && s.value("codec_type").toString() == QLatin1String("video"))
            video = index;
        if (audio < 0 && s.value("codec_type").toString() == QLatin1String("audio"))
            audio = index;
    }
    qint64 first[2] = { INT64_MIN, INT64_MIN };
    int seen[2] = { 0, 0 };
    for (const QJsonValue& v : probe.value("packets").toArray()) {
        const QJsonObject packet = v.toObject();
        // The default -2 differs from the -1 of an absent kind, so a packet without an index is
        // never matched to a stream that does not exist.
        const int index = packet.value("stream_index").toInt(-2);
        const int k = index == video ? 0 : index == audio ? 1 : -1;
        if (k < 0 || seen[k] == 8)
            continue;
        // Counted before the time is looked at, so packets without a time use up the eight just as
        // they do in firstPacketTime.
        ++seen[k];
        const QString t = packet.value("pts_time").toString();
        if (t.isEmpty() || t == QLatin1String("N/A"))
            continue;
        const qint64 us = FfprobeReader::micros(t);
        if (first[k] == INT64_MIN || us < first[k])
            first[k] = us;
    }
    return { first[0], first[1] };
}

int ConvertProbe::pictureCount(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
        { "-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries", "stream=nb_read_frames",
            "-of", "csv=p=0", path });
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    // A transport stream lists the stream again under its program.
    bool ok = false;
    // An empty or non-numeric first line fails the conversion and gives -1, which keeps it apart
    // from a reported count of 0.
    const int n = p.readAllStandardOutput().trimmed().split('\n').value(0).trimmed().toInt(&ok);
    return ok ? n : -1;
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
        // The position is read before the end flags, so it can be older than the end they report;
        // the read after the loop replaces it. That last read is not compared, so positionFell
        // speaks only of the polls.
        const quint64 position = merger ? NcGetPosition_Merger(handle) : NcGetPosition_Converter(handle);
        if (position < run.lastPosition)
            run.positionFell = true;
        run.lastPosition = position;
        run.completed = (merger ? NcIsCompleted_Merger(handle) : NcIsCompleted_Converter(handle)) == 1;
        run.stopped = (merger ? NcIsStopped_Merger(handle) : NcIsStopped_Converter(handle)) == 1;
        ++run.polls;
        if (run.completed || run.stopped)
            break;
        // Tested after the flags, so a run that ends right at the limit counts as ended, not hung.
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

// Step results are recorded, and two of them are gates: nothing is started unless opening gave 1,
// and nothing is polled unless starting gave 1. A refused range does not keep the run from
// starting.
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
        // Cleared so that the release at the end covers only the path where opening failed, and no
        // configuration is released twice.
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
    // QString::number keeps six significant digits, so 12.3456789 seeks to 12.3457; read() builds
    // its seek text the same way and asks for the same picture.
    return FfprobeReader::picture({ "-ss", QString::number(seconds) }, path, {})
        .convertToFormat(QImage::Format_RGB32);
}

QVector<float> ConvertProbe::samples(const QString& path)
{
    const QByteArray raw = TestEnv::run("ffmpeg",
        { "-nostdin", "-v", "error", "-i", path, "-vn", "-ac", "1", "-ar", "44100", "-f", "f32le", "-" });
    QVector<float> out(raw.size() / 4);
    memcpy(out.data(), raw.constData(), size_t(out.size()) * 4);
    return out;
}

ConvertProbe::Reading ConvertProbe::read(
    const QVector<QPair<QString, double>>& frames, const QStringList& sounds)
{
    QVector<FfprobeReader::Output> outputs;
    for (const auto& f : frames) {
        outputs.append({ { "-ss", QString::number(f.second) }, f.first, QStringLiteral("v:0"),
            { "-frames:v", "1", "-c:v", "bmp", "-f", "image2pipe" } });
    }
    for (const QString& s : sounds)
        outputs.append({ {}, s, QStringLiteral("a:0"), { "-ac", "1", "-ar", "44100", "-f", "f32le" } });
    // Frames come first and sounds after them, so with two frames and three sounds the second
    // sound is bytes[3]. An empty vector means the shared run gave nothing, and each entry is then
    // read by its own run.
    const QVector<QByteArray> bytes = FfprobeReader::batch(outputs);
    Reading r;
    for (int i = 0; i < frames.size(); ++i) {
        if (bytes.isEmpty()) {
            r.frames.append(frameAt(frames[i].first, frames[i].second));
            continue;
        }
        QImage image;
        image.loadFromData(bytes[i], "BMP");
        r.frames.append(image.convertToFormat(QImage::Format_RGB32));
    }
    for (int i = 0; i < sounds.size(); ++i) {
        if (bytes.isEmpty()) {
            r.sounds.append(samples(sounds[i]));
            continue;
        }
        const QByteArray& raw = bytes[frames.size() + i];
        QVector<float> out(raw.size() / 4);
        memcpy(out.data(), raw.constData(), size_t(out.size()) * 4);
        r.sounds.append(out);
    }
    return r;
}

bool ConvertProbe::damagedCopy(const QString& source, const QString& target, double at, int length)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = in.readAll();
    // Replacing with the same number of bytes keeps the size and the offsets behind the damage: at
    // 0.5 with length 100 in 1,000,000 bytes, 500000 to 500099 change. The range has to end inside
    // the file, otherwise the copy grows.
    bytes.replace(int(bytes.size() * at), length, QByteArray(length, 0x55));
    QFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}
