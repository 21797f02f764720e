#pragma once

#include "QYWDialog.h"
#include "QYWMessageBoxOption.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

class QFontMetrics;

class QYWBaseButton;

// The application's modal message box: a frameless skinned dialog with an optional icon, a message
// wrapped to at most 500 pixels per line, one or two push buttons and a close button. It returns the
// code of the button that closed it.
class QYWMessageBox : public QYWDialog
{
    Q_OBJECT

public:
    enum Icon
    {
        IconNone = 0,
        IconWarning = 1,
        IconSuccess = 3,
        IconError = 4,
        IconHelp = 5,
    };
    enum ButtonStyle
    {
        ButtonsNone = 0,
        ButtonsOk = 1,
        ButtonsCancel = 2,
        ButtonsYesNo = 4,
    };
    // Result codes, equal to the QMessageBox::StandardButton values of the same names.
    enum Result
    {
        ResultOk = 0x400,
        ResultYes = 0x4000,
        ResultNo = 0x10000,
        ResultClose = 0x200000,
        ResultCancel = 0x400000,
    };

    using OptionCallback = void (*)(QYWMessageBoxOption*);

    // Builds a box on the parent, runs it modally and returns the code of the button pressed:
    // a Result value, or 0 when it was rejected otherwise (Escape).
    static int ShowMessage(
        QWidget* parent, const QString& text, const QString& title, Icon icon, ButtonStyle buttons);
    // Installs the application's styling for all later boxes.
    static void setOptionCallback(OptionCallback callback);
    static OptionCallback optionCallback();

    // Resource file of the icon of an icon kind; empty for kinds without an icon.
    static QString iconFile(int icon);

    explicit QYWMessageBox(QWidget* parent = nullptr);
    ~QYWMessageBox() override;

    void setTitle(const QString& title);
    QString getTitle() const;
    void setButtonStyle(ButtonStyle style);
    void setMessageIcon(Icon icon);
    Icon getMessageIcon() const;
    void setMessage(const QString& message);
    QString getMessage() const;
    QFont messageFont() const;

    void setMessageBoxOption(const QYWMessageBoxOption& option);
    QYWMessageBoxOption getMessageBoxOption() const;
    void setPalette(const QPalette& palette);
    void setTitleFont(const QFont& font);
    void setMessageFont(const QFont& font);
    void setButtonColor(
        const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled);
    void releaseBtnList();

    QRect getIconRect() const;
    QRect getTextRect() const;
    QRect getBtnRect() const;

    void resetControlLocation() override;

protected:
    virtual void drawIcon(QPainter* painter);
    virtual void drawMessage(QPainter* painter);

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void Init();
    void InitMinSize();
    void InitBtn();
    void InitIcon();
    void creatStyleButton();
    void addButton(const QString& text, int code);
    void calcTextSize();
    QString splitStringline(const QString& line) const;
    QString withoutWidow(const QString& wrapped) const;
    // Where each line's box starts below the first; one more entry, the height of them all.
    static QVector<int> lineTops(const QStringList& lines, const QFontMetrics& metrics);
    void calcBoxRect();
    void CenterParentDlg();
    int textWidth(const QString& text) const;

    QString m_defaultTitle;
    QImage m_iconImage;
    QString m_message;
    Icon m_icon = IconNone;
    QRect m_iconRect;
    QYWBaseButton* m_btnClose = nullptr;
    QList<QYWBaseButton*> m_buttons;
    ButtonStyle m_buttonStyle = ButtonsOk;
    QYWMessageBoxOption m_option;
    int m_minButtonWidth = 80;
    QSize m_minSize = QSize(0, 0);
    bool m_positioned = false;
    int m_textWidth = -1;
    int m_textHeight = -1;
    QString m_displayText;
    QRect m_textRect;
    int m_wrapWidth = 500;
    int m_textInset = 20;

protected slots:
    void OnBtnClose();
    void OnBtnDone();

private:
    static OptionCallback s_pMessageBoxOptionCallback;
};
