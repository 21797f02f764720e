/*
 * Wraps the lent frame in a local YWFrameClass to read its format, size, planes and strides, then
 * picks the window call that fits the format. A frame that cannot be shown returns 0 before the
 * window is called.
 */
#include "YWFramePresenter.h"

#include "QMediaElementWindow.h"
#include "YWFrameClass.h"

unsigned YWFramePresenter::show(void* frame, QMediaElementWindow* window)
{
    if (!window)
        return 0;
    YWFrameClass borrowed;
    borrowed.Reference_Frame(frame);
    if (!borrowed.IsCreateFrame())
        return 0;
    const int format = borrowed.GetVideoFormat_Frame();
    const int width = borrowed.GetVideoWidth_Frame();
    const int height = borrowed.GetVideoHeight_Frame();
    if (format == 0) {
        // Each plane is passed with its own stride, since the planes of a YUV picture may differ
        // in line length.
        int lineSizes[3] = {
            borrowed.GetVideoStride_Frame(0), borrowed.GetVideoStride_Frame(1), borrowed.GetVideoStride_Frame(2)};
        unsigned char* planes[3] = {
            borrowed.GetVideoData_Frame(0), borrowed.GetVideoData_Frame(1), borrowed.GetVideoData_Frame(2)};
        window->showYUVImage(planes, width, height, lineSizes);
        return 1;
    }
    if (format == 30) {
        // This format is packed, so plane 0 and its stride describe the whole picture.
        unsigned char* plane = borrowed.GetVideoData_Frame(0);
        const int lineSize = borrowed.GetVideoStride_Frame(0);
        window->showImage(plane, unsigned(width), unsigned(height), unsigned(lineSize));
        return 1;
    }
    return 0;
}
