/*
 * Dresses two buttons, passes their clicks on as signals and keeps the pair centred; what a click
 * does is left to whoever connects to the signals.
 */
#include "QCommonButtonForm.h"

#include "QVEInitCtrlStyle.h"
#include "QVEPanelButtonStyle.h"
#include "ui_QCommonButtonForm.h"

QCommonButtonForm::QCommonButtonForm(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_QCommonButtonForm)
{
    ui->setupUi(this);
    initControls();
}

QCommonButtonForm::~QCommonButtonForm()
{
    delete ui;
}

void QCommonButtonForm::initControls()
{
    ui->m_btnReset->setText(QObject::tr("Reset"));
    ui->m_btnReset->setToolTip(QObject::tr("Reset"));
    QVEPanelButtonStyle::SetYWButton(ui->m_btnReset, 110, 22);
    ui->m_btnApplyToAll->setText(QObject::tr("Apply to all"));
    ui->m_btnApplyToAll->setToolTip(QObject::tr("Apply to all"));
    QVEPanelButtonStyle::SetYWButton(ui->m_btnApplyToAll, 110, 22);
    QVEInitCtrlStyle::FitYWButtonText(ui->m_btnReset);
    QVEInitCtrlStyle::FitYWButtonText(ui->m_btnApplyToAll);
    // Signal joined to signal: the click needs no slot here, and the checked flag of clicked is
    // dropped because emitReset takes no argument.
    connect(ui->m_btnReset, &QAbstractButton::clicked, this, &QCommonButtonForm::emitReset);
    connect(ui->m_btnApplyToAll, &QAbstractButton::clicked, this, &QCommonButtonForm::emitApplyToAll);
}

void QCommonButtonForm::paintEvent(QPaintEvent*)
{
}

void QCommonButtonForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QWidget* reset = ui->m_btnReset;
    QWidget* apply = ui->m_btnApplyToAll;
    // With 22-pixel buttons in a height of 100, the first lands at (100 - 22 - 22 - 10) / 2 = 23,
    // its bottom() is 44, and the second starts at 54.
    reset->move((width() - reset->width()) / 2, (height() - reset->height() - apply->height() - 10) / 2);
    apply->move((width() - apply->width()) / 2, reset->geometry().bottom() + 10);
}

void QCommonButtonForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}
