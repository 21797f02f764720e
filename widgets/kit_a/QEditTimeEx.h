#pragma once

#include "QYWTimeEdit.h"

#include <QString>
#include <QTime>

// A light microsecond time editor on kit B's time editor: typing and steps are reported as microseconds
// (a text that is no valid time is refused, a valid one clamped to the range); the shown time changes
// through setCurrentTime. Like the framed editor it holds one day.
class QEditTimeEx : public QYWTimeEdit
{
    Q_OBJECT

public:
    explicit QEditTimeEx(QWidget* parent = nullptr);

    void setCurrentTime(unsigned long long microseconds);
    unsigned long long getCurrentTime() const { return m_currentTime; }
    unsigned long long timeConvertToInt(const QTime& time) const;
    QTime lastTime() const { return m_lastTime; }

signals:
    void emitTextEdited(unsigned long long microseconds);

public slots:
    void onTextEdited(const QString& text);

private:
    unsigned long long m_currentTime = 0;
    QTime m_lastTime { 0, 0, 0, 0 };
};
