#pragma once

#include "QYWBaseButtonDraw.h"

#include <QPushButton>

// The kit's image push button. Its press, drag and release signals carry the x of the last left press
// inside the button, which is what draggable thumbs are built from.
class QYWBaseButton : public QPushButton, public QYWBaseButtonDraw
{
    Q_OBJECT

public:
    explicit QYWBaseButton(QWidget* parent = nullptr);
    ~QYWBaseButton() override;

    void seedClick();

signals:
    void mouseMove(QMouseEvent* event, int mouseMapValue);
    void mouseDown(QMouseEvent* event, int mouseMapValue);
    void mouseRelease(QMouseEvent* event, int mouseMapValue);
    void mouseEnter(QEvent* event);
    void mouseLeave(QEvent* event);

public slots:
    void addItemCount();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
};
