// Dragging the user's overlay in the edit window's preview, through the program's own code: the preview
// controller, two picture windows and the box frames wired as the preview panel wires them, on a 10 s
// 1080p30 H.264/AAC source played at a 1920x1080 output with every edit on (crop, colour, three overlay
// slots with pictures and text, subtitle file, volume, equaliser, music).
// 1. one drag step: a mouse move sent to the overlay frame until its handler returns (the step, the
//    player's refresh of the edited picture and the measuring of the boxes included), median and p95 over
//    many steps of a move drag and of a resize drag, and the process CPU per step (which, unlike the
//    wall time, does not grow when other work shares the machine);
// 2. the preview paused with every edit for 10 s, as the window leaves it: process CPU as % of one core
//    (the controller re-shows the picture every 50 ms; both windows draw it).
// Each figure is printed with its target and PASS or over.
//
// Usage: bench_preview_drag [work folder] [steps]   (default: a temporary folder, removed at the end; a
//   given folder keeps the generated files for the next run; 200 steps)
// Run it under xvfb-run (the windows draw with OpenGL), with SDL_AUDIODRIVER=dummy where there is no
// sound device.

#include "BenchCost.h"
#include "NorvaCodec.h"
#include "QMediaBorderFrame.h"
#include "QMediaElementWindow.h"
#include "VEEditConfig.h"
#include "YWPlayerManager.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * (v.size() - 1) + 0.5))];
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
    QString source, effect, frame, logo, music, subtitles;
};

bool makeFiles(const QString& folder, Files& f)
{
    QDir().mkpath(folder);
    f.source = folder + "/source_1080p.mp4";
    f.effect = folder + "/effect.png";
    f.frame = folder + "/frame.png";
    f.logo = folder + "/logo.png";
    f.music = folder + "/music.m4a";
    f.subtitles = folder + "/subtitles.srt";
    if (!QFileInfo::exists(f.source)
        && !ffmpeg({ "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=10", "-f", "lavfi", "-i",
            "sine=frequency=440:sample_rate=48000:duration=10", "-c:v", "libx264", "-preset", "veryfast", "-g",
            "30", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", "-ac", "2", f.source }))
        return false;
    if (!QFileInfo::exists(f.effect)
        && !ffmpeg({ "-f", "lavfi", "-i", "testsrc2=size=1920x1080,format=rgba,colorchannelmixer=aa=0.3", "-frames:v",
            "1", f.effect }))
        return false;
    if (!QFileInfo::exists(f.frame)
        && !ffmpeg({ "-f", "lavfi", "-i", "color=c=white@0.0:size=1920x1080,format=rgba,drawbox=t=40:c=gold",
            "-frames:v", "1", f.frame }))
        return false;
    if (!QFileInfo::exists(f.logo)
        && !ffmpeg({ "-f", "lavfi", "-i", "smptebars=size=320x180,format=rgba", "-frames:v", "1", f.logo }))
        return false;
    if (!QFileInfo::exists(f.music)
        && !ffmpeg({ "-f", "lavfi", "-i", "sine=frequency=660:sample_rate=48000:duration=10", "-ac", "2", "-c:a",
            "aac", f.music }))
        return false;
    QFile srt(f.subtitles);
    if (!srt.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < 10; ++i)
        srt.write(QString("%1\n00:00:%2,000 --> 00:00:%3,000\nLine number %1 of the subtitles\n\n")
                      .arg(i + 1)
                      .arg(i, 2, 10, QChar('0'))
                      .arg(i + 1, 2, 10, QChar('0'))
                      .toUtf8());
    return true;
}

// The preview panel's arrangement: source and preview window side by side, a box frame over each.
struct Preview
{
    QWidget host;
    QMediaElementWindow* source = new QMediaElementWindow(&host);
    QMediaElementWindow* preview = new QMediaElementWindow(&host);
    QMediaBorderFrame* cropFrame = new QMediaBorderFrame(&host);
    QMediaBorderFrame* overlayFrame = new QMediaBorderFrame(&host);
    YWPlayerManager* manager = new YWPlayerManager;

    Preview()
    {
        host.resize(980, 270);
        source->setGeometry(0, 0, 480, 270);
        preview->setGeometry(500, 0, 480, 270);
        cropFrame->setGeometry(source->geometry());
        overlayFrame->setGeometry(preview->geometry());
        QObject::connect(cropFrame, &QMediaBorderFrame::emitMousePressEvent, manager, &YWPlayerManager::mousePressEvent);
        QObject::connect(cropFrame, &QMediaBorderFrame::emitMouseMoveEvent, manager, &YWPlayerManager::mouseMoveEvent);
        QObject::connect(
            cropFrame, &QMediaBorderFrame::emitMouseReleaseEvent, manager, &YWPlayerManager::mouseReleaseEvent);
        QObject::connect(overlayFrame, &QMediaBorderFrame::emitMousePressEvent, manager,
            &YWPlayerManager::mouseWatermarkPressEvent);
        QObject::connect(overlayFrame, &QMediaBorderFrame::emitMouseMoveEvent, manager,
            &YWPlayerManager::mouseWatermarkMoveEvent);
        QObject::connect(overlayFrame, &QMediaBorderFrame::emitMouseReleaseEvent, manager,
            &YWPlayerManager::mouseWatermarkReleaseEvent);
        host.show();
    }

    ~Preview() { delete manager; }
};

void applyAllEdits(YWPlayerManager& m, const Files& f)
{
    VECropSettings crop;
    crop.cropX = 0.05;
    crop.cropY = 0.05;
    crop.cropWidth = 0.9;
    crop.cropHeight = 0.9;
    m.setCropSettings(crop);
    VEVideoEffectSettings colour;
    colour.brightness = 10;
    colour.saturation = 120;
    colour.contrast = 110;
    colour.hue = 15;
    m.setVideoEffectSettings(colour);
    m.setAudioEffectSettings(VEAudioEffectSetting { 80, 100, 100 });
    const double frequencies[] = { 60, 250, 1000, 4000, 12000 };
    const double gains[] = { 3, -2, 1, 2, -1 };
    VEEqualizeSettings equalizer;
    equalizer.setBands(frequencies, gains, 5);
    m.setEqualizeSettings(equalizer);
    VEAudioBackgroundSettings music;
    music.file = f.music.toStdString();
    m.setAudioBackgroundSettingsSource(music, 0);
    VEWatermarkSettings effect;
    effect.image.file = f.effect.toStdString();
    effect.image.border = 0;
    effect.text.border = 0;
    m.setWatermarkSettingsSource(effect, 1);
    VEWatermarkSettings frame;
    frame.image.file = f.frame.toStdString();
    frame.image.border = 0;
    frame.text.text = "Frame pack";
    frame.text.posX = 0.7;
    frame.text.posY = 0.9;
    frame.text.border = 0;
    m.setWatermarkSettingsSource(frame, 2);
    VEProgramValueInfo program;
    program.subtlType = -3;
    program.subtitleFile = f.subtitles.toStdString();
    m.setProgramValueInfo(program);
    m.setSubtitleSettings(VESubtitleSettings());
    VEWatermarkSettings watermark;
    watermark.text.text = "Drag me around";
    watermark.text.size = 40;
    watermark.text.posX = 0.3;
    watermark.text.posY = 0.4;
    watermark.image.file = f.logo.toStdString();
    watermark.image.posX = 0.05;
    watermark.image.posY = 0.05;
    m.setCurrentWatermarkSettings(watermark, 0, true);
}

void send(QWidget* frame, QEvent::Type type, const QPoint& at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, frame->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
        buttons, Qt::NoModifier);
    QApplication::sendEvent(frame, &event);
}

// Runs the event loop (blocking in it, as the program does) for ms milliseconds.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One drag of the text box: press at `from`, then `steps` moves back and forth by `travel`, each timed
// from the event to the handler's return.
std::vector<double> drag(Preview& p, const QPoint& from, const QPoint& travel, int steps)
{
    std::vector<double> ms;
    send(p.overlayFrame, QEvent::MouseButtonPress, from);
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + travel * ((i % 10) < 5 ? (i % 5) : 5 - (i % 5)) / 5;
        const Clock::time_point t0 = Clock::now();
        send(p.overlayFrame, QEvent::MouseMove, at);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        // The windows take the pictures between moves, as between a user's mouse events.
        QApplication::processEvents();
    }
    send(p.overlayFrame, QEvent::MouseButtonRelease, from);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 && argv[1][0] ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const int steps = argc > 2 ? std::max(10, atoi(argv[2])) : 200;
    const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    NcSetGlobalFlags_Global(1, 1);
    NcSetVideoFrameFormats_Global(formats, 2);
    Files f;
    if (!makeFiles(folder, f)) {
        std::fprintf(stderr, "could not make the source files in %s\n", qPrintable(folder));
        return 1;
    }
    Preview p;
    p.manager->setMediaOriginalWindow(p.source);
    p.manager->setMediaPreviewWindow(p.preview);
    VEEditConfig config;
    config.outputWidth = 1920;
    config.outputHeight = 1080;
    if (!p.manager->setPlayFile(f.source, config, 3)) {
        std::fprintf(stderr, "could not open %s\n", qPrintable(f.source));
        return 1;
    }
    p.manager->resizeVideoWindow();
    p.manager->progressValueChange(0.5);
    applyAllEdits(*p.manager, f);
    settle(500);

    VEWatermarkSettings current;
    int slot = 0;
    p.manager->getCurrentWatermarkSettings(current, slot);
    const QRect element = p.preview->getVideoElementRect();
    const auto toPixels = [&](double x, double y) {
        return QPoint(int(x * element.width() + element.left()), int(y * element.height() + element.top()));
    };
    const QPoint centre = toPixels(current.text.posX + current.text.boxWidth / 2, current.text.posY + current.text.boxHeight / 2);
    const QPoint rightEdge = toPixels(current.text.posX + current.text.boxWidth, current.text.posY + current.text.boxHeight / 2);
    if (current.text.boxWidth <= 0.01) {
        std::fprintf(stderr, "the text box was not measured\n");
        return 1;
    }

    // Process CPU per step too: it does not grow with other work on the machine, the wall time does.
    const double dragCpu0 = cpuSeconds();
    std::vector<double> moves = drag(p, centre, QPoint(60, 30), steps);
    p.manager->getCurrentWatermarkSettings(current, slot);
    std::vector<double> resizes = drag(p, rightEdge - QPoint(1, 0), QPoint(80, 0), steps);
    const double cpuPerStep = (cpuSeconds() - dragCpu0) * 1000 / (2.0 * steps);
    std::vector<double> all = moves;
    all.insert(all.end(), resizes.begin(), resizes.end());
    const double median = percentile(all, 0.5);
    std::printf("overlay drag step, 1080p source at 1920x1080 with every edit, %zu steps: median %.1f ms, p95 %.1f ms "
                "(move %.1f, resize %.1f)  target median <= 40 ms  %s\n",
        all.size(), median, percentile(all, 0.95), percentile(moves, 0.5), percentile(resizes, 0.5),
        verdict(median, 40));
    std::printf("  process CPU per drag step (all threads, the windows' drawing included): %.1f ms\n", cpuPerStep);

    // Paused with every edit, as the window leaves it between the user's changes.
    settle(500);
    const double cpu0 = cpuSeconds();
    const Clock::time_point t0 = Clock::now();
    settle(10000);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const double percent = (cpuSeconds() - cpu0) / wall * 100;
    std::printf("preview paused with every edit for %.1f s: CPU %.2f %% of one core  target <= 5 %%  %s\n", wall,
        percent, verdict(percent, 5));
    return 0;
}
