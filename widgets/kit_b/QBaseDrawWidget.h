#pragma once

#include "rectSize.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QDialog;
class QEvent;
class QFocusEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QWidget;

// Frameless-window behaviour for any QWidget-based window: paints a nine-grid skin (or a plain colour),
// a logo and a title; drags the window from a top band; resizes it from its edges with matching
// cursors; maximises and restores it on a double click. It acts only when the window's event handlers
// call it.
class QBaseDrawWidget
{
public:
    enum dlgType
    {
        TopLevel = 1, // moved, resized and maximised by the mouse
        Embedded = 2, // never moved or resized; swallows double clicks
    };
    enum enumStretchPolicy
    {
        StretchNone = 0,
        StretchHorizontal = 1,
        StretchVertical = 2,
        StretchBoth = 3,
    };
    enum CursorAndState
    {
        CursorNone = 0,
        CursorLeft = 1,
        CursorTopLeft = 2,
        CursorTop = 3,
        CursorTopRight = 4,
        CursorRight = 5,
        CursorBottomRight = 6,
        CursorBottom = 7,
        CursorBottomLeft = 8,
    };

    QBaseDrawWidget(QWidget* widget, int type);
    virtual ~QBaseDrawWidget();

    // Places the window's own controls; called after every resize and show.
    virtual void resetControlLocation() { }
    // Toggles between maximised and the exact earlier geometry.
    virtual void OnBtnMax();
    virtual void setCursorType(CursorAndState state);
    virtual void setCursorAndState(QMouseEvent* event);
    virtual void setFrameGeomtry(QMouseEvent* event);
    virtual void DrawLogo(QPainter& painter);
    virtual void DrawWgtText(QPainter& painter);

    void setStretchPolicy(enumStretchPolicy policy);
    int stretchPolicy() const;
    void setMoveTopHeight(int height);
    int moveTopHeight() const;
    void setStretchWidth(int width);
    int stretchWidth() const;

    // Loads the file and applies it; a missing or undecodable file changes nothing.
    void setBackgroundImage(const QString& path, bool resizable);
    // Takes the image at device-pixel ratio 2, resizes the window to its logical size (also the minimum
    // size when resizable), sets the stretch policy and corners of a third of the logical size.
    void setBackgroundImage(const QImage& image, bool resizable);
    void changeBackgroundImage(const QImage& image);
    QImage backgroundImage() const;
    void setBackgrounColor(const QColor& color);
    QColor getBackgrounColor() const;

    void setGridViewInfo(rectSize topLeft, rectSize topRight, rectSize bottomLeft, rectSize bottomRight);
    rectSize gridCorner(int index) const; // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right

    void setTitleRect(const QRect& rect);
    QRect titleRect() const;
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const;
    void setDlgTitle(const QString& title);
    QString getDlgTitle() const;

    void setLogoImage(const QString& path);
    void setLogoImage(const QImage& image);
    void setLogoRect(const QRect& rect);
    QRect logoRect() const;

    void setTransparentW(int width);
    void setTransparentW(int left, int top, int right, int bottom);

    void setDrawWidget(QWidget* widget);
    QWidget* DrawWiget() const;
    int cursorAndState() const;
    bool isMaxSize() const;

    // Centres the dialog on the served widget's global position; coordinates of 0 or less become 50.
    void CenterDlg(QDialog& dialog);

    // Event entry points, called by the window's handlers. Where the window's translucency does not show,
    // its skin's margin is cut off and the frame painted opaque (OpaqueSkinFrame).
    void paintEvent(QPaintEvent* event);
    void mousePressEvent(QMouseEvent* event);
    void mouseMoveEvent(QMouseEvent* event);
    void mouseReleaseEvent(QMouseEvent* event);
    void mouseDoubleClickEvent(QMouseEvent* event);
    void focusOutEvent(QFocusEvent* event);
    // Never consumes the event; fits the opaque frame on show and resize.
    bool event(QEvent* event);

private:
    QBaseDrawWidget(const QBaseDrawWidget&) = delete;
    QBaseDrawWidget& operator=(const QBaseDrawWidget&) = delete;

    bool childAllowsEdges(const QPoint& pos) const;

    struct Private;
    Private* d;
};
