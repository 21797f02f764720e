/*
 * Links each pair of neighbours in Tab order; fewer than two widgets change nothing.
 */
#include "TabOrder.h"

#include <QWidget>

void TabOrder::chain(std::initializer_list<QWidget*> widgets)
{
    QWidget* before = nullptr;
    for (QWidget* widget : widgets) {
        if (before)
            QWidget::setTabOrder(before, widget);
        before = widget;
    }
}
