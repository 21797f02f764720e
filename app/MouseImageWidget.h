#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QPixmap;

// The thumbnail of a segment row: a background picture, or the segment's thumbnail centre-cropped to
// fill the widget. Presses and releases pass on to the row underneath, so a click here selects it.
class MouseImageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MouseImageWidget(QWidget* parent = nullptr);
    ~MouseImageWidget() override;

    // The video image is copied (a shared, copy-on-write handle), so the item may replace or free its
    // thumbnail while the row still paints the old one.
    void setAllImage(const QString& background, QImage* video, const QString& state);
    int mouseState() const { return m_mouseState; }
    QImage videoImage() const { return m_videoImage; }

    // The band of an iw x ih image that fills a w x h frame at the frame's aspect ratio, centred.
    static QRect cropRect(int imageWidth, int imageHeight, int width, int height);

signals:
    void emitMouseRelease();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap* m_background = nullptr;
    QImage m_videoImage;
    QPixmap* m_statePixmap = nullptr;
    int m_mouseState = 0;
};
