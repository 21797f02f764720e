/*
 * Draws one thumbnail tile from three child widgets: the picture, its frame and a caption below. A
 * change of mouse state ends in showFrame, which cuts the matching quarter out of the frame image.
 * A change of size runs updateControlsPosition and then showTitle, in that order, because the
 * caption's room is worked out from the label width the first one sets. The full title is kept
 * apart from the label's text, so it can be measured, elided or hidden at any time.
 */
#include "QHorizontalListItem.h"

#include "ui_QHorizontalListItem.h"

#include "FocusMark.h"
#include "QSkinImage.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

QHorizontalListItem::QHorizontalListItem(QWidget* parent)
    : QBaseItem(parent)
    , ui(new Ui_QHorizontalListItem)
{
    ui->setupUi(this);
    setMinimumWidth(kTileWidth);
    setMaximumWidth(kTileWidth);
    // The tile takes every click; its pictures and caption only show.
    for (QWidget* part : { static_cast<QWidget*>(ui->m_wdgCoverImage), static_cast<QWidget*>(ui->m_wdgImage),
             static_cast<QWidget*>(ui->m_lblTitle) })
        part->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // The caption font is set before setCoverImage, which ends by measuring the caption with it.
    initControls();
    setCoverImage(QSkinImage::resource(QStringLiteral("/VEditSource/normal.png")));
}

QHorizontalListItem::~QHorizontalListItem()
{
    delete ui;
}

void QHorizontalListItem::initControls()
{
    QFont font = ui->m_lblTitle->font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    ui->m_lblTitle->setFont(font);
    QPalette palette = ui->m_lblTitle->palette();
    palette.setColor(QPalette::WindowText, QColor(246, 246, 246));
    ui->m_lblTitle->setPalette(palette);
}

void QHorizontalListItem::setCoverImage(const QString& path)
{
    if (!path.isEmpty()) {
        const QImage frames = QSkinImage::load(path);
        if (!frames.isNull() && frames.width() >= 8 && frames.height() >= 2) {
            m_coverImage = frames;
            // The widgets get half of one frame's pixel size: a 448 x 112 image holds four frames
            // of 112 x 112, and the widgets become 448 / 8 = 56 by 112 / 2 = 56. The checks above
            // keep both sides at 1 or more.
            const QSize frame(frames.width() / 8, frames.height() / 2);
            ui->m_wdgCoverImage->resize(frame);
            ui->m_wdgImage->setFixedSize(frame);
        }
    }
    showFrame();
    updateControlsPosition();
    showTitle();
}

void QHorizontalListItem::setItem(const QString& imagePath, const QString& title)
{
    m_title = title;
    if (!imagePath.isEmpty()) {
        const QImage thumbnail = QSkinImage::load(imagePath);
        if (!thumbnail.isNull()) {
            m_thumbnail = thumbnail;
            ui->m_wdgImage->setBackgroundImage(thumbnail, false);
            ui->m_wdgImage->setGridViewInfo({ 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 });
        }
        showFrame();
    }
    ui->m_lblTitle->setToolTip(title);
    updateControlsPosition();
    showTitle();
    update();
}

void QHorizontalListItem::setTileWidth(int width)
{
    setMinimumWidth(width);
    setMaximumWidth(width);
    // The layout would apply the new limits only later, so the width is set at once. A hidden tile
    // gets its resize event only when it is shown, hence the direct calls below.
    resize(width, height());
    updateControlsPosition();
    showTitle();
}

int QHorizontalListItem::captionAdvance() const
{
    // Measures the stored title, not the label's text, so a hidden or elided caption still asks
    // for its full width.
    return QFontMetrics(ui->m_lblTitle->font()).horizontalAdvance(m_title);
}

void QHorizontalListItem::showTitle()
{
    QLabel* label = ui->m_lblTitle;
    // The caption is wider than the frame and the tiles touch: the text keeps inside the tile less the gap,
    // centred, so two neighbours never run into each other.
    const int room = qMax(0, qMin(label->width(), width() - kCaptionGap));
    // A 56 pixel tile with a 58 pixel label has room for 50 and margins of 4 on both sides; the
    // right margin is whatever is left over, so an odd pixel lands there.
    const int left = (label->width() - room) / 2;
    label->setContentsMargins(left, 0, label->width() - room - left, 0);
    const QFontMetrics metrics(label->font());
    // A text that fits is shown whole: eliding at exactly its own width can cut it for rounding.
    const QString text = metrics.horizontalAdvance(m_title) <= room
        ? m_title
        : metrics.elidedText(m_title, Qt::ElideRight, room);
    label->setText(m_captionShown ? text : QString());
}

void QHorizontalListItem::setCaptionShown(bool shown)
{
    if (shown == m_captionShown)
        return;
    m_captionShown = shown;
    showTitle();
}

QString QHorizontalListItem::shownTitle() const
{
    return ui->m_lblTitle->text();
}

QRect QHorizontalListItem::captionTextGeometry() const
{
    const QLabel* label = ui->m_lblTitle;
    // The margins showTitle sets do not depend on whether the caption is shown, so the strip can
    // ask a hidden caption whether it would fit now.
    return label->contentsRect().translated(label->pos());
}

QImage QHorizontalListItem::stateFrame(const QImage& frames, int state)
{
    const int q = frames.width() / 4;
    const int index = state >= 0 && state <= 2 ? state : 3;
    return frames.copy(index * q, 0, q, frames.height());
}

QImage QHorizontalListItem::currentFrame() const
{
    return ui->m_wdgCoverImage->backgroundImage();
}

QRect QHorizontalListItem::frameGeometry() const
{
    return ui->m_wdgCoverImage->geometry();
}

QRect QHorizontalListItem::captionGeometry() const
{
    return ui->m_lblTitle->geometry();
}

void QHorizontalListItem::showFrame()
{
    if (m_coverImage.isNull())
        return;
    // The frame widget keeps its size: it was set from the frame image already.
    const QSize size = ui->m_wdgCoverImage->size();
    ui->m_wdgCoverImage->setBackgroundImage(stateFrame(m_coverImage, getMouseState()), false);
    ui->m_wdgCoverImage->resize(size);
}

void QHorizontalListItem::setMouseState(QMouseState state)
{
    // The base takes the state first, since showFrame reads it back through getMouseState.
    QBaseItem::setMouseState(state);
    showFrame();
}

void QHorizontalListItem::updateControlsPosition()
{
    // The caption spans the frame and a little more, or the whole of a tile wider than that.
    ui->m_lblTitle->resize(qMax(ui->m_wdgCoverImage->width() + 2, width()), ui->m_lblTitle->height());
    const int cw = ui->m_wdgCoverImage->width();
    const int ch = ui->m_wdgCoverImage->height();
    const int lh = ui->m_lblTitle->height();
    const int x = (width() - cw) / 2;
    // In a tile 80 high, a frame 56 high and a label 15 high give y = (80 - 56 - 15 - 2) / 2 = 3,
    // and the caption starts at 3 + 56 - 1 + 2 = 60.
    const int y = (height() - ch - lh - 2) / 2;
    ui->m_wdgCoverImage->move(x, y);
    ui->m_wdgImage->move(x, y);
    ui->m_lblTitle->move((width() - ui->m_lblTitle->width()) / 2, y + ch - 1 + 2);
}

void QHorizontalListItem::mousePressEvent(QMouseEvent* event)
{
    // The base handler may change the state, so the frame is chosen after it; enter and leave keep
    // the same order.
    QBaseItem::mousePressEvent(event);
    showFrame();
}

void QHorizontalListItem::enterEvent(QEvent* event)
{
    QBaseItem::enterEvent(event);
    showFrame();
}

void QHorizontalListItem::leaveEvent(QEvent* event)
{
    QBaseItem::leaveEvent(event);
    showFrame();
}

void QHorizontalListItem::paintEvent(QPaintEvent* event)
{
    // The base paints first, so the ring lies on top, and its painting is over before the painter
    // below opens on the same widget.
    QBaseItem::paintEvent(event);
    // The ring of the strip's key cursor, round the whole tile.
    QPainter painter(this);
    FocusMark::paint(painter, this);
}

void QHorizontalListItem::resizeEvent(QResizeEvent* event)
{
    QBaseItem::resizeEvent(event);
    updateControlsPosition();
    showTitle();
}

void QHorizontalListItem::showEvent(QShowEvent* event)
{
    QBaseItem::showEvent(event);
}
