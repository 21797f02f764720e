#pragma once

#include <QString>
#include <QVariant>

// Property lists, read in XML or binary form and written as XML: dictionaries as QVariantMap, arrays as
// QVariantList, strings, booleans, integers (qlonglong), reals (double), data (QByteArray) and dates
// (QDateTime).
class QPropertyList
{
public:
    // Parses a property list file; false (and value untouched) when it cannot be read or parsed.
    static bool load(const QString& path, QVariant& value);
    static bool parse(const QByteArray& bytes, QVariant& value);
    static QByteArray serialize(const QVariant& value);
    // Writes atomically: the old file stays intact when anything fails.
    static bool save(const QString& path, const QVariant& value);
};
