/*
 * Wraps a date-time editor in a skin and hands the arrow buttons to m_arrows. A held arrow reaches
 * the value through the timer: tick turns a timer event into a direction, stepUp or stepDown
 * follows, and the toolkit routes that to the virtual stepBy, which changes the value and reports
 * the new text. Typed changes take a separate path, straight from the inner line edit to the same
 * signal.
 */
#include "QYWDateTimeEdit.h"

#include <QLineEdit>
#include <QTimerEvent>

QYWDateTimeEdit::QYWDateTimeEdit(QWidget* parent)
    : QDateTimeEdit(parent)
    , QYWBaseRectImageDraw(this)
{
    init();
}

QYWDateTimeEdit::QYWDateTimeEdit(const QVariant& value, QVariant::Type type, QWidget* parent)
    : QDateTimeEdit(value, type, parent)
    , QYWBaseRectImageDraw(this)
{
    init();
}

QYWDateTimeEdit::~QYWDateTimeEdit() = default;

void QYWDateTimeEdit::init()
{
    setAcceptDrops(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // textEdited fires for typing but not for text set by the program, so steps do not show up
    // here and stepBy has to emit by itself. The connection belongs to the present line edit; one
    // put in later would need its own.
    connect(lineEdit(), SIGNAL(textEdited(QString)), this, SIGNAL(emitTimeEdited(QString)));
}

bool QYWDateTimeEdit::setBackgroundImage(const QString& path)
{
    if (!QYWBaseRectImageDraw::setBackgroundImage(path))
        return false;
    // Replaces any style sheet set on the widget before. When the image fails to load, the old
    // sheet stays and the edit keeps its normal look.
    setStyleSheet(QStringLiteral("QDateTimeEdit {background-color:transparent;border:none}"));
    return true;
}

bool QYWDateTimeEdit::setUpAndDownBtnImage(const QString& up, const QString& down, bool imageSizeLayout)
{
    return m_arrows.setImages(this, up, down, imageSizeLayout);
}

void QYWDateTimeEdit::setBtnMargins(int left, int top, int right, int bottom)
{
    m_arrows.setMargins(this, left, top, right, bottom);
}

void QYWDateTimeEdit::setBtnMargins(const QMargins& m)
{
    setBtnMargins(m.left(), m.top(), m.right(), m.bottom());
}

QMargins QYWDateTimeEdit::btnMargins() const
{
    return m_arrows.margins();
}

void QYWDateTimeEdit::setTextMargins(int left, int top, int right, int bottom)
{
    lineEdit()->setTextMargins(left, top, right, bottom);
}

void QYWDateTimeEdit::setTextMargins(const QMargins& m)
{
    setTextMargins(m.left(), m.top(), m.right(), m.bottom());
}

QYWBaseButton* QYWDateTimeEdit::upButton() const
{
    return m_arrows.up();
}

QYWBaseButton* QYWDateTimeEdit::downButton() const
{
    return m_arrows.down();
}

int QYWDateTimeEdit::repeatTimerId() const
{
    return m_arrows.timerId();
}

void QYWDateTimeEdit::stepBy(int steps)
{
    QDateTimeEdit::stepBy(steps);
    emit emitTimeEdited(text());
}

// QAbstractSpinBox::stepUp calls stepBy(1), so the override above runs and the signal goes out
// once per step.
void QYWDateTimeEdit::stepUp()
{
    QAbstractSpinBox::stepUp();
}

void QYWDateTimeEdit::stepDown()
{
    QAbstractSpinBox::stepDown();
}

void QYWDateTimeEdit::pressBtn()
{
    // sender() names the pressed button only while a signal is being delivered to this slot; a
    // direct call would pass null.
    m_arrows.press(this, sender());
}

void QYWDateTimeEdit::releseBtn()
{
    m_arrows.release(this);
}

void QYWDateTimeEdit::timerEvent(QTimerEvent* event)
{
    // The toolkit runs timers of its own on this widget, so it gets the event first; tick
    // returning 0 means no step is due.
    QDateTimeEdit::timerEvent(event);
    const int step = m_arrows.tick(event->timerId());
    if (step > 0)
        stepUp();
    else if (step < 0)
        stepDown();
}

void QYWDateTimeEdit::paintEvent(QPaintEvent* event)
{
    QYWBaseRectImageDraw::paintEvent(event);
    // With arrow buttons in place the toolkit's frame and native arrows are left out. The text
    // still appears, because the inner line edit is a child widget that paints itself.
    if (!m_arrows.up())
        QDateTimeEdit::paintEvent(event);
}

void QYWDateTimeEdit::showEvent(QShowEvent* event)
{
    QDateTimeEdit::showEvent(event);
    m_arrows.place(this);
}

void QYWDateTimeEdit::resizeEvent(QResizeEvent* event)
{
    QDateTimeEdit::resizeEvent(event);
    m_arrows.place(this);
}
