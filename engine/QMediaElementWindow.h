#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QMouseEvent;
class QYWVideoShowWidget;
class Ui_QMediaElementWindow;

// A black window holding one video surface, fitted centred at the picture's aspect ratio. The preview
// player sets the picture size, reads the picture rectangle for its hit-testing and hands decoded frames
// over from the playback thread; the window passes them to the surface unchanged.
class QMediaElementWindow : public QWidget
{
    Q_OBJECT

public:
    explicit QMediaElementWindow(QWidget* parent = nullptr);
    ~QMediaElementWindow() override;

    // Non-positive sizes are ignored; otherwise the surface is refitted and the new rectangle emitted.
    void setVideoElementSize(int width, int height);
    // The surface's geometry in window pixels: the picture rectangle.
    QRect getVideoElementRect() const;

    // Any thread: the surface copies the frame before returning.
    void showImage(unsigned char* data, unsigned int width, unsigned int height, unsigned int lineSize);
    void showYUVImage(unsigned char** planes, int width, int height, int* lineSizes);

    void setVideoElementUpdatesEnabled(bool enable);
    void updateRepaint();
    void showNormal();
    void showFullScreen();
    WId getVideoElementWid();
    void setHiddenVideoElement(bool hidden);
    void resetOpenGl();
    void refresh();

    QYWVideoShowWidget* videoElement() const;
    // The last size setVideoElementSize accepted; 0 x 0 before.
    int videoWidth() const { return m_videoWidth; }
    int videoHeight() const { return m_videoHeight; }

signals:
    void emitMouseMoveEvent(QMouseEvent* event);
    void emitMousePressEvent(QMouseEvent* event);
    void emitMouseReleaseEvent(QMouseEvent* event);
    void emitVideoElementSizeChange(QRect rect);
    void emitFullScreen();
    void emitShowBtn(bool show);
    void emitPlayOrPause();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Ui_QMediaElementWindow* ui;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    QPoint m_pressPosition;
};
