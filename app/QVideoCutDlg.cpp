// Placeholder until the cutbar branch lands.
#include "QVideoCutDlg.h"

QVideoCutDlg::QVideoCutDlg(QWidget* parent)
    : QImageWidget(parent)
{
    setBackgroundColor(44, 44, 44);
}

QVideoCutDlg::~QVideoCutDlg() = default;

void QVideoCutDlg::retranslateUi() { }

void QVideoCutDlg::IsStartConverterSet(bool) { }

void QVideoCutDlg::TrimDSliderEnable(bool) { }

void QVideoCutDlg::videoPlayPro(double) { }

void QVideoCutDlg::OnPauseTrim() { }

void QVideoCutDlg::OnStopTrim() { }
