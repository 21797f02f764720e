#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class ChoiceKeys;
class QHorizontalListItem;
class QScrollArea;
class QScrollBar;
class Ui_QHorizontalListFrom;

// A horizontally scrolling strip of thumbnail tiles, one of which can be current. A plain click on a tile
// other than the current one makes it current and reports its position; Ctrl-click changes only the
// tile's look. A tile cut by the strip's edge shows no caption, so no half word stands at the edge. The
// strip is one Tab stop: the arrow keys move a marked cursor over the tiles and Space takes the tile
// under it as a plain click does (ChoiceKeys).
class QHorizontalListFrom : public QWidget
{
    Q_OBJECT

public:
    explicit QHorizontalListFrom(QWidget* parent = nullptr);
    ~QHorizontalListFrom() override;

    void addListItem(const QString& imagePath, const QString& title);
    // Deletes every tile and forgets the current one.
    void clear();
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }
    // The scroll area takes ownership of the bar.
    void setHorizontalScrollBar(QScrollBar* bar);
    void setVerticalScrollBar(QScrollBar* bar);
    QScrollArea* getScrollArea() const;

    // Every tile back to normal, no current tile, index -1; no signal.
    void clearSelectState();
    // The tile at the index becomes current and selected, the others normal; an index outside the list
    // is ignored. No signal.
    void setCurrentIndex(int index);
    int getCurrentIndex() const { return m_currentIndex; }

    int count() const { return m_items.size(); }
    QHorizontalListItem* item(int index) const { return m_items.value(index); }
    // The tile the keys' cursor is on, -1 for none.
    int keyCursor() const;

signals:
    void currentIndexChanged(int index);

public slots:
    void itemMousePress();
    void itemMouseShiftPress();
    void itemMouseCtrlPress();
    void itemShowTreeMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What a plain click on the tile does: it alone looks selected and, when it was not current, it
    // becomes current and is reported.
    void pick(QHorizontalListItem* tile);
    // Each tile's caption shown exactly when its text lies wholly inside the visible part of the strip.
    void showWholeCaptions();
    // Every tile as wide as the widest caption needs with the gap beside it, from the frame's width up to
    // twice that (a longer caption is elided): captions in any language fit whole and evenly spaced.
    void fitTileWidth();
    void scheduleCaptions();

    Ui_QHorizontalListFrom* ui;
    QColor m_backgroundColor { 74, 74, 74 };
    QList<QHorizontalListItem*> m_items;
    QHorizontalListItem* m_currentItem = nullptr;
    int m_currentIndex = -1;
    bool m_captionsPending = false;
    ChoiceKeys* m_keys = nullptr;
};
