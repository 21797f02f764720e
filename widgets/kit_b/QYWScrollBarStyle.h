#pragma once

#include "QYWScrollBarStyleAttribute.h"

#include <QProxyStyle>

class QStyleOptionSlider;

// Proxy style of the kit's scroll bar: a flat groove, a rounded handle and, while the mouse is over the
// bar (or always), a rounded track behind the handle.
class QYWScrollBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    enum arrowDirection
    {
        ArrowUp = 0,
        ArrowDown = 1,
        ArrowLeft = 2,
        ArrowRight = 3,
    };

    explicit QYWScrollBarStyle(QStyle* base = nullptr);
    ~QYWScrollBarStyle() override;

    QYWScrollBarStyleAttribute* attribute();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;

    // A filled triangle pointing in the direction, optionally framed by a 1-pixel line of the colour.
    QImage createImage(const QSize& size, arrowDirection direction, const QColor& color, bool outline) const;

private:
    void drawScrollbar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;

    QYWScrollBarStyleAttribute* m_attribute;
};
