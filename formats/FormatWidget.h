// Placeholder until the chooser branch lands.
#pragma once

#include "QNinePointsImageDialog.h"
#include "VideoQuality.h"

#include <QString>

class QSettingDlg;

// The process-wide output-format chooser as the main window uses it: apply a stored choice, compute the
// encode record, run modally (OK stores the mode and recomputes, Cancel keeps everything).
class FormatWidget : public QNinePointsImageDialog
{
    Q_OBJECT

public:
    static FormatWidget* getFormatWidget(QWidget* parent);

    void setFormatId(const QString& category, const QString& id, bool load);
    void setFormatIdLossLess(const QString& category, const QString& id, bool load);
    void setDefaultSet();
    void InitCustomizeFormat();
    void InitLossless();
    void setDefaultQuality(QualityItem quality);
    void saveDefaultQuality();
    void retranslateUi();

signals:
    void sendDevFormatChange(QString title);
    void settingChangeForFormat();

public slots:
    void OnShowSettingDlg(bool show);
    void OnBtnCancel();
    void OnBtnOk();

private:
    explicit FormatWidget(QWidget* parent);

    static FormatWidget* m_myself;
    QSettingDlg* m_settingDlg;
    bool m_lossless = false;
    int m_quality = 1;
};
