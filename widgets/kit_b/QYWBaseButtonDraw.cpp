/*
 * Keeps the look of an image button for the QAbstractButton that owns it. The event hooks turn
 * mouse, hover and enabled changes into one state number, and paintEvent() uses it to pick a cell
 * of the skin strip and a text colour. The drawing steps share the private data, so their order
 * counts: the background chooses the colour that the text then uses. Badge and flicker run timers
 * on the owner, whose timer events have to reach timerEvent() for their two looks to alternate.
 */
#include "QYWBaseButtonDraw.h"

#include "FocusMark.h"
#include "QBaseImageDraw.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

// Shared by the setters, hooks and drawing steps. A timer id of 0 means that no timer is running,
// and the arrays of two hold the first look and the alternate one.
struct QYWBaseButtonDraw::Private
{
    QImage stateImage;
    QImage icon;
    QRect iconRect = QRect(0, 0, 0, 0);
    bool iconButtonMode = false;
    int state = StateNormal;
    bool staticState = false;
    bool textRectSet = false;
    QRect textRect;
    // Colour for the next text, set by DrawBackground() from the state it drew.
    QColor currentColor = QColor(0, 0, 0);
    int mouseMapValue = 0;
    bool nineGrid = true;
    int tag = 0;
    QColor textColors[4] = { QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0) };
    int alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    bool hoverMark = false;
    QAbstractButton* owner = nullptr;
    int tagPixelSize = 11;
    int count = 0;
    QRect tagRect = QRect(-1, -1, 20, 20);
    QString tagImages[2];
    QColor tagColors[2] = { QColor(255, 120, 0), QColor(255, 120, 0) };
    QColor tagTextColors[2] = { QColor(Qt::white), QColor(Qt::white) };
    int countTimer = 0;
    bool alternateEffect = false;
    int alternateInterval = 0;
    int alternatePhase = 0;
    bool flickering = false;
    int flickerTimer = 0;
    int flickerInterval = 0;
    int flickerPhase = 0;
    bool enterChangesCursor = true;
    int doneSign = 0;
};

// The owner must be constructed far enough for rect() to work. QYWBaseButton lists QPushButton
// ahead of this class among its bases, so its widget part exists by then.
QYWBaseButtonDraw::QYWBaseButtonDraw(QAbstractButton* owner)
    : d(new Private)
{
    d->owner = owner;
    if (owner)
        d->textRect = owner->rect();
}

QYWBaseButtonDraw::~QYWBaseButtonDraw()
{
    delete d;
}

void QYWBaseButtonDraw::focusInEvent(QFocusEvent*)
{
    if (d->owner)
        d->owner->update();
}
void QYWBaseButtonDraw::focusOutEvent(QFocusEvent*)
{
    if (d->owner)
        d->owner->update();
}

bool QYWBaseButtonDraw::setButtonImage(const QString& path, bool nineGrid)
{
    if (!QFileInfo::exists(path))
        return false;
    const QImage image(path);
    if (image.isNull())
        return false;
    return setButtonImage(image, nineGrid);
}

// A skin is eight times as wide and twice as high as the button: four cells, two pixels per unit.
// A 320 by 80 image sizes the owner to 40 by 40. A null image leaves the owner's size and the grid
// setting alone.
bool QYWBaseButtonDraw::setButtonImage(const QImage& image, bool nineGrid)
{
    d->stateImage = image;
    if (image.isNull())
        return false;
    d->stateImage.setDevicePixelRatio(2);
    if (d->owner)
        d->owner->resize(image.width() / 8, image.height() / 2);
    d->nineGrid = nineGrid;
    return true;
}

QImage QYWBaseButtonDraw::buttonImage() const
{
    return d->stateImage;
}
void QYWBaseButtonDraw::setStaticState(bool on)
{
    d->staticState = on;
}
void QYWBaseButtonDraw::setBtnState(int state)
{
    d->state = state;
}
int QYWBaseButtonDraw::getBtnState() const
{
    return d->state;
}
Qt::Alignment QYWBaseButtonDraw::alignment() const
{
    return Qt::Alignment(d->alignment);
}
void QYWBaseButtonDraw::setAlignment(Qt::Alignment alignment)
{
    d->alignment = int(alignment);
}

void QYWBaseButtonDraw::setTextColor(const QColor& color)
{
    setTextColor(color, color, color, color);
}

// Also resets the current colour to normal. Without a skin DrawBackground() returns before
// choosing a colour, so such a button keeps the normal one in every state.
void QYWBaseButtonDraw::setTextColor(
    const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled)
{
    d->textColors[0] = normal;
    d->textColors[1] = hover;
    d->textColors[2] = pressed;
    d->textColors[3] = disabled;
    d->currentColor = normal;
}

QColor QYWBaseButtonDraw::textColor(int state) const
{
    return state >= 0 && state < 4 ? d->textColors[state] : QColor();
}

void QYWBaseButtonDraw::setTextRect(const QRect& rect)
{
    d->textRect = rect;
    d->textRectSet = true;
    if (d->owner)
        d->owner->update();
}

QRect QYWBaseButtonDraw::textRect() const
{
    return d->textRect;
}

bool QYWBaseButtonDraw::setBtnIcon(const QString& path)
{
    setBtnIcon(QImage(path));
    return true;
}

void QYWBaseButtonDraw::setBtnIcon(const QImage& icon)
{
    d->icon = icon;
    if (!d->icon.isNull())
        d->icon.setDevicePixelRatio(2);
    if (d->owner)
        d->owner->update();
}

void QYWBaseButtonDraw::setIconBtnMode(bool on)
{
    d->iconButtonMode = on;
}
bool QYWBaseButtonDraw::isIconbtnMode() const
{
    return d->iconButtonMode;
}

void QYWBaseButtonDraw::setIconRect(const QRect& rect)
{
    d->iconRect = rect;
    if (d->owner)
        d->owner->update();
}

QRect QYWBaseButtonDraw::iconRect() const
{
    return d->iconRect;
}

void QYWBaseButtonDraw::setGridView(bool nineGrid)
{
    d->nineGrid = nineGrid;
    if (d->owner)
        d->owner->update();
}

void QYWBaseButtonDraw::setTag(int tag)
{
    d->tag = tag;
}
int QYWBaseButtonDraw::getTag() const
{
    return d->tag;
}
void QYWBaseButtonDraw::setDoneSign(int sign)
{
    d->doneSign = sign;
}
int QYWBaseButtonDraw::getDoneSign() const
{
    return d->doneSign;
}

// The timer starts only if the alternate effect is on by now. Checking for a running timer
// prevents a second one, whose id would overwrite the first and leave that one impossible to stop.
void QYWBaseButtonDraw::addItemCount()
{
    ++d->count;
    if (d->alternateEffect && d->countTimer == 0 && d->owner)
        d->countTimer = d->owner->startTimer(d->alternateInterval, Qt::CoarseTimer);
    if (d->owner)
        d->owner->repaint();
}

void QYWBaseButtonDraw::resetCount()
{
    d->count = 0;
    if (d->countTimer != 0 && d->owner)
        d->owner->killTimer(d->countTimer);
    d->countTimer = 0;
    // Back to 0 so that the next badge begins with the first look.
    d->alternatePhase = 0;
    if (d->owner)
        d->owner->repaint();
}

int QYWBaseButtonDraw::itmeCount() const
{
    return d->count;
}
void QYWBaseButtonDraw::setTagPixelSize(int size)
{
    d->tagPixelSize = size;
}
void QYWBaseButtonDraw::setTagRect(const QRect& rect)
{
    d->tagRect = rect;
}

void QYWBaseButtonDraw::setTagBgImage(const QString& first, const QString& alternate)
{
    d->tagImages[0] = first;
    d->tagImages[1] = alternate;
}

void QYWBaseButtonDraw::setTagBgAlternateColor(const QColor& first, const QColor& alternate)
{
    d->tagColors[0] = first;
    d->tagColors[1] = alternate;
}

void QYWBaseButtonDraw::setTagTextAlternateColor(const QColor& first, const QColor& alternate)
{
    d->tagTextColors[0] = first;
    d->tagTextColors[1] = alternate;
}

// A timer already running keeps its old interval; the new one applies when addItemCount() next
// starts a timer. Switching the effect off brings back the first look from the next paint on.
void QYWBaseButtonDraw::setAlternateEffect(bool on, int intervalMs)
{
    d->alternateEffect = on;
    d->alternateInterval = intervalMs;
}

// Calling it again replaces the running timer, so a single timer flips the phase at the new
// interval. The phase carries on from where it stood.
void QYWBaseButtonDraw::startFlicker(int intervalMs)
{
    if (d->flickerTimer != 0 && d->owner)
        d->owner->killTimer(d->flickerTimer);
    d->flickerTimer = 0;
    d->flickerInterval = intervalMs;
    d->flickering = true;
    if (d->owner)
        d->flickerTimer = d->owner->startTimer(intervalMs, Qt::CoarseTimer);
}

void QYWBaseButtonDraw::stopFlicker()
{
    d->flickering = false;
    if (d->flickerTimer != 0 && d->owner)
        d->owner->killTimer(d->flickerTimer);
    d->flickerTimer = 0;
}

void QYWBaseButtonDraw::setEnterIsChangeMouse(bool on)
{
    d->enterChangesCursor = on;
}
bool QYWBaseButtonDraw::getEnterIsChangeMouse() const
{
    return d->enterChangesCursor;
}
int QYWBaseButtonDraw::getMouseMapValue() const
{
    return d->mouseMapValue;
}
bool QYWBaseButtonDraw::isCustomDraw() const
{
    return !d->stateImage.isNull();
}
QColor QYWBaseButtonDraw::currentDrawColor() const
{
    return d->currentColor;
}

QString QYWBaseButtonDraw::countText(int count)
{
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

// Index 2 of a strip 320 pixels wide copies columns 160 to 239. Columns left over when the width
// is not a multiple of four are not used.
QImage QYWBaseButtonDraw::cell(int index, const QImage& strip) const
{
    const int w = strip.width() / 4;
    return strip.copy(index * w, 0, w, strip.height());
}

// An unchanged state costs no repaint. repaint() paints before it returns, so the new look is
// drawn before the hook answers its caller.
void QYWBaseButtonDraw::changeState(int state, bool repaintNow)
{
    if (d->state == state)
        return;
    d->state = state;
    if (repaintNow && d->owner)
        d->owner->repaint();
}

// Later steps cover earlier ones: the flicker cell hides the background but leaves text, focus
// mark, icon and badge visible. Keep the badge last, since it changes the painter's font, pen and
// hints without restoring them.
void QYWBaseButtonDraw::paintEvent(QPaintEvent*)
{
    if (!d->owner)
        return;
    QPainter painter(d->owner);
    DrawBackground(painter);
    DrawFlicker(painter);
    DrawButtonText(painter);
    DrawFocus(painter);
    DrawIcon(painter);
    DrawDigitalTag(painter);
}

void QYWBaseButtonDraw::DrawBackground(QPainter& painter)
{
    if (!d->owner || d->stateImage.isNull())
        return;
    const QRect target = d->owner->rect();
    // A checked button shows the pressed cell whatever its state number, unless the state is
    // static.
    if (!d->staticState && d->owner->isChecked()) {
        QBaseImageDraw::drawBtnImageBg(&painter, target, cell(StatePressed, d->stateImage), d->nineGrid);
        d->currentColor = d->textColors[StatePressed];
        return;
    }
    if (d->state >= StateNormal && d->state <= StateDisabled) {
        QBaseImageDraw::drawBtnImageBg(&painter, target, cell(d->state, d->stateImage), d->nineGrid);
        d->currentColor = d->textColors[d->state];
        return;
    }
    // A state outside the four cells draws the whole image unscaled at the top left and leaves the
    // text colour as it was.
    painter.drawImage(QPoint(0, 0), d->stateImage);
}

void QYWBaseButtonDraw::DrawFocus(QPainter& painter)
{
    // The button's own focus, or the focus of a row that marks it as its chosen tab or picked tile.
    FocusMark::paint(painter, d->owner, 4);
}

void QYWBaseButtonDraw::DrawFlicker(QPainter& painter)
{
    if (!d->owner || !d->flickering || d->stateImage.isNull())
        return;
    const int index = d->flickerPhase == 0 ? StatePressed : StateHover;
    QBaseImageDraw::drawBtnImageBg(&painter, d->owner->rect(), cell(index, d->stateImage), d->nineGrid);
}

void QYWBaseButtonDraw::DrawButtonText(QPainter& painter)
{
    QAbstractButton* owner = d->owner;
    if (!owner || owner->text().isEmpty())
        return;
    const QFont saved = painter.font();
    painter.setFont(owner->font());
    painter.setPen(d->currentColor);
    // A zero width becomes the room beside the icon: an owner 120 wide with the icon at 10 and 20
    // wide leaves 90. A zero height stretches to the owner's bottom edge. The results are stored,
    // so later resizes do not change them until setTextRect() is called again.
    if (d->textRectSet) {
        if (d->textRect.width() == 0)
            d->textRect.setWidth(owner->width() - (d->iconRect.left() + d->iconRect.width()));
        if (d->textRect.height() == 0)
            d->textRect.setBottom(owner->height() - 1);
    }
    const QRect rect = d->textRectSet ? d->textRect : owner->rect();
    const QString text = QFontMetrics(owner->font()).elidedText(owner->text(), Qt::ElideRight, rect.width());
    painter.drawText(rect, d->alignment, text);
    painter.setFont(saved);
}

void QYWBaseButtonDraw::DrawIcon(QPainter& painter)
{
    if (!d->owner || d->icon.isNull())
        return;
    if (!d->iconButtonMode) {
        iconDraw(painter, d->icon);
        return;
    }
    int index = d->state;
    if (!d->staticState && d->owner->isChecked())
        index = StatePressed;
    else if (index < StateNormal || index > StateDisabled)
        index = StateNormal;
    iconDraw(painter, cell(index, d->icon));
}

void QYWBaseButtonDraw::iconDraw(QPainter& painter, const QImage& image)
{
    if (!d->owner || image.isNull())
        return;
    // r is a reference, so the resolved numbers replace the stored ones and stay in force, even
    // for another icon or owner size, until setIconRect() is called. With an owner 100 wide, a 32
    // pixel icon and left -1, the width becomes 16 and left 42.
    QRect& r = d->iconRect;
    const int width = r.width() >= 1 ? r.width() : image.width() / 2;
    const int left = r.left() == -1 ? (d->owner->width() - width) / 2 : r.left();
    const int height = r.height() >= 1 ? r.height() : image.height() / 2;
    const int top = r.top() == -1 ? (d->owner->height() - height) / 2 : r.top();
    r = QRect(left, top, width, height);
    // 16 units get 32 pixels. The aspect ratio is kept, so an icon of another shape fills only
    // part of the rectangle, from its top left.
    QImage scaled = image.scaled(width * 2, height * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(2);
    painter.drawImage(QPoint(left, top), scaled);
}

void QYWBaseButtonDraw::DrawDigitalTag(QPainter& painter)
{
    QAbstractButton* owner = d->owner;
    if (!owner || d->count < 1)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int w = d->tagRect.width();
    const int h = d->tagRect.height();
    // Unlike the icon rectangle, these are worked out at each paint and not stored, so a
    // right-aligned badge follows the owner's width: 100 wide with a 20 wide badge gives left 80.
    const int left = d->tagRect.left() == -1 ? owner->width() - w : d->tagRect.left();
    const int top = d->tagRect.top() == -1 ? 0 : d->tagRect.top();
    const QRect badge(left, top, w, h);
    const int look = d->alternateEffect && d->alternatePhase == 1 ? 1 : 0;

    // Colours are used only when both image paths are empty. With one path set, a look whose image
    // does not load shows the number without a background.
    if (d->tagImages[0].isEmpty() && d->tagImages[1].isEmpty()) {
        painter.setBrush(d->tagColors[look]);
        painter.setPen(QPen(d->tagColors[look], 1, Qt::SolidLine));
        painter.drawEllipse(badge);
    } else {
        QImage image(d->tagImages[look]);
        if (!image.isNull()) {
            image.setDevicePixelRatio(2);
            QBaseImageDraw::drawImage(
                &painter, badge, QRect(0, 0, image.width() / 2, image.height() / 2), image);
        }
    }

    QFont font = painter.font();
    font.setFamily(QStringLiteral("Tahoma"));
    // The longer text 99+ gets a smaller font: the default 11 becomes 9.
    font.setPixelSize(d->count >= 100 ? d->tagPixelSize - 2 : d->tagPixelSize);
    painter.setFont(font);
    painter.setPen(d->tagTextColors[look]);
    painter.drawText(badge, Qt::AlignCenter, countText(d->count));
}

bool QYWBaseButtonDraw::mousePressEvent(QMouseEvent* event)
{
    QAbstractButton* owner = d->owner;
    if (!owner || !event || event->button() != Qt::LeftButton)
        return false;
    // Recorded before the enabled check, in the owner's own coordinates: an owner starting at
    // screen x 300 and pressed at 312 gives 12.
    d->mouseMapValue = event->globalPos().x() - owner->mapToGlobal(QPoint(0, 0)).x();
    if (!owner->isEnabled()) {
        d->state = StateDisabled;
        return false;
    }
    changeState(StatePressed, true);
    return true;
}

bool QYWBaseButtonDraw::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractButton* owner = d->owner;
    if (!owner || !event || event->button() != Qt::LeftButton || d->staticState)
        return false;
    if (!owner->isEnabled()) {
        d->state = StateDisabled;
        return false;
    }
    // isChecked() is read as it stands now, so the result depends on whether the owner has already
    // toggled for this click.
    if (d->state == StatePressed)
        changeState(owner->isChecked() ? StateHover : StateNormal, true);
    return true;
}

bool QYWBaseButtonDraw::mouseMoveEvent(QMouseEvent*)
{
    return d->state == StatePressed;
}

void QYWBaseButtonDraw::enterEvent(QEvent*)
{
    if (!d->owner || d->staticState)
        return;
    if (!d->owner->isEnabled()) {
        d->state = StateDisabled;
        return;
    }
    d->hoverMark = true;
    changeState(StateHover, true);
}

void QYWBaseButtonDraw::leaveEvent(QEvent*)
{
    if (!d->owner || d->staticState)
        return;
    if (!d->owner->isEnabled()) {
        d->state = StateDisabled;
        return;
    }
    d->hoverMark = false;
    // A pressed button keeps its state when the cursor leaves, so a drag that runs outside still
    // answers true in mouseMoveEvent().
    if (d->state == StateHover)
        changeState(StateNormal, true);
}

void QYWBaseButtonDraw::changeEvent(QEvent* event)
{
    if (!d->owner || !event || d->staticState || event->type() != QEvent::EnabledChange)
        return;
    d->state = d->owner->isEnabled() ? StateNormal : StateDisabled;
}

void QYWBaseButtonDraw::timerEvent(QTimerEvent* event)
{
    if (!d->owner || !event)
        return;
    if (d->countTimer != 0 && event->timerId() == d->countTimer) {
        d->alternatePhase = d->alternatePhase == 0 ? 1 : 0;
        d->owner->update();
    } else if (d->flickerTimer != 0 && event->timerId() == d->flickerTimer) {
        d->flickerPhase = d->flickerPhase == 0 ? 1 : 0;
        d->owner->update();
    }
}

// Works out the same room as DrawButtonText() but does not store it, so asking never fixes the
// text rectangle. Text exactly as wide as the room counts as fitting.
bool QYWBaseButtonDraw::isTextElided() const
{
    const QAbstractButton* owner = d->owner;
    if (!owner || owner->text().isEmpty())
        return false;
    int room = owner->width();
    if (d->textRectSet)
        room = d->textRect.width() > 0 ? d->textRect.width()
                                       : owner->width() - (d->iconRect.left() + d->iconRect.width());
    return QFontMetrics(owner->font()).horizontalAdvance(owner->text()) > room;
}
