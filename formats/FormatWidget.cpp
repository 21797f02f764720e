// Placeholder until the chooser branch lands.
#include "FormatWidget.h"

#include "QIAnyUtil.h"
#include "QPlistRead.h"
#include "QSettingDlg.h"
#include "QVideoSettingXml.h"

FormatWidget* FormatWidget::m_myself = nullptr;

FormatWidget* FormatWidget::getFormatWidget(QWidget* parent)
{
    if (!m_myself)
        m_myself = new FormatWidget(parent);
    return m_myself;
}

FormatWidget::FormatWidget(QWidget* parent)
    : QNinePointsImageDialog(parent)
    , m_settingDlg(new QSettingDlg(this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setBackgroundImage(QIAnyUtil::getResourcePath() + "/image/Common_bg/bg_2.png", true);
    resize(628, 488);
    m_settingDlg->hide();
    retranslateUi();
}

void FormatWidget::setFormatId(const QString& category, const QString& id, bool load)
{
    if (!load)
        return;
    const auto info = QPlistRead::getPlistRead(QIAnyUtil::getResourcePath() + "/profile/profiles_mac.plist")
                          ->GetFormatInfoForPlist(category, id, "", "", "", "");
    if (info)
        m_settingDlg->setFormatInfoToCtrl(&*info);
}

void FormatWidget::setFormatIdLossLess(const QString& category, const QString& id, bool load)
{
    if (!load)
        return;
    const auto info = QPlistRead::getPlistLosslessRead(
        QIAnyUtil::getResourcePath() + "/profile/profiles_mac_Lossless.plist")
                          ->GetFormatInfoForPlist(category, id, "", "", "", "");
    if (info)
        m_settingDlg->setFormatInfoToCtrlLossLess(&*info);
}

void FormatWidget::setDefaultSet() { }

void FormatWidget::InitCustomizeFormat()
{
    m_lossless = false;
    m_settingDlg->setFormatMode(false);
}

void FormatWidget::InitLossless()
{
    m_lossless = true;
    m_settingDlg->setFormatMode(true);
}

void FormatWidget::setDefaultQuality(QualityItem quality)
{
    m_quality = quality;
    m_settingDlg->setVideoQuality(quality);
}

void FormatWidget::saveDefaultQuality()
{
    m_settingDlg->setAttributeSetting();
}

void FormatWidget::retranslateUi()
{
    setTitle(QObject::tr("Format Setting"));
}

void FormatWidget::OnShowSettingDlg(bool show)
{
    m_settingDlg->setVisible(show);
}

void FormatWidget::OnBtnCancel()
{
    reject();
}

void FormatWidget::OnBtnOk()
{
    QVideoSettingXml::SetItemValue("LOSSLESS_ITEM", "Lossless_convert", m_lossless ? "Y" : "N");
    QVideoSettingXml::SetItemValue("VIDEO_QUALITY_ITEM", "quality_value", QString::number(m_quality));
    saveDefaultQuality();
    emit settingChangeForFormat();
    accept();
}
