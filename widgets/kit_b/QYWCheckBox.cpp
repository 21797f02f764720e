/*
 * Gives the toolkit's check box an image face: while isCustomDraw() holds, sizing and painting go
 * to the box-drawing base, otherwise to QCheckBox, and the check state stays with the toolkit
 * either way.
 */
#include "QYWCheckBox.h"

#include <QMouseEvent>

QYWCheckBox::QYWCheckBox(QWidget* parent)
    : QCheckBox(parent)
    , QYWBaseBoxDraw(this, CheckBoxType)
{
    // As the kit's push buttons: Tab reaches it, a click leaves no focus on it.
    setFocusPolicy(Qt::TabFocus);
}

QYWCheckBox::~QYWCheckBox() = default;

bool QYWCheckBox::setCheckImage(
    const QString& checked, const QString& unchecked, const QString& partial, bool twoFrames)
{
    return QYWBaseBoxDraw::setCheckImage(checked, unchecked, partial, false, twoFrames);
}

bool QYWCheckBox::setCheckImage(
    const QImage* checked, const QImage* unchecked, const QImage* partial, bool twoFrames, bool copy)
{
    return QYWBaseBoxDraw::setCheckImage(checked, unchecked, partial, false, twoFrames, copy);
}

// QWidget::adjustSize is not virtual, so a call through a QWidget pointer gets the toolkit's size
// even while images are drawn.
void QYWCheckBox::adjustSize()
{
    if (QYWBaseBoxDraw::isCustomDraw())
        QYWBaseBoxDraw::adjustSize();
    else
        QCheckBox::adjustSize();
}

void QYWCheckBox::paintEvent(QPaintEvent* event)
{
    if (QYWBaseBoxDraw::isCustomDraw())
        QYWBaseBoxDraw::paintEvent(event);
    else
        QCheckBox::paintEvent(event);
}

// QCheckBox would test against the style's own indicator and label, which need not match the drawn
// image.
bool QYWCheckBox::hitButton(const QPoint&) const
{
    return true;
}

void QYWCheckBox::mousePressEvent(QMouseEvent* event)
{
    QAbstractButton::mousePressEvent(event);
}
