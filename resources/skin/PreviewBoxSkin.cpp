#include "PreviewBoxSkin.h"

#include "SkinCanvas.h"
#include "SkinRegistry.h"

#include <QPen>

namespace {

// 6 + 16 + 6: the centre mark sits between the handle rows and columns without touching them.
const int kSprite = 28;
const int kHandle = 6;
const int kMark = 16;

const bool registered = (PreviewBoxSkin::registerImages(SkinRegistry::instance()), true);

// White with a dark rim, so a handle reads on light and dark pictures alike.
void drawHandle(QPainter& p, qreal x, qreal y)
{
    p.setPen(QPen(QColor(20, 20, 20, 220), 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(x + 0.5, y + 0.5, kHandle - 1, kHandle - 1));
}

} // namespace

void PreviewBoxSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("VEditSource/bg_border_line.png"), borderLine);
}

QImage PreviewBoxSkin::borderLine()
{
    SkinCanvas canvas(kSprite, kSprite);
    QPainter& p = canvas.painter();
    // Handles are crisp squares.
    p.setRenderHint(QPainter::Antialiasing, false);
    const int middle = (kSprite - kHandle) / 2;
    const int far = kSprite - kHandle;
    for (int y : { 0, middle, far }) {
        for (int x : { 0, middle, far }) {
            if (x == middle && y == middle)
                continue;
            drawHandle(p, x, y);
        }
    }

    // Centre mark: a cross in a ring, white over a dark outline.
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal c = kSprite / 2.0;
    const qreal arm = kMark / 2.0 - 2; // the outline's round caps stay inside the mark
    for (const QPen& pen : { QPen(QColor(20, 20, 20, 200), 3.0, Qt::SolidLine, Qt::RoundCap),
             QPen(QColor(255, 255, 255), 1.2, Qt::SolidLine, Qt::RoundCap) }) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(c - arm, c), QPointF(c - 2.5, c));
        p.drawLine(QPointF(c + 2.5, c), QPointF(c + arm, c));
        p.drawLine(QPointF(c, c - arm), QPointF(c, c - 2.5));
        p.drawLine(QPointF(c, c + 2.5), QPointF(c, c + arm));
        p.drawEllipse(QPointF(c, c), 4.5, 4.5);
    }
    return canvas.image();
}
