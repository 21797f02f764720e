#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>

class QEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QWidget;

// Drawing mixin of the rectangular skinned controls: a background image stretched as a nine-grid over
// the owner (optionally a four-cell state strip: normal, hover, pressed, disabled), an optional icon and
// an optional text of its own inside margins. The owner calls the state hooks from its event handlers.
class QYWBaseRectImageDraw
{
public:
    explicit QYWBaseRectImageDraw(QWidget* owner);
    virtual ~QYWBaseRectImageDraw();

    virtual void drawBackgroundImage(QPainter& painter);
    virtual void drawIcon(QPainter& painter);
    virtual void drawRectText(QPainter& painter);

    // A missing or unreadable file answers false and keeps the current background.
    bool setBackgroundImage(const QString& path);
    // A null image removes the background.
    bool setBackgroundImage(const QImage& image);
    QImage backgroundImage() const;
    // A missing file or null image answers false and keeps the current icon.
    bool setRectIcon(const QString& path);
    bool setRectIcon(const QImage& icon);
    QImage rectIcon() const;
    void setIconRect(const QRect& rect);
    QRect iconRect() const;

    void setDrawText(const QString& text);
    QString drawText() const;
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    void setTextDrawable(bool on);
    bool isTextDrawable() const;
    void setDrawTextMargins(int left, int top, int right, int bottom);
    void setDrawTextMargins(const QMargins& margins);
    QMargins drawTextMargins() const;
    void setTextColor(const QColor& color);
    void setTextColor(
        const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled);
    QColor textColor(int state) const;
    void setCheckState(bool checked);
    bool checkState() const;
    void setIconBtnMode(bool on);
    bool IsIconBtnMode() const;
    void setBtnMode(bool on);
    bool isBtnMode() const;
    bool isCustomDraw() const;
    int rectState() const;

    void paintEvent(QPaintEvent* event);
    bool mousePressEventDraw(QMouseEvent* event);
    void mouseReleaseEventDraw(QMouseEvent* event);
    void enterEventDraw(QEvent* event);
    void leaveEventDraw(QEvent* event);
    void changeEventDraw(QEvent* event);
    void resetBtnState();
    // The colour the text is drawn in; in button mode it becomes the current colour.
    QColor drawTextColor();
    QColor currentTextColor() const;
    void iconDraw(QPainter& painter, const QImage& image);
    // The rectangle the mixin's text is drawn in: the owner inset by the text margins.
    QRect textRectangle() const;

private:
    QYWBaseRectImageDraw(const QYWBaseRectImageDraw&) = delete;
    QYWBaseRectImageDraw& operator=(const QYWBaseRectImageDraw&) = delete;

    void changeState(int state);

    struct Private;
    Private* d;
};
