#pragma once

#include <QString>

// Whether a run's source can still be read as media: it exists, opens, and the media library can
// probe it. A failed run is blamed on its source only when this says no, so a source deleted or
// damaged after import is named as such and not taken for a fault of the output settings.
class SourceCheck
{
public:
    // disc: a DVD-Video or Blu-ray folder rather than a file.
    static bool isReadable(const QString& path, bool disc = false);
};
