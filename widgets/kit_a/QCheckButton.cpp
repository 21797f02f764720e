#include "QCheckButton.h"

#include "FocusMark.h"
#include "QSkinImage.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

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

void QCheckButton::setButtonType(bool radio)
{
    m_radio = radio;
    if (m_radio)
        updateSetStop();
}

void QCheckButton::setChecked(bool checked)
{
    m_checkState = checked ? Qt::Checked : Qt::Unchecked;
    if (m_radio)
        updateSetStop();
    update();
}

void QCheckButton::press()
{
    if (m_radio)
        m_checkState = Qt::Checked;
    else
        m_checkState = m_checkState == Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
    if (m_radio)
        updateSetStop();
    update();
    emit clicked();
}

QList<QCheckButton*> QCheckButton::radioSet() const
{
    QList<QCheckButton*> set;
    if (!parentWidget())
        return set;
    for (QCheckButton* b :
        parentWidget()->findChildren<QCheckButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->m_radio)
            set << b;
    }
    std::stable_sort(set.begin(), set.end(), [](const QCheckButton* a, const QCheckButton* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return set;
}

void QCheckButton::updateSetStop()
{
    // Set by the checked button however it was checked (a click leaves no focus, so Qt's own rule,
    // which moves the stop with the focus, would leave it on the button focused last). A set whose
    // checked button is greyed keeps a stop on each of the others, or keys could not change it.
    const QList<QCheckButton*> set = radioSet();
    const QCheckButton* stop = nullptr;
    for (const QCheckButton* b : set) {
        if (b->isChecked() && b->isEnabled())
            stop = b;
    }
    for (QCheckButton* b : set)
        b->setFocusPolicy(!stop || b == stop ? Qt::TabFocus : Qt::NoFocus);
}

void QCheckButton::changeEvent(QEvent* event)
{
    QCommonWidget::changeEvent(event);
    if (m_radio && event->type() == QEvent::EnabledChange)
        updateSetStop();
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
    const int key = event->key();
    if (m_radio && event->modifiers() == Qt::NoModifier
        && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)) {
        // As in a group of Qt's radio buttons: the neighbour is checked, as a click does, and focused.
        const QList<QCheckButton*> set = radioSet();
        const int step = key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 1;
        for (int i = set.indexOf(this) + step; i >= 0 && i < set.size(); i += step) {
            QCheckButton* next = set.at(i);
            if (next->isEnabled() && next->isVisible()) {
                next->setFocus(Qt::OtherFocusReason);
                next->press();
                break;
            }
        }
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
