#pragma once

#include <QString>

// Whether two outputs hold the same result: for video and for audio, the packet count and whether
// the bitstreams are byte-identical (packet data only, so container timing does not count), with
// the video's PSNR where they differ; and each file's duration. Read with ffprobe and ffmpeg.
class BenchOutputs
{
public:
    static void compare(const char* nameA, const QString& a, const char* nameB, const QString& b);
};
