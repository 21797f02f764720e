#pragma once

#include <QColor>
#include <QWidget>

// A clickable tile with a mouse state (normal, hover, selected) and one fill colour per state. A press
// selects it and reports the press by its modifiers; Ctrl (the Command key's part) toggles the selected
// look alone.
class QBaseItem : public QWidget
{
    Q_OBJECT

public:
    enum QMouseState
    {
        Normal = 0,
        Hover = 1,
        Selected = 2,
    };

    explicit QBaseItem(QWidget* parent = nullptr);

    // Normal, hover, selected and any other state.
    void setBackgroundColor(const QColor& normal, const QColor& hover, const QColor& selected, const QColor& other);
    void setBackgroundColor(const QColor& color);
    virtual void setMouseState(QMouseState state);
    QMouseState getMouseState() const { return m_state; }
    QColor stateColor(int state) const;

signals:
    void emitMousePress();
    void emitMouseShiftPress();
    void emitMouseCtrlPress();
    void emitShowTreeMenu();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Swallowed: a double click is two presses already.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QMouseState m_state = Normal;
    QColor m_colors[4];
};
