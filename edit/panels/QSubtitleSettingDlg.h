#pragma once

#include "QTextStyleDlgBase.h"

class Ui_QSubtitleSettingDlg;

// The subtitle style's "Font" dialog: edits the segment's subtitle style in the model. OK accepts.
class QSubtitleSettingDlg : public QTextStyleDlgBase
{
    Q_OBJECT

public:
    explicit QSubtitleSettingDlg(QWidget* parent = nullptr);
    ~QSubtitleSettingDlg() override;

protected:
    bool readStyle(TextStyle& style) const override;
    void writeStyle(const TextStyle& style) override;

private:
    Ui_QSubtitleSettingDlg* ui;
};
