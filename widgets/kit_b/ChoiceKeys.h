#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QScrollArea;
class QWidget;

// The keys of a set of pictures to choose from (tiles in rows), as Qt's item views take them: the set is one
// Tab stop (Tab or a click gives it the focus); the arrow keys, Home and End move a cursor over the tiles,
// marked and scrolled into view, and Space takes the tile under it as a click on it does. The cursor starts
// on the chosen tile, or the first. An empty set takes no focus.
class ChoiceKeys : public QObject
{
    Q_OBJECT

public:
    struct Tiles
    {
        std::function<int()> count;
        std::function<QWidget*(int)> tile;
        // The chosen tile's index, -1 for none.
        std::function<int()> chosen;
        // What a click on the tile does.
        std::function<void(int)> take;
        // Tiles in a row before the next row begins; 0: one row.
        int columns = 0;
    };

    ChoiceKeys(QWidget* set, Tiles tiles, QScrollArea* scroll = nullptr);

    // After the set made its tiles again: the cursor goes back to the chosen tile, each tile shows the mark
    // while it is under the cursor and the set holds the focus.
    void tilesChanged();
    int cursor() const { return m_cursor; }

    // Where key moves the cursor in count tiles of columns a row (0: one row), or -1 when it does not move.
    static int moved(int count, int columns, int cursor, int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* tileAt(int index) const;
    void moveTo(int index);

    QWidget* m_set;
    Tiles m_tiles;
    QPointer<QScrollArea> m_scroll;
    int m_cursor = -1;
};
