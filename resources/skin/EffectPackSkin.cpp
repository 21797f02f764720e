#include "EffectPackSkin.h"

#include "PackArt.h"
#include "SkinRegistry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

const bool registered = (EffectPackSkin::registerImages(SkinRegistry::instance()), true);

struct Pack
{
    EffectPackSkin::Effect effect;
    const char* folder;
    const char* stem;
};

const Pack kPacks[] = {
    { EffectPackSkin::Snow, "01_Snow", "snow" },
    { EffectPackSkin::Glitter, "02_Glitter", "glitter" },
    { EffectPackSkin::LightLeak, "03_LightLeak", "lightleak" },
    { EffectPackSkin::Bokeh, "04_Bokeh", "bokeh" },
};

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(qBound(0, alpha, 255));
    return c;
}

// A round soft light: full colour in the core, fading out to the radius.
void softDot(QPainter& p, const QPointF& c, qreal radius, const QColor& color, qreal core)
{
    QRadialGradient g(c, radius);
    g.setColorAt(0.0, color);
    g.setColorAt(core, withAlpha(color, color.alpha() * 0.75));
    g.setColorAt(1.0, withAlpha(color, 0));
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
}

// Scale of the drawing: 1 unit is one pixel of a 1080-line picture; a thumbnail draws larger.
struct Scale
{
    qreal unit;
    qreal countFactor; // flakes per 1080 x 1080 square times this
    qreal w, h;
};

Scale scaleFor(QSize size, bool thumbnail)
{
    const qreal shortSide = qMin(size.width(), size.height());
    Scale s;
    s.unit = thumbnail ? shortSide / 1080.0 * 3.2 : shortSide / 1080.0;
    s.countFactor = (thumbnail ? 0.12 : 1.0) * (qreal(size.width()) * size.height()) / (shortSide * shortSide);
    s.w = size.width();
    s.h = size.height();
    return s;
}

void drawSnow(QPainter& p, const Scale& s, PackArt::Random& rnd)
{
    // Three depths: many small sharp flakes, fewer mid ones, a few large out-of-focus ones near the front.
    const int small = int(420 * s.countFactor);
    const int mid = int(120 * s.countFactor);
    const int large = int(26 * s.countFactor) + 1;
    for (int i = 0; i < large; ++i) {
        const QPointF c(rnd.range(0, s.w), rnd.range(0, s.h));
        softDot(p, c, s.unit * rnd.range(16, 30), QColor(200, 220, 255, int(rnd.range(40, 80))), 0.55);
    }
    for (int i = 0; i < mid; ++i) {
        const QPointF c(rnd.range(0, s.w), rnd.range(0, s.h));
        softDot(p, c, s.unit * rnd.range(5, 9), QColor(235, 243, 255, int(rnd.range(150, 220))), 0.45);
    }
    for (int i = 0; i < small; ++i) {
        const QPointF c(rnd.range(0, s.w), rnd.range(0, s.h));
        softDot(p, c, s.unit * rnd.range(1.6, 3.6), QColor(255, 255, 255, int(rnd.range(170, 255))), 0.5);
    }
}

void sparkle(QPainter& p, const QPointF& c, qreal size, const QColor& color)
{
    softDot(p, c, size * 1.3, withAlpha(color, color.alpha() / 3), 0.2);
    // A four-pointed star: two thin diamonds crossed.
    QPainterPath star;
    const qreal thin = size * 0.09;
    star.moveTo(c.x() - size, c.y());
    star.lineTo(c.x(), c.y() - thin);
    star.lineTo(c.x() + size, c.y());
    star.lineTo(c.x(), c.y() + thin);
    star.closeSubpath();
    star.moveTo(c.x(), c.y() - size);
    star.lineTo(c.x() + thin, c.y());
    star.lineTo(c.x(), c.y() + size);
    star.lineTo(c.x() - thin, c.y());
    star.closeSubpath();
    p.setBrush(color);
    p.drawPath(star);
    softDot(p, c, size * 0.22, QColor(255, 255, 255, 255), 0.4);
}

void drawGlitter(QPainter& p, const Scale& s, PackArt::Random& rnd)
{
    const QColor tones[] = { QColor(255, 214, 130), QColor(255, 246, 220), QColor(255, 190, 150),
        QColor(220, 230, 255) };
    // Sparkles gather in a sweeping band from the lower left to the upper right, thinning towards the
    // middle of the picture.
    const int dots = int(520 * s.countFactor);
    const int stars = int(46 * s.countFactor) + 2;
    auto place = [&]() {
        const qreal t = rnd.next();
        const qreal spread = (rnd.next() + rnd.next() + rnd.next() - 1.5) * 0.42;
        const qreal x = t * s.w + spread * s.h * 0.35;
        const qreal y = (1 - t) * s.h + spread * s.h * 0.9;
        return QPointF(x, y);
    };
    for (int i = 0; i < dots; ++i) {
        QColor c = tones[int(rnd.next() * 4) % 4];
        c.setAlpha(int(rnd.range(110, 255)));
        softDot(p, place(), s.unit * rnd.range(1.4, 4.2), c, 0.45);
    }
    for (int i = 0; i < stars; ++i) {
        QColor c = tones[int(rnd.next() * 4) % 4];
        c.setAlpha(int(rnd.range(190, 255)));
        sparkle(p, place(), s.unit * rnd.range(14, 40), c);
    }
}

void drawLightLeak(QPainter& p, const Scale& s, PackArt::Random& rnd)
{
    const bool portrait = s.h > s.w;
    const qreal longSide = qMax(s.w, s.h);
    auto blob = [&](QPointF centre, qreal radius, QColor inner, QColor outer) {
        QRadialGradient g(centre, radius);
        g.setColorAt(0.0, inner);
        g.setColorAt(0.45, outer);
        g.setColorAt(1.0, withAlpha(outer, 0));
        p.setBrush(g);
        p.drawRect(QRectF(0, 0, s.w, s.h));
    };
    // A warm flare entering from one side, a red-magenta glow in the opposite corner and a faint amber
    // streak across; a tall picture takes them from its top and bottom instead.
    if (!portrait) {
        blob(QPointF(-0.06 * s.w, 0.32 * s.h), 0.62 * longSide, QColor(255, 196, 110, 255), QColor(240, 96, 24, 170));
        blob(QPointF(1.04 * s.w, -0.05 * s.h), 0.42 * longSide, QColor(255, 120, 160, 220), QColor(190, 30, 80, 130));
        blob(QPointF(0.95 * s.w, 1.08 * s.h), 0.3 * longSide, QColor(255, 170, 60, 150), QColor(160, 60, 10, 90));
    } else {
        blob(QPointF(0.3 * s.w, -0.04 * s.h), 0.5 * longSide, QColor(255, 196, 110, 255), QColor(240, 96, 24, 170));
        blob(QPointF(1.08 * s.w, 0.62 * s.h), 0.3 * longSide, QColor(255, 120, 160, 210), QColor(190, 30, 80, 120));
        blob(QPointF(0.1 * s.w, 1.04 * s.h), 0.34 * longSide, QColor(255, 170, 60, 160), QColor(160, 60, 10, 90));
    }
    // The streak: a soft diagonal band.
    p.save();
    p.translate(s.w * 0.5, s.h * 0.5);
    p.rotate(portrait ? -62 : -28);
    const qreal len = longSide * 1.4;
    const qreal width = longSide * rnd.range(0.07, 0.09);
    QLinearGradient band(0, -width, 0, width);
    band.setColorAt(0.0, QColor(255, 180, 90, 0));
    band.setColorAt(0.5, QColor(255, 200, 120, 80));
    band.setColorAt(1.0, QColor(255, 180, 90, 0));
    p.setBrush(band);
    p.drawRect(QRectF(-len / 2, -width, len, 2 * width));
    p.restore();
}

void drawBokeh(QPainter& p, const Scale& s, PackArt::Random& rnd)
{
    const QColor tones[] = { QColor(255, 184, 90), QColor(255, 226, 170), QColor(90, 200, 210),
        QColor(240, 120, 170), QColor(255, 150, 80) };
    const int count = int(34 * s.countFactor) + 3;
    for (int i = 0; i < count; ++i) {
        // Out-of-focus lights keep mostly to the edges, where they frame the subject.
        qreal x = rnd.next();
        qreal y = rnd.next();
        if (rnd.next() < 0.7) {
            if (rnd.next() < 0.5)
                x = x < 0.5 ? x * 0.36 : 1 - (1 - x) * 0.36;
            else
                y = y < 0.5 ? y * 0.36 : 1 - (1 - y) * 0.36;
        }
        const QPointF c(x * s.w, y * s.h);
        const qreal r = s.unit * rnd.range(34, 96);
        QColor tone = tones[int(rnd.next() * 5) % 5];
        const int alpha = int(rnd.range(70, 150));
        // A flat disc with a slightly brighter rim and a soft edge, as a lens draws a light out of focus.
        QRadialGradient g(c, r);
        g.setColorAt(0.0, withAlpha(tone, alpha * 0.8));
        g.setColorAt(0.78, withAlpha(tone, alpha * 0.9));
        g.setColorAt(0.9, withAlpha(tone, alpha));
        g.setColorAt(1.0, withAlpha(tone, 0));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
}

} // namespace

QImage EffectPackSkin::effect(Effect kind, QSize size, bool thumbnail)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // Lights add up as they would on film.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    const Scale s = scaleFor(size, thumbnail);
    // Every shape has its own sequence: a tall picture is laid out anew, not cut from a wide one.
    PackArt::Random rnd(uint32_t(kind) * 7919u + uint32_t(size.width()) * 31u + uint32_t(size.height()));
    switch (kind) {
    case Snow:
        drawSnow(p, s, rnd);
        break;
    case Glitter:
        drawGlitter(p, s, rnd);
        break;
    case LightLeak:
        drawLightLeak(p, s, rnd);
        break;
    case Bokeh:
        drawBokeh(p, s, rnd);
        break;
    }
    p.end();
    return image;
}

QImage EffectPackSkin::thumbnail(Effect kind)
{
    const int size = PackArt::thumbPictureSize();
    QImage picture = PackArt::samplePicture(size);
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.drawImage(0, 0, effect(kind, QSize(size, size), true));
    p.end();
    return PackArt::rounded(picture);
}

QImage EffectPackSkin::noneThumbnail()
{
    const int size = PackArt::thumbPictureSize();
    QImage picture = PackArt::samplePicture(size);
    QPainter p(&picture);
    PackArt::drawNoneMark(p, QRectF(size * 0.3, size * 0.3, size * 0.4, size * 0.4));
    p.end();
    return PackArt::rounded(picture);
}

void EffectPackSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("VideoEffects/00_None/thumb.png"), noneThumbnail);
    for (const Pack& pack : kPacks) {
        const QString folder = QStringLiteral("VideoEffects/%1/").arg(QLatin1String(pack.folder));
        const Effect kind = pack.effect;
        registry.add(QStringLiteral("%1thumb.png").arg(folder), [kind] { return thumbnail(kind); });
        for (const PackArt::Shape& shape : PackArt::shapes()) {
            const QSize size = shape.size;
            registry.add(folder + QStringLiteral("%1_%2.png").arg(QLatin1String(pack.stem), shape.suffix),
                [kind, size] { return effect(kind, size); });
        }
    }
}
