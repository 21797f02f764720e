/*
 * Supplies the artwork the packs share: output shapes, a repeatable random sequence, a painted
 * landscape and the finishing of thumbnails. The landscape is scaled entirely from its side length
 * and painted back to front, so later layers hide parts of earlier ones. A picture of
 * thumbPictureSize() becomes a thumbnail through rounded(), while drawNoneMark() paints with the
 * caller's painter and restores its state.
 */
#include "PackArt.h"

#include "SkinCanvas.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

QList<PackArt::Shape> PackArt::shapes()
{
    // Every short side is 1080, so a border of a given pixel thickness takes the same share of it
    // in each shape.
    return {
        { QSize(1920, 1080), QStringLiteral("16x9") },
        { QSize(1440, 1080), QStringLiteral("4x3") },
        { QSize(1080, 1080), QStringLiteral("1x1") },
        { QSize(1080, 1920), QStringLiteral("9x16") },
    };
}

PackArt::Random::Random(uint32_t seed)
    : m_state(0x9E3779B97F4A7C15ull ^ seed)
{
}

double PackArt::Random::next()
{
    // splitmix64: fixed arithmetic, so every platform draws the same sequence.
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly, and the largest result is 1 - 2^-53, so 1 itself is
    // never returned.
    return double(z >> 11) / double(1ull << 53);
}

QImage PackArt::samplePicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal s = size;

    // Sky from deep blue to a warm horizon.
    QLinearGradient sky(0, 0, 0, s * 0.68);
    sky.setColorAt(0.0, QColor(34, 52, 102));
    sky.setColorAt(0.55, QColor(112, 108, 168));
    sky.setColorAt(0.85, QColor(236, 150, 120));
    sky.setColorAt(1.0, QColor(252, 196, 128));
    // A new QImage holds undefined pixels; this opaque fill is what gives all of them a value.
    p.fillRect(QRectF(0, 0, s, s), sky);

    // Low sun with a soft glow.
    const QPointF sun(s * 0.66, s * 0.6);
    QRadialGradient glow(sun, s * 0.32);
    glow.setColorAt(0.0, QColor(255, 236, 190, 200));
    glow.setColorAt(1.0, QColor(255, 200, 150, 0));
    p.fillRect(QRectF(0, 0, s, s), glow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 242, 214));
    // The far ridge crosses x = 0.66 at about 0.61, so painting it later hides the sun's lower
    // half.
    p.drawEllipse(sun, s * 0.075, s * 0.075);

    // Two ranges of hills, the nearer one darker.
    auto hills = [&](const QList<QPointF>& points, const QColor& top, const QColor& bottom) {
        QPainterPath path;
        // Points are fractions of the side and must run left to right from x = 0 to 1. Starting
        // and ending at the bottom corners fills the area beneath the ridge.
        path.moveTo(0, s);
        for (const QPointF& pt : points)
            path.lineTo(pt.x() * s, pt.y() * s);
        path.lineTo(s, s);
        path.closeSubpath();
        QLinearGradient fill(0, s * 0.5, 0, s);
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        p.setBrush(fill);
        p.drawPath(path);
    };
    hills({ { 0, 0.62 }, { 0.18, 0.5 }, { 0.34, 0.6 }, { 0.5, 0.52 }, { 0.72, 0.64 }, { 0.88, 0.56 }, { 1, 0.62 } },
        QColor(92, 74, 120), QColor(60, 50, 90));
    hills({ { 0, 0.74 }, { 0.22, 0.66 }, { 0.46, 0.78 }, { 0.7, 0.7 }, { 1, 0.8 } }, QColor(44, 40, 66),
        QColor(26, 24, 40));
    // Water in front, catching the sun.
    QLinearGradient water(0, s * 0.84, 0, s);
    water.setColorAt(0, QColor(70, 70, 120));
    water.setColorAt(1, QColor(30, 34, 66));
    p.setBrush(water);
    p.drawRect(QRectF(0, s * 0.84, s, s * 0.16));
    // The sun's glow on the water.
    QRadialGradient shimmer(QPointF(sun.x(), s * 0.9), s * 0.14);
    shimmer.setColorAt(0, QColor(255, 214, 160, 150));
    shimmer.setColorAt(1, QColor(255, 214, 160, 0));
    p.setBrush(shimmer);
    // The glow fades out at 0.14 of the side, inside the ellipse's half-width of 0.16, so its left
    // and right ends show no edge.
    p.drawEllipse(QPointF(sun.x(), s * 0.9), s * 0.16, s * 0.05);
    p.end();
    return image;
}

QImage PackArt::rounded(const QImage& picture)
{
    QImage out(thumbSize(), thumbSize(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // The texture brush follows the painter's origin, so this shift moves the picture together
    // with the rectangle it fills.
    p.translate(thumbMargin(), thumbMargin());
    p.setBrush(QBrush(picture));
    const qreal r = picture.width() * 0.09;
    p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(picture.size())), r, r);
    p.end();
    return out;
}

void PackArt::drawNoneMark(QPainter& p, const QRectF& rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal d = qMin(rect.width(), rect.height());
    const QPointF c = rect.center();
    const qreal r = d * 0.5;
    // A dark disc under the mark keeps it readable on any picture.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    // The disc spills past the rectangle: for a side of 50 its diameter is 59, so 4.5 pixels are
    // needed all round.
    p.drawEllipse(c, r * 1.18, r * 1.18);
    QPen pen(QColor(250, 250, 250, 235), d * 0.1, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.86, r * 0.86);
    // 0.7071 is the cosine of 45 degrees, which puts the slash's ends on the ring's centre line.
    const qreal k = r * 0.86 * 0.7071;
    p.drawLine(QPointF(c.x() - k, c.y() - k), QPointF(c.x() + k, c.y() + k));
    p.restore();
}
