/*
 * Makes test videos from ffmpeg's generated picture pattern and a 440 Hz tone, and returns the
 * path, or an empty string on failure. One overload encodes anew on each call unless the
 * environment names a file; the other reuses what it finds in the folder, under a name that
 * carries the duration so that different lengths do not collide.
 */
#include "BenchSource.h"

#include "BenchCost.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

QString BenchSource::make1080p(const QString& folder)
{
    const QString given = QString::fromLocal8Bit(qgetenv("BENCH_1080P"));
    if (!given.isEmpty() && QFileInfo(given).isFile())
        return given;
    const QString path = folder + "/bench_1080p.mp4";
    std::printf("making a 60 s 1080p H.264/AAC file...\n");
    // Standard output may be buffered; the flush shows the message before the long encode rather
    // than after it.
    std::fflush(stdout);
    if (!BenchCost::runTool("ffmpeg",
            { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                "testsrc2=size=1920x1080:rate=25:duration=60", "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=48000:duration=60", "-c:v", "libx264", "-preset", "veryfast",
                "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", path }))
        return QString();
    return path;
}

QString BenchSource::make1080p(const QString& folder, int seconds)
{
    const QString path = QStringLiteral("%1/bench_1080p_%2s.mp4").arg(folder).arg(seconds);
    // Existence alone decides, without probing the content, which relies on the final name being
    // given only to finished files.
    if (QFileInfo(path).isFile())
        return path;
    // Made under another name and renamed: an interrupted run leaves no short file to be taken later.
    const QString part = path + QStringLiteral(".part.mp4");
    std::printf("making a %d s 1080p H.264/AAC file...\n", seconds);
    std::fflush(stdout);
    const QString d = QString::number(seconds);
    // The || stops at the first failure, so the rename happens only after a successful encode. The
    // temporary name still ends in .mp4 because ffmpeg picks the container from the extension.
    if (!BenchCost::runTool("ffmpeg",
            { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                "testsrc2=size=1920x1080:rate=25:duration=" + d, "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=48000:duration=" + d, "-c:v", "libx264", "-preset",
                "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", part })
        || !QDir().rename(part, path))
        return QString();
    return path;
}
