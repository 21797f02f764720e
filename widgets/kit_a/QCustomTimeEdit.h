#pragma once

#include "QCustomImageWidget.h"
#include "QTimeEditSession.h"

#include <QColor>
#include <QString>
#include <QTime>

#include <cstdint>

class QTextImageButton;
class QTimeEditEx;

// An image-framed "hh:mm:ss.zzz" editor of media times in microseconds. It asks its owner for a time
// with emitTimeChange and shows a new time only when the owner answers with setCurrentTime. Typing is
// never held to the range: each keystroke that leaves a time inside the range asks for it, any other text
// asks nothing, and editing's end (Enter, the focus leaving) shows the time the owner keeps (see
// QTimeEditSession). A step, by an arrow button, the arrow or page keys or the wheel, asks once for the
// time it landed on, a clock's step in the section under the cursor held to the range, and the field
// shows the owner's answer. The inner Qt editor holds one day: times of 24 h or more are kept as
// microseconds but not shown, and the range ends at 23:59:59.999.
class QCustomTimeEdit : public QCustomImageWidget
{
    Q_OBJECT

public:
    explicit QCustomTimeEdit(QWidget* parent = nullptr);

    void setUpAndDownBtnImage(const QString& up, const QString& down);
    void setEditColor(const QColor& normal, const QColor& disabled);
    void setTimeRange(unsigned long long minimum, unsigned long long maximum);
    void clearRange();
    // The range as the editor holds it, in whole milliseconds.
    QTime minimumTime() const;
    QTime maximumTime() const;
    void setCurrentTime(unsigned long long microseconds);
    // The owner's answer that it does not take the time asked for (see QTimeEditSession::refuse).
    void refuseTime() { m_session.refuse(); }
    unsigned long long getCurrentTime() const { return m_session.current(); }
    void setTimeEidtTextColor(const QColor&) { }

    static QTime IntConvertToTime(unsigned long long microseconds);
    static unsigned long long TimeConvertToInt(const QTime& time);

    // For owners that lay out or test the editor.
    QTimeEditEx* editor() const { return m_edit; }
    QTextImageButton* upButton() const { return m_up; }
    QTextImageButton* downButton() const { return m_down; }
    QTime lastTime() const { return m_session.last(); }

signals:
    void emitTimeChange(uint64_t microseconds);

public slots:
    void OnBtnUp();
    void OnBtnDown();
    void onTimeChanged(const QTime&) { }
    void timeTextEdited(const QString& text);
    void timeEditingFinished();
    void timeTextChanged(const QString&) { }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutChildren();
    void applyTextColour(const QColor& colour);
    void askForStep(const char* road);

    QTimeEditEx* m_edit = nullptr;
    QTextImageButton* m_up = nullptr;
    QTextImageButton* m_down = nullptr;
    QColor m_normalColour { 69, 69, 69 };
    QColor m_disabledColour { 98, 120, 120 };
    QTimeEditSession m_session;
};
