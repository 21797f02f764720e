#include "QNinePointsImageDialog.h"

#include "QImageButton.h"

#include <QMouseEvent>
#include <QPainter>

QNinePointsImageDialog::QNinePointsImageDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
{
    setAttribute(Qt::WA_MouseTracking);
}

QNinePointsImageDialog::~QNinePointsImageDialog()
{
    delete m_logo;
}

bool QNinePointsImageDialog::setBackgroundImage(const QString& path, bool resizable)
{
    if (!m_background.load(path))
        return false;
    m_background.fit(*this, resizable);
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
    m_logoRect.setSize(QSize(image.width() / 2, image.height() / 2));
    repaint();
    return true;
}

QImageButton* QNinePointsImageDialog::makeTitleButton(
    QImageButton* previous, const QString& path, bool visible, int x)
{
    delete previous;
    auto* button = new QImageButton(this);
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
        m_normalGeometry = geometry();
        setGeometry(QFrameResizer::maximisedGeometry(0));
    }
    m_maximised = !m_maximised;
}

void QNinePointsImageDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull())
        m_background.drawCorners(painter, size());
    if (m_logo) {
        if (m_logoRect.width() <= 0)
            m_logoRect.setWidth(m_logo->width() / 2);
        if (m_logoRect.height() <= 0)
            m_logoRect.setHeight(m_logo->height() / 2);
        painter.drawImage(QRectF(m_logoRect), *m_logo, QRectF(m_logo->rect()));
    }
    if (m_title.isEmpty())
        return;
    const QFont saved = painter.font();
    QFont font = saved;
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPixelSize(m_titlePixelSize);
    painter.setFont(font);
    painter.setPen(m_titleColor);
    // The band's corrections are made at the first paint and kept.
    if (m_titleRect.width() <= 0)
        m_titleRect.setRight(m_titleRect.left() + width() - 1);
    if (m_titleRect.height() <= 0)
        m_titleRect.setHeight(20);
    const QString shown = painter.fontMetrics().elidedText(m_title, Qt::ElideRight, m_titleRect.width());
    const Qt::Alignment align = m_titleRect.left() == 0 ? (Qt::AlignHCenter | Qt::AlignVCenter)
                                                        : (Qt::AlignLeft | Qt::AlignVCenter);
    painter.drawText(m_titleRect, int(align), shown);
    painter.setFont(saved);
}

void QNinePointsImageDialog::mousePressEvent(QMouseEvent* event)
{
    m_pressOffset = event->globalPos() - geometry().topLeft();
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void QNinePointsImageDialog::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint cursor = event->globalPos();
    if (!m_pressed) {
        if (!m_maximised && m_variableResize)
            setCursor(QFrameResizer::cursorShape(m_resizer.hitTest(geometry(), cursor, m_horizontalEnable)));
        return;
    }
    if (m_resizer.zone() != QFrameResizer::None) {
        setGeometry(m_resizer.step(geometry(), cursor, minimumSize(), QFrameResizer::desktopWidth(),
            QFrameResizer::availableHeight()));
        update();
        return;
    }
    if (m_pressOffset.y() < m_moveTop && !m_maximised && m_moveEnabled)
        move(cursor - m_pressOffset + pos() - geometry().topLeft()); // keeps the client area under the cursor
}

void QNinePointsImageDialog::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
}

void QNinePointsImageDialog::mouseDoubleClickEvent(QMouseEvent*)
{
    if (m_variableResize)
        OnBtnMax();
}

void QNinePointsImageDialog::enterEvent(QEvent*) { }

void QNinePointsImageDialog::leaveEvent(QEvent*) { }
