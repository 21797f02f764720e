#pragma once

#include <QDateTime>
#include <QString>

// Where a snapshot goes: "<folder>/ScreenCapture_<yyyyMMddhhmmsszzz>.<suffix in lower case>". A name
// another snapshot of the same millisecond already took gets "_2", "_3" ... before the suffix, so no
// snapshot overwrites another.
class SnapshotName
{
public:
    static QString path(const QString& folder, const QString& suffix, const QDateTime& when);
};
