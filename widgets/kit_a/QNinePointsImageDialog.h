#pragma once

#include "DialogKeys.h"
#include "QFrameResizer.h"
#include "QSkinBackground.h"
#include "rectSize.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QImageButton;

// Base of the application's dialogs: frameless, painted from a ratio-2 image by the corner nine-grid,
// with a title, title-bar image buttons at its top-left, a drag band at the top and, when variable
// resize is on, edge resizing and double-click maximise. Derived dialogs paint after this base. Where its
// translucency does not show, the skin's margin is cut off and the frame painted opaque (OpaqueSkinFrame).
class QNinePointsImageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QNinePointsImageDialog(QWidget* parent = nullptr);
    ~QNinePointsImageDialog() override;

    // Corners become a third of the logical image; false for an unreadable file, which changes nothing.
    bool setBackgroundImage(const QString& path, bool resizable);
    void setGridViewInfo(rectSize topLeft, rectSize topRight, rectSize bottomLeft, rectSize bottomRight);
    void setVariableResize(bool on) { m_variableResize = on; }
    void setMoveEnabled(bool on) { m_moveEnabled = on; }
    void setHorizontalEnable(bool on) { m_horizontalEnable = on; }
    void setMoveTop(int top) { m_moveTop = top; }
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    void setTextPixelSize(int size) { m_titlePixelSize = size; }
    void setTextColor(const QColor& color) { m_titleColor = color; }
    void setTitleRect(const QRect& rect) { m_titleRect = rect; }
    QRect titleRect() const { return m_titleRect; }
    void setLogoRect(const QRect& rect) { m_logoRect = rect; }
    bool setLogoImage(const QString& path);

    void addCloseBtn(const QString& path, bool visible);
    void addMinBtn(const QString& path, bool visible);
    void addMaxBtn(const QString& path, bool visible);
    void addRestoreBtn(const QString& path, bool visible);
    QImageButton* closeButton() const { return m_closeBtn; }
    QImageButton* minButton() const { return m_minBtn; }
    QImageButton* maxButton() const { return m_maxBtn; }

    // Enter presses ok and Escape cancel (DialogKeys).
    void setDialogButtons(QPushButton* ok, QAbstractButton* cancel);

    bool isMaxSize() const { return m_maximised; }
    int zone() const { return m_resizer.zone(); }
    QPoint grabDistance() const { return m_resizer.grabDistance(); }

public slots:
    void OnBtnMax();

protected:
    // Fits the opaque frame on show and resize, whatever the derived dialog's own handlers do.
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImageButton* makeTitleButton(QImageButton* previous, const QString& path, bool visible, int x);

    QImageButton* m_closeBtn = nullptr;
    QImageButton* m_minBtn = nullptr;
    QImageButton* m_maxBtn = nullptr;
    bool m_variableResize = true;
    bool m_maximised = false;
    QFrameResizer m_resizer { QFrameResizer::DialogBands };
    int m_moveTop = 100;
    QRect m_normalGeometry;
    bool m_moveEnabled = true;
    bool m_horizontalEnable = true;
    QSkinBackground m_background;
    QImage* m_logo = nullptr;
    QRect m_logoRect;
    QString m_title;
    int m_titlePixelSize = 12;
    QColor m_titleColor { 30, 29, 29 };
    QRect m_titleRect { 10, 0, 0, 25 };
    DialogKeys m_keys;
};
