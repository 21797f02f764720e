/*
 * Paints a skinned dialog frame and turns mouse input into moving, resizing and maximising. The
 * setters store state that paintEvent() reads, layering ground, nine-grid, logo and title. Mouse
 * presses, moves and releases go to m_resizer, with the current flags deciding what a move may do,
 * and key presses go to m_keys before QDialog. m_maximised is the dialog's own flag, separate from
 * Qt's window state.
 */
#include "QNinePointsImageDialog.h"

#include "OpaqueSkinFrame.h"
#include "QFrameTitle.h"
#include "QImageButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

QNinePointsImageDialog::QNinePointsImageDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
{
    // Delivers moves with no button held as well, so m_resizer sees the cursor before a press.
    setAttribute(Qt::WA_MouseTracking);
}

QNinePointsImageDialog::~QNinePointsImageDialog()
{
    delete m_logo;
}

void QNinePointsImageDialog::setDialogButtons(QPushButton* ok, QAbstractButton* cancel)
{
    m_keys.setButtons(this, ok, cancel);
}

void QNinePointsImageDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reached only when a derived showEvent() calls this one rather than QDialog's.
    m_keys.shown(this);
}

void QNinePointsImageDialog::keyPressEvent(QKeyEvent* event)
{
    if (!m_keys.keyPress(event))
        QDialog::keyPressEvent(event);
}

bool QNinePointsImageDialog::setBackgroundImage(const QString& path, bool resizable)
{
    if (!m_background.load(path))
        return false;
    m_background.fit(*this, resizable);
    // Overwrites an earlier setVariableResize(), and load() above resets the corners, so both
    // setVariableResize() and setGridViewInfo() belong after this call.
    m_variableResize = resizable;
    repaint();
    return true;
}

void QNinePointsImageDialog::setGridViewInfo(
    rectSize topLeft, rectSize topRight, rectSize bottomLeft, rectSize bottomRight)
{
    m_background.setCorners(topLeft, topRight, bottomLeft, bottomRight);
    repaint();
}

void QNinePointsImageDialog::setTitle(const QString& title)
{
    m_title = title;
    repaint();
}

bool QNinePointsImageDialog::setLogoImage(const QString& path)
{
    const QImage image(path);
    if (image.isNull())
        return false;
    delete m_logo;
    m_logo = new QImage(image);
    // Half the pixel size, as the logo is taken at ratio 2: 64 pixels become 32. The position from
    // setLogoRect() stays, but its size is replaced.
    m_logoRect.setSize(QSize(image.width() / 2, image.height() / 2));
    repaint();
    return true;
}

QImageButton* QNinePointsImageDialog::makeTitleButton(
    QImageButton* previous, const QString& path, bool visible, int x)
{
    // Connections to the old button go with it, so callers must connect the new one again.
    // Deletion is immediate, so a button must not be replaced from a slot of its own signal.
    delete previous;
    auto* button = new QImageButton(this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setBtnImage(path);
    button->setVisible(visible);
    button->move(x, 9);
    return button;
}

void QNinePointsImageDialog::addCloseBtn(const QString& path, bool visible)
{
    m_closeBtn = makeTitleButton(m_closeBtn, path, visible, 12);
}

void QNinePointsImageDialog::addMinBtn(const QString& path, bool visible)
{
    m_minBtn = makeTitleButton(m_minBtn, path, visible, 32);
    // Shown but inert until someone enables it through minButton().
    m_minBtn->setEnabled(false);
}

void QNinePointsImageDialog::addMaxBtn(const QString& path, bool visible)
{
    m_maxBtn = makeTitleButton(m_maxBtn, path, visible, 52);
    m_maxBtn->setEnabled(false);
}

void QNinePointsImageDialog::addRestoreBtn(const QString&, bool) { }

void QNinePointsImageDialog::OnBtnMax()
{
    if (m_maximised) {
        setGeometry(m_normalGeometry);
    } else {
        // Saved before the geometry changes, so that the next call can return to it.
        m_normalGeometry = geometry();
        setGeometry(QFrameResizer::maximisedGeometry(0));
    }
    m_maximised = !m_maximised;
}

bool QNinePointsImageDialog::event(QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
        OpaqueSkinFrame::fit(*this, m_background.image());
    return QDialog::event(event);
}

void QNinePointsImageDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OpaqueSkinFrame::paintGround(painter, *this, m_background.image());
    if (!m_background.isNull())
        m_background.drawCorners(painter, size());
    if (m_logo)
        QFrameTitle::drawLogo(painter, m_logoRect, *m_logo);
    if (m_title.isEmpty())
        return;
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPixelSize(m_titlePixelSize);
    // The band's corrections are made at the first paint and kept.
    m_titleRect = QFrameTitle::drawTitle(painter, m_title, font, m_titleColor, m_titleRect, width());
}

void QNinePointsImageDialog::mousePressEvent(QMouseEvent* event)
{
    m_resizer.mousePress(*this, event->globalPos(), event->button());
}

void QNinePointsImageDialog::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    // While maximised, the resize and move flags both go in as false, whatever the setters chose.
    m_resizer.mouseMove(*this, event->globalPos(), !m_maximised && m_variableResize, m_horizontalEnable,
        !m_maximised && m_moveEnabled, m_moveTop);
}

void QNinePointsImageDialog::mouseReleaseEvent(QMouseEvent*)
{
    m_resizer.mouseRelease();
}

void QNinePointsImageDialog::mouseDoubleClickEvent(QMouseEvent*)
{
    // The button and the position are not checked, so a double-click outside the title band
    // toggles too.
    if (m_variableResize)
        OnBtnMax();
}

void QNinePointsImageDialog::enterEvent(QEvent*) { }

void QNinePointsImageDialog::leaveEvent(QEvent*) { }
