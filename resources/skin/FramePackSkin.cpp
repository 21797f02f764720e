/*
 * Draws decorative borders for video pictures as images with a transparent middle, and registers
 * them by pack and overlay shape. A table ties each border to its folder and file stem;
 * registration combines it with the shapes from PackArt and hands over functions that draw on
 * request. Requests go through frame(), which prepares a clear image and passes the painter to one
 * drawing routine. Those routines derive their measures from the shorter side, so a border keeps
 * its proportions at different sizes. Thumbnails use the same frame() at tile size, laid over the
 * sample picture.
 */
#include "FramePackSkin.h"

#include "PackArt.h"
#include "SkinRegistry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace {

// This initialiser runs registerImages before the lines below it are reached, yet registerImages
// loops over kPacks. That works only because kPacks is constant data.
const bool registered = (FramePackSkin::registerImages(SkinRegistry::instance()), true);

// Keep the members to plain constants such as enums and string literals. A member with a
// constructor, such as QString, could leave kPacks unbuilt when the initialiser above reads it.
struct Pack
{
    FramePackSkin::Frame frame;
    const char* folder;
    // Start of the overlay file names; the shape's suffix follows after an underscore. Read as
    // Latin-1.
    const char* stem;
};

// The first row yields VideoFrames/01_Classic/thumb.png and, for each shape, classic_ plus the
// suffix and .png in the same folder. A new border needs a row here and a case in frame().
const Pack kPacks[] = {
    { FramePackSkin::Classic, "01_Classic", "classic" },
    { FramePackSkin::Film, "02_Film", "film" },
    { FramePackSkin::Vignette, "03_Vignette", "vignette" },
    { FramePackSkin::Print, "04_Print", "print" },
};

QColor shade(const QColor& c, qreal factor)
{
    // Factors above 1 can push a channel past the range QColor accepts, hence the clamp: red 246
    // at 1.12 gives 275 and is held at 255. Alpha is left as it was.
    return QColor(qBound(0, int(c.red() * factor), 255), qBound(0, int(c.green() * factor), 255),
        qBound(0, int(c.blue() * factor), 255), c.alpha());
}

// A shadow cast inward by a border onto the picture: dark at the edge, clear after `depth`.
void innerShadow(QPainter& p, const QRectF& hole, qreal depth, int alpha)
{
    const QColor dark(0, 0, 0, alpha);
    const QColor clear(0, 0, 0, 0);
    // Each band fades at right angles to its edge. Neighbouring bands overlap in the corners,
    // which come out darker: alpha 130 laid over itself gives about 194 at the corner point.
    auto side = [&](QRectF band, QPointF from, QPointF to) {
        QLinearGradient g(from, to);
        g.setColorAt(0, dark);
        g.setColorAt(1, clear);
        p.fillRect(band, g);
    };
    side(QRectF(hole.left(), hole.top(), hole.width(), depth), hole.topLeft(), hole.topLeft() + QPointF(0, depth));
    // A linear gradient doesn't vary across its axis, so x can simply be 0 here; only the y values
    // matter.
    side(QRectF(hole.left(), hole.bottom() - depth, hole.width(), depth), QPointF(0, hole.bottom()),
        QPointF(0, hole.bottom() - depth));
    side(QRectF(hole.left(), hole.top(), depth, hole.height()), hole.topLeft(), hole.topLeft() + QPointF(depth, 0));
    side(QRectF(hole.right() - depth, hole.top(), depth, hole.height()), QPointF(hole.right(), 0),
        QPointF(hole.right() - depth, 0));
}

// A carved, gilded moulding: each side a mitred trapezoid shaded across its width, lit from the upper left.
void drawClassic(QPainter& p, qreal w, qreal h)
{
    const qreal s = qMin(w, h);
    // At 1920 x 1080 the moulding is 81 pixels wide on all four sides.
    const qreal t = s * 0.075;
    const QRectF outer(0, 0, w, h);
    const QRectF inner = outer.adjusted(t, t, -t, -t);
    struct Side
    {
        QPolygonF poly;
        // Gradient axis from the outer rim to the inner one, so the same stops give each side the
        // same carved profile.
        QPointF from, to;
        // Brightness factor that fakes the light's direction: top 1.12, left 1.0, right 0.78,
        // bottom 0.66.
        qreal light;
    };
    const Side sides[] = {
        { QPolygonF({ outer.topLeft(), outer.topRight(), inner.topRight(), inner.topLeft() }), QPointF(0, 0),
            QPointF(0, t), 1.12 },
        { QPolygonF({ outer.topLeft(), inner.topLeft(), inner.bottomLeft(), outer.bottomLeft() }), QPointF(0, 0),
            QPointF(t, 0), 1.0 },
        { QPolygonF({ outer.topRight(), outer.bottomRight(), inner.bottomRight(), inner.topRight() }),
            QPointF(w, 0), QPointF(w - t, 0), 0.78 },
        { QPolygonF({ outer.bottomLeft(), inner.bottomLeft(), inner.bottomRight(), outer.bottomRight() }),
            QPointF(0, h), QPointF(0, h - t), 0.66 },
    };
    const QColor wood(58, 34, 18);
    // A solid base under the mitred sides, so no seam where they meet lets the picture through.
    QPainterPath ring;
    // Two rectangles in one path under the default odd-even rule fill only the space between them,
    // leaving the picture area transparent.
    ring.addRect(outer);
    ring.addRect(inner);
    // Smoothing must be off for the base. Two smoothed sides that each half cover a pixel on the
    // mitre would leave it only 75 percent opaque.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 66, 26));
    p.drawPath(ring);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor goldDark(150, 108, 38);
    const QColor gold(214, 176, 92);
    const QColor goldLight(246, 222, 150);
    for (const Side& side : sides) {
        // Stop 0 is the outer rim and 1 the inner. With an 81-pixel moulding the bright ridges
        // fall about 15 and 68 pixels in, with the dark groove between them at about 50.
        QLinearGradient g(side.from, side.to);
        g.setColorAt(0.00, shade(wood, side.light));
        g.setColorAt(0.10, shade(goldDark, side.light));
        g.setColorAt(0.18, shade(goldLight, side.light));
        g.setColorAt(0.30, shade(gold, side.light));
        g.setColorAt(0.52, shade(goldDark, side.light * 0.85));
        g.setColorAt(0.62, shade(wood, side.light));
        g.setColorAt(0.74, shade(goldDark, side.light));
        g.setColorAt(0.84, shade(goldLight, side.light));
        g.setColorAt(0.93, shade(gold, side.light));
        g.setColorAt(1.00, shade(QColor(92, 64, 24), side.light));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(side.poly);
    }
    // Fine mitre lines where the sides meet.
    p.setPen(QPen(QColor(40, 24, 10, 160), qMax<qreal>(1.0, s * 0.0015)));
    p.drawLine(outer.topLeft(), inner.topLeft());
    p.drawLine(outer.topRight(), inner.topRight());
    p.drawLine(outer.bottomLeft(), inner.bottomLeft());
    p.drawLine(outer.bottomRight(), inner.bottomRight());
    p.setPen(Qt::NoPen);
    // Painted last and inside the opening, so it darkens the rim of the video itself, over about
    // 19 pixels at a short side of 1080.
    innerShadow(p, inner, s * 0.018, 130);
}

// A strip of film: dark bands with sprocket holes along the long edges of the picture (its sides for a
// tall picture), thin edges along the other two.
void drawFilm(QPainter& p, qreal w, qreal h)
{
    const bool portrait = h > w;
    // Work in a landscape frame; a tall picture is drawn turned.
    p.save();
    qreal lw = w, lh = h;
    if (portrait) {
        // After the shift and the quarter turn, a local point (x, y) lands at (w - y, x). For 1080
        // x 1920 the local frame is 1920 x 1080 and its top band becomes the right-hand one. The
        // shift has to come before the rotation, or the drawing falls outside the image.
        p.translate(w, 0);
        p.rotate(90);
        lw = h;
        lh = w;
    }
    const qreal s = qMin(w, h);
    const qreal band = s * 0.11;
    const qreal edge = s * 0.02;
    const QColor base(20, 18, 16);
    p.setPen(Qt::NoPen);
    // The bands are axis-aligned: drawn without smoothing so their outer edges stay fully opaque.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 2; ++i) {
        const QRectF r(0, i == 0 ? 0 : lh - band, lw, band);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        // The two bands mirror each other: the lighter tone lies on the outer edge in both.
        g.setColorAt(0, i == 0 ? QColor(34, 30, 26) : base);
        g.setColorAt(1, i == 0 ? base : QColor(34, 30, 26));
        p.setBrush(g);
        p.drawRect(r);
    }
    p.setBrush(base);
    p.drawRect(QRectF(0, band, edge, lh - 2 * band));
    p.drawRect(QRectF(lw - edge, band, edge, lh - 2 * band));
    p.setRenderHint(QPainter::Antialiasing, true);

    // Sprocket holes: light shows through them, so they are pale, with rounded corners.
    const qreal holeW = band * 0.34;
    const qreal holeH = band * 0.42;
    const qreal pitch = holeW * 2.1;
    // Whole holes only. For a length of 1920 and a band of 118.8, the pitch is about 84.8 and the
    // division gives 22.1, so 22 holes.
    const int count = int((lw - pitch * 0.5) / pitch);
    // Splits what is left over evenly between both ends, about 49 pixels each in that example, so
    // the row is centred.
    const qreal start = (lw - (count - 1) * pitch - holeW) / 2;
    for (int i = 0; i < 2; ++i) {
        const qreal y = (i == 0 ? band * 0.3 : lh - band * 0.3 - holeH);
        for (int k = 0; k < count; ++k) {
            const QRectF hole(start + k * pitch, y, holeW, holeH);
            QLinearGradient g(hole.topLeft(), hole.bottomLeft());
            g.setColorAt(0, QColor(214, 210, 198));
            g.setColorAt(1, QColor(240, 236, 224));
            p.setBrush(g);
            p.drawRoundedRect(hole, holeW * 0.22, holeW * 0.22);
        }
    }
    // Amber edge marks between the holes and the picture, every few holes.
    p.setBrush(QColor(214, 136, 44));
    const qreal markY = band * 0.82;
    // Marks begin at the second hole and skip to every fourth one after it; 22 holes get six
    // marks.
    for (int k = 1; k < count; k += 4) {
        const QRectF mark(start + k * pitch, markY, holeW * 1.6, band * 0.06);
        p.drawRect(mark);
        // Mirrors the mark into the opposite band. The offset leaves markY between its far side
        // and the edge, just as in the first band.
        p.drawRect(mark.translated(0, lh - 2 * markY - mark.height()));
    }
    // A thin dark line where the picture begins.
    p.setBrush(QColor(0, 0, 0, 200));
    const qreal line = qMax<qreal>(1.0, s * 0.003);
    p.drawRect(QRectF(edge, band, lw - 2 * edge, line));
    p.drawRect(QRectF(edge, lh - band - line, lw - 2 * edge, line));
    p.restore();
}

// A soft dark vignette: clear over the middle, darkening towards the corners, closing to opaque black in a
// thin band along the edges.
void drawVignette(QPainter& p, qreal w, qreal h)
{
    const QColor ink(8, 6, 4);
    // Keeps the ink's own tint at each alpha, so fades change only in opacity.
    auto inkAt = [&](int alpha) { return QColor(ink.red(), ink.green(), ink.blue(), alpha); };
    p.setPen(Qt::NoPen);
    p.save();
    p.translate(w / 2, h / 2);
    // Maps the picture to a square from -1 to 1, which stretches the round gradient into an
    // ellipse fitting any shape. The middle of an edge is at distance 1, or 0.71 of the radius,
    // and gets an alpha of about 91; the corners get 215.
    p.scale(w / 2, h / 2);
    // Radius 1.4143 reaches the corners.
    QRadialGradient g(QPointF(0, 0), 1.4143);
    g.setColorAt(0.0, inkAt(0));
    g.setColorAt(0.45, inkAt(0));
    g.setColorAt(0.62, inkAt(45));
    g.setColorAt(0.78, inkAt(130));
    g.setColorAt(1.0, inkAt(215));
    p.setBrush(g);
    p.drawRect(QRectF(-1, -1, 2, 2));
    p.restore();
    // Back in pixels after the restore. At a short side of 1080 the band is 48.6 wide, and its
    // outer 15 percent, about 7 pixels, is fully opaque.
    const qreal band = qMin(w, h) * 0.045;
    auto edge = [&](const QRectF& r, QPointF from, QPointF to) {
        QLinearGradient e(from, to);
        e.setColorAt(0.0, inkAt(255));
        e.setColorAt(0.15, inkAt(255));
        e.setColorAt(1.0, inkAt(0));
        p.fillRect(r, e);
    };
    edge(QRectF(0, 0, w, band), QPointF(0, 0), QPointF(0, band));
    edge(QRectF(0, h - band, w, band), QPointF(0, h), QPointF(0, h - band));
    edge(QRectF(0, 0, band, h), QPointF(0, 0), QPointF(band, 0));
    edge(QRectF(w - band, 0, band, h), QPointF(w, 0), QPointF(w - band, 0));
}

// An instant print: a paper border, wider at the bottom, with a faint shadow where the picture sits.
void drawPrint(QPainter& p, qreal w, qreal h)
{
    const qreal s = qMin(w, h);
    const qreal side = s * 0.05;
    const qreal bottom = s * 0.16;
    // At 1920 x 1080 the opening starts at (54, 54) and measures 1812 x 853.2, leaving 172.8
    // pixels of paper below.
    const QRectF hole(side, side, w - 2 * side, h - side - bottom);
    QPainterPath paper;
    paper.addRect(QRectF(0, 0, w, h));
    QPainterPath window;
    window.addRect(hole);
    QLinearGradient g(0, 0, w * 0.3, h);
    g.setColorAt(0, QColor(252, 251, 247));
    g.setColorAt(1, QColor(236, 233, 225));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // Subtracting the window keeps the opening transparent; painting the whole sheet would hide
    // the video.
    p.drawPath(paper.subtracted(window));
    // The paper's edge and the rim of the picture window.
    const qreal line = qMax<qreal>(1.0, s * 0.002);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(196, 192, 182), line * 2));
    // A pen of twice the inset covers exactly from the image's edge to 2 * line inwards, so none
    // of the stroke is cut off.
    p.drawRect(QRectF(line, line, w - 2 * line, h - 2 * line));
    p.setPen(QPen(QColor(120, 116, 106, 150), line));
    // Grown by half the pen width so that the stroke lies on the paper and ends right at the
    // opening.
    p.drawRect(hole.adjusted(-line / 2, -line / 2, line / 2, line / 2));
    p.setPen(Qt::NoPen);
    innerShadow(p, hole, s * 0.012, 90);
}

} // namespace

QImage FramePackSkin::frame(Frame kind, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and whatever a routine leaves unpainted must let the
    // video through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal w = size.width();
    const qreal h = size.height();
    switch (kind) {
    case Classic:
        drawClassic(p, w, h);
        break;
    case Film:
        drawFilm(p, w, h);
        break;
    case Vignette:
        drawVignette(p, w, h);
        break;
    case Print:
        drawPrint(p, w, h);
        break;
    }
    // Ends painting before the image is handed back, so no painter is still active on it.
    p.end();
    return image;
}

QImage FramePackSkin::thumbnail(Frame kind)
{
    const int size = PackArt::thumbPictureSize();
    QImage picture = PackArt::samplePicture(size);
    QPainter p(&picture);
    // The default source-over mode leaves the sample picture visible wherever the border is
    // transparent.
    p.drawImage(0, 0, frame(kind, QSize(size, size)));
    p.end();
    return PackArt::rounded(picture);
}

QImage FramePackSkin::noneThumbnail()
{
    const int size = PackArt::thumbPictureSize();
    QImage picture = PackArt::samplePicture(size);
    QPainter p(&picture);
    // Centres the mark: margins of 30 percent leave the middle 40 percent of the tile.
    PackArt::drawNoneMark(p, QRectF(size * 0.3, size * 0.3, size * 0.4, size * 0.4));
    p.end();
    return PackArt::rounded(picture);
}

void FramePackSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("VideoFrames/00_None/thumb.png"), noneThumbnail);
    for (const Pack& pack : kPacks) {
        const QString folder = QStringLiteral("VideoFrames/%1/").arg(QLatin1String(pack.folder));
        const Frame kind = pack.frame;
        registry.add(QStringLiteral("%1thumb.png").arg(folder), [kind] { return thumbnail(kind); });
        for (const PackArt::Shape& shape : PackArt::shapes()) {
            // Copied so that the stored lambda holds the size itself and not a reference to the
            // loop's shape.
            const QSize size = shape.size;
            registry.add(folder + QStringLiteral("%1_%2.png").arg(QLatin1String(pack.stem), shape.suffix),
                [kind, size] { return frame(kind, size); });
        }
    }
}
