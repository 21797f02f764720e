/*
 * Builds a time-stamped snapshot path, numbering it while the name exists.
 */
#include "SnapshotName.h"

#include <QFileInfo>

QString SnapshotName::path(const QString& folder, const QString& suffix, const QDateTime& when)
{
    const QString stem = QStringLiteral("%1/ScreenCapture_%2").arg(folder, when.toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    const QString extension = suffix.toLower();
    QString candidate = QStringLiteral("%1.%2").arg(stem, extension);
    // Creates nothing: until the file is written, the same time yields the same path.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = QStringLiteral("%1_%2.%3").arg(stem).arg(n).arg(extension);
    return candidate;
}
