#pragma once

#include <QImage>

class SkinRegistry;

// Marks of check boxes and radio buttons: one 14 x 14 picture per check state.
class CheckSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    static QImage checkOn();
    static QImage checkOff();
    static QImage radioOn();
    static QImage radioOff();
    // The radio marks of a disabled button: no accent, a dim rim, so they read as unavailable.
    static QImage radioOnDisabled();
    static QImage radioOffDisabled();
};
