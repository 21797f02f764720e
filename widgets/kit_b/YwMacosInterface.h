#pragma once

#include <QPoint>

class QWidget;

// Native window and screen queries of the kit.
class YwMacosInterface
{
public:
    YwMacosInterface() { }

    // Origin of the widget's native window frame; (0, 0) for a null widget or one that has no native
    // window yet. On macOS the origin counts up from the bottom of the primary screen; elsewhere it is
    // the frame's top-left corner in Qt's top-down global coordinates.
    static QPoint getWindowPos(QWidget* widget);

    // The pointer position in global coordinates.
    static QPoint getGlobalPos();

    // Minimises the widget's window; nothing for a null widget.
    static void showMinimize(QWidget* widget);
};
