#pragma once

#include <QString>

// The 1080p H.264/AAC files the benchmarks share: 60 s for thumbnails, strips and segments.
class BenchSource
{
public:
    // $BENCH_1080P when it names an existing file (made earlier by this same recipe), else a new file
    // made by the ffmpeg tool in folder. Empty when ffmpeg fails.
    static QString make1080p(const QString& folder);
    // A file of the same recipe lasting seconds, kept in folder and made again only when missing.
    static QString make1080p(const QString& folder, int seconds);
};
