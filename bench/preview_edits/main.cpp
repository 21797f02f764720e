// Live edits in the media library's player, on a 10 s 1080p30 H.264/AAC source processed at 1280x720:
// 1. paused: setter to the picture delivered by NcRefreshVideoFrame_Player over many changes of several
//    kinds (hue, crop, text, image overlay), and the same when the change loads an overlay file; where
//    the time goes: hue changes with no overlay, with each overlay alone, with a subtitle file alone, and
//    changes of the subtitle style;
//    playing: setter to the first delivered picture that shows the change (a brightness jump), in frames;
// 2. process CPU of playing the source with every edit (crop, turn, colour, image and text overlay,
//    subtitle file, volume, equaliser, music) against `ffmpeg -filter_complex` with the same chain
//    and `-f null`, on equal work: the player decodes every picture but puts through its edits only
//    those it shows (a late one is dropped), so ffmpeg decodes every picture too and its chain starts
//    with a select that keeps as many, evenly spread; both counts are printed. The processor times
//    compare stage against stage: the player's from Play to the end (its graphs built before), in this
//    process, against ffmpeg's own timing of its work (-benchmark: after opening the input, its graph
//    built in it), so neither side pays a process start; the player's wall time is its playing time,
//    paced by the clock;
// 3. a paused player asked to show its picture every 50 ms for 10 s: process CPU as % of one core;
// 4. paused, an overlay picture sized, scaled and turned far past the frame (up to 100 times the frame's
//    size at 1000 %, turned 30 and 45 degrees), its middle, an edge or nothing of it on the frame: setter
//    to the picture delivered by Refresh on the 1280x720 and on a 160x120 preview, and the peak resident
//    size of the process (run part 4 alone for a figure of its own).
// Each figure is printed with its target and PASS or over.
//
// Usage: bench_preview_edits [work folder] [runs of part 2, rounds of part 4] [parts]
//   (default: a temporary folder, removed at the end, 3 runs, parts 123; e.g. "1" runs only the first,
//   for a profiler; a given folder keeps the generated files for the next run)
// Run it with SDL_AUDIODRIVER=dummy where there is no sound device.

#include "BenchCost.h"
#include "FrameCopier.h"
#include "NorvaCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

constexpr unsigned kOutWidth = 1280;
constexpr unsigned kOutHeight = 720;
constexpr int kSourcePictures = 300; // 10 s at 30 fps
constexpr uint64_t kMiddle = 5000000;
constexpr int kMaxPictures = 1 << 16;

double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double msSince(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// What the frame callback saw: how many pictures, when the last came, and per picture its mean luma.
struct Recorder
{
    std::vector<unsigned char> buffer;
    std::vector<unsigned char> luma = std::vector<unsigned char>(kMaxPictures);
    bool measureLuma = false;
    std::atomic<int> count { 0 };
    std::mutex mutex;
    Clock::time_point last;

    Clock::time_point lastDelivery()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return last;
    }
};

// Copies every plane, as a video surface would; measures the luma on a sparse grid when asked.
unsigned onPicture(void* user, void* frame)
{
    auto* r = static_cast<Recorder*>(user);
    const int width = NcGetVideoWidth_Frame(frame);
    const int height = NcGetVideoHeight_Frame(frame);
    const bool yuv = NcGetVideoFormat_Frame(frame) == NC_FRAME_FORMAT_YUV420P;
    FrameCopier::copyPlanes(frame, r->buffer);
    const int index = r->count.load();
    if (r->measureLuma && yuv && index < kMaxPictures) {
        const unsigned char* y = NcGetVideoData_Frame(frame, 0);
        const int stride = NcGetVideoStride_Frame(frame, 0);
        uint64_t sum = 0;
        uint64_t n = 0;
        for (int row = 0; row < height; row += 8) {
            for (int col = 0; col < width; col += 8, ++n)
                sum += y[static_cast<size_t>(row) * stride + col];
        }
        r->luma[index] = static_cast<unsigned char>(n ? sum / n : 0);
    }
    {
        std::lock_guard<std::mutex> lock(r->mutex);
        r->last = Clock::now();
    }
    r->count.store(index + 1);
    return 1;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t at = static_cast<size_t>(std::ceil(p * v.size()));
    return v[std::min(v.size() - 1, at > 0 ? at - 1 : 0)];
}

QString countsOf(const std::vector<int>& counts)
{
    QStringList list;
    for (int c : counts)
        list << QString::number(c);
    return list.join(' ');
}

const char* verdict(double value, double target)
{
    return value <= target ? "PASS" : "over";
}

bool ffmpeg(const QStringList& args)
{
    return BenchCost::runTool("ffmpeg", QStringList { "-nostdin", "-v", "error", "-y" } + args);
}

struct Files
{
    QString source, overlayA, overlayB, subtitles, music, textScript;
};

bool makeFiles(const QString& folder, Files& f)
{
    f.source = folder + "/preview_1080p30.mp4";
    f.overlayA = folder + "/overlay_a.png";
    f.overlayB = folder + "/overlay_b.png";
    f.subtitles = folder + "/subtitles.srt";
    f.music = folder + "/music.m4a";
    f.textScript = folder + "/text.ass";
    if (!QFileInfo::exists(f.source)) {
        std::printf("making the 10 s 1080p30 source...\n");
        std::fflush(stdout);
        const QString part = f.source + ".part.mp4";
        if (!ffmpeg({ "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=10", "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=48000:duration=10", "-c:v", "libx264", "-preset", "veryfast",
                "-pix_fmt", "yuv420p", "-g", "60", "-keyint_min", "60", "-sc_threshold", "0", "-c:a", "aac",
                "-b:a", "128k", "-ac", "2", part })
            || !QDir().rename(part, f.source))
            return false;
    }
    if (!QFileInfo::exists(f.overlayA)
        && !ffmpeg({ "-f", "lavfi", "-i", "testsrc2=size=320x180,format=rgba,colorchannelmixer=aa=0.8",
            "-frames:v", "1", f.overlayA }))
        return false;
    if (!QFileInfo::exists(f.overlayB)
        && !ffmpeg({ "-f", "lavfi", "-i", "smptebars=size=320x180,format=rgba", "-frames:v", "1", f.overlayB }))
        return false;
    if (!QFileInfo::exists(f.music)
        && !ffmpeg({ "-f", "lavfi", "-i", "sine=frequency=660:sample_rate=48000:duration=10", "-ac", "2", "-c:a",
            "aac", "-b:a", "128k", f.music }))
        return false;
    QFile srt(f.subtitles);
    if (!srt.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < 10; ++i)
        srt.write(QString("%1\n00:00:%2,000 --> 00:00:%2,900\nSubtitle line number %1\n\n")
                      .arg(i + 1)
                      .arg(i, 2, 10, QChar('0'))
                      .toUtf8());
    return true;
}

void* openPlayer(const QString& source, Recorder& r)
{
    void* player = NcCreate_Player(-1);
    NcSetVideoFrameHandle_Player(player, &onPicture, &r);
    if (!NcOpenEx_Player(player, source.toUtf8().constData(), kOutWidth, kOutHeight, 0, 0)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(source));
        NcRelease_Player(player);
        return nullptr;
    }
    return player;
}

void releasePlayer(void* player)
{
    NcStop_Player(player);
    NcClose_Player(player);
    NcRelease_Player(player);
}

unsigned asUnsigned(int v)
{
    return static_cast<unsigned>(v);
}

// ---- 1. Setter to shown picture ----

struct PausedFigures
{
    double median = 0, p95 = 0, fileMedian = 0, fileP95 = 0;
    double kindMedian[4] = {};
    int missed = 0;
};

PausedFigures pausedLatency(const Files& f)
{
    PausedFigures out;
    Recorder r;
    void* player = openPlayer(f.source, r);
    if (!player)
        return out;
    NcPause_Player(player);
    NcSeek_Player(player, kMiddle);
    NcBeginSettings_Player(player);
    NcSetVideoWatermarkMaxCount_Player(player, 3);
    NcSetWatermarkIndex_Player(player, 0);
    NcSetWatermarkImageFile_Player(player, f.overlayA.toUtf8().constData());
    NcSetWatermarkImagePosition_Player(player, 0.1, 0.1);
    NcSetWatermarkText_Player(player, "Preview");
    NcSetWatermarkTextFont_Player(player, "DejaVu Sans");
    NcSetWatermarkTextPosition_Player(player, 0.5, 0.8);
    NcEndSettings_Player(player);
    NcRefreshVideoFrame_Player(player);

    // One change, then Refresh; the time runs to the picture's delivery.
    const auto timed = [&](const std::function<int()>& change, std::vector<double>& into) {
        const int before = r.count.load();
        const Clock::time_point t0 = Clock::now();
        const bool taken = change() == 1;
        NcRefreshVideoFrame_Player(player);
        if (!taken || r.count.load() == before) {
            ++out.missed;
            return;
        }
        into.push_back(msSince(t0, r.lastDelivery()));
    };

    const char* kinds[4] = { "hue", "crop", "text", "image" };
    std::vector<double> all, byKind[4], files;
    for (int i = 0; i < 80; ++i) {
        const int kind = i % 4;
        const bool odd = (i / 4) % 2 != 0;
        std::function<int()> change;
        switch (kind) {
        case 0:
            change = [&] { return NcSetVideoHue_Player(player, asUnsigned(odd ? 30 : -30)); };
            break;
        case 1:
            change = [&] {
                const double at = odd ? 0.05 : 0.1;
                return NcSetVideoCrop_Player(player, at, at, 0.8, 0.8);
            };
            break;
        case 2:
            change = [&] { return NcSetWatermarkText_Player(player, QString("Preview %1").arg(i).toUtf8().constData()); };
            break;
        default:
            change = [&] { return NcSetWatermarkImagePosition_Player(player, odd ? 0.3 : 0.1, 0.1); };
            break;
        }
        timed(change, byKind[kind]);
    }
    for (int k = 0; k < 4; ++k) {
        all.insert(all.end(), byKind[k].begin(), byKind[k].end());
        out.kindMedian[k] = percentile(byKind[k], 0.5);
    }
    for (int i = 0; i < 24; ++i) {
        const QByteArray path = (i % 2 ? f.overlayA : f.overlayB).toUtf8();
        timed([&] { return NcSetWatermarkImageFile_Player(player, path.constData()); }, files);
    }
    // Where the time goes: a Refresh alone (delivery of the processed picture), and hue changes on a
    // graph without the overlays (a graph without the image file and the text renderer to set up).
    std::vector<double> refreshOnly, bare;
    for (int i = 0; i < 20; ++i) {
        const Clock::time_point t0 = Clock::now();
        NcRefreshVideoFrame_Player(player);
        refreshOnly.push_back(msSince(t0, r.lastDelivery()));
    }
    NcBeginSettings_Player(player);
    NcSetWatermarkImageFile_Player(player, "");
    NcSetWatermarkText_Player(player, "");
    NcEndSettings_Player(player);
    const auto hueChanges = [&](std::vector<double>& into) {
        for (int i = 0; i < 20; ++i)
            timed([&] { return NcSetVideoHue_Player(player, asUnsigned(i % 2 ? 30 : -30)); }, into);
    };
    hueChanges(bare);
    std::vector<double> imageOnly, textOnly;
    NcSetWatermarkImageFile_Player(player, f.overlayA.toUtf8().constData());
    hueChanges(imageOnly);
    NcBeginSettings_Player(player);
    NcSetWatermarkImageFile_Player(player, "");
    NcSetWatermarkText_Player(player, "Preview");
    NcEndSettings_Player(player);
    hueChanges(textOnly);
    // A subtitle file (a cue shows at the paused picture): hue changes, and changes of its style.
    std::vector<double> subtitlesOnly, subtitleStyles;
    NcBeginSettings_Player(player);
    NcSetWatermarkText_Player(player, "");
    NcSetSubtlFile_Player(player, f.subtitles.toUtf8().constData());
    NcEndSettings_Player(player);
    hueChanges(subtitlesOnly);
    for (int i = 0; i < 20; ++i)
        timed([&] { return NcSetSubtlTextSize_Player(player, asUnsigned(i % 2 ? 24 : 20)); }, subtitleStyles);
    out.median = percentile(all, 0.5);
    out.p95 = percentile(all, 0.95);
    out.fileMedian = percentile(files, 0.5);
    out.fileP95 = percentile(files, 0.95);
    std::printf("paused, setter to picture with Refresh, %zu changes (%s %.1f, %s %.1f, %s %.1f, %s %.1f ms "
                "median)\n",
        all.size(), kinds[0], out.kindMedian[0], kinds[1], out.kindMedian[1], kinds[2], out.kindMedian[2],
        kinds[3], out.kindMedian[3]);
    std::printf("  median %6.1f ms  target <= 50 ms   %s\n", out.median, verdict(out.median, 50));
    std::printf("  p95    %6.1f ms  target <= 100 ms  %s\n", out.p95, verdict(out.p95, 100));
    std::printf("paused, overlay file loaded, %zu changes\n", files.size());
    std::printf("  median %6.1f ms  target <= 200 ms  %s\n", out.fileMedian, verdict(out.fileMedian, 200));
    std::printf("  p95    %6.1f ms  target <= 200 ms  %s\n", out.fileP95, verdict(out.fileP95, 200));
    std::printf("  where it goes (medians): Refresh alone %.1f ms; hue change without image and text %.1f ms, "
                "with the image only %.1f ms, with the text only %.1f ms\n",
        percentile(refreshOnly, 0.5), percentile(bare, 0.5), percentile(imageOnly, 0.5),
        percentile(textOnly, 0.5));
    std::printf("  with a subtitle file only: hue change %.1f ms, subtitle size change %.1f ms (medians)\n",
        percentile(subtitlesOnly, 0.5), percentile(subtitleStyles, 0.5));
    if (out.missed)
        std::printf("  %d changes refused or without a picture\n", out.missed);
    releasePlayer(player);
    return out;
}

// Playing: the brightness swings between -120 and +120, so the mean luma of a picture tells which
// setting it was made with.
double playingLatency(const Files& f)
{
    constexpr int kDark = -120, kBright = 120, kThreshold = 110, kChanges = 30, kGap = 10;
    Recorder r;
    r.measureLuma = true;
    void* player = openPlayer(f.source, r);
    if (!player)
        return -1;
    NcSetVideoYOffset_Player(player, asUnsigned(kDark));
    NcEnableLoop_Player(player, 1);
    NcPlay_Player(player);
    const auto waitCount = [&](int n) {
        const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
        while (r.count.load() < n && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return r.count.load() >= n;
    };
    waitCount(kGap);
    std::vector<double> frames, millis;
    int lumaDark = 255, lumaBright = 0, undetected = 0;
    for (int i = 0; i < kChanges; ++i) {
        const bool bright = i % 2 == 0;
        const int asked = r.count.load();
        const Clock::time_point t0 = Clock::now();
        NcSetVideoYOffset_Player(player, asUnsigned(bright ? kBright : kDark));
        int shown = -1;
        const Clock::time_point until = t0 + std::chrono::seconds(3);
        for (int next = asked; shown < 0 && Clock::now() < until;) {
            const int have = std::min(r.count.load(), kMaxPictures);
            for (; next < have && shown < 0; ++next) {
                const int luma = r.luma[next];
                if ((luma > kThreshold) == bright)
                    shown = next;
            }
            if (shown < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (shown < 0) {
            ++undetected;
            continue;
        }
        frames.push_back(shown - asked + 1);
        millis.push_back(msSince(t0, r.lastDelivery()));
        const int luma = r.luma[shown];
        if (bright)
            lumaBright = std::max(lumaBright, luma);
        else
            lumaDark = std::min(lumaDark, luma);
        waitCount(shown + 1 + kGap);
    }
    const double median = percentile(frames, 0.5);
    std::printf("playing, setter to first picture showing the change, %zu changes (mean luma %d / %d)\n",
        frames.size(), lumaDark, lumaBright);
    std::printf("  median %6.1f frames (max %.0f, median %.1f ms)  target <= 2 frames  %s\n", median,
        percentile(frames, 1.0), percentile(millis, 0.5), verdict(median, 2));
    if (undetected)
        std::printf("  %d changes never showed within 3 s\n", undetected);
    releasePlayer(player);
    return median;
}

// ---- 4. Overlays far past the frame ----

long peakResidentMb()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

void overlayExtremes(const Files& f, unsigned width, unsigned height, int rounds)
{
    Recorder r;
    void* player = NcCreate_Player(-1);
    NcSetVideoFrameHandle_Player(player, &onPicture, &r);
    if (!NcOpenEx_Player(player, f.source.toUtf8().constData(), width, height, 0, 0)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(f.source));
        NcRelease_Player(player);
        return;
    }
    NcPause_Player(player);
    NcSeek_Player(player, kMiddle);
    NcSetVideoWatermarkMaxCount_Player(player, 3);
    NcSetWatermarkIndex_Player(player, 0);
    NcSetWatermarkImageFile_Player(player, f.overlayA.toUtf8().constData());
    NcRefreshVideoFrame_Player(player);
    // The graph draws an overlay at most 16384 pixels a side: where its middle lies at 100 times the frame.
    const double middleX = -(std::min(16384.0, 100.0 * width) / width - 1) / 2;
    const double middleY = -(std::min(16384.0, 100.0 * height) / height - 1) / 2;
    // One setter each, in an order that keeps the picture huge: size (3 times the frame, then 100 times),
    // its middle on the frame, angles, the scale on top, an edge on the frame, then nothing of it. Each
    // round moves the values a little, so that no finished picture of an earlier round is used again.
    int round = 0;
    const auto step = [&round](double by) { return round * by; };
    struct Change
    {
        const char* name;
        std::function<int()> set;
    };
    const std::vector<Change> changes {
        { "size 3", [&] { return NcSetWatermarkImageSize_Player(player, 3 + step(0.01), 3 + step(0.01)); } },
        { "angle 30", [&] { return NcSetWatermarkImageAngle_Player(player, 30 + round); } },
        { "middle on frame",
            [&] { return NcSetWatermarkImagePosition_Player(player, -1 - step(0.01), -1 - step(0.01)); } },
        { "size 100", [&] { return NcSetWatermarkImageSize_Player(player, 100, 100); } },
        { "middle on frame",
            [&] {
                return NcSetWatermarkImagePosition_Player(player, middleX + step(0.01), middleY + step(0.01));
            } },
        { "angle 45", [&] { return NcSetWatermarkImageAngle_Player(player, 45 + round); } },
        { "scale 1000", [&] { return NcSetWatermarkImageScale_Player(player, 1000, 1000); } },
        { "edge on frame",
            [&] { return NcSetWatermarkImagePosition_Player(player, 0.5 + step(0.01), 0.5 + step(0.01)); } },
        { "angle 0", [&] { return NcSetWatermarkImageAngle_Player(player, 0); } },
        { "off the frame", [&] { return NcSetWatermarkImagePosition_Player(player, 2 + step(0.1), 2); } },
        { "back: scale 100", [&] { return NcSetWatermarkImageScale_Player(player, 100, 100); } },
        { "back: size 0", [&] { return NcSetWatermarkImageSize_Player(player, 0, 0); } },
        { "back: position", [&] { return NcSetWatermarkImagePosition_Player(player, 0.1 + step(0.01), 0.1); } },
    };
    std::vector<double> all;
    std::vector<std::vector<double>> each(changes.size());
    int missed = 0;
    for (round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < changes.size(); ++i) {
            const int before = r.count.load();
            const Clock::time_point t0 = Clock::now();
            const bool taken = changes[i].set() == 1;
            NcRefreshVideoFrame_Player(player);
            if (!taken || r.count.load() == before) {
                ++missed;
                continue;
            }
            const double ms = msSince(t0, r.lastDelivery());
            all.push_back(ms);
            each[i].push_back(ms);
        }
    }
    const double median = percentile(all, 0.5), p95 = percentile(all, 0.95);
    std::printf("paused %ux%u, overlay far past the frame, %zu changes in %d rounds\n", width, height,
        all.size(), rounds);
    std::printf("  median %8.1f ms  target <= 50 ms   %s\n", median, verdict(median, 50));
    std::printf("  p95    %8.1f ms  target <= 100 ms  %s\n", p95, verdict(p95, 100));
    std::printf("  slowest change %.1f ms; medians:", percentile(all, 1.0));
    for (size_t i = 0; i < changes.size(); ++i)
        std::printf("%s %s %.1f", i ? "," : "", changes[i].name, percentile(each[i], 0.5));
    std::printf("\n  peak resident size of the process so far %ld MB\n", peakResidentMb());
    if (missed)
        std::printf("  %d changes refused or without a picture\n", missed);
    releasePlayer(player);
}

// ---- 2. CPU with every edit, 3. paused Show ----

void applyAllEdits(void* player, const Files& f)
{
    NcBeginSettings_Player(player);
    NcSetVideoCrop_Player(player, 0.1, 0.1, 0.8, 0.8);
    NcSetVideoRotate_Player(player, 180);
    NcSetVideoSaturation_Player(player, 120);
    NcSetVideoContrast_Player(player, 110);
    NcSetVideoHue_Player(player, 20);
    NcSetVideoYOffset_Player(player, 10);
    NcSetVideoWatermarkMaxCount_Player(player, 3);
    NcSetWatermarkIndex_Player(player, 0);
    NcSetWatermarkImageFile_Player(player, f.overlayA.toUtf8().constData());
    NcSetWatermarkImagePosition_Player(player, 0.1, 0.1);
    NcSetWatermarkImageAlpha_Player(player, 200);
    NcSetWatermarkText_Player(player, "Preview text");
    NcSetWatermarkTextFont_Player(player, "DejaVu Sans");
    NcSetWatermarkTextSize_Player(player, 28);
    NcSetWatermarkTextPosition_Player(player, 0.5, 0.8);
    NcSetSubtlFile_Player(player, f.subtitles.toUtf8().constData());
    NcSetSubtlTextFont_Player(player, "DejaVu Sans");
    NcSetSubtlTextSize_Player(player, 18);
    const double freqs[] = { 100, 1000, 8000 };
    const double gains[] = { 3, -4, 2 };
    NcSetAudioEqualize_Player(player, freqs, gains, 3);
    NcSetAudioBackgroundIndex_Player(player, 0);
    NcSetAudioBackgroundFile_Player(player, f.music.toUtf8().constData());
    NcSetAudioBackgroundVolume_Player(player, 100);
    NcSetAudioBackgroundWeight_Player(player, 50);
    NcEndSettings_Player(player);
    NcSetAudioVolume_Player(player, 80);
}

// The chain the edit graph builds for applyAllEdits on this source at 1280x720: crop 1536x864 at
// (192, 108), a half turn, scaled into the frame, colour, the overlay at 10 % with alpha 200, the text
// as an ASS script of the picture's size, the subtitles; sound: the source at half, the music at half,
// volume 80 %, three octave-wide bands.
QString ffmpegChain(const Files& f, bool withSound = true)
{
    // The subtitle style on the 384x288 canvas a side-car srt file gets.
    const QString style = "FontName=DejaVu Sans,FontSize=18.000000,PrimaryColour=&H00FFFFFF,"
                          "SecondaryColour=&H00FFFFFF,OutlineColour=&H00000000,BackColour=&H7F000000,Bold=0,"
                          "Italic=0,Underline=0,StrikeOut=0,ScaleX=1.000000,ScaleY=1.000000,Spacing=0.000000,"
                          "BorderStyle=1,Outline=1.000000,Shadow=0.500000,Alignment=2,MarginL=19,MarginR=19,"
                          "MarginV=14";
    const QString fmt = "sample_fmts=fltp:sample_rates=48000:channel_layouts=stereo";
    const QString video = QString("[0:v]crop=w=1536:h=864:x=192:y=108:exact=1,setsar=sar=1,hflip,vflip,scale=w=1280:h=720,"
                   "setsar=sar=1,eq=brightness=0.039216:contrast=1.100000:saturation=1.200000,hue=h=20[v0];"
                   "movie=filename='%1',format=pix_fmts=rgba,colorchannelmixer=aa=0.784314[o];"
                   "[v0][o]overlay=x=128:y=72[v1];"
                   "[v1]ass=filename='%2',subtitles=filename='%3':force_style='%4',format=pix_fmts=yuv420p[v]")
        .arg(f.overlayA, f.textScript, f.subtitles, style);
    if (!withSound)
        return video;
    return video
        + QString(";[0:a]atrim=start=0,aresample=48000:async=1:first_pts=0,aformat=%1,volume=0.5[s];"
                   "amovie=filename='%2',aresample=48000,aformat=%1,asetpts=expr=N/SR/TB,volume=0.5[m];"
                   "[s][m]amix=inputs=2:duration=first:dropout_transition=0:normalize=0,volume=0.8,"
                   "equalizer=f=100:t=o:w=1:g=3,equalizer=f=1000:t=o:w=1:g=-4,equalizer=f=8000:t=o:w=1:g=2,"
                   "aformat=sample_fmts=s16:sample_rates=48000:channel_layouts=stereo[a]")
        .arg(fmt, f.music);
}

bool writeTextScript(const Files& f)
{
    // The text at (640, 576): 28 on the 288-line scale = 70 px, white, outline 1 and shadow 0.5 on that
    // scale.
    QFile ass(f.textScript);
    if (!ass.open(QIODevice::WriteOnly))
        return false;
    ass.write("[Script Info]\nScriptType: v4.00+\nPlayResX: 1280\nPlayResY: 720\nWrapStyle: 2\n"
              "ScaledBorderAndShadow: no\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, "
              "SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, "
              "Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
              "Style: T,DejaVu Sans,70,&H00FFFFFF,&H00FFFFFF,&H00000000,&H7F000000,0,0,0,0,100,100,0,0,1,2.5,1.25,"
              "7,0,0,0,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
              "Effect, Text\nDialogue: 0,0:00:00.00,9999:00:00.00,T,,0,0,0,,{\\pos(640,576)\\org(640,576)"
              "\\frz0}Preview text\n");
    return true;
}

struct PlayRun
{
    double cpu = 0, wall = 0;
    int pictures = 0;
};

PlayRun playAllEdits(const Files& f)
{
    PlayRun run;
    Recorder r;
    void* player = openPlayer(f.source, r);
    if (!player)
        return run;
    applyAllEdits(player, f);
    // The graphs are built before the clock starts.
    NcPause_Player(player);
    NcSeek_Player(player, 0);
    NcRefreshVideoFrame_Player(player);
    const int before = r.count.load();
    const double cpu0 = cpuSeconds();
    const Clock::time_point t0 = Clock::now();
    NcPlay_Player(player);
    while (!NcIsCompleted_Player(player))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    run.wall = msSince(t0, Clock::now()) / 1000;
    run.cpu = cpuSeconds() - cpu0;
    run.pictures = r.count.load() - before;
    releasePlayer(player);
    return run;
}

double pausedShowCpu(const Files& f, bool edits)
{
    Recorder r;
    void* player = openPlayer(f.source, r);
    if (!player)
        return -1;
    if (edits)
        applyAllEdits(player, f);
    NcPause_Player(player);
    NcSeek_Player(player, kMiddle);
    NcRefreshVideoFrame_Player(player);
    // Settle: the builder and the sound device start up before the clock runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int before = r.count.load();
    const double cpu0 = cpuSeconds();
    const Clock::time_point t0 = Clock::now();
    Clock::time_point tick = t0;
    for (int i = 0; i < 200; ++i) {
        NcShowVideoFrame_Player(player);
        tick += std::chrono::milliseconds(50);
        std::this_thread::sleep_until(tick);
    }
    const double wall = msSince(t0, Clock::now()) / 1000;
    const double percent = (cpuSeconds() - cpu0) / wall * 100;
    const int shown = r.count.load() - before;
    releasePlayer(player);
    std::printf("paused, Show every 50 ms for %.1f s%s: %d pictures, CPU %5.2f %% of one core  target <= 3 %%  "
                "%s\n",
        wall, edits ? " with every edit" : " without edits", shown, percent, verdict(percent, 3));
    return percent;
}

// The player's picture at 5 s with every edit against ffmpeg's picture of the same chain: a high PSNR
// says both ran the same chain, so their CPU times compare like for like.
void checkSameChain(const Files& f, const QString& folder)
{
    Recorder r;
    void* player = openPlayer(f.source, r);
    if (!player)
        return;
    applyAllEdits(player, f);
    NcPause_Player(player);
    NcSeek_Player(player, kMiddle);
    NcRefreshVideoFrame_Player(player);
    unsigned char* bmp = NcCaptureVideoImage_Player(player, 0, 0, 0);
    const QString ours = folder + "/check_player.bmp";
    const QString theirs = folder + "/check_ffmpeg.png";
    QFile out(ours);
    const bool saved = bmp && out.open(QIODevice::WriteOnly)
        && out.write(reinterpret_cast<const char*>(bmp), qFromLittleEndian<quint32>(bmp + 2)) > 0;
    out.close();
    NcFreeVideoImage_Player(player, bmp);
    releasePlayer(player);
    if (!saved
        || !ffmpeg({ "-i", f.source, "-filter_complex", ffmpegChain(f, false), "-map", "[v]", "-ss", "5", "-frames:v",
            "1", theirs })) {
        std::printf("  same-chain check: no pictures to compare\n");
        return;
    }
    QProcess psnr;
    psnr.start("ffmpeg", { "-nostdin", "-i", ours, "-i", theirs, "-lavfi", "[0:v]format=yuv420p[a];[1:v]format=yuv420p[b];[a][b]psnr", "-f", "null", "-" });
    psnr.waitForFinished(-1);
    const QString log = QString::fromUtf8(psnr.readAllStandardError());
    const int at = log.lastIndexOf("average:");
    // The pictures stay for a look only in a work folder given on the command line.
    std::printf("  same-chain check at 5 s: PSNR %s dB (player %s, ffmpeg %s in the work folder)\n",
        at < 0 ? "?" : qPrintable(log.mid(at + 8).section(' ', 0, 0)), qPrintable(QFileInfo(ours).fileName()),
        qPrintable(QFileInfo(theirs).fileName()));
}

// The frame count of ffmpeg's last progress report.
int progressFrames(const QString& path)
{
    QFile file(path);
    int frames = -1;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("frame="))
                frames = line.mid(6).trimmed().toInt();
        }
    }
    return frames;
}

void compareCpu(const Files& f, const QString& folder, int runs)
{
    // Each player run first, then ffmpeg on as many pictures as the player produced; the next pair
    // follows right after, so both sides of a pair meet the same machine load.
    QList<BenchCost> ours, theirs;
    std::vector<double> ratios;
    std::vector<int> produced, processed;
    const QString progress = folder + "/progress.txt";
    for (int i = 0; i < runs; ++i) {
        const PlayRun run = playAllEdits(f);
        BenchCost player;
        player.wall = run.wall;
        player.cpu = run.cpu;
        ours << player;
        produced.push_back(run.pictures);
        // Keeps picture n when the running count n * kept / total steps up at it: `kept` of them,
        // evenly spread, each decoded.
        const QString select = QStringLiteral("[0:v]select='gt(floor((n+1)*%1/%2),floor(n*%1/%2))',")
                                   .arg(run.pictures)
                                   .arg(kSourcePictures);
        QString chain = ffmpegChain(f);
        chain.replace(QStringLiteral("[0:v]crop="), select + QStringLiteral("crop="));
        QFile::remove(progress);
        const BenchCost ff = BenchCost::measureFfmpeg(
            { "-progress", progress, "-i", f.source, "-filter_complex", chain, "-map", "[v]", "-map", "[a]", "-f", "null", "-" });
        theirs << ff;
        processed.push_back(progressFrames(progress));
        ratios.push_back(ff.workCpu > 0 ? run.cpu / ff.workCpu : 0);
        std::printf("  run %d: player produced %d of %d pictures (decoding all %d), ffmpeg put %d of %d through "
                    "the chain (decoding all %d)%s\n",
            i + 1, run.pictures, kSourcePictures, kSourcePictures, processed.back(), kSourcePictures,
            kSourcePictures, processed.back() == run.pictures ? "" : "  UNEQUAL WORK");
    }
    BenchCost::reportPaired("every edit, play to end on equal work", ours, theirs);
    const double ratio = percentile(ratios, 0.5);
    std::printf("  CPU ratio player / ffmpeg's -benchmark work, equal pictures: x%.2f (runs x%.2f .. x%.2f)  target <= 1.20  %s\n",
        ratio, percentile(ratios, 0.0), percentile(ratios, 1.0), verdict(ratio, 1.2));
    const bool equal = std::equal(produced.begin(), produced.end(), processed.begin(), processed.end());
    std::printf("  pictures: player %s, ffmpeg %s: %s\n",
        qPrintable(countsOf(produced)), qPrintable(countsOf(processed)), equal ? "equal work" : "UNEQUAL");
    checkSameChain(f, folder);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString given = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir temp;
    const QString folder = given.isEmpty() ? temp.path() : given;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    const QString parts = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("123");
    QDir().mkpath(folder);
    Files f;
    if (!makeFiles(folder, f) || !writeTextScript(f)) {
        std::fprintf(stderr, "cannot make the bench's files in %s with ffmpeg\n", qPrintable(folder));
        return 1;
    }
    NcSetGlobalFlags_Global(1, 1);
    const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    NcSetVideoFrameFormats_Global(formats, 2);
    std::printf("source: %s (10 s, 1920x1080, 30 fps, AAC stereo), processed at %ux%u\n", qPrintable(f.source),
        kOutWidth, kOutHeight);

    if (parts.contains('1')) {
        pausedLatency(f);
        playingLatency(f);
    }
    if (parts.contains('2'))
        compareCpu(f, folder, runs);
    if (parts.contains('3')) {
        pausedShowCpu(f, true);
        pausedShowCpu(f, false);
    }
    if (parts.contains('4')) {
        overlayExtremes(f, 160, 120, runs);
        overlayExtremes(f, kOutWidth, kOutHeight, runs);
    }
    return 0;
}

