#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVector>

class QComboBox;

// The row a key picks in a closed combo box whose text cannot be typed, as the keys of a list pick one:
// Home the first row that can be chosen, End the last, typed letters the next row whose text begins with
// them. Letters typed within the keyboard interval of the last add to the search ("De" stays on
// "Deutsch"); one letter typed again moves on to the next row with that letter.
class ComboKeyChoice
{
public:
    // The row the key picks among the box's items (those enabled), -1 for none.
    int pickIn(const QComboBox& box, int key, const QString& typed);

    // The row picked, or -1 when the key picks none (another key, or no row matches). enabled holds one
    // flag per text; nowMs is a monotonic time in milliseconds.
    int pick(const QStringList& texts, const QVector<bool>& enabled, int current, int key, const QString& typed,
        qint64 nowMs);

private:
    QString m_search;
    qint64 m_lastMs = 0;
    bool m_searching = false;
    QElapsedTimer m_clock;
};
