/*
 * Paints one cell of a strip image as the whole button and changes the cell as the mouse comes,
 * presses and goes. The press, release, enter and leave handlers report to the state tracker,
 * repaint when it returns true, and then let QPushButton handle the event. paintEvent asks the
 * tracker which cell to draw. The strip must be loaded before setBtnanimation and the movie set
 * before setAnimationStart, since both return without effect otherwise.
 */
#include "QImageButton.h"

#include "FocusMark.h"
#include "QSkinImage.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

QImageButton::QImageButton(QWidget* parent)
    : QPushButton(parent)
{
    // As the kit's text buttons: Tab reaches it, a click leaves no focus on it.
    setFocusPolicy(Qt::TabFocus);
}

QImageButton::~QImageButton()
{
    // The strip is a plain image with no Qt parent, so the button has to free it; the label and
    // the movie are its children and go with it.
    delete m_strip;
}

bool QImageButton::setBtnImage(const QString& path)
{
    const QImage image = QSkinImage::load(path);
    if (image.isNull())
        return false;
    delete m_strip;
    m_strip = new QImage(image);
    // Four cells stand side by side at twice the logical size, so a 320 x 60 strip makes a 40 x 30
    // button.
    setFixedSize(image.width() / 8, image.height() / 2);
    return true;
}

void QImageButton::setBtnanimation(int x, int y, const QString& movieFile)
{
    if (!m_strip)
        return;
    delete m_movieLabel;
    delete m_movie;
    m_movie = new QMovie(movieFile, QByteArray(), this);
    m_movieLabel = new QLabel(this);
    m_movieLabel->setGeometry(x, y, m_strip->width() / 4, m_strip->height());
    m_movieLabel->setMovie(m_movie);
    // A replacement movie takes over the running state of the one before it.
    m_movieLabel->setVisible(m_animationRunning);
    if (m_animationRunning)
        m_movie->start();
}

void QImageButton::setAnimationStart(bool start)
{
    if (!m_movie)
        return;
    m_animationRunning = start;
    if (start) {
        m_movie->start();
        m_movieLabel->show();
    } else {
        m_movie->stop();
        m_movieLabel->hide();
    }
}

void QImageButton::setBtnText(const QRect& rect, const QString& text, bool show)
{
    m_textRect = rect;
    m_text = text;
    m_showText = show;
}

void QImageButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The distance of the press from the button's left edge, sent with each drag report so
        // that the receiver can allow for where the button was grabbed.
        m_pressX = event->globalPos().x() - mapToGlobal(QPoint(0, 0)).x();
        if (m_tracker.press(isEnabled()))
            repaint();
    }
    QPushButton::mousePressEvent(event);
}

void QImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_tracker.release(isEnabled()))
        repaint();
    QPushButton::mouseReleaseEvent(event);
}

void QImageButton::mouseMoveEvent(QMouseEvent* event)
{
    // The drag is reported instead of Qt's own pressed-look tracking.
    if (m_tracker.state() == QButtonStateTracker::Pressed)
        emit mouseMove(event, m_pressX);
}

void QImageButton::enterEvent(QEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    if (m_tracker.enter(isEnabled()))
        repaint();
    QPushButton::enterEvent(event);
}

void QImageButton::leaveEvent(QEvent* event)
{
    if (m_tracker.leave(isEnabled()))
        repaint();
    QPushButton::leaveEvent(event);
}

void QImageButton::changeEvent(QEvent* event)
{
    // The tracker is updated before the base class handles the change, which schedules the repaint
    // itself.
    if (event->type() == QEvent::EnabledChange)
        m_tracker.enabledChange(isEnabled());
    QPushButton::changeEvent(event);
}

void QImageButton::paintEvent(QPaintEvent*)
{
    if (!m_strip)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int cellWidth = m_strip->width() / 4;
    const int cell = m_tracker.cell(m_overState);
    // The source is in image pixels and the target in logical ones. In a 320-pixel strip, cell 2
    // is read from x 160 to 240 and drawn 40 wide.
    painter.drawImage(QRectF(0, 0, cellWidth / 2.0, m_strip->height() / 2.0), *m_strip,
        QRectF(cell * cellWidth, 0, cellWidth, m_strip->height()));
    if (FocusMark::shown(this))
        FocusMark::draw(painter, QRectF(0, 0, cellWidth / 2.0, m_strip->height() / 2.0), 4);
    if (!m_showText || m_text.isEmpty())
        return;
    const QPen pen = painter.pen();
    painter.setPen(QColor(255, 255, 255));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(m_fontSize);
    painter.setFont(font);
    const QString shown = QFontMetrics(QFont()).elidedText(m_text, Qt::ElideMiddle, m_textRect.width() + 15);
    painter.drawText(m_textRect, Qt::AlignCenter, shown);
    painter.setPen(pen);
}
