#pragma once

#include "QTextStyleDlgBase.h"

class Ui_QWatermartTextSettingDlg;

// The watermark text's "Font" dialog: edits the text block of the user watermark in the model, refreshing the
// preview's text box with every change. Every way out (OK, Cancel, the close button, Escape) reports
// emitDlgClose() once.
class QWatermartTextSettingDlg : public QTextStyleDlgBase
{
    Q_OBJECT

public:
    explicit QWatermartTextSettingDlg(QWidget* parent = nullptr);
    ~QWatermartTextSettingDlg() override;

    // Escape and a direct reject() end the dialog without a close event.
    void done(int result) override;

signals:
    void emitDlgClose();

protected:
    bool readStyle(TextStyle& style) const override;
    void writeStyle(const TextStyle& style) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void reportClose();
    bool m_closeReported = false;
    Ui_QWatermartTextSettingDlg* ui;
};
