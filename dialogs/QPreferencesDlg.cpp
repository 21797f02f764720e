// Placeholder until the dialogs branch lands.
#include "QPreferencesDlg.h"

#include "QIAnyUtil.h"
#include "QImageButton.h"
#include "QTextImageButton.h"

QPreferencesDlg::QPreferencesDlg(QWidget* parent)
    : QNinePointsImageDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    const QString res = QIAnyUtil::getResourcePath();
    setBackgroundImage(res + "/image/Common_bg/bg_2.png", true);
    setFixedSize(500, 380);
    setTitle(QObject::tr("Preferences"));
    setTitleRect(QRect(0, 4, 0, 20));
    setTextColor(QColor(245, 245, 245));
    addCloseBtn(res + "/image/btn_close.png", true);
    connect(closeButton(), SIGNAL(clicked()), this, SLOT(reject()));
    auto* ok = new QTextImageButton(this);
    ok->setObjectName(QStringLiteral("m_btnOk"));
    ok->setBtnImageAndText(res + "/image/Common_bg/btn_common2.png", QObject::tr("OK"), 12);
    ok->move(width() - 90, height() - 36);
    connect(ok, SIGNAL(clicked()), this, SLOT(accept()));
}

QPreferencesDlg::~QPreferencesDlg() = default;

void QPreferencesDlg::done(int result)
{
    emit emitLangugeChangeSet(false);
    QNinePointsImageDialog::done(result);
}
