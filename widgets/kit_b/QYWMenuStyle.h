/*
 * Declares a proxy style that answers menu sizing and painting from a look record it owns, leaving
 * the rest to the base style. The public overrides are the ones Qt calls; the private helpers each
 * paint one part of a row and are reached through drawControl and _DrawMenuItem.
 */
#pragma once

#include "QYWMenuStyleAttribute.h"

#include <QProxyStyle>

class QStyleOptionMenuItem;

// Proxy style that draws the kit's menu entirely from its look record.
class QYWMenuStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit QYWMenuStyle(QStyle* base = nullptr);
    ~QYWMenuStyle() override;

    // Hands out the live record, not a copy. Changes count from the next paint or layout, but the
    // style does not ask for a repaint itself.
    QYWMenuStyleAttribute* attribute();
    const QYWMenuStyleAttribute* attribute() const;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
        const QWidget* widget = nullptr) const override;

    // Each of red, green and blue is a * f / 100 + b * (100 - f) / 100; the alpha is a's.
    static QColor mergedColors(const QColor& a, const QColor& b, int factor);

private:
    void _DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawSeparator(const QStyleOptionMenuItem* item, QPainter* painter, const QWidget* widget) const;
    void drawCheckState(const QStyleOptionMenuItem* item, QPainter* painter, const QWidget* widget) const;
    void drawIcon(const QStyleOptionMenuItem* item, QPainter* painter, const QWidget* widget) const;
    void drawMenuText(const QStyleOptionMenuItem* item, QPainter* painter, const QWidget* widget) const;
    void drawArrow(const QStyleOptionMenuItem* item, QPainter* painter, const QWidget* widget) const;
    int checkColumnWidth(const QStyleOptionMenuItem* item, const QWidget* widget) const;

    // Owned: created in the constructor, deleted in the destructor and not replaced in between, so
    // the drawing code reads it without a null check.
    QYWMenuStyleAttribute* m_attribute;
};
