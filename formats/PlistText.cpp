#include "PlistText.h"

#include <QVariantMap>

QString getDictValue(const QVariant& dictionary, const QString& key)
{
    if (dictionary.userType() != QMetaType::QVariantMap)
        return QString();
    const QVariant value = dictionary.toMap().value(key.isEmpty() ? QStringLiteral("supports") : key);
    // Numbers, booleans or dates where text belongs are not taken as text.
    return value.userType() == QMetaType::QString ? value.toString() : QString();
}

void trim(QString& text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text = text.mid(begin, end - begin);
}
