// Placeholder until the dialogs branch lands.
#include "QShowCloseDlg.h"

#include "QCheckButton.h"
#include "QIAnyUtil.h"
#include "QImageButton.h"
#include "QTextImageButton.h"
#include "QVideoSettingXml.h"

QShowCloseDlg::QShowCloseDlg(QWidget* parent)
    : QNinePointsImageDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    const QString res = QIAnyUtil::getResourcePath();
    setBackgroundImage(res + "/image/Common_bg/bg_2.png", false);
    setFixedSize(325, 170);
    addCloseBtn(res + "/image/btn_close.png", true);
    connect(closeButton(), SIGNAL(clicked()), this, SLOT(close()));

    auto check = [&](const char* name, const QString& text, const QRect& geometry) {
        auto* box = new QCheckButton(this);
        box->setObjectName(QLatin1String(name));
        box->setCheckImage(res + "/VEditSource/btn_check_on.png", res + "/VEditSource/btn_check_off.png");
        box->setGeometry(geometry);
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(12);
        box->setFont(font);
        box->setTextColor(QColor(245, 245, 245));
        box->setDisColor(QColor(245, 245, 245));
        box->setText(text);
        box->setTextRect(QRect(18, 0, geometry.width() - 18, geometry.height()));
        return box;
    };
    m_radioMin = check("m_radioMin", QObject::tr("Minimize to Tray"), QRect(50, 55, 201, 21));
    m_radioClose = check("m_radioClose", QObject::tr("Exit"), QRect(50, 80, 111, 21));
    m_chkNote = check("m_chkNote", QObject::tr("Don't show this window again"), QRect(35, 120, 190, 21));
    m_radioMin->setButtonType(true);
    m_radioClose->setButtonType(true);

    m_btnOk = new QTextImageButton(this);
    m_btnOk->setObjectName(QStringLiteral("m_btnOk"));
    m_btnOk->setBtnImageAndText(res + "/image/Common_bg/btn_common2.png", QObject::tr("OK"), 11);
    m_btnOk->setGeometry(230, 120, 60, 22);
    m_btnCancel = new QTextImageButton(this);
    m_btnCancel->setObjectName(QStringLiteral("m_btnCancel"));
    m_btnCancel->hide();

    const bool exit = QVideoSettingXml::GetItemValue("CLOSE_ITEM", "bIsCloseDlg", "Y") == QLatin1String("Y");
    m_radioClose->setChecked(exit);
    m_radioMin->setChecked(!exit);

    connect(m_btnCancel, SIGNAL(clicked()), this, SLOT(close()));
    connect(m_btnOk, SIGNAL(clicked()), this, SLOT(accept()));
    connect(m_radioClose, SIGNAL(clicked()), this, SLOT(OnClickRadio()));
    connect(m_radioMin, SIGNAL(clicked()), this, SLOT(OnClickRadio()));
}

QShowCloseDlg::~QShowCloseDlg() = default;

bool QShowCloseDlg::isNoShowThisDlg() const
{
    return m_chkNote->isChecked();
}

bool QShowCloseDlg::isCloseDlg() const
{
    return m_radioClose->isChecked();
}

void QShowCloseDlg::OnClickRadio()
{
    const bool exit = sender() == m_radioClose;
    m_radioClose->setChecked(exit);
    m_radioMin->setChecked(!exit);
}
