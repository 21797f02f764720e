#pragma once

#include "QSkinBackground.h"
#include "rectSize.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

class Ui_QYWMessageDlg;

// An image-skinned message box: title, message, an optional icon and one or two image buttons whose
// captions and results follow the style word. It ends with 0x400 (OK), 0x4000 (Yes), 0x10000 (No) or
// 0x400000 (Cancel, Restart Later, the close button).
class QYWMessageDlg : public QDialog
{
    Q_OBJECT

public:
    enum Style : unsigned int
    {
        ShowIcon = 0x002,
        IconWarning = 0x010,
        IconSuccess = 0x020,
        IconError = 0x030,
        IconMask = 0x030,
        OkStop = 0x100,
        Restart = 0x200,
        YesNo = 0x400,
    };
    enum Result
    {
        ResultOk = 0x400,
        ResultYes = 0x4000,
        ResultNo = 0x10000,
        ResultCancel = 0x400000,
    };

    explicit QYWMessageDlg(QWidget* parent = nullptr);
    ~QYWMessageDlg() override;

    void SetTitle(const QString& title) { m_title = title; }
    void SetMessage(const QString& message) { m_message = message; }
    void SetMessageStyle(unsigned int style) { m_style = style; }
    void setMovePos(int x, int y) { m_movePos = QPoint(x, y); }
    // Ratio 2, corners a third of the logical size; false for an unreadable file, which changes nothing.
    bool setBackgroundImage(const QString& path);
    void setGridViewInfo(rectSize topLeft, rectSize topRight, rectSize bottomLeft, rectSize bottomRight);
    void InitConnects();
    QRect messageRect() const { return m_messageRect; }

public slots:
    void OnBtnOk();
    void OnBtnCancel();

protected:
    // Fits the opaque frame (OpaqueSkinFrame) on show and resize.
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitMessageRect();
    void InitButton();
    void InitIcon();
    void SetButtonPos();
    bool twoButtons() const;

    Ui_QYWMessageDlg* ui;
    QPoint m_pressOffset;
    QString m_title;
    QString m_message;
    QRect m_titleRect;
    QRect m_messageRect;
    QRect m_windowRect;
    QFont m_titleFont;
    QFont m_messageFont;
    QPixmap* m_titleIcon = nullptr;
    QPixmap* m_icon = nullptr;
    QSkinBackground m_background;
    QPoint m_movePos { -1, -1 };
    QRect m_defaultRect;
    unsigned int m_style = 0;
};
