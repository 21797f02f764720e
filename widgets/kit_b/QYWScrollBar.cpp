/*
 * Gives a scroll bar a style object of its own and a fixed thickness across its direction. The
 * style is made during construction, and the attribute methods read and write it in place through
 * m_style.
 */
#include "QYWScrollBar.h"

#include "QYWScrollBarStyle.h"

namespace {

const int kThickness = 10;

} // namespace

// The thickness stays unfixed here until setOrientation is called.
QYWScrollBar::QYWScrollBar(QWidget* parent)
    : QScrollBar(parent)
{
    InitScrollBar();
}

QYWScrollBar::QYWScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    InitScrollBar();
    fixThickness();
}

QYWScrollBar::~QYWScrollBar()
{
    // The style is a child of this widget: it goes after the widget itself, which may still ask for it.
}

void QYWScrollBar::InitScrollBar()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // QWidget does not own the style it is given, hence the parent set below. The old style is
    // deleted only after setStyle has replaced it, so the widget never points to a deleted one.
    QYWScrollBarStyle* old = m_style;
    m_style = new QYWScrollBarStyle;
    m_style->setParent(this);
    setStyle(m_style);
    delete old;
}

void QYWScrollBar::fixThickness()
{
    if (orientation() == Qt::Horizontal) {
        setMinimumHeight(kThickness);
        setMaximumHeight(kThickness);
    } else {
        setMinimumWidth(kThickness);
        setMaximumWidth(kThickness);
    }
}

void QYWScrollBar::setOrientation(Qt::Orientation orientation)
{
    QScrollBar::setOrientation(orientation);
    fixThickness();
}

void QYWScrollBar::setStyleAttribute(const QYWScrollBarStyleAttribute& attribute)
{
    *m_style->attribute() = attribute;
}

QYWScrollBarStyleAttribute QYWScrollBar::styleAttribute() const
{
    return *m_style->attribute();
}

QYWScrollBarStyle* QYWScrollBar::scrollBarStyle() const
{
    return m_style;
}
