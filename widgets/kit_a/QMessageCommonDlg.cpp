/*
 * Builds a fixed 380 x 170 skinned message dialog whose contents are positioned by code. The
 * constructor sets up the frame and then calls Init(), which styles the labels and buttons and
 * connects them. setMsgText() only sizes the message; showEvent() places message, link and OK
 * button from those sizes, so the text should be set before the dialog is shown.
 */
#include "QMessageCommonDlg.h"

#include "ProductInfo.h"
#include "QImageButton.h"
#include "QSkinImage.h"
#include "ui_QMessageCommonDlg.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// Wider messages wrap; the fixed dialog keeps a margin of 40 at each side.
const int kMessageWidth = 300;

} // namespace

QMessageCommonDlg::QMessageCommonDlg(QWidget* parent)
    : QNinePointsImageDialog(parent)
    , ui(new Ui_QMessageCommonDlg)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setBackgroundImage(QSkinImage::resource(QStringLiteral("/image/Common_bg/bg_2.png")), false);
    setTitleRect(QRect(0, 5, 0, 0));
    setTextPixelSize(12);
    setTitle(tr("Marloven Free Snipwell"));
    setTextColor(QColor(245, 245, 245));
    setMoveTop(26);
    const rectSize corner { 80, 80 };
    // Has to follow setBackgroundImage(), which resets the corners to a third of the image. The
    // same goes for the size below: loading fixed the dialog to the image's logical size, and 380
    // x 170 replaces that.
    setGridViewInfo(corner, corner, corner, corner);
    setFixedSize(380, 170);
    Init();
}

QMessageCommonDlg::~QMessageCommonDlg()
{
    delete ui;
}

QString QMessageCommonDlg::downloadPage()
{
    return QString::fromLatin1(ProductInfo::kWebHost);
}

void QMessageCommonDlg::Init()
{
    ui->m_btnOk->setBtnImageAndText(
        QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_common2.png")), tr("OK"), 12);
    ui->m_btnOk->setTextColor(QColor(58, 48, 48));
    connect(ui->m_btnOk, SIGNAL(clicked()), this, SLOT(accept()));

    addCloseBtn(QSkinImage::resource(QStringLiteral("/image/btn_close.png")), true);
    addMinBtn(QSkinImage::resource(QStringLiteral("/image/btn_min.png")), true);
    addMaxBtn(QSkinImage::resource(QStringLiteral("/image/btn_max.png")), true);
    // addCloseBtn() must have run, since closeButton() is null before it; adding the button again
    // would delete this one and its connection with it.
    connect(closeButton(), SIGNAL(clicked()), this, SLOT(close()));

    QFont font = ui->m_labMsg->font();
    font.setFamily(QStringLiteral("helvetica neue"));
    font.setPixelSize(13);
    ui->m_labMsg->setFont(font);
    ui->m_labLink->setFont(font);
    QPalette palette = ui->m_labMsg->palette();
    // Set for all three groups, so the text keeps its colour when the window loses focus or is
    // disabled.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::WindowText, QColor(245, 245, 245));
    ui->m_labMsg->setPalette(palette);

    ui->m_labLink->setText(
        QStringLiteral("<style> a {text-decoration: 1} </style> <a style='color: #ff9c9c;' href = %1> %2</a>")
            .arg(downloadPage(), downloadPage()));
    ui->m_labLink->adjustSize();
    connect(ui->m_labLink, SIGNAL(linkActivated(QString)), this, SLOT(OnClickLink(QString)));
}

void QMessageCommonDlg::setMsgText(const QString& text)
{
    QLabel* label = ui->m_labMsg;
    label->setText(text);
    // One line when it fits the dialog, else wrapped to the dialog's width.
    label->setWordWrap(false);
    label->adjustSize();
    if (label->width() > kMessageWidth) {
        label->setWordWrap(true);
        label->resize(kMessageWidth, label->heightForWidth(kMessageWidth));
    }
}

void QMessageCommonDlg::OnClickLink(const QString&)
{
    QDesktopServices::openUrl(QUrl(downloadPage()));
}

void QMessageCommonDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QLabel* message = ui->m_labMsg;
    // A 300 x 16 message gets x = (380 - 300) / 2 = 40 and y = (170 - 16 - 60) / 2 + 22 = 69, so
    // the link starts at 69 + 16 + 4 = 89.
    message->move((width() - message->width()) / 2, (height() - message->height() - 60) / 2 + 22);
    ui->m_labLink->move(message->x(), message->y() + message->height() + 4);
    ui->m_btnOk->move(width() - ui->m_btnOk->width() - 24, height() - ui->m_btnOk->height() - 20);
}
