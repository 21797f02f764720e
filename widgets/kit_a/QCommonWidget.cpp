/*
 * Stores a label's text settings and hands them to subclasses through labelFont(): a whole font
 * given to setFont() wins over the family, weight and pixel size, which are otherwise laid over
 * the painter's font.
 */
#include "QCommonWidget.h"

QCommonWidget::QCommonWidget(QWidget* parent)
    : QWidget(parent)
{
}

QCommonWidget::~QCommonWidget()
{
    delete m_font;
}

void QCommonWidget::setFont(const QFont& font)
{
    delete m_font;
    m_font = new QFont(font);
}

void QCommonWidget::setTextColor(const QColor& color)
{
    m_textColor = color;
    m_disabledColor = color;
}

QFont QCommonWidget::labelFont(const QFont& painterFont) const
{
    if (m_font)
        return *m_font;
    QFont font = painterFont;
    font.setWeight(m_bold ? QFont::Bold : QFont::Normal);
    font.setFamily(m_family);
    font.setPixelSize(m_pixelSize > 0 ? m_pixelSize : 1);
    return font;
}
