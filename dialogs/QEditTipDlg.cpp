#include "QEditTipDlg.h"

#include "ui_QEditTipDlg.h"

#include "DialogLook.h"
#include "QImageButton.h"
#include "QSkinImage.h"

namespace {

// Space between the window's edges and the note, the check box and OK.
const int kNoteSide = 40;

} // namespace

QEditTipDlg::QEditTipDlg(QWidget* parent)
    : QNinePointsImageDialog(parent)
    , ui(new Ui_QEditTipDlg)
{
    ui->setupUi(this);
    setLogoRect(QRect(70, 5, 0, 0));
    DialogLook::applyChrome(*this, QStringLiteral("/image/Common_bg/bg_2.png"), 50, QSize(425, 170), 11);
    closeButton()->move(12, 9);

    const QRect buttonRect(0, 0, 60, 22);
    DialogLook::setCommonButton(ui->m_btnCancel, QObject::tr("Cancel"), 11);
    DialogLook::setCommonButton(ui->m_btnOk, QObject::tr("OK"), 11);
    for (QTextImageButton* button : { ui->m_btnCancel, ui->m_btnOk }) {
        button->setFixedSize(buttonRect.size());
        button->setImgBtnRect(buttonRect);
        button->setTextColor(QColor(55, 55, 55));
    }

    ui->m_chkNote->setCheckImage(QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_check_on1.png")),
        QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_check_off1.png")));
    ui->m_chkNote->setButtonType(false);
    ui->m_chkNote->setChecked(false);

    QFont font = DialogLook::labelFont(ui->m_chkNote->font(), 11);
    font.setPointSize(11);
    ui->m_chkNote->setFont(font);
    ui->m_chkNote->setTextColor(QColor(245, 245, 245));
    ui->m_lblText->setFont(font);
    ui->m_lblText->setPalette(DialogLook::textPalette(ui->m_lblText->palette(), QColor(245, 245, 245)));
    ui->m_lblText->setWordWrap(true);

    ui->m_lblText->setText(
        QObject::tr("Note: The currently selected output mode is High-Speed mode (Lossless). "
                    "The edited effect won't be applied to the output file."));
    // The note stands centred between the title band and the button band, which holds the check box
    // and OK on one line, as far from the window's edges as the note. The label grows to its text, so a
    // translation may take a line more.
    const QSize size = this->size();
    const int textWidth = size.width() - 2 * kNoteSide;
    const int textHeight = qMax(ui->m_lblText->height(), ui->m_lblText->heightForWidth(textWidth));
    const int textTop = qMax(DialogLook::kTitleBand,
        DialogLook::kTitleBand + (DialogLook::footerTop(size) - DialogLook::kTitleBand - textHeight) / 2);
    ui->m_lblText->setGeometry(kNoteSide, textTop, textWidth, textHeight);
    const int okLeft = size.width() - kNoteSide - buttonRect.width();
    const int rowTop = DialogLook::footerRowTop(size, buttonRect.height());
    ui->m_btnOk->move(okLeft, rowTop);
    ui->m_btnCancel->move(okLeft, rowTop);
    ui->m_chkNote->setGeometry(kNoteSide, rowTop, okLeft - 8 - kNoteSide, buttonRect.height());
    ui->m_chkNote->setText(QObject::tr("Don't show this window again"));
    ui->m_btnCancel->hide();

    connect(closeButton(), &QAbstractButton::clicked, this, &QDialog::close);
    connect(ui->m_btnCancel, &QAbstractButton::clicked, this, &QDialog::close);
    connect(ui->m_btnOk, &QAbstractButton::clicked, this, &QDialog::accept);
}

QEditTipDlg::~QEditTipDlg()
{
    delete ui;
}

bool QEditTipDlg::isNoShowThisDlg() const
{
    return ui->m_chkNote->isChecked();
}

void QEditTipDlg::resizeEvent(QResizeEvent* event)
{
    QNinePointsImageDialog::resizeEvent(event);
}
