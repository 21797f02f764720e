#pragma once

#include <QWidget>

class QImage;
class QTimer;

// A transparent selection box: the crop box and each watermark box of the preview. After creation and
// after every hide it stays blank until its timer has ticked once, 50 ms after the first paint request:
// a box is usually shown and then placed, and must not flash at its old place.
class QMediaDashedFrame : public QWidget
{
    Q_OBJECT

public:
    explicit QMediaDashedFrame(QWidget* parent = nullptr);
    ~QMediaDashedFrame() override;

    // Loads the sprite the handles and the centre mark are cut from; an unreadable file gives a null
    // sprite, and then only the dotted edges are drawn.
    void setImage(const QString& path);
    // Takes effect at the next paint.
    void showCenterImage(bool show);
    void setVisible(bool visible) override;

    bool centerImageShown() const { return m_showCentre; }
    const QImage* sprite() const { return m_sprite; }
    // Ticks of the delay timer since construction or the last hide.
    int paintCount() const { return m_paintCount; }
    bool delayRunning() const;

public slots:
    void UpdateTimer();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage* m_sprite = nullptr;
    bool m_showCentre = true;
    int m_paintCount = 0;
    QTimer* m_timer;
};
