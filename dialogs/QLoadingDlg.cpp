#include "QLoadingDlg.h"

#include "ui_QLoadingDlg.h"

#include "DialogLook.h"
#include "QImageButton.h"
#include "QSkinImage.h"

#include <QKeyEvent>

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
    }

    ui->m_progressBar->setBottomImage(
        QSkinImage::resource(QStringLiteral("/image/PlayDlg/loading_trake.png")));
    ui->m_progressBar->setTopImage(QSkinImage::resource(QStringLiteral("/image/PlayDlg/loading_trake2.png")));
    ui->m_progressBar->setCircle(true);
    ui->m_progressBar->setCircleLenght(7);
    ui->m_progressBar->setEnabledPull(false);
    ui->m_progressBar->move(30, 95);
    ui->m_progressBar->setValue(50);

    // The form's "Form" would name the window in the task bar.
    setWindowTitle(QObject::tr("Adding Files"));
    ui->m_labAddingPath->setText(QObject::tr("Adding File:"));
    ui->m_labAddingPath->adjustSize();
    ui->m_labAdded->setText(QObject::tr("Added:"));
    ui->m_labAdded->adjustSize();
    m_path = ui->m_labAddingPath_2->text();

    connect(closeButton(), SIGNAL(clicked()), this, SLOT(OnCloseStop()));
    connect(ui->m_btnCancel, SIGNAL(clicked()), this, SLOT(OnCloseStop()));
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
    close();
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
    ui->m_btnCancel->move(w - ui->m_btnCancel->width() - 30, 130);
    ui->m_labAddingPath->move(30, 45);
    const int pathLeft = ui->m_labAddingPath->geometry().right() + 5;
    ui->m_labAddingPath_2->setGeometry(QRect(QPoint(pathLeft, 45), QPoint(w - 26, 59)));
    showPath();
    ui->m_labAdded->move(30, 70);
    const int addedRight = ui->m_labAdded->geometry().right();
    ui->m_labAdded_2->setGeometry(QRect(QPoint(addedRight + 5, 70), QPoint(addedRight + 54, 84)));
}

void QLoadingDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape is a way of saying Stop: closing the dialog alone would leave the import running unseen.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OnCloseStop();
        return;
    }
    QNinePointsImageDialog::keyPressEvent(event);
}
