#include "QWaitForDlg.h"

#include "ui_QWaitForDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>

QWaitForDlg::QWaitForDlg(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_QWaitForDlg)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Loading"));
}

QWaitForDlg::~QWaitForDlg()
{
    delete ui;
}

void QWaitForDlg::resizeEvent(QResizeEvent*) { }

void QWaitForDlg::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Escape and leave the window loading with nothing blocking the user.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QWaitForDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
