#pragma once

#include <QWidget>

class Ui_QCommonButtonForm;

// The "Reset" / "Apply to all" strip at the right edge of the edit panels: it only turns its two clicks
// into signals, which each panel connects to its reset slot and relays to the edit window.
class QCommonButtonForm : public QWidget
{
    Q_OBJECT

public:
    explicit QCommonButtonForm(QWidget* parent = nullptr);
    ~QCommonButtonForm() override;

signals:
    void emitReset();
    void emitApplyToAll();

protected:
    // Transparent: the panel's column shows through.
    void paintEvent(QPaintEvent* event) override;
    // Centres the pair, "Reset" above "Apply to all", 10 pixels apart.
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initControls();

    Ui_QCommonButtonForm* ui;
};
