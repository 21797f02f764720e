// Placeholder until the player branch lands.
#include "QVideoPlayDlg.h"

QVideoPlayDlg::QVideoPlayDlg(QWidget* parent)
    : QImageWidget(parent)
{
    setBackgroundColor(24, 24, 24);
}

QVideoPlayDlg::~QVideoPlayDlg() = default;

void QVideoPlayDlg::retranslateUi() { }

void QVideoPlayDlg::IsStartConverterSet(bool) { }

void QVideoPlayDlg::PlayProValueChange(double) { }

void QVideoPlayDlg::PlaySeek(uint64_t) { }

void QVideoPlayDlg::OnBtnPause() { }

void QVideoPlayDlg::OnBtnStop() { }
