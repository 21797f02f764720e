/*
 * Draws a value within a range as a horizontal bar, a vertical bar or a ring, from images or from
 * palette colours. Painting lays down the track, the fill, the text and the focus mark in that
 * order. For bars, trackRect() and getDefaultCircle() supply the geometry of both track and fill,
 * which keeps the two aligned. Without a fill image the whole track is painted in colour off
 * screen and then cut up like a supplied image. An update interval can limit how often new values
 * cause a repaint.
 */
#include "QYWBaseProgress.h"

#include "FocusMark.h"
#include "QBaseImageDraw.h"

#include <QConicalGradient>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTime>
#include <QTimer>

#include <algorithm>

struct QYWBaseProgress::Private
{
    QImage track;
    QImage fill;
    // Size of the track image on the widget, half its pixel size.
    int trackWidth = 0;
    int trackHeight = 0;
    int policy = QYWBaseProgress::HorizontalBar;
    double minimum = 0;
    double maximum = 100;
    double value = 0;
    bool rounded = true;
    int radius = -1;
    int startOffset = 0;
    int endOffset = 0;
    // Degrees as Qt counts them, counter-clockwise from three o'clock, so 90 starts the ring at
    // the top.
    double nullPosition = 90;
    int barStyle = QYWBaseProgress::RingWithHole;
    double outlinePenWidth = 1;
    double dataPenWidth = 1;
    QVector<QPair<double, QColor>> stops;
    bool rebuildBrush = false;
    QString format = QStringLiteral("%p%");
    int decimals = 1;
    int textAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    float textOffsetX = 0;
    float textOffsetY = 0;
    // One bit per placeholder found in format: 1 for %v, 2 for %p, 4 for %m. The initial 2 matches
    // the initial format and has to change with it.
    int formatFlags = 2;
    int updateInterval = 0;
    bool repaintPending = false;
    QTime lastRepaint = QTime::currentTime();
    QTimer* updateTimer = nullptr;
};

namespace {

// out is written only after a successful load, so a bad path leaves the earlier image in use.
bool loadAtRatioTwo(const QString& path, QImage& out)
{
    if (!QFileInfo(path).isFile())
        return false;
    QImage image(path);
    if (image.isNull())
        return false;
    image.setDevicePixelRatio(2);
    out = image;
    return true;
}

} // namespace

QYWBaseProgress::QYWBaseProgress(QWidget* parent)
    : QWidget(parent)
    , d(new Private)
{
    // The drawing code reads these roles: Window for the bar's track, Highlight for the fill, Base
    // for the ring's ground and AlternateBase for its hole, the last two fully transparent. The
    // three groups are set alike, so these colours do not shift when the window loses focus.
    QPalette pal = palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        pal.setColor(group, QPalette::Window, QColor(230, 230, 230));
        pal.setColor(group, QPalette::Highlight, QColor(6, 176, 37));
        pal.setColor(group, QPalette::Base, QColor(6, 176, 37, 0));
        pal.setColor(group, QPalette::AlternateBase, QColor(255, 0, 0, 0));
    }
    setPalette(pal);
    setAttribute(Qt::WA_TranslucentBackground);
}

QYWBaseProgress::~QYWBaseProgress()
{
    delete d;
}

double QYWBaseProgress::value() const
{
    return d->value;
}
double QYWBaseProgress::minimum() const
{
    return d->minimum;
}
double QYWBaseProgress::maximum() const
{
    return d->maximum;
}

// Share of the range from 0 to 1: value 75 in a range of 50 to 150 gives 0.25. An empty range
// gives 0, which avoids a division by zero.
double QYWBaseProgress::fraction() const
{
    const double span = d->maximum - d->minimum;
    if (span <= 0)
        return 0;
    return (d->value - d->minimum) / span;
}

int QYWBaseProgress::trackLength() const
{
    const int size = d->policy == VerticalBar ? height() : width();
    return size - d->startOffset - d->endOffset;
}

bool QYWBaseProgress::isBar() const
{
    return d->policy == HorizontalBar || d->policy == VerticalBar;
}

void QYWBaseProgress::setProgressPolicy(ProgressPolicy policy)
{
    d->policy = policy;
    fitToTrack();
    geometryChanged();
    update();
}

QYWBaseProgress::ProgressPolicy QYWBaseProgress::progressPolicy() const
{
    return ProgressPolicy(d->policy);
}

bool QYWBaseProgress::setBottomImage(const QString& path)
{
    if (!loadAtRatioTwo(path, d->track))
        return false;
    d->trackWidth = d->track.width() / 2;
    d->trackHeight = d->track.height() / 2;
    fitToTrack();
    update();
    return true;
}

bool QYWBaseProgress::setTopImage(const QString& path)
{
    if (!loadAtRatioTwo(path, d->fill))
        return false;
    update();
    return true;
}

QImage QYWBaseProgress::bottomImage() const
{
    return d->track;
}
QImage QYWBaseProgress::topImage() const
{
    return d->fill;
}

void QYWBaseProgress::setFormat(const QString& format)
{
    if (format == d->format && !format.isNull())
        return;
    d->format = format;
    valueFormatChanged();
}

void QYWBaseProgress::resetFormat()
{
    d->format = QString();
    valueFormatChanged();
}

QString QYWBaseProgress::format() const
{
    return d->format;
}

QString QYWBaseProgress::getFormatValue() const
{
    return valueToText(d->value);
}

void QYWBaseProgress::setCircle(bool rounded)
{
    d->rounded = rounded;
}

void QYWBaseProgress::setCircleLenght(int radius)
{
    d->radius = radius;
}

void QYWBaseProgress::setOffset(int start, int end)
{
    // Offsets that leave no track are both dropped: 60 and 40 on a bar 100 long become 0 and 0.
    // The test uses the present size only; a later shrink does not repeat it.
    const int size = d->policy == HorizontalBar ? width() : height();
    if (start + end >= size) {
        start = 0;
        end = 0;
    }
    d->startOffset = start;
    d->endOffset = end;
    geometryChanged();
    update();
}

int QYWBaseProgress::getTLOffset() const
{
    return d->startOffset;
}
int QYWBaseProgress::getRBOffset() const
{
    return d->endOffset;
}

void QYWBaseProgress::setBarStyle(BarStyle style)
{
    if (d->barStyle == style)
        return;
    d->barStyle = style;
    update();
}

QYWBaseProgress::BarStyle QYWBaseProgress::barStyle() const
{
    return BarStyle(d->barStyle);
}

void QYWBaseProgress::setTextAlignment(int alignment)
{
    if (d->textAlignment == alignment)
        return;
    d->textAlignment = alignment;
    update();
}

void QYWBaseProgress::setTextOffset(float x, float y)
{
    if (d->textOffsetX == x && d->textOffsetY == y)
        return;
    d->textOffsetX = x;
    d->textOffsetY = y;
    update();
}

void QYWBaseProgress::setDecimals(int decimals)
{
    if (decimals < 0 || decimals == d->decimals)
        return;
    d->decimals = decimals;
    valueFormatChanged();
}

int QYWBaseProgress::decimals() const
{
    return d->decimals;
}

void QYWBaseProgress::setOutlinePenWidth(double width)
{
    if (d->outlinePenWidth == width)
        return;
    d->outlinePenWidth = width;
    update();
}

double QYWBaseProgress::outlinePenWidth() const
{
    return d->outlinePenWidth;
}

void QYWBaseProgress::setDataPenWidth(double width)
{
    if (d->dataPenWidth == width)
        return;
    d->dataPenWidth = width;
    update();
}

double QYWBaseProgress::dataPenWidth() const
{
    return d->dataPenWidth;
}

void QYWBaseProgress::setNullPosition(double degrees)
{
    if (d->nullPosition == degrees)
        return;
    d->nullPosition = degrees;
    // The ring's gradient starts at this angle and is held in the palette brush, which therefore
    // has to be rebuilt.
    if (!d->stops.isEmpty())
        d->rebuildBrush = true;
    update();
}

double QYWBaseProgress::nullPosition() const
{
    return d->nullPosition;
}

void QYWBaseProgress::setDataColors(const QVector<QPair<double, QColor>>& stops)
{
    if (stops == d->stops)
        return;
    d->stops = stops;
    d->rebuildBrush = true;
    update();
}

void QYWBaseProgress::setUpdateInterval(int ms)
{
    d->updateInterval = ms;
    d->repaintPending = false;
    delete d->updateTimer;
    d->updateTimer = nullptr;
    if (ms >= 1) {
        d->updateTimer = new QTimer(this);
        connect(d->updateTimer, SIGNAL(timeout()), this, SLOT(UpdateTime()));
        d->updateTimer->start(ms);
    }
}

// The one place where the limits are stored, with the minimum no greater than the maximum, as
// std::clamp needs. A value moved by the clamp is not announced: 80 becomes 50 when the range
// shrinks to 0 to 50, without valueChanged.
void QYWBaseProgress::setRange(double minimum, double maximum)
{
    if (minimum > maximum)
        std::swap(minimum, maximum);
    d->minimum = minimum;
    d->maximum = maximum;
    d->value = std::clamp(d->value, minimum, maximum);
    if (!d->stops.isEmpty())
        d->rebuildBrush = true;
    geometryChanged();
    update();
}

// Pushes the maximum up where needed, so setRange() has nothing to swap: 120 on a range of 0 to
// 100 gives 120 to 120. setMaximum() pulls the minimum down in the same way.
void QYWBaseProgress::setMinimum(double minimum)
{
    setRange(minimum, std::max(minimum, d->maximum));
}

void QYWBaseProgress::setMaximum(double maximum)
{
    setRange(std::min(maximum, d->minimum), maximum);
}

void QYWBaseProgress::setValue(double value)
{
    if (value == d->value)
        return;
    d->value = std::clamp(value, d->minimum, d->maximum);
    emit valueChanged(d->value);
    geometryChanged();
    if (d->updateInterval == 0) {
        update();
        return;
    }
    // With an interval of 50 ms, a change less than 50 ms after the last repaint is only marked as
    // pending. The stored value and the signal are not delayed, just the repaint.
    if (d->lastRepaint.msecsTo(QTime::currentTime()) < d->updateInterval) {
        d->repaintPending = true;
    } else {
        d->lastRepaint = QTime::currentTime();
        d->repaintPending = false;
        update();
    }
}

void QYWBaseProgress::setValue(int value)
{
    // The cast selects the double overload; without it the call would go to itself without end.
    setValue(double(value));
}

void QYWBaseProgress::UpdateTime()
{
    // Waits for twice the interval, 100 ms for 50, so it steps in only when setValue() has not
    // repainted for that long. This brings the last value of a quick series to the screen.
    if (!d->repaintPending || d->lastRepaint.msecsTo(QTime::currentTime()) < 2 * d->updateInterval)
        return;
    d->lastRepaint = QTime::currentTime();
    d->repaintPending = false;
    update();
}

// Corner radius of track and fill, also the length of the end pieces cut from the images. With a
// horizontal track image the thickness is its pixel height, so 16 pixels give at most 8; a plain
// bar 20 units high gives at most 10.
int QYWBaseProgress::getDefaultCircle()
{
    if (!d->rounded)
        return 0;
    int thickness;
    if (d->policy == VerticalBar)
        thickness = d->track.isNull() ? width() : d->track.width();
    else
        thickness = d->track.isNull() ? height() : d->track.height();
    // Clamped here, not stored: the bar may be thicker again after the next resize.
    if (d->radius < 0 || d->radius > thickness / 2)
        return thickness / 2;
    return d->radius;
}

// A QRect built from two points includes both, hence the -1 terms: width 100 with offsets 5 and 5
// runs from 5 to 94, which is 90 units, like trackLength(). A track image thinner than the widget
// is centred across it.
QRect QYWBaseProgress::trackRect() const
{
    const int W = width();
    const int H = height();
    if (d->policy == HorizontalBar) {
        const int h = d->track.isNull() ? H : d->trackHeight;
        const int top = d->track.isNull() ? 0 : (H - h) / 2;
        return QRect(QPoint(d->startOffset, top), QPoint(W - 1 - d->endOffset, top + h - 1));
    }
    if (d->policy == VerticalBar) {
        const int w = d->track.isNull() ? W : d->trackWidth;
        const int left = d->track.isNull() ? 0 : (W - w) / 2;
        return QRect(QPoint(left, d->startOffset), QPoint(left + w - 1, H - 1 - d->endOffset));
    }
    return rect();
}

QPainterPath QYWBaseProgress::getProPath()
{
    const int r = getDefaultCircle();
    const QRect track = trackRect();
    // The added 0.5 makes int(f) round to nearest: 25.6 units become 26.1 and then 26.
    const double f = fraction() * trackLength() + 0.5;
    QRectF filled;
    if (d->policy == VerticalBar)
        filled = QRectF(track.left(), track.bottom() + 1 - int(f), track.width(), int(f));
    else
        filled = QRectF(track.left(), track.top(), int(f), track.height());
    if (2 * r < f)
        return QBaseImageDraw::GetRoundedRectanglePath(filled, r);
    // Too short for two caps: the two halves of the rounded track outline, at the start and end of the fill.
    QPainterPath outline = QBaseImageDraw::GetRoundedRectanglePath(QRectF(track), r);
    QPainterPath clip;
    clip.addRect(filled);
    return outline.intersected(clip);
}

void QYWBaseProgress::fitToTrack()
{
    // A bar is at least as thick as its track image's pixel size, so the rounded ends have room.
    if (d->track.isNull())
        return;
    if (d->policy == HorizontalBar && height() < d->track.height())
        resize(width(), d->track.height());
    else if (d->policy == VerticalBar && width() < d->track.width())
        resize(d->track.width(), height());
}

// Does nothing here. The calls come after the policy, offsets, range, value or size has been
// stored, so code placed here can read the new numbers.
void QYWBaseProgress::geometryChanged() { }

void QYWBaseProgress::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // May resize the widget again from inside its own resize event; this ends because the second
    // pass finds the bar thick enough.
    fitToTrack();
    geometryChanged();
}

void QYWBaseProgress::rebuildBrush()
{
    // Cleared before setPalette(), which itself leads to a repaint; with the flag still set, each
    // paint would rebuild the brush and cause another.
    d->rebuildBrush = false;
    QPalette pal = palette();
    if (d->stops.isEmpty()) {
        return;
    }
    QGradient* gradient = nullptr;
    QLinearGradient linear;
    QConicalGradient conical;
    if (d->policy == Ring) {
        conical = QConicalGradient(QPointF(0.5, 0.5), d->nullPosition);
        gradient = &conical;
    } else if (d->policy == VerticalBar) {
        linear = QLinearGradient(QPointF(0, 1), QPointF(0, 0));
        gradient = &linear;
    } else {
        linear = QLinearGradient(QPointF(0, 0), QPointF(1, 0));
        gradient = &linear;
    }
    // Coordinates from 0 to 1 stretch the gradient over whatever shape is painted, so a resize
    // needs no new brush.
    gradient->setCoordinateMode(QGradient::ObjectBoundingMode);
    // On the ring, Qt's conical gradient runs counter-clockwise while the value runs clockwise, so
    // 1 minus the position puts a stop of 0 where the fill begins.
    for (const auto& stop : d->stops)
        gradient->setColorAt(1.0 - stop.first, stop.second);
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        pal.setBrush(group, QPalette::Highlight, QBrush(*gradient));
    setPalette(pal);
}

void QYWBaseProgress::paintEvent(QPaintEvent*)
{
    if (d->rebuildBrush)
        rebuildBrush();
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A disabled bar is drawn faded, as the kit's other controls grey out.
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);
    DrawBackground(painter);
    DrawProgress(painter);
    DrawProgressText(painter);
    FocusMark::paint(painter, this, 4);
}

// Cuts image and target into two end pieces of r units and a middle, so that only the middle
// stretches along the bar: on a target 100 long with r 4, the ends take 4 each and the middle 92.
// Source rectangles are in units, half the image's pixels. A target no longer than 2r gets no
// middle.
void QYWBaseProgress::drawThreePart(
    QPainter& painter, const QImage& image, const QRect& target, int r, bool fill)
{
    if (image.isNull() || target.isEmpty())
        return;
    const int iw = image.width() / 2;
    const int ih = image.height() / 2;
    const bool vertical = d->policy == VerticalBar;
    if (r != 0 && d->rounded) {
        if (!vertical) {
            const int X1 = target.left(), X2 = target.right(), Y = target.top(), th = target.height();
            QBaseImageDraw::drawImage(&painter, QRect(X1, Y, r, th), QRect(0, 0, r, ih), image);
            QBaseImageDraw::drawImage(&painter, QRect(X2 + 1 - r, Y, r, th), QRect(iw - r, 0, r, ih), image);
            if (X2 - X1 + 1 - 2 * r > 0)
                QBaseImageDraw::drawImage(
                    &painter, QRect(X1 + r, Y, X2 - X1 + 1 - 2 * r, th), QRect(r, 0, iw - 2 * r, ih), image);
        } else {
            const int Y1 = target.top(), Y2 = target.bottom(), X = target.left(), tw = target.width();
            QBaseImageDraw::drawImage(&painter, QRect(X, Y1, tw, r), QRect(0, 0, iw, r), image);
            QBaseImageDraw::drawImage(&painter, QRect(X, Y2 + 1 - r, tw, r), QRect(0, ih - r, iw, r), image);
            if (Y2 - Y1 + 1 - 2 * r > 0)
                QBaseImageDraw::drawImage(
                    &painter, QRect(X, Y1 + r, tw, Y2 - Y1 + 1 - 2 * r), QRect(0, r, iw, ih - 2 * r), image);
        }
        return;
    }
    // A fill without rounded ends shows just the matching share of the image, a quarter of it at
    // 25 percent. With rounded ends, above, the image's whole middle is fitted into the filled
    // length instead.
    if (fill) {
        if (!vertical)
            QBaseImageDraw::drawImage(&painter, target, QRect(0, 0, int(iw * fraction()), ih), image);
        else
            QBaseImageDraw::drawImage(&painter, target, QRect(0, 0, iw, int(ih * fraction())), image);
        return;
    }
    QBaseImageDraw::drawImage(&painter, target, QRect(0, 0, iw, ih), image);
}

void QYWBaseProgress::DrawBackground(QPainter& painter)
{
    if (d->policy == Ring) {
        const int side = std::min(width(), height());
        drawBase(painter, QRectF(1, 1, side - 2, side - 2));
        return;
    }
    if (!isBar())
        return;
    const int r = getDefaultCircle();
    if (!d->track.isNull()) {
        DrawBottomImage(painter, r);
        return;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawPath(QBaseImageDraw::GetRoundedRectanglePath(QRectF(trackRect()), r));
    painter.restore();
}

void QYWBaseProgress::DrawBottomImage(QPainter& painter, int radius)
{
    drawThreePart(painter, d->track, trackRect(), radius, false);
}

void QYWBaseProgress::DrawProgress(QPainter& painter)
{
    if (d->policy == Ring) {
        const int side = std::min(width(), height());
        if (side <= 2)
            return;
        // The fill gets its own transparent image because drawInnerBackground() erases pixels; on
        // the widget's painter that would cut through the ground drawn before. The image has two
        // pixels per unit, so the margin of 2 below equals the 1 used in DrawBackground().
        QImage image(2 * side, 2 * side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, true);
            const QRectF area(2, 2, 2 * side - 4, 2 * side - 4);
            drawRoundValue(p, area, d->value, 360.0 * fraction());
            QRectF inner;
            double innerRadius = 0;
            calculateInnerRect(area, 2.0 * side, inner, innerRadius);
            drawInnerBackground(p, inner);
        }
        // Set after the inner painter has closed. With the ratio set earlier, that painter would
        // count in units and draw everything at double size.
        image.setDevicePixelRatio(2);
        painter.drawImage(QRectF(0, 0, side, side), image);
        return;
    }
    if (!isBar())
        return;
    const int r = getDefaultCircle();
    if (!d->fill.isNull()) {
        DrawTopImage(painter, d->fill, r);
        return;
    }
    const QRect track = trackRect();
    if (track.isEmpty())
        return;
    // Holds the full track, not just the filled part, so that DrawTopImage() can take both end
    // pieces from it. The radius is doubled below because the image has two pixels per unit.
    QImage image(track.width() * 2, track.height() * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(palette().brush(QPalette::Highlight));
        p.drawPath(
            QBaseImageDraw::GetRoundedRectanglePath(QRectF(0, 0, image.width(), image.height()), 2 * r));
    }
    image.setDevicePixelRatio(2);
    DrawTopImage(painter, image, r);
}

void QYWBaseProgress::DrawTopImage(QPainter& painter, QImage& image, int r)
{
    const QRect track = trackRect();
    const double f = fraction() * trackLength() + 0.5;
    const int iw = image.width() / 2;
    const int ih = image.height() / 2;
    const bool vertical = d->policy == VerticalBar;
    if (2 * r < f) {
        QRect target;
        if (!vertical)
            target = QRect(track.left(), track.top(), int(f), track.height());
        else
            target = QRect(track.left(), int(height() - d->endOffset - f + 1), track.width(), int(f));
        drawThreePart(painter, image, target, r, true);
        return;
    }
    if (r == 0 || !d->rounded)
        return;
    if (!vertical) {
        // Too short for two full ends, so the outer columns of each are set side by side, which
        // keeps both curved edges. With r 8, f 10.5 and an image 100 units long, n is 5: columns 0
        // to 4 come first, then 95 to 99.
        const double h = f / 2;
        const int n = int(h);
        if (n <= 0)
            return;
        QBaseImageDraw::drawImage(
            &painter, QRect(track.left(), track.top(), n, track.height()), QRect(0, 0, n, ih), image);
        QBaseImageDraw::drawImage(&painter, QRect(int(track.left() + h), track.top(), n, track.height()),
            QRect(int(iw - h + 1), 0, n, ih), image);
    } else {
        const double h = (f + 0.5) / 2;
        const int n = int(0.5 + h);
        if (n <= 0)
            return;
        QBaseImageDraw::drawImage(&painter,
            QRect(track.left(), int(height() - d->endOffset - f - 0.5 + 1), track.width(), n),
            QRect(0, 0, iw, n), image);
        QBaseImageDraw::drawImage(&painter,
            QRect(track.left(), int(height() - d->endOffset - h + 1), track.width(), n),
            QRect(0, int(ih - h), iw, n), image);
    }
}

void QYWBaseProgress::DrawProgressText(QPainter& painter)
{
    if (d->format.isEmpty())
        return;
    painter.save();
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int W = width();
    const int H = height();
    // The offsets are shares of the widget's size. They move the start of the area while its far
    // edge stays put: 0.25 on a width of 200 gives x 50 and width 150. The alignment then works
    // inside that area.
    const QRectF area(
        W * d->textOffsetX, H * d->textOffsetY, int(W - W * d->textOffsetX), int(H - H * d->textOffsetY));
    painter.drawText(area, d->textAlignment, valueToText(d->value));
    painter.restore();
}

// Only the two characters %p are replaced, so the default format keeps its last sign: 50 in a
// range of 0 to 200 with one decimal reads 25.0%.
QString QYWBaseProgress::valueToText(double value) const
{
    QString text = d->format;
    if (d->formatFlags & 1)
        text.replace(QLatin1String("%v"), QString::number(value, 'f', d->decimals));
    if (d->formatFlags & 2) {
        const double span = d->maximum - d->minimum;
        const double percent = span > 0 ? (value - d->minimum) / span * 100.0 : 0.0;
        text.replace(QLatin1String("%p"), QString::number(percent, 'f', d->decimals));
    }
    if (d->formatFlags & 4)
        text.replace(QLatin1String("%m"), QString::number(d->maximum - d->minimum + 1, 'f', d->decimals));
    return text;
}

// Has to run after each change of the format; valueToText() relies on these bits and would leave a
// newly added placeholder in the text.
void QYWBaseProgress::valueFormatChanged()
{
    d->formatFlags = 0;
    if (d->format.contains(QLatin1String("%v")))
        d->formatFlags |= 1;
    if (d->format.contains(QLatin1String("%p")))
        d->formatFlags |= 2;
    if (d->format.contains(QLatin1String("%m")))
        d->formatFlags |= 4;
    update();
}

void QYWBaseProgress::drawBase(QPainter& painter, const QRectF& rect)
{
    painter.save();
    switch (d->barStyle) {
    case RingWithHole:
        painter.setPen(QPen(palette().color(QPalette::Shadow), d->outlinePenWidth));
        painter.setBrush(palette().base());
        painter.drawEllipse(rect);
        break;
    case FilledPie:
        painter.setPen(QPen(palette().color(QPalette::Base), d->outlinePenWidth));
        painter.setBrush(palette().base());
        painter.drawEllipse(rect);
        break;
    case ThinCircle: {
        const double half = d->outlinePenWidth / 2;
        painter.setPen(QPen(palette().color(QPalette::Base), d->outlinePenWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(rect.adjusted(half, half, -half, -half));
        break;
    }
    default:
        break;
    }
    painter.restore();
}

void QYWBaseProgress::drawRoundValue(QPainter& painter, const QRectF& rect, double value, double arc)
{
    // An arc of 0 would still outline a line from the centre to the rim, so the minimum draws
    // nothing.
    if (value == d->minimum)
        return;
    painter.save();
    if (d->barStyle == ThinCircle) {
        const double w = d->outlinePenWidth;
        painter.setPen(QPen(palette().brush(QPalette::Highlight), 2 * d->dataPenWidth));
        painter.setBrush(Qt::NoBrush);
        // Qt takes these angles in sixteenths of a degree, counter-clockwise, so a clockwise
        // quarter from the top is 1440 and -1440. The inset w is in doubled pixels and equals the
        // half pen used in drawBase(), which puts the arc on the same circle.
        painter.drawArc(rect.adjusted(w, w, -w, -w), int(d->nullPosition * 16), int(-arc * 16));
    } else {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.moveTo(rect.center());
        path.arcTo(rect, d->nullPosition, -arc);
        path.lineTo(rect.center());
        painter.setBrush(palette().brush(QPalette::Highlight));
        painter.setPen(QPen(palette().color(QPalette::Shadow), d->dataPenWidth));
        painter.drawPath(path);
    }
    painter.restore();
}

// Both radius numbers are full widths: a ring 100 units wide passes 200 pixels, which gives an
// inner width of 150 and a delta of 25.
void QYWBaseProgress::calculateInnerRect(
    const QRectF& rect, double outerRadius, QRectF& inner, double& innerRadius)
{
    if (d->barStyle == ThinCircle)
        innerRadius = outerRadius - d->outlinePenWidth;
    else
        innerRadius = outerRadius * 0.75;
    const double delta = (outerRadius - innerRadius) / 2;
    inner = QRectF(rect.left() + delta, rect.top() + delta, innerRadius, innerRadius);
}

void QYWBaseProgress::drawInnerBackground(QPainter& painter, const QRectF& rect)
{
    if (d->barStyle != RingWithHole)
        return;
    painter.save();
    // Clear mode empties the disc whatever the brush colour, removing the middle of the pie. The
    // normal mode then paints the hole in AlternateBase, which may be transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(rect);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(palette().color(QPalette::Shadow), d->dataPenWidth));
    painter.setBrush(palette().alternateBase());
    painter.drawEllipse(rect);
    painter.restore();
}
