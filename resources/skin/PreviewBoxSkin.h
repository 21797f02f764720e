#pragma once

#include <QImage>

class SkinRegistry;

// The preview's selection boxes (crop and watermark boxes): one sprite that holds the eight 6 x 6 handles
// at its corners and edge middles and a 16 x 16 centre mark in its middle, laid out so no two regions meet.
class PreviewBoxSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    static QImage borderLine();
};
