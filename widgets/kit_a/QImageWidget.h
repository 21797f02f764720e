#pragma once

#include "QSkinBackground.h"
#include "rectSize.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

class QColor;

// Panel base: paints a ratio-2 background image by the thirds nine-grid, or a plain colour, or nothing.
// With grab enabled a drag moves the widget's top-left corner onto the cursor.
class QImageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QImageWidget(QWidget* parent = nullptr);
    ~QImageWidget() override;

    // Resizable: only starts at the image's logical size; else fixed to it. False for an unreadable file,
    // which changes nothing.
    bool setBackgroundImage(const QString& path, bool resizable);
    bool SetImageBackgroud(const QString& path, bool fixed);
    void setGridViewInfo(rectSize topLeft, rectSize topRight, rectSize bottomLeft, rectSize bottomRight);
    void setBackgroundColor(int red, int green, int blue);
    bool GetGrabEnable() const { return m_grabEnable; }
    void SetGrabEnable(bool enable) { m_grabEnable = enable; }
    static QString GetApplicationPath();

    void imageDrawRect(QPainter& painter, const QRect& rect, const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSkinBackground m_background;
    bool m_pressed = false;
    bool m_grabEnable = false;
    QColor* m_backgroundColor = nullptr;
    static QString s_strAppPath;
};
