/*
 * Paints one row of a popup list and tracks its hover state. Text, row number and row count are
 * read from the list item and its list at each repaint, so the row keeps no copy that could go
 * stale. Enter and leave events set the hover flag and schedule a repaint, which picks the
 * background from that flag, the attribute's colours and the list's current item. The child widget
 * is placed apart from painting, when the row is shown.
 */
#include "QYWComboBoxItem.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPainter>

// The list item is borrowed, not owned, and must stay valid while the row can still paint. With
// null the row still draws its background and separator, but no icon, text or gap bands.
QYWComboBoxItem::QYWComboBoxItem(QWidget* parent, QListWidgetItem* item)
    : QWidget(parent)
    , QYWBaseRectImageDraw(this)
    , m_item(item)
{
    setDrawTextMargins(5, 0, 0, 0);
    setBtnMode(true);
}

QYWComboBoxItem::~QYWComboBoxItem() = default;

// Replaces the whole attribute, including a position stored earlier by setWidgtPos.
void QYWComboBoxItem::setItemAttribute(const QComboBoxItemAttribute& attribute)
{
    m_attribute = attribute;
    update();
}

QComboBoxItemAttribute QYWComboBoxItem::itemAttribute() const
{
    return m_attribute;
}

void QYWComboBoxItem::setWidgt(QWidget* widget)
{
    m_widget = widget;
    if (isVisible())
        placeWidget();
}

QWidget* QYWComboBoxItem::getWidgt() const
{
    return m_widget;
}

// Only stores the position; the widget moves at the next placeWidget, on show or when setWidgt is
// called on a visible row.
void QYWComboBoxItem::setWidgtPos(const QPoint& pos)
{
    m_attribute.widgetPos = pos;
}

void QYWComboBoxItem::setSeparatorHeight(int height)
{
    m_separatorHeight = height;
    update();
}

int QYWComboBoxItem::separatorHeight() const
{
    return m_separatorHeight;
}

QListWidgetItem* QYWComboBoxItem::listItem() const
{
    return m_item;
}

bool QYWComboBoxItem::isHovered() const
{
    return m_hovered;
}

int QYWComboBoxItem::index() const
{
    if (!m_item || !m_item->listWidget())
        return -1;
    return m_item->listWidget()->row(m_item);
}

int QYWComboBoxItem::calcItemWidth(const QString& text, const QFont& font) const
{
    const QMargins m = drawTextMargins();
    return QFontMetrics(font).horizontalAdvance(text) + m.left() + m.right() + 1;
}

void QYWComboBoxItem::drawBackgroundColor(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    setCheckState(false);
    QColor colour;
    // Without a hover colour of its own, a hovered row borrows the selected colour and the current
    // row is not marked. With one, being current wins over being hovered.
    if (!m_attribute.hoverColorSet) {
        colour = m_hovered ? m_attribute.selectedColor : m_attribute.background;
    } else {
        QListWidget* list = m_item ? m_item->listWidget() : nullptr;
        if (list && list->currentItem() == m_item) {
            colour = m_attribute.selectedColor;
            setCheckState(true);
        } else {
            colour = m_hovered ? m_attribute.hoverColor : m_attribute.background;
        }
    }
    painter.fillRect(rect(), colour);
}

void QYWComboBoxItem::drawSpacing(QPainter& painter)
{
    const int s = m_attribute.spacing;
    QListWidget* list = m_item ? m_item->listWidget() : nullptr;
    if (s < 1 || !list)
        return;
    painter.setPen(Qt::NoPen);
    // The gap is shared by the two rows that meet at it. Spacing 5 gives a lower band of 3 on the
    // upper row and an upper band of 2 on the next, 5 in all; spacing 1 gives a lower band only.
    // The outer edges of the first and last row stay free.
    const int row = list->row(m_item);
    if (row > 0 && s > 1)
        painter.fillRect(QRect(0, 0, width(), s / 2), m_attribute.spacingColor);
    if (row + 1 < list->count()) {
        const int band = (s + 1) / 2;
        painter.fillRect(
            QRect(0, height() - band - m_separatorHeight, width(), band), m_attribute.spacingColor);
    }
}

void QYWComboBoxItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.save();
    drawBackgroundColor(painter);
    drawSpacing(painter);
    // Brings back the pen, which both drawing steps set to NoPen, before icon and text are drawn.
    painter.restore();
    if (m_item) {
        setDrawText(m_item->text());
        drawIcon(painter);
        if (alignment() != Qt::Alignment(m_attribute.alignment))
            setAlignment(Qt::Alignment(m_attribute.alignment));
        drawRectText(painter);
    }
    const int h = m_separatorHeight;
    if (h > 0)
        painter.fillRect(
            QRect(QPoint(1, height() - h), QPoint(width() - 2, height() - 1)), m_attribute.separatorColor);
}

void QYWComboBoxItem::placeWidget()
{
    if (!m_widget)
        return;
    const QPoint pos = m_attribute.widgetPos;
    // A negative coordinate asks for the default: x becomes 2, y centres the widget, so one 20
    // high in a row of 30 lands at y 5.
    const int x = pos.x() < 0 ? 2 : pos.x();
    const int y = pos.y() < 0 ? (height() - m_widget->height()) / 2 : pos.y();
    m_widget->move(x, y);
}

void QYWComboBoxItem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeWidget();
}

void QYWComboBoxItem::enterEvent(QEvent* event)
{
    enterEventDraw(event);
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void QYWComboBoxItem::leaveEvent(QEvent* event)
{
    leaveEventDraw(event);
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

void QYWComboBoxItem::mousePressEvent(QMouseEvent* event)
{
    mousePressEventDraw(event);
    QWidget::mousePressEvent(event);
}

void QYWComboBoxItem::mouseReleaseEvent(QMouseEvent* event)
{
    mouseReleaseEventDraw(event);
    QWidget::mouseReleaseEvent(event);
}

void QYWComboBoxItem::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
}

void QYWComboBoxItem::changeEvent(QEvent* event)
{
    changeEventDraw(event);
    QWidget::changeEvent(event);
}
