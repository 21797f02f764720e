#include "QVideoCutManageDlg.h"

QVideoCutManageDlg::QVideoCutManageDlg(QWidget* parent)
    : QImageWidget(parent)
{
    setBackgroundColor(32, 32, 32);
}

QVideoCutManageDlg::~QVideoCutManageDlg() = default;

void QVideoCutManageDlg::retranslateUi() { }

void QVideoCutManageDlg::setMinHeigtChange(int) { }

void QVideoCutManageDlg::OnConvert() { }

void QVideoCutManageDlg::OnStopConvert()
{
    // No run of its own yet; the window still hears that converting has ended.
    emit emitIsStartConverter(false);
}

void QVideoCutManageDlg::videoPlayPro(double) { }

void QVideoCutManageDlg::playProValueChange(double) { }
