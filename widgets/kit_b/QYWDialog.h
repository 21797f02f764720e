#pragma once

#include "QBaseDrawWidget.h"

#include <QDialog>

// A frameless top-level dialog of the kit; the concrete dialog sets the window flags and translucency.
class QYWDialog : public QDialog, public QBaseDrawWidget
{
    Q_OBJECT

public:
    explicit QYWDialog(QWidget* parent = nullptr);
    ~QYWDialog() override;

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
