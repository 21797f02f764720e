#pragma once

#include <QByteArray>
#include <QVariant>

// Binary property lists ("bplist00"), read into the same tree as the XML reader gives:
// dictionaries as QVariantMap, arrays and sets as QVariantList, strings, booleans, integers
// (qlonglong), reals (double), data (QByteArray), dates (QDateTime) and UIDs (qulonglong).
// Every offset, reference and count is checked against the file, so a truncated or corrupt
// file (references out of range, cycles, absurd counts or nesting) is refused, never read past.
class QBinaryPropertyList
{
public:
    static bool isBinary(const QByteArray& bytes);
    // False (and value untouched) when the bytes are not a well-formed binary property list.
    static bool parse(const QByteArray& bytes, QVariant& value);
};
