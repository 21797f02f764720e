/*
 * Holds a skin image and its corner sizes for the widgets that paint from it. load() replaces
 * both, so setCorners() has to come after it, while loadImage() swaps the image under the existing
 * corners.
 */
#include "QSkinBackground.h"

#include "QNineGridDraw.h"
#include "QSkinImage.h"

#include <QWidget>

bool QSkinBackground::load(const QString& path)
{
    if (!loadImage(path))
        return false;
    const rectSize third = QNineGridDraw::thirdOf(m_image);
    for (rectSize& corner : m_corners)
        corner = third;
    return true;
}

bool QSkinBackground::loadImage(const QString& path)
{
    const QImage image = QSkinImage::load(path);
    if (image.isNull())
        return false;
    m_image = image;
    return true;
}

void QSkinBackground::setCorners(
    rectSize topLeft, rectSize topRight, rectSize bottomLeft, rectSize bottomRight)
{
    m_corners[0] = topLeft;
    m_corners[1] = topRight;
    m_corners[2] = bottomLeft;
    m_corners[3] = bottomRight;
}

void QSkinBackground::fit(QWidget& widget, bool resizable) const
{
    // Fixing sets both the minimum and the maximum size, so a later plain resize() has no effect
    // until those limits are replaced.
    if (resizable)
        widget.resize(logicalSize());
    else
        widget.setFixedSize(logicalSize());
}

void QSkinBackground::drawCorners(QPainter& painter, const QSize& target) const
{
    QNineGridDraw::drawCorners(painter, target, m_image, m_corners);
}
