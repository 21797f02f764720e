#pragma once

#include <QMetaType>

// Look of a format tile: the pointer is away, over it, or the tile is the selected one.
enum QFormatItemState : int
{
    FormatItemNormal = 0,
    FormatItemHover = 1,
    FormatItemSelected = 2,
};

Q_DECLARE_METATYPE(QFormatItemState)
