/*
 * Replaces both halves of a toolkit combo box: the closed box is painted by the rectangle base,
 * and the popup becomes a QListWidget whose model the combo shares. Look settings are kept in
 * Private, copied into each row as it is inserted and pushed to the existing rows by the setters.
 * Row sizes are settled when the popup opens. The line edit normally exists but stays hidden, and
 * that hidden state decides who draws the text, which keys are taken and whether a mouse release
 * opens the popup. Set the skin before adding items, because the first skin swaps the model.
 */
#include "QYWComboBox.h"

#include "ComboKeyChoice.h"
#include "QComboBoxItemAttribute.h"
#include "QYWBaseButton.h"
#include "QYWComboBoxItem.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// These two rules hold no changing value, so replaceRule finds them by their full text and needs
// no end marker.
const char* const kBoxRule = "QComboBox {background-color:transparent;border:none}";
const char* const kViewRule = "QComboBox QAbstractItemView{background-color:transparent;}";

} // namespace

// The look settings live here as well as in the rows, so that a row inserted later starts with the
// same look as the earlier ones.
struct QYWComboBox::Private
{
    QYWBaseButton* button = nullptr;
    // Left, top, right, bottom. A negative left puts the button against the right margin, a
    // negative top centres it vertically; placeButton works both out.
    qint16 buttonMargins[4] = { -1, -1, 0, 0 };
    bool keepSize = true;
    // The text replaceRule edits and hands to setStyleSheet whole; a style sheet set on the widget
    // directly is lost at the next rule change.
    QString styleSheet;
    int itemHeight = 19;
    // Zero means not known yet: the first insertion or popup then takes the width of the box.
    int itemWidth = 0;
    int borderWidth = 0;
    QComboBoxItemAttribute attribute;
    // Null until a skin loads or an item with the image overload is added. setView hands it to the
    // combo's popup, so the destructor leaves it alone.
    QListWidget* list = nullptr;
    QRect itemIconRect = QRect(0, 0, 0, 0);
    // True while updateItemSizes measures the rows at each opening; a caller's setItemWidth turns
    // it off for good.
    bool automaticWidth = true;
    qint16 itemTextMargins[4] = { 1, 1, 1, 1 };
    // Once set, setFont changes only the box and no longer the rows; itemColorsSet does the same
    // for the four-colour setTextColor.
    bool itemFontSet = false;
    QFont itemFont;
    bool itemColorsSet = false;
    // Normal, hover, pressed and disabled, in that order. The first one also colours the line
    // edit.
    QColor itemColors[4] = { QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0) };
    QPoint popupOffset = QPoint(0, 0);
    ComboKeyChoice keyChoice;
};

QYWComboBox::QYWComboBox(QWidget* parent)
    : QComboBox(parent)
    , QYWBaseRectImageDraw(this)
    , d(new Private)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setTextColor(QApplication::palette().color(QPalette::Text));
    d->itemFont = font();
    connect(this, SIGNAL(currentIndexChanged(QString)), this, SLOT(drawTextChange(QString)));
    connect(this, SIGNAL(currentIndexChanged(int)), this, SLOT(currentIndexChangeSlot(int)));
    d->styleSheet = styleSheet();
    setEditable(true);
    // The edit only shows the current text, which the skin draws; typing into it must not add items.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->hide();
    connect(this, SIGNAL(emitShowPopup()), this, SLOT(showPopup()));
}

// The button is also a child of the box; deleting it here takes it off the child list, so the base
// destructor does not delete it again.
QYWComboBox::~QYWComboBox()
{
    delete d->button;
    delete d;
}

bool QYWComboBox::setBackgroundImage(const QString& path)
{
    if (!QYWBaseRectImageDraw::setBackgroundImage(path))
        return false;
    // Each rule is written once however often the skin changes.
    replaceRule(QLatin1String(kBoxRule), QString(), QLatin1String(kBoxRule));
    replaceRule(QLatin1String(kViewRule), QString(), QLatin1String(kViewRule));
    // The model has to be set before the view, because a QListWidget accepts no model but its own.
    // Items added earlier stay behind in the replaced model. Later skins find the list present and
    // keep its rows.
    if (!d->list) {
        d->list = new QListWidget;
        setModel(d->list->model());
        setView(d->list);
    }
    return true;
}

// Both parts are needed: the image overload of addItem can create the list before any skin is
// loaded.
bool QYWComboBox::hasCustomPopup() const
{
    return d->list && isCustomDraw();
}

QListWidget* QYWComboBox::popupList() const
{
    return d->list;
}

QString QYWComboBox::styleSheetText() const
{
    return d->styleSheet;
}

// Cuts the first rule that starts with begin, through the next endMarker, and appends the new one.
// After setItemWidth(120), a call with 150 finds the start up to "min-width: ", removes it along
// with "120px}" and adds the rule ending in "150px}". Since the new rule goes last, it wins over
// equally specific earlier ones.
void QYWComboBox::replaceRule(const QString& begin, const QString& endMarker, const QString& rule)
{
    const int at = d->styleSheet.indexOf(begin, 0, Qt::CaseSensitive);
    if (at >= 0) {
        int length = begin.size();
        if (!endMarker.isEmpty()) {
            // The search starts behind begin, so a marker inside the fixed part cannot end the cut
            // early. Without a match only begin itself is removed.
            const int end = d->styleSheet.indexOf(endMarker, at + begin.size(), Qt::CaseSensitive);
            if (end >= 0)
                length = end + endMarker.size() - at;
        }
        d->styleSheet.remove(at, length);
    }
    d->styleSheet.append(rule);
    setStyleSheet(d->styleSheet);
}

bool QYWComboBox::setButtonImage(const QString& path, bool keepSize)
{
    // The old button goes first, so a missing file leaves the box with none, and the stored
    // keepSize is then unchanged.
    delete d->button;
    d->button = nullptr;
    if (!QFileInfo(path).isFile())
        return false;
    d->button = new QYWBaseButton(this);
    // A click on the button must not take the keyboard focus away from the box, which handles the
    // keys.
    d->button->setFocusPolicy(Qt::NoFocus);
    d->button->setButtonImage(path, true);
    d->button->show();
    // Slots run in the order of connection, so the popup is already open when emitClicked reaches
    // its listeners.
    connect(d->button, SIGNAL(clicked()), this, SLOT(showPopup()));
    connect(d->button, SIGNAL(clicked()), this, SIGNAL(emitClicked()));
    d->keepSize = keepSize;
    placeButton();
    return true;
}

void QYWComboBox::setButtonKeepSize(bool keepSize)
{
    d->keepSize = keepSize;
    placeButton();
}

bool QYWComboBox::buttonKeepSize() const
{
    return d->keepSize;
}

QYWBaseButton* QYWComboBox::dropDownButton() const
{
    return d->button;
}

void QYWComboBox::setBtnMargins(int left, int top, int right, int bottom)
{
    d->buttonMargins[0] = qint16(left);
    d->buttonMargins[1] = qint16(top);
    d->buttonMargins[2] = qint16(right);
    d->buttonMargins[3] = qint16(bottom);
    placeButton();
    update();
    updateGeometry();
}

void QYWComboBox::setBtnMargins(const QMargins& m)
{
    setBtnMargins(m.left(), m.top(), m.right(), m.bottom());
}

QMargins QYWComboBox::btnMargins() const
{
    return QMargins(d->buttonMargins[0], d->buttonMargins[1], d->buttonMargins[2], d->buttonMargins[3]);
}

// With a box of 120 by 24, a button of 20 by 16, a right margin of 2 and a bottom margin of 0,
// negative left and top give L = 120 - 20 - 2 = 98 and T = (24 - 16 - 0) / 2 = 4. Without keepSize
// the button is stretched from there to the right and bottom margins; the -1 is there because
// QRect's corner points are inclusive.
void QYWComboBox::placeButton()
{
    if (!d->button)
        return;
    const int W = width();
    const int H = height();
    const int R = d->buttonMargins[2];
    const int B = d->buttonMargins[3];
    // Negative margins are worked out from the current size each time, so the button follows resizes.
    const int L = d->buttonMargins[0] < 0 ? W - d->button->width() - R : d->buttonMargins[0];
    const int T = d->buttonMargins[1] < 0 ? (H - d->button->height() - B) / 2 : d->buttonMargins[1];
    if (d->keepSize)
        d->button->move(L, T);
    else
        d->button->setGeometry(QRect(QPoint(L, T), QPoint(W - 1 - R, H - 1 - B)));
    // The text never runs under a button at the right.
    if (d->button->x() > W / 2) {
        // In the same example the button starts at 98, beyond the middle at 60, so the text needs
        // a right margin of at least 22. A larger margin is kept, and this step never lowers one.
        QMargins m = drawTextMargins();
        if (m.right() < W - d->button->x()) {
            m.setRight(W - d->button->x());
            setDrawTextMargins(m);
        }
    }
}

// Uses the normal row colour rather than the colour of the drawn box text. A null edit, as after
// setEditable(false), is accepted.
void QYWComboBox::applyLineEditColor(QLineEdit* edit)
{
    if (!edit)
        return;
    edit->setStyleSheet(QStringLiteral("QLineEdit {background-color:transparent;border:none;color:%1}")
                            .arg(d->itemColors[0].name()));
}

void QYWComboBox::setTextColor(const QColor& color)
{
    QYWBaseRectImageDraw::setTextColor(color);
    applyLineEditColor(lineEdit());
}

void QYWComboBox::setTextColor(
    const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled)
{
    QYWBaseRectImageDraw::setTextColor(normal, hover, pressed, disabled);
    // The rows follow the box's colours only until setItemTextColor has given them their own.
    if (!d->itemColorsSet) {
        d->itemColors[0] = normal;
        d->itemColors[1] = hover;
        d->itemColors[2] = pressed;
        d->itemColors[3] = disabled;
        forEachItem([this](QYWComboBoxItem* item) {
            item->setTextColor(d->itemColors[0], d->itemColors[1], d->itemColors[2], d->itemColors[3]);
        });
    }
    applyLineEditColor(lineEdit());
}

void QYWComboBox::setFont(const QFont& font)
{
    QComboBox::setFont(font);
    if (d->itemFontSet)
        return;
    d->itemFont = font;
    forEachItem([this](QYWComboBoxItem* item) { item->setFont(d->itemFont); });
}

// Also shows the edit, so callers that want the non-typing box must hide it again, as the
// constructor and InitMacStyle do. With false the toolkit removes the edit and there is nothing to
// colour. The unique connection keeps repeated calls from adding a second one.
void QYWComboBox::setEditable(bool editable)
{
    QComboBox::setEditable(editable);
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    edit->show();
    applyLineEditColor(edit);
    connect(edit, SIGNAL(textChanged(QString)), this, SLOT(changeEditColor(QString)), Qt::UniqueConnection);
}

void QYWComboBox::InitMacStyle()
{
    setEditable(true);
    lineEdit()->hide();
}

// Rows that have no QYWComboBoxItem, such as those added through the toolkit's own addItem, are
// skipped.
void QYWComboBox::forEachItem(const std::function<void(QYWComboBoxItem*)>& apply)
{
    if (!d->list)
        return;
    for (int i = 0; i < d->list->count(); ++i) {
        if (auto* item = qobject_cast<QYWComboBoxItem*>(d->list->itemWidget(d->list->item(i))))
            apply(item);
    }
}

void QYWComboBox::refreshItemAttributes()
{
    forEachItem([this](QYWComboBoxItem* item) { item->setItemAttribute(d->attribute); });
}

QYWComboBoxItem* QYWComboBox::comboItem(int index) const
{
    if (!d->list || index < 0 || index >= d->list->count())
        return nullptr;
    return qobject_cast<QYWComboBoxItem*>(d->list->itemWidget(d->list->item(index)));
}

void QYWComboBox::setItemFont(const QFont& font)
{
    d->itemFontSet = true;
    d->itemFont = font;
    forEachItem([this](QYWComboBoxItem* item) { item->setFont(d->itemFont); });
}

QFont QYWComboBox::itemFont() const
{
    return d->itemFont;
}

void QYWComboBox::setItemTextColor(
    const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled)
{
    d->itemColorsSet = true;
    d->itemColors[0] = normal;
    d->itemColors[1] = hover;
    d->itemColors[2] = pressed;
    d->itemColors[3] = disabled;
    forEachItem([&](QYWComboBoxItem* item) { item->setTextColor(normal, hover, pressed, disabled); });
    applyLineEditColor(lineEdit());
}

void QYWComboBox::setItemTextColor(const QColor& color)
{
    setItemTextColor(color, color, color, color);
}

// States 0 to 3 are normal, hover, pressed and disabled; any other number gives an invalid colour.
QColor QYWComboBox::itemTextColor(int state) const
{
    return state >= 0 && state < 4 ? d->itemColors[state] : QColor();
}

void QYWComboBox::setItemTextMargins(int left, int top, int right, int bottom)
{
    d->itemTextMargins[0] = qint16(left);
    d->itemTextMargins[1] = qint16(top);
    d->itemTextMargins[2] = qint16(right);
    d->itemTextMargins[3] = qint16(bottom);
    forEachItem([&](QYWComboBoxItem* item) { item->setDrawTextMargins(itemTextMargins()); });
}

QMargins QYWComboBox::itemTextMargins() const
{
    return QMargins(
        d->itemTextMargins[0], d->itemTextMargins[1], d->itemTextMargins[2], d->itemTextMargins[3]);
}

void QYWComboBox::setItemIconRect(const QRect& rect)
{
    d->itemIconRect = rect;
    forEachItem([&](QYWComboBoxItem* item) { item->setIconRect(rect); });
}

// Rows already in the list take the new height from updateItemSizes at the next showPopup.
void QYWComboBox::setItemHeight(int height)
{
    d->itemHeight = height;
    refreshItemAttributes();
}

int QYWComboBox::itemHeight() const
{
    return d->itemHeight;
}

void QYWComboBox::setItemWidth(int width)
{
    replaceRule(QStringLiteral("QComboBox QAbstractItemView { min-height: 10px; min-width: "),
        QStringLiteral("px}"),
        QStringLiteral("QComboBox QAbstractItemView { min-height: 10px; min-width: %1px}").arg(width));
    // A width set by a caller ends the measuring; updateItemSizes, which calls this too, switches
    // it on again afterwards.
    d->automaticWidth = false;
    d->itemWidth = width;
    if (hasCustomPopup())
        d->list->setMouseTracking(false);
}

int QYWComboBox::itemWidth() const
{
    return d->itemWidth;
}

void QYWComboBox::setItemBgColor(const QColor& color)
{
    replaceRule(QStringLiteral("QListView::item {background: "), QStringLiteral(";}"),
        QStringLiteral("QListView::item {background: %1;}").arg(color.name()));
    if (color != d->attribute.background) {
        d->attribute.background = color;
        refreshItemAttributes();
    }
}

void QYWComboBox::setItemHoverColor(const QColor& color)
{
    replaceRule(QStringLiteral("QListView::item:hover {background: "), QStringLiteral(";}"),
        QStringLiteral("QListView::item:hover {background: %1;}").arg(color.name()));
    // The flag is tested as well, so that a first call with the colour the record already holds
    // still reaches the rows.
    if (color != d->attribute.hoverColor || !d->attribute.hoverColorSet) {
        d->attribute.hoverColor = color;
        d->attribute.hoverColorSet = true;
        refreshItemAttributes();
    }
}

QColor QYWComboBox::itemHoverColor() const
{
    return d->attribute.hoverColor;
}

void QYWComboBox::setItemSelectedColor(const QColor& color)
{
    replaceRule(QStringLiteral("QListView::item:selected{background-color: "), QStringLiteral(";}"),
        QStringLiteral("QListView::item:selected{background-color: %1;}").arg(color.name()));
    if (color != d->attribute.selectedColor) {
        d->attribute.selectedColor = color;
        refreshItemAttributes();
    }
}

void QYWComboBox::setItemBorder(int width, const QColor& color)
{
    replaceRule(QStringLiteral("QComboBox QAbstractItemView{background-color:gray; border: "),
        QStringLiteral("}"),
        QStringLiteral("QComboBox QAbstractItemView{background-color:gray; border: %1px solid %2}")
            .arg(width)
            .arg(color.name()));
    d->borderWidth = width;
    if (hasCustomPopup())
        d->list->setMouseTracking(false);
}

void QYWComboBox::setItemSpacing(int spacing, const QColor& color)
{
    if (spacing == d->attribute.spacing && color == d->attribute.spacingColor)
        return;
    d->attribute.spacing = spacing;
    d->attribute.spacingColor = color;
    refreshItemAttributes();
}

void QYWComboBox::setItemAlignment(Qt::Alignment alignment)
{
    if (int(alignment) == d->attribute.alignment)
        return;
    d->attribute.alignment = int(alignment);
    refreshItemAttributes();
}

void QYWComboBox::setSeparatorColor(const QColor& color)
{
    if (color == d->attribute.separatorColor)
        return;
    d->attribute.separatorColor = color;
    refreshItemAttributes();
}

// Marks the last row rather than adding one, so indexes do not shift; on an empty list it does
// nothing.
void QYWComboBox::addSeparator()
{
    if (!d->list || d->list->count() == 0)
        return;
    setItemSeparator(d->list->count() - 1, true);
}

void QYWComboBox::setItemSeparator(int index, bool on)
{
    if (QYWComboBoxItem* item = comboItem(index))
        item->setSeparatorHeight(on ? 1 : 0);
}

void QYWComboBox::setItemWidgtPos(const QPoint& pos)
{
    if (pos == d->attribute.widgetPos)
        return;
    d->attribute.widgetPos = pos;
    forEachItem([&](QYWComboBoxItem* item) { item->setWidgtPos(pos); });
}

QPoint QYWComboBox::itemWidgtPos() const
{
    return d->attribute.widgetPos;
}

QWidget* QYWComboBox::getItemWidgt(int index) const
{
    QYWComboBoxItem* item = comboItem(index);
    return item ? item->getWidgt() : nullptr;
}

bool QYWComboBox::IsValid(int index) const
{
    return d->list && index >= 0 && index < d->list->count();
}

void QYWComboBox::setPopupOffestPoint(const QPoint& offset)
{
    d->popupOffset = offset;
}

QComboBoxItemAttribute QYWComboBox::itemAttribute() const
{
    return d->attribute;
}

void QYWComboBox::addItem(const QString& text, const QVariant& data)
{
    if (hasCustomPopup())
        addItem(nullptr, text, data);
    else
        QComboBox::addItem(text, data);
}

void QYWComboBox::addItem(const QImage* image, const QString& text, const QVariant& data)
{
    if (!d->list) {
        d->list = new QListWidget;
        setModel(d->list->model());
        setView(d->list);
    }
    insertItem(d->list->count(), image, text, data);
}

// Needs the list and does nothing without it. The index is clamped: with 3 rows, 10 appends and -2
// inserts at the front.
void QYWComboBox::insertItem(int index, const QImage* image, const QString& text, const QVariant& data)
{
    if (!d->list)
        return;
    index = std::clamp(index, 0, d->list->count());
    auto* listItem = new QListWidgetItem;
    auto* item = new QYWComboBoxItem(nullptr, listItem);
    item->setItemAttribute(d->attribute);
    item->setDrawTextMargins(itemTextMargins());
    item->setFont(d->itemFont);
    item->setTextColor(d->itemColors[0], d->itemColors[1], d->itemColors[2], d->itemColors[3]);
    if (d->itemWidth == 0)
        d->itemWidth = width();
    listItem->setSizeHint(QSize(d->itemWidth, d->itemHeight));
    if (image)
        item->setRectIcon(*image);
    item->setIconRect(d->itemIconRect);
    // Text comes before insertion: the first row put into an empty combo becomes current at once,
    // and the change signal should already carry its text.
    listItem->setText(text);
    // The user role is where itemData and currentData look by default, so callers read these rows
    // like ordinary combo items.
    listItem->setData(Qt::UserRole, data);
    // The row must be in the list before setItemWidget, which needs a valid index; from then on
    // the list owns the widget.
    d->list->insertItem(index, listItem);
    d->list->setItemWidget(listItem, item);
    AddItemWidget(item, index);
    if (d->list->count() == 1)
        drawTextChange(text);
}

void QYWComboBox::insertItem(int index, const QString& text, const QVariant& data)
{
    if (hasCustomPopup())
        insertItem(index, nullptr, text, data);
    else
        QComboBox::insertItem(index, QIcon(), text, data);
}

void QYWComboBox::addItems(const QStringList& texts)
{
    if (!hasCustomPopup()) {
        QComboBox::addItems(texts);
        return;
    }
    for (const QString& text : texts)
        insertItem(d->list->count(), nullptr, text, QVariant());
}

void QYWComboBox::insertItems(int index, const QStringList& texts)
{
    if (!hasCustomPopup()) {
        QComboBox::insertItems(index, texts);
        return;
    }
    // The index advances with each text, so inserting "a" and "b" at 1 puts them at 1 and 2.
    for (const QString& text : texts)
        insertItem(index++, nullptr, text, QVariant());
}

void QYWComboBox::removeItem(int index)
{
    if (!hasCustomPopup()) {
        QComboBox::removeItem(index);
        return;
    }
    if (index < 0 || index >= d->list->count())
        return;
    QListWidgetItem* listItem = d->list->item(index);
    auto* item = qobject_cast<QYWComboBoxItem*>(d->list->itemWidget(listItem));
    // The hook runs while the widget and its row both still exist. Deleting the list item
    // afterwards is what takes the row out of the model, and with it out of the combo.
    if (item) {
        removeItemWidgt(item);
        delete item;
    }
    delete listItem;
}

void QYWComboBox::setItemText(int index, const QString& text)
{
    QComboBox::setItemText(index, text);
    if (hasCustomPopup() && index >= 0 && index < d->list->count())
        d->list->item(index)->setText(text);
    // Changing the text of the current row does not change the current index, so no signal would
    // refresh the drawn text.
    if (index == currentIndex())
        drawTextChange(text);
}

void QYWComboBox::drawTextChange(const QString& text)
{
    setShowText(text);
}

// Relies on sender() and so works as a slot of the edit; called outside a signal it finds no edit
// and does nothing.
void QYWComboBox::changeEditColor(const QString&)
{
    applyLineEditColor(qobject_cast<QLineEdit*>(sender()));
}

void QYWComboBox::currentIndexChangeSlot(int) { }

// Empty hook for subclasses, called once the row widget is in the list.
void QYWComboBox::AddItemWidget(QYWComboBoxItem*, int) { }

void QYWComboBox::removeItemWidgt(QYWComboBoxItem*) { }

void QYWComboBox::setShowText(const QString& text)
{
    setToolTip(text);
    setDrawText(text);
}

// With a box of 120, a border of 1 and rows needing 90 and 140, the result is 140; without the
// longer row it is 118. Rows without a row widget are not measured.
int QYWComboBox::calcItemMaxWidth() const
{
    int widest = width() - 2 * d->borderWidth;
    if (!d->list)
        return widest;
    for (int i = 0; i < d->list->count(); ++i) {
        if (QYWComboBoxItem* item = comboItem(i))
            widest = std::max(widest, item->calcItemWidth(d->list->item(i)->text(), d->itemFont));
    }
    return widest;
}

void QYWComboBox::updateItemSizes()
{
    if (!d->list)
        return;
    if (d->itemWidth == 0)
        d->itemWidth = width();
    if (d->automaticWidth) {
        // A list that scrolls holds its bar beside the rows: the popup grows by the bar, the rows keep
        // their width instead of running under it.
        const int rows = calcItemMaxWidth();
        QScrollBar* bar = view() ? view()->verticalScrollBar() : nullptr;
        const int barWidth = bar && d->list->count() > maxVisibleItems() ? bar->sizeHint().width() : 0;
        // This call stores the width with the bar and ends automatic sizing; the next two lines
        // undo both. With rows of 140 and a bar of 16, the popup's rule says 156 while the rows
        // stay at 140, and the next opening measures afresh.
        setItemWidth(rows + barWidth);
        d->itemWidth = rows;
        d->automaticWidth = true;
    }
    const int s = d->attribute.spacing;
    const int n = d->list->count();
    for (int i = 0; i < n; ++i) {
        QListWidgetItem* listItem = d->list->item(i);
        QYWComboBoxItem* item = comboItem(i);
        // Each gap is split between its two neighbours, the upper row taking the odd pixel. With
        // spacing 5 and three rows the extras are 3, 5 and 2, together two gaps of 5; nothing is
        // added above the first row or below the last.
        int extra = (i > 0 && s > 1 ? s / 2 : 0) + (i + 1 < n ? (s + 1) / 2 : 0);
        if (item)
            extra += item->separatorHeight();
        listItem->setSizeHint(QSize(d->itemWidth, d->itemHeight + extra));
        if (item)
            item->setFixedWidth(d->itemWidth);
    }
}

void QYWComboBox::showPopup()
{
    resetBtnState();
    // Must come before the toolkit's showPopup, which works out the popup's size from the row
    // sizes.
    updateItemSizes();
    QComboBox::showPopup();
    applyLineEditColor(lineEdit());
    // The move comes after opening because the toolkit places the popup itself. The x offset is
    // added to that place, and the top goes to the box's lower edge: a box at screen y 200 with
    // height 24 gives 224.
    if (d->popupOffset != QPoint(0, 0) && view()) {
        if (auto* container = qobject_cast<QFrame*>(view()->parentWidget())) {
            container->move(container->x() + d->popupOffset.x(), mapToGlobal(QPoint(0, 0)).y() + height());
        }
    }
    // Opening scrolls to the current row; this takes the list back to its first row.
    if (d->list)
        d->list->scrollToTop();
}

void QYWComboBox::hidePopup()
{
    if (d->list)
        d->list->scrollToTop();
    QComboBox::hidePopup();
}

// With a box of 120 by 24 and margins 4, 2, 22, 2 the edit gets x 4, y 2 and a size of 94 by 20.
// Comparing first spares it a new style sheet when its place has not changed.
void QYWComboBox::placeLineEdit()
{
    QLineEdit* edit = lineEdit();
    if (!edit || !isCustomDraw())
        return;
    const QMargins m = drawTextMargins();
    const QRect target = rect().adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    if (edit->geometry() != target) {
        edit->setGeometry(target);
        applyLineEditColor(edit);
    }
}

void QYWComboBox::paintEvent(QPaintEvent* event)
{
    if (!isCustomDraw()) {
        QComboBox::paintEvent(event);
        return;
    }
    // A visible edit paints its own text, so the skin must leave it out or it would appear twice;
    // with a hidden edit or none, the skin draws it.
    QLineEdit* edit = lineEdit();
    if (edit && edit->isHidden())
        setTextDrawable(true);
    else
        setTextDrawable(!isEditable());
    QYWBaseRectImageDraw::paintEvent(event);
}

void QYWComboBox::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    placeButton();
    placeLineEdit();
}

void QYWComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    // The button goes first, because placing it can raise the right text margin that placeLineEdit
    // reads.
    placeButton();
    placeLineEdit();
}

void QYWComboBox::mousePressEvent(QMouseEvent* event)
{
    // An editable box with a button passes the press to neither base; emitClicked goes out in
    // every case.
    if (!(d->button && isEditable())) {
        mousePressEventDraw(event);
        QComboBox::mousePressEvent(event);
    }
    emit emitClicked();
}

bool QYWComboBox::hidesEditor() const
{
    return lineEdit() && lineEdit()->isHidden();
}

// A negative row or the current one sends no signal. The index is set first so that listeners of
// activated already see the new row; setCurrentIndex alone would not send activated.
void QYWComboBox::chooseRow(int row)
{
    if (row < 0 || row == currentIndex())
        return;
    setCurrentIndex(row);
    emit activated(row);
    emit textActivated(itemText(row));
}

void QYWComboBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Keys on the number pad carry an extra modifier; without it they compare like the main ones.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool steps = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    const bool opensPopup = (modifiers == Qt::AltModifier && (key == Qt::Key_Up || key == Qt::Key_Down))
        || key == Qt::Key_F4 || (modifiers == Qt::NoModifier && key == Qt::Key_Space);
    const bool picks = steps || key == Qt::Key_Home || key == Qt::Key_End || !event->text().isEmpty();
    // A box that does not follow keys leaves them to its parent, but the keys that open the popup
    // still work.
    if (!opensPopup && picks && !rowsFollowKeys()) {
        event->ignore();
        return;
    }
    if (!hidesEditor()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // The hidden editor never takes a key: typed text would become the box's current text (and what a
    // caller reads and stores) without being an item.
    if (opensPopup) {
        showPopup();
        event->accept();
    } else if (steps) {
        QComboBox::keyPressEvent(event);
    } else if (picks && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const int row = d->keyChoice.pickIn(*this, key, event->text());
        chooseRow(row);
        // Enter, Escape and the like go on to the window; a letter or Home/End is the box's own.
        event->setAccepted(row >= 0 || key == Qt::Key_Home || key == Qt::Key_End || event->text().at(0).isPrint());
    } else {
        event->ignore();
    }
}

void QYWComboBox::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event goes on to the parent, so a scroll area around the box can scroll.
    if (!rowsFollowKeys()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void QYWComboBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed text would otherwise reach the hidden edit by a way that keyPressEvent does not
    // see.
    if (hidesEditor()) {
        event->ignore();
        return;
    }
    QComboBox::inputMethodEvent(event);
}

void QYWComboBox::mouseReleaseEvent(QMouseEvent* event)
{
    mouseReleaseEventDraw(event);
    QComboBox::mouseReleaseEvent(event);
    // With the edit hidden the popup opens on release, through the signal the constructor connects
    // to showPopup.
    QLineEdit* edit = lineEdit();
    if (edit && edit->isHidden())
        emit emitShowPopup();
}

void QYWComboBox::enterEvent(QEvent* event)
{
    enterEventDraw(event);
    QComboBox::enterEvent(event);
}

void QYWComboBox::leaveEvent(QEvent* event)
{
    leaveEventDraw(event);
    QComboBox::leaveEvent(event);
}

void QYWComboBox::changeEvent(QEvent* event)
{
    changeEventDraw(event);
    QComboBox::changeEvent(event);
    // The toolkit places its edit again on style and font changes; the skin's text margins win.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        placeLineEdit();
}
