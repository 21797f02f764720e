/*
 * Paints a menu's frame, empty area and rows from the colours and images in m_attribute, and hands
 * other elements to the base style. Qt asks pixelMetric and sizeFromContents for the layout, then
 * calls drawPrimitive and drawControl to paint. _DrawMenuItem builds one row from back to front,
 * with one helper for each part. Icon and text agree on the left column through checkColumnWidth,
 * and the helpers work out their rectangles for left to right and mirror them with visualRect. The
 * same code serves combo box lists, recognised by the widget being a QComboBox.
 */
#include "QYWMenuStyle.h"

#include "QBaseImageDraw.h"

#include <QComboBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

// Where an image mark goes: its logical size, at most 14 x 14, centred in the mark square.
void drawMark(QPainter* painter, const QRect& square, const QImage& image)
{
    // The image counts as twice its logical size, and each side is capped on its own. A 20 x 20
    // image is drawn 10 x 10, starting 2 inside the 14 x 14 square; a 40 x 20 one is drawn 14 x
    // 10.
    const int w = std::min(14, image.width() / 2);
    const int h = std::min(14, image.height() / 2);
    const QRect target(
        square.left() + (square.width() - w) / 2, square.top() + (square.height() - h) / 2, w, h);
    QBaseImageDraw::drawImage(painter, target, QRect(0, 0, image.width() / 2, image.height() / 2), image);
}

} // namespace

// QProxyStyle takes ownership of base, and with a null base it works on the platform's default
// style.
QYWMenuStyle::QYWMenuStyle(QStyle* base)
    : QProxyStyle(base)
    , m_attribute(new QYWMenuStyleAttribute)
{
}

QYWMenuStyle::~QYWMenuStyle()
{
    // The record goes with the style, so a pointer obtained from attribute() must not be used
    // after this.
    delete m_attribute;
}

QYWMenuStyleAttribute* QYWMenuStyle::attribute()
{
    return m_attribute;
}

const QYWMenuStyleAttribute* QYWMenuStyle::attribute() const
{
    return m_attribute;
}

// Each product is divided by 100 separately, so fractions are dropped twice: 225 mixed with 225 at
// f = 50 gives 112 + 112 = 224. Keep f within 0 to 100, which holds the result within 0 to 255.
QColor QYWMenuStyle::mergedColors(const QColor& a, const QColor& b, int f)
{
    QColor c;
    c.setRgb(a.red() * f / 100 + b.red() * (100 - f) / 100, a.green() * f / 100 + b.green() * (100 - f) / 100,
        a.blue() * f / 100 + b.blue() * (100 - f) / 100, a.alpha());
    return c;
}

int QYWMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    // With both margins at 0 the rows start right at the inner edge of the frame, so frameWidth
    // alone sets the distance from the menu's border.
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 0;
    case PM_MenuPanelWidth:
        return m_attribute->frameWidth;
    case PM_SmallIconSize:
        return m_attribute->smallIconSize;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void QYWMenuStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element != PE_FrameMenu) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    // The plain fill takes the whole rectangle and not just four edge strips, so keeping it off
    // the rows is up to the caller's clip or paint order.
    if (m_attribute->backgroundImage.isNull())
        painter->fillRect(option->rect, m_attribute->frameColor);
    else
        QBaseImageDraw::drawBtnImageBg(painter, option->rect, m_attribute->backgroundImage, true);
    painter->restore();
}

void QYWMenuStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // This is the part of the menu that no row covers, for example beside a short column; it has a
    // colour separate from the rows.
    if (element == CE_MenuEmptyArea) {
        painter->save();
        painter->fillRect(option->rect, m_attribute->areaColor);
        painter->restore();
        return;
    }
    if (element == CE_MenuItem) {
        _DrawMenuItem(option, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// A combo box list shows no check marks, so a row without an icon there needs no column. In a menu
// the column is at least 20 wide: a maxIconWidth of 0 gives 20, one of 28 stays 28. The mark ends
// 20 from the row's left edge and the text starts at column + 7, so they cannot meet.
int QYWMenuStyle::checkColumnWidth(const QStyleOptionMenuItem* item, const QWidget* widget) const
{
    if (qobject_cast<const QComboBox*>(widget))
        return item->icon.isNull() ? 0 : item->maxIconWidth;
    return std::max(item->maxIconWidth, 20);
}

void QYWMenuStyle::_DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The cast gives null when the option is not a menu item; nothing is painted then, and the
    // painter has not been saved yet.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item)
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(item->rect, m_attribute->itemColor);
    // drawSeparator itself calls the restore that matches the save above, so this branch returns
    // without one. A second restore here would unbalance the painter.
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        drawSeparator(item, painter, widget);
        return;
    }
    const bool enabled = item->state & State_Enabled;
    const bool selected = item->state & State_Selected;
    // A disabled row can still be the selected one, under the mouse for instance, but it gets no
    // highlight.
    if (enabled && selected)
        painter->fillRect(item->rect, m_attribute->itemSelectColor);
    if (!qobject_cast<const QComboBox*>(widget))
        drawCheckState(item, painter, widget);
    if (!enabled) {
        painter->save();
        painter->fillRect(item->rect, m_attribute->itemNotEnabledColor);
        painter->restore();
    }
    drawIcon(item, painter, widget);
    drawMenuText(item, painter, widget);
    drawArrow(item, painter, widget);
    painter->restore();
}

// Must be entered with one save pending on the painter, because its last line restores it. The
// title, if there is one, takes its colour from the item's palette and not from the look record.
void QYWMenuStyle::drawSeparator(
    const QStyleOptionMenuItem* item, QPainter* painter, const QWidget* widget) const
{
    const QRect& R = item->rect;
    const int mid = (R.top() + R.bottom()) / 2;
    int w = 0;
    if (!item->text.isEmpty()) {
        painter->setFont(item->font);
        const QRect textRect = R.adjusted(5, 0, -5, 0);
        proxy()->drawItemText(painter, visualRect(item->direction, R, textRect),
            Qt::AlignLeft | Qt::AlignVCenter, item->palette, item->state & State_Enabled, item->text,
            QPalette::Text);
        // The line starts behind the title. With a title 60 wide, w is 65 and the line runs from
        // left + 70 to right - 5; without one it runs from left + 5. Right to left, the same room
        // is cut from the right end.
        w = item->fontMetrics.horizontalAdvance(item->text) + 5;
    }
    painter->setPen(m_attribute->separatorColor);
    if (item->direction == Qt::RightToLeft)
        painter->drawLine(R.left() + 5, mid, R.right() - w - 5, mid);
    else
        painter->drawLine(R.left() + w + 5, mid, R.right() - 5, mid);
    painter->restore();
}

// An exclusive item shows a mark only while checked. Other checkable items show a checked or an
// unchecked mark, unless they have an icon: then drawIcon shows the checked state with a sunken
// panel. A missing image falls back to a plain dot or to the base style's check box.
void QYWMenuStyle::drawCheckState(
    const QStyleOptionMenuItem* item, QPainter* painter, const QWidget* widget) const
{
    if (item->checkType == QStyleOptionMenuItem::NotCheckable)
        return;
    const QRect& R = item->rect;
    const int mid = (R.top() + R.bottom()) / 2;
    // In a row 24 high starting at 0, mid is 11 and the square covers 5 to 18, which leaves 5 free
    // above and below.
    const QRect square = visualRect(item->direction, R, QRect(R.left() + 7, mid - 6, 14, 14));
    const bool enabled = item->state & State_Enabled;
    const bool selected = item->state & State_Selected;
    if (item->checkType == QStyleOptionMenuItem::Exclusive) {
        if (!item->checked)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        if (m_attribute->radioImage.isNull()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(
                enabled && selected ? m_attribute->itemTextSelectColor : m_attribute->itemTextColor);
            // Taking 4 off each side of the 14 x 14 square leaves a dot 6 across.
            painter->drawEllipse(square.adjusted(4, 4, -4, -4));
        } else {
            drawMark(painter, square, m_attribute->radioImage);
        }
        painter->restore();
        return;
    }
    if (!item->icon.isNull())
        return;
    const QImage& image = item->checked ? m_attribute->checkedImage : m_attribute->uncheckedImage;
    if (!image.isNull()) {
        drawMark(painter, square, image);
        return;
    }
    QStyleOptionButton box;
    // The qualified assignment copies just the part that both option types share, such as palette,
    // direction and font metrics. The rectangle and the state are then replaced for the box.
    box.QStyleOption::operator=(*item);
    box.rect = square;
    // Both flags are cleared before one is set, so the base style never sees On and Off together,
    // whatever the item carried.
    box.state = (item->state & ~(State_On | State_Off)) | (item->checked ? State_On : State_Off);
    proxy()->drawPrimitive(PE_IndicatorCheckBox, &box, painter, widget);
}

void QYWMenuStyle::drawIcon(const QStyleOptionMenuItem* item, QPainter* painter, const QWidget* widget) const
{
    if (item->icon.isNull())
        return;
    const QRect& R = item->rect;
    const int c = checkColumnWidth(item, widget);
    const QRect column = visualRect(item->direction, R, QRect(R.left() + 4, R.top(), c, R.height()));
    // Asking through proxy() lets a style wrapped around this one override the size; without such
    // a style it comes back to pixelMetric above. A combo box brings its own icon size instead.
    int size = proxy()->pixelMetric(PM_SmallIconSize, item, widget);
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        size = combo->iconSize().width();
    const bool enabled = item->state & State_Enabled;
    const bool selected = item->state & State_Selected;
    const QIcon::Mode mode = !enabled ? QIcon::Disabled : (selected ? QIcon::Active : QIcon::Normal);
    const QIcon::State state = item->checked ? QIcon::On : QIcon::Off;
    painter->setPen(m_attribute->itemTextColor);
    if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked) {
        // The copy keeps just the base part of the item. The sunken panel stands in for the check
        // box that drawCheckState leaves out when there is an icon.
        QStyleOption panel = *item;
        panel.rect = column;
        panel.state = item->state | State_Sunken;
        // On a selected row the button colour is halfway between row and highlight. The default
        // colours give (184, 212, 235).
        if (selected)
            panel.palette.setColor(
                QPalette::Button, mergedColors(m_attribute->itemColor, m_attribute->itemSelectColor, 50));
        proxy()->drawPrimitive(PE_PanelButtonCommand, &panel, painter, widget);
    }
    const QPixmap pixmap = item->icon.pixmap(QSize(size, size), mode, state);
    // The pixmap's size is in device pixels, and it may be smaller than requested, so the real
    // logical size is worked out: 30 pixels at ratio 2 count as 15. In a column from 4 to 23 the
    // centre is 13, and the icon starts at 13 - 7 + 1 = 7.
    const qreal ratio = pixmap.devicePixelRatio();
    const int pw = int(pixmap.width() / ratio);
    const int ph = int(pixmap.height() / ratio);
    painter->drawPixmap(column.center().x() - pw / 2 + 1, column.center().y() - ph / 2 + 1, pixmap);
}

void QYWMenuStyle::drawMenuText(
    const QStyleOptionMenuItem* item, QPainter* painter, const QWidget* widget) const
{
    const QRect& R = item->rect;
    const bool enabled = item->state & State_Enabled;
    const bool selected = item->state & State_Selected;
    QColor pen = enabled && selected ? m_attribute->itemTextSelectColor : m_attribute->itemTextColor;
    if (!enabled)
        pen = m_attribute->itemTextNotEnabledColor;
    const int c = checkColumnWidth(item, widget);
    // For a row from 0 to 199, 24 high, with a column of 20 and a tabWidth of 40, this is x 27 to
    // 145 and y 8 to 15. That is lower than most text, but centring with TextDontClip lets the
    // glyphs spill evenly above and below.
    const QRect textRect(
        QPoint(R.left() + c + 7, R.top() + 8), QPoint(R.right() - item->tabWidth - 14, R.bottom() - 8));
    int flags
        = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic;
    // The ampersand is still taken out of the text; just the underline is left off.
    if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget))
        flags |= Qt::TextHideMnemonic;

    QString text = item->text;
    QString shortcut;
    // The text before the first tab is the label and the rest is the shortcut: "Open\tCtrl+O"
    // becomes "Open" and "Ctrl+O". Without a tab the shortcut stays empty and is not drawn.
    const int tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        shortcut = text.mid(tab + 1);
        text = text.left(tab);
    }
    QFont font = item->font;
    // A font given in pixels reports a point size of -1; QFontInfo gives the size really in use,
    // which is valid for setPointSizeF.
    font.setPointSizeF(QFontInfo(item->font).pointSizeF());
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setBold(true);
    painter->save();
    painter->setFont(font);
    // The shortcut starts where the label's rectangle ends and may run to the row's edge, so
    // shortcuts line up in one column as long as tabWidth is the same for the rows.
    const QRect shortcutRect(textRect.topRight(), QPoint(R.right(), textRect.bottom()));
    const QRect vText = visualRect(item->direction, R, textRect);
    const QRect vShortcut = visualRect(item->direction, R, shortcutRect);
    // The etched look is a copy shifted by one pixel right and down. It has to be drawn first so
    // that the real text lies on top of it.
    if (!selected && !enabled && proxy()->styleHint(SH_EtchDisabledText, item, widget)) {
        if (!shortcut.isEmpty()) {
            painter->setPen(m_attribute->itemTextColor);
            painter->drawText(vShortcut.translated(1, 1), flags, shortcut);
        }
        painter->setPen(item->palette.light().color());
        painter->drawText(vText.translated(1, 1), flags, text);
    }
    painter->setPen(pen);
    if (!shortcut.isEmpty())
        painter->drawText(vShortcut, flags, shortcut);
    painter->drawText(vText, flags, text);
    painter->restore();
}

void QYWMenuStyle::drawArrow(const QStyleOptionMenuItem* item, QPainter* painter, const QWidget*) const
{
    if (item->menuItemType != QStyleOptionMenuItem::SubMenu)
        return;
    const QRect& R = item->rect;
    const int h = R.height();
    // The arrow scales with the row. At a height of 24, d is 10 and the box covers y 7 to 16, with
    // 7 free above and below, and x from right - 12 to right - 3.
    const int d = (h - 4) / 2;
    const QRect box(QPoint(R.right() - d - 2, R.top() + h / 2 - (h - 4) / 4),
        QPoint(R.right() - 3, R.top() + h / 2 - (h - 4) / 4 + d - 1));
    const QRect v = visualRect(item->direction, R, box);
    QPainterPath triangle;
    // The arrow points to the side where the submenu opens. QRect's right() and bottom() name the
    // last pixel inside, so 1 is added to reach the true edge; dividing by 2.0 keeps the tip in
    // the middle when d is odd.
    if (item->direction == Qt::RightToLeft) {
        triangle.moveTo(v.right() + 1, v.top());
        triangle.lineTo(v.left(), (v.top() + v.bottom() + 1) / 2.0);
        triangle.lineTo(v.right() + 1, v.bottom() + 1);
    } else {
        triangle.moveTo(v.left(), v.top());
        triangle.lineTo(v.right() + 1, (v.top() + v.bottom() + 1) / 2.0);
        triangle.lineTo(v.left(), v.bottom() + 1);
    }
    triangle.closeSubpath();
    const bool enabled = item->state & State_Enabled;
    const bool selected = item->state & State_Selected;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(enabled && selected ? m_attribute->itemTextSelectColor : m_attribute->itemTextColor);
    painter->drawPath(triangle);
    painter->restore();
}

QSize QYWMenuStyle::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // With neither fixed size set, which is the default, the base style does the sizing. Once one
    // of them is above 0, the code below works out both sides and then replaces the fixed one.
    if (type != CT_MenuItem || !item || (m_attribute->itemWidth <= 0 && m_attribute->itemHeight <= 0))
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    int w;
    int h;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        w = 10;
        h = 2;
    } else {
        w = size.width();
        h = item->fontMetrics.height() + 8;
        if (!item->icon.isNull()) {
            const int icon = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
            h = std::max(h, item->icon.actualSize(QSize(icon, icon)).height() + 4);
        }
    }
    if (item->text.contains(QLatin1Char('\t')))
        w += 32;
    if (item->maxIconWidth > 0)
        w += item->maxIconWidth + 6;
    // Tops the column up to the 20 that checkColumnWidth grants: a maxIconWidth of 16 adds 16 + 6
    // above, 4 here and 2 below.
    if (item->menuHasCheckableItems && item->maxIconWidth < 20)
        w += 20 - item->maxIconWidth;
    if (item->menuHasCheckableItems || item->maxIconWidth > 0)
        w += 2;
    // A plain item with a text width of 100, no icon, no shortcut and no checkable neighbours
    // comes to 152.
    w += 52;
    if (m_attribute->itemWidth > 0)
        w = m_attribute->itemWidth;
    // A fixed height applies to separators too, in place of their 2.
    if (m_attribute->itemHeight > 0)
        h = m_attribute->itemHeight;
    return QSize(w, h);
}
