// (1) Building the Adjust and Effect tabs (the Effect tab reads the shipped effect and frame packs and
// makes a tile per pack) and showing each once, median of 15 rounds after a first cold one.
// (2) From a press on the brightness slider to the next processed preview picture, on a paused 1080p
// source previewed at 1280x720, median of 20 changes. Targets: (1) under 150 ms, (2) under 100 ms.
//
// Usage: QT_QPA_PLATFORM=offscreen bench_edit_panels [work folder]   (default: a temporary folder for the
//   source, removed at the end; a given folder keeps it for the next run)

#include "BenchHome.h"
#include "BenchSource.h"
#include "BenchStats.h"
#include "EditPreviewSink.h"
#include "NorvaCodec.h"
#include "QAdjustOperationForm.h"
#include "QEffectOperationForm.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseSlider.h"
#include "YWPlayerClass.h"
#include "YWPlayerManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

using BenchStats::median;

std::atomic<int> g_pictures { 0 };

unsigned countPicture(void*, void*)
{
    ++g_pictures;
    return 0;
}

double buildAndShow(QVideoEditingSettings& model)
{
    QElapsedTimer t;
    t.start();
    {
        QAdjustOperationForm adjust;
        QEffectOperationForm effect;
        adjust.setEditSettings(&model);
        effect.setEditSettings(&model);
        adjust.resize(843, 143);
        effect.resize(965, 281);
        adjust.show();
        effect.show();
        QApplication::processEvents();
        adjust.grab(); // painted once
        effect.grab();
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    BenchHome home;
    QApplication app(argc, argv);
    static const int yuv = NC_FRAME_FORMAT_YUV420P;
    NcSetGlobalFlags_Global(1, 1);
    NcSetVideoFrameFormats_Global(&yuv, 1);

    // (1)
    QVideoEditingSettings plain;
    const double cold = buildAndShow(plain);
    std::vector<double> builds;
    for (int i = 0; i < 15; ++i)
        builds.push_back(buildAndShow(plain));
    std::printf(
        "build and show both tabs: first %.1f ms, median %.1f ms (target < 150 ms)\n", cold, median(builds));

    // (2)
    QTemporaryDir temp;
    const QString work = argc > 1 && argv[1][0] ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(work);
    const QString source = BenchSource::make1080p(work, 10);
    if (source.isEmpty()) {
        std::printf("no 1080p source (ffmpeg failed)\n");
        return 1;
    }
    YWPlayerManager manager;
    QVideoEditingSettings model;
    new EditPreviewSink(&model, &manager, &model);
    VEEditConfig config;
    config.outputWidth = 1280;
    config.outputHeight = 720;
    if (!manager.setPlayFile(source, config, 3)) {
        std::printf("cannot open %s\n", qPrintable(source));
        return 1;
    }
    model.setEditConfig(config);
    manager.getPlayerClass()->SetVideoFrameHandle_Player(&countPicture, nullptr);
    manager.getPlayerClass()->Seek_Player(5000000);
    QEffectOperationForm effect;
    effect.setEditSettings(&model);
    effect.resize(965, 281);
    effect.show();
    QApplication::processEvents();
    auto* slider = effect.findChild<QYWBaseSlider*>(QStringLiteral("m_sliderBrightness"));
    const QRect track = slider->trackRect();
    std::vector<double> changes;
    for (int i = 0; i < 20; ++i) {
        const double fraction = (i % 2 ? 0.2 : 0.7) + 0.01 * i; // a different value every time
        const int before = g_pictures;
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(slider, Qt::LeftButton, {},
            QPoint(track.left() + int(fraction * track.width()), track.center().y()));
        while (g_pictures == before && t.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        changes.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("brightness slider to the next preview picture (1080p paused, previewed at 1280x720): "
                "median %.1f ms, max %.1f ms (target < 100 ms)\n",
        median(changes), *std::max_element(changes.begin(), changes.end()));
    return 0;
}
