#pragma once

#include "rectSize.h"

#include <QImage>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

// The ratio-2 background image of the skinned bases and the four corner sizes its nine-grid keeps.
class QSkinBackground
{
public:
    // Takes the image and makes every corner a third of its logical size; false for an unreadable file,
    // which changes nothing.
    bool load(const QString& path);
    // Takes the image alone and keeps the corners; false for an unreadable file.
    bool loadImage(const QString& path);
    void setCorners(rectSize topLeft, rectSize topRight, rectSize bottomLeft, rectSize bottomRight);

    bool isNull() const { return m_image.isNull(); }
    const QImage& image() const { return m_image; }
    QSize logicalSize() const { return QSize(m_image.width() / 2, m_image.height() / 2); }
    // Resizable: the widget only starts at the logical size; else it is fixed to it.
    void fit(QWidget& widget, bool resizable) const;
    // The corner nine-grid over a target anchored at the origin.
    void drawCorners(QPainter& painter, const QSize& target) const;

private:
    QImage m_image;
    rectSize m_corners[4];
};
