#include "QEditTipDlg.h"

#include "ui_QEditTipDlg.h"

#include "DialogLook.h"
#include "PointSizeRule.h"
#include "QImageButton.h"
#include "QSkinImage.h"

#include <QLabel>

namespace {

// Space between the window's edges and the note, the check box and OK.
const int kNoteSide = 40;
// The note's lines stand apart a little more than the font's own spacing, so that wrapped text reads
// as a paragraph rather than a block.
const int kLineHeightPercent = 125;

// The narrowest text width at which the note still takes no more lines than at the full width: its
// lines then end about evenly, and the last one never holds a lone word or syllable.
int balancedWidth(const QLabel& label, int full)
{
    const int height = label.heightForWidth(full);
    int narrow = full / 2;
    int wide = full;
    while (narrow < wide) {
        const int middle = (narrow + wide) / 2;
        if (label.heightForWidth(middle) <= height)
            wide = middle;
        else
            narrow = middle + 1;
    }
    return wide;
}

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
    PointSizeRule::setPixelSizeForPoints(font, 11);
    ui->m_chkNote->setFont(font);
    ui->m_chkNote->setTextColor(QColor(245, 245, 245));
    ui->m_lblText->setFont(font);
    ui->m_lblText->setPalette(DialogLook::textPalette(ui->m_lblText->palette(), QColor(245, 245, 245)));
    ui->m_lblText->setWordWrap(true);

    const QString note = QObject::tr("Note: The currently selected output mode is High-Speed mode (Lossless). "
                                     "The edited effect won't be applied to the output file.");
    ui->m_lblText->setTextFormat(Qt::RichText);
    ui->m_lblText->setText(QStringLiteral("<p style=\"margin:0px; line-height:%1%\">%2</p>")
                               .arg(kLineHeightPercent)
                               .arg(note.toHtmlEscaped()));
    // The note stands centred between the title band and the button band, which holds the check box
    // and OK on one line, as far from the window's edges as the note. The label grows to its text, so a
    // translation may take a line more.
    const QSize size = this->size();
    const int textWidth = size.width() - 2 * kNoteSide;
    const int textHeight = qMax(ui->m_lblText->height(), ui->m_lblText->heightForWidth(textWidth));
    // The label keeps its place and width; the text wraps at the balanced width inside it.
    ui->m_lblText->setContentsMargins(0, 0, textWidth - balancedWidth(*ui->m_lblText, textWidth), 0);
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
