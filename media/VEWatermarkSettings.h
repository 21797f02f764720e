#pragma once

#include "VEWatermarkImage.h"
#include "VEWatermarkText.h"

#include <QMetaType>

// One overlay slot: text, image, and two choices the edit window keeps with the slot. A slot whose
// text and image file are both empty adds nothing to the output.
struct VEWatermarkSettings
{
    VEWatermarkText text;
    VEWatermarkImage image;
    int selectionA = 0;
    int selectionB = 0;

    void reset();
    bool isEmpty() const { return text.text.empty() && image.file.empty(); }

    bool operator==(const VEWatermarkSettings& other) const;
    bool operator!=(const VEWatermarkSettings& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(VEWatermarkSettings)
