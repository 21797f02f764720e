#include "QAboutDlg.h"

#include "ui_QAboutDlg.h"

#include "DesktopOpener.h"
#include "DialogLook.h"
#include "FocusMark.h"
#include "ProductInfo.h"
#include "QConverterOperate.h"
#include "QImageButton.h"
#include "QSkinImage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QUrl>

QAboutDlg::QAboutDlg(QWidget* parent)
    : QNinePointsImageDialog(parent)
    , ui(new Ui_QAboutDlg)
{
    ui->setupUi(this);
    DialogLook::applyChrome(*this, QStringLiteral("/image/Common_bg/bg_2.png"), 80, QSize(400, 250), 12);
    setTitle(QObject::tr("About"));
    setWindowTitle(QObject::tr("About"));
    connect(closeButton(), &QAbstractButton::clicked, this, &QDialog::close);

    ui->m_labProject->setText(QString::fromLatin1(ProductInfo::kProductTitle));
    ui->m_labProject->adjustSize();
    ui->m_labProjectVersion->clear();
    ui->m_labVersion->setText(QStringLiteral("%1 %2").arg(QObject::tr("Version"), versionText()));
    ui->m_labVisit->setText(QObject::tr("Visit:"));
    ui->m_labHome->setText(
        QStringLiteral("<style> a {text-decoration: 1} </style> <a style='color: #ffffff;' href = %1> %2</a>")
            .arg(homePage(), homePage()));
    ui->m_labCopyright->setText(QObject::tr("Copyright \u00a9 Marloven. All rights reserved."));
    ui->m_labCopyright->setAlignment(Qt::AlignCenter);

    const QFont base = ui->m_labProject->font();
    ui->m_labProject->setFont(DialogLook::labelFont(base, 15));
    ui->m_labProject->adjustSize();
    const QFont text = DialogLook::labelFont(base, 13);
    ui->m_labVersion->setFont(text);
    ui->m_labVisit->setFont(text);
    ui->m_labHome->setFont(text);
    ui->m_labVisit->adjustSize();
    if (QConverterOperate::getLanguageType() == QConverterOperate::kLanguageFrench)
        ui->m_labCopyright->setFont(DialogLook::labelFont(base, 11));

    const QPalette palette = DialogLook::textPalette(ui->m_labProject->palette(), QColor(228, 228, 228));
    for (QLabel* label : { ui->m_labProject, ui->m_labVersion, ui->m_labVisit, ui->m_labCopyright })
        label->setPalette(palette);

    // The link takes the width of its text, so the address is never cut, and "Visit:" its height, so the
    // two read on one line.
    ui->m_labHome->resize(
        qMax(ui->m_labHome->sizeHint().width(), ui->m_labHome->width()), ui->m_labHome->height());
    ui->m_labVisit->resize(ui->m_labVisit->width(), ui->m_labHome->height());

    connect(ui->m_labHome, &QLabel::linkActivated, this, &QAboutDlg::OnClickHome);
    // The link is the dialog's Tab stop: marked while it holds the focus, Enter or Space opens it.
    ui->m_labHome->setFocusPolicy(Qt::TabFocus);
    ui->m_labHome->installEventFilter(this);
    FocusMark::follow(this, ui->m_labHome);
    m_logo = QImage(QSkinImage::resource(QStringLiteral("/image/Common_bg/no_title_logo.png")));
    placeLabels();
}

QAboutDlg::~QAboutDlg()
{
    delete ui;
}

QString QAboutDlg::homePage()
{
    return QString::fromLatin1(ProductInfo::kWebHost);
}

QString QAboutDlg::versionText()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QString::fromLatin1(ProductInfo::kVersion) : version;
}

void QAboutDlg::OnClickHome(const QString&)
{
    DesktopOpener::open(this, QUrl(homePage()));
}

bool QAboutDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->m_labHome && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                OnClickHome(homePage());
            return true;
        }
    }
    return QNinePointsImageDialog::eventFilter(watched, event);
}

void QAboutDlg::placeLabels()
{
    const int top = contentTop();
    ui->m_labProject->move(120, top + 7);
    ui->m_labProjectVersion->move(120 + ui->m_labProject->width() + 5, top + 5);
    ui->m_labVersion->setGeometry(120, top + 27, width() - 120 - 2 * DialogLook::kShadow, 20);
    ui->m_labVisit->move(50, top + 77);
    ui->m_labHome->move(ui->m_labVisit->geometry().right() + 3, top + 77);
    // The notice is the band's line, centred in it across the window.
    QLabel* notice = ui->m_labCopyright;
    const int noticeWidth = width() - 2 * (DialogLook::kShadow + 8);
    notice->setGeometry(DialogLook::kShadow + 8, DialogLook::footerRowTop(size(), notice->height()),
        noticeWidth, notice->height());
}

int QAboutDlg::contentTop() const
{
    // The logo, the title, the version and the link, centred between the title band and the button band.
    const int block = ui->m_labVisit->height() + 77;
    return DialogLook::kTitleBand + (DialogLook::footerTop(size()) - DialogLook::kTitleBand - block) / 2;
}

void QAboutDlg::paintEvent(QPaintEvent* event)
{
    QNinePointsImageDialog::paintEvent(event);
    if (!m_logo.isNull()) {
        // Drawn into its logical rectangle, so a high-density screen gets the image's full detail.
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const QSize fitted = m_logo.size().scaled(QSize(60, 60), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(50, contentTop()), fitted), m_logo);
    }
    if (FocusMark::shown(ui->m_labHome)) {
        // Round the address the label draws at its left end, a little clear of its ink on every side and of
        // "Visit:" beside it.
        QPainter painter(this);
        const QRect link = ui->m_labHome->geometry();
        const int textWidth = qMin(link.width(), ui->m_labHome->sizeHint().width());
        FocusMark::draw(painter, QRectF(link.x() - 2, link.y() - 2, textWidth + 4, link.height() + 4));
    }
    placeLabels();
}
