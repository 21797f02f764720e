#include "QLoadingDlg.h"

#include "ui_QLoadingDlg.h"

#include "DialogLook.h"
#include "QImageButton.h"
#include "QSkinImage.h"

#include <QKeyEvent>

namespace {

// The dialog's content starts this far from its left and right edges: the bar, the rows, Stop.
const int kLoadingMargin = 30;
const int kLoadingCaptionGap = 6;
const int kLoadingRowHeight = 16;
const int kLoadingPathRow = 44;
const int kLoadingCountRow = 68;

} // namespace

QLoadingDlg::QLoadingDlg(QWidget* parent)
    : QNinePointsImageDialog(parent)
    , ui(new Ui_QLoadingDlg)
{
    ui->setupUi(this);
    setLogoRect(QRect(135, 5, 0, 0));
    DialogLook::applyChrome(*this, QStringLiteral("/image/Common_bg/bg_2.png"), 80, QSize(440, 170), 11);

    DialogLook::setCommonButton(ui->m_btnCancel, QObject::tr("Stop"), 11);
    DialogLook::setDarkCaption(ui->m_btnCancel);

    const QFont font = DialogLook::labelFont(ui->m_labAddingPath->font(), 11);
    const QPalette palette = DialogLook::textPalette(ui->m_labAddingPath->palette(), QColor(228, 228, 228));
    for (QLabel* label : { ui->m_labAddingPath, ui->m_labAdded, ui->m_labAddingPath_2, ui->m_labAdded_2 }) {
        label->setFont(font);
        label->setPalette(palette);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    ui->m_progressBar->setBottomImage(
        QSkinImage::resource(QStringLiteral("/image/PlayDlg/loading_trake.png")));
    ui->m_progressBar->setTopImage(QSkinImage::resource(QStringLiteral("/image/PlayDlg/loading_trake2.png")));
    ui->m_progressBar->setCircle(true);
    ui->m_progressBar->setCircleLenght(7);
    ui->m_progressBar->setEnabledPull(false);
    ui->m_progressBar->move(kLoadingMargin, 95);
    ui->m_progressBar->setValue(50);

    // The form's "Form" would name the window in the task bar.
    setWindowTitle(QObject::tr("Adding Files"));
    ui->m_labAddingPath->setText(QObject::tr("Adding File:"));
    ui->m_labAddingPath->adjustSize();
    ui->m_labAdded->setText(QObject::tr("Added:"));
    ui->m_labAdded->adjustSize();
    m_path = ui->m_labAddingPath_2->text();

    connect(closeButton(), &QAbstractButton::clicked, this, &QLoadingDlg::OnCloseStop);
    connect(ui->m_btnCancel, &QAbstractButton::clicked, this, &QLoadingDlg::OnCloseStop);
}

QLoadingDlg::~QLoadingDlg()
{
    delete ui;
}

void QLoadingDlg::setAddFilePath(const QString& path)
{
    m_path = path;
    showPath();
}

QString QLoadingDlg::addFilePath() const
{
    return m_path;
}

void QLoadingDlg::showPath()
{
    // Elided in the middle, so a long path still shows the file name; the whole path is the tooltip.
    QLabel* label = ui->m_labAddingPath_2;
    label->setText(label->fontMetrics().elidedText(m_path, Qt::ElideMiddle, label->width()));
    label->setToolTip(m_path);
}

void QLoadingDlg::setAddCount(const QString& count)
{
    ui->m_labAdded_2->setText(count);
}

void QLoadingDlg::setProgressVale(float percent)
{
    ui->m_progressBar->setValue(percent);
}

void QLoadingDlg::OnCloseStop()
{
    reject();
}

void QLoadingDlg::reject()
{
    // Closing the dialog alone would leave the import running unseen.
    QNinePointsImageDialog::reject();
    emit seedStopAddFile();
}

void QLoadingDlg::paintEvent(QPaintEvent* event)
{
    QNinePointsImageDialog::paintEvent(event);
}

void QLoadingDlg::resizeEvent(QResizeEvent* event)
{
    QNinePointsImageDialog::resizeEvent(event);
    const int w = width();
    ui->m_btnCancel->move(w - ui->m_btnCancel->width() - kLoadingMargin,
        DialogLook::footerRowTop(size(), ui->m_btnCancel->height()));
    // Two rows of caption and value: the captions in one column as wide as the longer, the values in a
    // column after it, each row one line high so that caption and value share their base line. The path
    // ends where the bar below does.
    const int captionWidth
        = qMax(ui->m_labAddingPath->sizeHint().width(), ui->m_labAdded->sizeHint().width());
    const int valueLeft = kLoadingMargin + captionWidth + kLoadingCaptionGap;
    const int right = w - kLoadingMargin - 1;
    ui->m_labAddingPath->setGeometry(kLoadingMargin, kLoadingPathRow, captionWidth, kLoadingRowHeight);
    ui->m_labAddingPath_2->setGeometry(
        QRect(QPoint(valueLeft, kLoadingPathRow), QPoint(right, kLoadingPathRow + kLoadingRowHeight - 1)));
    showPath();
    ui->m_labAdded->setGeometry(kLoadingMargin, kLoadingCountRow, captionWidth, kLoadingRowHeight);
    ui->m_labAdded_2->setGeometry(
        QRect(QPoint(valueLeft, kLoadingCountRow), QPoint(right, kLoadingCountRow + kLoadingRowHeight - 1)));
}

void QLoadingDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape is a way of saying Stop.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OnCloseStop();
        return;
    }
    QNinePointsImageDialog::keyPressEvent(event);
}
