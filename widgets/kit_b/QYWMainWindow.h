/*
 * Declares a main window whose events are shared between the toolkit and a drawing base.
 * QMainWindow has to stay the first base class, because the meta-object compiler expects the
 * QObject side of a multiple inheritance to come first.
 */
#pragma once

#include "QBaseDrawWidget.h"

#include <QMainWindow>

// A frameless main window of the kit.
class QYWMainWindow : public QMainWindow, public QBaseDrawWidget
{
    Q_OBJECT

public:
    explicit QYWMainWindow(QWidget* parent = nullptr);
    ~QYWMainWindow() override;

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
