#pragma once

#include <QImage>

class SkinRegistry;

// Images of the segment list panel: the tool buttons of its light header band (add, edit, delete, move,
// the two mode toggles, show and hide, the output-folder button), the height handle and the run's
// progress track and fill.
class SegmentListSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    static QImage addButton();
    static QImage editButton();
    static QImage deleteButton();
    static QImage upButton();
    static QImage downButton();
    static QImage freeModeButton();
    static QImage simpleModeButton();
    static QImage showButton();
    static QImage hideButton();
    static QImage openButton();
    static QImage sizeHandle();
    static QImage progressTrack();
    static QImage progressFill();
};
