#include "WindowTranslucency.h"

#include <QGuiApplication>
#include <QWidget>
#include <QX11Info>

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
    return window.isWindow() && !shows();
}

void WindowTranslucency::setAnswer(std::optional<bool> answer)
{
    g_answer = answer;
}
