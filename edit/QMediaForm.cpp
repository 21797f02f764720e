/*
 * Keeps the picture windows, the level view and the two box frames in step with the player. The
 * constructor creates the children, setPlayerManager connects them and hands the windows over, and
 * setOperationType picks which of them show from the tab and m_hasVideo. Box positions need a
 * picture rectangle and the player's settings: a window's size signal brings the first and the
 * settings are fetched, while a change signal brings the settings and the rectangle is read from
 * the window. Both ways end in the setBoiderFrameRect overloads. Mouse events on the frames go
 * directly to the player.
 */
#include "QMediaForm.h"

#include "ui_QMediaForm.h"

#include "AudioDataAttribute.h"
#include "MediaFormGeometry.h"
#include "QAudioDataWidget.h"
#include "QMediaBorderFrame.h"
#include "QMediaElementWindow.h"
#include "QSkinImage.h"
#include "YWPlayerManager.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Positions in the watermark frame's item list; initControls must add as many items as there are
// positions here.
constexpr int kTextBox = 0;
constexpr int kImageBox = 1;

AudioDataAttribute levelStyle()
{
    AudioDataAttribute style;
    style.barWidth = 11;
    style.blockHeight = 3;
    style.gapX = 2;
    style.gapY = 2;
    style.peaks = true;
    style.acceleratingFall = 1;
    style.cornerRadius = 1.3;
    style.barColor = QColor(243, 228, 142);
    style.peakColor = QColor(243, 228, 142);
    style.style = 0;
    return style;
}

} // namespace

// The children must exist before the player is connected to them, and the player must be set
// before setOperationType can hand it the source window or take that away.
QMediaForm::QMediaForm(YWPlayerManager* player, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_QMediaForm)
{
    ui->setupUi(this);
    initControls();
    setPlayerManager(player);
    setOperationType(0);
}

// Builds the form without a player; setPlayerManager can supply one later. The type keeps its
// default of 0, but setOperationType is not run here, so the windows and the level view stay
// hidden until it is.
QMediaForm::QMediaForm(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_QMediaForm)
{
    ui->setupUi(this);
    initControls();
}

// Each child takes itself off the parent's list when deleted, so ~QWidget does not delete it a
// second time.
QMediaForm::~QMediaForm()
{
    delete m_originalWindow;
    delete m_previewWindow;
    delete m_cropFrame;
    delete m_watermarkFrame;
    delete m_audioView;
    delete ui;
}

void QMediaForm::initControls()
{
    // Created bottom up: each later child lies above the earlier ones.
    const AudioDataAttribute style = levelStyle();
    m_audioView = new QAudioDataWidget(this, &style);
    m_audioView->setObjectName(QStringLiteral("audioView"));
    m_audioView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_audioView->setGeometry(6, 6, 390, 230);
    m_audioView->setAudioLogo(QSkinImage::resource(QStringLiteral("/image/PlayDlg/bg_audio.png")));
    m_audioView->hide();

    m_originalWindow = new QMediaElementWindow(this);
    m_originalWindow->setObjectName(QStringLiteral("originalWindow"));
    m_previewWindow = new QMediaElementWindow(this);
    m_previewWindow->setObjectName(QStringLiteral("previewWindow"));
    for (QMediaElementWindow* window : { m_originalWindow, m_previewWindow }) {
        // The box frames above take the mouse; the windows only show pictures.
        window->setAttribute(Qt::WA_TransparentForMouseEvents);
        window->setWindowFlags(Qt::FramelessWindowHint);
        window->hide();
    }
    connect(m_originalWindow, &QMediaElementWindow::emitVideoElementSizeChange, this,
        &QMediaForm::originalVideoElementSizeChange);
    connect(m_previewWindow, &QMediaElementWindow::emitVideoElementSizeChange, this,
        &QMediaForm::previewVideoElementSizeChange);

    m_cropFrame = new QMediaBorderFrame(this);
    m_cropFrame->setObjectName(QStringLiteral("cropFrame"));
    m_watermarkFrame = new QMediaBorderFrame(this);
    m_watermarkFrame->setObjectName(QStringLiteral("watermarkFrame"));
    // Two empty items, first the text box and then the image box, filled later through their
    // positions.
    m_watermarkFrame->addDashFrameItem(QRect());
    m_watermarkFrame->addDashFrameItem(QRect());
}

// Call it once per player: these connections are not unique, so a repeated call would deliver each
// signal twice.
void QMediaForm::setPlayerManager(YWPlayerManager* player)
{
    m_player = player;
    if (!player)
        return;
    connect(player, &YWPlayerManager::emitIsHaveVideo, this, &QMediaForm::isHaveVideo);
    // The wave buffer lives only while the signal is emitted.
    connect(player, &YWPlayerManager::emitAudioData, this, &QMediaForm::audioData, Qt::DirectConnection);
    connect(player, &YWPlayerManager::emitPlayerChange, this, &QMediaForm::playerChange);
    connect(player, &YWPlayerManager::emitCropAreaChange, this, &QMediaForm::CropAreaChange);
    connect(player, &YWPlayerManager::emitWatermarkRectChange, this, &QMediaForm::watermarkRectChange);
    // The events live only during the emission, and the player sets its cursor on the sending frame.
    connect(m_cropFrame, &QMediaBorderFrame::emitMouseMoveEvent, player, &YWPlayerManager::mouseMoveEvent,
        Qt::DirectConnection);
    connect(m_cropFrame, &QMediaBorderFrame::emitMousePressEvent, player, &YWPlayerManager::mousePressEvent,
        Qt::DirectConnection);
    connect(m_cropFrame, &QMediaBorderFrame::emitMouseReleaseEvent, player,
        &YWPlayerManager::mouseReleaseEvent, Qt::DirectConnection);
    connect(m_watermarkFrame, &QMediaBorderFrame::emitMouseMoveEvent, player,
        &YWPlayerManager::mouseWatermarkMoveEvent, Qt::DirectConnection);
    connect(m_watermarkFrame, &QMediaBorderFrame::emitMousePressEvent, player,
        &YWPlayerManager::mouseWatermarkPressEvent, Qt::DirectConnection);
    connect(m_watermarkFrame, &QMediaBorderFrame::emitMouseReleaseEvent, player,
        &YWPlayerManager::mouseWatermarkReleaseEvent, Qt::DirectConnection);
    player->setMediaOriginalWindow(m_originalWindow);
    player->setMediaPreviewWindow(m_previewWindow);
}

// The type is stored even when it is unknown, but then visibility stays as it was. isHaveVideo
// calls this again with the stored type, because visibility depends on both values.
void QMediaForm::setOperationType(int type)
{
    m_operationType = type;
    if (!MediaFormGeometry::isKnownType(type))
        return;
    const MediaFormGeometry::Visibility v = MediaFormGeometry::visibility(type, m_hasVideo);
    m_audioView->setVisible(v.audioView);
    m_originalWindow->setVisible(v.sourceWindow);
    m_previewWindow->setVisible(v.previewWindow);
    m_cropFrame->setVisible(v.cropFrame);
    m_watermarkFrame->setVisible(v.watermarkFrame);
    if (!m_player)
        return;
    // Taking the source window away stops the player converting frames nobody sees.
    if (v.sourceAtPlayer == MediaFormGeometry::SourceHandedOver)
        m_player->setMediaOriginalWindow(m_originalWindow);
    else if (v.sourceAtPlayer == MediaFormGeometry::SourceTakenAway)
        m_player->setMediaOriginalWindow(nullptr);
}

// The layout is asked for type 1 whatever the current tab is, and the frames are only moved; their
// sizes come from resizeEvent.
void QMediaForm::resetBorderFrameLocation()
{
    const MediaFormGeometry::Windows w = MediaFormGeometry::layout(size(), 1);
    if (m_cropFrame)
        m_cropFrame->move(w.source.topLeft());
    if (m_watermarkFrame)
        m_watermarkFrame->move(w.preview.topLeft());
}

void QMediaForm::hiddenBorderFrame()
{
    m_cropFrame->hide();
    m_watermarkFrame->hide();
}

void QMediaForm::setBoiderFrameRect(QRect picture, VECropSettings crop)
{
    if (!m_cropFrame)
        return;
    m_cropFrame->setDashedFrame(MediaFormGeometry::cropBox(picture, crop), false);
}

void QMediaForm::setBoiderFrameRect(QRect picture, VEWatermarkSettings watermark)
{
    if (!m_watermarkFrame)
        return;
    const MediaFormGeometry::Box text = MediaFormGeometry::textBox(picture, watermark);
    const MediaFormGeometry::Box image = MediaFormGeometry::imageBox(picture, watermark);
    m_watermarkFrame->setDashFrameItemForList(text.rect, kTextBox);
    m_watermarkFrame->setDashFrameItemShow(kTextBox, text.shown);
    m_watermarkFrame->setDashFrameItemForList(image.rect, kImageBox);
    m_watermarkFrame->setDashFrameItemShow(kImageBox, image.shown);
}

void QMediaForm::setBoiderFrameSize(VECropSettings crop)
{
    CropAreaChange(crop);
}

void QMediaForm::isHaveVideo(bool hasVideo)
{
    m_hasVideo = hasVideo;
    setOperationType(m_operationType);
    // paintEvent fills the background only without video, so a change needs a repaint.
    update();
}

// Runs in the emitting thread, as the connection is direct; data may not be used after the
// emission ends.
void QMediaForm::audioData(unsigned char* data, int length)
{
    m_audioView->setAudioData(data, length);
}

void QMediaForm::playerChange()
{
    if (m_player)
        m_player->resizeVideoWindow();
    // The new source's overlays are measured anew; until then the boxes have no size.
    m_watermarkFrame->setDashFrameItemForList(QRect(), kTextBox);
    m_watermarkFrame->setDashFrameItemForList(QRect(), kImageBox);
}

void QMediaForm::CropAreaChange(VECropSettings crop)
{
    setBoiderFrameRect(m_originalWindow->getVideoElementRect(), crop);
}

void QMediaForm::originalVideoElementSizeChange(QRect picture)
{
    if (!m_player)
        return;
    VECropSettings crop;
    m_player->getCropSettings(crop);
    setBoiderFrameRect(picture, crop);
}

void QMediaForm::previewVideoElementSizeChange(QRect picture)
{
    // The outline follows the picture even without a player; only the boxes need its settings.
    m_watermarkFrame->setVideoDashedFrame(picture);
    if (!m_player)
        return;
    VEWatermarkSettings watermark;
    int slot = -1;
    m_player->getCurrentWatermarkSettings(watermark, slot);
    setBoiderFrameRect(picture, watermark);
}

void QMediaForm::watermarkRectChange(VEWatermarkSettings watermark, int /*slot*/)
{
    setBoiderFrameRect(m_previewWindow->getVideoElementRect(), watermark);
}

void QMediaForm::paintEvent(QPaintEvent*)
{
    if (m_hasVideo)
        return;
    QPainter painter(this);
    // The black area leaves a margin of 6 on each side: a 402 x 242 form gets 390 x 230, the size
    // initControls gives the level view.
    painter.fillRect(QRect(6, 6, width() - 12, height() - 12), Qt::black);
}

// For type 0 only the preview gets a new place; the source window and both frames keep their old
// geometry until a resize under another type.
void QMediaForm::resizeEvent(QResizeEvent*)
{
    const MediaFormGeometry::Windows w = MediaFormGeometry::layout(size(), m_operationType);
    if (m_operationType != 0) {
        m_originalWindow->setGeometry(w.source);
        m_previewWindow->setGeometry(w.preview);
        m_cropFrame->resize(w.source.size());
        m_watermarkFrame->resize(w.preview.size());
        resetBorderFrameLocation();
    } else {
        m_previewWindow->setGeometry(w.preview);
    }
    // The level view keeps its size and is only centred.
    m_audioView->move(MediaFormGeometry::centred(size(), m_audioView->size()));
    // Comes last so that the player finds the windows at their new sizes.
    if (m_player)
        m_player->resizeVideoWindow();
}
