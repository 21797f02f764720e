#pragma once

#include <QWidget>

// A list row that keeps a mouse state (normal, under the mouse, selected), paints its background by
// it and turns presses into selection signals.
class CListItemWgt : public QWidget
{
    Q_OBJECT

public:
    enum QConvertMouseState
    {
        MouseNormal = 0,
        MouseOver = 1,
        MouseSelected = 2,
    };

    explicit CListItemWgt(QWidget* parent = nullptr);

    void setMouseState(QConvertMouseState state);
    QConvertMouseState getMouseState() const { return m_mouseState; }

    static QColor backgroundColor(QConvertMouseState state);

signals:
    void emitMousePress();
    void emitMouseShiftPress();
    void emitMouseCtrlPress();
    void emitshowTreeMenu();
    void emitSelectChange(bool selected);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Paints the state's background over the whole row.
    void paintBackground();

private:
    void select();

    QConvertMouseState m_mouseState = MouseNormal;
};
