/*
 * Keeps a drop-down list as two parallel lists, one QAction and one Item per index, and shows the
 * current entry as the caption of the image widget it derives from. Menu triggers, keys and wheel
 * notches all end in choose(), which calls setCurrentIndex() and then emits activated();
 * setCurrentIndex() called alone emits no activated(). IsValid() counts the actions, so code that
 * adds or removes an entry must change both lists together. The popup's item width grows with the
 * texts added until setShowItemRect() fixes it.
 */
#include "QCustomComboBox.h"

#include "PointSizeRule.h"
#include "QSkinImage.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// One notch of a common mouse wheel, in eighths of a degree.
constexpr int kNotch = 120;

} // namespace

QCustomComboBox::QCustomComboBox(QWidget* parent)
    : QCustomImageWidget(parent)
    , m_popup(new QMenu(this))
    , m_itemWidth(width() - 8)
{
    // As Qt's combos: Tab reaches it, and a click or the wheel leaves the focus on it, so the keys go on
    // where the mouse was.
    setFocusPolicy(Qt::WheelFocus);
    // Queued, so the menu opens from the event loop after the mouse press has been handled in
    // full, including the base class's repaint of the pressed look.
    connect(this, SIGNAL(emitShowItemMenu()), this, SLOT(ShowItemMenu()), Qt::QueuedConnection);
    clear();
}

QCustomComboBox::~QCustomComboBox()
{
    // The actions are children of the combo, and deleting them here takes them off its child list,
    // so QObject's own clean-up does not delete them twice. The menu goes with the children.
    qDeleteAll(m_actions);
}

void QCustomComboBox::addItem(const QString& text)
{
    Item item;
    item.text = text;
    m_items.append(item);
    auto* action = new QAction(text, this);
    connect(action, SIGNAL(triggered()), this, SLOT(OnAction()));
    m_actions.append(action);
    m_popup->addAction(action);
    // The first item added to an empty list becomes current, which emits currentIndexChanged(0).
    // Both lists already hold it by then, so a slot can read its text.
    if (m_currentIndex < 0)
        setCurrentIndex(0);
    if (m_autoWiden)
        resetItemWidth(text);
}

void QCustomComboBox::addItems(const QStringList& texts)
{
    for (const QString& text : texts)
        addItem(text);
}

void QCustomComboBox::addItemIcon(int index, const QString& path)
{
    if (!IsValid(index))
        return;
    const QPixmap pixmap = QSkinImage::loadPixmap(path);
    if (!pixmap.isNull())
        m_actions[index]->setIcon(QIcon(pixmap));
}

void QCustomComboBox::setCurrentIndex(int index)
{
    // An invalid index leaves caption, tooltip and index as they were. A valid one is reported
    // even when it is already current; choose() is what filters repeats.
    if (!IsValid(index))
        return;
    const QString text = m_actions[index]->text();
    setBtnText(text);
    setToolTip(text);
    m_currentIndex = index;
    emit currentIndexChanged(index);
}

QString QCustomComboBox::currentText() const
{
    return IsValid(m_currentIndex) ? m_items[m_currentIndex].text : QString();
}

QString QCustomComboBox::itemText(int index) const
{
    return IsValid(index) ? m_items[index].text : QString();
}

void QCustomComboBox::setItemDataString(int index, const QString& data)
{
    if (IsValid(index))
        m_items[index].dataString = data;
}

QString QCustomComboBox::itemDataString(int index) const
{
    return IsValid(index) ? m_items[index].dataString : QString();
}

void QCustomComboBox::setItemData(int index, void* data)
{
    if (IsValid(index))
        m_items[index].data = data;
}

void* QCustomComboBox::itemData(int index) const
{
    return IsValid(index) ? m_items[index].data : nullptr;
}

void QCustomComboBox::setIndexText(int index, const QString& text)
{
    if (!IsValid(index))
        return;
    m_actions[index]->setText(text);
    if (index == m_currentIndex) {
        setBtnText(text);
        setToolTip(text);
    }
}

void QCustomComboBox::setEditText(const QString& text)
{
    // Changes just the caption: the current index and the item's text stay, and the next
    // setCurrentIndex() overwrites it.
    setBtnText(text);
}

void QCustomComboBox::clear()
{
    // The menu lets go of the actions without deleting them, since their parent is the combo;
    // qDeleteAll() then frees them. No signal is emitted for the index going to -1.
    m_popup->clear();
    qDeleteAll(m_actions);
    m_actions.clear();
    m_items.clear();
    m_currentIndex = -1;
    setBtnText(QString());
}

void QCustomComboBox::DeleteItem(int index)
{
    if (m_actions.isEmpty())
        return;
    // An index that names no item deletes the last one.
    if (!IsValid(index))
        index = count() - 1;
    QAction* action = m_actions.takeAt(index);
    m_popup->removeAction(action);
    delete action;
    m_items.removeAt(index);

    // Keep the current index on the same item, or move it to the item that took the deleted one's place.
    if (index < m_currentIndex) {
        // With item 3 current, deleting item 1 makes the index 2: the same item, so nothing is
        // emitted.
        --m_currentIndex;
    } else if (index == m_currentIndex) {
        // count() is already one smaller here. Deleting current item 3 of four leaves three, so
        // next is 2; deleting the sole item gives -1 and the empty branch.
        const int next = index < count() ? index : count() - 1;
        m_currentIndex = -1;
        if (next >= 0) {
            setCurrentIndex(next);
        } else {
            setBtnText(QString());
            setToolTip(QString());
            emit currentIndexChanged(-1);
        }
    }
}

void QCustomComboBox::setItemStyleSheet(const QString& sheet)
{
    // Kept apart from the popup's sheet so that resetItemWidth() can build on it afresh each time
    // instead of piling up size rules.
    m_itemStyleSheet = sheet;
    m_popup->setStyleSheet(sheet);
}

QFont QCustomComboBox::popupFont() const
{
    QFont font = m_popup->font();
    font.setFamily(QStringLiteral("Tahoma"));
    PointSizeRule::setPixelSizeForPoints(font, m_itemPointSize > 0 ? m_itemPointSize : 1);
    return font;
}

void QCustomComboBox::resetItemWidth(const QString& text)
{
    const QFont font = popupFont();
    m_popup->setFont(font);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);
    // The width never shrinks here: from 92, a text 100 wide makes it 105, and a later one 80 wide
    // leaves it at 105.
    if (textWidth > m_itemWidth)
        m_itemWidth = textWidth + 5;
    const QString sheet = m_itemStyleSheet
        + QStringLiteral("QMenu:item{height:%1px;width:%2;}").arg(metrics.height() + 5).arg(m_itemWidth);
    // Setting a sheet parses it and re-polishes the menu, even when it is the same text: filling a
    // combo item by item would pay that for every item.
    if (m_popup->styleSheet() != sheet)
        m_popup->setStyleSheet(sheet);
}

void QCustomComboBox::setShowItemRect(const QRect& rect)
{
    m_popup->setFont(popupFont());
    // Appended last, so this rule overrides an earlier item size of equal weight in the sheet.
    // Clearing m_autoWiden then keeps addItem() from rebuilding the sheet without it.
    m_popup->setStyleSheet(m_popup->styleSheet()
        + QStringLiteral("QMenu:item{height:%1px;width:%2;}").arg(rect.height()).arg(rect.width()));
    m_autoWiden = false;
}

void QCustomComboBox::OnAction()
{
    // Relies on sender(), so it works as a slot of an item's action; a plain call finds no action,
    // and choose() ignores the -1.
    choose(m_actions.indexOf(qobject_cast<QAction*>(sender())));
}

void QCustomComboBox::choose(int index)
{
    if (!IsValid(index) || index == m_currentIndex)
        return;
    setCurrentIndex(index);
    emit activated(index);
    emit currentIndexChanged(index);
}

int QCustomComboBox::stepTarget(int direction) const
{
    // Disabled items are skipped: from 0 with item 1 disabled, a step down gives 2. With no
    // current item (-1), a step down starts at item 0 and a step up finds nothing.
    for (int index = m_currentIndex + direction; IsValid(index); index += direction) {
        if (m_actions.at(index)->isEnabled())
            return index;
    }
    return -1;
}

void QCustomComboBox::step(int direction)
{
    const int target = stepTarget(direction);
    if (target >= 0)
        choose(target);
}

void QCustomComboBox::ShowItemMenu()
{
    if (m_actions.isEmpty())
        return;
    m_popup->popup(mapToGlobal(QPoint(m_popupX, height())));
    // The menu opens on the current item, as a combo's list does: the arrows go on from it, Enter keeps it.
    if (IsValid(m_currentIndex))
        m_popup->setActiveAction(m_actions.at(m_currentIndex));
}

void QCustomComboBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The keypad flag is dropped so that the keypad's arrows count as plain ones.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down;
    if ((modifiers == Qt::AltModifier && arrow)
        || (modifiers == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_F4))) {
        ShowItemMenu();
        event->accept();
        return;
    }
    // Shortcuts are left to the base class, or Ctrl with a letter would pick an item. Shift is not
    // in the mask, so capitals still reach the letter search.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QCustomImageWidget::keyPressEvent(event);
        return;
    }
    if (arrow || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        step(key == Qt::Key_Up || key == Qt::Key_PageUp ? -1 : 1);
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Home and End type no text, so they are named by key; the empty check must come before at(0).
    const bool own = key == Qt::Key_Home || key == Qt::Key_End || (!typed.isEmpty() && typed.at(0).isPrint());
    if (!own) {
        // Enter, Escape and the like go on to the window.
        QCustomImageWidget::keyPressEvent(event);
        return;
    }
    // Started once and left running, so the times handed to pick() keep rising from one key to the
    // next.
    if (!m_keyClock.isValid())
        m_keyClock.start();
    QStringList texts;
    QVector<bool> enabled;
    for (const QAction* action : qAsConst(m_actions)) {
        texts << action->text();
        enabled << action->isEnabled();
    }
    choose(m_keyChoice.pick(texts, enabled, m_currentIndex, key, typed, m_keyClock.elapsed()));
    event->accept();
}

void QCustomComboBox::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    const int direction = delta > 0 ? -1 : 1;
    // Nothing to step to: the turn goes on to the page around, which scrolls.
    if (delta == 0 || stepTarget(direction) < 0) {
        m_wheelRest = 0;
        event->ignore();
        return;
    }
    // A fine wheel (a touchpad) sends parts of a notch: they add up to whole steps, in one direction.
    if ((m_wheelRest < 0) != (delta < 0))
        m_wheelRest = 0;
    // Three turns of 40 add up to 120, one step with nothing left; a single 300 gives two steps
    // and leaves 60. Division rounds towards zero, so the rest keeps the sign of the turn.
    m_wheelRest += delta;
    const int notches = m_wheelRest / kNotch;
    m_wheelRest -= notches * kNotch;
    // Each step looks for its target anew, so notches beyond the last enabled item have no effect.
    for (int i = 0; i < qAbs(notches); ++i)
        step(direction);
    event->accept();
}

void QCustomComboBox::mousePressEvent(QMouseEvent* event)
{
    emit emitShowItemMenu();
    QCustomImageWidget::mousePressEvent(event);
}

void QCustomComboBox::mouseReleaseEvent(QMouseEvent* event)
{
    QCustomImageWidget::mouseReleaseEvent(event);
}

void QCustomComboBox::enterEvent(QEvent* event)
{
    QCustomImageWidget::enterEvent(event);
}

void QCustomComboBox::leaveEvent(QEvent* event)
{
    QCustomImageWidget::leaveEvent(event);
}
