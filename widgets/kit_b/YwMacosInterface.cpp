/*
 * Stateless helpers built on Qt calls alone; a position query reads the top-level window around
 * the widget, not the widget itself.
 */
#include "YwMacosInterface.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QPoint YwMacosInterface::getWindowPos(QWidget* widget)
{
    if (!widget)
        return QPoint(0, 0);
    QWidget* top = widget->window();
    // Both tests only look for a native window; asking winId() instead would create one.
    if (!top->testAttribute(Qt::WA_WState_Created) || !top->windowHandle())
        return QPoint(0, 0);
    const QRect frame = top->frameGeometry();
#ifdef Q_OS_MACOS
    // Cocoa measures frames from the bottom-left corner of the primary screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    // With a screen 900 high, a frame at top 100 and 300 high gives 900 - 100 - 300 = 500, its
    // bottom edge.
    return QPoint(frame.left(), screenHeight - frame.top() - frame.height());
#else
    return frame.topLeft();
#endif
}

QPoint YwMacosInterface::getGlobalPos()
{
    return QCursor::pos();
}

void YwMacosInterface::showMinimize(QWidget* widget)
{
    if (widget)
        widget->showMinimized();
}
