#pragma once

#include <QString>

class QWidget;

// Background music the user picked, probed through the media library: the edit graph mixes only a file
// that opens there with an audio stream.
class PickedSound
{
public:
    PickedSound() = delete;

    static bool hasSound(const QString& path);
    // The kit's warning that the file cannot be used, naming it.
    static void refuse(QWidget* parent, const QString& path);
};
