#pragma once

#include <QImage>

class SkinRegistry;

// Images of the cut bar and the Free Mode segment rows: the bar's panel, range-slider track, thumbs
// and buttons, the light caption button, the time-editor field and arrows, the row's icon, buttons and
// segment bar, and the arrow and numbered buttons of the segment strip.
class CutBarSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    static QImage panel();
    static QImage setStartButton();
    static QImage setEndButton();
    static QImage playSection();
    static QImage pauseSection();
    static QImage stopSection();
    static QImage track();
    static QImage selection();
    static QImage thumbBackground();
    static QImage startThumb();
    static QImage endThumb();
    static QImage playThumb();
    static QImage previousArrow();
    static QImage nextArrow();

    // Light caption button with room above and below its face (77 x 58 cells).
    static QImage captionButton();
    // Small numbered button (19 x 19 cells).
    static QImage numberButton();
    static QImage timeField();
    static QImage timeUp();
    static QImage timeDown();

    static QImage rowIcon();
    static QImage rowDelete();
    static QImage rowEdit();
    static QImage rowTrack();
    static QImage rowSelection();
};
