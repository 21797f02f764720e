/*
 * Paints a scroll bar flat from one look record and leaves the rest of the styling to the base
 * style. Qt asks pixelMetric for the thickness and drawComplexControl for the picture; scroll bars
 * are routed to drawScrollbar, other controls go on to QProxyStyle. The style owns the record and
 * attribute() hands it out for editing; a change shows at the next repaint, which the caller has
 * to request. createImage stands apart and draws an arrow from its arguments alone.
 */
#include "QYWScrollBarStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>
#include <QWidget>

QYWScrollBarStyle::QYWScrollBarStyle(QStyle* base)
    : QProxyStyle(base)
    , m_attribute(new QYWScrollBarStyleAttribute)
{
}

QYWScrollBarStyle::~QYWScrollBarStyle()
{
    delete m_attribute;
}

QYWScrollBarStyleAttribute* QYWScrollBarStyle::attribute()
{
    // The record stays the style's own: callers may edit it but must neither delete it nor keep
    // the pointer longer than the style.
    return m_attribute;
}

int QYWScrollBarStyle::pixelMetric(
    PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_ScrollBarExtent)
        return m_attribute->extent;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void QYWScrollBarStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    if (control == CC_ScrollBar) {
        drawScrollbar(option, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void QYWScrollBarStyle::drawScrollbar(
    const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    // The cast gives null for an option of another type; testing it before painter->save() keeps
    // save and restore paired on that early return.
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!slider)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);

    State state = slider->state;
    if (widget && widget->underMouse() && widget->isActiveWindow())
        state |= State_MouseOver;
    // A range such as 0 to 0 has nothing to scroll: the areas are still filled, then the method
    // ends without a handle.
    const bool empty = slider->minimum == slider->maximum;
    if (empty)
        state &= ~State_Enabled;
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const int thickness = horizontal ? slider->rect.height() : slider->rect.width();
    // With the default -1 an 11-pixel bar gets 11 / 2 = 5, which makes the handle's ends nearly
    // half-round.
    const int radius = m_attribute->cornerRadius >= 0 ? m_attribute->cornerRadius : thickness / 2;

    const QRect addLine = proxy()->subControlRect(CC_ScrollBar, slider, SC_ScrollBarAddLine, widget);
    const QRect subLine = proxy()->subControlRect(CC_ScrollBar, slider, SC_ScrollBarSubLine, widget);
    const QRect groove = proxy()->subControlRect(CC_ScrollBar, slider, SC_ScrollBarGroove, widget);
    painter->fillRect(addLine, m_attribute->arrowAreaColors[0]);
    painter->fillRect(subLine, m_attribute->arrowAreaColors[0]);
    painter->fillRect(groove, m_attribute->grooveColor);
    if (empty) {
        painter->restore();
        return;
    }

    QRect handle = proxy()->subControlRect(CC_ScrollBar, slider, SC_ScrollBarSlider, widget);
    const int inset = m_attribute->handleInset;
    const bool hoverLook = (state & State_MouseOver) || m_attribute->alwaysShowTrack;
    if (hoverLook) {
        QPainterPath track;
        track.addRoundedRect(QRectF(groove), radius, radius);
        painter->fillPath(track, m_attribute->grooveHoverColor);
        if (slider->subControls & SC_ScrollBarSlider) {
            handle = horizontal ? handle.adjusted(0, inset, 0, -inset) : handle.adjusted(inset, 0, -inset, 0);
            const bool enabled = state & State_Enabled;
            const bool active = slider->activeSubControls & SC_ScrollBarSlider;
            QColor colour = m_attribute->handleColor;
            // The pressed and hover colours need an enabled bar and the slider as the active part;
            // pressed is tested first because a pressed handle is usually hovered too.
            if (enabled && active && (slider->state & State_Sunken))
                colour = m_attribute->handlePressedColor;
            else if (enabled && active && (slider->state & State_MouseOver))
                colour = m_attribute->handleHoverColor;
            QPainterPath path;
            path.addRoundedRect(QRectF(handle), radius, radius);
            painter->fillPath(path, colour);
        }
    } else {
        const int across = horizontal ? handle.height() : handle.width();
        // An inset that would use up more than the whole handle is dropped: inset 6 on a handle 11
        // across gives 12 > 11, so it keeps its full 11 pixels.
        const int used = 2 * inset > across ? 0 : inset;
        handle = horizontal ? handle.adjusted(0, used, 0, -used) : handle.adjusted(used, 0, -used, 0);
        QPainterPath path;
        path.addRoundedRect(QRectF(handle), radius, radius);
        painter->fillPath(path, m_attribute->handleColor);
    }
    painter->restore();
}

QImage QYWScrollBarStyle::createImage(
    const QSize& size, arrowDirection direction, const QColor& color, bool outline) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const qreal w = size.width();
    const qreal h = size.height();
    if (outline) {
        // Drawn before antialiasing is switched on, so the frame stays sharp; a 1-pixel pen paints
        // one pixel beyond the rectangle's size, hence width and height minus 1.
        p.setPen(QPen(color, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath triangle;
    switch (direction) {
    case ArrowUp:
        // A 16 x 16 picture gets the points (8, 4), (12, 12) and (4, 12), which leaves a quarter
        // of the size free on each side.
        triangle.moveTo(w / 2, h / 4);
        triangle.lineTo(w * 3 / 4, h * 3 / 4);
        triangle.lineTo(w / 4, h * 3 / 4);
        break;
    case ArrowDown:
        triangle.moveTo(w / 4, h / 4);
        triangle.lineTo(w * 3 / 4, h / 4);
        triangle.lineTo(w / 2, h * 3 / 4);
        break;
    case ArrowLeft:
        triangle.moveTo(w / 4, h / 2);
        triangle.lineTo(w * 3 / 4, h / 4);
        triangle.lineTo(w * 3 / 4, h * 3 / 4);
        break;
    case ArrowRight:
        triangle.moveTo(w / 4, h / 4);
        triangle.lineTo(w * 3 / 4, h / 2);
        triangle.lineTo(w / 4, h * 3 / 4);
        break;
    }
    triangle.closeSubpath();
    p.fillPath(triangle, color);
    return image;
}
