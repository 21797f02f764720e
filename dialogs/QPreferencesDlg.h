#pragma once

#include "QNinePointsImageDialog.h"

#include <QList>
#include <QString>

class ConvertWidget;
class GeneralWidget;
class QTextImageButton;
class QTranslator;
class Ui_QPreferencesDlg;

// The pages showPreferencesWgt can show.
enum ShowSettingDlg
{
    ShowGeneralSetting = 1,
    ShowConvertSetting = 2,
};

// The Preferences dialog: the General and Convert pages behind two tab buttons in a column, which is one Tab
// stop whose Up and Down keys choose a page (Ctrl+Tab from anywhere in the dialog). OK (or Enter) saves both
// pages and closes; Cancel, Escape and the close button close without saving. Choosing a language previews
// it on this dialog; closing reports whether OK confirmed a changed language.
class QPreferencesDlg : public QNinePointsImageDialog
{
    Q_OBJECT

public:
    explicit QPreferencesDlg(QWidget* parent = nullptr);
    ~QPreferencesDlg() override;

    void showPreferencesWgt(ShowSettingDlg page);
    void retranslateUi();

    GeneralWidget* generalPage() const { return m_generalWidget; }
    ConvertWidget* convertPage() const { return m_convertWidget; }
    QList<QTextImageButton*> tabButtons() const { return m_tabButtons; }

signals:
    void emitAutoUpdate(bool automatic);
    void emitLangugeChangeSet(bool reload);

public slots:
    void OnBtnOk();
    void OnLeftBtn();
    // Retranslates this dialog with the translation file; true when the file loaded.
    bool setLanguge(const QString& translationFile);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();
    void selectTab(QTextImageButton* button);
    void focusFirstOf(QWidget* page);
    // Installs the file's translation for as long as the dialog lives (or until the next one), in place
    // of the one before; without a loadable file none is installed. True when the file loaded.
    bool useTranslation(const QString& translationFile);

    Ui_QPreferencesDlg* ui;
    int m_openingLanguageType;
    QTextImageButton* m_currentTab = nullptr;
    QList<QTextImageButton*> m_tabButtons;
    GeneralWidget* m_generalWidget = nullptr;
    ConvertWidget* m_convertWidget = nullptr;
    bool m_okPressed = false;
    QTranslator* m_translator = nullptr;
};
