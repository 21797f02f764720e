/*
 * Ties the shared style form to the watermark's text block and reports the end of each showing
 * once. A dialog can end through closeEvent, through done, or through both, as QDialog answers a
 * close event with reject(). Both therefore go through reportClose, whose flag lets the first pass
 * and which showEvent clears for the next showing.
 */
#include "QWatermartTextSettingDlg.h"

#include "QVideoEditingSettings.h"
#include "ui_QWatermartTextSettingDlg.h"

#include <QCloseEvent>

namespace {
QTextStyleDlgBase::Params watermarkParams()
{
    QTextStyleDlgBase::Params p;
    p.okAccepts = false;
    p.okCancelSize = QSize(64, 28);
    p.columnGap = 10;
    return p;
}
} // namespace

QWatermartTextSettingDlg::QWatermartTextSettingDlg(QWidget* parent)
    : QTextStyleDlgBase(watermarkParams(), parent)
    , ui(new Ui_QWatermartTextSettingDlg)
{
    ui->setupUi(this);
    // The order must follow the fields of Controls: many neighbours share a type, so two swapped
    // entries would still compile.
    setUp({ ui->m_btnClose, ui->m_btnMin, ui->m_btnMax, ui->m_lblFontName, ui->m_btnFont, ui->m_lblFontColor,
        ui->m_btnTextColor, ui->m_lblShadow, ui->m_btnShadowColor, ui->m_lblShadowOff, ui->m_dspShadowOff,
        ui->m_lblOutline, ui->m_btnOutlineColor, ui->m_lblOutlineSize, ui->m_dspOutlineSize, ui->m_lblSpacingH,
        ui->m_dspSpacingH, ui->m_lblSpacingV, ui->m_dspSpacingV, ui->m_btnReset, ui->m_btnOK, ui->m_btnCancel });
}

QWatermartTextSettingDlg::~QWatermartTextSettingDlg()
{
    delete ui;
}

bool QWatermartTextSettingDlg::readStyle(TextStyle& style) const
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return false;
    VEWatermarkSettings record;
    model->getWatermarkSettings(record);
    style = TextStyle::from(record.text);
    return true;
}

void QWatermartTextSettingDlg::writeStyle(const TextStyle& style)
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEWatermarkSettings record;
    // Read afresh before the style is put in, so the image and its opacity are written back
    // unchanged.
    model->getWatermarkSettings(record);
    style.to(record.text);
    // The text's box changes size with its look: the preview redraws and measures it again.
    model->setWatermarkSettings(record, true, false);
}

void QWatermartTextSettingDlg::reportClose()
{
    if (m_closeReported)
        return;
    // Set before the signal, so a slot that closes the dialog again causes no second report.
    m_closeReported = true;
    emit emitDlgClose();
}

void QWatermartTextSettingDlg::closeEvent(QCloseEvent* event)
{
    reportClose();
    QTextStyleDlgBase::closeEvent(event);
}

void QWatermartTextSettingDlg::done(int result)
{
    reportClose();
    QTextStyleDlgBase::done(result);
}

void QWatermartTextSettingDlg::showEvent(QShowEvent* event)
{
    m_closeReported = false;
    QTextStyleDlgBase::showEvent(event);
}
