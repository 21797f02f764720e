/*
 * Draws the parameter panel's pictures and one icon for each output format, and registers a
 * drawing function for each path during static initialisation. The icon list drives the
 * registration: each name becomes a path, and the same name later picks the tile colour, the label
 * and, for devices, an outline in place of text. The panel's buttons are strips painted cell by
 * cell according to the state index, while the panel and the icons are single canvases.
 */
#include "FormatSkin.h"

#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QFont>
#include <QHash>
#include <QPen>

namespace {

// Registration happens here as a side effect of initialising the constant. It calls iconNames()
// before other objects further down the file would be constructed.
const bool registered = (FormatSkin::registerImages(SkinRegistry::instance()), true);

QPen glyphPen(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Tile colour per kind of format: video containers blue-grey, devices green, audio amber,
// high definition violet, the source's own format neutral.
QColor iconColor(const QString& name)
{
    // Function-local statics are built on the first call, so these tables don't depend on
    // initialisation order. The special names are tested first, then audio; any other name gets
    // the video blue, so "mp3" turns amber and "mkv" blue. Matching is case-sensitive.
    static const QHash<QString, QColor> special = { { "hd", QColor(118, 86, 170) },
        { "phone", QColor(58, 140, 96) }, { "tablet", QColor(58, 140, 96) }, { "tv", QColor(58, 140, 96) },
        { "original", QColor(96, 100, 106) } };
    static const QStringList audio
        = { "mp3", "aac", "m4a", "wav", "aiff", "flac", "ogg", "wma", "ac3", "mp2" };
    if (special.contains(name))
        return special.value(name);
    if (audio.contains(name))
        return QColor(196, 128, 40);
    return QColor(52, 110, 170);
}

QString iconLabel(const QString& name)
{
    if (name == QLatin1String("original"))
        return QStringLiteral("SRC");
    // The empty label is the signal for formatIcon to draw an outline instead of text. A new
    // device name has to be added here and, unless the tablet shape suits it, in drawDevice.
    if (name == QLatin1String("phone") || name == QLatin1String("tablet") || name == QLatin1String("tv"))
        return QString();
    return name.toUpper();
}

// Outline of a device: a phone or tablet upright, a TV wide on a foot.
void drawDevice(QPainter& p, const QRectF& area, const QString& name)
{
    p.setPen(glyphPen(SkinPalette::glyphLight(), 1.6));
    p.setBrush(Qt::NoBrush);
    const QPointF c = area.center();
    if (name == QLatin1String("tv")) {
        p.drawRoundedRect(QRectF(c.x() - 11, c.y() - 8, 22, 14), 1.5, 1.5);
        p.drawLine(QPointF(c.x() - 5, c.y() + 10), QPointF(c.x() + 5, c.y() + 10));
        return;
    }
    // Any name other than "tv" and "phone" gets the tablet's size.
    const QSizeF s = name == QLatin1String("phone") ? QSizeF(12, 21) : QSizeF(18, 23);
    p.drawRoundedRect(QRectF(c.x() - s.width() / 2, c.y() - s.height() / 2, s.width(), s.height()), 2, 2);
    // A point drawn with the round-capped pen shows as a dot 1.6 wide. On the phone, 21 high, it
    // sits 8 below the centre, 2.5 above the bottom edge.
    p.drawPoint(QPointF(c.x(), c.y() + s.height() / 2 - 2.5));
}

} // namespace

const QStringList& FormatSkin::iconNames()
{
    // The list must stay a function-local static: registerImages reads it during static
    // initialisation, when a namespace-level list defined here would still be unconstructed.
    static const QStringList names = { "mp4", "mov", "mkv", "avi", "wmv", "mpg", "ts", "3gp", "ogv", "flv",
        "webm", "hd", "phone", "tablet", "tv", "mp3", "aac", "m4a", "wav", "aiff", "flac", "ogg", "wma",
        "ac3", "mp2", "original" };
    return names;
}

void FormatSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("image/Format_Dlg/bg_setting.png"), panelBackground);
    registry.add(QStringLiteral("image/Format_Dlg/btn_video.png"), tabButton);
    registry.add(QStringLiteral("image/Format_Dlg/btn_audio.png"), tabButton);
    registry.add(QStringLiteral("image/Format_Dlg/btn_Default.png"), defaultButton);
    registry.add(QStringLiteral("image/Common_bg/bg_combobox3.png"), comboButton);
    // Adding a name to iconNames() is enough to get a registered icon. The lambda holds its own
    // copy of the name, because it outlives the loop.
    for (const QString& name : iconNames())
        registry.add(
            QStringLiteral("image/Format/icon_%1.png").arg(name), [name] { return formatIcon(name); });
}

QImage FormatSkin::panelBackground()
{
    SkinCanvas canvas(120, 90);
    QPainter& p = canvas.painter();
    const QRectF frame = canvas.rect().adjusted(1, 1, -1, -1);
    p.setPen(QPen(SkinPalette::windowBorder(), 1));
    p.setBrush(SkinPalette::body().darker(108));
    p.drawPath(SkinCanvas::roundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 5));
    // The tab band at the top, where the Video and Audio buttons sit.
    p.setPen(QPen(SkinPalette::separator(), 1));
    // The separator is centred on pixel row 34 and the thinner highlight on the row below, which
    // together read as an engraved groove.
    p.drawLine(QPointF(frame.left() + 4, 34.5), QPointF(frame.right() - 4, 34.5));
    p.setPen(QPen(SkinPalette::highlight(), 0.5));
    p.drawLine(QPointF(frame.left() + 4, 35.5), QPointF(frame.right() - 4, 35.5));
    return canvas.image();
}

QImage FormatSkin::tabButton()
{
    return SkinCanvas::stateStrip(90, 26, [](QPainter& p, const QRectF& cell, int state) {
        QColor face = SkinPalette::titleBand();
        if (state == 1)
            face = QColor(200, 200, 200);
        else if (state == 2)
            face = QColor(236, 236, 236);
        else if (state == 3)
            face = SkinPalette::body();
        p.setPen(QPen(SkinPalette::fieldBorder(), 1));
        p.setBrush(face);
        p.drawPath(SkinCanvas::roundedRect(cell.adjusted(1.5, 1.5, -1.5, -1.5), 4));
    });
}

QImage FormatSkin::defaultButton()
{
    return SkinCanvas::stateStrip(20, 20, [](QPainter& p, const QRectF& cell, int state) {
        const QPointF c = cell.center();
        p.setPen(Qt::NoPen);
        p.setBrush(SkinPalette::arrowFace(state));
        p.drawEllipse(c, 9, 9);
        const QColor glyph = SkinPalette::arrowGlyph(state);
        p.setPen(glyphPen(glyph, 1.6));
        p.setBrush(Qt::NoBrush);
        const QRectF arc(c.x() - 5, c.y() - 5, 10, 10);
        // drawArc counts sixteenths of a degree, counter-clockwise from three o'clock. The arc
        // starts at 100 degrees and spans 290, ending at 30, which leaves a 70-degree gap at the
        // upper right.
        p.drawArc(arc, 100 * 16, 290 * 16);
        // Arrow head at the arc's open end.
        QPainterPath head;
        // The head sits by the arc's 100-degree end, about (-0.9, -4.9) from the centre, and its
        // tip points right into the gap, so the arrow turns clockwise.
        head.moveTo(c + QPointF(-1.5, -7.5));
        head.lineTo(c + QPointF(1.5, -5));
        head.lineTo(c + QPointF(-1.5, -2.5));
        p.drawPath(head);
    });
}

QImage FormatSkin::comboButton()
{
    return SkinCanvas::stateStrip(60, 22, [](QPainter& p, const QRectF& cell, int state) {
        SkinChrome::fieldFace(p, cell, state);
        // Placed from the right edge, the chevron reaches about 14 pixels inwards. The right-hand
        // slice of the nine-grid has to be at least that wide, or the arrow stretches with the
        // field.
        const QPointF c(cell.right() - 10, cell.center().y());
        QPainterPath chevron;
        chevron.moveTo(c + QPointF(-3.5, -1.75));
        chevron.lineTo(c + QPointF(0, 1.75));
        chevron.lineTo(c + QPointF(3.5, -1.75));
        p.setPen(glyphPen(state == 3 ? SkinPalette::separator() : SkinPalette::glyphLight(), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(chevron);
    });
}

QImage FormatSkin::formatIcon(const QString& name)
{
    SkinCanvas canvas(37, 37);
    QPainter& p = canvas.painter();
    const QRectF tile = canvas.rect().adjusted(2, 2, -2, -2);
    const QColor color = iconColor(name);
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    p.drawPath(SkinCanvas::roundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 5));
    const QString label = iconLabel(name);
    if (label.isEmpty()) {
        drawDevice(p, tile, name);
        return canvas.image();
    }
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    // Pixel sizes keep the text independent of the screen's DPI. Labels over three characters
    // shrink to fit the 33-pixel tile: "MP4" is drawn at 10, "WEBM" at 8.
    font.setPixelSize(label.size() > 3 ? 8 : 10);
    p.setFont(font);
    p.setPen(SkinPalette::glyphLight());
    p.drawText(tile, Qt::AlignCenter, label);
    return canvas.image();
}
