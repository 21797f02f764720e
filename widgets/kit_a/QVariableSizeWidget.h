#pragma once

#include "QFrameResizer.h"
#include "QSkinBackground.h"
#include "rectSize.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QString>

// Base of the frameless main window: paints its frame from a ratio-2 image (corner nine-grid, tiled or
// stretched), a logo and a title; moves by its top band, resizes at its edges and corners, and
// maximises or restores on a double click in the top band. Where the window is drawn opaque on the
// screen (no compositing manager), the skin's shadow margin is cut off and the frame painted on its edge
// colour (OpaqueSkinFrame).
class QVariableSizeWidget : public QMainWindow
{
    Q_OBJECT

public:
    explicit QVariableSizeWidget(QWidget* parent = nullptr);
    ~QVariableSizeWidget() override;

    // False for an unreadable file, which changes nothing.
    bool setBackgroundImage(const QString& path, bool resizable);
    bool setBackgroundTile(const QString& path, bool resizable);
    void setGridViewInfo(rectSize topLeft, rectSize topRight, rectSize bottomLeft, rectSize bottomRight);
    bool setLogoImage(const QString& path);
    void setLogoRect(const QRect& rect) { m_logoRect = rect; }
    void setDlgTitle(const QString& title);
    void setTitleRect(const QRect& rect) { m_titleRect = rect; }
    void setTitleColor(const QColor& color) { m_titleColor = color; }
    void setTitlePixel(int pointSize) { m_titleSize = pointSize; }
    void setHorizontalEnable(bool on) { m_horizontalEnable = on; }
    bool isMaxSize() const { return m_maximised; }
    int zone() const { return m_resizer.zone(); }
    QPoint grabDistance() const { return m_resizer.grabDistance(); }
    void imageFillToRect(QPainter& painter, const QRect& target, const QRect& source, const QImage& image);

    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

signals:
    void emitRestoreDlg();

public slots:
    void OnBtnMax(int margin = 0);
    void startCloseAnimation();

protected:
    // Fits the opaque frame on show and resize.
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The skin whose margin the opaque frame cuts off.
    QImage frameSkin() const;

    bool m_variableResize = true;
    bool m_maximised = false;
    QFrameResizer m_resizer { QFrameResizer::MainWindowBands };
    QRect m_normalGeometry;
    bool m_horizontalEnable = true;
    QSkinBackground m_background;
    QImage* m_logo = nullptr;
    QRect m_logoRect;
    QString m_title;
    QRect m_titleRect;
    QString m_titleFamily { QStringLiteral("Tahoma") };
    int m_titleSize = 10;
    QColor m_titleColor { 99, 99, 99 };
    bool m_tiled = false;
};
