#pragma once

#include "DialogKeys.h"
#include "QBaseDrawWidget.h"

#include <QDialog>

// A frameless top-level dialog of the kit; the concrete dialog sets the window flags and translucency.
class QYWDialog : public QDialog, public QBaseDrawWidget
{
    Q_OBJECT

public:
    explicit QYWDialog(QWidget* parent = nullptr);
    ~QYWDialog() override;

    // Enter presses ok and Escape cancel (DialogKeys).
    void setDialogButtons(QPushButton* ok, QAbstractButton* cancel);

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
    void keyPressEvent(QKeyEvent* event) override;

private:
    DialogKeys m_keys;
};
