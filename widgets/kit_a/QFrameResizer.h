#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

class QWidget;

// Edge and corner resizing and dragging of a frameless window, shared by the dialog and main-window bases:
// which zone the cursor is in, the distance at which the edge was grabbed, and the bounded geometry of each
// step.
class QFrameResizer
{
public:
    enum Zone
    {
        None = 0,
        Left = 1,
        TopLeft = 2,
        Top = 3,
        TopRight = 4,
        Right = 5,
        BottomRight = 6,
        Bottom = 7,
        BottomLeft = 8,
    };
    // Dialogs: 5-pixel bands and 5 x 5 corners. Main window: 7-pixel top and bottom bands and corners,
    // 4-pixel side bands that reach down to 5 pixels above the bottom edge.
    enum Bands
    {
        DialogBands,
        MainWindowBands,
    };

    explicit QFrameResizer(Bands bands);

    // The zone of a global cursor position over a window geometry (inclusive edges); stores it with its
    // grab distances. With horizontal resizing off only the top and bottom edges remain.
    int hitTest(const QRect& geometry, const QPoint& cursor, bool horizontalEnable);
    // The same over the part of the window that shows (its mask, when it has one), with the grab distances
    // from the window's own edges.
    int hitTest(const QWidget& window, const QPoint& cursor, bool horizontalEnable);
    int zone() const { return m_zone; }
    void clearZone() { m_zone = None; }
    QPoint grabDistance() const { return QPoint(m_grabX, m_grabY); }
    static Qt::CursorShape cursorShape(int zone);

    // One resize step: every second call acts. Returns the new geometry (the current one when this call
    // does not act or no edge may move): widths from minimum + 2 to desktop width - 4, heights from
    // minimum + 2 to the available height.
    QRect step(const QRect& geometry, const QPoint& cursor, const QSize& minimum, int desktopWidth,
        int availableHeight, bool* acted = nullptr);

    // Mouse handling of a frameless window. A left press arms it and keeps the press offset from the
    // window's top-left corner. A move with the press armed resizes by the zone hit before the press, or
    // drags the window when it is movable and the press fell above dragBand; unarmed, a resizable window
    // shows the cursor of the zone under it.
    void mousePress(const QWidget& window, const QPoint& globalPos, Qt::MouseButton button);
    void mouseMove(QWidget& window, const QPoint& cursor, bool resizable, bool horizontalEnable, bool movable,
        int dragBand);
    void mouseRelease() { m_pressed = false; }
    QPoint pressOffset() const { return m_pressOffset; }

    // The width of the whole virtual desktop and the primary screen's available height.
    static int desktopWidth();
    static int availableHeight();
    // The maximised geometry with a margin: (-m/2, -m/2, desktop width + m, available height).
    static QRect maximisedGeometry(int margin);

private:
    Bands m_bands;
    int m_zone = None;
    int m_grabX = 0;
    int m_grabY = 0;
    qint64 m_moveCount = 1;
    bool m_pressed = false;
    QPoint m_pressOffset;
};
