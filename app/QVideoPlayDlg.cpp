#include "QVideoPlayDlg.h"

#include "CoalescingWorker.h"
#include "NorvaCodec.h"
#include "PlayPanelLayout.h"
#include "PlayPanelSkin.h"
#include "QAudioDataWidget.h"
#include "QPlayObject.h"
#include "QSkinImage.h"
#include "VideoFrameLoop.h"
#include "VideoImageWindow.h"
#include "VideoThumbnail.h"
#include "ui_QVideoPlayDlg.h"

#include <QCursor>
#include <QDebug>
#include <QImage>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

QVideoPlayDlg::QVideoPlayDlg(QWidget* parent)
    : QImageWidget(parent)
    , ui(new Ui_QVideoPlayDlg)
{
    ui->setupUi(this);
    setBackgroundImage(QSkinImage::resource("/image/PlayDlg/bg_play.png"), true);
    setAttribute(Qt::WA_MouseTracking);
    m_seeks = new CoalescingWorker(this);
    connect(m_seeks, &CoalescingWorker::finished, this, [this](uint64_t, bool idle) {
        if (idle)
            emit seeksSettled();
    });
    InitDlg();
    InitPlay();
    InitBtn();
}

QVideoPlayDlg::~QVideoPlayDlg()
{
    forgetLentPlayer();
    closeOwnPlayer();
    for (QTimer* timer : { m_screenTimer, m_timeTimer, m_audioTimer }) {
        timer->stop();
        delete timer;
    }
    m_screenTimer = m_timeTimer = m_audioTimer = nullptr;
    closeInfo();
    delete ui;
}

void QVideoPlayDlg::setupVideoWindow(VideoImageWindow* window)
{
    window->setAttribute(Qt::WA_TransparentForMouseEvents);
    window->setWindowFlags(Qt::FramelessWindowHint);
    window->hide();
    window->move(5, 10);
}

void QVideoPlayDlg::InitDlg()
{
    setupVideoWindow(ui->m_videoPlayWidget);

    const AudioDataAttribute look = PlayPanelSkin::levelView();
    m_audioDataWidget = new QAudioDataWidget(this, &look);
    m_audioDataWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_audioDataWidget->setGeometry(5, 5, 390, 230);
    m_audioDataWidget->setAudioLogo(QSkinImage::resource("/image/PlayDlg/bg_audio.png"));
    m_audioDataWidget->hide();
}

void QVideoPlayDlg::InitPlay()
{
    m_timeTimer = new QTimer(this);
    m_screenTimer = new QTimer(this);
    m_audioTimer = new QTimer(this);
    m_timeTimer->setInterval(100);
    m_screenTimer->setInterval(50);
    m_audioTimer->setInterval(50);
    m_volume = 100;
    // Half of the slider's initial 0..100 range: the thumb stands in the middle.
    ui->m_soundSlider->setValue(50);
    ui->m_btnSoundOpen->setToolTip(QStringLiteral("100%"));
    connect(m_timeTimer, SIGNAL(timeout()), this, SLOT(UpdateTime()));
    connect(m_screenTimer, SIGNAL(timeout()), this, SLOT(UpdataScreen()));
    connect(m_audioTimer, SIGNAL(timeout()), this, SLOT(OnAudioDataTime()));
}

void QVideoPlayDlg::InitBtn()
{
    PlayPanelSkin::apply(*ui);
    ui->m_labDrag->setText(QObject::tr("Drag media files here to start"));
    ui->m_btnPause->hide();
    setTransportEnabled(false);
    ui->m_btnSoundClose->hide();
    connect(ui->m_soundSlider, SIGNAL(sendProgressValue(double)), this, SLOT(SoundValueChange(double)));

    retranslateUi();

    connect(ui->m_btnPlay, SIGNAL(clicked()), this, SLOT(OnBtnPlay()));
    connect(ui->m_btnPause, SIGNAL(clicked()), this, SLOT(OnBtnPause()));
    connect(ui->m_btnStop, SIGNAL(clicked()), this, SLOT(OnBtnStop()));
    connect(ui->m_btnPrevious, SIGNAL(clicked()), this, SLOT(OnBtnPrevious()));
    connect(ui->m_btnNext, SIGNAL(clicked()), this, SLOT(OnBtnNext()));
    connect(ui->m_btnPreviousKey, SIGNAL(clicked()), this, SLOT(OnBtnPreKey()));
    connect(ui->m_btnNextKey, SIGNAL(clicked()), this, SLOT(OnBtnNextKet()));
    connect(ui->m_btnSoundOpen, SIGNAL(clicked()), this, SLOT(OnBtnSoundOpen()));
    connect(ui->m_btnSoundClose, SIGNAL(clicked()), this, SLOT(OnBtnSoundClose()));
}

void QVideoPlayDlg::retranslateUi()
{
    ui->m_labDrag->setText(QObject::tr("Drag media files here to start"));
    ui->m_btnPlay->setToolTip(QObject::tr("Play"));
    ui->m_btnPause->setToolTip(QObject::tr("Pause"));
    ui->m_btnStop->setToolTip(QObject::tr("Stop"));
    ui->m_btnPrevious->setToolTip(QObject::tr("Previous Frame"));
    ui->m_btnNext->setToolTip(QObject::tr("Next Frame"));
    ui->m_btnPreviousKey->setToolTip(QObject::tr("Previous Key Frame"));
    ui->m_btnNextKey->setToolTip(QObject::tr("Next Key Frame"));
}

void QVideoPlayDlg::setTransportEnabled(bool enabled)
{
    for (QWidget* button : { static_cast<QWidget*>(ui->m_btnPlay), static_cast<QWidget*>(ui->m_btnStop),
             static_cast<QWidget*>(ui->m_btnPause), static_cast<QWidget*>(ui->m_btnPrevious),
             static_cast<QWidget*>(ui->m_btnNext), static_cast<QWidget*>(ui->m_btnPreviousKey),
             static_cast<QWidget*>(ui->m_btnNextKey) })
        button->setEnabled(enabled);
}

void* QVideoPlayDlg::livePlayer()
{
    if (m_player && m_sharedPlayer && !QPlayObject::isOpenPlayer(m_player)) {
        // Its owner closed it behind our back: never call it again.
        qDebug() << "player panel: the lent player was closed by its owner; forgetting it";
        m_player = nullptr;
        // Its release has waited for a seek in progress; none may follow.
        m_seeks->settle();
        m_screenTimer->stop();
        m_timeTimer->stop();
        m_audioTimer->stop();
    }
    return m_player;
}

uint64_t QVideoPlayDlg::duration()
{
    void* player = livePlayer();
    return player ? NcGetDuration_Player(player) : 0;
}

QString QVideoPlayDlg::timeText(uint64_t time)
{
    const int ms = int(double(time) / 1000.0);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000)
        .arg((ms / 60000) % 60, 2, 10, QLatin1Char('0'))
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg((ms % 1000) / 10, 2, 10, QLatin1Char('0'));
}

double QVideoPlayDlg::percentOf(uint64_t time, uint64_t duration)
{
    return duration == 0 ? 0.0 : double(time) * 100.0 / double(duration);
}

void QVideoPlayDlg::closeOwnPlayer()
{
    if (m_player && !m_sharedPlayer) {
        m_seeks->settle();
        NcClose_Player(m_player);
        NcRelease_Player(m_player);
        m_player = nullptr;
    }
}

void QVideoPlayDlg::forgetLentPlayer()
{
    if (!m_sharedPlayer)
        return;
    m_seeks->settle();
    // A lent player keeps playing for its owner, but stops calling this panel: once the set call
    // returns, no picture of it reaches the panel or its video window.
    if (QPlayObject::isOpenPlayer(m_player))
        NcSetVideoFrameHandle_Player(m_player, nullptr, nullptr);
    m_player = nullptr;
}

void QVideoPlayDlg::closeInfo()
{
    if (m_info) {
        NcClose_Info(m_info);
        NcRelease_Info(m_info);
        m_info = nullptr;
    }
}

void QVideoPlayDlg::replaceVideoWindow()
{
    auto* window = new VideoImageWindow(this);
    setupVideoWindow(window);
    VideoImageWindow* old = nullptr;
    {
        QMutexLocker locker(&m_windowLock);
        old = ui->m_videoPlayWidget;
        ui->m_videoPlayWidget = window;
    }
    delete old;
}

void QVideoPlayDlg::InitPlayView()
{
    replaceVideoWindow();
}

void QVideoPlayDlg::releasePlayer()
{
    forgetLentPlayer();
    closeOwnPlayer();
}

bool QVideoPlayDlg::SetVideoPlay(const QString& path, void* player)
{
    closeInfo();
    // No picture of the previous player may reach the window once it serves the new one: a player of
    // our own is closed, a lent one that is still open stops calling this panel. The window itself is
    // kept (a new one costs a new OpenGL context); the surface reset in loadedSteps drops the pictures
    // it still holds.
    releasePlayer();
    m_player = player;
    m_sharedPlayer = true;
    emit emitTrimDSliderEnable(true);
    if (player) {
        loadedSteps(path, player);
        return true;
    }
    emptySteps();
    return false;
}

void QVideoPlayDlg::loadedSteps(const QString& path, void* player)
{
    NcSetTimeInterval_Player(player, 50000);
    m_videoPath = path;
    ResizeVideoWindow();
    NcSetAudioVolume_Player(player, uint64_t(int(m_volume)));
    ShowTime(0);
    m_notPlaying = true;
    m_screenTimer->start();
    // The callback is set only now that the window it feeds exists.
    NcSetVideoFrameHandle_Player(player, VideoFrameLoop, this);
    ui->m_videoPlayWidget->resetOpenGl();
    setTransportEnabled(true);
    IsNoVideoSet();
    m_trimEnd = m_trimStart = 0;
    if (m_playSection)
        emit emitStopPlayTrim();
    m_playSection = false;
    OnPlayVideo();
    ui->m_labDrag->hide();
}

void QVideoPlayDlg::emptySteps()
{
    m_notPlaying = false;
    m_screenTimer->stop();
    m_timeTimer->stop();
    m_audioTimer->stop();
    ui->m_btnPlay->show();
    ui->m_btnPause->hide();
    ShowTime(0);
    ui->m_videoPlayWidget->hide();
    emit emitPlayProValue(0);
    emit emitTrimDSliderEnable(false);
    ui->m_labDrag->show();
}

bool QVideoPlayDlg::SetVideoFile(const QString& path, unsigned int first, unsigned int second)
{
    forgetLentPlayer();
    closeOwnPlayer();
    m_sharedPlayer = false;
    m_player = NcCreate_Player(-1);
    if (!m_player)
        return false;
    if (!NcIsCompleted_Player(m_player))
        NcStop_Player(m_player);
    emit emitTrimDSliderEnable(true);
    if (NcOpenEx_Player(m_player, path.toUtf8().constData(), first, second, 0, 0)) {
        loadedSteps(path, m_player);
        return true;
    }
    emptySteps();
    return false;
}

void QVideoPlayDlg::resetPlayDlg()
{
    m_notPlaying = false;
    m_screenTimer->stop();
    m_timeTimer->stop();
    m_audioTimer->stop();
    m_playSection = false;
    m_trimEnd = m_trimStart = 0;
    setTransportEnabled(false);
    ui->m_labDrag->show();
    ResetPlay();
    ui->m_btnPlay->show();
    ui->m_btnPause->hide();
    ShowTime(0);
    ui->m_videoPlayWidget->hide();
    m_audioDataWidget->hide();
    emit emitPlayProValue(0);
    emit emitTrimDSliderEnable(false);
}

void QVideoPlayDlg::ResetPlay()
{
    if (m_sharedPlayer) {
        forgetLentPlayer();
        return;
    }
    closeOwnPlayer();
    m_player = NcCreate_Player(-1);
}

void QVideoPlayDlg::InitPayerView()
{
    if (void* player = livePlayer())
        NcSetVideoFrameHandle_Player(player, VideoFrameLoop, this);
    ui->m_videoPlayWidget->resetOpenGl();
}

unsigned QVideoPlayDlg::DrawVideoFrame(void* frame)
{
    const int format = NcGetVideoFormat_Frame(frame);
    const int width = NcGetVideoWidth_Frame(frame);
    const int height = NcGetVideoHeight_Frame(frame);
    QMutexLocker locker(&m_windowLock);
    VideoImageWindow* window = ui->m_videoPlayWidget;
    if (format == 30) {
        window->showImage(NcGetVideoData_Frame(frame, 0), unsigned(width), unsigned(height),
            unsigned(NcGetVideoStride_Frame(frame, 0)));
        return 1;
    }
    if (format == 0) {
        unsigned char* planes[3];
        int strides[3];
        for (unsigned plane = 0; plane < 3; ++plane) {
            planes[plane] = NcGetVideoData_Frame(frame, plane);
            strides[plane] = NcGetVideoStride_Frame(frame, plane);
        }
        window->showYUVImage(planes, width, height, strides);
        return 1;
    }
    return 0;
}

void QVideoPlayDlg::IsNoVideoSet()
{
    void* player = livePlayer();
    if (!player)
        return;
    if (NcHasVideo_Player(player)) {
        NcEnableAudioWaveData_Player(player, 0);
        m_audioOnly = false;
        m_audioDataWidget->hide();
        ui->m_videoPlayWidget->show();
    } else if (NcHasAudio_Player(player)) {
        NcEnableAudioWaveData_Player(player, 1);
        m_audioOnly = true;
        m_audioDataWidget->show();
        ui->m_videoPlayWidget->hide();
    }
}

void QVideoPlayDlg::showAudioDataDlg(bool audioOnly)
{
    m_audioOnly = audioOnly;
    m_audioDataWidget->setVisible(audioOnly);
    ui->m_videoPlayWidget->setVisible(!audioOnly);
}

void QVideoPlayDlg::ResizeVideoWindow()
{
    void* player = livePlayer();
    if (!player)
        return;
    int w = NcGetVideoWidth_Player(player);
    int h = NcGetVideoHeight_Player(player);
    const int ax = NcGetVideoAspectRatioX_Player(player);
    const int ay = NcGetVideoAspectRatioY_Player(player);
    if (ax != 0 && ay != 0) {
        w = ax;
        h = ay;
    }
    ui->m_videoPlayWidget->setVideoSize(w, h);
}

void QVideoPlayDlg::endSection()
{
    if (m_playSection)
        emit emitStopPlayTrim();
    m_playSection = false;
}

void QVideoPlayDlg::OnBtnPlay()
{
    endSection();
    OnPlayVideo();
}

void QVideoPlayDlg::OnPlayVideo()
{
    void* player = livePlayer();
    if (!player)
        return;
    if (!NcHasVideo_Player(player) && !NcHasAudio_Player(player)) {
        ui->m_btnPlay->show();
        ui->m_btnPause->hide();
        ShowTime(0);
        return;
    }
    if (!NcPlay_Player(player))
        return;
    if (m_audioOnly)
        m_audioTimer->start();
    else
        ui->m_videoPlayWidget->show();
    ui->m_btnPlay->hide();
    ui->m_btnPause->show();
    m_notPlaying = false;
    m_screenTimer->stop();
    m_timeTimer->start();
    emit emitTrimDSliderEnable(true);
}

void QVideoPlayDlg::OnBtnPause()
{
    endSection();
    OnPauseVideo();
}

void QVideoPlayDlg::OnPauseVideo()
{
    void* player = livePlayer();
    if (!player)
        return;
    if (!NcPause_Player(player)) {
        qDebug() << "error :---------Pause Fail--------";
        return;
    }
    m_notPlaying = true;
    m_screenTimer->start();
    m_timeTimer->stop();
    m_audioTimer->stop();
    m_audioDataWidget->setAudioData(nullptr, 0);
    ui->m_btnPlay->show();
    ui->m_btnPause->hide();
}

void QVideoPlayDlg::OnBtnStop()
{
    endSection();
    void* player = livePlayer();
    if (!player)
        return;
    // A seek landing after the stop would move the stopped player.
    m_seeks->settle();
    NcStop_Player(player);
    m_notPlaying = true;
    m_screenTimer->start();
    m_timeTimer->stop();
    m_audioTimer->stop();
    m_audioDataWidget->setAudioData(nullptr, 0);
    ui->m_btnPlay->show();
    ui->m_btnPause->hide();
    ShowTime(0);
    emit emitPlayProValue(0);
}

void QVideoPlayDlg::VideoFinished()
{
    ui->m_btnPlay->show();
    ui->m_btnPause->hide();
    ShowTime(0);
}

void QVideoPlayDlg::PlayProValueChange(double fraction)
{
    void* player = livePlayer();
    if (!player)
        return;
    const uint64_t length = NcGetDuration_Player(player);
    // Rounded: a fraction made from a time gives that time back. Outside 0..1 (or NaN) is clamped.
    const double f = fraction > 0 ? std::min(fraction, 1.0) : 0.0;
    const uint64_t t = uint64_t(std::llround(double(length) * f));
    const uint64_t sectionEnd = m_trimEnd != 0 ? m_trimEnd : length;
    if (m_playSection && (t < m_trimStart || t > sectionEnd)) {
        m_playSection = false;
        emit emitStopPlayTrim();
    }
    seekTo(player, t);
    ShowTime(t);
}

void QVideoPlayDlg::PlaySeek(uint64_t time)
{
    void* player = livePlayer();
    if (!player)
        return;
    seekTo(player, time);
    emit emitPlayProValue(percentOf(time, NcGetDuration_Player(player)));
    // While playing the next tick shows the time anyway; while paused nothing else would.
    ShowTime(time);
}

void QVideoPlayDlg::seekTo(void* player, uint64_t time)
{
    // A seek decodes on from the key frame before time, which on a long 1080p source takes up to a
    // second: typing a time would otherwise wait for each keystroke's picture in turn. A newer time
    // stops the seek in progress, whose target is stale by then.
    m_seeks->request(
        time,
        [player, time] {
            NcSeek_Player(player, time);
            return CoalescingWorker::Finish();
        },
        [player] { NcCancelSeek_Player(player); });
}

bool QVideoPlayDlg::isSeeking() const
{
    return m_seeks->busy();
}

void QVideoPlayDlg::BeginAsyncSeek()
{
    if (void* player = livePlayer())
        NcBeginAsyncSeek_Player(player, 2000000);
}

void QVideoPlayDlg::EndAsyncSeek()
{
    if (void* player = livePlayer()) {
        NcEndAsyncSeek_Player(player);
        NcShowVideoFrame_Player(player);
    }
}

void QVideoPlayDlg::step(bool keyFrame, int direction)
{
    endSection();
    OnPauseVideo();
    void* player = livePlayer();
    if (!player)
        return;
    // The step starts from the latest target asked for.
    m_seeks->drain();
    if (keyFrame)
        NcKeyFrameStep_Player(player, direction);
    else
        NcFrameStep_Player(player, direction);
    const uint64_t time = NcGetPlayTime_Player(player);
    if (time != 0) {
        emit emitPlayProValue(percentOf(time, NcGetDuration_Player(player)));
        ShowTime(time);
    }
}

void QVideoPlayDlg::OnBtnPrevious()
{
    step(false, -1);
}

void QVideoPlayDlg::OnBtnNext()
{
    step(false, 1);
}

void QVideoPlayDlg::OnBtnPreKey()
{
    step(true, -1);
}

void QVideoPlayDlg::OnBtnNextKet()
{
    step(true, 1);
}

void QVideoPlayDlg::refreshProTime()
{
    void* player = livePlayer();
    if (!player)
        return;
    const uint64_t time = NcGetPlayTime_Player(player);
    if (time != 0) {
        emit emitPlayProValue(percentOf(time, NcGetDuration_Player(player)));
        ShowTime(time);
    }
}

void QVideoPlayDlg::ShowTime(uint64_t time)
{
    ui->m_labPlayTime->setText(QStringLiteral("%1 / %2").arg(timeText(time), timeText(duration())));
    ui->m_labPlayTime->adjustSize();
}

void QVideoPlayDlg::UpdateTime()
{
    void* player = livePlayer();
    // Until a seek asked for has run, the player still reports the time before it: the thumb and the
    // label keep the target they were given.
    if (!player || m_seeks->busy())
        return;
    const uint64_t d = NcGetDuration_Player(player);
    const uint64_t p = NcGetPlayTime_Player(player);
    if (m_playSection && m_trimEnd != 0 && p > m_trimEnd) {
        m_seeks->settle();
        // Paused before the seek: a seek while playing lands and plays on until the pause, however
        // long the GUI thread takes to get there; paused, the player stays on the section's end.
        OnPauseVideo();
        NcSeek_Player(player, m_trimEnd);
        ShowTime(m_trimEnd);
        emit emitPlayProValue(percentOf(m_trimEnd, d));
        emit emitStopPlayTrim();
        m_playSection = false;
        return;
    }
    if (NcIsCompleted_Player(player)) {
        qDebug() << "paly__finish---";
        NcStop_Player(player);
        m_timeTimer->stop();
        ui->m_btnPlay->show();
        ui->m_btnPause->hide();
        ShowTime(0);
        m_notPlaying = true;
        m_screenTimer->start();
        emit emitPlayProValue(0);
        return;
    }
    if (p != 0) {
        emit emitPlayProValue(percentOf(p, d));
        ShowTime(p);
        ui->m_videoPlayWidget->update();
    }
}

void QVideoPlayDlg::UpdataScreen()
{
    void* player = livePlayer();
    // Showing waits behind a seek in progress, which delivers its own picture anyway.
    if (player && !m_seeks->busy() && NcHasVideo_Player(player) && !NcIsCompleted_Player(player))
        NcShowVideoFrame_Player(player);
}

void QVideoPlayDlg::OnAudioDataTime()
{
    void* player = livePlayer();
    if (!player)
        return;
    unsigned char* data = NcGetAudioWaveData_Player(player, 1);
    if (data)
        m_audioDataWidget->setAudioData(data, int(NcGetAudioWaveDataSize_Player(player, data) / 2));
    NcFreeAudioWaveData_Player(player, data);
}

void QVideoPlayDlg::SoundValueChange(double fraction)
{
    m_volume = float(200.0 * fraction);
    const QString tip = QStringLiteral("%1%").arg(int(m_volume));
    if (fraction <= 0) {
        ui->m_btnSoundOpen->hide();
        ui->m_btnSoundClose->show();
        ui->m_btnSoundClose->setToolTip(tip);
    } else {
        ui->m_btnSoundOpen->show();
        ui->m_btnSoundClose->hide();
        ui->m_btnSoundOpen->setToolTip(tip);
    }
    QToolTip::showText(QPoint(0, 0), QString());
    QToolTip::showText(QCursor::pos(), tip);
    if (void* player = livePlayer())
        NcSetAudioVolume_Player(player, uint64_t(int(m_volume)));
}

void QVideoPlayDlg::OnBtnSoundOpen()
{
    ui->m_btnSoundOpen->hide();
    ui->m_btnSoundClose->show();
    // The volume to come back to; the slider's setValue reports nothing, so it survives the mute.
    const float position = ui->m_soundSlider->getValue();
    m_volume = position == 0 ? 200.0f : position * 200.0f / 100.0f;
    ui->m_soundSlider->setValue(0);
    if (void* player = livePlayer())
        NcSetAudioVolume_Player(player, 0);
}

void QVideoPlayDlg::OnBtnSoundClose()
{
    ui->m_btnSoundOpen->show();
    ui->m_btnSoundClose->hide();
    if (m_volume == 0)
        m_volume = 200;
    ui->m_soundSlider->setValue(m_volume);
    if (void* player = livePlayer())
        NcSetAudioVolume_Player(player, uint64_t(int(m_volume)));
}

void QVideoPlayDlg::SetTrimTime(uint64_t start, uint64_t end, bool)
{
    m_trimStart = start;
    m_trimEnd = end;
}

void QVideoPlayDlg::PlaySection()
{
    m_playSection = true;
    // No seek asked for earlier may land after this one.
    m_seeks->settle();
    if (void* player = livePlayer())
        NcSeek_Player(player, m_trimStart);
    OnPlayVideo();
}

void QVideoPlayDlg::StopPlaySection()
{
    m_playSection = false;
    emit emitStopPlayTrim();
}

void QVideoPlayDlg::setPlaySeekStart()
{
    void* player = livePlayer();
    if (!player)
        return;
    m_seeks->settle();
    NcSeek_Player(player, m_trimStart);
    emit emitPlayProValue(percentOf(m_trimStart, NcGetDuration_Player(player)));
    ShowTime(m_trimStart);
}

uint64_t QVideoPlayDlg::GetEndTime()
{
    return m_trimEnd != 0 ? m_trimEnd : duration();
}

uint64_t QVideoPlayDlg::getPlayLength()
{
    return duration();
}

void QVideoPlayDlg::IsStartConverterSet(bool converting)
{
    if (converting)
        OnBtnStop();
    setTransportEnabled(!converting);
}

QImage* QVideoPlayDlg::getVideoImage(uint64_t time)
{
    if (!m_info) {
        m_info = NcCreate_Info(-1);
        // A source the library cannot open gives no thumbnail, and the handle is not kept half-open.
        if (m_info && !NcOpen_Info(m_info, m_videoPath.toUtf8().constData())) {
            NcRelease_Info(m_info);
            m_info = nullptr;
        }
    }
    return m_info ? VideoThumbnail::take(m_info, time, false) : nullptr;
}

QImage* QVideoPlayDlg::getVideoImage(uint64_t time, const QString& path)
{
    if (!m_info)
        m_info = NcCreate_Info(-1);
    if (!m_info || !NcOpen_Info(m_info, path.toUtf8().constData()))
        return nullptr;
    return VideoThumbnail::take(m_info, time, true);
}

bool QVideoPlayDlg::hasVideo(const QString& path)
{
    if (!m_info)
        m_info = NcCreate_Info(-1);
    return m_info && NcOpen_Info(m_info, path.toUtf8().constData()) && NcHasVideo_Info(m_info) != 0;
}

void QVideoPlayDlg::mouseMoveEvent(QMouseEvent*)
{
    setCursor(Qt::ArrowCursor);
}

void QVideoPlayDlg::resizeEvent(QResizeEvent*) { }

void QVideoPlayDlg::paintEvent(QPaintEvent* event)
{
    QImageWidget::paintEvent(event);
    const PlayPanelLayout layout(size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(layout.pictureArea(), QColor(0, 0, 0));
    painter.fillPath(layout.controlStrip(), QColor(32, 32, 32));
    if (m_audioDataWidget->isHidden()) {
        const QPixmap logo = QSkinImage::loadPixmap(QSkinImage::resource("/image/bg_noFile.png"));
        if (!logo.isNull()) {
            const QPoint at = layout.noFilePicture(logo.size());
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawPixmap(at, logo);
        }
    }
    painter.end();

    layout.place(*ui, m_audioDataWidget);
    ui->m_videoPlayWidget->setGeometry(layout.pictureArea());
    ResizeVideoWindow();

    void* player = livePlayer();
    if (m_notPlaying && player && !m_seeks->busy() && NcHasVideo_Player(player)
        && !NcIsCompleted_Player(player))
        NcShowVideoFrame_Player(player);
}
