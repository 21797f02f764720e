// Probing the fixture set and taking ten thumbnails of a 60 s 1080p file, through the media library
// and through FFmpeg's command-line tools: one ffprobe per file, ten `ffmpeg -ss T -i F -frames:v 1`
// runs. Each of those tool processes starts and loads FFmpeg, which our loaded library does not; so the
// same work is also done inside one process (one ffmpeg command with every file as an input, opened and
// probed; one command with the ten seeks as ten inputs and ten pictures as outputs), less an empty
// start of the tool measured beside it. The sides run in alternating order, round by round; printed are
// the first round's totals with their targets, then the paired ratios (min, median, max) of the rounds.
//
// Usage: bench_probe_thumbs [fixtures folder] [rounds]   (default: $NORVA_FIXTURES, then the build
// tree's; 3 rounds)

#include "BenchCost.h"
#include "NorvaCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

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

// Takes the ten thumbnails through one opened source; the number of pictures made.
int thumbnailsWithLibrary(const QString& path, uint64_t duration)
{
    void* info = NcCreate_Info(-1);
    int pictures = 0;
    if (NcOpen_Info(info, path.toUtf8().constData())) {
        for (int i = 0; i < 10; ++i) {
            unsigned char* bytes = NcGetVideoImage_Info(info, duration * unsigned(i) / 10, 1, 0, 0, 0);
            if (bytes) {
                ++pictures;
                NcFreeVideoImage_Info(info, bytes);
            }
        }
    }
    NcClose_Info(info);
    NcRelease_Info(info);
    return pictures;
}

QString seekOf(uint64_t duration, int i)
{
    return QString::number(double(duration * unsigned(i) / 10) / 1e6, 'f', 3);
}

// Runs each step of a round in turn, starting one later each round, so that a load that comes and goes
// weighs on every side alike.
void rotate(int round, const QList<std::function<void()>>& steps)
{
    for (int i = 0; i < steps.size(); ++i)
        steps[(i + round) % steps.size()]();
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

    // Probe: every fixture that both the library and ffprobe open (one failing input would end the
    // single ffmpeg command), and the big file.
    QStringList files;
    for (const QFileInfo& fi : QDir(fixtures).entryInfoList(QDir::Files, QDir::Name)) {
        if (probeWithLibrary(fi.filePath())
            && run("ffprobe", { "-v", "quiet", "-show_format", "-show_streams", fi.filePath() }))
            files << fi.filePath();
    }
    files << big;
    // One ffmpeg opening and probing every file as an input; an output of no length, because ffmpeg
    // wants one, ends it right after.
    QStringList oneProbe { "-nostdin", "-v", "error", "-y" };
    for (const QString& f : files)
        oneProbe << "-i" << f;
    oneProbe << "-t" << "0" << "-f" << "null" << "-";

    void* info = NcCreate_Info(-1);
    if (!NcOpen_Info(info, big.toUtf8().constData())) {
        std::fprintf(stderr, "the library could not open the input\n");
        return 1;
    }
    const uint64_t duration = NcGetDuration_Info(info);
    NcClose_Info(info);
    NcRelease_Info(info);
    // Thumbnails: ten evenly spread pictures at the source size, as JPEG.
    QStringList oneThumbs { "-nostdin", "-v", "error", "-y" };
    for (int i = 0; i < 10; ++i)
        oneThumbs << "-ss" << seekOf(duration, i) << "-i" << big;
    for (int i = 0; i < 10; ++i)
        oneThumbs << "-map" << QStringLiteral("%1:v:0").arg(i) << "-frames:v" << "1"
                  << work.path() + QStringLiteral("/one_%1.jpg").arg(i);

    // Once first, which also fills the file cache for every side.
    if (!run("ffmpeg", oneProbe)) {
        std::fprintf(stderr, "one ffmpeg process could not open every file\n");
        return 1;
    }
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QList<BenchCost> probeOurs, probeEach, probeOne, thumbsOurs, thumbsEach, thumbsOne;
    int pictures = 0;
    int toolPictures = 0;
    for (int r = 0; r < rounds; ++r) {
        rotate(r,
            { [&] {
                 probeOurs << BenchCost::measure(false, [&] {
                     bool ok = true;
                     for (const QString& f : files)
                         ok = probeWithLibrary(f) && ok;
                     return ok;
                 });
             },
                [&] {
                    probeEach << BenchCost::measure(true, [&] {
                        bool ok = true;
                        for (const QString& f : files)
                            ok = run("ffprobe",
                                     { "-v", "error", "-show_format", "-show_streams", "-show_programs",
                                         "-show_chapters", f })
                                && ok;
                        return ok;
                    });
                },
                [&] { probeOne << BenchCost::measureTool("ffmpeg", oneProbe); } });
        rotate(r,
            { [&] {
                 thumbsOurs << BenchCost::measure(false, [&] {
                     const int made = thumbnailsWithLibrary(big, duration);
                     pictures = r == 0 ? made : std::min(pictures, made);
                     return made == 10;
                 });
             },
                [&] {
                    thumbsEach << BenchCost::measure(true, [&] {
                        int made = 0;
                        for (int i = 0; i < 10; ++i)
                            made += run("ffmpeg",
                                { "-nostdin", "-v", "error", "-y", "-ss", seekOf(duration, i), "-i", big,
                                    "-frames:v", "1", work.path() + QStringLiteral("/thumb_%1.jpg").arg(i) });
                        toolPictures = r == 0 ? made : std::min(toolPictures, made);
                        return made == 10;
                    });
                },
                [&] { thumbsOne << BenchCost::measureTool("ffmpeg", oneThumbs); } });
    }
    int onePictures = 0;
    for (int i = 0; i < 10; ++i)
        onePictures += QFileInfo(work.path() + QStringLiteral("/one_%1.jpg").arg(i)).size() > 0;

    std::printf(
        "probe:      %d files, first round   library %.3f s   ffprobe %.3f s   ratio %.3f (target <= 1)\n",
        int(files.size()), probeOurs.first().wall, probeEach.first().wall,
        probeOurs.first().wall / probeEach.first().wall);
    std::printf("thumbnails: %d + %d pictures, first round   library %.3f s   ffmpeg  %.3f s   ratio %.3f (target "
                "<= 0.5)\n",
        pictures, toolPictures, thumbsOurs.first().wall, thumbsEach.first().wall,
        thumbsOurs.first().wall / thumbsEach.first().wall);
    std::printf("\n");
    BenchCost::reportPaired("probe, one ffprobe process per file", probeOurs, probeEach, "ffprobe");
    BenchCost::reportPaired("probe, one ffmpeg process with every file as an input", probeOurs, probeOne);
    BenchCost::reportPaired("thumbnails, one ffmpeg process per picture", thumbsOurs, thumbsEach);
    std::printf("thumbnails in one ffmpeg process: %d pictures\n", onePictures);
    BenchCost::reportPaired("thumbnails, one ffmpeg process with ten inputs", thumbsOurs, thumbsOne);
    return pictures == 10 && toolPictures == 10 && onePictures == 10 ? 0 : 1;
}
