/*
 * Paints a widget from a picture strip, with an optional icon and a caption on top. In button mode
 * the strip holds four cells side by side at twice the logical resolution, and the mouse and
 * enabled-change handlers feed m_tracker, whose state picks the cell and text colour in
 * paintEvent(); otherwise the whole picture is drawn. The setters that take a picture or a
 * rectangle also fix the widget's size and reset the caption's rectangle to the whole face.
 * Rectangles with a zero side are filled in during painting and kept.
 */
#include "QCustomImageWidget.h"

#include "FocusMark.h"
#include "PointSizeRule.h"
#include "QNineGridDraw.h"
#include "QSkinImage.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

QCustomImageWidget::QCustomImageWidget(QWidget* parent)
    : QWidget(parent)
{
}

QCustomImageWidget::~QCustomImageWidget()
{
    delete m_image;
    delete m_icon;
}

bool QCustomImageWidget::replaceImage(const QString& path)
{
    // Loaded before the old picture is deleted, so a failed load keeps the widget as it was.
    const QImage image = QSkinImage::load(path);
    if (image.isNull())
        return false;
    delete m_image;
    m_image = new QImage(image);
    return true;
}

bool QCustomImageWidget::setBtnImage(const QString& path)
{
    if (!replaceImage(path))
        return false;
    // Four cells across at ratio 2 make the eighth, and ratio 2 alone the half: a 320 by 48 strip
    // gives a 40 by 24 widget.
    setFixedSize(m_image->width() / 8, m_image->height() / 2);
    // Must follow setFixedSize(), which resizes at once; before it, rect() would still be the old
    // face.
    m_textRect = rect();
    return true;
}

bool QCustomImageWidget::setBtnImageAndText(const QString& path, const QString& text, int size)
{
    if (!setBtnImage(path))
        return false;
    m_text = text;
    m_textSize = size;
    return true;
}

bool QCustomImageWidget::setImageForRect(const QString& path, const QRect& target)
{
    if (!replaceImage(path))
        return false;
    QRect r = target;
    // A zero side takes the size of one cell. QRect's right edge is inclusive, hence the -1: left
    // 0 and a 320 wide strip give right 39, width 40.
    if (r.width() == 0)
        r.setRight(r.left() + m_image->width() / 8 - 1);
    if (r.height() == 0)
        r.setBottom(r.top() + m_image->height() / 2 - 1);
    setFixedSize(r.size());
    m_imageRect = r;
    m_textRect = rect();
    return true;
}

void QCustomImageWidget::setImgBtnRect(const QRect& target)
{
    setFixedSize(target.size());
    m_imageRect = target;
    m_textRect = rect();
    update();
}

void QCustomImageWidget::setBtnText(const QString& text)
{
    m_text = text;
    update();
}

void QCustomImageWidget::setTextColor(const QColor& color)
{
    // Set as well as the four state colours because paintEvent() picks from those just for an
    // unchecked button; plain images and checked buttons draw with m_currentColor as it stands.
    m_currentColor = color;
    for (QColor& c : m_colors)
        c = color;
}

void QCustomImageWidget::setTextColor(
    const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled)
{
    // paintEvent() indexes this array with the tracker's state, so the order here must match the
    // tracker's numbering.
    m_colors[0] = normal;
    m_colors[1] = hover;
    m_colors[2] = pressed;
    m_colors[3] = disabled;
}

bool QCustomImageWidget::setBtnIcon(const QString& path, bool strip)
{
    const QPixmap pixmap = QSkinImage::loadPixmap(path);
    if (pixmap.isNull())
        return false;
    delete m_icon;
    m_icon = new QPixmap(pixmap);
    // A strip icon is cut by state and drawn in button mode alone; a plain icon is drawn whole in
    // either mode.
    m_iconIsStrip = strip;
    update();
    return true;
}

void QCustomImageWidget::setCheckState(bool checked)
{
    m_checked = checked;
    update();
}

void QCustomImageWidget::imageDrawRect(QPainter& painter, const QRect& target, const QImage& image)
{
    QNineGridDraw::drawThirds(painter, target.size(), image);
}

void QCustomImageWidget::iconDraw(QPainter& painter, QPixmap* icon)
{
    if (!icon || icon->isNull())
        return;
    const int logicalW = int(icon->width() / icon->devicePixelRatio());
    const int logicalH = int(icon->height() / icon->devicePixelRatio());
    // The size found for the first icon stays in m_iconRect, so later icons are fitted into that
    // same rectangle.
    if (m_iconRect.width() == 0)
        m_iconRect.setRight(m_iconRect.left() + logicalW - 1);
    if (m_iconRect.height() == 0)
        m_iconRect.setBottom(m_iconRect.top() + logicalH - 1);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Scaled in logical pixels, so a ratio-2 icon stays crisp on a ratio-2 device.
    const QSize fitted = QSize(logicalW, logicalH).scaled(m_iconRect.size(), Qt::KeepAspectRatio);
    // The icon keeps its proportions and sits at the top left: 24 by 16 in a 20 by 20 rectangle is
    // drawn 20 by 13.
    painter.drawPixmap(QRect(m_iconRect.topLeft(), fitted), *icon);
}

void QCustomImageWidget::mousePressEvent(QMouseEvent* event)
{
    // Other buttons never reach the tracker. repaint() draws at once, so the pressed look shows
    // before this handler returns.
    if (event->button() == Qt::LeftButton && m_tracker.press(isEnabled()))
        repaint();
    QWidget::mousePressEvent(event);
}

void QCustomImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_tracker.release(isEnabled()))
        repaint();
    QWidget::mouseReleaseEvent(event);
}

void QCustomImageWidget::enterEvent(QEvent* event)
{
    if (m_buttonMode)
        setCursor(Qt::PointingHandCursor);
    if (m_tracker.enter(isEnabled()))
        repaint();
    QWidget::enterEvent(event);
}

void QCustomImageWidget::leaveEvent(QEvent* event)
{
    if (m_tracker.leave(isEnabled()))
        repaint();
    QWidget::leaveEvent(event);
}

void QCustomImageWidget::changeEvent(QEvent* event)
{
    // No repaint is asked for here, as QWidget::changeEvent() schedules one for this event.
    if (event->type() == QEvent::EnabledChange)
        m_tracker.enabledChange(isEnabled());
    QWidget::changeEvent(event);
}

void QCustomImageWidget::paintEvent(QPaintEvent*)
{
    // Without a picture nothing is drawn, not even the caption.
    if (!m_image)
        return;
    QPainter painter(this);
    if (m_imageRect.width() == 0 || m_imageRect.height() == 0)
        m_imageRect = QRect(0, 0, width(), height());

    auto cut = [](const QImage& strip, int cell) {
        const int w = strip.width() / 4;
        QImage piece = strip.copy(cell * w, 0, w, strip.height());
        // Ratio 2 makes an 80 by 48 pixel cell count as 40 by 24, the size setBtnImage() gave the
        // widget.
        piece.setDevicePixelRatio(2);
        return piece;
    };
    auto cutIcon = [](const QPixmap& strip, int cell) {
        const int w = strip.width() / 4;
        QPixmap piece = strip.copy(cell * w, 0, w, strip.height());
        piece.setDevicePixelRatio(strip.devicePixelRatio());
        return piece;
    };

    if (!m_buttonMode) {
        imageDrawRect(painter, m_imageRect, *m_image);
    } else {
        // A checked button stays on the pressed cell whatever the mouse does, and keeps its last
        // text colour.
        int cell = QButtonStateTracker::Pressed;
        if (!m_checked) {
            const int state = m_tracker.state();
            cell = m_tracker.cell(m_overState);
            m_currentColor = m_colors[state >= 0 && state <= 3 ? state : 0];
        }
        imageDrawRect(painter, m_imageRect, cut(*m_image, cell));
        if (m_icon && m_iconIsStrip) {
            QPixmap piece = cutIcon(*m_icon, cell);
            iconDraw(painter, &piece);
        }
    }
    if (m_icon && !m_iconIsStrip)
        iconDraw(painter, m_icon);
    // A field whose editor holds the focus (FocusMark::follow) shows the mark around its face.
    if (FocusMark::shown(this))
        FocusMark::draw(painter, QRectF(m_imageRect), 3);

    if (m_text.isEmpty())
        return;
    const QFont saved = painter.font();
    painter.setFont(captionFont());
    painter.setPen(m_currentColor);
    // Leaves the same margin on the right as on the left: width 100 and left 10 give right 89, so
    // 80 pixels of text.
    if (m_textRect.width() == 0)
        m_textRect.setRight(width() - 1 - m_textRect.left());
    if (m_textRect.height() == 0)
        m_textRect.setBottom(height() - 1 - m_textRect.top());
    const QString shown = painter.fontMetrics().elidedText(m_text, Qt::ElideRight, m_textRect.width());
    // A caption starting at the left edge is centred; one moved in, for instance to clear an icon,
    // is left-aligned.
    const Qt::Alignment align = m_textRect.left() == 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
    painter.drawText(m_textRect, int(align), shown);
    painter.setFont(saved);
}

QFont QCustomImageWidget::captionFont() const
{
    QFont font = this->font();
    font.setFamily(m_fontFamily);
    // A size below 1 is raised to 1, so the font always gets a positive size.
    PointSizeRule::setPixelSizeForPoints(font, m_textSize > 0 ? m_textSize : 1);
    return font;
}

bool QCustomImageWidget::isCaptionElided() const
{
    if (m_text.isEmpty())
        return false;
    // Must agree with paintEvent(): before the first paint fills the width in, both margins are
    // taken off, 100 - 2 * 10 = 80.
    const int room = m_textRect.width() > 0 ? m_textRect.width() : width() - 2 * m_textRect.left();
    return QFontMetrics(captionFont()).horizontalAdvance(m_text) > room;
}
