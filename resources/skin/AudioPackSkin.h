#pragma once

#include <QImage>
#include <QList>
#include <QPointF>

class SkinRegistry;

// Thumbnails of the audio-effect packs: the pack's equaliser curve over a log-frequency grid, or for the
// pitch packs a wave drawn tighter or looser.
class AudioPackSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // points: (Hz, dB); accent: the pack's colour.
    static QImage curveThumbnail(const QList<QPointF>& points, const QColor& accent);
    // rate: percent, 100 unchanged.
    static QImage pitchThumbnail(int rate, const QColor& accent);
    static QImage noneThumbnail();
};
