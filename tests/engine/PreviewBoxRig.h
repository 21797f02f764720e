#pragma once

#include "YWPlayerManager.h"

#include <QColor>
#include <QImage>
#include <QWidget>

class QMediaBorderFrame;
class QMediaElementWindow;

// The preview panel's arrangement, as the edit window wires it: a source and a preview window side by
// side, a box frame laid over each at the same geometry (so frame positions are window positions), the
// crop frame's mouse signals on the controller's crop slots and the overlay frame's on its overlay slots.
// Mouse input goes through the top-level window, so it reaches the frames as a user's would.
class PreviewBoxRig : public QWidget
{
public:
    // Each window's size; the element of a 16:9 picture fills it.
    static constexpr int kWindowWidth = 480;
    static constexpr int kWindowHeight = 270;

    PreviewBoxRig();
    ~PreviewBoxRig() override;

    // The library's process-wide set-up that the main window makes: YUV and BGRA frames.
    static bool initLibrary();

    // Opens a fixture with the given output size (3 overlay slots), shows the rig and waits for the
    // first processed picture.
    bool open(const QString& fixture, int outputWidth, int outputHeight);

    YWPlayerManager& manager() { return *m_manager; }
    QMediaElementWindow* source() const { return m_source; }
    QMediaElementWindow* preview() const { return m_preview; }
    QMediaBorderFrame* cropFrame() const { return m_cropFrame; }
    QMediaBorderFrame* overlayFrame() const { return m_overlayFrame; }

    // What the preview surface shows now, and how many pictures it has taken so far.
    QImage previewPicture() const;
    int previewUploads() const;

    // Mouse input at a position of a frame (its own coordinates).
    void press(QWidget* frame, const QPoint& at);
    void move(QWidget* frame, const QPoint& to);
    void release(QWidget* frame, const QPoint& at);

private:
    YWPlayerManager* m_manager = nullptr;
    QMediaElementWindow* m_source = nullptr;
    QMediaElementWindow* m_preview = nullptr;
    QMediaBorderFrame* m_cropFrame = nullptr;
    QMediaBorderFrame* m_overlayFrame = nullptr;
};
