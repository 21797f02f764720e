// Placeholder until the player branch lands.
#include "QVideoPlayDlg.h"

#include "NorvaCodec.h"

QVideoPlayDlg::QVideoPlayDlg(QWidget* parent)
    : QImageWidget(parent)
{
    setBackgroundColor(24, 24, 24);
}

QVideoPlayDlg::~QVideoPlayDlg() = default;

bool QVideoPlayDlg::SetVideoPlay(const QString&, void* player)
{
    m_player = player;
    return player != nullptr;
}

void QVideoPlayDlg::resetPlayDlg()
{
    m_player = nullptr;
    m_playSection = false;
}

void QVideoPlayDlg::retranslateUi() { }

void QVideoPlayDlg::IsStartConverterSet(bool) { }

void QVideoPlayDlg::SetTrimTime(uint64_t, uint64_t, bool) { }

uint64_t QVideoPlayDlg::GetEndTime()
{
    return getPlayLength();
}

uint64_t QVideoPlayDlg::getPlayLength()
{
    return m_player ? NcGetDuration_Player(m_player) : 0;
}

QImage* QVideoPlayDlg::getVideoImage(uint64_t)
{
    return nullptr;
}

void QVideoPlayDlg::PlayProValueChange(double) { }

void QVideoPlayDlg::PlaySeek(uint64_t) { }

void QVideoPlayDlg::BeginAsyncSeek() { }

void QVideoPlayDlg::EndAsyncSeek() { }

void QVideoPlayDlg::OnPlayVideo() { }

void QVideoPlayDlg::OnPauseVideo() { }

void QVideoPlayDlg::OnBtnPause() { }

void QVideoPlayDlg::OnBtnStop() { }

void QVideoPlayDlg::PlaySection()
{
    m_playSection = true;
}

void QVideoPlayDlg::StopPlaySection()
{
    m_playSection = false;
}

void QVideoPlayDlg::setPlaySeekStart() { }
