#pragma once

#include "QYWDialog.h"

class QTimer;
class Ui_QMessageOpacityForm;

// A one-line note that stays opaque for a second, fades in 0.1 steps every 50 ms and hides itself;
// the mouse over it holds it opaque. The owner places and shows it after startOpacity().
class QMessageOpacityForm : public QYWDialog
{
    Q_OBJECT

public:
    explicit QMessageOpacityForm(QWidget* parent = nullptr);
    ~QMessageOpacityForm() override;

    void startOpacity();
    void setMessageText(const QString& text);
    void setMessageText(const QString& text, int x, int y);
    void setShowlink(int x, int y, bool show);
    void setCheckShow(bool show);
    void setIsOpacity(bool hold);
    void setXmlSetting() {}

    static constexpr int kHoldMs = 1000;
    static constexpr int kFadeStepMs = 50;

signals:
    void NoShowMsgDlg();

public slots:
    void onTimer();
    void onClose();
    void openUrl(const QString& link);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initControls();

    Ui_QMessageOpacityForm* ui;
    QTimer* m_timer = nullptr;
    bool m_holdOnHover = true;
};
