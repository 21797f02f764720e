/*
 * Asks whether closing the main window should minimise it or exit. The constructor does nearly all
 * the work: it skins the controls, places them once from the size the dialog has after
 * applyChrome, and preselects a radio button from the stored setting. After that the answers live
 * only in the checked state of the controls, where isCloseDlg and isNoShowThisDlg read them.
 * OnClickRadio keeps the pair exclusive, and the caller must read both answers before it deletes
 * the dialog.
 */
#include "QShowCloseDlg.h"

#include "ui_QShowCloseDlg.h"

#include "DialogLook.h"
#include "QImageButton.h"
#include "QSkinImage.h"
#include "QVideoSettingXml.h"

namespace {

// Space between the window's edges and the controls, left and right.
const int kCloseSide = 30;
// The radio pair stands in from the check box below, as the choice the box answers.
const int kCloseRadioIndent = 16;
const int kCloseRowHeight = 21;
const int kCloseRowGap = 6;

} // namespace

QShowCloseDlg::QShowCloseDlg(QWidget* parent)
    : QNinePointsImageDialog(parent)
    , ui(new Ui_QShowCloseDlg)
{
    ui->setupUi(this);
    setLogoRect(QRect(70, 5, 0, 0));
    DialogLook::applyChrome(*this, QStringLiteral("/image/Common_bg/bg_2.png"), 50, QSize(325, 170), 11);
    setWindowTitle(QObject::tr("Close"));

    const QRect buttonRect(0, 0, 60, 22);
    DialogLook::setCommonButton(ui->m_btnCancel, QObject::tr("Cancel"), 11);
    DialogLook::setCommonButton(ui->m_btnOk, QObject::tr("OK"), 11);
    for (QTextImageButton* button : { ui->m_btnCancel, ui->m_btnOk }) {
        button->setImgBtnRect(buttonRect);
        button->setTextColor(QColor(55, 55, 55));
    }

    const QString radioOn = QSkinImage::resource(QStringLiteral("/image/Common_bg/Edit_selections_yes.png"));
    const QString radioOff = QSkinImage::resource(QStringLiteral("/image/Common_bg/Edit_selections_no.png"));
    for (QCheckButton* radio : { ui->m_radioMin, ui->m_radioClose }) {
        radio->setCheckImage(radioOn, radioOff);
        radio->setButtonType(true);
    }
    ui->m_chkNote->setCheckImage(QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_check_on1.png")),
        QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_check_off1.png")));
    ui->m_chkNote->setButtonType(false);
    ui->m_chkNote->setChecked(false);

    const QFont font = DialogLook::labelFont(ui->m_radioMin->font(), 11);
    for (QCheckButton* box : { ui->m_radioMin, ui->m_radioClose, ui->m_chkNote }) {
        box->setFont(font);
        box->setTextColor(QColor(245, 245, 245));
    }

    // The choice stands centred between the title band and the button band; the band holds the
    // check box and OK on one line, each as far from its edge of the window.
    const QSize size = this->size();
    // At a width of 325, okLeft is 325 - 30 - 60 = 235. The check box then gets 235 - 8 - 30 = 197
    // pixels and ends 8 short of OK.
    const int okLeft = size.width() - kCloseSide - buttonRect.width();
    const int rowTop = DialogLook::footerRowTop(size, buttonRect.height());
    ui->m_btnOk->setGeometry(QRect(QPoint(okLeft, rowTop), buttonRect.size()));
    // Cancel takes OK's place exactly and is hidden below, so the two must not be shown together.
    ui->m_btnCancel->setGeometry(ui->m_btnOk->geometry());
    // Two rows and their gap take 2 * 21 + 6 = 48 pixels; half of what remains between the bands
    // goes above them.
    const int choiceHeight = 2 * kCloseRowHeight + kCloseRowGap;
    const int choiceTop
        = DialogLook::kTitleBand + (DialogLook::footerTop(size) - DialogLook::kTitleBand - choiceHeight) / 2;
    // The radio rows end level with OK: at a width of 325 they are 249 wide from x 46, so they
    // stop at 295, which is also 235 + 60.
    const int rowWidth = size.width() - 2 * kCloseSide - kCloseRadioIndent;
    ui->m_radioMin->setGeometry(kCloseSide + kCloseRadioIndent, choiceTop, rowWidth, kCloseRowHeight);
    ui->m_radioMin->setText(QObject::tr("Minimize to Tray"));
    ui->m_radioClose->setGeometry(kCloseSide + kCloseRadioIndent, choiceTop + kCloseRowHeight + kCloseRowGap,
        rowWidth, kCloseRowHeight);
    ui->m_radioClose->setText(QObject::tr("Exit"));
    ui->m_chkNote->setGeometry(kCloseSide, rowTop, okLeft - 8 - kCloseSide, buttonRect.height());
    ui->m_chkNote->setText(QObject::tr("Don't show this window again"));
    ui->m_btnCancel->hide();

    // Exit is preselected only for an exact "Y"; other text, even "y", selects Minimize to Tray.
    // One flag sets both buttons, so the dialog opens with one of them checked.
    const bool quit = QVideoSettingXml::GetItemValue(
                          QStringLiteral("CLOSE_ITEM"), QStringLiteral("bIsCloseDlg"), QStringLiteral("Y"))
        == QLatin1String("Y");
    ui->m_radioClose->setChecked(quit);
    ui->m_radioMin->setChecked(!quit);

    connect(closeButton(), &QAbstractButton::clicked, this, &QDialog::close);
    connect(ui->m_btnCancel, &QAbstractButton::clicked, this, &QDialog::close);
    connect(ui->m_btnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(ui->m_radioClose, &QCheckButton::clicked, this, &QShowCloseDlg::OnClickRadio);
    connect(ui->m_radioMin, &QCheckButton::clicked, this, &QShowCloseDlg::OnClickRadio);
}

// The controls are children of the dialog and go with it; ui is only the structure pointing at
// them.
QShowCloseDlg::~QShowCloseDlg()
{
    delete ui;
}

bool QShowCloseDlg::isNoShowThisDlg() const
{
    return ui->m_chkNote->isChecked();
}

bool QShowCloseDlg::isCloseDlg() const
{
    return ui->m_radioClose->isChecked();
}

// Must run from a clicked signal, because sender() makes the choice and a sender other than
// m_radioClose counts as Minimize to Tray. Both states are written each time, so clicking the
// button already checked leaves it checked.
void QShowCloseDlg::OnClickRadio()
{
    const bool exit = sender() == ui->m_radioClose;
    ui->m_radioClose->setChecked(exit);
    ui->m_radioMin->setChecked(!exit);
}

void QShowCloseDlg::paintEvent(QPaintEvent* event)
{
    QNinePointsImageDialog::paintEvent(event);
}
