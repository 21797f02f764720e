/*
 * Splits comma lists from profiles into option texts.
 */
#include "ProfileListText.h"

void trimBlanks(QString& text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text = text.mid(begin, end - begin);
}

void appendProfileList(const QString& text, const QString& unit, QStringList& list)
{
    if (text.isEmpty())
        return;
    // With the unit " kbps", the text "0, 128 ,,256" appends "Auto", "128 kbps" and "256 kbps";
    // the list's earlier items stay.
    for (QString piece : text.split(QLatin1Char(','))) {
        trimBlanks(piece);
        if (piece.isEmpty())
            continue;
        list << (piece == QLatin1String("0") ? QStringLiteral("Auto") : piece + unit);
    }
}
