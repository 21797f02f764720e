#include "FocusMark.h"

#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QWidget>
#include <QtMath>

#include <cmath>

namespace {

class FocusFollower;

// The follower of each control, held here so that a paint finds it without a search.
QHash<const QWidget*, FocusFollower*>& followers()
{
    static QHash<const QWidget*, FocusFollower*> held;
    return held;
}

// Repaints a control when the widget it follows gains or loses the focus.
class FocusFollower : public QObject
{
public:
    FocusFollower(QWidget* control, QWidget* holder, std::function<bool()> when, bool watches)
        : QObject(control)
        , m_control(control)
        , m_holder(holder)
        , m_when(std::move(when))
        , m_watches(watches)
    {
        followers().insert(control, this);
        if (watches)
            holder->installEventFilter(this);
    }

    ~FocusFollower() override
    {
        auto& held = followers();
        const auto it = held.constFind(m_control);
        if (it != held.cend() && it.value() == this)
            held.erase(it);
        if (m_holder && m_watches)
            m_holder->removeEventFilter(this);
    }

    bool follows(const QWidget* holder) const { return m_holder == holder; }

    bool marks() const
    {
        return m_holder && m_holder->isEnabled() && m_holder->hasFocus() && (!m_when || m_when());
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            m_control->update();
        return false;
    }

private:
    QWidget* m_control;
    QPointer<QWidget> m_holder;
    std::function<bool()> m_when;
    bool m_watches;
};

bool& drawn()
{
    static bool on = true;
    return on;
}

// 1.5 px: one device pixel would vanish against the skin's light button faces at ratio 1.
constexpr qreal kWidth = 1.5;

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
qreal luminance(QRgb c)
{
    const auto linear = [](int channel) {
        const qreal v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// How much lighter the lighter of two colours is, as a ratio of luminances (1: alike, 21: black on white).
qreal contrast(QRgb a, QRgb b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// What the painter has drawn along line: the pixels under the straight part of each side of a rounded
// rectangle, read from the image it paints on. Empty when it paints on something other than an image, or
// where line lies off the image.
QVector<QRgb> alongLine(QPainter& painter, const QRectF& line, qreal radius)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return {};
    const QImage& image = *static_cast<const QImage*>(device);
    const QTransform toDevice = painter.deviceTransform();
    QVector<QRgb> pixels;
    const auto take = [&](qreal x, qreal y) {
        const QPointF at = toDevice.map(QPointF(x, y));
        const QPoint pixel(qFloor(at.x()), qFloor(at.y()));
        if (image.valid(pixel))
            pixels << image.pixel(pixel);
    };
    for (qreal x = line.left() + radius; x <= line.right() - radius; x += 1) {
        take(x, line.top());
        take(x, line.bottom());
    }
    for (qreal y = line.top() + radius; y <= line.bottom() - radius; y += 1) {
        take(line.left(), y);
        take(line.right(), y);
    }
    return pixels;
}

// Just inside the ring: the middles of the pixels next to its inner edge.
QVector<QRgb> insideRing(QPainter& painter, const QRectF& area, qreal radius)
{
    return alongLine(painter, area.adjusted(kWidth + 1, kWidth + 1, -kWidth - 1, -kWidth - 1), radius);
}

// Just outside the ring, which runs along area's edge: what the control's parent drew there.
QVector<QRgb> outsideRing(QPainter& painter, const QRectF& area, qreal radius)
{
    return alongLine(painter, area.adjusted(-0.5, -0.5, 0.5, 0.5), radius);
}

// The mean luminance of the pixels that are not transparent; -1 for none.
qreal meanLuminance(const QVector<QRgb>& pixels)
{
    qreal sum = 0;
    int seen = 0;
    for (QRgb pixel : pixels) {
        if (qAlpha(pixel) < 128)
            continue;
        sum += luminance(pixel);
        ++seen;
    }
    return seen > 0 ? sum / seen : -1;
}

} // namespace

bool FocusMark::shown(const QWidget* control)
{
    if (!control)
        return false;
    if (control->hasFocus())
        return control->isEnabled();
    // A chosen tab may be drawn disabled (chosen again, it would do nothing): its row's state counts.
    const FocusFollower* follower = followers().value(control);
    return follower && follower->marks();
}

void FocusMark::draw(QPainter& painter, const QRectF& area, qreal radius)
{
    if (!drawn() || area.width() < 3 || area.height() < 3)
        return;
    const QColor ring = colorOn(insideRing(painter, area, radius), outsideRing(painter, area, radius));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(1.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, kWidth));
    const qreal inset = kWidth / 2;
    painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

void FocusMark::paint(QPainter& painter, const QWidget* control, qreal radius)
{
    if (shown(control))
        draw(painter, QRectF(control->rect()), radius);
}

QColor FocusMark::color()
{
    // The skin's accent (the checked radio, the chosen tab's edge).
    return QColor(74, 144, 217);
}

QColor FocusMark::lightColor()
{
    // A pale tint of the accent: the skin's colour still, and far lighter than the accent and the dark
    // panels around the controls.
    return QColor(236, 244, 255);
}

QColor FocusMark::darkColor()
{
    // A deep shade of the accent, for a light ground around a face of the accent.
    return QColor(24, 62, 110);
}

QColor FocusMark::colorOn(const QVector<QRgb>& inside, const QVector<QRgb>& outside)
{
    // Below this a ring of the accent reads as part of what it surrounds (the accent on itself is 1).
    constexpr qreal kLeast = 1.5;
    const QRgb accent = color().rgb();
    int seen = 0;
    int alike = 0;
    for (QRgb pixel : inside) {
        if (qAlpha(pixel) < 128)
            continue;
        ++seen;
        alike += contrast(pixel, accent) < kLeast ? 1 : 0;
    }
    if (seen == 0 || alike * 2 <= seen)
        return color();
    // On a face of the accent the ring stands against the face and against the ground around the control:
    // of the light and the dark colour (each far from the accent), the one farther from the ground.
    const qreal ground = meanLuminance(outside);
    if (ground < 0)
        return lightColor();
    const auto against = [ground](const QColor& c) {
        const qreal l = luminance(c.rgb());
        return (qMax(l, ground) + 0.05) / (qMin(l, ground) + 0.05);
    };
    return against(darkColor()) > against(lightColor()) ? darkColor() : lightColor();
}

void FocusMark::setDrawn(bool on)
{
    drawn() = on;
}

void FocusMark::follow(QWidget* control, QWidget* holder, std::function<bool()> when, Repaint repaint)
{
    delete followers().value(control);
    new FocusFollower(control, holder, std::move(when), repaint == Repaint::OnHolderFocus);
}

bool FocusMark::follows(const QWidget* control, const QWidget* holder)
{
    const FocusFollower* follower = followers().value(control);
    return follower && holder && follower->follows(holder);
}
