// Placeholder until the cutbar branch lands.
#pragma once

#include <QImage>

class SkinRegistry;

class CutBarSkin
{
public:
    static void registerImages(SkinRegistry& registry);
    static QImage arrowLeft();
    static QImage arrowRight();
    static QImage smallButton();
};
