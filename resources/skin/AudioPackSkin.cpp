/*
 * Draws the thumbnails of the audio effect packs and registers them under the packs' paths.
 * Equaliser packs show their frequency curve, pitch packs a wave with an arrow, and the empty pack
 * a neutral mark. Each starts from the same tinted grid tile, paints over it in the plot area and
 * has its corners rounded at the end. Curves and grid go through the same mapping from frequency
 * and level to pixels, so they stay aligned at any picture size.
 */
#include "AudioPackSkin.h"

#include "PackArt.h"
#include "SkinRegistry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Runs during static initialisation. curvePacks() builds its list on each call, because a global
// list defined further down would not be constructed yet at this point.
const bool registered = (AudioPackSkin::registerImages(SkinRegistry::instance()), true);

const qreal kLowHz = 20;
const qreal kHighHz = 20000;
// Half the plot's height in dB: +12 is the top edge, -12 the bottom one.
const qreal kRangeDb = 12;

// The plot area of a thumbnail.
QRectF plotRect(int size)
{
    return QRectF(size * 0.1, size * 0.14, size * 0.8, size * 0.72);
}

// Frequency is placed on a logarithmic scale: 200 Hz is one decade of three above 20 Hz, so a
// third of the way across. Level is linear: +6 dB gives 0.5 - 6 / 24 = 0.25, a quarter down from
// the top. hz must be above 0, and values out of range are not clamped but land outside the plot.
QPointF toPlot(const QRectF& plot, qreal hz, qreal db)
{
    const qreal fx = (std::log10(hz) - std::log10(kLowHz)) / (std::log10(kHighHz) - std::log10(kLowHz));
    const qreal fy = 0.5 - db / (2 * kRangeDb);
    return QPointF(plot.left() + fx * plot.width(), plot.top() + fy * plot.height());
}

// A dark tile tinted by the pack's colour, with the grid of octaves and the 0 dB line.
QImage background(const QColor& accent)
{
    const int size = PackArt::thumbPictureSize();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, QColor(44, 46, 58));
    g.setColorAt(1, QColor(24, 25, 32));
    p.fillRect(image.rect(), g);
    QRadialGradient tint(QPointF(size * 0.3, size * 0.2), size * 0.9);
    tint.setColorAt(0, QColor(accent.red(), accent.green(), accent.blue(), 70));
    tint.setColorAt(1, QColor(accent.red(), accent.green(), accent.blue(), 0));
    p.fillRect(image.rect(), tint);

    const QRectF plot = plotRect(size);
    p.setPen(QPen(QColor(255, 255, 255, 26), 1));
    for (qreal hz : { 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0 }) {
        const qreal x = toPlot(plot, hz, 0).x();
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    for (qreal db : { -12.0, -6.0, 6.0, 12.0 }) {
        const qreal y = toPlot(plot, kLowHz, db).y();
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    // Drawn after the grid and brighter, since the curves are read against this line.
    const qreal zero = toPlot(plot, kLowHz, 0).y();
    p.drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));
    // Ends painting before the image is handed on, so no painter is still active on it.
    p.end();
    return image;
}

// A smooth curve through the points (Catmull-Rom), held flat beyond the first and last point.
QPainterPath smoothCurve(const QList<QPointF>& pts, const QRectF& plot)
{
    // pts must not be empty, as its first and last points are read. The two added points sit on
    // the plot's edges at the heights of their neighbours.
    QList<QPointF> q;
    q << QPointF(plot.left(), pts.first().y());
    q << pts;
    q << QPointF(plot.right(), pts.last().y());
    QPainterPath path(q.first());
    for (int i = 0; i + 1 < q.size(); ++i) {
        // The outer indices are clamped, so an end point stands in for its missing neighbour.
        // Control points lie a sixth of the way along the line between the neighbours: with points
        // 30 apart that is 60 / 6 = 10, a third of the segment. The curve passes through each
        // point but may swing slightly past it in between.
        const QPointF p0 = q[qMax(0, i - 1)];
        const QPointF p1 = q[i];
        const QPointF p2 = q[i + 1];
        const QPointF p3 = q[qMin(q.size() - 1, i + 2)];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    return path;
}

// folder becomes part of the registered path; points are pairs of Hz and dB in rising frequency,
// the order smoothCurve() draws them in.
struct CurvePack
{
    const char* folder;
    QList<QPointF> points;
    QColor accent;
};

// The same curves as the packs' config.xml.
QList<CurvePack> curvePacks()
{
    return {
        { "01_BassBoost", { { 30, 8 }, { 60, 7 }, { 120, 5 }, { 250, 2 }, { 500, 0 }, { 2000, 0 }, { 16000, 0 } },
            QColor(255, 150, 60) },
        { "02_TrebleBoost", { { 30, 0 }, { 500, 0 }, { 2000, 2 }, { 4000, 5 }, { 8000, 7 }, { 16000, 8 } },
            QColor(90, 190, 255) },
        { "03_Voice",
            { { 30, -8 }, { 100, -5 }, { 250, -1 }, { 1000, 3 }, { 2500, 5 }, { 4000, 3 }, { 8000, -2 },
                { 16000, -5 } },
            QColor(120, 220, 140) },
        { "04_Warm", { { 30, 3 }, { 125, 4 }, { 500, 2 }, { 2000, 0 }, { 8000, -3 }, { 16000, -5 } },
            QColor(240, 110, 90) },
    };
}

} // namespace

QImage AudioPackSkin::curveThumbnail(const QList<QPointF>& points, const QColor& accent)
{
    QImage image = background(accent);
    const QRectF plot = plotRect(image.width());
    QList<QPointF> pts;
    for (const QPointF& pt : points)
        pts << toPlot(plot, pt.x(), pt.y());
    const QPainterPath curve = smoothCurve(pts, plot);
    const qreal zero = toPlot(plot, kLowHz, 0).y();

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The area between the curve and 0 dB, strongest at the curve.
    QPainterPath area = curve;
    // The curve ends at the right edge, so the outline goes to the 0 dB line there, back along it
    // to the left and up to the start. It is a copy because the curve itself is stroked without
    // these edges.
    area.lineTo(plot.right(), zero);
    area.lineTo(plot.left(), zero);
    area.closeSubpath();
    QLinearGradient fill(0, plot.top(), 0, plot.bottom());
    fill.setColorAt(0, QColor(accent.red(), accent.green(), accent.blue(), 120));
    // The middle of the gradient is the 0 dB line, so the tint is weakest there and grows towards
    // both +12 and -12.
    fill.setColorAt(0.5, QColor(accent.red(), accent.green(), accent.blue(), 30));
    fill.setColorAt(1, QColor(accent.red(), accent.green(), accent.blue(), 120));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(area);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(accent.lighter(125), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(curve);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    // Uses pts, not the padded list in smoothCurve(), so the edge points get no dots.
    for (const QPointF& pt : pts)
        p.drawEllipse(pt, 2.2, 2.2);
    p.end();
    return PackArt::rounded(image);
}

// rate is a percentage with 100 as the unchanged pitch: 130 draws 3.9 cycles and 80 draws 2.4.
QImage AudioPackSkin::pitchThumbnail(int rate, const QColor& accent)
{
    QImage image = background(accent);
    const QRectF plot = plotRect(image.width());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // A wave whose cycles follow the rate: tighter for a higher pitch.
    const qreal cycles = 3.0 * rate / 100.0;
    QPainterPath wave;
    const int steps = 160;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        // Zero at both ends, so the wave starts and finishes on the centre line even when the
        // number of cycles is not whole.
        const qreal envelope = std::sin(t * M_PI);
        const QPointF pt(plot.left() + t * plot.width(),
            plot.center().y() - std::sin(t * cycles * 2 * M_PI) * envelope * plot.height() * 0.34);
        if (i == 0)
            wave.moveTo(pt);
        else
            wave.lineTo(pt);
    }
    p.setPen(QPen(accent.lighter(120), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(wave);
    // An arrow in the corner: up for a higher pitch, down for a lower one.
    const bool up = rate > 100;
    // Both arrows cover the same stretch, from 0.16 to 0.36 of the height; just the end that
    // carries the tip changes.
    const QPointF tip(image.width() * 0.82, up ? image.height() * 0.16 : image.height() * 0.36);
    const qreal len = image.height() * 0.2;
    const QPointF tail = tip + QPointF(0, up ? len : -len);
    p.setPen(QPen(QColor(250, 250, 250), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(tail, tip);
    const qreal head = len * 0.42;
    // Points the two head strokes back towards the tail: downwards for an up arrow, upwards for a
    // down arrow.
    const qreal dir = up ? 1 : -1;
    p.drawLine(tip, tip + QPointF(-head * 0.8, dir * head));
    p.drawLine(tip, tip + QPointF(head * 0.8, dir * head));
    p.end();
    return PackArt::rounded(image);
}

QImage AudioPackSkin::noneThumbnail()
{
    QImage image = background(QColor(160, 160, 170));
    const int size = image.width();
    QPainter p(&image);
    PackArt::drawNoneMark(p, QRectF(size * 0.3, size * 0.3, size * 0.4, size * 0.4));
    p.end();
    return PackArt::rounded(image);
}

void AudioPackSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("AudioEffects/00_None/thumb.png"), noneThumbnail);
    for (const CurvePack& pack : curvePacks()) {
        // Copied for the lambda to capture by value: pack refers into a temporary list that is
        // gone after the loop, while the registered function may be called later.
        const QList<QPointF> points = pack.points;
        const QColor accent = pack.accent;
        registry.add(QStringLiteral("AudioEffects/%1/thumb.png").arg(QLatin1String(pack.folder)),
            [points, accent] { return curveThumbnail(points, accent); });
    }
    registry.add(QStringLiteral("AudioEffects/05_HighPitch/thumb.png"), [] { return pitchThumbnail(130, QColor(200, 130, 255)); });
    registry.add(QStringLiteral("AudioEffects/06_LowPitch/thumb.png"), [] { return pitchThumbnail(80, QColor(110, 130, 255)); });
}
