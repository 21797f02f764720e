#pragma once

#include <QList>

class QWidget;

// A Tab order as it reads, set in one call: each widget after the one before it, the first where the chain
// already had it; a null one (a control the window does not have) is left out.
class TabOrder
{
public:
    static void chain(const QList<QWidget*>& widgets);
};
