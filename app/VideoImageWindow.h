#pragma once


#include <QPoint>
#include <QRect>
#include <QWidget>

class QMouseEvent;
class QYWVideoShowWidget;
class Ui_VideoImageWindow;

// The black window that holds the video surface and keeps the picture's aspect ratio by sizing and
// centring the surface inside itself. Pictures arrive on the media library's playback thread.
class VideoImageWindow : public QWidget
{
    Q_OBJECT

public:
    explicit VideoImageWindow(QWidget* parent = nullptr);
    ~VideoImageWindow() override;

    void setVideoSize(int width, int height);
    void showImage(unsigned char* data, unsigned int width, unsigned int height, unsigned int lineSize);
    void showYUVImage(unsigned char** planes, int width, int height, int* lineSizes);
    void resetOpenGl();

    WId getWId();
    QRect getVideoRect() const;
    void setVideoScale(int width, int height);
    void showNormal();
    void showFullScreen();
    void refresh();
    void ShowImageBorder(bool show);
    void SetImgBorderRect(const QRect& rect);

    QYWVideoShowWidget* surface() const;

    // Fits a w x h picture into a W x H window: the surface's geometry, centred.
    static QRect fitRect(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

signals:
    void emitFullScreen();
    void emitShowBtn(bool show);
    void emitPlayOrPause();
    void emitMouseMove(QMouseEvent* event);
    void emitMouseDown(QMouseEvent* event);
    void emitMouseUp(QMouseEvent* event);
    void emitMouseLeave();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitSurface(int width, int height);

    Ui_VideoImageWindow* ui;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    QPoint m_pressPos;
    int m_scaleWidth = 0;
    int m_scaleHeight = 0;
    QRect m_borderRect;
};
