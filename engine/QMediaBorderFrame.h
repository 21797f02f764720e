#pragma once

#include "QYWWidget.h"

#include <QList>
#include <QRect>

class QMediaDashedFrame;
class QMouseEvent;

// The transparent overlay laid over a picture window: it owns the crop box and the watermark boxes and
// passes its mouse presses, moves and releases on unchanged; the preview player does the hit-testing.
class QMediaBorderFrame : public QYWWidget
{
    Q_OBJECT

public:
    explicit QMediaBorderFrame(QWidget* parent = nullptr);
    ~QMediaBorderFrame() override;

    // Creates the crop box on the first call. With isVideoRect the rectangle becomes the video rectangle
    // and the box's geometry; otherwise the box gets it moved by the video rectangle's top-left corner.
    void setDashedFrame(const QRect& rect, bool isVideoRect);
    void setVideoDashedFrame(const QRect& rect);
    QRect getVideoDashedFrame() const;

    // Watermark boxes: appended in order; indexes outside the list are ignored.
    void addDashFrameItem(const QRect& rect);
    void setDashFrameItemForList(const QRect& rect, int index);
    void setDashFrameItemShow(int index, bool show);
    bool isValid(int index) const;
    void setDashedFrameRect(QMediaDashedFrame* box, const QRect& rect);

    QMediaDashedFrame* cropBox() const { return m_cropBox; }
    const QList<QMediaDashedFrame*>& boxes() const { return m_boxes; }
    // The sprite every box is cut from.
    static QString spritePath();

signals:
    void emitMouseMoveEvent(QMouseEvent* event);
    void emitMousePressEvent(QMouseEvent* event);
    void emitMouseReleaseEvent(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QMediaDashedFrame* m_cropBox = nullptr;
    QRect m_videoRect;
    QList<QMediaDashedFrame*> m_boxes;
};
