/*
 * Frames a QTimeEditEx and passes what the user types or steps to the owner as requests. Typing,
 * the end of editing and steps each go to m_session, which gets a callback that emits
 * emitTimeChange; the owner's answer comes back through setCurrentTime, which writes the editor.
 * The arrow buttons exist only after setUpAndDownBtnImage, so the layout copes with both cases.
 * Setting the time from code raises no request, because timeChanged leads to an empty slot.
 */
#include "QCustomTimeEdit.h"

#include "FocusMark.h"
#include "QTextImageButton.h"
#include "QTimeEditEx.h"
#include "QTimeText.h"

#include <QDebug>
#include <QEvent>
#include <QLineEdit>
#include <QMetaType>
#include <QPalette>

QCustomTimeEdit::QCustomTimeEdit(QWidget* parent)
    : QCustomImageWidget(parent)
{
    // Queued connections look argument types up by name, so emitTimeChange could not cross threads
    // without this registration.
    qRegisterMetaType<uint64_t>("uint64_t");
    m_edit = new QTimeEditEx(this);
    m_edit->setStyleSheet(QStringLiteral(
        "QTimeEdit{background:transparent;border:none;padding:1 -15 1 1;}"
        "QTimeEdit::up-button {background:transparent;border:0px solid red;margin-bottom:0px sloid blue;"
        "height:0px;}"
        "QTimeEdit::down-button {background:transparent;border:0px solid red;width: 0px;height:0px;}"));
    m_edit->setDisplayFormat(QStringLiteral("hh:mm:ss.zzz"));
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    QFont font = m_edit->font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    m_edit->setFont(font);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, QColor(159, 147, 147));
    palette.setColor(QPalette::All, QPalette::Text, QColor(228, 228, 228));
    m_edit->setPalette(palette);
    connect(m_edit, &QTimeEdit::timeChanged, this, &QCustomTimeEdit::onTimeChanged);
    connect(m_edit, &QTimeEditEx::emitStepUp, this, &QCustomTimeEdit::OnBtnUp);
    connect(m_edit, &QTimeEditEx::emitStepDown, this, &QCustomTimeEdit::OnBtnDown);
    // textEdited fires for the user's typing only, so text written by setTime does not count as
    // typed.
    connect(m_edit->getLindEdit(), &QLineEdit::textEdited, this, &QCustomTimeEdit::timeTextEdited);
    connect(m_edit->getLindEdit(), &QLineEdit::editingFinished, this, &QCustomTimeEdit::timeEditingFinished);
    // The line edit says nothing on Enter (the spin box takes the key), nor when the focus leaves a text
    // that does not read as a time: the spin box's own signal ends editing in every case.
    connect(m_edit, &QAbstractSpinBox::editingFinished, this, &QCustomTimeEdit::timeEditingFinished);
    m_edit->show();
    FocusMark::follow(this, m_edit);
    layoutChildren();
}

QTime QCustomTimeEdit::IntConvertToTime(unsigned long long microseconds)
{
    return QTimeText::IntConvertToTime(microseconds);
}

unsigned long long QCustomTimeEdit::TimeConvertToInt(const QTime& time)
{
    return QTimeText::TimeConvertToInt(time);
}

void QCustomTimeEdit::setUpAndDownBtnImage(const QString& up, const QString& down)
{
    // The buttons are made and connected once; a later call only swaps the images. Connecting
    // again would make one click step twice.
    if (!m_up) {
        m_up = new QTextImageButton(this);
        m_down = new QTextImageButton(this);
        // The arrows must not take the focus: the editor's current section is what they step.
        m_up->setFocusPolicy(Qt::NoFocus);
        m_down->setFocusPolicy(Qt::NoFocus);
        // A click goes to the editor's own step, not to OnBtnUp, which moves nothing and only
        // reads where the editor stands.
        connect(m_up, &QTextImageButton::clicked, m_edit, &QTimeEditEx::stepUp);
        connect(m_down, &QTextImageButton::clicked, m_edit, &QTimeEditEx::stepDown);
    }
    m_up->setBtnImageForRect(up, QRect());
    m_down->setBtnImageForRect(down, QRect());
    m_up->show();
    m_down->show();
    // Runs last, as the layout reads the button widths and the editor has to give up room for
    // them.
    layoutChildren();
}

void QCustomTimeEdit::setEditColor(const QColor& normal, const QColor& disabled)
{
    m_normalColour = normal;
    m_disabledColour = disabled;
    QPalette palette = m_edit->palette();
    // All groups get the normal colour first and the disabled group is then overwritten; the other
    // way round the disabled colour would be lost.
    palette.setColor(QPalette::All, QPalette::WindowText, normal);
    palette.setColor(QPalette::All, QPalette::Text, normal);
    // The line edit keeps this palette of its own: its disabled group must fade as the editor does.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    m_edit->setPalette(palette);
    m_edit->getLindEdit()->setPalette(palette);
}

void QCustomTimeEdit::setTimeRange(unsigned long long minimum, unsigned long long maximum)
{
    m_edit->setTimeRange(minimum, maximum);
}

void QCustomTimeEdit::clearRange()
{
    // The widest range a QTime can hold, which is one day to the last millisecond.
    m_edit->setLimits(QTime(0, 0), QTime(23, 59, 59, 999));
}

QTime QCustomTimeEdit::minimumTime() const
{
    return m_edit->lowLimit();
}

QTime QCustomTimeEdit::maximumTime() const
{
    return m_edit->highLimit();
}

// Takes the owner's answer. 86,400,000,000 microseconds is 24 h, the first value that is kept but
// not shown.
void QCustomTimeEdit::setCurrentTime(unsigned long long microseconds)
{
    // An invalid time (24 h or more) leaves the display as it is.
    if (m_session.keep(microseconds))
        m_edit->setTime(m_session.last());
}

void QCustomTimeEdit::timeTextEdited(const QString& text)
{
    // The limits are read afresh on each keystroke, so a range changed during typing counts at
    // once. A directly connected owner may answer inside the emit, so setCurrentTime can run
    // before this call returns.
    m_session.type(
        text, minimumTime(), maximumTime(), [this](unsigned long long t) { emit emitTimeChange(t); });
}

void QCustomTimeEdit::timeEditingFinished()
{
    // An invalid result means there is no time to put back. The texts are compared, not the times,
    // so a half-typed field is rewritten while one that already reads right is left alone.
    const QTime kept = m_session.end([this](unsigned long long t) { emit emitTimeChange(t); });
    if (kept.isValid() && m_edit->text() != kept.toString(m_edit->displayFormat()))
        m_edit->setTime(kept);
}

void QCustomTimeEdit::OnBtnUp()
{
    askForStep("OnBtnUp---------");
}

void QCustomTimeEdit::OnBtnDown()
{
    askForStep("OnBtnDown---------");
}

// Shared end of both step slots; road is only a label for the log line. The time is read before
// the request goes out, because the owner's answer may change the editor during the emit.
void QCustomTimeEdit::askForStep(const char* road)
{
    // The editor has stepped already (carried, held to the range); the owner's answer shows at once.
    const QTime landed = m_edit->time();
    qDebug() << m_session.last() << road << landed << m_edit->currentSection() << "+++++++++++"
             << minimumTime() << maximumTime();
    m_session.step(landed, [this](unsigned long long t) { emit emitTimeChange(t); });
}

void QCustomTimeEdit::resizeEvent(QResizeEvent* event)
{
    QCustomImageWidget::resizeEvent(event);
    layoutChildren();
}

void QCustomTimeEdit::layoutChildren()
{
    const int w = width();
    // The reserve includes the editor's left inset of 5, so the editor ends where the arrows
    // begin: at width 120 with 16 px arrows it is 99 wide, covers x 5 to 103, and the arrows start
    // at 104. Without arrows the 10 leaves 5 px on each side.
    const int reserve = m_up ? m_up->width() + 5 : 10;
    m_edit->setGeometry(5, 2, w - reserve, height() - 4);
    if (m_up) {
        m_up->move(w - m_up->width(), 0);
        m_down->move(w - m_down->width(), 12);
    }
}

void QCustomTimeEdit::applyTextColour(const QColor& colour)
{
    QPalette palette;
    palette.setColor(QPalette::All, QPalette::Text, colour);
    m_edit->setPalette(palette);
}

void QCustomTimeEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        applyTextColour(isEnabled() ? m_normalColour : m_disabledColour);
    QCustomImageWidget::changeEvent(event);
}
