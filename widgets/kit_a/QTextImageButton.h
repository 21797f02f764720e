#pragma once

#include "QButtonStateTracker.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QString>

// A push button drawn from a four-state strip stretched into any rectangle by the thirds nine-grid, with
// a caption in one colour per state, an optional icon and a checked look (the pressed cell).
class QTextImageButton : public QPushButton
{
    Q_OBJECT

public:
    explicit QTextImageButton(QWidget* parent = nullptr);
    ~QTextImageButton() override;

    // The image setters answer false for an unreadable file and then change nothing. Each one that
    // succeeds resets the text rectangle to the whole button.
    bool setBtnImage(const QString& path);
    bool setBtnImageAndText(const QString& path, const QString& text, int pixelSize);
    bool setBtnImageForRect(const QString& path, const QRect& rect);
    void setImgBtnRect(const QRect& rect);
    void setGridView(bool nineGrid);
    QString getBtnText() const { return m_text; }
    void setBtnText(const QString& text);
    // The font the caption is drawn with, and whether the caption is drawn shortened for lack of room.
    QFont captionFont() const;
    bool isCaptionElided() const;
    void setTextRect(const QRect& rect) { m_textRect = rect; }
    QRect textRect() const { return m_textRect; }
    void setTextPOS(int x, int y);
    void setCheckState(bool checked);
    bool checkState() const { return m_checked; }
    void seedChick() { click(); }
    void setOverState(bool over) { m_overState = over; }
    void setTextPixelSize(int size) { m_textPixelSize = size; }
    void setTextColor(const QColor& color);
    void setTextColor(
        const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled);
    void setFontFormat(const QString& family) { m_fontFamily = family; }
    void setFontBold(bool bold) { m_bold = bold; }
    bool setBtnIcon(const QString& path);
    void setIconRect(const QRect& rect) { m_iconRect = rect; }
    int btnState() const { return m_tracker.state(); }

    void imageDrawRect(QPainter& painter, const QRect& rect, const QImage& image);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool replaceStrip(const QString& path);
    int captionRoom() const;

    QImage* m_strip = nullptr;
    QPixmap* m_icon = nullptr;
    QString m_text;
    QRect m_textRect { 0, 0, 0, 0 };
    QRect m_iconRect { 0, 0, 24, 24 };
    bool m_checked = false;
    int m_textPixelSize = 12;
    QColor m_currentColor { 0, 0, 0 };
    QColor m_colors[4] { { 0, 0, 0 }, { 0, 0, 0 }, { 0, 0, 0 }, { 0, 0, 0 } };
    QString m_fontFamily { QStringLiteral("Tahoma") };
    bool m_bold = false;
    QButtonStateTracker m_tracker;
    bool m_overState = false;
    bool m_gridView = true;
    QRect m_imageRect { 0, 0, 0, 0 };
};
