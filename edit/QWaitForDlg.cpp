#include "QWaitForDlg.h"

#include "WindowTranslucency.h"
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

void QWaitForDlg::showEvent(QShowEvent* event)
{
    // Where the transparent pixels would come out black (no compositing manager), the window's shape is a
    // pixel just outside it: no pixel of the window shows (an empty mask would mean no shape at all), the
    // edit window and its spinner show through, and the clicks there reach a window this one blocks. Set
    // before the window is mapped, so that it never flashes.
    if (WindowTranslucency::drawsOpaque(*this))
        setMask(QRegion(-1, -1, 1, 1));
    else if (!mask().isEmpty())
        clearMask();
    QDialog::showEvent(event);
}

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

void QWaitForDlg::done(int result)
{
    // Its window goes before anyone hears that it ended: focus events the server sent it while it was up,
    // read only after it hid (a busy machine reads them late), would make the hidden dialog the toolkit's
    // active window again, after its owner took the keys back.
    hide();
    destroy();
    QDialog::done(result);
}
