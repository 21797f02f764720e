#pragma once

#include "QBaseDrawWidget.h"

#include <QWidget>

// An embedded skinned frame: never moved or resized by the mouse, swallows its double clicks.
class QYWWidget : public QWidget, public QBaseDrawWidget
{
    Q_OBJECT

public:
    explicit QYWWidget(QWidget* parent = nullptr);
    ~QYWWidget() override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
