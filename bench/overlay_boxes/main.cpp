// Each round changes the watermark's text (and moves its image), then measures the slot's boxes, and
// separately builds the video graph with the same settings on a 1280 x 720 picture, as the player does
// for that change. Prints the median and 95th percentile of both and their ratio, plus a cached answer.
//
// Usage: bench_overlay_boxes [overlay picture] [rounds]   (default: no image, 100 rounds)

#include "NcEditGraph.h"
#include "NcOverlayBoxes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}
} // namespace

int main(int argc, char** argv)
{
    const std::string picture = argc > 1 ? argv[1] : "";
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 100;
    const int width = 1280, height = 720;
    NcEditSettings s;
    s.watermarks.resize(3);
    NcEditSettings::Watermark& wm = s.watermarks[0];
    wm.text.style.font = "DejaVu Sans";
    wm.text.style.size = 28;
    wm.text.style.outlineSize = 1;
    wm.text.posX = 0.1;
    wm.text.posY = 0.8;
    wm.image.file = picture;
    NcEditGraph::Video in;
    in.width = width;
    in.height = height;
    in.pixFmt = 0; // YUV 4:2:0
    in.outRate = AVRational { 0, 0 };

    NcOverlayBoxes boxes;
    const Clock::time_point first = Clock::now();
    boxes.measure(s, 0, width, height);
    const double setup = ms(Clock::now() - first);
    std::vector<double> measure, build;
    for (int i = 0; i < rounds; ++i) {
        wm.text.text = "Overlay text number " + std::to_string(i);
        wm.image.posX = 0.01 * (i % 50);
        Clock::time_point t = Clock::now();
        const NcOverlayBoxes::Boxes b = boxes.measure(s, 0, width, height);
        measure.push_back(ms(Clock::now() - t));
        if (b.text.width <= 0) {
            fprintf(stderr, "no text box measured\n");
            return 1;
        }
        NcEditGraph g;
        t = Clock::now();
        if (!g.buildVideo(s, in, 0)) {
            fprintf(stderr, "graph refused: %s\n", g.error().c_str());
            return 1;
        }
        build.push_back(ms(Clock::now() - t));
    }
    const Clock::time_point cachedStart = Clock::now();
    for (int i = 0; i < 10000; ++i)
        boxes.measure(s, 0, width, height);
    const double cached = ms(Clock::now() - cachedStart) / 10000;

    printf("renderer set-up (first measure): %.2f ms\n", setup);
    printf("measure a changed slot: median %.3f ms, p95 %.3f ms\n", percentile(measure, 0.5),
        percentile(measure, 0.95));
    printf("build the video graph:  median %.3f ms, p95 %.3f ms\n", percentile(build, 0.5),
        percentile(build, 0.95));
    printf("ratio measure/build (median): %.3f\n", percentile(measure, 0.5) / percentile(build, 0.5));
    printf("cached answer: %.4f ms\n", cached);
    return 0;
}
