/*
 * Replaces the stock drawing of a vertical scroll bar with a groove and a handle whose place
 * follows from value, page step and maximum. The arrow setters create child buttons whose clicks
 * reach UP and DOWN, which change the value within its limits.
 */
#include "ScrollBar.h"

#include "QImageButton.h"

#include <QPainter>

ScrollBar::ScrollBar(QWidget* parent)
    : QScrollBar(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

// Only the pixmaps are deleted here; the arrow buttons are children and go with the widget.
ScrollBar::~ScrollBar()
{
    delete m_background;
    delete m_slider;
    delete m_sliderMiddle;
}

// Loads before deleting, so an unreadable file leaves the held picture in place.
void ScrollBar::replace(QPixmap*& held, const QString& path)
{
    QPixmap pixmap(path);
    if (pixmap.isNull())
        return;
    delete held;
    held = new QPixmap(pixmap);
}

void ScrollBar::setImageBackground(const QString& path)
{
    replace(m_background, path);
    update();
}

void ScrollBar::setImageSlider(const QString& path)
{
    replace(m_slider, path);
    update();
}

void ScrollBar::setImageSliderMiddle(const QString& path)
{
    replace(m_sliderMiddle, path);
    update();
}

void ScrollBar::setImageUpallow(const QString& path)
{
    delete m_up;
    m_up = new QImageButton(this);
    // Keeps a click on the arrow from taking the keyboard focus.
    m_up->setFocusPolicy(Qt::NoFocus);
    m_up->setBtnImage(path);
    connect(m_up, SIGNAL(clicked()), this, SLOT(UP()));
    update();
}

void ScrollBar::setImageDownallow(const QString& path)
{
    delete m_down;
    m_down = new QImageButton(this);
    m_down->setFocusPolicy(Qt::NoFocus);
    m_down->setBtnImage(path);
    connect(m_down, SIGNAL(clicked()), this, SLOT(DOWN()));
    update();
}

void ScrollBar::UP()
{
    setValue(value() > 20 ? value() - 20 : 0);
    update();
}

void ScrollBar::DOWN()
{
    // The last step is cut short: from 90 with a maximum of 100 it goes to 100.
    setValue(value() + 20 < maximum() ? value() + 20 : maximum());
    update();
}

// With height 200, page step 50, maximum 150 and value 75, the handle starts at 75 and is 50 high;
// at value 150 it ends exactly at the bottom.
QRect ScrollBar::handleRect() const
{
    const double range = double(pageStep()) + maximum();
    if (range <= 0)
        return QRect();
    const int top = int(height() * value() / range);
    const int h = int(height() * pageStep() / range);
    return QRect(0, top, width(), h);
}

void ScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(214, 214, 214));
    const QRect handle = handleRect();
    if (!handle.isEmpty())
        painter.fillRect(handle, QColor(174, 176, 164));
}
