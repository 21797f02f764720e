/*
 * Lays thumbnail tiles in a scroll area and keeps one of them chosen. Mouse clicks and the keys'
 * choice both end in pick(), which settles the tiles' looks before it reports a new choice, so a
 * listener finds the strip already consistent. A tile's place in m_items is its position, for the
 * signal and for the keys alike. Adding a tile refits the common tile width, and moves or resizes
 * inside the strip lead to one later pass that shows or hides captions.
 */
#include "QHorizontalListFrom.h"

#include "ChoiceKeys.h"
#include "QHorizontalListItem.h"
#include "ui_QHorizontalListFrom.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

QHorizontalListFrom::QHorizontalListFrom(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_QHorizontalListFrom)
{
    ui->setupUi(this);
    setMouseTracking(true);
    ui->m_scrollArea->setMouseTracking(true);
    ui->m_scrollAreaWidget->setMouseTracking(true);
    // The strip paints its own background; the scroll area lets it through.
    ui->m_scrollArea->viewport()->setAutoFillBackground(false);
    ui->m_scrollAreaWidget->setAutoFillBackground(false);
    // Scrolling moves the content widget; the visible part changes with the viewport's size.
    ui->m_scrollArea->viewport()->installEventFilter(this);
    ui->m_scrollAreaWidget->installEventFilter(this);
    ChoiceKeys::Tiles tiles;
    // The keys work on the live list through these callbacks: value() gives null for an index
    // outside it, and indexOf() gives -1 while no tile is current.
    tiles.count = [this] { return int(m_items.size()); };
    tiles.tile = [this](int index) { return m_items.value(index); };
    tiles.chosen = [this] { return int(m_items.indexOf(m_currentItem)); };
    tiles.take = [this](int index) { pick(m_items.value(index)); };
    m_keys = new ChoiceKeys(this, tiles, ui->m_scrollArea);
}

QHorizontalListFrom::~QHorizontalListFrom()
{
    clear();
    delete ui;
}

void QHorizontalListFrom::addListItem(const QString& imagePath, const QString& title)
{
    auto* item = new QHorizontalListItem(ui->m_scrollAreaWidget);
    connect(item, &QBaseItem::emitMousePress, this, &QHorizontalListFrom::itemMousePress);
    connect(item, &QBaseItem::emitMouseShiftPress, this, &QHorizontalListFrom::itemMouseShiftPress);
    connect(item, &QBaseItem::emitMouseCtrlPress, this, &QHorizontalListFrom::itemMouseCtrlPress);
    connect(item, &QBaseItem::emitShowTreeMenu, this, &QHorizontalListFrom::itemShowTreeMenu);
    item->setBackgroundColor(m_backgroundColor);
    item->setItem(imagePath, title);
    ui->m_listLayout->addWidget(item);
    m_items.append(item);
    item->installEventFilter(this);
    // The width can be fitted only once setItem has stored the caption, as captionAdvance measures
    // that text; a wide new caption may widen the other tiles too.
    fitTileWidth();
    scheduleCaptions();
    m_keys->tilesChanged();
}

void QHorizontalListFrom::fitTileWidth()
{
    // A widest caption of 70 pixels gives 70 + 6 = 76 for every tile; one of 130 asks for 136 but
    // stops at 2 * 56 = 112, and short captions leave the tiles at 56.
    int width = QHorizontalListItem::kTileWidth;
    for (const QHorizontalListItem* item : qAsConst(m_items))
        width = qMax(width, item->captionAdvance() + QHorizontalListItem::kCaptionGap);
    width = qMin(width, 2 * QHorizontalListItem::kTileWidth);
    for (QHorizontalListItem* item : qAsConst(m_items))
        item->setTileWidth(width);
}

void QHorizontalListFrom::clear()
{
    qDeleteAll(m_items);
    m_items.clear();
    // The pointer would dangle after the deletion, and the keys hear of the change only when the
    // list is already empty.
    m_currentItem = nullptr;
    m_keys->tilesChanged();
}

void QHorizontalListFrom::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    QPalette palette = ui->m_scrollArea->palette();
    palette.setColor(QPalette::Window, color);
    ui->m_scrollArea->setPalette(palette);
    for (QHorizontalListItem* item : qAsConst(m_items))
        item->setBackgroundColor(color);
    update();
}

void QHorizontalListFrom::setHorizontalScrollBar(QScrollBar* bar)
{
    ui->m_scrollArea->setHorizontalScrollBar(bar);
}

void QHorizontalListFrom::setVerticalScrollBar(QScrollBar* bar)
{
    ui->m_scrollArea->setVerticalScrollBar(bar);
}

QScrollArea* QHorizontalListFrom::getScrollArea() const
{
    return ui->m_scrollArea;
}

void QHorizontalListFrom::clearSelectState()
{
    for (QHorizontalListItem* item : qAsConst(m_items)) {
        if (item->getMouseState() != QBaseItem::Normal)
            item->setMouseState(QBaseItem::Normal);
    }
    m_currentIndex = -1;
    m_currentItem = nullptr;
}

void QHorizontalListFrom::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_currentItem = m_items.at(index);
    for (QHorizontalListItem* item : qAsConst(m_items))
        item->setMouseState(item == m_currentItem ? QBaseItem::Selected : QBaseItem::Normal);
    m_currentIndex = index;
}

void QHorizontalListFrom::itemMousePress()
{
    // sender() is set only while a signal is being delivered; a direct call passes null, and
    // pick() then just returns the looks to normal.
    pick(qobject_cast<QHorizontalListItem*>(QObject::sender()));
}

void QHorizontalListFrom::pick(QHorizontalListItem* tile)
{
    // The tile's own press has selected it already; Space arrives here without one.
    if (tile && tile->getMouseState() != QBaseItem::Selected)
        tile->setMouseState(QBaseItem::Selected);
    for (QHorizontalListItem* item : qAsConst(m_items)) {
        if (item != tile)
            item->setMouseState(QBaseItem::Normal);
    }
    // Without a tile the looks are reset, but the current tile stays as it was and nothing is
    // reported.
    if (!tile)
        return;
    const bool changed = tile != m_currentItem;
    m_currentItem = tile;
    // A click gives the strip the focus before it reaches the tile: the keys' cursor comes to the tile.
    m_keys->tilesChanged();
    if (changed)
        emit currentIndexChanged(m_items.indexOf(tile));
}

int QHorizontalListFrom::keyCursor() const
{
    return m_keys->cursor();
}

void QHorizontalListFrom::itemMouseShiftPress()
{
}

void QHorizontalListFrom::itemMouseCtrlPress()
{
}

void QHorizontalListFrom::itemShowTreeMenu()
{
}

bool QHorizontalListFrom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        scheduleCaptions();
    return QWidget::eventFilter(watched, event);
}

void QHorizontalListFrom::scheduleCaptions()
{
    // Filters see an event before its widget handles it (a tile places its caption in its own resize
    // handler): the captions are worked out once the events of this turn are through.
    if (m_captionsPending)
        return;
    // The flag folds a burst of moves into one pass: twenty tiles resized in one turn queue a
    // single call.
    m_captionsPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the pass, so a move that happens during it can queue another.
            m_captionsPending = false;
            showWholeCaptions();
        },
        Qt::QueuedConnection);
}

void QHorizontalListFrom::showWholeCaptions()
{
    const QWidget* viewport = ui->m_scrollArea->viewport();
    for (QHorizontalListItem* item : qAsConst(m_items)) {
        // A tile at x 240 whose text lies at 3..52 covers 243..292 in the viewport and is shown in
        // a view 300 pixels wide; at x 260 the text would end at 312, so it is hidden.
        const QRect text = item->captionTextGeometry();
        const QRect shown(item->mapTo(viewport, text.topLeft()), text.size());
        item->setCaptionShown(viewport->rect().contains(shown));
    }
}

void QHorizontalListFrom::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}
