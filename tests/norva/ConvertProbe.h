#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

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
    // The first stream of a kind ("video", "audio", "subtitle") in ffprobe's answer, empty when none.
    static QJsonObject stream(const QJsonObject& probe, const QString& kind);
    static int streamCount(const QJsonObject& probe, const QString& kind);
    // Start of the first packet of a kind, microseconds; INT64_MIN when there is none.
    static qint64 firstPacketTime(const QString& path, const QString& kind);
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
};
