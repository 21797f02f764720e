/*
 * Moves a text look between its plain stored fields and Qt's font and colour objects.
 */
#include "TextStyle.h"

void TextStyle::resetLook()
{
    shadowOffset = 0.5;
    outlineSize = 1.0;
    shadowColor = argb(QColor(0, 0, 0, 128));
    color = argb(QColor(255, 255, 255, 255));
    outlineColor = argb(QColor(0, 0, 0, 255));
    spacingH = 0.05;
    spacingV = 0.05;
    font.clear();
}

QFont TextStyle::seedFont() const
{
    QFont f;
    f.setFamily(QString::fromStdString(font));
    f.setWeight(bold ? 75 : 50);
    // QFont takes point sizes above 0; a stored 0 keeps the default font's size.
    if (size > 0)
        f.setPointSize(size);
    f.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    f.setUnderline(underline != 0);
    f.setStrikeOut(strikeout != 0);
    return f;
}

void TextStyle::takeFont(const QFont& f)
{
    font = f.family().toStdString();
    // Medium weight is 57, so demi-bold and heavier count as bold.
    bold = f.weight() > 57 ? 1 : 0;
    // A font sized in pixels reports -1, and the old size stays.
    if (f.pointSize() > 0)
        size = f.pointSize();
    italic = f.style() != QFont::StyleNormal ? 1 : 0;
    underline = f.underline() ? 1 : 0;
    strikeout = f.strikeOut() ? 1 : 0;
}

int TextStyle::argb(const QColor& c)
{
    return int((uint32_t(c.alpha()) << 24) | (uint32_t(c.red()) << 16) | (uint32_t(c.green()) << 8) | uint32_t(c.blue()));
}

QColor TextStyle::colour(int value)
{
    // Unsigned, so that shifting by 24 brings down no sign bits: 0x80000000 yields alpha 128, not
    // -128.
    const uint32_t v = uint32_t(value);
    return QColor(int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff), int(v >> 24));
}
