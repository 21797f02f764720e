// Placeholder until the dialogs branch lands.
#include "QAboutDlg.h"

#include "ProductInfo.h"
#include "QIAnyUtil.h"
#include "QImageButton.h"

#include <QLabel>

QAboutDlg::QAboutDlg(QWidget* parent)
    : QNinePointsImageDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setBackgroundImage(QIAnyUtil::getResourcePath() + "/image/Common_bg/bg_2.png", false);
    setFixedSize(380, 170);
    addCloseBtn(QIAnyUtil::getResourcePath() + "/image/btn_close.png", true);
    connect(closeButton(), SIGNAL(clicked()), this, SLOT(close()));
    auto* label = new QLabel(this);
    label->setText(QStringLiteral("%1\n%2").arg(
        QLatin1String(ProductInfo::kProductTitle), QLatin1String(ProductInfo::kFullVersion)));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: rgb(228,228,228);"));
    label->setGeometry(10, 40, 360, 60);
}

QAboutDlg::~QAboutDlg() = default;
