#pragma once

// Which side of the crop the user typed last; the next pan-scan computation keeps that side and derives
// the other from the output's aspect. Every computation returns it to automatic.
enum PanScanMode
{
    PanScanAutomatic = 0,
    PanScanWidthTyped = 1,
    PanScanHeightTyped = 2,
};
