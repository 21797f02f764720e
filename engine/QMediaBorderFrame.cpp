/*
 * Keeps a crop box, created on first use, and a list of further boxes as child widgets over a
 * picture, and turns its own mouse events into signals. The crop box can be placed relative to
 * m_videoRect, so that rectangle has to be set before positions inside the video are passed in.
 * The boxes let the mouse through, which is why presses, moves and releases over them arrive here.
 */
#include "QMediaBorderFrame.h"

#include "QMediaDashedFrame.h"
#include "QYWProjectPath.h"

#include <QPainter>

QMediaBorderFrame::QMediaBorderFrame(QWidget* parent)
    : QYWWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
}

QMediaBorderFrame::~QMediaBorderFrame()
{
    // A deleted child removes itself from its parent, so QWidget's own clean-up does not delete
    // the boxes a second time.
    delete m_cropBox;
    m_cropBox = nullptr;
    qDeleteAll(m_boxes);
    m_boxes.clear();
}

QString QMediaBorderFrame::spritePath()
{
    return QYWProjectPath::getResourcePath(QString()) + QStringLiteral("/VEditSource/bg_border_line.png");
}

void QMediaBorderFrame::setDashedFrame(const QRect& rect, bool isVideoRect)
{
    if (!m_cropBox) {
        m_cropBox = new QMediaDashedFrame(this);
        m_cropBox->setImage(spritePath());
        // The frame does the crop box's hit-testing: presses over the box reach the frame.
        m_cropBox->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child created while its parent is already on screen stays hidden until it is shown.
        m_cropBox->show();
    }
    if (isVideoRect) {
        m_videoRect = rect;
        m_cropBox->setGeometry(rect);
    } else {
        // With the video at (100, 50), a rectangle at (10, 20) lands at (110, 70); its size is
        // unchanged.
        m_cropBox->setGeometry(rect.translated(m_videoRect.topLeft()));
    }
}

void QMediaBorderFrame::setVideoDashedFrame(const QRect& rect)
{
    // Only stored: the crop box stays where it is until the next setDashedFrame call.
    m_videoRect = rect;
}

QRect QMediaBorderFrame::getVideoDashedFrame() const
{
    return m_videoRect;
}

void QMediaBorderFrame::addDashFrameItem(const QRect& rect)
{
    QMediaDashedFrame* box = new QMediaDashedFrame(this);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setImage(spritePath());
    box->showCenterImage(false);
    // There is no show() in this method: a box added while the frame is visible stays hidden until
    // setDashFrameItemShow.
    box->setGeometry(rect);
    m_boxes.append(box);
}

void QMediaBorderFrame::setDashFrameItemForList(const QRect& rect, int index)
{
    if (isValid(index))
        m_boxes.at(index)->setGeometry(rect);
}

void QMediaBorderFrame::setDashFrameItemShow(int index, bool show)
{
    if (isValid(index))
        m_boxes.at(index)->setVisible(show);
}

bool QMediaBorderFrame::isValid(int index) const
{
    return index >= 0 && index < m_boxes.count();
}

void QMediaBorderFrame::setDashedFrameRect(QMediaDashedFrame* box, const QRect& rect)
{
    if (box)
        box->setGeometry(rect);
}

void QMediaBorderFrame::mousePressEvent(QMouseEvent* event)
{
    emit emitMousePressEvent(event);
}

void QMediaBorderFrame::mouseReleaseEvent(QMouseEvent* event)
{
    emit emitMouseReleaseEvent(event);
}

void QMediaBorderFrame::mouseMoveEvent(QMouseEvent* event)
{
    emit emitMouseMoveEvent(event);
}

void QMediaBorderFrame::mouseDoubleClickEvent(QMouseEvent*)
{
    // Deliberately empty: a double click must neither reach the player nor maximise anything.
}

void QMediaBorderFrame::paintEvent(QPaintEvent*)
{
    // Alpha 1 rather than 0: some window systems pass clicks on fully transparent pixels through.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 1));
}
