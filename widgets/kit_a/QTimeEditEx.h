#pragma once

#include "QTimeStepper.h"

#include <QString>
#include <QTime>
#include <QTimeEdit>

class QLineEdit;

// The Qt time editor inside the kit's time editor: relays its line edit's typing and reports each step
// once it has landed (QTimeStepper): emitStepUp or emitStepDown follows, once per step whatever its size
// (Page Up and Page Down take ten, the wheel ten with Ctrl).
class QTimeEditEx : public QTimeEdit
{
    Q_OBJECT

public:
    explicit QTimeEditEx(QWidget* parent = nullptr);

    QLineEdit* getLindEdit() const { return lineEdit(); }

    // The times a step may reach; an invalid bound does not limit.
    void setLimits(const QTime& minimum, const QTime& maximum) { m_steps.setLimits(minimum, maximum); }
    // In microseconds, the day's last millisecond for a bound past it.
    void setTimeRange(unsigned long long minimum, unsigned long long maximum)
    {
        m_steps.setLimits(minimum, maximum);
    }
    QTime lowLimit() const { return m_steps.low(); }
    QTime highLimit() const { return m_steps.high(); }

    void stepBy(int steps) override;

signals:
    void emitTextEdited(const QString& text);
    void emitTextChanged(const QString& text);
    void emitTextFinish();
    void emitStepUp();
    void emitStepDown();

public slots:
    void stepUp();
    void stepDown();

protected:
    StepEnabled stepEnabled() const override { return m_steps.enabled(); }
    void wheelEvent(QWheelEvent* event) override;

private:
    QTimeStepper m_steps;
};
