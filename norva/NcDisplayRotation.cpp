/*
 * Reads a stream's display matrix and rounds its angle to the nearest clockwise quarter turn.
 */
#include "NcDisplayRotation.h"

#include <cmath>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

int nc::displayRotation(const AVStream* stream)
{
    if (!stream)
        return 0;
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    const double ccw = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (std::isnan(ccw))
        return 0;
    int cw = static_cast<int>(std::lround(-ccw)) % 360;
    if (cw < 0)
        cw += 360;
    // 44 gives 0 and 45 gives 90; 350 rounds up to 360, which the last remainder makes 0.
    return (cw + 45) / 90 * 90 % 360;
}
