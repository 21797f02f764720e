#pragma once

#include "QNinePointsImageDialog.h"

#include <QString>

class Ui_QLoadingDlg;

// The modal progress dialog of a file import: the file being probed, its number of the count, a bar
// and Stop. It keeps no import state; the main window creates, feeds and deletes it.
class QLoadingDlg : public QNinePointsImageDialog
{
    Q_OBJECT

public:
    explicit QLoadingDlg(QWidget* parent = nullptr);
    ~QLoadingDlg() override;

    // The path last set, whole; the label shows it elided when it is too long.
    QString addFilePath() const;

public slots:
    // Slots, so the import worker can queue each update by name to the GUI thread.
    void setAddFilePath(const QString& path);
    void setAddCount(const QString& count);
    void setProgressVale(float percent);
    // Hides the dialog (ending exec()), then asks for the import to stop.
    void OnCloseStop();
    // Every road that closes the dialog is Stop: its button, its close button, Escape, and the window
    // manager's or task bar's Close (which a dialog answers with reject()).
    void reject() override;

signals:
    void seedStopAddFile();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPath();

    Ui_QLoadingDlg* ui;
    QString m_path;
};
