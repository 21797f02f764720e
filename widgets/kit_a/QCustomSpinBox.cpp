/*
 * Keeps one integer, m_value, in step with the text of a borderless line edit: typing, the arrows,
 * setValue and setRange all end in SetEditText, which writes both. Typed numbers and setValue pass
 * through clamped first, while the arrow slots check the limits themselves. Call setRange before
 * setValue, since a new range puts the value back to its minimum.
 */
#include "QCustomSpinBox.h"

#include "FocusMark.h"
#include "PointSizeRule.h"
#include "QCustomSpinButton.h"

#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QRegExp>
#include <QRegExpValidator>
#include <QtGlobal>

#include <limits>

QCustomSpinBox::QCustomSpinBox(QWidget* parent)
    : QCustomImageWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit {background-color:transparent;border:none}"));
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    applyTextColour(m_normalColour);
    QFont font = m_edit->font();
    font.setFamily(QStringLiteral("helvetica neue"));
    PointSizeRule::setPixelSizeForPoints(font, 12);
    m_edit->setFont(font);
    m_edit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^[0-9]*[1-9][0-9]*$"), Qt::CaseSensitive), m_edit));
    connect(m_edit, &QLineEdit::textEdited, this, &QCustomSpinBox::editTextChange);
    SetEditText(0);
    m_up = new QCustomSpinButton(this);
    m_down = new QCustomSpinButton(this);
    m_up->setFocusPolicy(Qt::NoFocus);
    m_down->setFocusPolicy(Qt::NoFocus);
    connect(m_up, &QCustomSpinButton::clicked, this, &QCustomSpinBox::OnBtnUp);
    connect(m_down, &QCustomSpinButton::clicked, this, &QCustomSpinBox::OnBtnDown);
    FocusMark::follow(this, m_edit);
    layoutChildren();
}

// Works in long long so that neither a huge typed number nor m_maximum - 1 overflows before the
// cut. With the range 0 to 100, 250 becomes 99; with 5 and 5 the top is lifted to 5, so qBound
// never gets a top below its bottom.
int QCustomSpinBox::clamped(long long value) const
{
    // The maximum is exclusive; an empty range holds only its minimum.
    const long long top = qMax<long long>(m_minimum, static_cast<long long>(m_maximum) - 1);
    return int(qBound<long long>(m_minimum, value, top));
}

// Stores the value unchecked, so callers must bring it into the range. setText does not raise
// textEdited, so this rewrite does not come back into editTextChange.
void QCustomSpinBox::SetEditText(int value)
{
    m_value = value;
    m_edit->setText(QString::number(value));
}

void QCustomSpinBox::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    SetEditText(minimum);
}

void QCustomSpinBox::setValue(int value)
{
    SetEditText(clamped(value));
}

void QCustomSpinBox::setEditColor(const QColor& normal, const QColor& disabled)
{
    m_normalColour = normal;
    m_disabledColour = disabled;
    // Shown at once, not only from the next enabled change.
    applyTextColour(isEnabled() ? normal : disabled);
}

void QCustomSpinBox::setUpAndDownBtnImage(const QString& up, const QString& down)
{
    m_up->setBtnImageForRect(up, QRect());
    m_down->setBtnImageForRect(down, QRect());
    m_up->show();
    m_down->show();
    layoutChildren();
}

void QCustomSpinBox::OnBtnUp()
{
    // Widened before the addition because m_value may be the largest int. With a maximum of 100,
    // 98 steps to 99 and 99 stays.
    if (static_cast<long long>(m_value) + 1 < m_maximum)
        SetEditText(m_value + 1);
}

void QCustomSpinBox::OnBtnDown()
{
    if (m_value > m_minimum)
        SetEditText(m_value - 1);
}

// Runs on each edit by the user and rewrites the field at once: with the range 10 to 100 a typed 5
// turns into 10 before a second digit can follow.
void QCustomSpinBox::editTextChange(const QString& text)
{
    // An emptied field reads as 0, brought into the range.
    if (text.isEmpty()) {
        SetEditText(clamped(0));
        return;
    }
    bool ok = false;
    const long long typed = text.toLongLong(&ok);
    // The validator lets only digits through, so a number that does not fit is simply too large.
    SetEditText(clamped(ok ? typed : std::numeric_limits<long long>::max()));
}

void QCustomSpinBox::resizeEvent(QResizeEvent* event)
{
    QCustomImageWidget::resizeEvent(event);
    layoutChildren();
}

void QCustomSpinBox::layoutChildren()
{
    const int w = width();
    // At a width of 100 the editor covers x 3 to 75 and both arrows start at 84.
    m_edit->setGeometry(3, 0, w - 27, height());
    m_up->move(w - 16, 0);
    m_down->move(w - 16, 11);
}

void QCustomSpinBox::applyTextColour(const QColor& colour)
{
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::All, QPalette::Text, colour);
    m_edit->setPalette(palette);
}

void QCustomSpinBox::changeEvent(QEvent* event)
{
    // Qt sends this event after the state has flipped, so isEnabled() already gives the new one.
    if (event->type() == QEvent::EnabledChange)
        applyTextColour(isEnabled() ? m_normalColour : m_disabledColour);
    QCustomImageWidget::changeEvent(event);
}
