/*
 * Plays one media file in a panel, as video or as an audio level view, with a player that is
 * either lent by a caller or created here. SetVideoPlay and SetVideoFile load a source and both
 * end in loadedSteps or emptySteps. From then on the buttons and seek calls go to m_transport,
 * whose signals come back to update the time, the position and the play and pause buttons.
 * m_sharedPlayer tells whose player it is and so how it is let go, and code that runs after
 * loading gets the player through livePlayer. DrawVideoFrame and replaceVideoWindow share the
 * video window under m_windowLock.
 */
#include "QVideoPlayDlg.h"

#include "ButtonPair.h"
#include "PlayPanelLayout.h"
#include "PlayPanelSkin.h"
#include "QAudioDataWidget.h"
#include "QPlayObject.h"
#include "QSkinImage.h"
#include "TabOrder.h"
#include "VideoFrameLoop.h"
#include "VideoImageWindow.h"
#include "VideoThumbnail.h"
#include "YWFrameClass.h"
#include "YWInfoClass.h"
#include "YWPlayerClass.h"
#include "YWPlayerTransport.h"
#include "ui_QVideoPlayDlg.h"

#include <QCursor>
#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QPixmap>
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
    YWPlayerTransport::Style style;
    style.coalescedSeeks = true;
    style.returnToRangeStart = false;
    // The transport is given a function instead of a pointer, so it gets the current player after
    // a change of file, and null once a lent player has been closed by its owner.
    m_transport = new YWPlayerTransport([this] { return livePlayer(); }, style, this);
    // InitDlg must come before InitPlay, which connects the transport to the audio widget created
    // there.
    InitDlg();
    InitPlay();
    InitBtn();
}

QVideoPlayDlg::~QVideoPlayDlg()
{
    // Of these two calls only the one that matches m_sharedPlayer acts. Both come before the ui is
    // deleted, because the player's picture callback draws into a window that belongs to it.
    forgetLentPlayer();
    closeOwnPlayer();
    m_transport->stopTimers();
    closeInfo();
    delete ui;
}

void QVideoPlayDlg::setupVideoWindow(VideoImageWindow* window)
{
    // Mouse events pass through to the panel underneath.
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
    // In percent, where the slider's full travel stands for 200: the middle, 0.5, gives 100.
    m_volume = 100;
    // Half of the slider's initial 0..100 range: the thumb stands in the middle.
    ui->m_soundSlider->setValue(50);
    ui->m_btnSoundOpen->setToolTip(QStringLiteral("100%"));
    m_transport->setAudioOnly(m_audioOnly);
    connect(m_transport, &YWPlayerTransport::playState, this, &QVideoPlayDlg::showPlaying);
    connect(m_transport, &YWPlayerTransport::reached, this, &QVideoPlayDlg::showReached);
    connect(m_transport, &YWPlayerTransport::playFinish, this, &QVideoPlayDlg::showFinished);
    connect(m_transport, &YWPlayerTransport::seeksSettled, this, &QVideoPlayDlg::seeksSettled);
    // A seek's time shows with its picture, not when it is asked for.
    connect(m_transport, &YWPlayerTransport::landed, this, &QVideoPlayDlg::ShowTime);
    // Only the end of section playback is passed on; its start is not reported from here.
    connect(m_transport, &YWPlayerTransport::trimPlayState, this, [this](bool playing) {
        if (!playing)
            emit emitStopPlayTrim();
    });
    connect(m_transport, &YWPlayerTransport::audioData, m_audioDataWidget, &QAudioDataWidget::setAudioData);
}

void QVideoPlayDlg::showPlaying(bool playing)
{
    // paintEvent reads this to decide whether the picture has to be asked for again.
    m_notPlaying = !playing;
    if (playing)
        ButtonPair::show(ui->m_btnPause, ui->m_btnPlay);
    else
        ButtonPair::show(ui->m_btnPlay, ui->m_btnPause);
}

void QVideoPlayDlg::showReached(uint64_t time)
{
    emit emitPlayProValue(percentOf(time, duration()));
    ShowTime(time);
    ui->m_videoPlayWidget->update();
}

void QVideoPlayDlg::showFinished()
{
    qDebug() << "player panel: finished";
    ShowTime(0);
    emit emitPlayProValue(0);
}

void QVideoPlayDlg::InitBtn()
{
    PlayPanelSkin::apply(*ui);
    ui->m_labDrag->setText(QObject::tr("Drag media files here to start"));
    ui->m_btnPause->hide();
    // The buttons stay disabled until loadedSteps has a player for them.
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

    // Tab walks the strip as it reads, left to right; of each pair the one shown is the stop.
    TabOrder::chain({ ui->m_btnPreviousKey, ui->m_btnPrevious, ui->m_btnPlay, ui->m_btnPause, ui->m_btnStop,
        ui->m_btnNext, ui->m_btnNextKey, ui->m_btnSoundOpen, ui->m_btnSoundClose, ui->m_soundSlider });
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
    // The casts give the list one common type, which a braced list in a range-for needs.
    for (QWidget* button : { static_cast<QWidget*>(ui->m_btnPlay), static_cast<QWidget*>(ui->m_btnStop),
             static_cast<QWidget*>(ui->m_btnPause), static_cast<QWidget*>(ui->m_btnPrevious),
             static_cast<QWidget*>(ui->m_btnNext), static_cast<QWidget*>(ui->m_btnPreviousKey),
             static_cast<QWidget*>(ui->m_btnNextKey) })
        button->setEnabled(enabled);
}

// Returns the player if it may still be called, otherwise null. Only a lent player is checked,
// since one created here is closed by this panel alone. Callers should ask again after a step that
// may have let the player go, instead of keeping an earlier result.
YWPlayerClass* QVideoPlayDlg::livePlayer()
{
    if (m_player && m_sharedPlayer && !QPlayObject::isOpenPlayer(m_player->getPlayer())) {
        // Its owner closed it behind our back: never call it again.
        qDebug() << "player panel: the lent player was closed by its owner; forgetting it";
        // Its release has waited for a seek in progress; none may follow.
        m_transport->settleSeeks();
        m_transport->stopTimers();
        // Forgotten at once, deleted later: a caller up the stack may still hold the wrapper.
        m_player->Release_Player();
        m_player->deleteLater();
        m_player = nullptr;
    }
    return m_player;
}

// Gives 0 without a player, which percentOf and the time label both accept.
uint64_t QVideoPlayDlg::duration()
{
    YWPlayerClass* player = livePlayer();
    return player ? player->GetDuration_Player() : 0;
}

QString QVideoPlayDlg::timeText(uint64_t time)
{
    // The time is in microseconds. For example, 3725678000 gives 3725678 ms and the text
    // 1:02:05.67; the hundredths are cut off, not rounded.
    const int ms = int(double(time) / 1000.0);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000)
        .arg((ms / 60000) % 60, 2, 10, QLatin1Char('0'))
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg((ms % 1000) / 10, 2, 10, QLatin1Char('0'));
}

double QVideoPlayDlg::percentOf(uint64_t time, uint64_t duration)
{
    // An unknown or empty length gives 0 instead of a division by zero. A time of 2500000 in
    // 10000000 gives 25.
    return duration == 0 ? 0.0 : double(time) * 100.0 / double(duration);
}

void QVideoPlayDlg::closeOwnPlayer()
{
    // Does nothing for a lent player, which forgetLentPlayer handles.
    if (m_player && !m_sharedPlayer) {
        // Seeks are settled while the player still exists, because the transport works on this
        // same object.
        m_transport->settleSeeks();
        delete m_player;
        m_player = nullptr;
    }
}

void QVideoPlayDlg::forgetLentPlayer()
{
    // Must run while m_sharedPlayer still describes the present player, so callers change the flag
    // only afterwards.
    if (!m_sharedPlayer)
        return;
    m_transport->settleSeeks();
    if (!m_player)
        return;
    // A lent player keeps playing for its owner, but stops calling this panel: once the set call
    // returns, no picture of it reaches the panel or its video window.
    if (QPlayObject::isOpenPlayer(m_player->getPlayer()))
        m_player->SetVideoFrameHandle_Player(nullptr, nullptr);
    // The callback is taken off before this, because the wrapper is needed to make that call. If
    // the owner has already closed the player, the call is left out and only the wrapper goes.
    delete m_player;
    m_player = nullptr;
}

void QVideoPlayDlg::closeInfo()
{
    delete m_info;
    m_info = nullptr;
}

// Creates the info handle on first use and keeps it. When creation fails, closeInfo sets the
// pointer back to null, so the caller gets null and the next call tries again.
YWInfoClass* QVideoPlayDlg::info()
{
    if (!m_info) {
        m_info = new YWInfoClass(this);
        m_info->Create_Info();
        if (!m_info->IsCreateInfo())
            closeInfo();
    }
    return m_info;
}

void QVideoPlayDlg::replaceVideoWindow()
{
    // Built and set up before the lock is taken, so a picture callback waits only for the pointer
    // swap. The new window starts hidden; showAudioDataDlg or OnPlayVideo shows it later.
    auto* window = new VideoImageWindow(this);
    setupVideoWindow(window);
    VideoImageWindow* old = nullptr;
    {
        // DrawVideoFrame holds this lock for as long as it uses the window. Once the swap is done,
        // no callback can still be drawing into the old one, so it can be deleted outside the
        // lock.
        const std::lock_guard<std::mutex> locker(m_windowLock);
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

// Shows a player that the caller owns and keeps. A null player empties the panel and gives false.
bool QVideoPlayDlg::SetVideoPlay(const QString& path, void* player)
{
    // getVideoImage opens m_videoPath only when there is no handle, so one kept from the previous
    // file would go on giving that file's thumbnails.
    closeInfo();
    // No picture of the previous player may reach the window once it serves the new one: a player of
    // our own is closed, a lent one that is still open stops calling this panel. The window itself is
    // kept (a new one costs a new OpenGL context); the surface reset in loadedSteps drops the pictures
    // it still holds.
    releasePlayer();
    // Set only after releasePlayer, which needs the old value to choose between closing the player
    // and merely forgetting it.
    m_sharedPlayer = true;
    if (player) {
        m_player = new YWPlayerClass(this);
        m_player->Borrow_Player(player);
    }
    emit emitTrimDSliderEnable(true);
    if (player) {
        loadedSteps(path);
        return true;
    }
    emptySteps();
    return false;
}

// The common end of both ways to load: it prepares the player, the window and the transport, then
// starts playback. m_player must be set and open.
void QVideoPlayDlg::loadedSteps(const QString& path)
{
    // The player was handed over just now: these steps call it without asking whether it is live.
    YWPlayerClass* player = m_player;
    player->SetTimeInterval_Player(50000);
    m_videoPath = path;
    fitVideoWindow(player);
    setPlayerVolume(player, m_volume);
    // The length is passed in directly, since ShowTime would get it through livePlayer.
    showTimeOf(0, player->GetDuration_Player());
    // Holds until the transport reports that playback has begun and showPlaying clears it.
    m_notPlaying = true;
    m_transport->startScreen();
    // The callback is set only now that the window it feeds exists.
    player->SetVideoFrameHandle_Player(VideoFrameLoop, this);
    ui->m_videoPlayWidget->resetOpenGl();
    setTransportEnabled(true);
    // Chooses between picture and level view before playback starts, because OnPlayVideo shows the
    // video window only if m_audioOnly is false.
    IsNoVideoSet();
    // A section belongs to the previous file. Its bounds are cleared, and if it was still playing,
    // endSection tells the listeners that it is over.
    m_transport->setSection(0, 0);
    endSection();
    OnPlayVideo();
    ui->m_labDrag->hide();
}

void QVideoPlayDlg::emptySteps()
{
    // With no source there is no still picture to refresh, so paintEvent must not ask the
    // transport for one.
    m_notPlaying = false;
    m_transport->stopTimers();
    ButtonPair::show(ui->m_btnPlay, ui->m_btnPause);
    ShowTime(0);
    ui->m_videoPlayWidget->hide();
    emit emitPlayProValue(0);
    emit emitTrimDSliderEnable(false);
    ui->m_labDrag->show();
}

// Opens the file in a player that this panel creates and owns. It gives false both when the player
// cannot be created and when the file cannot be opened; only the second case goes through
// emptySteps.
bool QVideoPlayDlg::SetVideoFile(const QString& path, unsigned int first, unsigned int second)
{
    forgetLentPlayer();
    closeOwnPlayer();
    // Changed after both release calls, which still need to know whose player the previous one
    // was.
    m_sharedPlayer = false;
    m_player = new YWPlayerClass(this);
    m_player->Create_Player(true);
    if (!m_player->IsCreatePlayer()) {
        delete m_player;
        m_player = nullptr;
        return false;
    }
    if (!m_player->IsCompleted_Player())
        m_player->Stop_Player();
    emit emitTrimDSliderEnable(true);
    if (m_player->OpenEx_Player(path.toUtf8().constData(), first, second, 0, 0)) {
        loadedSteps(path);
        return true;
    }
    emptySteps();
    return false;
}

void QVideoPlayDlg::resetPlayDlg()
{
    m_notPlaying = false;
    m_transport->stopTimers();
    m_transport->endSection();
    m_transport->setSection(0, 0);
    setTransportEnabled(false);
    ui->m_labDrag->show();
    // Comes before ShowTime, which reads the length from whatever player is left after this call.
    ResetPlay();
    ButtonPair::show(ui->m_btnPlay, ui->m_btnPause);
    ShowTime(0);
    ui->m_videoPlayWidget->hide();
    m_audioDataWidget->hide();
    emit emitPlayProValue(0);
    emit emitTrimDSliderEnable(false);
}

void QVideoPlayDlg::ResetPlay()
{
    // A lent player is dropped without a replacement, so m_player is null afterwards. A player of
    // our own is replaced by a new one with no file open, or by null if creation fails.
    if (m_sharedPlayer) {
        forgetLentPlayer();
        return;
    }
    closeOwnPlayer();
    m_player = new YWPlayerClass(this);
    m_player->Create_Player(true);
    if (!m_player->IsCreatePlayer()) {
        delete m_player;
        m_player = nullptr;
    }
}

void QVideoPlayDlg::InitPayerView()
{
    // Attaches the picture callback again if there is a live player. The window's surface is reset
    // in either case.
    if (YWPlayerClass* player = livePlayer())
        player->SetVideoFrameHandle_Player(VideoFrameLoop, this);
    ui->m_videoPlayWidget->resetOpenGl();
}

// Hands one decoded picture to the video window and returns 1, or returns 0 if the format is not
// one of the two handled here.
unsigned QVideoPlayDlg::DrawVideoFrame(void* frame)
{
    YWFrameClass picture;
    picture.Reference_Frame(frame);
    const int format = picture.GetVideoFormat_Frame();
    const int width = picture.GetVideoWidth_Frame();
    const int height = picture.GetVideoHeight_Frame();
    // Held until the picture has been handed over, so that replaceVideoWindow cannot delete the
    // window in between.
    const std::lock_guard<std::mutex> locker(m_windowLock);
    VideoImageWindow* window = ui->m_videoPlayWidget;
    // This format travels as a single plane with its stride, while format 0 below needs three
    // planes with a stride for each.
    if (format == 30) {
        window->showImage(picture.GetVideoData_Frame(0), unsigned(width), unsigned(height),
            unsigned(picture.GetVideoStride_Frame(0)));
        return 1;
    }
    if (format == 0) {
        unsigned char* planes[3];
        int strides[3];
        for (unsigned plane = 0; plane < 3; ++plane) {
            planes[plane] = picture.GetVideoData_Frame(plane);
            strides[plane] = picture.GetVideoStride_Frame(plane);
        }
        window->showYUVImage(planes, width, height, strides);
        return 1;
    }
    return 0;
}

void QVideoPlayDlg::IsNoVideoSet()
{
    YWPlayerClass* player = livePlayer();
    if (!player)
        return;
    // Video is asked for first, so a file with both picture and sound is shown as video with the
    // wave data switched off. A source with neither leaves the view as it was.
    if (player->HasVideo_Player()) {
        player->EnableAudioWaveData_Player(0);
        showAudioDataDlg(false);
    } else if (player->HasAudio_Player()) {
        player->EnableAudioWaveData_Player(1);
        showAudioDataDlg(true);
    }
}

void QVideoPlayDlg::showAudioDataDlg(bool audioOnly)
{
    // Kept here for OnPlayVideo and given to the transport as well; the two must agree.
    m_audioOnly = audioOnly;
    m_transport->setAudioOnly(audioOnly);
    m_audioDataWidget->setVisible(audioOnly);
    ui->m_videoPlayWidget->setVisible(!audioOnly);
}

void QVideoPlayDlg::fitVideoWindow(YWPlayerClass* player)
{
    const uint64_t size = player->GetVideoSize_Player();
    const uint64_t aspect = player->GetVideoAspectRatio_Player();
    // Both values pack two numbers, the horizontal one in the low 32 bits and the vertical one in
    // the high 32. For 1920 by 1080 the low half holds 1920 and the high half 1080.
    int w = int(uint32_t(size));
    int h = int(uint32_t(size >> 32));
    const int ax = int(uint32_t(aspect));
    const int ay = int(uint32_t(aspect >> 32));
    // A complete aspect ratio replaces the pixel size: 720 by 576 with a ratio of 16 to 9 passes
    // on 16 and 9. If either part is 0, the pixel size is used.
    if (ax != 0 && ay != 0) {
        w = ax;
        h = ay;
    }
    ui->m_videoPlayWidget->setVideoSize(w, h);
}

void QVideoPlayDlg::endSection()
{
    // Asked before the transport ends the section, since afterwards there would be nothing left to
    // report.
    if (m_transport->isSectionPlaying())
        emit emitStopPlayTrim();
    m_transport->endSection();
}

void QVideoPlayDlg::OnBtnPlay()
{
    // The play button leaves the section and plays on normally. PlaySection calls OnPlayVideo
    // directly, because this step would end the section it has just entered.
    endSection();
    OnPlayVideo();
}

void QVideoPlayDlg::OnPlayVideo()
{
    switch (m_transport->playSource()) {
    case YWPlayerTransport::Start::NothingToPlay:
        ShowTime(0);
        return;
    case YWPlayerTransport::Start::Refused:
        return;
    case YWPlayerTransport::Start::Playing:
        break;
    }
    // For a source without video the window stays hidden and the level view keeps its place.
    if (!m_audioOnly)
        ui->m_videoPlayWidget->show();
    emit emitTrimDSliderEnable(true);
}

void QVideoPlayDlg::OnBtnPause()
{
    endSection();
    OnPauseVideo();
}

void QVideoPlayDlg::OnPauseVideo()
{
    // Having no player is not a refusal, so it is checked first and not logged.
    if (livePlayer() && !m_transport->pauseSource())
        qDebug() << "player panel: the player refused to pause";
}

void QVideoPlayDlg::OnBtnStop()
{
    endSection();
    // If the transport does not stop, the time and position stay as they are.
    if (!m_transport->stopSource())
        return;
    ShowTime(0);
    emit emitPlayProValue(0);
}

void QVideoPlayDlg::VideoFinished()
{
    ButtonPair::show(ui->m_btnPlay, ui->m_btnPause);
    ShowTime(0);
}

void QVideoPlayDlg::PlayProValueChange(double fraction)
{
    YWPlayerClass* player = livePlayer();
    if (!player)
        return;
    const uint64_t length = player->GetDuration_Player();
    // Rounded: a fraction made from a time gives that time back. Outside 0..1 (or NaN) is clamped.
    const double f = fraction > 0 ? std::min(fraction, 1.0) : 0.0;
    // For a length of 10000000, a fraction of 0.25 gives 2500000.
    const uint64_t t = uint64_t(std::llround(double(length) * f));
    // A target inside the section keeps section playback going; one outside ends it before the
    // seek starts.
    if (m_transport->endSectionOutside(t))
        emit emitStopPlayTrim();
    m_transport->seekTo(t);
}

// Seeks to a time instead of a fraction and also reports the new position, so a slider elsewhere
// can follow. The section is left alone.
void QVideoPlayDlg::PlaySeek(uint64_t time)
{
    YWPlayerClass* player = livePlayer();
    if (!player)
        return;
    m_transport->seekTo(time);
    emit emitPlayProValue(percentOf(time, player->GetDuration_Player()));
}

bool QVideoPlayDlg::isSeeking() const
{
    return m_transport->isSeeking();
}

void QVideoPlayDlg::BeginAsyncSeek()
{
    m_transport->beginAsyncSeek();
}

void QVideoPlayDlg::EndAsyncSeek()
{
    m_transport->endAsyncSeekAndShow();
}

// Shared by the four step buttons: direction is -1 for back and 1 for forward, and keyFrame
// selects key frames instead of single frames. Playback is paused first, so the step starts from a
// standing picture.
void QVideoPlayDlg::step(bool keyFrame, int direction)
{
    endSection();
    OnPauseVideo();
    // Asked only now, because the pause itself may have found that a lent player is gone.
    if (!livePlayer())
        return;
    const uint64_t time = m_transport->stepSource(keyFrame, direction);
    // A result of 0 means there is no new position to show, so the label and slider keep theirs.
    if (time != 0) {
        emit emitPlayProValue(percentOf(time, duration()));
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
    YWPlayerClass* player = livePlayer();
    if (!player)
        return;
    const uint64_t time = player->GetPlayTime_Player();
    // A time of 0 is not shown, so the display keeps its last value.
    if (time != 0) {
        emit emitPlayProValue(percentOf(time, player->GetDuration_Player()));
        ShowTime(time);
    }
}

void QVideoPlayDlg::ShowTime(uint64_t time)
{
    showTimeOf(time, duration());
}

// Takes the length as a parameter, so loadedSteps can use it with the player it already holds.
void QVideoPlayDlg::showTimeOf(uint64_t time, uint64_t length)
{
    ui->m_labPlayTime->setText(QStringLiteral("%1 / %2").arg(timeText(time), timeText(length)));
    ui->m_labPlayTime->adjustSize();
}

void QVideoPlayDlg::UpdateTime()
{
    m_transport->updateTime();
}

void QVideoPlayDlg::UpdataScreen()
{
    m_transport->updateScreen();
}

void QVideoPlayDlg::OnAudioDataTime()
{
    m_transport->readWave();
}

void QVideoPlayDlg::SoundValueChange(double fraction)
{
    // A fraction of 0.25 gives 50 percent and 1.0 gives 200.
    m_volume = float(200.0 * fraction);
    // The slider asks (a click, a drag, a key) and shows the volume taken.
    ui->m_soundSlider->setValue(m_volume);
    const QString tip = QStringLiteral("%1%").arg(int(m_volume));
    // At the bottom of the slider the panel looks muted, just as after a click on the sound
    // button.
    if (fraction <= 0) {
        ButtonPair::show(ui->m_btnSoundClose, ui->m_btnSoundOpen);
        ui->m_btnSoundClose->setToolTip(tip);
    } else {
        ButtonPair::show(ui->m_btnSoundOpen, ui->m_btnSoundClose);
        ui->m_btnSoundOpen->setToolTip(tip);
    }
    // An empty text hides the tip that is showing, so the next call puts up a new one at the
    // cursor's present place.
    QToolTip::showText(QPoint(0, 0), QString());
    QToolTip::showText(QCursor::pos(), tip);
    setPlayerVolume(livePlayer(), m_volume);
}

void QVideoPlayDlg::OnBtnSoundOpen()
{
    ButtonPair::show(ui->m_btnSoundClose, ui->m_btnSoundOpen);
    // The volume to come back to; the slider's setValue reports nothing, so it survives the mute.
    const float position = ui->m_soundSlider->getValue();
    m_volume = position == 0 ? 200.0f : position * 200.0f / 100.0f;
    ui->m_soundSlider->setValue(0);
    // Only the player is set to 0; m_volume keeps the level for OnBtnSoundClose.
    setPlayerVolume(livePlayer(), 0);
}

void QVideoPlayDlg::OnBtnSoundClose()
{
    ButtonPair::show(ui->m_btnSoundOpen, ui->m_btnSoundClose);
    // The slider may have been dragged to 0, which leaves no level to return to; then the sound
    // comes back at 200 percent.
    if (m_volume == 0)
        m_volume = 200;
    ui->m_soundSlider->setValue(m_volume);
    setPlayerVolume(livePlayer(), m_volume);
}

void QVideoPlayDlg::setPlayerVolume(YWPlayerClass* player, float percent)
{
    // Remembered even without a player. The cast drops the fraction, so 99.9 becomes 99.
    m_playerVolume = int(percent);
    if (player)
        player->SetAudioVolume_Player(uint64_t(m_playerVolume));
}

bool QVideoPlayDlg::isPlaying()
{
    YWPlayerClass* player = livePlayer();
    // A missing player counts as not playing.
    return player && !player->IsPause_Player();
}

uint64_t QVideoPlayDlg::playTime()
{
    YWPlayerClass* player = livePlayer();
    return player ? player->GetPlayTime_Player() : 0;
}

// The bounds are in the same unit as the play time, and 0 for both clears the section. The last
// argument is not used.
void QVideoPlayDlg::SetTrimTime(uint64_t start, uint64_t end, bool)
{
    m_transport->setSection(start, end);
}

bool QVideoPlayDlg::IsPlayTrim() const
{
    return m_transport->isSectionPlaying();
}

uint64_t QVideoPlayDlg::GetStartTime() const
{
    return m_transport->sectionStart();
}

void QVideoPlayDlg::PlaySection()
{
    // The section must be entered before playback starts.
    m_transport->enterSection();
    OnPlayVideo();
}

void QVideoPlayDlg::StopPlaySection()
{
    m_transport->endSection();
    emit emitStopPlayTrim();
}

void QVideoPlayDlg::setPlaySeekStart()
{
    YWPlayerClass* player = livePlayer();
    if (!player)
        return;
    const uint64_t start = m_transport->sectionStart();
    m_transport->seekNow(start);
    emit emitPlayProValue(percentOf(start, player->GetDuration_Player()));
    ShowTime(start);
}

uint64_t QVideoPlayDlg::GetEndTime()
{
    const uint64_t end = m_transport->sectionEnd();
    // An end of 0 means that none is set, so the end of the file is used. With a length of
    // 10000000 and no section, the result is 10000000.
    return end != 0 ? end : duration();
}

uint64_t QVideoPlayDlg::getPlayLength()
{
    return duration();
}

void QVideoPlayDlg::IsStartConverterSet(bool converting)
{
    // Stopped while the buttons are still enabled; only then are they locked for the run.
    if (converting)
        OnBtnStop();
    setTransportEnabled(!converting);
}

QImage* QVideoPlayDlg::getVideoImage(uint64_t time)
{
    if (!m_info && info()) {
        // A source the library cannot open gives no thumbnail, and the handle is not kept half-open.
        if (!m_info->Open_Info(m_videoPath.toUtf8().constData()))
            closeInfo();
    }
    return m_info ? VideoThumbnail::take(m_info->getInfo(), time, false) : nullptr;
}

// Takes a picture from any given file, opening it on each call, and gives null if it cannot be
// opened.
QImage* QVideoPlayDlg::getVideoImage(uint64_t time, const QString& path)
{
    YWInfoClass* handle = info();
    if (!handle || !handle->Open_Info(path.toUtf8().constData()))
        return nullptr;
    return VideoThumbnail::take(handle->getInfo(), time, true);
}

bool QVideoPlayDlg::hasVideo(const QString& path)
{
    YWInfoClass* handle = info();
    // Gives false as well when the handle cannot be created or the file cannot be opened.
    return handle && handle->Open_Info(path.toUtf8().constData()) && handle->HasVideo_Info();
}

void QVideoPlayDlg::mouseMoveEvent(QMouseEvent*)
{
    setCursor(Qt::ArrowCursor);
}

// Nothing to do here, because paintEvent works out the layout from the current size.
void QVideoPlayDlg::resizeEvent(QResizeEvent*) { }

void QVideoPlayDlg::paintEvent(QPaintEvent* event)
{
    QImageWidget::paintEvent(event);
    const PlayPanelLayout layout(size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(layout.pictureArea(), QColor(0, 0, 0));
    painter.fillPath(layout.controlStrip(), QColor(32, 32, 32));
    // The picture for an empty panel is painted whenever the level view is hidden, even with a
    // video loaded; the video window, a child widget, then lies on top of it.
    if (m_audioDataWidget->isHidden()) {
        const QPixmap logo = QSkinImage::loadPixmap(QSkinImage::resource("/image/bg_noFile.png"));
        if (!logo.isNull()) {
            const QPoint at = layout.noFilePicture(logo.size());
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawPixmap(at, logo);
        }
    }
    painter.end();

    // The controls are placed during painting, from the same layout that the background was drawn
    // with, so the two stay in step.
    layout.place(*ui, m_audioDataWidget);
    ui->m_videoPlayWidget->setGeometry(layout.pictureArea());
    // Done after the window has its new geometry, so the proportions are applied to the current
    // size.
    if (YWPlayerClass* player = livePlayer())
        fitVideoWindow(player);

    // A player that is not running sends no new pictures by itself, so the transport is asked to
    // show the present one again.
    if (m_notPlaying)
        m_transport->updateScreen();
}
