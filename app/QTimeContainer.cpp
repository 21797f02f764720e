/*
 * Shows the segments as child items over a strip of pictures and lets the user select, stretch and
 * move the selected one. Each item carries its position as fractions of the band's width, and its
 * pixel geometry is derived from them, except in a drag, where the geometry leads and the
 * fractions follow. Mouse input arrives through the main... slots: a press picks a drag state and
 * records the start, moves apply it and report the change, and a release ends it. m_currentItem
 * and m_currentIndex change together, and the item list must run from left to right, as list
 * neighbours serve as limits.
 */
#include "QTimeContainer.h"

#include "FocusMark.h"
#include "QTimeItem.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

const int kStripHeight = 120;
// How long a press in an item's drag area must last before it becomes a move.
const int kHoldMs = 100;
// Columns at each end of an item that grab its edge.
const int kEdgeZone = 2;
// The same floor as in a drag, applied when a resize shrinks the band.
const int kMinimumItemWidth = TimeBandDrag::kMinimumWidth;
const QColor kBackground(51, 51, 51);
// Black at 204 of 255, so a fifth of the strip's brightness still shows where no segment lies.
const QColor kUncovered(0, 0, 0, 204);

// The focus mark's ring lies inside the selected segment's outline, and is never narrower than this.
const int kMarkInset = 3;
const int kMarkMinimumWidth = 9;

// Products of the width and a fraction are single precision; rounded means +0.5 and truncated.
int rounded(int w, float fraction)
{
    return int(float(w) * fraction + 0.5f);
}

} // namespace

QTimeContainer::QTimeContainer(QWidget* parent)
    : QWidget(parent)
{
    TimeItemInfo::registerMetaType();
    setAttribute(Qt::WA_MouseTracking);
    m_pressTimer = new QTimer(this);
    connect(m_pressTimer, &QTimer::timeout, this, &QTimeContainer::pressTimer);
}

QTimeContainer::~QTimeContainer()
{
    clearAllData();
    delete m_pressTimer;
}

TimeItemInfo QTimeContainer::getCurrentTimeItemInfo() const
{
    return m_currentItem ? m_currentItem->getItemInfo() : TimeItemInfo();
}

// Offers the stretch behind the last segment, not gaps between segments: a last end of 0.6 gives
// 0.6 to 1 with width 0.4, and its limits are the same two ends.
TimeItemInfo QTimeContainer::getCanAddTimeItemInfo() const
{
    if (m_itemList.isEmpty())
        return { 0, 1, 1, 0, 1 };
    const float e = m_itemList.last()->getItemInfo().end;
    return { e, 1, 1 - e, e, 1 };
}

bool QTimeContainer::isAddItem() const
{
    if (m_itemList.isEmpty())
        return true;
    // right() is the last covered column, so this asks for at least two free columns: in a band
    // 500 wide, an item ending at column 497 leaves room and one ending at 498 does not.
    return width() - m_itemList.last()->geometry().right() >= 3;
}

// Appends without sorting, so segments have to be added in time order. The new one becomes the
// selected one; listeners get currentChanged but no emitTimeItemInfoChange.
void QTimeContainer::addTimeItem(const TimeItemInfo& info)
{
    // Every record is taken, even a bad one, so that item i stays the segment list's row i.
    const TimeItemInfo record = info.clamped();
    for (QTimeItem* item : qAsConst(m_itemList))
        item->setMouseState(QTimeItem::MouseNormal);

    auto* item = new QTimeItem(this);
    item->setMouseState(QTimeItem::MouseSelected);
    connect(item, &QTimeItem::emitMousePress, this, &QTimeContainer::itemMousePress);
    connect(item, &QTimeItem::emitShowTreeMenu, this, &QTimeContainer::itemShowTreeMenu);
    item->setItemInfo(record);

    // In a band not laid out yet the item gets no width; widthChange places it from its fractions
    // once there is one.
    const int w = width();
    int x = 0;
    int itemWidth = 0;
    if (m_itemList.isEmpty()) {
        itemWidth = record.width == 1.0f ? w : rounded(w, record.width);
        x = int(float(w) * record.start);
    } else {
        // A segment up to the end reaches the right edge whatever its width rounds to.
        itemWidth
            = record.end == 1.0f ? int(float(w) - float(w) * record.start + 0.5f) : rounded(w, record.width);
        x = rounded(w, record.start);
    }
    item->setGeometry(x, 0, itemWidth, height());
    item->show();
    m_itemList.append(item);
    m_currentItem = item;
    m_currentIndex = m_itemList.size() - 1;
    update();
    emit currentChanged();
}

// Makes item the selected one and refreshes its limits from the neighbours, also when it was
// selected already, since they may have moved. notify decides whether emitTimeItemInfoChange
// follows; the selection is complete before either signal goes out.
void QTimeContainer::selectItem(QTimeItem* item, bool notify)
{
    const int i = m_itemList.indexOf(item);
    if (i < 0)
        return;
    if (item != m_currentItem) {
        for (QTimeItem* other : qAsConst(m_itemList)) {
            if (other != item)
                other->setMouseState(QTimeItem::MouseNormal);
        }
        item->setMouseState(QTimeItem::MouseSelected);
    }
    m_currentIndex = i;

    // The limits are the neighbours' pixel columns; a band without width has none to give.
    TimeItemInfo info = item->getItemInfo();
    const int w = width();
    const int n = m_itemList.size();
    if (w > 0) {
        const int left = TimeBandDrag::leftBound(i > 0, i > 0 ? m_itemList.at(i - 1)->geometry().right() : 0);
        const int right = TimeBandDrag::rightBound(i < n - 1, i < n - 1 ? m_itemList.at(i + 1)->x() : 0, w);
        // The outermost segments get exactly 0 and 1, so no pixel rounding keeps them from the
        // ends of the source.
        info.leftLimit = i == 0 ? 0.0f : float(double(left) / w);
        info.rightLimit = i == n - 1 ? 1.0f : float(double(right) / w);
        item->setItemInfo(info);
    }
    m_currentItem = item;
    // The focus mark goes with the selection.
    update();
    emit currentChanged();
    if (notify)
        emit emitTimeItemInfoChange(info, m_currentIndex, true);
}

// Selects the previous segment afterwards, or the following one when the first is deleted. The
// index reported is the one the segment had before its removal.
void QTimeContainer::deleteSelectedTimeItem()
{
    if (!m_currentItem)
        return;
    const int i = m_currentIndex;
    QTimeItem* gone = m_currentItem;
    // A drag of the deleted item must not carry over to its neighbour.
    m_pressTimer->stop();
    m_dragState = DragNone;
    if (m_itemList.size() == 1) {
        m_itemList.removeAt(i);
        // Cleared before the delete, so that nothing reached from here on can use the dead item.
        m_currentItem = nullptr;
        delete gone;
        clearAllData();
        repaint();
        emit emitDeleteFile(i);
        return;
    }
    QTimeItem* next = m_itemList.at(i == 0 ? 1 : i - 1);
    m_itemList.removeAt(i);
    m_currentItem = nullptr;
    m_currentIndex = -1;
    delete gone;
    // The deletion is reported before the new selection, so a list kept in step has dropped the
    // row when the next index arrives. Deleting the first of three reports 0 as deleted, then 0
    // again as selected: the former second segment.
    emit emitDeleteFile(i);
    selectItem(next, true);
    update();
}

void QTimeContainer::selectedTimeItemIndex(int index)
{
    if (index < 0 || index >= m_itemList.size())
        return;
    selectItem(m_itemList.at(index), false);
}

// Takes values set from outside and sends no signal back, so a listener that answers
// emitTimeItemInfoChange with this call starts no loop. A record with a NaN is refused whole.
void QTimeContainer::setCurrentTimeItemInfoChange(TimeItemInfo info)
{
    if (!m_currentItem || info.hasNaN())
        return;
    const TimeItemInfo record = info.clamped();
    m_currentItem->setItemInfo(record);
    const int w = width();
    const int h = height();
    if (w <= 0)
        return; // placed from its fractions when the band gets a width
    // The segment may reach to the next item's left edge, or to the band's end if it is the last.
    const int limit = m_currentIndex == m_itemList.size() - 1 ? w : m_itemList.at(m_currentIndex + 1)->x();
    const TimeBandDrag::Span span = TimeBandDrag::place(record, w, limit);
    m_currentItem->resize(span.width, h);
    m_currentItem->move(span.x, 0);
    update();
}

// Starts a new, empty strip as wide as the band is now. A later resize only stretches it when
// painting, so sharp pictures need a new call.
void QTimeContainer::setImageCount(int count)
{
    const int w = width();
    m_nextSlotPos = QPoint(0, 0);
    if (count <= 0 || w <= 0) {
        m_imageSlotWidth = 0;
        m_stripImage = QImage();
        update();
        return;
    }
    // Whole columns only: 500 columns for 12 pictures give slots of 41, and the last 8 columns
    // stay transparent. More pictures than columns give 0, which makes imageSlotSize invalid and
    // setImageList do nothing.
    m_imageSlotWidth = w / count;
    // Premultiplied, so that painting blits the strip without converting it each time.
    m_stripImage = QImage(w, kStripHeight, QImage::Format_ARGB32_Premultiplied);
    m_stripImage.fill(Qt::transparent);
    update();
}

QSize QTimeContainer::imageSlotSize() const
{
    if (m_imageSlotWidth <= 0 || m_stripImage.isNull())
        return QSize();
    return QSize(m_imageSlotWidth, kStripHeight);
}

// Fills the next free slot, so pictures must arrive in order from left to right. A null image
// takes up no slot; one past the strip's end is dropped.
void QTimeContainer::setImageList(const QImage& image)
{
    if (m_imageSlotWidth <= 0 || m_stripImage.isNull() || image.isNull())
        return;
    const int sw = m_imageSlotWidth;
    const QRect slot(m_nextSlotPos, QSize(sw, kStripHeight));
    m_nextSlotPos.rx() += sw;
    if (slot.x() >= m_stripImage.width())
        return;
    QPainter painter(&m_stripImage);
    if (image.size() == slot.size() && image.format() == m_stripImage.format()) {
        // Made ready off the GUI thread: a plain copy.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(slot.topLeft(), image);
    } else {
        // Cut around the centre to the slot's aspect.
        const qint64 w = image.width();
        const qint64 h = image.height();
        QRect source;
        // Cross-multiplied to compare aspects without fractions, in 64 bits. For a slot of 100 by
        // 120, a 1920 by 1080 picture takes the second branch: cut is 900, from x 510 at full
        // height. A 600 by 1200 picture takes the first: cut is 720, from y 240 at full width.
        if (w * kStripHeight < sw * h) {
            const qint64 cut = w * kStripHeight / sw;
            source = QRect(0, int((h - cut) / 2), int(w), int(cut));
        } else {
            const qint64 cut = sw * h / kStripHeight;
            source = QRect(int((w - cut) / 2), 0, int(cut), int(h));
        }
        if (source.isEmpty())
            return;
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(slot, image, source);
    }
    painter.end();
    // Only the slot's columns change; the strip is drawn stretched to the band's width.
    const int w = width();
    const int stripWidth = m_stripImage.width();
    // Rounded outwards so that no stretched column is missed. With a strip of 500 in a band of
    // 1000, slot columns 100 to 199 map to 200 up to 400, and the repaint covers 199 to 400.
    const int left = int(qint64(slot.left()) * w / stripWidth);
    const int right = int((qint64(slot.right() + 1) * w + stripWidth - 1) / stripWidth);
    update(QRect(left - 1, (height() - kStripHeight) / 2, right - left + 2, kStripHeight));
}

// With the strip gone, setImageList ignores pictures until setImageCount makes a new one.
void QTimeContainer::clearAllData()
{
    clearContentData();
    m_stripImage = QImage();
    update();
}

void QTimeContainer::clearContentData()
{
    m_pressTimer->stop();
    m_dragState = DragNone;
    const bool hadCurrent = m_currentItem != nullptr;
    m_currentItem = nullptr;
    m_currentIndex = -1;
    // The list is emptied before the items die, so code that runs during the deletes or on
    // currentChanged finds no dangling pointer in it.
    const QList<QTimeItem*> items = m_itemList;
    m_itemList.clear();
    qDeleteAll(items);
    if (hadCurrent)
        emit currentChanged();
}

// Despite the name, true means that the cursor is inside some segment. It reads the live cursor,
// not the event.
bool QTimeContainer::pressNoIntoItem(QMouseEvent*) const
{
    const QPoint pos = cursorPos();
    return std::any_of(m_itemList.cbegin(), m_itemList.cend(),
        [&pos](const QTimeItem* item) { return item->geometry().contains(pos); });
}

void QTimeContainer::widthChange(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    for (QTimeItem* item : qAsConst(m_itemList)) {
        if (w <= 0) {
            // Without a width the fractions would collapse the items, so only the height follows.
            item->resize(item->width(), h);
            continue;
        }
        const TimeItemInfo info = item->getItemInfo();
        // Always derived from the stored fractions, never from the old pixels, so rounding errors
        // do not add up over many resizes.
        item->setGeometry(rounded(w, info.start), 0, std::max(kMinimumItemWidth, rounded(w, info.width)), h);
    }
}

// Choosing the selected segment again does nothing, so a press on it can begin a drag without a
// new selection being reported.
void QTimeContainer::choose(int index)
{
    if (index < 0 || index >= m_itemList.size() || m_itemList.at(index) == m_currentItem)
        return;
    selectItem(m_itemList.at(index), true);
}

void QTimeContainer::itemMousePress()
{
    // sender() is set only while a signal is being delivered, so this slot must not be called
    // directly. An item missing from the list gives -1, which choose ignores.
    auto* item = qobject_cast<QTimeItem*>(sender());
    if (item)
        choose(m_itemList.indexOf(item));
}

void QTimeContainer::itemShowTreeMenu() { }

QPoint QTimeContainer::cursorPos() const
{
    return mapFromGlobal(QCursor::pos());
}

QRect QTimeContainer::dragArea(const QTimeItem* item) const
{
    // The item reports the area in its own coordinates; adding its position turns it into the
    // band's.
    return QRect(item->pos() + item->getDragAreaPos(), item->getDragAreaSize());
}

// m_dragState must be set before the call, as the kind of drag is read from it. The item's columns
// and the neighbours' bounds are taken once, here; later moves only supply a new cursor column.
void QTimeContainer::recordDragStart(const QPoint& pos)
{
    const int n = m_itemList.size();
    const int i = m_currentIndex;
    const int left = TimeBandDrag::leftBound(i > 0, i > 0 ? m_itemList.at(i - 1)->geometry().right() : 0);
    const int right = TimeBandDrag::rightBound(i < n - 1, i < n - 1 ? m_itemList.at(i + 1)->x() : 0, width());
    TimeBandDrag::Kind kind = TimeBandDrag::Move;
    if (m_dragState == DragLeftEdge)
        kind = TimeBandDrag::LeftEdge;
    else if (m_dragState == DragRightEdge)
        kind = TimeBandDrag::RightEdge;
    else if (m_dragState == DragNarrow)
        kind = TimeBandDrag::Narrow;
    m_drag = TimeBandDrag(kind, pos.x(), { m_currentItem->x(), m_currentItem->width(), true }, left, right);
    m_pressY = m_currentItem->y();
}

void QTimeContainer::mainMousePressEvent(QMouseEvent* event)
{
    mousePressStateInSelectedItem(event);
}

void QTimeContainer::mousePressStateInSelectedItem(QMouseEvent* event)
{
    if (!m_currentItem)
        return;
    if (!pressNoIntoItem(event)) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    const QPoint pos = cursorPos();
    const QRect g = m_currentItem->geometry();
    // A press that kept the selection in another segment (Shift, Control, another button) is not a grab
    // of the selected segment's edge, however near that edge it lands.
    if (!g.contains(pos))
        return;
    if (dragArea(m_currentItem).contains(pos)) {
        // No drag state yet: until the timer fires, moves only change the cursor shape, and a
        // release cancels the move.
        m_pressTimer->start(kHoldMs);
        return;
    }
    int state = DragNone;
    if (g.width() > 4) {
        const bool rowInside = pos.y() > g.top() && pos.y() < g.bottom();
        // The test includes the distance 2, so three columns grab each edge: for an item from 100
        // to 149 these are 100 to 102 and 147 to 149. In an item 5 wide the middle column counts
        // as the left edge.
        if (pos.x() - g.left() <= kEdgeZone) {
            if (rowInside)
                state = DragLeftEdge;
        } else if (g.right() - pos.x() <= kEdgeZone) {
            if (rowInside)
                state = DragRightEdge;
        } else {
            setCursor(Qt::ArrowCursor);
            m_dragState = DragNone;
        }
        if (state != DragNone)
            setCursor(Qt::SizeHorCursor);
    } else {
        // At 4 columns or fewer the edges cannot be told apart, so the whole item is one grip.
        state = DragNarrow;
    }
    if (state != DragNone) {
        m_dragState = state;
        recordDragStart(pos);
    }
}

void QTimeContainer::pressTimer()
{
    // The timer repeats by itself; stopping it here makes each hold fire once.
    m_pressTimer->stop();
    if (!m_currentItem)
        return;
    m_dragState = DragMove;
    setCursor(Qt::SizeAllCursor);
    // Starts from where the cursor is now, not from where it was pressed, so the segment does not
    // jump by the distance covered during the hold.
    recordDragStart(cursorPos());
}

void QTimeContainer::mainMouseMoveEvent(QMouseEvent* event)
{
    mouseMoveStateInSelectedItem(event);
}

void QTimeContainer::hoverFeedback(const QPoint& pos)
{
    const QRect g = m_currentItem->geometry();
    if (dragArea(m_currentItem).contains(pos)) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (g.width() > 4) {
        const int fromLeft = pos.x() - g.left();
        const int fromRight = g.right() - pos.x();
        // Unlike at a press, the cursor may be outside the segment here, so negative distances
        // must be ruled out.
        const bool inZone
            = (fromLeft >= 0 && fromLeft <= kEdgeZone) || (fromRight >= 0 && fromRight <= kEdgeZone);
        if (!inZone)
            setCursor(Qt::ArrowCursor);
        else if (pos.y() > g.top() && pos.y() < g.bottom())
            setCursor(Qt::SizeHorCursor);
    } else if (g.contains(pos)) {
        setCursor(Qt::SizeHorCursor);
    }
}

void QTimeContainer::mouseMoveStateInSelectedItem(QMouseEvent* event)
{
    if (!m_currentItem)
        return;
    // Mapped from the screen position, because the relayed event's local position belongs to the
    // time line, not to the band.
    const QPoint pos = mapFromGlobal(event->globalPos());
    if (m_dragState == DragNone) {
        hoverFeedback(pos);
        return;
    }
    const int w = width();
    // The fractions below are taken relative to this width.
    if (w <= 0)
        return;

    if (m_dragState == DragMove)
        setCursor(Qt::SizeAllCursor);
    const TimeBandDrag::Span span = m_drag.at(pos.x());
    // A left edge lands on the band's top row; a right edge or a move keeps the row it was pressed at.
    const int y = span.atStart && m_dragState != DragMove ? 0 : m_pressY;
    m_currentItem->setGeometry(span.x, y, span.width, m_currentItem->height());

    const TimeItemInfo info = TimeBandDrag::fractions(m_currentItem->getItemInfo(), span, w);
    m_currentItem->setItemInfo(info);
    update();
    emit emitTimeItemInfoChange(info, m_currentIndex, span.atStart);
}

void QTimeContainer::mainMouseReleaseEvent(QMouseEvent* event)
{
    // Stopped even when no drag is under way, or a short click would turn into a move after the
    // button is up.
    m_pressTimer->stop();
    if (m_dragState == DragNone)
        return;
    setCursor(Qt::ArrowCursor);
    // Reset before the call below, which then only refreshes the cursor shape and does not move
    // the segment again.
    m_dragState = DragNone;
    mouseMoveStateInSelectedItem(event);
}

// The base class ignores mouse events, so Qt passes them up to the time line, which relays them to
// the main... slots. Accepting one here would cut off that path.
void QTimeContainer::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void QTimeContainer::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
}

void QTimeContainer::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
}

void QTimeContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    widthChange(event);
}

void QTimeContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), kBackground);
    if (!m_stripImage.isNull())
        painter.drawImage(QRect(0, (h - kStripHeight) / 2, w, kStripHeight), m_stripImage);
    // Darken what no segment covers: before each item, and after the last.
    int from = 0;
    // Relies on the items' order from left to right. Items at columns 0 to 199 and 300 to 499
    // darken 199 to 299; from is the last covered column, so the fill reaches one column under the
    // earlier item. With no segments at all nothing is darkened.
    for (const QTimeItem* item : qAsConst(m_itemList)) {
        const QRect g = item->geometry();
        if (g.x() - 1 >= from)
            painter.fillRect(QRect(QPoint(from, 0), QPoint(g.x() - 1, h - 1)), kUncovered);
        from = g.right();
    }
    if (!m_itemList.isEmpty() && w - 1 >= from)
        painter.fillRect(QRect(QPoint(from, 0), QPoint(w - 1, h - 1)), kUncovered);
    // While the time line holds the focus, the selected segment is the one its keys move: the ring
    // shows it inside the segment's outline, and round a segment too narrow to hold one.
    if (m_currentItem && FocusMark::shown(this)) {
        QRectF ring
            = QRectF(m_currentItem->geometry()).adjusted(kMarkInset, kMarkInset, -kMarkInset, -kMarkInset);
        // The inset takes 6 columns, so this applies to segments narrower than 15. One at x 100
        // with width 6 has its centre at 103 and gets a ring from 98.5 to 107.5.
        if (ring.width() < kMarkMinimumWidth) {
            const qreal centre = m_currentItem->geometry().x() + m_currentItem->width() / 2.0;
            ring.setLeft(centre - kMarkMinimumWidth / 2.0);
            // Set after the left edge, since setLeft keeps the right edge and so alters the width.
            ring.setWidth(kMarkMinimumWidth);
        }
        FocusMark::draw(painter, ring);
    }
}
