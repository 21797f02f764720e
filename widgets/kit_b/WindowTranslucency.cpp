#include "WindowTranslucency.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

namespace {

std::optional<bool> g_answer;

} // namespace

bool WindowTranslucency::shows()
{
    if (g_answer)
        return *g_answer;
    // The X server tells its clients when a compositing manager takes or leaves the screen (XFixes, which
    // every current server has); Qt keeps the answer, so asking at each paint costs no round trip.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return QX11Info::isCompositingManagerRunning();
    return true;
}

bool WindowTranslucency::drawsOpaque(const QWidget& window)
{
    // A window that paints its whole ground is opaque with a compositing manager too: its shadow margin
    // would show the shadow drawn on that ground, a light frame outside its border.
    return window.isWindow() && (!window.testAttribute(Qt::WA_TranslucentBackground) || !shows());
}

void WindowTranslucency::keepContents(QWidget& window)
{
    if (!window.isWindow() || !window.windowHandle() || shows()
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const uint32_t whenMapped = XCB_BACKING_STORE_WHEN_MAPPED;
    xcb_change_window_attributes(
        QX11Info::connection(), xcb_window_t(window.winId()), XCB_CW_BACKING_STORE, &whenMapped);
}

void WindowTranslucency::setAnswer(std::optional<bool> answer)
{
    g_answer = answer;
}
