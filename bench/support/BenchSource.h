#pragma once

#include <QString>

// The 60 s 1080p H.264/AAC file the thumbnail, strip and segment benchmarks share.
class BenchSource
{
public:
    // $BENCH_1080P when it names an existing file (made earlier by this same recipe), else a new file
    // made by the ffmpeg tool in folder. Empty when ffmpeg fails.
    static QString make1080p(const QString& folder);
};
