#pragma once

#include <QImage>

class SkinRegistry;

// Images of the player panel: its background, the transport and sound buttons (four-state strips of
// 20 x 20 cells), the volume track and fill, the level view's picture and the empty panel's picture.
class PlayerSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    static QImage background();
    static QImage audioPicture();
    static QImage noFilePicture();
    static QImage play();
    static QImage pause();
    static QImage stop();
    static QImage previousFrame();
    static QImage nextFrame();
    static QImage previousKeyFrame();
    static QImage nextKeyFrame();
    static QImage soundOpen();
    static QImage soundClose();
    // 82 x 4 logical: the width of the volume slider.
    static QImage soundTrack();
    static QImage soundFill();
};
