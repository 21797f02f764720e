// One piece of the media library's work in one process run, through the library calls the program makes
// (the same handles, settings and polling of the state), so that a bench can time it as a whole process
// against the ffmpeg command doing the same work.
//
// Usage:
//   bench_runner cut SOURCE OUTPUT START LENGTH       lossless cut (times in seconds)
//   bench_runner encode SOURCE OUTPUT START LENGTH    re-encode: libx264 veryfast Baseline, AAC stereo 44.1
//   kHz
//                                                     at the bit rates of BenchRunner.h
//   bench_runner merge OUTPUT SOURCE START LENGTH [START LENGTH ...]
//                                                     lossless merge of ranges of one source
//   bench_runner edit SOURCE OUTPUT OVERLAY SUBTITLES re-encode as encode, with crop, a quarter turn, colour,
//                                                     an image overlay and burned-in subtitles
//   bench_runner play SOURCE                          plays to the end, each picture copied as a video
//   surface
//                                                     would (set SDL_AUDIODRIVER=dummy where there is no
//                                                     sound device)
// On its error output it prints "bench: utime=Us stime=Ss rtime=Rs" for its work stage, from the start call
// (the input opened, as ffmpeg's -benchmark starts after opening its inputs) to the end of the work, and it
// exits with 0 when the work succeeded.

#include "BenchRunner.h"
#include "FrameCopier.h"
#include "NorvaCodec.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kSecond = 1e6;

uint64_t micro(const char* seconds)
{
    return uint64_t(std::atof(seconds) * kSecond + 0.5);
}

// The stage's processor and wall time, printed as ffmpeg's -benchmark prints its own.
class Stage
{
public:
    Stage()
        : m_start(Clock::now())
    {
        getrusage(RUSAGE_SELF, &m_usage);
    }

    void report() const
    {
        rusage now {};
        getrusage(RUSAGE_SELF, &now);
        std::fprintf(stderr, "bench: utime=%.3fs stime=%.3fs rtime=%.3fs\n",
            seconds(now.ru_utime) - seconds(m_usage.ru_utime),
            seconds(now.ru_stime) - seconds(m_usage.ru_stime),
            std::chrono::duration<double>(Clock::now() - m_start).count());
    }

private:
    static double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

    Clock::time_point m_start;
    rusage m_usage {};
};

// Polls as the program does, with a short sleep so that the loop itself costs next to nothing.
template <typename Done, typename Stopped> bool waitFor(Done done, Stopped stopped)
{
    while (!done()) {
        if (stopped())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void* encodeConfig()
{
    void* config = NcCreate_ConvertConfig();
    NcSetEncodeFlagA_ConvertConfig(config, 1);
    NcSetEncodeFlagB_ConvertConfig(config, 1);
    NcSetVideoCodec_ConvertConfig(config, 28); // H.264
    NcSetAudioCodec_ConvertConfig(config, 86018); // AAC
    NcSetVideoCodecOption_ConvertConfig(config, 2); // veryfast
    NcSetVideoProfile_ConvertConfig(config, 66); // Baseline
    NcSetVideoBitRate_ConvertConfig(config, BenchRunner::kVideoBitRate);
    NcSetAudioChannels_ConvertConfig(config, BenchRunner::kAudioChannels);
    NcSetAudioSampleRate_ConvertConfig(config, BenchRunner::kAudioSampleRate);
    NcSetAudioBitRate_ConvertConfig(config, BenchRunner::kAudioBitRate);
    return config;
}

// The edit chain: crop to the middle 80 %, a clockwise quarter turn, brightness 20, contrast 110 %,
// saturation 120 %, an image overlay at 10 % with alpha 200, and subtitles from a file in DejaVu Sans 18.
void addEdits(void* c, const char* overlay, const char* subtitles)
{
    NcSetVideoCrop_ConvertConfig(c, 0.1, 0.1, 0.8, 0.8);
    NcSetVideoRotate_ConvertConfig(c, 90);
    NcSetVideoYOffset_ConvertConfig(c, 20);
    NcSetVideoContrast_ConvertConfig(c, 110);
    NcSetVideoSaturation_ConvertConfig(c, 120);
    NcSetVideoWatermarkMaxCount_ConvertConfig(c, 3);
    NcSetWatermarkIndex_ConvertConfig(c, 0);
    NcSetWatermarkImageFile_ConvertConfig(c, overlay);
    NcSetWatermarkImagePosition_ConvertConfig(c, 0.1, 0.1);
    NcSetWatermarkImageAlpha_ConvertConfig(c, 200);
    NcSetSubtlFile_ConvertConfig(c, subtitles);
    NcSetSubtlTextFont_ConvertConfig(c, "DejaVu Sans");
    NcSetSubtlTextSize_ConvertConfig(c, 18);
}

// config null: a lossless cut. length 0: to the end.
bool convert(const char* in, const char* out, void* config, uint64_t start, uint64_t length)
{
    void* c = config ? NcCreate_Converter(-1) : NcCreateLossless_Converter(-1);
    void* lossless = config ? nullptr : NcCreate_ConvertConfig();
    bool ok = NcOpen_Converter(c, in, out, "mp4", config ? config : lossless) == 1
        && (length == 0 || NcSetTimeRange_Converter(c, start, length) == 1);
    if (ok) {
        const Stage stage;
        ok = NcStart_Converter(c) == 1
            && waitFor([&] { return NcIsCompleted_Converter(c) == 1; },
                [&] { return NcIsStopped_Converter(c) == 1; });
        NcClose_Converter(c);
        NcRelease_Converter(c);
        c = nullptr;
        stage.report();
    }
    if (c) {
        NcClose_Converter(c);
        NcRelease_Converter(c);
    }
    if (lossless)
        NcRelease_ConvertConfig(lossless);
    return ok;
}

bool merge(const char* out, const char* in, const std::vector<std::pair<uint64_t, uint64_t>>& ranges)
{
    void* m = NcCreateLossless_Merger(-1);
    bool ok = NcOpen_Merger(m, out, "mp4", nullptr) == 1;
    if (ok) {
        const Stage stage;
        ok = NcStart_Merger(m) == 1;
        for (const auto& r : ranges) {
            if (!ok)
                break;
            ok = NcAddTask_Merger(m, in, r.first, r.second, nullptr) == 1
                && waitFor(
                    [&] { return NcIsCompleted_Merger(m) == 1; }, [&] { return NcIsStopped_Merger(m) == 1; });
        }
        NcStop_Merger(m);
        NcClose_Merger(m);
        NcRelease_Merger(m);
        m = nullptr;
        stage.report();
    }
    if (m) {
        NcClose_Merger(m);
        NcRelease_Merger(m);
    }
    return ok;
}

bool play(const char* in)
{
    static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    NcSetVideoFrameFormats_Global(formats, 2);
    FrameCopier copier;
    void* player = NcCreate_Player(-1);
    bool ok = NcOpenEx_Player(player, in, 0, 0, 0, 0) == 1;
    if (ok) {
        NcSetVideoFrameHandle_Player(player, &FrameCopier::onFrame, &copier);
        const Stage stage;
        ok = NcPlay_Player(player) == 1;
        while (ok && !NcIsCompleted_Player(player))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        NcStop_Player(player);
        stage.report();
        // The callback runs on the player's thread: read once no more can come.
        std::printf("pictures %d, sound device failed to open: %s\n", copier.pictures(),
            NcIsAudioRendererOpenFailed_Player(player) ? "yes" : "no");
    }
    NcClose_Player(player);
    NcRelease_Player(player);
    return ok;
}

int usage()
{
    std::fprintf(stderr,
        "usage: bench_runner cut|encode SOURCE OUTPUT START LENGTH\n"
        "       bench_runner merge OUTPUT SOURCE START LENGTH [START LENGTH ...]\n"
        "       bench_runner edit SOURCE OUTPUT OVERLAY SUBTITLES\n"
        "       bench_runner play SOURCE\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string work = argv[1];
    NcSetGlobalFlags_Global(1, 1);
    bool ok = false;
    if ((work == "cut" || work == "encode") && argc == 6) {
        void* config = work == "encode" ? encodeConfig() : nullptr;
        ok = convert(argv[2], argv[3], config, micro(argv[4]), micro(argv[5]));
        if (config)
            NcRelease_ConvertConfig(config);
    } else if (work == "merge" && argc >= 6 && argc % 2 == 0) {
        std::vector<std::pair<uint64_t, uint64_t>> ranges;
        for (int i = 4; i + 1 < argc; i += 2)
            ranges.emplace_back(micro(argv[i]), micro(argv[i + 1]));
        ok = merge(argv[2], argv[3], ranges);
    } else if (work == "edit" && argc == 6) {
        void* config = encodeConfig();
        addEdits(config, argv[4], argv[5]);
        ok = convert(argv[2], argv[3], config, 0, 0);
        NcRelease_ConvertConfig(config);
    } else if (work == "play" && argc == 3) {
        ok = play(argv[2]);
    } else {
        return usage();
    }
    if (!ok)
        std::fprintf(stderr, "bench_runner: %s failed\n", argv[1]);
    return ok ? 0 : 1;
}
