/*
 * Loads the stored snapshot format and folder into the controls and writes them back on OK. The
 * constructor builds the frame, lets initControls fill and connect the controls, and only then
 * selects the stored values. From there showSavePath keeps the member and the path field in step,
 * onOpenPath feeds it a newly chosen folder, and onOk saves the combo's text and that member.
 * Nothing is written to the settings before onOk runs.
 */
#include "QCaptureSettingDlg.h"

#include "QVEInitCtrlStyle.h"
#include "QVedioEditSettingXml.h"
#include "ui_QCaptureSettingDlg.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QSkinImage.h>

QCaptureSettingDlg::QCaptureSettingDlg(QWidget* parent)
    : QYWDialog(parent)
    , ui(new Ui_QCaptureSettingDlg)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const QString title = tr("Snapshot Setting");
    setDlgTitle(title);
    setWindowTitle(title);
    setTitleRect(QRect(0, 8, 0, 0));
    QBaseDrawWidget::setAlignment(Qt::AlignCenter);
    QVEInitCtrlStyle::SetPalette(this, QPalette::WindowText, QVEInitCtrlStyle::lightText());
    setMoveTopHeight(30);
    setStretchWidth(6);
    setBackgroundImage(QSkinImage::resource(QStringLiteral("/VEditSource/bg_3.png")), false);
    setAttribute(Qt::WA_TranslucentBackground);
    QVEInitCtrlStyle::SetFont(this, 12);
    // Has to come before the stored format is looked up, since it adds the combo's entries and
    // selects the first.
    initControls();

    const QString suffix = QVedioEditSettingXml::getCaptureImgSuffix();
    const int index = ui->m_cmbFormat->findText(suffix, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The match is exact in case: a stored "png" finds nothing, the index is -1 and JPG, chosen in
    // initControls, stays selected.
    if (index >= 0)
        ui->m_cmbFormat->setCurrentIndex(index);
    // Backslashes become slashes for the field and the member alike, so OK stores the path in that
    // form even when the user picked no new folder.
    showSavePath(QVedioEditSettingXml::getCaptrueImaSavePath().replace(QLatin1Char('\\'), QLatin1Char('/')));

    setFixedSize(360, 230);
    const rectSize corner{50, 50};
    setGridViewInfo(corner, corner, corner, corner);
}

QCaptureSettingDlg::~QCaptureSettingDlg()
{
    delete ui;
}

void QCaptureSettingDlg::initControls()
{
    const auto titleButton = [](QYWBaseButton* button, const char* image) {
        button->setButtonImage(QSkinImage::resource(QLatin1String(image)), true);
        // The layout keeps the size of one image cell.
        button->setFixedSize(button->size());
    };
    titleButton(ui->m_btnClose, "/VEditSource/btn_close.png");
    titleButton(ui->m_btnMin, "/VEditSource/btn_min.png");
    titleButton(ui->m_btnMax, "/VEditSource/btn_max.png");
    titleButton(ui->m_btnOpen, "/VEditSource/btn_family.png");
    ui->m_btnMin->setEnabled(false);
    ui->m_btnMax->setEnabled(false);
    ui->m_btnOpen->setToolTip(tr("Please choose destination folder"));

    QVEInitCtrlStyle::SetQYWLineEdit(ui->m_editPath);
    // A folder reads from its start, not centred in the field.
    ui->m_editPath->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The text changes only through showSavePath, which keeps it equal to m_savePath.
    ui->m_editPath->setReadOnly(true);
    // A long folder keeps its start and its last folders in view; the whole path is the tool tip.
    ui->m_editPath->setElideMode(Qt::ElideMiddle);

    QVEInitCtrlStyle::SetLabel2(ui->m_labFormat, tr("Format:"), 12);
    QVEInitCtrlStyle::SetLabel2(ui->m_labPath, tr("Save to:"), 12);
    QVEInitCtrlStyle::SetYWButton(ui->m_btnCancel, 64, 28);
    QVEInitCtrlStyle::SetYWButton(ui->m_btnOk, 64, 28);

    QVEInitCtrlStyle::SetQYWComboBox(ui->m_cmbFormat);
    QVEInitCtrlStyle::placeComboArrow(ui->m_cmbFormat, 83, 8);
    ui->m_cmbFormat->addItem(QStringLiteral("JPG"));
    ui->m_cmbFormat->addItem(QStringLiteral("PNG"));
    ui->m_cmbFormat->setCurrentIndex(0);

    connect(ui->m_btnClose, &QYWBaseButton::clicked, this, &QCaptureSettingDlg::close);
    connect(ui->m_btnCancel, &QYWBaseButton::clicked, this, &QCaptureSettingDlg::close);
    connect(ui->m_btnOpen, &QYWBaseButton::clicked, this, &QCaptureSettingDlg::onOpenPath);
    connect(ui->m_btnOk, &QYWBaseButton::clicked, this, &QCaptureSettingDlg::onOk);
    // The title bar's buttons are clicked, never reached by Tab.
    for (QYWBaseButton* button : { ui->m_btnClose, ui->m_btnMin, ui->m_btnMax })
        button->setFocusPolicy(Qt::NoFocus);
    setDialogButtons(ui->m_btnOk, ui->m_btnCancel);
}

// m_savePath is what onOk writes; the field and its tool tip are only views of it.
void QCaptureSettingDlg::showSavePath(const QString& path)
{
    m_savePath = path;
    ui->m_editPath->setText(path);
    ui->m_editPath->setToolTip(path);
    // The start of a long folder stays in view.
    ui->m_editPath->setCursorPosition(0);
}

void QCaptureSettingDlg::onOpenPath()
{
    // Opens at the folder shown, so the user starts from where snapshots go now.
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Save to"), m_savePath, QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // A cancelled file dialog returns an empty string, which leaves the folder as it was.
    if (!folder.isEmpty())
        showSavePath(folder);
}

void QCaptureSettingDlg::onOk()
{
    QVedioEditSettingXml::setCaptureImgSuffix(ui->m_cmbFormat->currentText());
    QVedioEditSettingXml::setCaptrueImaPath(m_savePath);
    accept();
}

// The close and Cancel buttons end up here through close(). The signal goes out before the base
// class handles the event.
void QCaptureSettingDlg::closeEvent(QCloseEvent* event)
{
    emit emitDlgClose();
    QYWDialog::closeEvent(event);
}
