// Probing the fixture set and taking ten thumbnails of a 60 s 1080p file, each done once through the
// media library and once through FFmpeg's command-line tools (ffprobe; ten `ffmpeg -ss T -i F
// -frames:v 1` runs). Prints the times and their ratios.
//
// Usage: bench_probe_thumbs [fixtures folder]   (default: $NORVA_FIXTURES, then the build tree's)

#include "NorvaCodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

namespace {
bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Everything a probe of the program reads: programs, tracks, tags, chapters.
bool probeWithLibrary(const QString& path)
{
    void* info = NcCreate_Info(-1);
    bool ok = NcOpen_Info(info, path.toUtf8().constData()) != 0;
    if (ok) {
        volatile uint64_t sink = NcGetDuration_Info(info);
        const int programs = NcGetProgrCount_Info(info);
        for (int p = 0; p < programs; ++p) {
            NcSetProgrIndex_Info(info, unsigned(p));
            for (int i = 0; i < NcGetVideoCount_Info(info); ++i) {
                NcSetVideoIndex_Info(info, unsigned(i));
                sink += unsigned(NcGetVideoWidth_Info(info) + NcGetVideoHeight_Info(info)
                    + NcGetVideoAspectRatioX_Info(info) + NcGetVideoFrameRateNum_Info(info)
                    + NcGetVideoCodecId_Info(info));
                sink += NcGetVideoCodecName_Info(info) != nullptr;
            }
            for (int i = 0; i < NcGetAudioCount_Info(info); ++i) {
                NcSetAudioIndex_Info(info, unsigned(i));
                sink += unsigned(NcGetAudioTrackParamA_Info(info) + NcGetAudioTrackParamB_Info(info));
                sink += NcGetAudioCodecName_Info(info) != nullptr;
            }
            for (int i = 0; i < NcGetSubtlCount_Info(info); ++i) {
                NcSetSubtlIndex_Info(info, unsigned(i));
                sink += NcGetSubtlCodecName_Info(info) != nullptr;
            }
        }
        for (const char* key : { "major_brand", "ffmpeg_format", "cover_image", "title", "artist", "album" })
            sink += NcGetMetaData_Info(info, key) != nullptr;
        sink += unsigned(NcGetChapterCount_Info(info));
        (void)sink;
    }
    NcClose_Info(info);
    NcRelease_Info(info);
    return ok;
}

double seconds(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e9;
}
} // namespace

int main(int argc, char** argv)
{
    QString fixtures
        = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromLocal8Bit(qgetenv("NORVA_FIXTURES"));
    if (fixtures.isEmpty())
        fixtures = QStringLiteral(NORVA_FIXTURES_DEFAULT);
    static const int formats[] = { 0, 30 };
    NcSetGlobalFlags_Global(1, 1);
    NcSetVideoFrameFormats_Global(formats, 2);

    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    const QString big = work.path() + "/bench_1080p.mp4";
    std::printf("making a 60 s 1080p H.264/AAC file...\n");
    std::fflush(stdout);
    if (!run("ffmpeg",
            { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                "testsrc2=size=1920x1080:rate=25:duration=60", "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=48000:duration=60", "-c:v", "libx264", "-preset", "veryfast",
                "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", big })) {
        std::fprintf(stderr, "ffmpeg could not make the input\n");
        return 1;
    }

    // Probe: every fixture that opens, and the big file; three rounds each way.
    QStringList files;
    for (const QFileInfo& fi : QDir(fixtures).entryInfoList(QDir::Files, QDir::Name)) {
        if (probeWithLibrary(fi.filePath()))
            files << fi.filePath();
    }
    files << big;
    constexpr int rounds = 3;
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < rounds; ++r) {
        for (const QString& f : files)
            probeWithLibrary(f);
    }
    const double probeOurs = seconds(timer);
    timer.restart();
    for (int r = 0; r < rounds; ++r) {
        for (const QString& f : files)
            run("ffprobe",
                { "-v", "error", "-show_format", "-show_streams", "-show_programs", "-show_chapters", f });
    }
    const double probeTool = seconds(timer);

    // Thumbnails: ten evenly spread pictures at the source size, as JPEG.
    void* info = NcCreate_Info(-1);
    if (!NcOpen_Info(info, big.toUtf8().constData())) {
        std::fprintf(stderr, "the library could not open the input\n");
        return 1;
    }
    const uint64_t duration = NcGetDuration_Info(info);
    NcClose_Info(info);
    timer.restart();
    NcOpen_Info(info, big.toUtf8().constData());
    int pictures = 0;
    for (int i = 0; i < 10; ++i) {
        unsigned char* bytes = NcGetVideoImage_Info(info, duration * unsigned(i) / 10, 1, 0, 0, 0);
        if (bytes) {
            ++pictures;
            NcFreeVideoImage_Info(info, bytes);
        }
    }
    NcClose_Info(info);
    const double thumbsOurs = seconds(timer);
    NcRelease_Info(info);
    timer.restart();
    int toolPictures = 0;
    for (int i = 0; i < 10; ++i) {
        const double t = double(duration * unsigned(i) / 10) / 1e6;
        toolPictures += run("ffmpeg",
            { "-nostdin", "-v", "error", "-y", "-ss", QString::number(t, 'f', 3), "-i", big, "-frames:v", "1",
                work.path() + QStringLiteral("/thumb_%1.jpg").arg(i) });
    }
    const double thumbsTool = seconds(timer);

    std::printf(
        "probe:      %d files x %d rounds   library %.3f s   ffprobe %.3f s   ratio %.3f (target <= 1)\n",
        int(files.size()), rounds, probeOurs, probeTool, probeOurs / probeTool);
    std::printf("thumbnails: %d + %d pictures          library %.3f s   ffmpeg  %.3f s   ratio %.3f (target "
                "<= 0.5)\n",
        pictures, toolPictures, thumbsOurs, thumbsTool, thumbsOurs / thumbsTool);
    return pictures == 10 && toolPictures == 10 ? 0 : 1;
}
