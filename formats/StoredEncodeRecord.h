#pragma once

#include "EncodeChoice.h"
#include "QualitySet.h"
#include "VideoQuality.h"

#include <QString>

#include <optional>

struct AttributeSetting;
class QPlistRead;

// The encode record as the format chooser fills it when it is built on the stored choice, worked out
// from the profile lists and the key store alone: the window's rows and conversions need the record
// long before anybody opens the chooser, and building the chooser costs a visible pause.
class StoredEncodeRecord
{
public:
    // The stored mode's format as the chooser loads it: an id the list no longer offers becomes the
    // default format, or the list's first one; a list that offers nothing leaves the choice as it is.
    static void resolve(QPlistRead& reader, QString& category, QString& id, const QString& defaultId);
    static bool offers(const QPlistRead& reader, const QString& category, const QString& id);

    // What the parameter panel holds once the chooser has loaded the format in the mode and applied the
    // stored quality (with the format's saved custom set for Customized); nullopt while no format of the
    // list can be loaded, when the chooser leaves the record as it was.
    static std::optional<EncodeChoice> choice(const QPlistRead& encoding, const QPlistRead& lossless,
        bool losslessMode, const QString& category, const QString& formatId, int quality,
        const std::optional<QualitySet>& custom);

    // Reads the stored choice (mode, format, quality and custom set), stores the resolved format back
    // as the chooser does, and fills the process-wide record with the mode and the parameters.
    static AttributeSetting* fill(QPlistRead& encoding, QPlistRead& lossless);
};
