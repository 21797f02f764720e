#include "QComboboxCheckbox.h"

#include <QMouseEvent>

QComboboxCheckbox::QComboboxCheckbox(QWidget* parent)
    : QYWCheckBox(parent)
{
}

void QComboboxCheckbox::setIgnoreClick(bool ignore)
{
    m_ignoreClick = ignore;
}

bool QComboboxCheckbox::ignoreClick() const
{
    return m_ignoreClick;
}

void QComboboxCheckbox::mousePressEvent(QMouseEvent* event)
{
    if (m_ignoreClick) {
        event->accept();
        emit emitClick();
        return;
    }
    QYWCheckBox::mousePressEvent(event);
}

void QComboboxCheckbox::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of an ignored press stays with the box: it must not choose the row under it.
    if (m_ignoreClick) {
        event->accept();
        return;
    }
    QYWCheckBox::mouseReleaseEvent(event);
}
