#include "OpaqueSkinFrame.h"

#include "WindowTranslucency.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace {

// Image pixels from (x, y) in the step before the first opaque one; the whole line when none is.
int transparentRun(const QImage& skin, int x, int y, int dx, int dy)
{
    int run = 0;
    while (skin.valid(x, y) && qAlpha(skin.pixel(x, y)) < 255) {
        x += dx;
        y += dy;
        ++run;
    }
    return run;
}

QRect frameOf(const QWidget& window, const QImage& skin)
{
    return window.rect().marginsRemoved(OpaqueSkinFrame::margins(skin));
}

} // namespace

QMargins OpaqueSkinFrame::margins(const QImage& skin)
{
    if (skin.isNull())
        return QMargins();
    const int w = skin.width();
    const int h = skin.height();
    // Image pixels to logical ones; a pixel only partly transparent belongs to the frame.
    const qreal ratio = skin.devicePixelRatio();
    const auto logical = [ratio](int run) { return int(run / ratio); };
    return QMargins(logical(transparentRun(skin, 0, h / 2, 1, 0)),
        logical(transparentRun(skin, w / 2, 0, 0, 1)), logical(transparentRun(skin, w - 1, h / 2, -1, 0)),
        logical(transparentRun(skin, w / 2, h - 1, 0, -1)));
}

QColor OpaqueSkinFrame::edgeColour(const QImage& skin)
{
    if (skin.isNull())
        return QColor();
    const int y = skin.height() / 2;
    const int x = transparentRun(skin, 0, y, 1, 0);
    return skin.valid(x, y) ? QColor(skin.pixel(x, y)) : QColor();
}

void OpaqueSkinFrame::fit(QWidget& window, const QImage& skin)
{
    WindowTranslucency::keepContents(window);
    if (WindowTranslucency::drawsOpaque(window) && !margins(skin).isNull()) {
        window.setMask(QRegion(frameOf(window, skin)));
    } else if (!window.mask().isEmpty()) {
        // Translucency shows again (a compositing manager has started) or the skin has no margin.
        window.clearMask();
    }
}

void OpaqueSkinFrame::paintGround(QPainter& painter, const QWidget& window, const QImage& skin)
{
    if (!WindowTranslucency::drawsOpaque(window) || skin.isNull())
        return;
    painter.fillRect(frameOf(window, skin), edgeColour(skin));
}
