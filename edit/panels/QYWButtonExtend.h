#pragma once

#include "QYWBaseButton.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <string>

// An image push button that can also show a picture fitted into a rectangle over a background colour
// (the watermark and cover previews) and a small colour swatch (the style dialogs' colour buttons).
class QYWButtonExtend : public QYWBaseButton
{
    Q_OBJECT

public:
    explicit QYWButtonExtend(QWidget* parent = nullptr);
    ~QYWButtonExtend() override;

    // Each answers whether a picture is shown now; a call that hides the picture keeps the old one.
    // Encoded image bytes of any format the image reader knows by their content.
    bool setTagImg(QRect rect, const std::string& bytes);
    // A file; an unreadable one shows the background colour only.
    bool setTagImg(QRect rect, const QString& path);
    bool setTagImg(QRect rect, const QImage& image);

    // Painted over the whole button while a picture shows; no repaint.
    void setBackgroundColor(const QColor& color);
    void setIconColor(const QColor& color);
    // The swatch; an invalid rectangle (the default, right -1) draws none.
    void setIconColorRect(const QRect& rect);

    bool isPictureShown() const { return m_showPicture; }
    QRect pictureRect() const { return m_pictureRect; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor iconColor() const { return m_iconColor; }
    QRect iconColorRect() const { return m_iconColorRect; }

    // Where a picture of the given size is drawn in the rectangle: its aspect kept, centred across the
    // shorter direction (integer arithmetic); an empty picture fills the rectangle.
    static QRect fitPicture(const QRect& rect, const QSize& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_showPicture = false;
    QPixmap m_picture;
    QRect m_pictureRect;
    QColor m_backgroundColor { 255, 0, 0 };
    QColor m_iconColor { 0, 0, 0 };
    QRect m_iconColorRect { QPoint(0, 0), QPoint(-1, -1) };
};
