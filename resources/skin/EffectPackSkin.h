#pragma once

#include <QImage>
#include <QSize>

class SkinRegistry;

// The video-effect packs: light shapes on pure black, laid over the video in screen mode (black leaves
// the picture as it is). Each pack has one picture per overlay shape, drawn for that shape, and a
// thumbnail showing the effect on the sample picture.
class EffectPackSkin
{
public:
    enum Effect
    {
        Snow,
        Glitter,
        LightLeak,
        Bokeh,
    };

    static void registerImages(SkinRegistry& registry);

    // The effect on black, width x height pixels. A thumbnail draws its shapes larger and fewer, so
    // they read at tile size.
    static QImage effect(Effect effect, QSize size, bool thumbnail = false);
    static QImage thumbnail(Effect effect);
    static QImage noneThumbnail();
};
