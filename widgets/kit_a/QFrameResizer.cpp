/*
 * Turns global mouse positions into a resize or a drag of a frameless window. hitTest picks an
 * edge or corner zone and keeps the cursor's distance from that edge, and step moves the edge so
 * that the distance stays the same. mouseMove looks for the zone only while no press is armed, so
 * the last zone found before mousePress decides between resizing and dragging until mouseRelease.
 */
#include "QFrameResizer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

bool onLeft(int zone)
{
    return zone == QFrameResizer::Left || zone == QFrameResizer::TopLeft || zone == QFrameResizer::BottomLeft;
}
bool onRight(int zone)
{
    return zone == QFrameResizer::Right || zone == QFrameResizer::TopRight
        || zone == QFrameResizer::BottomRight;
}
bool onTop(int zone)
{
    return zone == QFrameResizer::Top || zone == QFrameResizer::TopLeft || zone == QFrameResizer::TopRight;
}
bool onBottom(int zone)
{
    return zone == QFrameResizer::Bottom || zone == QFrameResizer::BottomLeft
        || zone == QFrameResizer::BottomRight;
}

// The arguments are pixel distances from the left, right, top and bottom edges, 0 on the edge
// itself. Corners are tested before their edges because a corner point passes the edge test too:
// dt 3 with dl 2 gives TopLeft, while dt 3 with both side distances above 4 gives Top.
int dialogZone(int dl, int dr, int dt, int db)
{
    if (dt <= 4 && dl <= 4)
        return QFrameResizer::TopLeft;
    if (dt <= 4 && dr <= 4)
        return QFrameResizer::TopRight;
    if (dt <= 4)
        return QFrameResizer::Top;
    if (db <= 4 && dl <= 4)
        return QFrameResizer::BottomLeft;
    if (db <= 4 && dr <= 4)
        return QFrameResizer::BottomRight;
    if (db <= 4)
        return QFrameResizer::Bottom;
    if (dl <= 4)
        return QFrameResizer::Left;
    if (dr <= 4)
        return QFrameResizer::Right;
    return QFrameResizer::None;
}

int mainWindowZone(int dl, int dr, int dt, int db)
{
    if (dt <= 6 && dl <= 6)
        return QFrameResizer::TopLeft;
    if (dt <= 6 && dr <= 6)
        return QFrameResizer::TopRight;
    if (dt <= 6)
        return QFrameResizer::Top;
    // The side bands come before the bottom corners and so win where they overlap: dl 2 with db 5
    // gives Left, dl 2 with db 4 gives BottomLeft, and dl 5 with db 5 is past the side band and
    // gives BottomLeft.
    if (db >= 5 && dl <= 3)
        return QFrameResizer::Left;
    if (db >= 5 && dr <= 3)
        return QFrameResizer::Right;
    if (db <= 6 && dl <= 6)
        return QFrameResizer::BottomLeft;
    if (db <= 6 && dr <= 6)
        return QFrameResizer::BottomRight;
    if (db <= 6)
        return QFrameResizer::Bottom;
    return QFrameResizer::None;
}

} // namespace

QFrameResizer::QFrameResizer(Bands bands)
    : m_bands(bands)
{
}

int QFrameResizer::hitTest(const QRect& geometry, const QPoint& cursor, bool horizontalEnable)
{
    // Cleared first, so a cursor outside the window leaves no old zone behind.
    m_zone = None;
    if (!geometry.contains(cursor))
        return m_zone;
    const int dl = cursor.x() - geometry.left();
    const int dr = geometry.right() - cursor.x();
    const int dt = cursor.y() - geometry.top();
    const int db = geometry.bottom() - cursor.y();
    int zone = m_bands == DialogBands ? dialogZone(dl, dr, dt, db) : mainWindowZone(dl, dr, dt, db);
    // A corner becomes None here; it does not fall back to Top or Bottom.
    if (!horizontalEnable && zone != Top && zone != Bottom)
        zone = None;
    m_zone = zone;
    // Only the axis that the zone moves gets a new grab distance. The other keeps its old value,
    // which step does not read for this zone.
    if (onLeft(zone))
        m_grabX = dl;
    else if (onRight(zone))
        m_grabX = dr;
    if (onTop(zone))
        m_grabY = dt;
    else if (onBottom(zone))
        m_grabY = db;
    return m_zone;
}

Qt::CursorShape QFrameResizer::cursorShape(int zone)
{
    switch (zone) {
    case Left:
    case Right:
        return Qt::SizeHorCursor;
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case TopRight:
    case BottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

QRect QFrameResizer::step(const QRect& geometry, const QPoint& cursor, const QSize& minimum, int desktopWidth,
    int availableHeight, bool* acted)
{
    // The geometry follows every second mouse move.
    const bool act = m_moveCount++ % 2 == 0;
    // The counter starts at 1 and is not reset between drags, so the first call ever made returns
    // the geometry unchanged and the second one acts.
    if (acted)
        *acted = act;
    if (!act)
        return geometry;
    int left = geometry.left();
    int right = geometry.right();
    int top = geometry.top();
    int bottom = geometry.bottom();
    // A size outside the limits leaves the edge where it is instead of clamping it. With a minimum
    // width of 200, 202 is accepted and 201 is refused.
    auto widthFits = [&](int w) { return w >= minimum.width() + 2 && w <= desktopWidth - 4; };
    auto heightFits = [&](int h) { return h >= minimum.height() + 2 && h <= availableHeight; };
    if (onLeft(m_zone)) {
        // The right edge stays fixed. With a grab distance of 3 and the cursor at x 503, the left
        // edge goes to 500.
        const int newLeft = cursor.x() - m_grabX;
        if (widthFits(right - newLeft + 1))
            left = newLeft;
    } else if (onRight(m_zone)) {
        const int newRight = cursor.x() + m_grabX;
        if (widthFits(newRight - left + 1))
            right = newRight;
    }
    if (onTop(m_zone)) {
        const int newTop = cursor.y() - m_grabY;
        if (heightFits(bottom - newTop + 1))
            top = newTop;
    } else if (onBottom(m_zone)) {
        const int newBottom = cursor.y() + m_grabY;
        if (heightFits(newBottom - top + 1))
            bottom = newBottom;
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void QFrameResizer::mousePress(const QWidget& window, const QPoint& globalPos, Qt::MouseButton button)
{
    // The offset is stored for any button, but only the left one arms the move.
    m_pressOffset = globalPos - window.geometry().topLeft();
    if (button == Qt::LeftButton)
        m_pressed = true;
}

int QFrameResizer::hitTest(const QWidget& window, const QPoint& cursor, bool horizontalEnable)
{
    // A window cut to its frame (OpaqueSkinFrame) shows no margin to grab: the bands lie inside its frame.
    const QRect whole = window.geometry();
    // The mask is in window coordinates, so its bounds are shifted to global ones before they are
    // compared with the cursor.
    const QRect shown
        = window.mask().isEmpty() ? whole : window.mask().boundingRect().translated(whole.topLeft());
    hitTest(shown, cursor, horizontalEnable);
    // A step moves the window's own edges, which lie outside the shown ones.
    if (onLeft(m_zone))
        m_grabX += shown.left() - whole.left();
    else if (onRight(m_zone))
        m_grabX += whole.right() - shown.right();
    if (onTop(m_zone))
        m_grabY += shown.top() - whole.top();
    else if (onBottom(m_zone))
        m_grabY += whole.bottom() - shown.bottom();
    return m_zone;
}

void QFrameResizer::mouseMove(
    QWidget& window, const QPoint& cursor, bool resizable, bool horizontalEnable, bool movable, int dragBand)
{
    if (!m_pressed) {
        if (resizable)
            window.setCursor(cursorShape(hitTest(window, cursor, horizontalEnable)));
        return;
    }
    // The zone is not looked up again while armed, so the grabbed edge stays the same one even
    // when the cursor runs ahead of it.
    if (m_zone != None) {
        window.setGeometry(
            step(window.geometry(), cursor, window.minimumSize(), desktopWidth(), availableHeight()));
        window.update();
        return;
    }
    if (movable && m_pressOffset.y() < dragBand) // keeps the client area under the cursor
        window.move(cursor - m_pressOffset + window.pos() - window.geometry().topLeft());
}

int QFrameResizer::desktopWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the width is 0, which no width can satisfy in step, so the side edges stay
    // put.
    return screen ? screen->virtualGeometry().width() : 0;
}

int QFrameResizer::availableHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0;
}

QRect QFrameResizer::maximisedGeometry(int margin)
{
    // With margin 10 on a desktop 1920 wide and 1040 available, the result is (-5, -5, 1930,
    // 1040): the width grows by the margin, the height does not.
    const int h = margin / 2;
    return QRect(-h, -h, desktopWidth() + margin, availableHeight());
}
