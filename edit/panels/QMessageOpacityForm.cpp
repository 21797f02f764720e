/*
 * Shows a frameless note that times its own end. One timer serves both phases: startOpacity gives
 * it the long hold interval, and onTimer switches it to the short fade interval and then lowers
 * the window's opacity until the window closes. The mouse can halt that run and, on leaving, start
 * it afresh, while the close and OK buttons end it at once.
 */
#include "QMessageOpacityForm.h"

#include "ui_QMessageOpacityForm.h"

#include "ProductInfo.h"
#include "QSkinImage.h"
#include "QVEInitCtrlStyle.h"
#include "rectSize.h"

#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

QMessageOpacityForm::QMessageOpacityForm(QWidget* parent)
    : QYWDialog(parent)
    , ui(new Ui_QMessageOpacityForm)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    initControls();
    setFixedSize(351, 125);
    const rectSize corners { 50, 50 };
    setGridViewInfo(corners, corners, corners, corners);
}

QMessageOpacityForm::~QMessageOpacityForm()
{
    // Deleting the timer here also takes it off this object's child list, so it is not deleted
    // twice.
    delete m_timer;
    delete ui;
}

void QMessageOpacityForm::initControls()
{
    m_timer = new QTimer(this);
    ui->m_btnClose->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_close.png")), true);
    ui->m_btnMin->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_min.png")), true);
    ui->m_btnMin->setEnabled(false);
    ui->m_btnMax->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_max.png")), true);
    ui->m_btnMax->setEnabled(false);
    ui->m_btnOk->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_common.png")), true);
    // Shown only with a placed message; the one-line note has none.
    ui->m_btnOk->hide();
    for (QLabel* label : { ui->m_lblSuppport, ui->m_lblText }) {
        QVEInitCtrlStyle::SetPalette(label, QPalette::WindowText, QVEInitCtrlStyle::lightText());
        QVEInitCtrlStyle::SetFont(label, 12);
    }
    ui->m_lblSuppport->setText(QStringLiteral("<a href=\"%1\"><span style=\"font-size:8px; "
                                              "text-decoration: underline; color:#0000ff;\">%2</span></a>")
                                   .arg(QString::fromLatin1(ProductInfo::kWebHost), tr("Click here for support!")));
    connect(m_timer, &QTimer::timeout, this, &QMessageOpacityForm::onTimer);
    connect(ui->m_btnClose, &QAbstractButton::clicked, this, &QMessageOpacityForm::onClose);
    connect(ui->m_btnOk, &QAbstractButton::clicked, this, &QMessageOpacityForm::onClose);
    connect(ui->m_lblSuppport, &QLabel::linkActivated, this, &QMessageOpacityForm::openUrl);
}

void QMessageOpacityForm::startOpacity()
{
    setWindowOpacity(1.0);
    m_timer->start(kHoldMs);
}

void QMessageOpacityForm::setMessageText(const QString& text)
{
    // In a note of 351 x 125 the label ends up 351 - 100 = 251 wide, at x 50 and y 62 - 5 = 57,
    // and its 40 pixels of height reach down to 97.
    ui->m_lblText->setText(text);
    ui->m_lblText->adjustSize();
    // As far from the right edge as from the left: a long message wraps inside the note, never past it.
    ui->m_lblText->setGeometry(50, height() / 2 - 5, width() - 2 * 50, 40);
    ui->m_lblText->setWordWrap(true);
    ui->m_lblText->setAlignment(Qt::AlignVCenter);
}

void QMessageOpacityForm::setMessageText(const QString& text, int x, int y)
{
    // The plain layout is set first and then only the position moves: the label keeps its width of
    // 251, so an x above 100 carries it past the right edge.
    setMessageText(text);
    ui->m_lblText->move(x, y);
    ui->m_btnOk->show();
}

void QMessageOpacityForm::setShowlink(int x, int y, bool show)
{
    ui->m_lblSuppport->setVisible(show);
    ui->m_lblSuppport->move(x, y);
}

void QMessageOpacityForm::setCheckShow(bool show)
{
    ui->m_ckbNote->setVisible(show);
}

void QMessageOpacityForm::setIsOpacity(bool hold)
{
    m_holdOnHover = hold;
}

void QMessageOpacityForm::onTimer()
{
    // The window keeps its opacity in 1/255 steps, so the thresholds rather than exact values decide.
    const qreal opacity = windowOpacity();
    // Near full opacity this run marks the end of the hold. It goes from 1.0 to about 0.9, and
    // eight more runs, 50 ms apart, bring it to about 0.08; the tenth closes the note, some 1.45
    // seconds after startOpacity.
    if (opacity > 0.9)
        m_timer->start(kFadeStepMs);
    if (opacity < 0.1) {
        // The opacity is left low here; startOpacity puts it back to 1.0 for the next showing.
        m_timer->stop();
        close();
    } else {
        setWindowOpacity(opacity - 0.1);
    }
}

void QMessageOpacityForm::onClose()
{
    setWindowOpacity(1.0);
    m_timer->stop();
    close();
}

void QMessageOpacityForm::openUrl(const QString& link)
{
    // The label is ours; whatever its anchor says, the support site is the one place it leads.
    Q_UNUSED(link);
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(ProductInfo::kWebHost)));
}

void QMessageOpacityForm::enterEvent(QEvent* event)
{
    if (m_holdOnHover) {
        setWindowOpacity(1.0);
        // This cancels the hold as well as a fade already under way; leaving the note starts the
        // full second again.
        m_timer->stop();
    }
    QYWDialog::enterEvent(event);
}

void QMessageOpacityForm::leaveEvent(QEvent* event)
{
    if (m_holdOnHover) {
        setWindowOpacity(1.0);
        m_timer->start(kHoldMs);
    }
    QYWDialog::leaveEvent(event);
}

void QMessageOpacityForm::resizeEvent(QResizeEvent* event)
{
    QYWDialog::resizeEvent(event);
    // Each button is placed off the one before it, so they must be moved from left to right.
    ui->m_btnClose->move(13, 13);
    ui->m_btnMin->move(ui->m_btnClose->x() + ui->m_btnClose->width() + 8, 13);
    ui->m_btnMax->move(ui->m_btnMin->x() + ui->m_btnMin->width() + 8, 13);
}
