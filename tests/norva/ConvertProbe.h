#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// What the converter and merger tests read back from the files they write, through FFmpeg's own tools,
// and the polling of a run.
class ConvertProbe
{
public:
    // ffmpeg's complaints while decoding the whole file (its error log); empty for a clean file.
    static QByteArray decodeErrors(const QString& path);
    // The index each decoded picture of a counter fixture shows (-1 where it cannot be read), one entry
    // per picture as stored (no frame-rate conversion).
    static QVector<int> frameIndices(const QString& path);
    // decodeErrors of files of at most one video and one sound stream each (the streams ffmpeg's own choice
    // decodes then), from one ffmpeg start: where it runs clean each file is clean; a run with any
    // complaint is repeated as one run per file, so each answer is that file's own.
    static QVector<QByteArray> decodeErrors(const QStringList& paths);
    // Both of the above from one ffmpeg start where the file decodes cleanly (the same decoding feeds both);
    // a run with any complaint is repeated as the two runs above, so each answer is theirs exactly.
    struct Decoded
    {
        QVector<int> indices;
        QByteArray errors;
    };
    static Decoded decode(const QString& path);
    // An error log as two runs of the same decoding share it: without the objects' addresses
    // ("[h264 @ 0x55d0...]"), its lines sorted (decoding threads log in their own order).
    static QByteArray comparableLog(const QByteArray& log);
    // A copy of a file with `length` bytes from `at` (a fraction of its size) overwritten, so that its
    // data no longer decodes cleanly; whether it was written.
    static bool damagedCopy(const QString& source, const QString& target, double at, int length);
    // The first stream of a kind ("video", "audio", "subtitle") in ffprobe's answer, empty when none.
    static QJsonObject stream(const QJsonObject& probe, const QString& kind);
    static int streamCount(const QJsonObject& probe, const QString& kind);
    // Start of the first packet of a kind, microseconds; INT64_MIN when there is none.
    static qint64 firstPacketTime(const QString& path, const QString& kind);
    // firstPacketTime of video and of sound from one ffprobe start that reads every packet of the file
    // (the first eight of each stream are those a run selecting that stream reads); the two runs
    // above where that start fails.
    static QPair<qint64, qint64> firstPacketTimes(const QString& path);
    // The pictures ffprobe decodes from the first video stream; -1 when it fails.
    static int pictureCount(const QString& path);
    // Duration of the container as ffprobe gives it, microseconds.
    static qint64 duration(const QJsonObject& probe);

    struct Run
    {
        bool completed = false;
        bool stopped = false;
        bool hung = false;
        bool positionFell = false;
        quint64 lastPosition = 0;
        quint64 duration = 0;
        int polls = 0;
    };
    // Polls a started converter (merger with the merger flag) until it completes or stops. A run that
    // takes longer than the guard is reported as hung.
    static Run wait(void* handle, bool merger);

    struct Conversion
    {
        int opened = 0;
        int ranged = 0;
        int started = 0;
        int stopped = 0; // the converter's own answer after the run
        bool completed = false; // the run completed
        Run run;
    };
    // One conversion from start to end: a configuration made by configure (may be empty), released
    // once the run has started, as the program does.
    static Conversion convert(const QString& source, const QString& output, const QString& format,
        bool lossless, quint64 start, quint64 length, const std::function<void(void*)>& configure);

    // The picture ffmpeg decodes at a time of a file.
    static QImage frameAt(const QString& path, double seconds);
    // The sound of a file as ffmpeg decodes it: mono floats at 44.1 kHz.
    static QVector<float> samples(const QString& path);
    // frameAt for each (file, time) and samples for each file, read in one ffmpeg start; one run each
    // where that start fails.
    struct Reading
    {
        QVector<QImage> frames;
        QVector<QVector<float>> sounds;
    };
    static Reading read(const QVector<QPair<QString, double>>& frames, const QStringList& sounds = {});
};
