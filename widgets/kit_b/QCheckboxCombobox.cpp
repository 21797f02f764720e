/*
 * Gives each combo box row a check box and runs them either as independent ticks or as a single
 * choice. m_boxes holds the boxes in row order, and a box's parent is its row's item, which is how
 * a signal is traced back to a row. In multi-check mode the event filter turns clicks and keys in
 * the popup into box clicks, and each state change rebuilds the shown text from the ticked rows.
 * In single mode the current index leads, and selectChange moves the one tick after it.
 */
#include "QCheckboxCombobox.h"

#include "QComboboxCheckbox.h"
#include "QYWComboBoxItem.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QMouseEvent>

#include <QFileInfo>

#include <algorithm>

QCheckboxCombobox::QCheckboxCombobox(QWidget* parent)
    : QYWComboBox(parent)
{
    connect(this, SIGNAL(currentIndexChanged(int)), this, SLOT(selectChange(int)));
}

QCheckboxCombobox::~QCheckboxCombobox() = default;

// Images reach a box only when AddItemWidget creates it, so call this before adding rows. A
// missing checked file leaves both images unchanged; the result says nothing about the unchecked
// one.
bool QCheckboxCombobox::setCheckImage(const QString& checked, const QString& unchecked)
{
    if (!QFileInfo(checked).isFile())
        return false;
    m_checked = QImage(checked);
    m_unchecked = QImage(unchecked);
    return !m_checked.isNull();
}

void QCheckboxCombobox::setCheckMode(bool multiCheck)
{
    m_multiCheck = multiCheck;
    for (QComboboxCheckbox* box : m_boxes)
        box->setIgnoreClick(!multiCheck);
    // Going to single choice drops all ticks but the current row's. m_multiCheck is already false
    // here, so slotStateChanged does not rebuild the text for each box.
    if (!multiCheck) {
        for (QComboboxCheckbox* box : m_boxes)
            box->setChecked(false);
        if (QComboboxCheckbox* box = checkbox(currentIndex()))
            box->setChecked(true);
    }
    setShowText(currentText());
}

bool QCheckboxCombobox::isMultiCheck() const
{
    return m_multiCheck;
}

void QCheckboxCombobox::setItemCheckboxable(bool shown)
{
    m_boxesShown = shown;
    for (QComboboxCheckbox* box : m_boxes)
        box->setVisible(shown);
}

void QCheckboxCombobox::setCheckboxPos(const QPoint& pos)
{
    setItemWidgtPos(pos);
}

QComboboxCheckbox* QCheckboxCombobox::checkbox(int index) const
{
    // Also covers the -1 that currentIndex() gives when nothing is selected.
    return index >= 0 && index < m_boxes.size() ? m_boxes.at(index) : nullptr;
}

int QCheckboxCombobox::checkboxCount() const
{
    return m_boxes.size();
}

bool QCheckboxCombobox::itemCheckState(int index) const
{
    QComboboxCheckbox* box = checkbox(index);
    return box && box->isChecked();
}

void QCheckboxCombobox::setCheckState(int index, bool checked)
{
    if (QComboboxCheckbox* box = checkbox(index))
        box->setChecked(checked);
}

void QCheckboxCombobox::setCheckAll(bool checked)
{
    for (QComboboxCheckbox* box : m_boxes)
        box->setChecked(checked);
}

void QCheckboxCombobox::deleteAllItem()
{
    // Boxes go before the rows: each is a child of its item, so an item destroyed first would take
    // its box along and leave m_boxes with a dangling pointer.
    clearItemWidgt();
    QComboBox::clear();
}

void QCheckboxCombobox::clearItemWidgt()
{
    // The list is emptied and the items let go of their boxes before any box is deleted, so
    // nothing called meanwhile can find a dying one.
    const QList<QComboboxCheckbox*> boxes = m_boxes;
    m_boxes.clear();
    for (int i = 0; i < count(); ++i) {
        if (QYWComboBoxItem* item = comboItem(i))
            item->setWidgt(nullptr);
    }
    qDeleteAll(boxes);
}

// Rows A, B and C with A and C ticked give "A;C"; with no ticks the text is empty.
QString QCheckboxCombobox::getSelectItemText() const
{
    // Each box names its own item, so the text is right even while a row is being removed.
    QStringList texts;
    for (QComboboxCheckbox* box : m_boxes) {
        auto* item = qobject_cast<QYWComboBoxItem*>(box->parentWidget());
        if (box->isChecked() && item && item->listItem())
            texts << item->listItem()->text();
    }
    return texts.join(QLatin1Char(';'));
}

void QCheckboxCombobox::AddItemWidget(QYWComboBoxItem* item, int index)
{
    auto* box = new QComboboxCheckbox(item);
    if (!m_checked.isNull())
        box->setCheckImage(&m_checked, &m_unchecked, nullptr, false, true);
    box->adjustSize();
    connect(box, SIGNAL(clicked()), this, SLOT(clickCheckbox()));
    connect(box, SIGNAL(emitClick()), this, SLOT(clickRadio()));
    connect(box, SIGNAL(stateChanged(int)), this, SLOT(slotStateChanged(int)));
    // The position must match the row, since checkbox(row) looks boxes up by it. Out-of-range
    // values are clamped: among three boxes, 7 appends at 3 and -1 inserts at 0.
    m_boxes.insert(std::clamp(index, 0, int(m_boxes.size())), box);
    item->setWidgt(box);
    box->setVisible(m_boxesShown);
    box->setIgnoreClick(!m_multiCheck);
    if (m_multiCheck)
        setShowText(QString());
}

void QCheckboxCombobox::removeItemWidgt(QYWComboBoxItem* item)
{
    if (!item)
        return;
    auto* box = qobject_cast<QComboboxCheckbox*>(item->getWidgt());
    // A widget that is not a check box casts to null, which is not in the list, so it is left
    // alone.
    const int at = m_boxes.indexOf(box);
    if (at < 0)
        return;
    // Taken out before the delete, because setShowText below walks the list.
    m_boxes.removeAt(at);
    item->setWidgt(nullptr);
    delete box;
    if (m_multiCheck)
        setShowText(QString());
}

// In multi-check mode the argument is ignored, which is why callers pass an empty string just to
// refresh the text.
void QCheckboxCombobox::setShowText(const QString& text)
{
    QYWComboBox::setShowText(m_multiCheck ? getSelectItemText() : text);
}

void QCheckboxCombobox::selectChange(int index)
{
    if (m_multiCheck)
        return;
    for (QComboboxCheckbox* box : m_boxes)
        box->setChecked(false);
    if (QComboboxCheckbox* box = checkbox(index))
        box->setChecked(true);
}

// Works only inside a slot called by a box's signal, as sender() is null otherwise; the result is
// then -1.
int QCheckboxCombobox::indexOfSender() const
{
    auto* box = qobject_cast<QComboboxCheckbox*>(sender());
    auto* item = box ? qobject_cast<QYWComboBoxItem*>(box->parentWidget()) : nullptr;
    return item ? item->index() : -1;
}

void QCheckboxCombobox::slotStateChanged(int state)
{
    const int index = indexOfSender();
    if (m_multiCheck)
        setShowText(QString());
    emit emitStateChange(index, state);
}

void QCheckboxCombobox::clickCheckbox()
{
    emit emitClickCheckbox(indexOfSender());
}

void QCheckboxCombobox::clickRadio()
{
    const int index = indexOfSender();
    // A changed index reaches selectChange through currentIndexChanged, and that moves the tick.
    // The popup closes even if the row was already current.
    if (index >= 0)
        setCurrentIndex(index);
    hidePopup();
}

void QCheckboxCombobox::showPopup()
{
    // Installed at every opening, so this filter runs before the popup's own, which makes the row current.
    if (QAbstractItemView* list = view()) {
        // Qt runs the filter installed last first, and installing the same one again moves it to
        // the front instead of adding a second.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
    QYWComboBox::showPopup();
}

// Ticks through click() so that the box's own signals fire. Hidden boxes, as after
// setItemCheckboxable(false), and disabled ones are refused.
bool QCheckboxCombobox::clickBoxOf(int row)
{
    QComboboxCheckbox* box = checkbox(row);
    if (!box || !box->isVisible() || !box->isEnabled())
        return false;
    box->click();
    return true;
}

bool QCheckboxCombobox::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* list = view();
    if (!m_multiCheck || !list || (watched != list && watched != list->viewport()))
        return QYWComboBox::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease && watched == list->viewport()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex at = list->indexAt(mouse->pos());
        if (mouse->button() == Qt::LeftButton && at.isValid()) {
            clickBoxOf(at.row());
            // Consumed even if the box refused the click, so the popup neither closes nor makes
            // the row current.
            return true;
        }
    } else if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) && watched == list) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out so that keypad Enter counts as plain Enter, while
        // combinations such as Ctrl+Space go to the base class.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !list->currentIndex().isValid())
            return QYWComboBox::eventFilter(watched, event);
        // The popup takes Enter at the shortcut stage, Space as a key press: each is one tick.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool space = key->key() == Qt::Key_Space;
        if ((enter && event->type() == QEvent::ShortcutOverride) || (space && event->type() == QEvent::KeyPress))
            clickBoxOf(list->currentIndex().row());
        // Both stages of either key are swallowed, including the one that did not tick, so the
        // popup does not act on it as well.
        if (enter || space)
            return true;
    }
    return QYWComboBox::eventFilter(watched, event);
}

void QCheckboxCombobox::hidePopup()
{
    QYWComboBox::hidePopup();
}
