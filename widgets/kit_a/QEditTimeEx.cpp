#include "QEditTimeEx.h"

#include "QTimeText.h"

#include <QDebug>

QEditTimeEx::QEditTimeEx(QWidget* parent)
    : QYWTimeEdit(parent)
{
    setTextMargins(3, 0, 0, 0);
    connect(this, &QYWDateTimeEdit::emitTimeEdited, this, &QEditTimeEx::onTextEdited);
}

void QEditTimeEx::setCurrentTime(unsigned long long microseconds)
{
    m_currentTime = microseconds;
    m_lastTime = QTimeText::IntConvertToTime(microseconds);
    if (m_lastTime.isValid())
        setTime(m_lastTime);
}

unsigned long long QEditTimeEx::timeConvertToInt(const QTime& time) const
{
    return QTimeText::TimeConvertToInt(time);
}

void QEditTimeEx::onTextEdited(const QString& text)
{
    qDebug() << time() << "change---------timeTextEdited" << text;
    const QTime typed = QTimeText::parse(text);
    if (!typed.isValid())
        return;
    m_lastTime = QTimeText::clamp(typed, minimumTime(), maximumTime());
    emit emitTextEdited(QTimeText::TimeConvertToInt(m_lastTime));
}
