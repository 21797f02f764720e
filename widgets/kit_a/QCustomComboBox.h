#pragma once

#include "ComboKeyChoice.h"
#include "QCustomImageWidget.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

// A drop-down list drawn as an image widget: the caption is the current item's text; a press opens a
// menu of one action per item just below the combo. Each item also carries a data string and an
// unowned data pointer. Tab, a click or the wheel gives it the focus, marked; as kit B's combos (Qt's), the
// arrow keys step through the items, the wheel under the pointer steps an item a notch with or without the
// focus (the parts of a notch a fine wheel sends add up), Home, End and letters pick one, and Space, F4 or
// Alt+arrow open the menu. A turn past the first or the last item is the page's: it scrolls on. A pick by
// any of these is reported as an entry picked in the menu.
class QCustomComboBox : public QCustomImageWidget
{
    Q_OBJECT

public:
    explicit QCustomComboBox(QWidget* parent = nullptr);
    ~QCustomComboBox() override;

    void addItem(const QString& text);
    void addItems(const QStringList& texts);
    // Ignored for an index that names no item, or an unreadable image.
    void addItemIcon(int index, const QString& path);
    void setCurrentIndex(int index);
    int currentIndex() const { return m_currentIndex; }
    QString currentText() const;
    bool IsValid(int index) const { return index >= 0 && index < count(); }
    int count() const { return m_actions.size(); }
    int size() const { return count(); }
    bool isEmpty() const { return count() == 0; }
    QString itemText(int index) const;
    void setItemDataString(int index, const QString& data);
    QString itemDataString(int index) const;
    void setItemData(int index, void* data);
    void* itemData(int index) const;
    void setIndexText(int index, const QString& text);
    void setEditText(const QString& text);
    void clear();
    void DeleteItem(int index);
    void setItemStyleSheet(const QString& sheet);
    void resetItemWidth(const QString& text);
    void setShowItemRect(const QRect& rect);
    void setPopupX(int x) { m_popupX = x; }
    void setItemDefaultW(int width) { m_itemWidth = width; }
    void setItemFontPointSize(int size) { m_itemPointSize = size; }
    QMenu* popup() const { return m_popup; }

signals:
    void activated(int index);
    void currentIndexChanged(int index);
    void emitShowItemMenu();

public slots:
    void OnAction();
    void ShowItemMenu();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Item
    {
        QString text;
        QString dataString;
        void* data = nullptr;
    };
    QFont popupFont() const;
    // The user's pick of an item: current, then reported; the current item again changes nothing.
    void choose(int index);
    // The next enabled item in a direction (-1 up, 1 down) from the current one; -1 at an end.
    int stepTarget(int direction) const;
    // Picks the next enabled item in a direction; none at an end.
    void step(int direction);

    QMenu* m_popup = nullptr;
    QList<QAction*> m_actions;
    QList<Item> m_items;
    bool m_autoWiden = true;
    int m_itemWidth = 0;
    int m_currentIndex = -1;
    int m_popupX = 0;
    QString m_itemStyleSheet;
    int m_itemPointSize = 8;
    ComboKeyChoice m_keyChoice;
    QElapsedTimer m_keyClock;
    // The wheel's turn not yet a whole notch, in eighths of a degree.
    int m_wheelRest = 0;
};
