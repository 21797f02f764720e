/*
 * Paints a main window from a background image and handles its dragging, maximising and title. The
 * background setters choose the layout that paintEvent uses: tiles, kept corners or a plain
 * stretch. Mouse events go to m_resizer, and m_maximised and m_variableResize decide what it is
 * allowed to do. frameSkin gives the same image to the fitting, the painting and the maximising,
 * so that they work from one frame.
 */
#include "QVariableSizeWidget.h"

#include "OpaqueSkinFrame.h"
#include "WindowTranslucency.h"
#include "PointSizeRule.h"
#include "QFrameTitle.h"
#include "QImagaeRatioDraw.h"
#include "QSkinImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The top band that drags the window and answers double clicks.
const int kDragBand = 75;

} // namespace

QVariableSizeWidget::QVariableSizeWidget(QWidget* parent)
    : QMainWindow(parent, Qt::WindowFlags())
{
    // Move events then arrive with no button held, so the resizer also follows a hovering pointer.
    setAttribute(Qt::WA_MouseTracking);
}

QVariableSizeWidget::~QVariableSizeWidget()
{
    delete m_logo;
}

bool QVariableSizeWidget::setBackgroundImage(const QString& path, bool resizable)
{
    if (!m_background.load(path))
        return false;
    resize(m_background.logicalSize());
    // The window may shrink 50 below the image each way: an 800 x 600 background gives a minimum
    // of 750 x 550.
    if (resizable)
        setMinimumSize(m_background.logicalSize() - QSize(50, 50));
    m_variableResize = resizable;
    repaint();
    return true;
}

bool QVariableSizeWidget::setBackgroundTile(const QString& path, bool resizable)
{
    if (!m_background.loadImage(path))
        return false;
    // The size of one tile says nothing about the window's, so a fixed starting size is used.
    resize(800, 600);
    m_tiled = true;
    m_variableResize = resizable;
    repaint();
    return true;
}

void QVariableSizeWidget::setGridViewInfo(
    rectSize topLeft, rectSize topRight, rectSize bottomLeft, rectSize bottomRight)
{
    m_background.setCorners(topLeft, topRight, bottomLeft, bottomRight);
    repaint();
}

bool QVariableSizeWidget::setLogoImage(const QString& path)
{
    const QImage image = QSkinImage::load(path);
    if (image.isNull())
        return false;
    delete m_logo;
    m_logo = new QImage(image);
    // Two image pixels per logical pixel: a 200 x 60 logo takes 100 x 30. The top left corner
    // stays where it was.
    m_logoRect.setSize(QSize(image.width() / 2, image.height() / 2));
    repaint();
    return true;
}

void QVariableSizeWidget::setDlgTitle(const QString& title)
{
    m_title = title;
    update();
}

void QVariableSizeWidget::imageFillToRect(QPainter&, const QRect&, const QRect&, const QImage&) { }

void QVariableSizeWidget::OnBtnMax(int margin)
{
    // The normal geometry is saved only on the way up, so restoring returns to the last size
    // before maximising. The flag flips last: slots of emitRestoreDlg run while m_maximised is
    // still true.
    if (m_maximised) {
        setGeometry(m_normalGeometry);
        emit emitRestoreDlg();
    } else {
        m_normalGeometry = geometry();
        QRect maximised = QFrameResizer::maximisedGeometry(margin);
        // A window cut to its frame fills the screen with the frame, its cut margin beyond the edges.
        if (WindowTranslucency::drawsOpaque(*this))
            maximised = maximised.marginsAdded(OpaqueSkinFrame::margins(frameSkin()));
        setGeometry(maximised);
    }
    m_maximised = !m_maximised;
}

void QVariableSizeWidget::startCloseAnimation()
{
    // Closes at once, after lifting the minimum size.
    setMinimumSize(0, 0);
    close();
}

QImage QVariableSizeWidget::frameSkin() const
{
    // A tiled pattern has no frame of its own to keep.
    return m_tiled ? QImage() : m_background.image();
}

bool QVariableSizeWidget::event(QEvent* event)
{
    // Showing and resizing both refit the window to its skin before the base class handles the
    // event.
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
        OpaqueSkinFrame::fit(*this, frameSkin());
    return QMainWindow::event(event);
}

void QVariableSizeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int W = width();
    const int H = height();
    if (m_background.isNull()) {
        // Without a background only a half-transparent grey is painted; the logo and title are
        // left out as well.
        painter.fillRect(rect(), QColor(100, 100, 100, 100));
        return;
    }
    OpaqueSkinFrame::paintGround(painter, *this, frameSkin());
    const QImage& background = m_background.image();
    const int iw = background.width() / 2;
    const int ih = background.height() / 2;
    if (m_tiled) {
        // An image one pixel wide or high halves to 0, and a loop that advances by 0 would never
        // end. Tiles at the right and bottom edges may run past the window, where the painter
        // clips them.
        if (iw > 0 && ih > 0) {
            for (int x = 0; x < W; x += iw)
                for (int y = 0; y < H; y += ih)
                    QImagaeRatioDraw::drawImage(
                        painter, QRect(x, y, iw, ih), QRect(0, 0, iw, ih), background);
        }
    } else if (m_variableResize) {
        m_background.drawCorners(painter, size());
    } else {
        painter.drawImage(QRectF(0, 0, W, H), background, QRectF(background.rect()));
    }

    if (m_logo)
        QFrameTitle::drawLogo(painter, m_logoRect, *m_logo);
    if (m_title.isEmpty())
        return;
    QFont font = painter.font();
    font.setFamily(m_titleFamily);
    PointSizeRule::setPixelSizeForPoints(font, m_titleSize);
    QFrameTitle::drawTitle(painter, m_title, font, m_titleColor, m_titleRect, W);
}

void QVariableSizeWidget::mousePressEvent(QMouseEvent* event)
{
    m_resizer.mousePress(*this, event->globalPos(), event->button());
}

void QVariableSizeWidget::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    // A maximised window passes false for both flags that depend on m_maximised, whatever the
    // background allows.
    m_resizer.mouseMove(*this, event->globalPos(), !m_maximised && m_variableResize, m_horizontalEnable,
        !m_maximised, kDragBand + 1);
}

void QVariableSizeWidget::mouseReleaseEvent(QMouseEvent*)
{
    // The button is not looked at, so the release of any of them gets here.
    m_resizer.mouseRelease();
    setCursor(Qt::ArrowCursor);
    m_resizer.clearZone();
}

void QVariableSizeWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt delivers the second press of a pair as the double click, so the offset is the one from
    // the first press. A y of 75 still toggles, 76 does not.
    if (m_resizer.pressOffset().y() <= kDragBand)
        OnBtnMax(0);
}

void QVariableSizeWidget::enterEvent(QEvent*) { }

void QVariableSizeWidget::leaveEvent(QEvent*) { }
