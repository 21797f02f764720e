#include "QCheckButton.h"

#include "FocusMark.h"
#include "QSkinImage.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

QCheckButton::QCheckButton(QWidget* parent)
    : QCommonWidget(parent)
{
    // As the kit's push buttons: Tab reaches it (Space then presses it), a click leaves no focus on it.
    setFocusPolicy(Qt::TabFocus);
}

QCheckButton::~QCheckButton()
{
    delete m_checkedImage;
    delete m_uncheckedImage;
}

void QCheckButton::setText(const QString& text)
{
    m_text = text;
    update();
}

bool QCheckButton::setCheckImage(const QString& checkedPath, const QString& uncheckedPath)
{
    const QPixmap checked = QSkinImage::loadPixmap(checkedPath);
    const QPixmap unchecked = QSkinImage::loadPixmap(uncheckedPath);
    if (checked.isNull() || unchecked.isNull())
        return false;
    delete m_checkedImage;
    delete m_uncheckedImage;
    m_checkedImage = new QPixmap(checked);
    m_uncheckedImage = new QPixmap(unchecked);
    m_boxRect.setRight(m_boxRect.left() + checked.width() / 2 - 1);
    m_boxRect.setBottom(m_boxRect.top() + checked.height() / 2 - 1);
    m_textRect = rect();
    m_textRect.setLeft(m_boxRect.width() + 5);
    m_textToEdge = true;
    update();
    return true;
}

bool QCheckButton::setDisabledCheckImage(const QString& checkedPath, const QString& uncheckedPath)
{
    const QPixmap checked = QSkinImage::loadPixmap(checkedPath);
    const QPixmap unchecked = QSkinImage::loadPixmap(uncheckedPath);
    if (checked.isNull() || unchecked.isNull())
        return false;
    m_disabledCheckedImage = checked;
    m_disabledUncheckedImage = unchecked;
    update();
    return true;
}

void QCheckButton::setFont(const QFont& font)
{
    QCommonWidget::setFont(font);
    m_measuringFont = font;
}

void QCheckButton::adjustSize()
{
    if (m_text.isEmpty())
        return;
    const bool wholeWidth = m_textRect.right() == width() - 1;
    resize(m_boxRect.width() + 5 + QFontMetrics(m_measuringFont).horizontalAdvance(m_text), height());
    // A label that reached the right edge keeps reaching it, so the new width is not elided away.
    if (wholeWidth)
        m_textRect.setRight(width() - 1);
}

void QCheckButton::setChecked(bool checked)
{
    m_checkState = checked ? Qt::Checked : Qt::Unchecked;
    update();
}

void QCheckButton::press()
{
    if (m_radio)
        m_checkState = Qt::Checked;
    else
        m_checkState = m_checkState == Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
    update();
    emit clicked();
}

void QCheckButton::mousePressEvent(QMouseEvent* event)
{
    press();
    QWidget::mousePressEvent(event);
}

void QCheckButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            press();
        return;
    }
    QCommonWidget::keyPressEvent(event);
}

void QCheckButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QRect box = m_boxRect;
    if (box.top() < 1)
        box.moveTop((height() - box.height()) / 2);
    const bool checked = m_checkState == Qt::Checked;
    const QPixmap& disabled = checked ? m_disabledCheckedImage : m_disabledUncheckedImage;
    if (!isEnabled() && !disabled.isNull())
        painter.drawPixmap(box, disabled);
    else if (checked && m_checkedImage)
        painter.drawPixmap(box, *m_checkedImage);
    else if (m_checkState == Qt::Unchecked && m_uncheckedImage)
        painter.drawPixmap(box, *m_uncheckedImage);

    if (m_text.isEmpty()) {
        drawFocusMark(painter, box);
        return;
    }
    const QFont saved = painter.font();
    const QFont font = labelFont(saved);
    painter.setFont(font);
    m_measuringFont = font;
    painter.setPen(labelColor());
    if (m_textRect.width() == 0)
        m_textRect.setRight(width() - 1);
    if (m_textRect.height() == 0)
        m_textRect.setBottom(height() - 1);
    const QString shown = painter.fontMetrics().elidedText(m_text, Qt::ElideRight, m_textRect.width());
    const Qt::Alignment align = m_textRect.left() == 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
    const QRect label = painter.boundingRect(m_textRect, int(align), shown);
    painter.drawText(m_textRect, int(align), shown);
    painter.setFont(saved);
    drawFocusMark(painter, box | label);
}

void QCheckButton::drawFocusMark(QPainter& painter, const QRect& content) const
{
    // Around the box and its label, kept inside the button, whose box may start at its very edge.
    if (FocusMark::shown(this))
        FocusMark::draw(painter, QRectF(content.adjusted(-3, -2, 4, 2) & rect()), 4);
}

bool QCheckButton::isLabelElided() const
{
    if (m_text.isEmpty())
        return false;
    // The room the painter gives the label: its rectangle, or up to the right edge while it has no width.
    const int room = m_textRect.width() > 0 ? m_textRect.width() : width() - m_textRect.left();
    return QFontMetrics(labelFont(font())).horizontalAdvance(m_text) > room;
}

void QCheckButton::resizeEvent(QResizeEvent* event)
{
    QCommonWidget::resizeEvent(event);
    // A label that reached the right edge keeps reaching it: a button placed after its pictures were
    // set would otherwise keep the width it had then and cut its label.
    if (m_textToEdge)
        m_textRect.setRight(width() - 1);
}
