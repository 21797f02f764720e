#pragma once

#include "QYWLineEdit.h"

class QFocusEvent;
class QHideEvent;
class QKeyEvent;
class QWheelEvent;

// The kit's number box: a whole number in a range, typed as digits or stepped (Up and Down one step, Page
// Up and Page Down a page, the wheel a step a notch). Every change the user makes is one request,
// sendValue, held to the range; the box shows the value its owner keeps (setValue). While the user types,
// the typed text stays in view until the edit ends (Enter, the focus leaving, or the box going out of sight
// with its tab or window); then the box shows what
// the owner kept of it. A typed number is asked for as soon as it is in the range; one above the range
// shows as the maximum at once and asks for it (more digits cannot bring it back); one below waits, since
// the next digit may bring it in, and is raised to the minimum and asked for when the edit ends. A press
// of the mouse anywhere else in the box's window ends the edit before the press arrives, so a button that
// takes no focus (OK, "Apply to all") reads the typed value, not the one before it. An emptied box shows 0,
// and zeros before a digit are dropped.
class QYWNumberEdit : public QYWLineEdit
{
    Q_OBJECT

public:
    explicit QYWNumberEdit(QWidget* parent = nullptr);
    ~QYWNumberEdit() override;

    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    // Steps of Page Up and Page Down; 10 unless set.
    void setPageStep(int steps);
    int pageStep() const { return m_pageStep; }

    // The value the owner keeps.
    void setValue(int value);
    int value() const { return m_value; }
    // Whether the text in view is the user's typing, not yet ended.
    bool isTyping() const { return m_typing; }

    // Asks for the value moved by whole steps (negative: down), held to the range: the number typed so far
    // when the user is typing, else the kept value. Ends the typing.
    void stepBy(int steps);

signals:
    void sendValue(int value);
    // The user's typing ends (Enter, the focus leaves, the box is hidden), before the box shows the kept value: an owner
    // that holds typed values back takes them now.
    void sendTypingEnded();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // While the user types: the presses of the mouse in the rest of the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setTyping(bool typing);
    void typed(const QString& text);
    void endTyping();
    void showValue();
    int held(long long value) const;
    // Emits the request; a setValue while it runs is the owner's answer to it.
    void request(int value);
    // A typed value, asked for unless it was the last asked for.
    void askTyped(int value);

    int m_minimum = 0;
    int m_maximum = 99;
    int m_pageStep = 10;
    int m_value = 0;
    bool m_typing = false;
    // The value last asked for in this typing (the kept one before the first): a digit that changes
    // nothing asks nothing.
    int m_asked = 0;
    bool m_answering = false;
    int m_wheelRest = 0;
};
