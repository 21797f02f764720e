/*
 * Wraps a decimal spin box in a skin and leaves creating, placing and timing the arrow buttons to
 * m_arrows. Press and release slots start and end a hold; in between, timer events are turned into
 * single steps. The toolkit does the stepping, so range, step size and change signals stay its
 * own.
 */
#include "QYWDoubleSpinBox.h"

#include <QLineEdit>
#include <QTimerEvent>

QYWDoubleSpinBox::QYWDoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
    , QYWBaseRectImageDraw(this)
{
    setAcceptDrops(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

QYWDoubleSpinBox::~QYWDoubleSpinBox() = default;

bool QYWDoubleSpinBox::setBackgroundImage(const QString& path)
{
    if (!QYWBaseRectImageDraw::setBackgroundImage(path))
        return false;
    // Clears the box's own background and border, which would otherwise cover the skin. It
    // replaces any earlier style sheet and is skipped when the image fails to load.
    setStyleSheet(QStringLiteral("QDoubleSpinBox {background-color:transparent;border:none}"));
    return true;
}

bool QYWDoubleSpinBox::setUpAndDownBtnImage(const QString& up, const QString& down, bool imageSizeLayout)
{
    return m_arrows.setImages(this, up, down, imageSizeLayout);
}

void QYWDoubleSpinBox::setBtnMargins(int left, int top, int right, int bottom)
{
    m_arrows.setMargins(this, left, top, right, bottom);
}

void QYWDoubleSpinBox::setBtnMargins(const QMargins& m)
{
    setBtnMargins(m.left(), m.top(), m.right(), m.bottom());
}

QMargins QYWDoubleSpinBox::btnMargins() const
{
    return m_arrows.margins();
}

void QYWDoubleSpinBox::setTextMargins(int left, int top, int right, int bottom)
{
    lineEdit()->setTextMargins(left, top, right, bottom);
}

QYWBaseButton* QYWDoubleSpinBox::upButton() const
{
    return m_arrows.up();
}

QYWBaseButton* QYWDoubleSpinBox::downButton() const
{
    return m_arrows.down();
}

int QYWDoubleSpinBox::repeatTimerId() const
{
    return m_arrows.timerId();
}

void QYWDoubleSpinBox::pressBtn()
{
    // Has to run as a slot: sender() tells which arrow was pressed and is null in a direct call.
    m_arrows.press(this, sender());
}

void QYWDoubleSpinBox::releseBtn()
{
    m_arrows.release(this);
}

void QYWDoubleSpinBox::timerEvent(QTimerEvent* event)
{
    QDoubleSpinBox::timerEvent(event);
    // Only the sign of the result counts. With a single step of 0.5, a maximum of 10.0 and
    // wrapping off, a step up from 9.8 stops at 10.0.
    const int step = m_arrows.tick(event->timerId());
    if (step > 0)
        stepUp();
    else if (step < 0)
        stepDown();
}

void QYWDoubleSpinBox::paintEvent(QPaintEvent* event)
{
    QYWBaseRectImageDraw::paintEvent(event);
    // Once there are arrow buttons, only the skin is painted here; the number is drawn by the
    // inner line edit, a child widget.
    if (!m_arrows.up())
        QDoubleSpinBox::paintEvent(event);
}

void QYWDoubleSpinBox::showEvent(QShowEvent* event)
{
    QDoubleSpinBox::showEvent(event);
    m_arrows.place(this);
}

void QYWDoubleSpinBox::resizeEvent(QResizeEvent* event)
{
    QDoubleSpinBox::resizeEvent(event);
    // A column kept at the right edge moves with the width, so it is placed again after each
    // resize.
    m_arrows.place(this);
}
