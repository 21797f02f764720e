#pragma once

#include <QString>

// The track and disc texts of the tags ("3/12", "5" or empty) against the two number fields the Tag tab
// shows for each.
class TagNumberText
{
public:
    TagNumberText() = delete;

    // Splits at the first "/" (a backslash counts as one); an empty side is "0", a text without a
    // separator is the number alone. An empty text leaves number and count as they were.
    static void split(const QString& text, QString& number, QString& count);
    // "N" or "N/M"; empty when the number is not a whole number above 0, no count unless it is above 0.
    static QString join(const QString& number, const QString& count);
};
