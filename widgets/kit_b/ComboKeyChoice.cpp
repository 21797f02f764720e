/*
 * Splits the choice in two: pickIn gathers the box's texts, enabled flags and a running time, and
 * pick decides from those values and the search kept between calls. Neither changes the box; the
 * caller gets a row or -1.
 */
#include "ComboKeyChoice.h"

#include <QApplication>
#include <QComboBox>

namespace {

bool usable(const QVector<bool>& enabled, int row)
{
    return row >= 0 && row < enabled.size() && enabled.at(row);
}

} // namespace

int ComboKeyChoice::pickIn(const QComboBox& box, int key, const QString& typed)
{
    if (!m_clock.isValid())
        m_clock.start();
    QStringList texts;
    QVector<bool> enabled;
    const QAbstractItemModel* model = box.model();
    for (int i = 0; i < box.count(); ++i) {
        texts << box.itemText(i);
        enabled << bool(model->flags(model->index(i, box.modelColumn(), box.rootModelIndex())) & Qt::ItemIsEnabled);
    }
    return pick(texts, enabled, box.currentIndex(), key, typed, m_clock.elapsed());
}

int ComboKeyChoice::pick(const QStringList& texts, const QVector<bool>& enabled, int current, int key,
    const QString& typed, qint64 nowMs)
{
    const int count = int(texts.size());
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        // A letter typed after Home or End starts a new search, however soon it comes.
        m_searching = false;
        const bool fromTop = key == Qt::Key_Home;
        for (int i = 0; i < count; ++i) {
            const int row = fromTop ? i : count - 1 - i;
            if (usable(enabled, row))
                return row;
        }
        return -1;
    }
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return -1;
    const bool goesOn = m_searching && nowMs - m_lastMs < QApplication::keyboardInputInterval();
    m_search = goesOn ? m_search + typed : typed;
    // Stored before the rows are tried, so a letter that matches nothing still counts in the
    // search until the interval passes.
    m_lastMs = nowMs;
    m_searching = true;
    // The same letter again steps through the rows that begin with it.
    const bool sameLetter = m_search.size() > 1 && m_search.count(m_search.at(0)) == m_search.size();
    const QString wanted = sameLetter ? m_search.left(1) : m_search;
    // One letter looks past the current row and reaches it last; a longer search tries it first,
    // so a row that still matches stays. With current 2 of 3 rows, one letter tries 0, 1, 2.
    const int from = m_search.size() == 1 || sameLetter ? current + 1 : current;
    for (int i = 0; i < count; ++i) {
        const int row = ((from + i) % count + count) % count;
        if (usable(enabled, row) && texts.at(row).trimmed().startsWith(wanted, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}
