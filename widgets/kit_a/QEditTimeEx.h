#pragma once

#include "QTimeEditSession.h"
#include "QTimeStepper.h"
#include "QYWTimeEdit.h"

#include <QString>
#include <QTime>

// A light microsecond time editor on kit B's time editor, asking its owner as the framed editor does
// (QTimeEditSession): a typed time is asked for when whole and inside the range, never held to it; a
// step (QTimeStepper: an arrow, a key, the wheel) asks once for the time it landed on, held to the range;
// the field shows a new time when the owner answers with setCurrentTime, and editing's end shows the time
// kept. Like the framed editor it holds one day.
class QEditTimeEx : public QYWTimeEdit
{
    Q_OBJECT

public:
    explicit QEditTimeEx(QWidget* parent = nullptr);

    void setCurrentTime(unsigned long long microseconds);
    unsigned long long getCurrentTime() const { return m_session.current(); }
    unsigned long long timeConvertToInt(const QTime& time) const;
    QTime lastTime() const { return m_session.last(); }

    // The range, in microseconds, that typed times are taken in and steps stop at; a longer one ends at
    // the day's last millisecond. The toolkit's own range stays the whole day, since it refuses a
    // keystroke that leaves a section outside it (this hides QDateTimeEdit's range setter).
    void setTimeRange(unsigned long long minimum, unsigned long long maximum)
    {
        m_steps.setLimits(minimum, maximum);
    }
    QTime lowLimit() const { return m_steps.low(); }
    QTime highLimit() const { return m_steps.high(); }

    void stepBy(int steps) override;

signals:
    void emitTextEdited(unsigned long long microseconds);

public slots:
    void onTextEdited(const QString& text);

protected:
    StepEnabled stepEnabled() const override { return m_steps.enabled(); }
    void wheelEvent(QWheelEvent* event) override;

private:
    void editingEnded();

    QTimeEditSession m_session { QTime(0, 0) };
    QTimeStepper m_steps;
};
