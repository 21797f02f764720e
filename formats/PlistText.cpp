#include "PlistText.h"

#include "ProfileListText.h"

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
    trimBlanks(text);
}
