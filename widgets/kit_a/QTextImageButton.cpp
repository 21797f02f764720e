/*
 * Paints a push button from a strip image that holds its states side by side, and adds an icon, a
 * focus mark and a caption. The image setters fill m_strip and size the button; the mouse handlers
 * pass events to m_tracker and repaint when it reports a change. paintEvent then picks the cell
 * and caption colour from the tracker or the checked flag and draws through imageDrawRect. Without
 * a strip nothing is painted, not even the icon or the caption.
 */
#include "QTextImageButton.h"

#include "FocusMark.h"
#include "QNineGridDraw.h"
#include "QSkinImage.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

const int kCaptionPadding = 4;

} // namespace

QTextImageButton::QTextImageButton(QWidget* parent)
    : QPushButton(parent)
{
    // Tab reaches the button, a click does not leave the focus on it: Space and Enter then act on the
    // control the user last chose from the keyboard, which shows the mark, never on the button just clicked.
    setFocusPolicy(Qt::TabFocus);
}

QTextImageButton::~QTextImageButton()
{
    delete m_strip;
    delete m_icon;
}

bool QTextImageButton::replaceStrip(const QString& path)
{
    // Loads before deleting, so a file that cannot be read leaves the old strip in place and on
    // show.
    const QImage image = QSkinImage::load(path);
    if (image.isNull())
        return false;
    delete m_strip;
    m_strip = new QImage(image);
    return true;
}

bool QTextImageButton::setBtnImage(const QString& path)
{
    if (!replaceStrip(path))
        return false;
    // Four cells across at two image pixels per logical pixel: a 320 x 60 strip makes a 40 x 30
    // button. The size is set first because rect() below must already be the new one.
    setFixedSize(m_strip->width() / 8, m_strip->height() / 2);
    m_textRect = rect();
    return true;
}

bool QTextImageButton::setBtnImageAndText(const QString& path, const QString& text, int pixelSize)
{
    if (!setBtnImage(path))
        return false;
    m_text = text;
    m_textPixelSize = pixelSize;
    return true;
}

bool QTextImageButton::setBtnImageForRect(const QString& path, const QRect& target)
{
    if (!replaceStrip(path))
        return false;
    // A target without width or height falls back to the strip's own cell size.
    if (target.width() != 0 && target.height() != 0) {
        setFixedSize(target.size());
        m_imageRect = target;
    } else {
        setFixedSize(m_strip->width() / 8, m_strip->height() / 2);
    }
    m_textRect = rect();
    return true;
}

void QTextImageButton::setImgBtnRect(const QRect& target)
{
    setFixedSize(target.size());
    m_imageRect = target;
    m_textRect = rect();
    update();
}

void QTextImageButton::setGridView(bool nineGrid)
{
    m_gridView = nineGrid;
    update();
}

void QTextImageButton::setBtnText(const QString& text)
{
    m_text = text;
    update();
}

void QTextImageButton::setTextPOS(int x, int y)
{
    // Moves only the top left corner, so the room shrinks: on a 100 wide button, x = 20 leaves 80.
    // An x other than 0 also makes the caption left-aligned.
    m_textRect.setTopLeft(QPoint(x, y));
}

void QTextImageButton::setCheckState(bool checked)
{
    m_checked = checked;
    update();
}

void QTextImageButton::setTextColor(const QColor& color)
{
    m_currentColor = color;
    // paintEvent takes its colour from this table and overwrites m_currentColor, so the table is
    // what lasts.
    for (QColor& c : m_colors)
        c = color;
}

void QTextImageButton::setTextColor(
    const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled)
{
    m_colors[0] = normal;
    m_colors[1] = hover;
    m_colors[2] = pressed;
    m_colors[3] = disabled;
}

bool QTextImageButton::setBtnIcon(const QString& path)
{
    QPixmap pixmap(path);
    if (pixmap.isNull())
        return false;
    delete m_icon;
    m_icon = new QPixmap(pixmap);
    update();
    return true;
}

void QTextImageButton::imageDrawRect(QPainter& painter, const QRect& target, const QImage& image)
{
    // The nine-grid is given only the target's size; the plain stretch below also uses its
    // position.
    if (m_gridView) {
        QNineGridDraw::drawThirds(painter, target.size(), image);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(target), image, QRectF(image.rect()));
}

void QTextImageButton::mousePressEvent(QMouseEvent* event)
{
    // repaint() draws at once, so the new look is on screen before the base class emits its
    // signals and their slots run.
    if (event->button() == Qt::LeftButton && m_tracker.press(isEnabled()))
        repaint();
    QPushButton::mousePressEvent(event);
}

void QTextImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_tracker.release(isEnabled()))
        repaint();
    QPushButton::mouseReleaseEvent(event);
}

void QTextImageButton::enterEvent(QEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    if (m_tracker.enter(isEnabled()))
        repaint();
    QPushButton::enterEvent(event);
}

void QTextImageButton::leaveEvent(QEvent* event)
{
    if (m_tracker.leave(isEnabled()))
        repaint();
    QPushButton::leaveEvent(event);
}

void QTextImageButton::changeEvent(QEvent* event)
{
    // No repaint here: the base class schedules one for a change of the enabled state.
    if (event->type() == QEvent::EnabledChange)
        m_tracker.enabledChange(isEnabled());
    QPushButton::changeEvent(event);
}

void QTextImageButton::paintEvent(QPaintEvent*)
{
    if (!m_strip)
        return;
    QPainter painter(this);
    if (m_imageRect.width() == 0 || m_imageRect.height() == 0)
        m_imageRect = QRect(0, 0, width(), height());

    int cell = QButtonStateTracker::Pressed;
    // Checked overrides the tracker for both cell and colour. Otherwise a state outside 0 to 3
    // takes the normal colour, which keeps the index inside the table.
    if (m_checked) {
        m_currentColor = m_colors[QButtonStateTracker::Pressed];
    } else {
        const int state = m_tracker.state();
        cell = m_tracker.cell(m_overState);
        m_currentColor = m_colors[state >= 0 && state <= 3 ? state : 0];
    }
    // In image pixels: a 320 wide strip has 80 wide cells, and cell 1 starts at 80.
    const int cellWidth = m_strip->width() / 4;
    QImage piece = m_strip->copy(cell * cellWidth, 0, cellWidth, m_strip->height());
    piece.setDevicePixelRatio(2);
    imageDrawRect(painter, m_imageRect, piece);

    if (m_icon) {
        // A zero side takes the icon's own length. QRect's right edge is left + width - 1: left 10
        // and a 24 wide icon give 33.
        if (m_iconRect.width() == 0)
            m_iconRect.setRight(m_iconRect.left() + m_icon->width() - 1);
        if (m_iconRect.height() == 0)
            m_iconRect.setBottom(m_iconRect.top() + m_icon->height() - 1);
        // The proportions are kept: a 48 x 24 icon in a 24 x 24 rectangle becomes 24 x 12, placed
        // at the top left.
        const QPixmap scaled
            = m_icon->scaled(m_iconRect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(m_iconRect.topLeft(), scaled);
    }
    // Drawn before the return for an empty caption, so a button without text shows the mark too.
    if (FocusMark::shown(this))
        FocusMark::draw(painter, QRectF(m_imageRect), 4);

    if (m_text.isEmpty())
        return;
    const QFont saved = painter.font();
    painter.setFont(captionFont());
    painter.setPen(m_currentColor);
    // The left edge doubles as the switch for centring; captionRoom makes the same test and the
    // two must agree.
    const bool centred = m_textRect.left() == 0;
    const QString shown = painter.fontMetrics().elidedText(m_text, Qt::ElideRight, captionRoom());
    const Qt::Alignment align = centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
    painter.drawText(m_textRect, int(align), shown);
    painter.setFont(saved);
}

QFont QTextImageButton::captionFont() const
{
    QFont font = this->font();
    font.setWeight(m_bold ? QFont::Bold : QFont::Normal);
    font.setFamily(m_fontFamily);
    font.setPixelSize(m_textPixelSize);
    return font;
}

int QTextImageButton::captionRoom() const
{
    // A centred caption that must be shortened keeps clear of the button's rounded border.
    const bool centred = m_textRect.left() == 0;
    // A centred 100 wide rectangle leaves 92. At 8 or less the padding is dropped, so it cannot
    // use up the whole room.
    return centred && m_textRect.width() > 2 * kCaptionPadding ? m_textRect.width() - 2 * kCaptionPadding
                                                               : m_textRect.width();
}

bool QTextImageButton::isCaptionElided() const
{
    if (m_text.isEmpty() || m_textRect.isEmpty())
        return false;
    // Uses the font and room that paintEvent draws with, so a change to either must reach both.
    return QFontMetrics(captionFont()).horizontalAdvance(m_text) > captionRoom();
}
