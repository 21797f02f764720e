/*
 * Paints a frameless window's skin, logo and title, and turns its mouse events into dragging, edge
 * resizing and maximising. While the button is up, mouseMoveEvent has setCursorAndState find the
 * edge under the pointer and store it in Private, with the pointer's distance from that edge. Once
 * the button is down, moves go to setFrameGeomtry if an edge is stored, or shift the whole window
 * if the press was in the top band. The transparent margins set by setTransparentW enter the edge
 * bands, the title's default place and the maximised geometry alike. Skin and logo sizes are
 * worked out in logical pixels, half the image's own.
 */
#include "QBaseDrawWidget.h"

#include "OpaqueSkinFrame.h"
#include "QBaseImageDraw.h"
#include "YwMacosInterface.h"

#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

struct QBaseDrawWidget::Private
{
    QImage background;
    QImage logo;
    // Painted only while background is null; an image takes its place entirely.
    QColor backgroundColor = QColor(100, 100, 100, 100);
    // Counted from the widget's top edge, transparent margin included: with a top margin of 10,
    // the default 40 leaves 30 visible pixels to drag by.
    int moveTopHeight = 40;
    bool leftButtonDown = false;
    // Pointer position minus window origin, taken at the press; a drag subtracts it again so the
    // window keeps its place under the pointer.
    QPoint pressOffset;
    // Written by OnBtnMax just before maximising, so it has a meaning only while maximised is
    // true.
    QRect normalGeometry;
    // The edge or corner that a drag would resize. It outlives the press, because mouseMoveEvent
    // stops updating it while the button is down.
    int cursorState = CursorNone;
    int stretchPolicy = StretchBoth;
    int type = TopLevel;
    int stretchWidth = 4;
    bool maximised = false;
    // Distance from the pointer to the window's outer edge, always measured inwards, so
    // setFrameGeomtry subtracts it for left and top and adds it for right and bottom.
    int edgeOffsetX = 0;
    int edgeOffsetY = 0;
    // Not owned: the destructor deletes only Private. Null is allowed and turns painting and mouse
    // handling into no-ops.
    QWidget* widget = nullptr;
    // Width of the skin's see-through rim on each side, in logical pixels; the visible frame
    // starts inside it.
    int marginLeft = 0;
    int marginRight = 0;
    int marginTop = 0;
    int marginBottom = 0;
    // Order is top-left, top-right, bottom-left, bottom-right, as paintEvent and gridCorner index
    // it.
    rectSize corners[4];
    QRect logoRect = QRect(0, 0, 0, 0);
    QString title;
    QRect titleRect = QRect(0, 0, 0, 0);
    int titleAlignment = Qt::AlignLeft;
};

namespace {

// Without a screen the rectangle is empty, and the upper limits in setFrameGeomtry then reject
// every resize instead of dereferencing null.
QRect primaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QRect primaryAvailableGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Draws one nine-grid piece; pieces with no area in the window or in the image are skipped.
void drawPiece(QPainter& painter, const QRect& target, const QRect& source, const QImage& image)
{
    // A window narrower than its two corners gives a negative middle: 150 wide with corners of 100
    // leaves -50, and that piece is left out.
    if (target.width() <= 0 || target.height() <= 0 || source.width() <= 0 || source.height() <= 0)
        return;
    QBaseImageDraw::drawImage(&painter, target, source, image);
}

} // namespace

QBaseDrawWidget::QBaseDrawWidget(QWidget* widget, int type)
    : d(new Private)
{
    d->widget = widget;
    d->type = type;
    d->stretchPolicy = type == Embedded ? StretchNone : StretchBoth;
    if (widget) {
        // Without tracking, moves arrive only while a button is held, and the edge cursors could
        // not appear before a press.
        widget->setAttribute(Qt::WA_MouseTracking, true);
        if (type == TopLevel)
            widget->setAttribute(Qt::WA_Hover, true);
    }
}

QBaseDrawWidget::~QBaseDrawWidget()
{
    delete d;
}

void QBaseDrawWidget::setStretchPolicy(enumStretchPolicy policy)
{
    d->stretchPolicy = policy;
    // Hover is needed only where edges can be dragged, in either direction; event() uses it to
    // drop an edge cursor over a child.
    if (d->widget && d->type == TopLevel)
        d->widget->setAttribute(Qt::WA_Hover, (policy & StretchBoth) != 0);
}

int QBaseDrawWidget::stretchPolicy() const
{
    return d->stretchPolicy;
}
void QBaseDrawWidget::setMoveTopHeight(int height)
{
    d->moveTopHeight = height;
}
int QBaseDrawWidget::moveTopHeight() const
{
    return d->moveTopHeight;
}
void QBaseDrawWidget::setStretchWidth(int width)
{
    d->stretchWidth = width;
}
int QBaseDrawWidget::stretchWidth() const
{
    return d->stretchWidth;
}

void QBaseDrawWidget::setBackgroundImage(const QString& path, bool resizable)
{
    if (!d->widget || !QFileInfo::exists(path))
        return;
    const QImage image(path);
    if (image.isNull())
        return;
    setBackgroundImage(image, resizable);
}

// Replaces the stretch policy and all four corners, so setStretchPolicy and setGridViewInfo must
// come after this call to have a lasting effect. An image of 600 x 300 pixels gives a window of
// 300 x 150 with corners of 100 x 50.
void QBaseDrawWidget::setBackgroundImage(const QImage& image, bool resizable)
{
    if (!d->widget)
        return;
    d->background = image;
    d->background.setDevicePixelRatio(2);
    const QSize logical(image.width() / 2, image.height() / 2);
    d->widget->resize(logical);
    if (resizable)
        d->widget->setMinimumSize(logical);
    d->stretchPolicy = resizable ? StretchBoth : StretchNone;
    const rectSize corner { image.width() / 6, image.height() / 6 };
    for (rectSize& c : d->corners)
        c = corner;
    d->widget->repaint();
}

// Swaps the picture only: window size, corners and stretch policy stay, and no repaint is asked
// for. Corners set for the earlier image are applied to this one, so both should share a layout.
void QBaseDrawWidget::changeBackgroundImage(const QImage& image)
{
    d->background = image;
    d->background.setDevicePixelRatio(2);
}

QImage QBaseDrawWidget::backgroundImage() const
{
    return d->background;
}

void QBaseDrawWidget::setBackgrounColor(const QColor& color)
{
    d->backgroundColor = color;
    if (d->widget)
        d->widget->repaint();
}

QColor QBaseDrawWidget::getBackgrounColor() const
{
    return d->backgroundColor;
}

void QBaseDrawWidget::setGridViewInfo(
    rectSize topLeft, rectSize topRight, rectSize bottomLeft, rectSize bottomRight)
{
    d->corners[0] = topLeft;
    d->corners[1] = topRight;
    d->corners[2] = bottomLeft;
    d->corners[3] = bottomRight;
    if (d->widget)
        d->widget->repaint();
}

rectSize QBaseDrawWidget::gridCorner(int index) const
{
    if (index < 0 || index > 3)
        return rectSize();
    return d->corners[index];
}

void QBaseDrawWidget::setTitleRect(const QRect& rect)
{
    d->titleRect = rect;
}
QRect QBaseDrawWidget::titleRect() const
{
    return d->titleRect;
}

void QBaseDrawWidget::setAlignment(Qt::Alignment alignment)
{
    d->titleAlignment = int(alignment);
    if (d->widget)
        d->widget->repaint();
}

Qt::Alignment QBaseDrawWidget::alignment() const
{
    return Qt::Alignment(d->titleAlignment);
}

void QBaseDrawWidget::setDlgTitle(const QString& title)
{
    d->title = title;
    if (d->widget)
        d->widget->repaint();
}

QString QBaseDrawWidget::getDlgTitle() const
{
    return d->title;
}

// Unlike the background setter, a missing or undecodable file is not ignored: the null image goes
// on and removes the current logo.
void QBaseDrawWidget::setLogoImage(const QString& path)
{
    QImage image;
    if (QFileInfo::exists(path))
        image.load(path);
    setLogoImage(image);
}

void QBaseDrawWidget::setLogoImage(const QImage& image)
{
    d->logo = image;
    if (!d->logo.isNull())
        d->logo.setDevicePixelRatio(2);
    // Keeps the logo's position but overwrites its size, so a custom size has to be given through
    // setLogoRect afterwards. A null image leaves a size of 0 x 0.
    d->logoRect.setSize(QSize(image.width() / 2, image.height() / 2));
    if (d->widget)
        d->widget->repaint();
}

// A width or height of 0 means the image's own logical size, and a left or top of -1 means centred
// in the window; DrawLogo resolves both at the next paint.
void QBaseDrawWidget::setLogoRect(const QRect& rect)
{
    d->logoRect = rect;
}
QRect QBaseDrawWidget::logoRect() const
{
    return d->logoRect;
}

void QBaseDrawWidget::setTransparentW(int width)
{
    setTransparentW(width, width, width, width);
}

void QBaseDrawWidget::setTransparentW(int left, int top, int right, int bottom)
{
    d->marginLeft = left;
    d->marginTop = top;
    d->marginRight = right;
    d->marginBottom = bottom;
}

// Sets no widget attributes. The constructor turns on mouse tracking and hover for its own widget
// only, so one given here needs them from the caller.
void QBaseDrawWidget::setDrawWidget(QWidget* widget)
{
    d->widget = widget;
}
QWidget* QBaseDrawWidget::DrawWiget() const
{
    return d->widget;
}
int QBaseDrawWidget::cursorAndState() const
{
    return d->cursorState;
}
bool QBaseDrawWidget::isMaxSize() const
{
    return d->maximised;
}

// Uses the dialog's current size, so it should be laid out first. A widget of 800 x 600 at (100,
// 100) puts a 400 x 300 dialog at (300, 250).
void QBaseDrawWidget::CenterDlg(QDialog& dialog)
{
    if (!d->widget)
        return;
    const QPoint origin = d->widget->mapToGlobal(QPoint(0, 0));
    int x = origin.x() + (d->widget->width() - dialog.width()) / 2;
    int y = origin.y() + (d->widget->height() - dialog.height()) / 2;
    if (x <= 0)
        x = 50;
    if (y <= 0)
        y = 50;
    dialog.move(x, y);
}

void QBaseDrawWidget::paintEvent(QPaintEvent*)
{
    QWidget* w = d->widget;
    if (!w)
        return;
    QPainter painter(w);
    const int W = w->width();
    const int H = w->height();
    // The ground comes before everything else because skin, logo and title are painted over it in
    // that order.
    OpaqueSkinFrame::paintGround(painter, *w, d->background);
    if (d->background.isNull()) {
        painter.fillRect(QRect(0, 0, W, H), d->backgroundColor);
    } else {
        const QImage& img = d->background;
        // Source rectangles are in logical pixels; QBaseImageDraw doubles them to reach image
        // pixels.
        const int iw = img.width() / 2;
        const int ih = img.height() / 2;
        const int tlw = d->corners[0].width, tlh = d->corners[0].height;
        const int trw = d->corners[1].width, trh = d->corners[1].height;
        const int blw = d->corners[2].width, blh = d->corners[2].height;
        const int brw = d->corners[3].width, brh = d->corners[3].height;

        // Corners are copied at their own size, while edges stretch along one axis and the centre
        // along both. With corners of 100 in a skin 300 wide, a 500 wide window stretches the
        // middle 100 to 300. If all corners are 0, the centre piece alone draws the whole image
        // over the window.
        drawPiece(painter, QRect(0, 0, tlw, tlh), QRect(0, 0, tlw, tlh), img);
        drawPiece(painter, QRect(W - trw, 0, trw, trh), QRect(iw - trw, 0, trw, trh), img);
        drawPiece(painter, QRect(tlw, 0, W - tlw - trw, trh), QRect(tlw, 0, iw - tlw - trw, trh), img);
        drawPiece(painter, QRect(0, H - blh, blw, blh), QRect(0, ih - blh, blw, blh), img);
        drawPiece(painter, QRect(W - brw, H - brh, brw, brh), QRect(iw - brw, ih - brh, brw, brh), img);
        drawPiece(
            painter, QRect(blw, H - blh, W - blw - brw, brh), QRect(blw, ih - brh, iw - blw - brw, brh), img);
        drawPiece(painter, QRect(0, tlh, tlw, H - tlh - blh), QRect(0, tlh, tlw, ih - tlh - blh), img);
        drawPiece(
            painter, QRect(W - trw, trh, trw, H - trh - brh), QRect(iw - trw, trh, trw, ih - trh - brh), img);
        drawPiece(painter, QRect(tlw, tlh, W - tlw - trw, H - tlh - blh),
            QRect(tlw, tlh, iw - tlw - trw, ih - tlh - blh), img);
    }
    DrawLogo(painter);
    DrawWgtText(painter);
}

void QBaseDrawWidget::DrawLogo(QPainter& painter)
{
    QWidget* w = d->widget;
    if (!w || d->logo.isNull())
        return;
    // Size is settled before position, since centring needs the final width and height: a logo 100
    // wide in a 400 wide window lands at 150.
    QRect r = d->logoRect;
    if (r.width() == 0)
        r.setWidth(d->logo.width() / 2);
    if (r.height() == 0)
        r.setHeight(d->logo.height() / 2);
    if (r.left() == -1)
        r.moveLeft((w->width() - r.width()) / 2);
    if (r.top() == -1)
        r.moveTop((w->height() - r.height()) / 2);
    // Stored back, so logoRect() and later paints see the resolved numbers rather than the 0 and
    // -1 markers.
    d->logoRect = r;
    QBaseImageDraw::drawImage(&painter, r, QRect(0, 0, d->logo.width() / 2, d->logo.height() / 2), d->logo);
}

void QBaseDrawWidget::DrawWgtText(QPainter& painter)
{
    QWidget* w = d->widget;
    if (!w || d->title.isEmpty())
        return;
    const QFont saved = painter.font();
    painter.setFont(w->font());
    painter.setPen(w->palette().color(QPalette::WindowText));
    // Each field of titleRect is defaulted separately when it is 0. In a window 400 wide with
    // margins of 10 and no rectangle set, the title starts at (10, 10), is 380 wide and 20 high.
    const int left = d->titleRect.left() != 0 ? d->titleRect.left() : d->marginLeft;
    const int top = d->titleRect.top() != 0 ? d->titleRect.top() : d->marginTop;
    const int width = d->titleRect.width() != 0 ? d->titleRect.width() : w->width() - left - d->marginRight;
    const int height = d->titleRect.height() != 0 ? d->titleRect.height() : 20;
    const QRect rect(left, top, width, height);
    // Measured with the same font that the painter was given above; a different one would cut the
    // text at the wrong place.
    const QString text = QFontMetrics(w->font()).elidedText(d->title, Qt::ElideRight, rect.width());
    painter.drawText(rect, d->titleAlignment, text);
    painter.setFont(saved);
}

void QBaseDrawWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget* w = d->widget;
    if (!w || !event)
        return;
    QPoint origin = w->pos();
    if (d->type != Embedded) {
#ifdef Q_OS_MACOS
        // The native frame origin counts up from the bottom of the primary screen.
        const QPoint native = YwMacosInterface::getWindowPos(w);
        // Converts to Qt's top-down y. On a 900 high screen, a native y of 200 and a height of 300
        // put the top at 900 - 200 - 300 = 400.
        origin.setY(primaryScreenGeometry().height() - native.y() - w->height());
#endif
    }
    // With the window at (100, 100), a press at (150, 110) stores (50, 10); moving the pointer to
    // (170, 130) then places the window at (120, 120).
    d->pressOffset = event->globalPos() - origin;
    if (event->button() == Qt::LeftButton)
        d->leftButtonDown = true;
}

// Tells whether an edge may be grabbed here: on bare window, or over the child named
// centralWidget, which counts as background. Requires a non-null d->widget, which mouseMoveEvent
// has checked.
bool QBaseDrawWidget::childAllowsEdges(const QPoint& pos) const
{
    const QWidget* child = d->widget->childAt(pos);
    return !child || child->isHidden() || child->objectName() == QLatin1String("centralWidget");
}

void QBaseDrawWidget::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* w = d->widget;
    if (!w || !event || d->type == Embedded)
        return;
    // The mask is non-zero for a single direction too, so windows that stretch only one way still
    // get their edge cursors.
    if (!d->leftButtonDown && !d->maximised && (d->stretchPolicy & StretchBoth)) {
        if (childAllowsEdges(event->pos()))
            setCursorAndState(event);
        else
            w->unsetCursor();
    } else if (d->cursorState != CursorNone) {
        // Returning here keeps a press near the top edge, which also lies in the drag band, from
        // moving the window while it resizes.
        setFrameGeomtry(event);
        return;
    }
    // The band is tested against where the press happened, not where the pointer is now, so a drag
    // goes on however far it travels.
    if (d->leftButtonDown && d->pressOffset.y() < d->moveTopHeight && !d->maximised)
        w->move(event->globalPos() - d->pressOffset);
}

void QBaseDrawWidget::mouseReleaseEvent(QMouseEvent*)
{
    d->leftButtonDown = false;
}

void QBaseDrawWidget::focusOutEvent(QFocusEvent*)
{
    // A drag ends with the focus as well, in case the release is delivered elsewhere; otherwise
    // the window would go on following the pointer.
    d->leftButtonDown = false;
}

void QBaseDrawWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!d->widget)
        return;
    if (d->type == Embedded) {
        // Accepting stops the event from propagating to the parent widget.
        if (event)
            event->accept();
        return;
    }
    // Only a window that stretches both ways can be maximised; a horizontal or vertical policy
    // ignores the double click.
    if (d->stretchPolicy == StretchBoth)
        OnBtnMax();
}

bool QBaseDrawWidget::event(QEvent* event)
{
    QWidget* w = d->widget;
    if (!w || !event)
        return false;
    // Whatever the window does in its own show and resize handlers.
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
        OpaqueSkinFrame::fit(*w, d->background);
    if (d->type != TopLevel || event->type() != QEvent::HoverMove)
        return false;
    if (d->leftButtonDown || d->maximised || !(d->stretchPolicy & StretchBoth))
        return false;
    const QPoint pos = static_cast<QHoverEvent*>(event)->pos();
    const QWidget* child = w->childAt(pos);
    // Moves that a child accepts never reach mouseMoveEvent, so the edge cursor is taken off here
    // when the pointer passes onto such a child.
    if (child && !child->isHidden() && child->objectName() != QLatin1String("centralWidget"))
        w->unsetCursor();
    return false;
}

// Compares global pointer coordinates with geometry(), which are in the same system only for a
// top-level window. Each band begins inside the transparent margin and is stretchWidth deep, ends
// included: with left 100, margin 10 and width 4, x from 110 to 114 counts as the left edge.
void QBaseDrawWidget::setCursorAndState(QMouseEvent* event)
{
    QWidget* w = d->widget;
    if (!w || !event)
        return;
    const QRect g = w->geometry();
    const int left = g.left(), top = g.top(), right = g.right(), bottom = g.bottom();
    const int mL = d->marginLeft, mR = d->marginRight, mT = d->marginTop, mB = d->marginBottom;
    const int b = d->stretchWidth;
    const int gx = event->globalPos().x();
    const int gy = event->globalPos().y();
    const bool horizontal = d->stretchPolicy & StretchHorizontal;
    const bool vertical = d->stretchPolicy & StretchVertical;
    const bool nearTop = vertical && top + mT <= gy && gy <= top + mT + b;
    const bool nearBottom = vertical && gy >= bottom - b - mB;

    CursorAndState state = CursorNone;
    if (horizontal && mL + left <= gx && gx <= left + mL + b) {
        // At x = 112 with left 100 the offset is 12; setFrameGeomtry later places the edge at
        // pointer minus 12, so it does not jump when the drag starts.
        d->edgeOffsetX = gx - left;
        if (nearTop) {
            state = CursorTopLeft;
            d->edgeOffsetY = gy - top;
        } else if (nearBottom) {
            state = CursorBottomLeft;
            d->edgeOffsetY = bottom - gy;
        } else {
            state = CursorLeft;
        }
    } else if (horizontal && right - mR - b <= gx && gx <= right - mR) {
        d->edgeOffsetX = right - gx;
        if (nearTop) {
            state = CursorTopRight;
            d->edgeOffsetY = gy - top;
        } else if (nearBottom) {
            state = CursorBottomRight;
            d->edgeOffsetY = bottom - gy;
        } else {
            state = CursorRight;
        }
    } else if (vertical && top + mT <= gy && gy <= top + mT + b) {
        state = CursorTop;
        d->edgeOffsetY = gy - top;
    } else if (vertical && bottom - mB - b <= gy && gy <= bottom - mB) {
        state = CursorBottom;
        d->edgeOffsetY = bottom - gy;
    }
    setCursorType(state);
}

void QBaseDrawWidget::setCursorType(CursorAndState state)
{
    // Stored before the widget check, so the state changes even when there is no cursor to set.
    d->cursorState = state;
    QWidget* w = d->widget;
    if (!w)
        return;
    switch (state) {
    case CursorLeft:
    case CursorRight:
        w->setCursor(Qt::SplitHCursor);
        break;
    case CursorTopLeft:
    case CursorBottomRight:
        w->setCursor(Qt::SizeFDiagCursor);
        break;
    case CursorTop:
    case CursorBottom:
        w->setCursor(Qt::SplitVCursor);
        break;
    case CursorTopRight:
    case CursorBottomLeft:
        w->setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        w->unsetCursor();
        break;
    }
}

// Moves the edges named by cursorState and leaves the opposite ones where they are. Each axis is
// checked on its own, so a corner drag that hits the width limit can still change the height.
void QBaseDrawWidget::setFrameGeomtry(QMouseEvent* event)
{
    QWidget* w = d->widget;
    if (!w || !event)
        return;
    QRect g = w->geometry();
    const int sw = primaryScreenGeometry().width();
    const int ah = primaryAvailableGeometry().height();
    const QSize min = w->minimumSize();
    const int gx = event->globalPos().x();
    const int gy = event->globalPos().y();
    const int s = d->cursorState;

    if (s == CursorLeft || s == CursorTopLeft || s == CursorBottomLeft) {
        const int newLeft = gx - d->edgeOffsetX;
        const int span = g.right() - newLeft;
        // span is right() minus left, one less than the width. With a minimum of 300 and right()
        // at 499, a new left of 198 gives 301 and is taken, while 199 gives 300 and leaves the
        // edge where it was.
        if (span > min.width() && span < sw - 4)
            g.setLeft(newLeft);
    }
    if (s == CursorTopRight || s == CursorRight || s == CursorBottomRight) {
        const int newRight = gx + d->edgeOffsetX;
        const int span = newRight - g.left();
        if (span > min.width() && span < sw - 4)
            g.setRight(newRight);
    }
    if (s == CursorTopLeft || s == CursorTop || s == CursorTopRight) {
        const int newTop = gy - d->edgeOffsetY;
        const int span = g.bottom() - newTop;
        if (span > min.height() && span < ah)
            g.setTop(newTop);
    }
    if (s == CursorBottomRight || s == CursorBottom || s == CursorBottomLeft) {
        const int newBottom = gy + d->edgeOffsetY;
        const int span = newBottom - g.top();
        if (span > min.height() && span < ah)
            g.setBottom(newBottom);
    }
    w->setGeometry(g);
    w->update();
}

void QBaseDrawWidget::OnBtnMax()
{
    QWidget* w = d->widget;
    if (!w)
        return;
    if (d->maximised) {
        w->setGeometry(d->normalGeometry);
    } else {
        // Must be read before setGeometry, or restoring would return to the maximised size.
        d->normalGeometry = w->geometry();
        const int sw = primaryScreenGeometry().width();
        const int ah = primaryAvailableGeometry().height();
        // Pushes the transparent rim off the screen so the visible frame fills it: 1440 wide with
        // side margins of 10 becomes x = -10 and width 1460.
        w->setGeometry(-d->marginLeft, -d->marginTop, sw + d->marginLeft + d->marginRight,
            ah + d->marginTop + d->marginBottom);
    }
    d->maximised = !d->maximised;
    // Clears the edge even if an override of setCursorType does not store it; a leftover edge
    // would send the next moves to setFrameGeomtry while maximised.
    d->cursorState = CursorNone;
    setCursorType(CursorNone);
}
