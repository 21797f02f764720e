#pragma once

#include <QString>
#include <QVariant>

// Text of a profile dictionary's key ("supports" for an empty key); empty when the value is not
// a dictionary, lacks the key, or holds anything but a string there.
QString getDictValue(const QVariant& dictionary, const QString& key);
// Strips spaces (the blank only) from both ends, in place.
void trim(QString& text);
