#include "ButtonPair.h"

#include <QAbstractButton>
#include <QWidget>

void ButtonPair::show(QWidget* shown, QWidget* hidden)
{
    const bool focused = shown->hasFocus() || hidden->hasFocus();
    shown->show();
    // Hiding the focused button hands the focus to the next in the chain; it comes back here.
    hidden->hide();
    if (focused && shown->isVisible() && shown->isEnabled())
        shown->setFocus(Qt::OtherFocusReason);
}

void ButtonPair::clickShown(QAbstractButton* first, QAbstractButton* second)
{
    (first->isHidden() ? second : first)->click();
}
