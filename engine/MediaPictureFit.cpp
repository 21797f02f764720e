#include "MediaPictureFit.h"

#include <cstdint>

QRect MediaPictureFit::fit(int w, int h, int windowWidth, int windowHeight)
{
    // Compared as floats: ratios that differ only beyond float precision count as equal and fill the height.
    const float pictureAspect = float(double(w) / double(h));
    const float windowAspect = float(double(windowWidth) / double(windowHeight));
    int width = w;
    int height = h;
    if (pictureAspect > windowAspect) {
        width = windowWidth;
        height = int(double(int64_t(h) * int64_t(windowWidth)) / double(w));
    } else if (windowAspect >= pictureAspect) {
        height = windowHeight;
        width = int(double(int64_t(w) * int64_t(windowHeight)) / double(h));
    }
    return QRect((windowWidth - width) / 2, (windowHeight - height) / 2, width, height);
}
