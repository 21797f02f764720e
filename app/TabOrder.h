#pragma once

#include <initializer_list>

class QWidget;

// A panel's Tab order as it reads, set in one call: each widget after the one before it, the first where
// the chain already had it.
class TabOrder
{
public:
    static void chain(std::initializer_list<QWidget*> widgets);
};
