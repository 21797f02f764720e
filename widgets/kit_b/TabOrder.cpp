/*
 * Links each non-null widget to the last non-null one before it through QWidget::setTabOrder().
 */
#include "TabOrder.h"

#include <QWidget>

void TabOrder::chain(const QList<QWidget*>& widgets)
{
    QWidget* before = nullptr;
    for (QWidget* widget : widgets) {
        if (!widget)
            continue;
        if (before)
            QWidget::setTabOrder(before, widget);
        before = widget;
    }
}
