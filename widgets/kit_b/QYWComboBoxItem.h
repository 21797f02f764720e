#pragma once

#include "QComboBoxItemAttribute.h"
#include "QYWBaseRectImageDraw.h"

#include <QWidget>

class QListWidgetItem;

// A row of the kit combo box's popup list: background by hover and current-item state, gap bands
// between rows, icon and text through the rectangle mixin, a separator line at the bottom, and one
// optional child widget.
class QYWComboBoxItem : public QWidget, public QYWBaseRectImageDraw
{
    Q_OBJECT

public:
    QYWComboBoxItem(QWidget* parent, QListWidgetItem* item);
    ~QYWComboBoxItem() override;

    void setItemAttribute(const QComboBoxItemAttribute& attribute);
    QComboBoxItemAttribute itemAttribute() const;
    void setWidgt(QWidget* widget);
    QWidget* getWidgt() const;
    void setWidgtPos(const QPoint& pos);
    void setSeparatorHeight(int height);
    int separatorHeight() const;
    QListWidgetItem* listItem() const;
    bool isHovered() const;
    // The row of the list item in its list; -1 without list item or list.
    int index() const;
    // Text advance width in the font plus the left and right text margins and 1.
    int calcItemWidth(const QString& text, const QFont& font) const;

    void drawBackgroundColor(QPainter& painter);
    void drawSpacing(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeWidget();

    QListWidgetItem* m_item = nullptr;
    QComboBoxItemAttribute m_attribute;
    bool m_hovered = false;
    QWidget* m_widget = nullptr;
    int m_separatorHeight = 0;
};
