/*
 * Shows a web page in a skinned dialog and keeps its close and Continue buttons off while the page
 * loads. A short timer waits for the dialog to be shown and then loads the remote page; the view's
 * start, progress and finish signals drive the rest. A failed remote load falls back once to the
 * local page. A second timer, counting seconds, gives the buttons back when a load drags on, so a
 * stalled page cannot hold the user.
 */
#include "AdWebDlg.h"

#include "ui_AdWebDlg.h"

#include "DesktopOpener.h"
#include "DialogLook.h"
#include "MacWebView.h"
#include "ProductInfo.h"
#include "QConverterOperate.h"
#include "QIAnyUtil.h"
#include "QImageButton.h"
#include "QSkinImage.h"

#include <QDebug>
#include <QFileInfo>
#include <QTimer>

namespace {

// The bar lies over the bottom of the view while a page loads.
const int kBarHeight = 4;
// Give-up ticks (seconds) after which the buttons are freed while a page still loads.
const int kGiveUpTicks = 20;

} // namespace

AdWebDlg::AdWebDlg(QWidget* parent)
    : QNinePointsImageDialog(parent)
    , ui(new Ui_AdWebDlg)
    , m_remote(remotePage())
    , m_local(localPage())
{
    ui->setupUi(this);
    setWindowTitle(QString::fromLatin1(ProductInfo::kProductTitle));
    DialogLook::applyChrome(*this, QStringLiteral("/image/Common_bg/bg_2.png"), 80, QSize(388, 234), 12);
    setTitle(QString::fromLatin1(ProductInfo::kProductTitle));
    setMinimumSize(320, 220);
    connect(closeButton(), &QImageButton::clicked, this, &QWidget::close);

    ui->m_btnContinue->setBtnImageAndText(
        QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_common2.png")), QObject::tr("Continue"),
        12);
    ui->m_btnContinue->setImgBtnRect(QRect(0, 0, 100, 25));
    ui->m_btnContinue->setTextColor(QColor(58, 48, 48));
    ui->m_btnContinue->hide();
    connect(ui->m_btnContinue, &QTextImageButton::clicked, this, &QDialog::accept);

    ui->m_progressBar->setBottomImage(QSkinImage::resource(QStringLiteral("/image/AdDlg/loading_trake.png")));
    ui->m_progressBar->setTopImage(QSkinImage::resource(QStringLiteral("/image/AdDlg/loading_trake2.png")));
    ui->m_progressBar->setEnabledPull(false);
    ui->m_progressBar->setValue(0);
    ui->m_progressBar->hide();

    m_webView = new MacWebView(this);
    m_webView->setObjectName(QStringLiteral("webView"));
    // The page's own colours are drawn over the dialog's body colour, so an empty view while the first
    // page loads looks like the dialog and not like a white hole.
    QPalette palette = m_webView->palette();
    palette.setColor(QPalette::Base, QColor(58, 58, 58));
    palette.setColor(QPalette::Text, QColor(228, 228, 228));
    m_webView->setPalette(palette);
    connect(m_webView, &MacWebView::loadStarted, this, &AdWebDlg::UrlLoadStart);
    connect(m_webView, &MacWebView::loadFinished, this, &AdWebDlg::UrlLoadFinish);
    connect(m_webView, &MacWebView::loadProgress, this, &AdWebDlg::UrlLoadProgress);
    // The view was created after the form's widgets, so without this it would be stacked over the
    // bar.
    ui->m_progressBar->raise();

    m_startTimer = new QTimer(this);
    m_startTimer->setObjectName(QStringLiteral("startTimer"));
    connect(m_startTimer, &QTimer::timeout, this, &AdWebDlg::LoadTimer);
    m_startTimer->start(100);

    m_giveUpTimer = new QTimer(this);
    m_giveUpTimer->setObjectName(QStringLiteral("giveUpTimer"));
    connect(m_giveUpTimer, &QTimer::timeout, this, &AdWebDlg::OnLoadOverTime);
    // Comes last because the layout uses m_webView, which must exist by then.
    ctrlLocation();
}

// Only the form object needs deleting: the view and both timers are children of the dialog, and Qt
// deletes them with it.
AdWebDlg::~AdWebDlg()
{
    delete ui;
}

QUrl AdWebDlg::remotePage()
{
    return QUrl(QString::fromLatin1(ProductInfo::kWebHost) + QStringLiteral("/appad/"));
}

QUrl AdWebDlg::localPage()
{
    // The page in the language in use, by language type; English when that page is missing.
    static const char* const suffixes[] = { "", "_zh_CN", "_de", "_fr", "_ja" };
    const int type = QConverterOperate::getLanguageType();
    const QString folder = QIAnyUtil::getResourcePath() + QStringLiteral("/AppAd/");
    // The index must follow the language type: type 2 gives index_de.html. Type 0 and types past
    // the table skip to index.html, so a new language needs its suffix at its own position.
    if (type > 0 && type < int(sizeof suffixes / sizeof *suffixes)) {
        const QString page = folder + QStringLiteral("index%1.html").arg(QLatin1String(suffixes[type]));
        if (QFileInfo::exists(page))
            return QUrl::fromLocalFile(page);
    }
    return QUrl::fromLocalFile(folder + QStringLiteral("index.html"));
}

// Stores the addresses without loading them, so the remote page must be set before the start timer
// fires on a shown dialog.
void AdWebDlg::setPages(const QUrl& remote, const QUrl& local)
{
    m_remote = remote;
    m_local = local;
}

void AdWebDlg::loadWeb()
{
    m_webView->load(m_remote);
}

void AdWebDlg::loadLocalWeb()
{
    // Marks the fallback as used before the load starts, so that a failure of this page ends in
    // UrlLoadFinish instead of loading it again.
    m_localTried = true;
    m_webView->load(m_local);
}

void AdWebDlg::loadWebSet(bool loading)
{
    closeButton()->setEnabled(!loading);
    ui->m_btnContinue->setEnabled(!loading);
}

void AdWebDlg::ctrlLocation()
{
    const int w = width();
    const int h = height();
    ui->m_btnContinue->move(w - ui->m_btnContinue->width() - 24, h - 44);
    // While the bar shows, the view leaves it the bottom pixels.
    const int barSpace = ui->m_progressBar->isVisibleTo(this) ? kBarHeight : 0;
    // A QRect made from two points includes both corners. In a 388 by 234 dialog the view covers x
    // 4 to 383 and y 26 to 229, or down to 225 while the bar takes rows 226 to 229.
    m_webView->setGeometry(QRect(QPoint(4, 26), QPoint(w - 5, h - 5 - barSpace)));
    ui->m_progressBar->setGeometry(QRect(QPoint(4, h - 8), QPoint(w - 5, h - 5)));
}

void AdWebDlg::linkClicked(const QUrl& url)
{
    DesktopOpener::open(this, url);
}

void AdWebDlg::UrlLoadStart()
{
    qDebug() << "startOpen: " << m_webView->url().toString();
    m_loaded = false;
    m_ticks = 0;
    // Starting a running timer restarts it, so with the count back at zero the fallback page gets
    // a full wait of its own.
    m_giveUpTimer->start(1000);
    loadWebSet(true);
    ui->m_progressBar->setValue(0);
    ui->m_progressBar->show();
    ctrlLocation();
}

void AdWebDlg::UrlLoadFinish(bool ok)
{
    qDebug() << "finishLoad: " << (ok ? "true" : "false");
    // Set before the fallback is loaded, so that the start of that load can clear it again.
    m_loaded = true;
    if (ok) {
        loadWebSet(false);
    } else if (!m_localTried) {
        loadLocalWeb();
    } else {
        // The shipped page failed too: nothing more to try, so the user may leave.
        qWarning() << "the local page failed to load:" << m_local.toString();
        loadWebSet(false);
    }
    ui->m_progressBar->hide();
    ctrlLocation();
}

void AdWebDlg::UrlLoadProgress(int percent)
{
    ui->m_progressBar->setValue(percent);
}

// Runs every 100 ms until showEvent has set m_shown, then stops its timer so that the page is
// requested once.
void AdWebDlg::LoadTimer()
{
    if (!m_shown)
        return;
    m_startTimer->stop();
    loadWeb();
}

void AdWebDlg::OnLoadOverTime()
{
    // The old count is compared: the first tick sees 0, so the buttons come back on the 21st tick,
    // about 21 seconds after the load started. The load itself is not cancelled.
    const int ticks = m_ticks++;
    if (m_loaded) {
        m_giveUpTimer->stop();
        return;
    }
    if (ticks >= kGiveUpTicks) {
        loadWebSet(false);
        m_giveUpTimer->stop();
    }
}

void AdWebDlg::paintEvent(QPaintEvent* event)
{
    QNinePointsImageDialog::paintEvent(event);
}

void AdWebDlg::showEvent(QShowEvent* event)
{
    QNinePointsImageDialog::showEvent(event);
    m_shown = true;
    ctrlLocation();
}

void AdWebDlg::resizeEvent(QResizeEvent* event)
{
    QNinePointsImageDialog::resizeEvent(event);
    // Read before the layout and set again after it, so the bar keeps its progress whatever the
    // new geometry does to it.
    const float value = ui->m_progressBar->getValue();
    ctrlLocation();
    ui->m_progressBar->setValue(value);
}

void AdWebDlg::hideEvent(QHideEvent*) { }

// The event arrives already accepted, so the close goes ahead without QDialog's own handler, which
// would call reject().
void AdWebDlg::closeEvent(QCloseEvent*) { }

// The base dialog is bypassed at all times, so Escape does not close the dialog after the buttons
// are back on either.
void AdWebDlg::keyPressEvent(QKeyEvent* event)
{
    // A plain widget's handling: Escape and Return do not end the dialog while its buttons are off.
    QWidget::keyPressEvent(event);
}
