#pragma once

#include <QString>
#include <QWidget>

class Ui_GeneralWidget;

// The General page of the Preferences dialog: interface language, automatic updates and what the main
// window's close button does. Preset from the key store; saveSetting writes only what changed.
class GeneralWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GeneralWidget(QWidget* parent = nullptr);
    ~GeneralWidget() override;

    void saveSetting();
    // The selected language differs from the one loaded (or the stored one was not in the list).
    bool getChangeLanguage() const;
    void retranslateUi();

    static QString languageListPath();
    // The height the three groups take, with the page's margins above and below.
    static int contentHeight();

signals:
    void sendUpdate(bool automatic);
    // The full path of the chosen language's translation file.
    void sendLanguageName(const QString& translationFile);

public slots:
    void OnChanegeUpdate();
    void OnChangeClose();
    void languageChange(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillLanguages();
    void placeGroups();

    Ui_GeneralWidget* ui;
    bool m_loadedAutoUpdate = false;
    bool m_loadedExit = false;
    // -1 when the stored name is not in the list: the entry shown then counts as a change, so OK
    // stores the language the user sees instead of keeping a name no list entry matches.
    int m_loadedLanguage = -1;
};
