// Importing 20 copies of a fixture with MainWindow::addImportFile: the time until the 20th file is
// listed (probed, given its row picture, opened and started in the player, given its row and time line;
// the import ends right after it), then until the time line has the last file's ten pictures too, which
// is the import's whole work; and the GUI thread's longest stall meanwhile, measured as the worst lateness
// of a 10 ms timer. The window is shown, and the media library loaded, before the first run, as when a
// user opens files in a window that has been up a moment (the program's start is bench_startup's).
// The reference does the same media work in this same process, where FFmpeg is loaded once as our
// library is. For each file, as the import does: one open and probe (what ffprobe -show_format
// -show_streams reads) with the first picture decoded, for the item and its row picture; and a player's
// start, since each file the import opens in the player starts playing at once: a second open and probe,
// the picture and sound decoders opened, and what a player decodes before its clock starts (the first
// 0.3 s of sound and the pictures read with it, two at least). And, added for the time line's pictures,
// which the import makes for the file it ends on: the last file opened once more and its ten pictures
// spread over it decoded. What the import spends beyond that is the window's (rows, time line, drawing,
// the sound device). Also shown, for what it was before: 20 ffprobe runs of the same files, which pay 20
// process starts. The sides run in alternating order. Printed: medians with the range over the runs, the
// stall's median beside its worst run (and in which turn that was), then the paired ratios, taken to the
// end of the import's whole work. Target: a stall of at most 150 ms. Run it under xvfb-run. On a loaded
// machine the lateness also counts time the GUI thread waited for a processor; the thread's own
// processor time between two ticks is printed beside it as the work part of the stall.
#include "BenchCost.h"
#include "BenchHome.h"
#include "BenchStats.h"
#include "MainWindow.h"
#include "QVideoCutManageDlg.h"
#include "ThumbnailStrip.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int kFiles = 20;
const int kRuns = 5;

struct ImportRun
{
    double listed = 0; // seconds until the 20th file was listed
    double pictured = 0; // seconds until the time line had its ten pictures too
    double stall = 0; // worst lateness of the 10 ms timer, seconds
    // The first tick's lateness: the turn that starts the import (the progress dialog opened); and the
    // worst one after it, the files' turns (the first file's turn lets go of the previous list and
    // player).
    double firstStall = 0;
    double filesStall = 0;
    double busy = 0; // most processor time the GUI thread used between two ticks, seconds
};

double threadCpu()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs the event loop until done() holds, for 10 s at most, asleep between events (the processor time
// of the run is measured: a loop that polls would add its own).
void waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer limit;
    limit.start();
    QTimer wake;
    wake.start(50);
    while (!done() && limit.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

ImportRun importOnce(MainWindow& window, const QStringList& paths)
{
    ImportRun run;
    // The generations of the time line's pictures as they reach the GUI thread: those of the source the
    // import ends on count.
    QVideoCutManageDlg* list = window.m_videoItemDlg;
    QList<int> generations;
    QObject receiver;
    QObject::connect(list, &QVideoCutManageDlg::seedLineImage, &receiver,
        [&](const QImage&, int generation) { generations << generation; });
    const auto pictures = [&] { return generations.count(int(list->getFileID())); };
    QElapsedTimer clock;
    QElapsedTimer tick;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    double cpu = threadCpu();
    bool first = true;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const double late = tick.nsecsElapsed() / 1e9 - 0.010;
        run.stall = std::max(run.stall, late);
        if (first)
            run.firstStall = late;
        else
            run.filesStall = std::max(run.filesStall, late);
        first = false;
        tick.restart();
        const double now = threadCpu();
        run.busy = std::max(run.busy, now - cpu);
        cpu = now;
    });
    tick.start();
    cpu = threadCpu();
    timer.start();
    clock.start();
    // Returns once the import has ended: its dialog closes after the last file is listed.
    window.addImportFile(paths);
    waitUntil([&] { return !window.isImporting(); });
    run.listed = clock.nsecsElapsed() / 1e9;
    timer.stop();
    waitUntil([&] { return pictures() >= ThumbnailStrip::kSlots; });
    run.pictured = clock.nsecsElapsed() / 1e9;
    if (pictures() < ThumbnailStrip::kSlots)
        std::fprintf(stderr, "only %d of %d time line pictures\n", pictures(), ThumbnailStrip::kSlots);
    const int count = YwVideoConvertManager::getConvertManagerObject(nullptr)->GetItemCount();
    if (count != kFiles)
        std::fprintf(stderr, "only %d of %d files listed\n", count, kFiles);
    // The last file plays on: stopped, so that its decoding does not slow the ffprobe runs.
    emit window.emitStopPlay();
    QApplication::processEvents();
    return run;
}

double ffprobeAll(const QStringList& paths)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString& path : paths) {
        QProcess probe;
        probe.start("ffprobe", { "-v", "error", "-show_format", "-show_streams", path });
        probe.waitForFinished(-1);
        probe.readAllStandardOutput();
    }
    return clock.nsecsElapsed() / 1e9;
}

// The picture shown at a time (in the stream's time base): the file's first, or after a seek to the key
// frame before the time.
bool decodePicture(AVFormatContext* format, int video, AVCodecContext* decoder, AVPacket* packet,
    AVFrame* frame, int64_t target)
{
    if (target > 0) {
        if (av_seek_frame(format, video, target, AVSEEK_FLAG_BACKWARD) < 0)
            return false;
        avcodec_flush_buffers(decoder);
    }
    bool sent = true;
    while (sent) {
        const int read = av_read_frame(format, packet);
        if (read >= 0 && packet->stream_index != video) {
            av_packet_unref(packet);
            continue;
        }
        sent = read >= 0;
        avcodec_send_packet(decoder, sent ? packet : nullptr); // a null packet drains at the end
        av_packet_unref(packet);
        while (avcodec_receive_frame(decoder, frame) >= 0) {
            if (target <= 0 || frame->best_effort_timestamp == AV_NOPTS_VALUE
                || frame->best_effort_timestamp + frame->pkt_duration > target)
                return true;
        }
    }
    return false;
}

// One file opened and probed by FFmpeg's libraries, and its pictures decoded at each of the times asked
// for, as fractions of its duration: none, its first picture, or more.
bool openWithFfmpeg(const QString& path, const std::vector<double>& fractions)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    const AVCodec* codec = nullptr;
    const int video = avformat_find_stream_info(format, nullptr) < 0
        ? -1
        : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* decoder = video >= 0 && !fractions.empty() ? avcodec_alloc_context3(codec) : nullptr;
    bool pictured = fractions.empty() && video >= 0;
    if (decoder && avcodec_parameters_to_context(decoder, format->streams[video]->codecpar) >= 0
        && avcodec_open2(decoder, codec, nullptr) >= 0) {
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        const AVStream* stream = format->streams[video];
        const int64_t duration = stream->duration != AV_NOPTS_VALUE
            ? stream->duration
            : av_rescale_q(format->duration, AV_TIME_BASE_Q, stream->time_base);
        const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        pictured = true;
        for (const double fraction : fractions) {
            const int64_t target = fraction > 0 ? start + int64_t(double(duration) * fraction) : 0;
            pictured = decodePicture(format, video, decoder, packet, frame, target) && pictured;
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return pictured;
}

// A player's start, as the import's player makes it for each file it is handed (playback starts at
// once): the file opened and probed, its picture and sound decoders opened, and what a player decodes
// before its clock starts: the first 0.3 s of sound and the pictures read with it, two at least.
bool startPlayingWithFfmpeg(const QString& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    if (avformat_find_stream_info(format, nullptr) < 0) {
        avformat_close_input(&format);
        return false;
    }
    const AVCodec* codecs[2] = {};
    const int streams[2] = { av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codecs[0], 0),
        av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codecs[1], 0) };
    AVCodecContext* decoders[2] = {};
    for (int i = 0; i < 2; ++i) {
        if (streams[i] < 0)
            continue;
        decoders[i] = avcodec_alloc_context3(codecs[i]);
        if (avcodec_parameters_to_context(decoders[i], format->streams[streams[i]]->codecpar) < 0
            || avcodec_open2(decoders[i], codecs[i], nullptr) < 0)
            avcodec_free_context(&decoders[i]);
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int pictures = 0;
    int64_t soundUs = 0;
    while ((decoders[0] && pictures < 2) || (decoders[1] && soundUs < 300000)) {
        if (av_read_frame(format, packet) < 0)
            break;
        const int i = packet->stream_index == streams[0] ? 0 : packet->stream_index == streams[1] ? 1 : -1;
        if (i >= 0 && decoders[i] && avcodec_send_packet(decoders[i], packet) >= 0) {
            while (avcodec_receive_frame(decoders[i], frame) >= 0) {
                if (i == 0)
                    ++pictures;
                else
                    soundUs += int64_t(frame->nb_samples) * 1000000 / std::max(frame->sample_rate, 1);
            }
        }
        av_packet_unref(packet);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    for (AVCodecContext*& decoder : decoders)
        avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return pictures > 0;
}

// The media work of the import done by FFmpeg's libraries in this process: for each file, as the import
// does, an open and probe with the first picture (the item and its row's picture), and a player's start
// (the player's own open, its first picture and what it decodes ahead); and for the last file, the one
// the import ends on, an open and the time line's ten pictures spread over it.
bool importWithFfmpeg(const QStringList& paths)
{
    bool ok = true;
    for (const QString& path : paths)
        ok = openWithFfmpeg(path, { 0.0 }) && startPlayingWithFfmpeg(path) && ok;
    std::vector<double> strip;
    for (int i = 0; i < ThumbnailStrip::kSlots; ++i)
        strip.push_back(double(i) / ThumbnailStrip::kSlots);
    return openWithFfmpeg(paths.last(), strip) && ok;
}

using BenchStats::maximum;
using BenchStats::median;

// "median (min-max)" with the values scaled.
QByteArray spread(const std::vector<double>& values, double scale, const char* format)
{
    const BenchStats::Spread s = BenchStats::spreadOf(values);
    return QStringLiteral("%1 (%2-%3)")
        .arg(QString::asprintf(format, s.median * scale), QString::asprintf(format, s.min * scale),
            QString::asprintf(format, s.max * scale))
        .toLatin1();
}

} // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    qputenv("SDL_AUDIODRIVER", qgetenv("SDL_AUDIODRIVER").isEmpty() ? "dummy" : qgetenv("SDL_AUDIODRIVER"));
    // On an X display, as the program runs: offscreen the player's surface has no OpenGL and draws
    // nothing, which would leave out the drawing's share of the work.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X display: run it under xvfb-run\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);

    const QString source = QStringLiteral(BENCH_FIXTURES "/h264_aac.mp4");
    QTemporaryDir files;
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        const QString path = files.path() + QStringLiteral("/copy%1.mp4").arg(i, 2, 10, QLatin1Char('0'));
        if (!QFile::copy(source, path)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
            return 1;
        }
        paths << path;
    }

    MainWindow window;
    window.show();
    // The import is timed in a window that has been up a moment, as a user's is: painted, with the
    // media library loaded by then (the program's start is bench_startup's).
    waitUntil([&] { return window.encodeRecordReady(); });
    window.setGlobalFunction();
    QApplication::processEvents();

    ffprobeAll(paths); // warms the file cache for every side
    std::vector<double> listed, pictured, stalls, firstStalls, filesStalls, busy, probes, references, ratios;
    QList<BenchCost> ours, reference, eachProbe;
    for (int run = 0; run < kRuns; ++run) {
        const QList<std::function<void()>> steps {
            [&] {
                ImportRun r;
                BenchCost c = BenchCost::measure(false, [&] {
                    r = importOnce(window, paths);
                    return true;
                });
                c.wall = r.pictured;
                ours << c;
                listed.push_back(r.listed);
                pictured.push_back(r.pictured);
                stalls.push_back(r.stall);
                firstStalls.push_back(r.firstStall);
                filesStalls.push_back(r.filesStall);
                busy.push_back(r.busy);
            },
            [&] {
                reference << BenchCost::measure(false, [&] { return importWithFfmpeg(paths); });
                references.push_back(reference.back().wall);
            },
            [&] {
                eachProbe << BenchCost::measure(true, [&] {
                    probes.push_back(ffprobeAll(paths));
                    return true;
                });
            },
        };
        // Each run starts with the next side.
        for (int i = 0; i < steps.size(); ++i)
            steps[(i + run) % steps.size()]();
        ratios.push_back(pictured.back() / references.back());
    }
    const auto worst = size_t(std::max_element(stalls.begin(), stalls.end()) - stalls.begin());
    std::printf(
        "import of %d files (h264_aac.mp4, 10 s 320x240), median (min-max) of %d runs:\n", kFiles, kRuns);
    std::printf("  20th file listed after          %s s\n", spread(listed, 1, "%.3f").constData());
    std::printf("  and the time line's 10 pictures %s s\n", spread(pictured, 1, "%.3f").constData());
    std::printf("  FFmpeg in this process          %s s (the same media work: each file opened and probed "
                "with its first picture, and started as a player plays it; the last file's ten time line "
                "pictures)\n",
        spread(references, 1, "%.3f").constData());
    std::printf("  ratio, equal work in-process    %sx\n", spread(ratios, 1, "%.2f").constData());
    std::printf("  20 ffprobe processes            %s s (20 process starts included)\n",
        spread(probes, 1, "%.3f").constData());
    std::printf(
        "  worst GUI stall of a run        median %.1f ms, worst run %.1f ms (run %zu: first turn %.1f, "
        "files' turns %.1f)  (target <= 150 ms)\n",
        median(stalls) * 1000, stalls[worst] * 1000, worst + 1, firstStalls[worst] * 1000,
        filesStalls[worst] * 1000);
    std::printf("  of which GUI thread busy        median %.1f ms, worst run %.1f ms\n", median(busy) * 1000,
        maximum(busy) * 1000);
    std::printf("    the import's first turn       median %.1f ms, worst run %.1f ms (the progress dialog "
                "opened)\n",
        median(firstStalls) * 1000, maximum(firstStalls) * 1000);
    std::printf("    the files' turns              median %.1f ms, worst run %.1f ms (the first lets go of "
                "the previous list and player)\n",
        median(filesStalls) * 1000, maximum(filesStalls) * 1000);
    BenchCost::reportPaired(
        "import against FFmpeg's libraries on the same files in this process", ours, reference, "FFmpeg");
    BenchCost::reportPaired(
        "import against 20 ffprobe processes (20 process starts included)", ours, eachProbe, "ffprobe");
    return 0;
}
