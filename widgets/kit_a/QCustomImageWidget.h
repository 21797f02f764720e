#pragma once

#include "QButtonStateTracker.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

// A plain widget painted like an image button: a four-state strip cut by state (button mode) or one
// whole image stretched by the thirds nine-grid, a caption with one colour per state and an icon that is
// a strip of its own or one picture. Tracks hover, press and disabled like the buttons; no click signal.
class QCustomImageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QCustomImageWidget(QWidget* parent = nullptr);
    ~QCustomImageWidget() override;

    // The image setters answer false for an unreadable file and then change nothing.
    bool setBtnImage(const QString& path);
    bool setBtnImageAndText(const QString& path, const QString& text, int size);
    bool setImageForRect(const QString& path, const QRect& rect);
    void setImgBtnRect(const QRect& rect);
    void setBtnMode(bool buttonMode) { m_buttonMode = buttonMode; }
    QString getBtnText() const { return m_text; }
    void setBtnText(const QString& text);
    // Whether the caption is drawn shortened for lack of room.
    bool isCaptionElided() const;
    void setTextRect(const QRect& rect) { m_textRect = rect; }
    QRect textRect() const { return m_textRect; }
    void setTextPOS(int x, int y) { m_textRect.setTopLeft(QPoint(x, y)); }
    void setTextPixelSize(int size) { m_textSize = size; }
    void setTextColor(const QColor& color);
    void setTextColor(
        const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled);
    void setFontFormat(const QString& family) { m_fontFamily = family; }
    bool setBtnIcon(const QString& path, bool strip);
    void setIconRect(const QRect& rect) { m_iconRect = rect; }
    void setCheckState(bool checked);
    void setOverState(bool over) { m_overState = over; }
    int btnState() const { return m_tracker.state(); }

    void imageDrawRect(QPainter& painter, const QRect& rect, const QImage& image);
    void iconDraw(QPainter& painter, QPixmap* icon);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool replaceImage(const QString& path);
    QFont captionFont() const;

    QButtonStateTracker m_tracker;
    bool m_overState = false;
    QImage* m_image = nullptr;
    QPixmap* m_icon = nullptr;
    bool m_iconIsStrip = false;
    QRect m_imageRect { 0, 0, 0, 0 };
    QRect m_textRect { 0, 0, 0, 0 };
    QRect m_iconRect { 0, 0, 24, 24 };
    bool m_checked = false;
    QString m_text;
    int m_textSize = 9;
    QString m_fontFamily { QStringLiteral("Tahoma") };
    bool m_buttonMode = true;
    QColor m_currentColor { 0, 0, 0 };
    QColor m_colors[4] { { 0, 0, 0 }, { 0, 0, 0 }, { 0, 0, 0 }, { 0, 0, 0 } };
};
