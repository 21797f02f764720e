#pragma once

#include <QOpenGLWidget>

struct VideoFrameCopy;
struct VideoShowState;
class QColor;
class QOpenGLFunctions_2_1;

// The OpenGL surface that video pictures are drawn on. Producers on any thread hand over packed BGRA or
// planar YUV 4:2:0 pictures; each is copied at once into a bounded queue and uploaded on the GUI thread
// through a queued signal. The picture is stretched over the whole widget: its owner keeps the aspect.
class QYWVideoShowWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit QYWVideoShowWidget(QWidget* parent = nullptr);
    ~QYWVideoShowWidget() override;

    // Any thread. A null data (planes) pointer asks for a blank surface and is never dropped. While the
    // GUI thread is too busy to draw, older waiting pictures give way to newer ones.
    void showImage(unsigned char* data, unsigned int width, unsigned int height, unsigned int lineSize);
    void showYUVImage(unsigned char** planes, int width, int height, int* lineSizes);

    // GUI thread: forgets the picture, its size and every queued picture, for a new source; the program
    // that draws planar pictures and its textures are kept.
    void reset();
    // Repainting of the surface cannot be switched off by callers that hold it by its own type.
    void setUpdatesEnabled(bool enable);
    void setBackgroundColor(const QColor& color);

    // Read-only view for owners that report on the surface (tests, benchmarks). GUI thread for GL fields.
    const VideoShowState& state() const { return *m_state; }
    int droppedFrames() const;
    int pendingFrames() const;

signals:
    void emitDrawImageData();
    void emitDrawYUVImageData();

public slots:
    void drawImageData();
    void drawYUVImageData();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    // Queues the copy as pending; when the queue is full (clear requests never find it so) the copy takes
    // the oldest waiting picture's place instead. True when the copy needs a draw signal of its own.
    bool enqueue(VideoFrameCopy&& copy, bool isClear, const char* tooSlow);
    void drawOldest();
    // False when nothing was uploaded.
    bool uploadPacked(VideoFrameCopy& copy);
    bool uploadPlanar(VideoFrameCopy& copy);
    bool buildProgram();
    void deleteProgram();
    void forgetPicture();
    QOpenGLFunctions_2_1* gl() const;

    VideoShowState* m_state;
};
