#pragma once

#include <QString>
#include <QTime>
#include <QTimeEdit>

class QLineEdit;

// The Qt time editor inside the kit's time editor: relays its line edit's typing and reports each step
// once it has landed. Every road of a step ends in stepBy: the arrow buttons (stepUp, stepDown), the
// arrow keys, Page Up and Page Down (ten steps), the wheel (ten with Ctrl), which first puts the cursor
// on the section under the pointer. A step moves the time shown by units of the section under the
// cursor, carrying into the next section as a clock does, and stops at the limits; emitStepUp or
// emitStepDown follows, once per step whatever its size.
// Its limits are its own, not the toolkit's range: the toolkit refuses a keystroke that leaves a section
// out of its range (typing 00:00:15 over 00:01:00 above a minimum of 5 s passes through 00:00:00), so the
// toolkit's range spans the day and the limits hold only the steps.
class QTimeEditEx : public QTimeEdit
{
    Q_OBJECT

public:
    explicit QTimeEditEx(QWidget* parent = nullptr);

    QLineEdit* getLindEdit() const { return lineEdit(); }

    // The times a step may reach; an invalid bound does not limit.
    void setLimits(const QTime& minimum, const QTime& maximum);
    QTime lowLimit() const { return m_low; }
    QTime highLimit() const { return m_high; }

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
    StepEnabled stepEnabled() const override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QTime m_low;
    QTime m_high;
};
