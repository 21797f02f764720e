/*
 * Binds the shared font dialog to the subtitle style of the editing model. The constructor creates
 * the form's widgets and passes them to the base, whose slots then call readStyle and writeStyle
 * for loading and for edits. Both convert between the model's subtitle record and TextStyle, and
 * without a model the read reports false and the write does nothing.
 */
#include "QSubtitleSettingDlg.h"

#include "QVideoEditingSettings.h"
#include "ui_QSubtitleSettingDlg.h"

namespace {
QTextStyleDlgBase::Params subtitleParams()
{
    QTextStyleDlgBase::Params p;
    p.okAccepts = true;
    p.okCancelSize = QSize(70, 28);
    p.columnGap = 6;
    return p;
}
} // namespace

QSubtitleSettingDlg::QSubtitleSettingDlg(QWidget* parent)
    : QTextStyleDlgBase(subtitleParams(), parent)
    , ui(new Ui_QSubtitleSettingDlg)
{
    ui->setupUi(this);
    // The list is matched to the base's Controls by position, and many entries share a widget
    // type, so two swapped labels would still compile and show up in each other's place.
    setUp({ ui->m_btnClose, ui->m_btnMin, ui->m_btnMax, ui->m_lblFontName, ui->m_btnFont, ui->m_lblFontColor,
        ui->m_btnTextColor, ui->m_lblShadow, ui->m_btnShadowColor, ui->m_lblShadowOff, ui->m_dspShadowOff,
        ui->m_lblOutline, ui->m_btnOutlineColor, ui->m_lblOutlineSize, ui->m_dspOutlineSize, ui->m_lblSpacingH,
        ui->m_dspSpacingH, ui->m_lblSpacingV, ui->m_dspSpacingV, ui->m_btnReset, ui->m_btnOK, ui->m_btnCancel });
}

QSubtitleSettingDlg::~QSubtitleSettingDlg()
{
    delete ui;
}

bool QSubtitleSettingDlg::readStyle(TextStyle& style) const
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return false;
    VESubtitleSettings record;
    model->getSubtitleSettings(record);
    style = TextStyle::from(record);
    return true;
}

void QSubtitleSettingDlg::writeStyle(const TextStyle& style)
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    // The rest of the record as stored now: the Subtitle tab writes alpha, scale and position meanwhile.
    VESubtitleSettings record;
    model->getSubtitleSettings(record);
    style.to(record);
    model->setSubtitleSettings(record);
}
