#pragma once

#include <QImage>

class SkinRegistry;

// Images of the Simple Mode time line: the play head, whose point marks the position over the dashed line.
class TimeLineSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // Four 20 x 30 cells: a red tab pointing down to the middle of its bottom edge.
    static QImage playHead();
};
