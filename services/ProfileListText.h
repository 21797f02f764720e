#pragma once

#include <QString>
#include <QStringList>

// The text of the profile lists and format descriptions: comma lists with blank-padded items.
// Strips blanks (" " only) from both ends, in place.
void trimBlanks(QString& text);
// Appends the items of a comma list: each trimmed, empty ones dropped, "0" as "Auto", every
// other item followed by the unit.
void appendProfileList(const QString& text, const QString& unit, QStringList& list);
