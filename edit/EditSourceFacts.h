#pragma once

#include "CropRule.h"

#include <QSize>
#include <QString>

#include <cstdint>

// What the edit model needs to know about the source being previewed to apply its rules: the picture
// the crop rules work on, the smallest crop the preview lets the user make, lengths, and whether a
// subtitle file can be read against the source. The preview answers; without one the model works on an
// empty source.
class EditSourceFacts
{
public:
    virtual ~EditSourceFacts() = default;

    // A source is open in the preview.
    virtual bool hasSource() const = 0;
    virtual QSize videoSize() const = 0;
    virtual uint64_t duration() const = 0;
    virtual uint64_t playLength() const = 0;
    virtual CropRule::Picture cropPicture() const = 0;
    virtual QSize cropMinSize() const = 0;
    virtual bool readsSubtitleFile(const QString& path) const = 0;
};
