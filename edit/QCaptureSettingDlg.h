#pragma once

#include <QYWDialog.h>

class Ui_QCaptureSettingDlg;

// "Snapshot Setting": the image format and the folder of the edit window's snapshots. It shows what
// QVedioEditSettingXml holds and writes both values only on OK; the close button and Cancel close it
// without writing.
class QCaptureSettingDlg : public QYWDialog
{
    Q_OBJECT

public:
    explicit QCaptureSettingDlg(QWidget* parent = nullptr);
    ~QCaptureSettingDlg() override;

    QString savePath() const { return m_savePath; }

signals:
    void emitDlgClose();

public slots:
    void onOpenPath();
    void onOk();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void initControls();
    void showSavePath(const QString& path);

    Ui_QCaptureSettingDlg* ui;
    QString m_savePath;
};
