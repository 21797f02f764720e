// The thumbnail the Watermark tab makes when an image is picked (probe through the media library, first
// picture, scaled to 50 pixels), for a 24-megapixel JPEG (6000 x 4000), timed as the tab runs it on the
// GUI thread; against `ffmpeg -i F -vf scale=-2:50 -frames:v 1` for reference. The target is under
// 150 ms per pick; above it the work would have to leave the GUI thread.
//
// Usage: bench_watermark_thumb [runs]   (default 5)

#include "BenchCost.h"
#include "NorvaCodec.h"
#include "PickedPicture.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    static const int formats[] = { 0, 30 };
    NcSetGlobalFlags_Global(1, 1);
    NcSetVideoFrameFormats_Global(formats, 2);

    QTemporaryDir work;
    const QString jpeg = work.filePath("big.jpg");
    if (!BenchCost::runTool("ffmpeg",
            { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=6000x4000", "-frames:v", "1",
                "-q:v", "3", jpeg })) {
        std::fprintf(stderr, "could not make the 24-megapixel JPEG\n");
        return 1;
    }

    QList<BenchCost> ours;
    QList<BenchCost> tool;
    QList<double> walls;
    bool usable = true;
    BenchCost::alternate(
        runs, ours,
        [&] {
            const BenchCost c = BenchCost::measure(false, [&] {
                const PickedPicture picture(jpeg);
                usable = usable && picture.isUsable() && picture.thumbnail().height() == 50;
                return picture.isUsable();
            });
            walls << c.wall;
            return c;
        },
        tool,
        [&] {
            return BenchCost::measureFfmpeg(
                { "-i", jpeg, "-vf", "scale=-2:50", "-frames:v", "1", work.filePath("thumb.png") });
        });
    std::sort(walls.begin(), walls.end());
    BenchCost::reportPaired("watermark thumbnail 6000x4000 JPEG", ours, tool);
    const double median = walls.at(walls.size() / 2);
    std::printf("GUI-thread pick: best %.1f ms, median %.1f ms (target < 150 ms): %s%s\n",
        BenchCost::best(ours).wall * 1e3, median * 1e3, median < 0.150 ? "met" : "MISSED",
        usable ? "" : " (thumbnail not made)");
    return usable ? 0 : 1;
}
