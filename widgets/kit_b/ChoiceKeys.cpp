#include "ChoiceKeys.h"

#include "FocusMark.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QWidget>

ChoiceKeys::ChoiceKeys(QWidget* set, Tiles tiles, QScrollArea* scroll)
    : QObject(set)
    , m_set(set)
    , m_tiles(std::move(tiles))
    , m_scroll(scroll)
{
    set->installEventFilter(this);
    tilesChanged();
}

void ChoiceKeys::tilesChanged()
{
    const int count = m_tiles.count();
    // A set with nothing in it would be a stop with nothing to mark.
    m_set->setFocusPolicy(count > 0 ? Qt::StrongFocus : Qt::NoFocus);
    const int chosen = m_tiles.chosen();
    m_cursor = chosen >= 0 && chosen < count ? chosen : (count > 0 ? 0 : -1);
    // Only a tile new to the set gets its follower: a strip filled a tile at a time stays linear. The
    // follower asks for the tile itself, so it holds when tiles before it go.
    for (int i = 0; i < count; ++i) {
        QWidget* tile = m_tiles.tile(i);
        if (FocusMark::follows(tile, m_set))
            continue;
        tile->setFocusPolicy(Qt::NoFocus);
        // The set's one filter repaints the marked tile as the set gains or loses the focus.
        FocusMark::follow(
            tile, m_set, [this, tile] { return tileAt(m_cursor) == tile; }, FocusMark::Repaint::ByCaller);
    }
}

int ChoiceKeys::moved(int count, int columns, int cursor, int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        break;
    default:
        return -1;
    }
    if (count <= 0)
        return -1;
    if (cursor < 0 || cursor >= count)
        return 0;
    const int across = columns > 0 ? columns : count;
    int to = -1;
    switch (key) {
    case Qt::Key_Left:
        to = cursor - 1;
        break;
    case Qt::Key_Right:
        to = cursor + 1;
        break;
    case Qt::Key_Up:
        to = columns > 0 ? cursor - across : -1;
        break;
    case Qt::Key_Down:
        // Down from a row above a shorter last row lands on that row's last tile, as item views do.
        if (columns > 0 && cursor / across < (count - 1) / across)
            to = qMin(cursor + across, count - 1);
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = count - 1;
        break;
    default:
        return -1;
    }
    return to >= 0 && to < count && to != cursor ? to : -1;
}

QWidget* ChoiceKeys::tileAt(int index) const
{
    return index >= 0 && index < m_tiles.count() ? m_tiles.tile(index) : nullptr;
}

void ChoiceKeys::moveTo(int index)
{
    QWidget* before = tileAt(m_cursor);
    m_cursor = index;
    QWidget* now = tileAt(index);
    if (before)
        before->update();
    if (now) {
        now->update();
        if (m_scroll)
            m_scroll->ensureWidgetVisible(now, 0, 0);
    }
}

bool ChoiceKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_set)
        return false;
    if (event->type() == QEvent::FocusIn) {
        // The cursor comes back to the chosen tile each time the set is reached again.
        const int chosen = m_tiles.chosen();
        if (chosen >= 0 && chosen < m_tiles.count())
            m_cursor = chosen;
        else if (m_cursor < 0 || m_cursor >= m_tiles.count())
            m_cursor = m_tiles.count() > 0 ? 0 : -1;
        if (m_cursor >= 0)
            moveTo(m_cursor);
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        if (QWidget* marked = tileAt(m_cursor))
            marked->update();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (key->key() == Qt::Key_Space) {
        if (!key->isAutoRepeat() && m_cursor >= 0 && m_cursor < m_tiles.count())
            m_tiles.take(m_cursor);
        return true;
    }
    const int k = key->key();
    const int to = moved(m_tiles.count(), m_tiles.columns, m_cursor, k);
    if (to >= 0)
        moveTo(to);
    // The keys that move the cursor stay with the set at its ends too: they never scroll the area behind it.
    const bool along = k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End;
    const bool down = k == Qt::Key_Up || k == Qt::Key_Down;
    return to >= 0 || along || (down && m_tiles.columns > 0);
}
