/*
 * Paints a control's stretched background, icon and text, and keeps a state number from 0 to 3
 * that picks the strip cell and the text colour. The owner forwards its paint, mouse, enter, leave
 * and change events here; the hooks set the state and the next paint reads it. Button mode makes
 * the background and text colour follow the state, and icon button mode does the same separately
 * for the icon. The check state overrides the picked cell without altering the stored state.
 */
#include "QYWBaseRectImageDraw.h"

#include "FocusMark.h"
#include "QBaseImageDraw.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

// The state indexes both the strip cells and textColors. The owner is borrowed, not owned, and may
// be null, so methods test it before use.
struct QYWBaseRectImageDraw::Private
{
    QWidget* owner = nullptr;
    QImage background;
    QImage icon;
    bool buttonMode = false;
    // A zero width or height means "take it from the icon", and a top of -1 means "centre
    // vertically"; iconDraw replaces these markers with real numbers.
    QRect iconRect = QRect(0, -1, 0, 0);
    bool iconButtonMode = false;
    QString text;
    bool textDrawable = true;
    qint16 margins[4] = { 1, 1, 1, 1 };
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor currentColor = QColor(0, 0, 0);
    QColor textColors[4] = { QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0) };
    bool checkState = false;
    int state = 0;
};

namespace {

// The division drops leftover columns: a strip 403 pixels wide gives cells of 100, and its last 3
// columns belong to no cell. At ratio 2 such a cell is 50 logical pixels wide.
QImage cellOf(const QImage& strip, int index)
{
    const int cw = strip.width() / 4;
    QImage cell = strip.copy(index * cw, 0, cw, strip.height());
    cell.setDevicePixelRatio(2);
    return cell;
}

// Works on its own copy, so the caller's image keeps its ratio.
QImage atRatioTwo(QImage image)
{
    image.setDevicePixelRatio(2);
    return image;
}

} // namespace

QYWBaseRectImageDraw::QYWBaseRectImageDraw(QWidget* owner)
    : d(new Private)
{
    d->owner = owner;
}

QYWBaseRectImageDraw::~QYWBaseRectImageDraw()
{
    delete d;
}

bool QYWBaseRectImageDraw::setBackgroundImage(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    const QImage image(path);
    // This test must precede the overload call, because that overload takes a null image as a
    // request to remove the background.
    if (image.isNull())
        return false;
    return setBackgroundImage(image);
}

bool QYWBaseRectImageDraw::setBackgroundImage(const QImage& image)
{
    d->background = image.isNull() ? QImage() : atRatioTwo(image);
    if (d->owner)
        d->owner->update();
    return !d->background.isNull();
}

QImage QYWBaseRectImageDraw::backgroundImage() const
{
    return d->background;
}

bool QYWBaseRectImageDraw::setRectIcon(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // An unreadable file gives a null image, which the overload rejects.
    return setRectIcon(QImage(path));
}

bool QYWBaseRectImageDraw::setRectIcon(const QImage& icon)
{
    if (icon.isNull())
        return false;
    d->icon = atRatioTwo(icon);
    if (d->owner)
        d->owner->update();
    return true;
}

QImage QYWBaseRectImageDraw::rectIcon() const
{
    return d->icon;
}

void QYWBaseRectImageDraw::setIconRect(const QRect& rect)
{
    d->iconRect = rect;
}

QRect QYWBaseRectImageDraw::iconRect() const
{
    return d->iconRect;
}

void QYWBaseRectImageDraw::setDrawText(const QString& text)
{
    if (d->text == text)
        return;
    d->text = text;
    if (d->owner)
        d->owner->update();
}

QString QYWBaseRectImageDraw::drawText() const
{
    return d->text;
}

Qt::Alignment QYWBaseRectImageDraw::alignment() const
{
    return Qt::Alignment(d->alignment);
}

void QYWBaseRectImageDraw::setAlignment(Qt::Alignment alignment)
{
    d->alignment = int(alignment);
    if (d->owner)
        d->owner->update();
}

void QYWBaseRectImageDraw::setTextDrawable(bool on)
{
    d->textDrawable = on;
}

bool QYWBaseRectImageDraw::isTextDrawable() const
{
    return d->textDrawable;
}

void QYWBaseRectImageDraw::setDrawTextMargins(int left, int top, int right, int bottom)
{
    // Margins are narrowed to 16 bits, so they must lie between -32768 and 32767 to be kept
    // intact.
    d->margins[0] = qint16(left);
    d->margins[1] = qint16(top);
    d->margins[2] = qint16(right);
    d->margins[3] = qint16(bottom);
    if (d->owner)
        d->owner->update();
}

void QYWBaseRectImageDraw::setDrawTextMargins(const QMargins& m)
{
    setDrawTextMargins(m.left(), m.top(), m.right(), m.bottom());
}

QMargins QYWBaseRectImageDraw::drawTextMargins() const
{
    return QMargins(d->margins[0], d->margins[1], d->margins[2], d->margins[3]);
}

// Fills all four slots, so the text has this colour in every state. No repaint is requested here.
void QYWBaseRectImageDraw::setTextColor(const QColor& color)
{
    for (QColor& c : d->textColors)
        c = color;
    d->currentColor = color;
}

void QYWBaseRectImageDraw::setTextColor(
    const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled)
{
    d->textColors[0] = normal;
    d->textColors[1] = hover;
    d->textColors[2] = pressed;
    d->textColors[3] = disabled;
    d->currentColor = normal;
}

QColor QYWBaseRectImageDraw::textColor(int state) const
{
    return state >= 0 && state < 4 ? d->textColors[state] : QColor();
}

void QYWBaseRectImageDraw::setCheckState(bool checked)
{
    // While this is set, drawing uses index 2 in place of the state, and the hooks go on tracking
    // the state underneath.
    d->checkState = checked;
}

bool QYWBaseRectImageDraw::checkState() const
{
    return d->checkState;
}

void QYWBaseRectImageDraw::setIconBtnMode(bool on)
{
    d->iconButtonMode = on;
}

bool QYWBaseRectImageDraw::IsIconBtnMode() const
{
    return d->iconButtonMode;
}

void QYWBaseRectImageDraw::setBtnMode(bool on)
{
    d->buttonMode = on;
}

bool QYWBaseRectImageDraw::isBtnMode() const
{
    return d->buttonMode;
}

bool QYWBaseRectImageDraw::isCustomDraw() const
{
    return !d->background.isNull();
}

int QYWBaseRectImageDraw::rectState() const
{
    return d->state;
}

void QYWBaseRectImageDraw::paintEvent(QPaintEvent*)
{
    // Without a background the icon and the text are not drawn either.
    if (!d->owner || d->background.isNull())
        return;
    QPainter painter(d->owner);
    drawBackgroundImage(painter);
    drawIcon(painter);
    drawRectText(painter);
    // Painted last so that it lies on top of the background, icon and text.
    FocusMark::paint(painter, d->owner, 3);
}

void QYWBaseRectImageDraw::drawBackgroundImage(QPainter& painter)
{
    if (!d->owner || d->background.isNull())
        return;
    const QRect target = d->owner->rect();
    if (!d->buttonMode) {
        QBaseImageDraw::drawBtnImageBg(&painter, target, d->background, true);
        return;
    }
    // A checked control shows cell 2 even when hovered or disabled; in a strip 400 pixels wide
    // that is columns 200 to 299.
    const int index = d->checkState ? 2 : d->state;
    if (index < 0 || index > 3) {
        painter.drawImage(QPoint(0, 0), d->background);
        return;
    }
    QBaseImageDraw::drawBtnImageBg(&painter, target, cellOf(d->background, index), true);
}

void QYWBaseRectImageDraw::drawIcon(QPainter& painter)
{
    if (d->icon.isNull())
        return;
    if (!d->iconButtonMode) {
        iconDraw(painter, d->icon);
        return;
    }
    int index = d->checkState ? 2 : d->state;
    if (index < 0 || index > 3)
        index = 0;
    iconDraw(painter, cellOf(d->icon, index));
}

void QYWBaseRectImageDraw::iconDraw(QPainter& painter, const QImage& image)
{
    if (!d->owner || image.isNull())
        return;
    // A reference, so the resolved numbers are written back and hold for later draws until
    // setIconRect is called. With the default rect, a 40 by 40 pixel icon in an owner 32 high gets
    // width 20, height 20 and top (32 - 20) / 2 = 6.
    QRect& r = d->iconRect;
    if (r.width() == 0)
        r.setWidth(image.width() / 2);
    const int height = r.height() != 0 ? r.height() : image.height() / 2;
    if (r.top() == -1)
        r.moveTop((d->owner->height() - height) / 2);
    r.setHeight(height);
    // Scaled to twice the logical size, then marked as ratio 2 to fit the rect. The proportions
    // are kept: a 40 by 20 pixel icon in a 20 by 20 rect covers just its upper 10 rows.
    QImage scaled
        = image.scaled(r.width() * 2, r.height() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(2);
    painter.drawImage(r.topLeft(), scaled);
}

QRect QYWBaseRectImageDraw::textRectangle() const
{
    if (!d->owner)
        return QRect();
    // Both corners are inclusive, hence the -1: an owner of 100 by 30 with margins of 1 gives (1,
    // 1) to (98, 28), which is 98 wide and 28 high.
    return QRect(QPoint(d->margins[0], d->margins[1]),
        QPoint(d->owner->width() - 1 - d->margins[2], d->owner->height() - 1 - d->margins[3]));
}

void QYWBaseRectImageDraw::drawRectText(QPainter& painter)
{
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (d->text.isEmpty() || !d->textDrawable || !d->owner)
        return;
    const QFont saved = painter.font();
    painter.setFont(d->owner->font());
    painter.setPen(drawTextColor());
    const QRect rect = textRectangle();
    // A text that fits is drawn whole: eliding at exactly its own width can cut it for rounding.
    const QFontMetrics fm(d->owner->font());
    QString text = d->text;
    if (fm.horizontalAdvance(text) > rect.width())
        text = fm.elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, d->alignment, text);
    painter.setFont(saved);
}

// After a state change currentTextColor keeps the former colour until this runs again. Outside
// button mode slot 0 is used and the current colour is left alone.
QColor QYWBaseRectImageDraw::drawTextColor()
{
    if (!d->buttonMode)
        return d->textColors[0];
    int index = d->checkState ? 2 : d->state;
    if (index < 0 || index > 3)
        index = 0;
    d->currentColor = d->textColors[index];
    return d->currentColor;
}

QColor QYWBaseRectImageDraw::currentTextColor() const
{
    return d->currentColor;
}

// Uses repaint rather than update, so a visible owner shows the new state before the hook returns;
// an unchanged state costs nothing.
void QYWBaseRectImageDraw::changeState(int state)
{
    if (d->state == state)
        return;
    d->state = state;
    if (d->owner)
        d->owner->repaint();
}

bool QYWBaseRectImageDraw::mousePressEventDraw(QMouseEvent* event)
{
    if (!d->owner || !event || event->button() != Qt::LeftButton)
        return false;
    if (!d->owner->isEnabled()) {
        d->state = 3;
        return false;
    }
    changeState(2);
    return true;
}

void QYWBaseRectImageDraw::mouseReleaseEventDraw(QMouseEvent* event)
{
    if (!d->owner || !event || event->button() != Qt::LeftButton)
        return;
    if (!d->owner->isEnabled()) {
        d->state = 3;
        return;
    }
    // Only a pressed state is undone, and it goes to normal rather than hover; the next enter
    // event brings hover back.
    if (d->state == 2)
        changeState(0);
}

void QYWBaseRectImageDraw::enterEventDraw(QEvent*)
{
    if (!d->owner)
        return;
    if (!d->owner->isEnabled()) {
        d->state = 3;
        return;
    }
    changeState(1);
}

void QYWBaseRectImageDraw::leaveEventDraw(QEvent*)
{
    if (!d->owner)
        return;
    if (!d->owner->isEnabled()) {
        d->state = 3;
        return;
    }
    // A pressed state is left alone, so a button held while the pointer moves out stays pressed
    // until its release.
    if (d->state == 1)
        changeState(0);
}

void QYWBaseRectImageDraw::changeEventDraw(QEvent* event)
{
    if (!d->owner || !event || event->type() != QEvent::EnabledChange)
        return;
    d->state = d->owner->isEnabled() ? 0 : 3;
}

// Unlike changeState, this repaints even when the state is already 0.
void QYWBaseRectImageDraw::resetBtnState()
{
    d->state = 0;
    if (d->owner)
        d->owner->repaint();
}
