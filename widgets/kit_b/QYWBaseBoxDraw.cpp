/*
 * Paints an image-based check box or radio button on behalf of the button that owns it.
 * setCheckImage stores the state images and derives the box size and the start of the text from
 * them; painting then picks an image by the owner's state and a frame by whether it is enabled.
 * Images are taken as double resolution, so logical sizes are half the pixel sizes. A text
 * rectangle with zero width or height stretches to the owner's edge when drawn, which is why
 * several methods reset the width to 0.
 */
#include "QYWBaseBoxDraw.h"

#include "FocusMark.h"
#include "QBaseImageDraw.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

namespace {

// A mark drawn while its button is disabled, when its image has no disabled frame.
constexpr qreal kDisabledOpacity = 0.4;

} // namespace

// The owner is only pointed to, never deleted here. The images are held as values.
struct QYWBaseBoxDraw::Private
{
    QImage checked;
    QImage unchecked;
    QImage partial;
    QImage icon;
    QRect iconRect = QRect(0, 0, 0, 0);
    QRect boxRect = QRect(0, 0, 0, 0);
    QRect textRect = QRect(0, 0, 0, 0);
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QAbstractButton* owner = nullptr;
    QYWBaseBoxDraw::enumBoxType type = QYWBaseBoxDraw::CheckBoxType;
    bool twoFrames = true;
    QVariant data;
    bool fillMode = false;
};

QYWBaseBoxDraw::QYWBaseBoxDraw(QAbstractButton* owner, enumBoxType type)
    : d(new Private)
{
    d->owner = owner;
    d->type = type;
}

QYWBaseBoxDraw::~QYWBaseBoxDraw()
{
    delete d;
}

bool QYWBaseBoxDraw::setCheckImage(
    const QString& checked, const QString& unchecked, const QString& partial, bool unused, bool twoFrames)
{
    // Checks only that the files exist; one that cannot be decoded loads as a null image and is
    // turned down by the other overload.
    if (!QFileInfo(checked).isFile() || !QFileInfo(unchecked).isFile())
        return false;
    const QImage on(checked);
    const QImage off(unchecked);
    QImage part;
    if (!partial.isEmpty())
        part = QImage(partial);
    return setCheckImage(&on, &off, partial.isEmpty() ? nullptr : &part, unused, twoFrames, true);
}

bool QYWBaseBoxDraw::setCheckImage(
    const QImage* checked, const QImage* unchecked, const QImage* partial, bool, bool twoFrames, bool)
{
    // All checks come before the first assignment, so a refused call leaves the earlier images in
    // place.
    if (!d->owner || !checked || !unchecked || checked->isNull() || unchecked->isNull())
        return false;
    d->checked = *checked;
    d->unchecked = *unchecked;
    // Leaving out the partial image also drops one set before.
    d->partial = partial ? *partial : QImage();
    // Marks the stored copies as double resolution; the caller's own images keep their ratio.
    for (QImage* image : { &d->checked, &d->unchecked, &d->partial })
        if (!image->isNull())
            image->setDevicePixelRatio(2);
    d->twoFrames = twoFrames;

    const int frames = twoFrames ? 2 : 1;
    // Divides by the frames, then by the pixel ratio: a 64x32 image with two frames gives a 16x16
    // box, and with one frame a 32x16 box.
    d->boxRect.setWidth(d->checked.width() / frames / 2);
    d->boxRect.setHeight(d->checked.height() / 2);
    if (d->owner->height() < d->boxRect.height())
        d->owner->resize(d->owner->width(), d->boxRect.height());
    // Leaves a gap of 5 after the box, so a box 16 wide puts the text at 21. setLeft moves only
    // the left edge and so alters the width, which is therefore set to 0 afterwards.
    d->textRect.setLeft(d->boxRect.width() + 5);
    d->textRect.setWidth(0);
    d->owner->update();
    return true;
}

// Fits the owner to box, gap and text: a box of 16 and a text of 40 give a width of 61. The 5
// matches the gap set in setCheckImage and is left out when there is no text.
void QYWBaseBoxDraw::adjustSize()
{
    if (!d->owner)
        return;
    const QFontMetrics fm(d->owner->font());
    const QString text = d->owner->text();
    int width = d->boxRect.width() + fm.horizontalAdvance(text);
    if (!text.isEmpty())
        width += 5;
    const int height = std::max(d->boxRect.height(), fm.height());
    d->owner->resize(width, height);
    d->textRect.setWidth(0);
}

void QYWBaseBoxDraw::setTextRect(const QRect& rect)
{
    d->textRect = rect;
}

QRect QYWBaseBoxDraw::textRect() const
{
    return d->textRect;
}

QRect QYWBaseBoxDraw::boxRect() const
{
    return d->boxRect;
}

Qt::Alignment QYWBaseBoxDraw::alignment() const
{
    return Qt::Alignment(d->alignment);
}

void QYWBaseBoxDraw::setAlignment(Qt::Alignment alignment)
{
    d->alignment = int(alignment);
}

void QYWBaseBoxDraw::setData(const QVariant& data)
{
    d->data = data;
}

QVariant QYWBaseBoxDraw::getData() const
{
    return d->data;
}

bool QYWBaseBoxDraw::setBtnIcon(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // Loaded into a local first, so a file that cannot be read leaves the current icon untouched.
    QImage icon(path);
    if (icon.isNull())
        return false;
    icon.setDevicePixelRatio(2);
    d->icon = icon;
    return true;
}

void QYWBaseBoxDraw::setIconRect(const QRect& rect)
{
    d->iconRect = rect;
}

QRect QYWBaseBoxDraw::iconRect() const
{
    return d->iconRect;
}

void QYWBaseBoxDraw::setBgFillMode(bool on)
{
    d->fillMode = on;
}

bool QYWBaseBoxDraw::isCustomDraw() const
{
    // One image is enough to ask about, because setCheckImage installs the checked and unchecked
    // images together or not at all.
    return !d->checked.isNull();
}

bool QYWBaseBoxDraw::hasTwoFrames() const
{
    return d->twoFrames;
}

// Opens a painter on the owner, so it has to be called from the owner's own paint event. The box
// image goes first because in fill mode it covers the whole owner and would hide the icon and
// text.
void QYWBaseBoxDraw::paintEvent(QPaintEvent*)
{
    if (!d->owner)
        return;
    QPainter painter(d->owner);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawCheckImage(painter);
    DrawIconImage(painter);
    DrawCheckText(painter);
    DrawFocus(painter);
}

QRect QYWBaseBoxDraw::placedBox() const
{
    QRect box = d->boxRect;
    // Works on a copy, so the centring follows later resizes: a box 16 high in an owner 30 high
    // gets top 7.
    if (box.top() <= 0)
        box.moveTop((d->owner->height() - box.height()) / 2);
    return box;
}

void QYWBaseBoxDraw::DrawFocus(QPainter& painter)
{
    if (!FocusMark::shown(d->owner))
        return;
    if (d->fillMode) {
        FocusMark::paint(painter, d->owner, 4);
        return;
    }
    // Around the box and its label, kept inside the owner, whose box may start at its very edge.
    QRect content = placedBox();
    if (!d->owner->text().isEmpty()) {
        QRect rect = d->textRect;
        if (rect.width() == 0)
            rect.setRight(d->owner->width() - 1);
        if (rect.height() == 0)
            rect.setBottom(d->owner->height() - 1);
        painter.save();
        // boundingRect measures with the painter's font, so it must be the one DrawCheckText uses,
        // or the mark would not fit the label.
        painter.setFont(d->owner->font());
        // Clipped to the text rectangle, since a text too long for it is elided when drawn.
        content |= painter.boundingRect(rect, d->alignment, d->owner->text()) & rect;
        painter.restore();
    }
    FocusMark::draw(painter, QRectF(content.adjusted(-3, -2, 4, 2) & d->owner->rect()), 4);
}

void QYWBaseBoxDraw::DrawCheckImage(QPainter& painter)
{
    if (!d->owner || d->checked.isNull())
        return;
    const QRect box = placedBox();
    const QImage* image = &d->unchecked;
    qreal opacity = 1.0;
    if (d->type == RadioButtonType) {
        image = d->owner->isChecked() ? &d->checked : &d->unchecked;
    } else {
        // Inside this branch the name means the owner as a QCheckBox and hides the rectangle
        // above. An owner of another class has no partial state and falls back to isChecked.
        const auto* box = qobject_cast<const QCheckBox*>(d->owner);
        const Qt::CheckState state
            = box ? box->checkState() : (d->owner->isChecked() ? Qt::Checked : Qt::Unchecked);
        if (state == Qt::Checked) {
            image = &d->checked;
        } else if (state == Qt::PartiallyChecked) {
            // Without an image of its own, a partial check shows the checked mark faded.
            image = d->partial.isNull() ? &d->checked : &d->partial;
            opacity = d->partial.isNull() ? 0.45 : 1.0;
        }
    }
    if (image->isNull())
        return;

    // The source rectangle is in logical units. For 64x32 pixels with two frames, each frame is
    // 16x16 and the disabled one starts at 16.
    const int lw = image->width() / 2;
    const int lh = image->height() / 2;
    QRect source(0, 0, lw, lh);
    if (d->twoFrames) {
        source.setWidth(lw / 2);
        if (!d->owner->isEnabled())
            source.moveLeft(lw / 2);
    } else if (!d->owner->isEnabled()) {
        // Without a disabled frame, the mark fades with the text beside it instead of keeping its colour.
        opacity *= kDisabledOpacity;
    }
    painter.save();
    painter.setOpacity(opacity);
    if (d->fillMode) {
        // QImage::copy counts in pixels, so the logical frame is doubled back.
        QImage frame = image->copy(source.left() * 2, 0, source.width() * 2, source.height() * 2);
        QBaseImageDraw::drawBtnImageBg(&painter, d->owner->rect(), frame, true);
    } else {
        QBaseImageDraw::drawImage(&painter, box, source, *image);
    }
    painter.restore();
}

void QYWBaseBoxDraw::DrawIconImage(QPainter& painter)
{
    if (d->icon.isNull())
        return;
    // A missing side takes the icon's logical size, 16 for 32 pixels, and is stored, so iconRect()
    // reports it after the first paint.
    if (d->iconRect.width() == 0)
        d->iconRect.setWidth(d->icon.width() / 2);
    if (d->iconRect.height() == 0)
        d->iconRect.setHeight(d->icon.height() / 2);
    QBaseImageDraw::drawImage(
        &painter, d->iconRect, QRect(0, 0, d->icon.width() / 2, d->icon.height() / 2), d->icon);
}

void QYWBaseBoxDraw::DrawCheckText(QPainter& painter)
{
    if (!d->owner || d->owner->text().isEmpty())
        return;
    const QFont saved = painter.font();
    painter.setFont(d->owner->font());
    // The widget's palette already answers with the disabled colour while the owner is disabled.
    painter.setPen(d->owner->palette().color(QPalette::WindowText));
    // A zero width or height reaches the owner's edge as it is now, so the text follows resizes.
    QRect rect = d->textRect;
    if (rect.width() == 0)
        rect.setRight(d->owner->width() - 1);
    if (rect.height() == 0)
        rect.setBottom(d->owner->height() - 1);
    // A text that fits is drawn whole: eliding at exactly its own width can cut it for rounding.
    const QFontMetrics fm(d->owner->font());
    QString text = d->owner->text();
    if (fm.horizontalAdvance(text) > rect.width())
        text = fm.elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, d->alignment, text);
    painter.setFont(saved);
}
