/*
 * Builds a test widget with two video windows, two mouse frames and one player controller, and
 * drives them with synthetic input. The constructor lays out the widgets and connects the signals,
 * and open() then loads a fixture and waits until the preview's upload count rises. Mouse helpers
 * translate frame positions into this widget's coordinates, so they need the native window that
 * open() creates by showing the rig.
 */
#include "PreviewBoxRig.h"

#include "NorvaCodec.h"
#include "QMediaBorderFrame.h"
#include "QMediaElementWindow.h"
#include "QYWVideoShowWidget.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "VEEditConfig.h"
#include "VideoShowState.h"

#include <QSignalSpy>
#include <QTest>

PreviewBoxRig::PreviewBoxRig()
{
    // Two 480-pixel windows with a 20-pixel gap make 980 pixels, and the preview starts at x =
    // 500.
    resize(2 * kWindowWidth + 20, kWindowHeight);
    m_source = new QMediaElementWindow(this);
    m_source->setGeometry(0, 0, kWindowWidth, kWindowHeight);
    m_preview = new QMediaElementWindow(this);
    m_preview->setGeometry(kWindowWidth + 20, 0, kWindowWidth, kWindowHeight);
    m_cropFrame = new QMediaBorderFrame(this);
    m_cropFrame->setGeometry(m_source->geometry());
    m_overlayFrame = new QMediaBorderFrame(this);
    m_overlayFrame->setGeometry(m_preview->geometry());
    m_cropFrame->raise();
    m_overlayFrame->raise();

    // The controller gets no parent here, so the destructor deletes it; the child widgets go
    // later, in the QWidget base destructor.
    m_manager = new YWPlayerManager;
    YWPlayerManager* manager = m_manager;
    connect(m_cropFrame, &QMediaBorderFrame::emitMousePressEvent, manager, &YWPlayerManager::mousePressEvent);
    connect(m_cropFrame, &QMediaBorderFrame::emitMouseMoveEvent, manager, &YWPlayerManager::mouseMoveEvent);
    connect(m_cropFrame, &QMediaBorderFrame::emitMouseReleaseEvent, manager, &YWPlayerManager::mouseReleaseEvent);
    connect(m_overlayFrame, &QMediaBorderFrame::emitMousePressEvent, manager,
        &YWPlayerManager::mouseWatermarkPressEvent);
    connect(m_overlayFrame, &QMediaBorderFrame::emitMouseMoveEvent, manager,
        &YWPlayerManager::mouseWatermarkMoveEvent);
    connect(m_overlayFrame, &QMediaBorderFrame::emitMouseReleaseEvent, manager,
        &YWPlayerManager::mouseWatermarkReleaseEvent);
}

PreviewBoxRig::~PreviewBoxRig()
{
    // The controller goes before the windows it draws into, as the edit window deletes it.
    delete m_manager;
    m_manager = nullptr;
}

bool PreviewBoxRig::initLibrary()
{
    const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    // The count must match the array length. If the flags call fails, the formats are not set.
    return NcSetGlobalFlags_Global(1, 1) && NcSetVideoFrameFormats_Global(formats, 2);
}

bool PreviewBoxRig::open(const QString& fixture, int outputWidth, int outputHeight)
{
    show();
    if (!QTest::qWaitForWindowExposed(this, TestWait::kMs))
        return false;
    m_manager->setMediaOriginalWindow(m_source);
    m_manager->setMediaPreviewWindow(m_preview);
    VEEditConfig config;
    config.outputWidth = outputWidth;
    config.outputHeight = outputHeight;
    // Taken before loading, so a picture uploaded during the load also counts. On a reopen with 7
    // uploads, the wait ends at 8 or more.
    const int before = previewUploads();
    if (!m_manager->setPlayFile(TestEnv::fixture(fixture), config, 3))
        return false;
    m_manager->resizeVideoWindow();
    // The screen timer shows the first picture while paused.
    return QTest::qWaitFor([&] { return previewUploads() > before; }, TestWait::kMs);
}

QImage PreviewBoxRig::previewPicture() const
{
    // RGB32 drops the alpha channel, so pixels read back opaque.
    return m_preview->videoElement()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

int PreviewBoxRig::previewUploads() const
{
    return m_preview->videoElement()->state().uploadedFrames;
}

void PreviewBoxRig::press(QWidget* frame, const QPoint& at)
{
    // The event goes to the native window, and Qt picks the widget under the point. Position (10,
    // 10) in the overlay frame becomes (510, 10).
    QTest::mousePress(windowHandle(), Qt::LeftButton, {}, frame->mapTo(this, at));
}

void PreviewBoxRig::move(QWidget* frame, const QPoint& to)
{
    // No button is passed here, so a drag needs press() first and release() last.
    QTest::mouseMove(windowHandle(), frame->mapTo(this, to));
}

void PreviewBoxRig::release(QWidget* frame, const QPoint& at)
{
    QTest::mouseRelease(windowHandle(), Qt::LeftButton, {}, frame->mapTo(this, at));
}
