#pragma once

#include "QNinePointsImageDialog.h"
#include "VideoQuality.h"
#include "ui_FormatWidget.h"

#include <QList>
#include <QPointer>
#include <QString>

class QPlistRead;
class QPropertyAnimation;
class QTextImageButton;

// The one output-format chooser of the process: Encoding or High-Speed mode, a category tab and a
// format tile per mode, the quality preset, and the advanced panel behind the selected tile's
// settings button. OK stores the choice in the key store and recomputes the encode record;
// Cancel, Esc and the close button put the stored choice back on screen.
class FormatWidget : public QNinePointsImageDialog, public Ui::FormatWidget
{
    Q_OBJECT

public:
    // Created on the first call with that parent, never freed; later calls ignore the argument.
    static FormatWidget* getFormatWidget(QWidget* parent);
    static bool isBuilt() { return m_myself != nullptr; }

    void setFormatId(const QString& category, const QString& id, bool load);
    void setFormatIdLossLess(const QString& category, const QString& id, bool load);
    void setDefaultSet();
    void InitCustomizeFormat();
    void InitLossless();
    void setDefaultQuality(QualityItem quality);
    void saveDefaultQuality();
    void OnShowSettingDlg(bool show);
    void retranslateUi();
    void resetControlLocation();

    QString currentCategory() const { return m_strCategory; }
    QString currentFormatId() const { return m_strFormatId; }
    QString currentCategoryLossless() const { return m_strCategoryLossless; }
    QString currentFormatIdLossless() const { return m_strFormatIdLossless; }
    int quality() const { return m_quality; }
    bool isCompact() const { return m_bFormatHidden; }
    const QList<QTextImageButton*>& categoryTabs() const { return m_typeBtnList; }
    const QList<QTextImageButton*>& categoryTabsLossless() const { return m_typeLosslessBtnList; }

    // Starts loading both profile lists in the background, for the chooser built next.
    static void readProfilesAhead();
    static QPlistRead* encodingReader();
    static QPlistRead* losslessReader();

signals:
    void sendDevFormatChange(const QString& title);
    void settingChangeForFormat();

public slots:
    void setDevFormat(const QString& title);
    void ItemPress(const QString& category, const QString& id);
    void OnClickLossless();
    void OnClickLosslessShow();
    void OnClickLosslessHidden();
    void OnClickCustomizeFormat();
    void ItemPressLossless(const QString& category, const QString& id);
    void OnBtnCancel();
    void OnClickBtnSet(const QString& id);
    void OnTypeBtn();
    void OnTypeLosslessBtn();
    void OnClickFormatWgt();
    void OnBtnOk();
    void ItemChange(int index);
    void isSelCustomized(bool on);
    void valueChangeText(VideoQuality quality);

public:
    // Esc and the window's close request cancel, so the mode in the encode record always agrees
    // with the key store.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit FormatWidget(QWidget* parent);

    void InitDlg();
    void InitBtn();
    QList<QTextImageButton*> makeTabs(
        QPlistRead* reader, CategoriesBtnWgt* strip, bool firstKeepsCell, const char* slot);
    void showLosslessMode(bool lossless);
    void setCompact(bool compact);
    void selectQuality();
    void setCustomizedItem(bool on);
    void startShowSetDlgAnimtion(bool show);
    void hidePanelNow();

    static FormatWidget* m_myself;

    QString m_strCategory;
    QString m_strFormatId;
    QString m_strCategoryLossless;
    QString m_strFormatIdLossless;
    QList<QTextImageButton*> m_typeBtnList;
    QTextImageButton* m_curTypeBtn = nullptr;
    QList<QTextImageButton*> m_typeLosslessBtnList;
    QTextImageButton* m_curTypeLosslessBtn = nullptr;
    bool m_bLosslessNoteShown = false;
    int m_quality = HighQuality;
    bool m_bFormatHidden = false;
    QPointer<QPropertyAnimation> m_panelAnimation;
    // The panel is open or opening.
    bool m_bPanelOpen = false;
};
