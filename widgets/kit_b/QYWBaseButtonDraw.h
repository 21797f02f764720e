#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QAbstractButton;
class QEvent;
class QFocusEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QTimerEvent;

// Drawing and state logic of an image button, for any QAbstractButton. The skin image holds four equal
// cells side by side: normal, hover, pressed, disabled. Text, an optional icon, a count badge and a
// flicker are drawn on top. The owner's event handlers call the hooks below.
class QYWBaseButtonDraw
{
public:
    enum State
    {
        StateNormal = 0,
        StateHover = 1,
        StatePressed = 2,
        StateDisabled = 3,
    };

    explicit QYWBaseButtonDraw(QAbstractButton* owner);
    virtual ~QYWBaseButtonDraw();

    virtual void focusInEvent(QFocusEvent* event);
    virtual void focusOutEvent(QFocusEvent* event);
    virtual void DrawBackground(QPainter& painter);
    virtual void DrawButtonText(QPainter& painter);
    // The focus mark (FocusMark) while the owner holds the keyboard focus, or the row it is marked for does.
    virtual void DrawFocus(QPainter& painter);
    virtual void DrawIcon(QPainter& painter);
    virtual void DrawFlicker(QPainter& painter);
    virtual void DrawDigitalTag(QPainter& painter);

    // Loads the four-cell image; false when the file is missing or cannot be decoded (nothing changes).
    bool setButtonImage(const QString& path, bool nineGrid);
    // Takes the four-cell image by value at device-pixel ratio 2 and sizes the owner to one cell.
    // A null image removes the skin and answers false.
    bool setButtonImage(const QImage& image, bool nineGrid);
    QImage buttonImage() const;

    void setStaticState(bool on);
    void setBtnState(int state);
    int getBtnState() const;
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    void setTextColor(const QColor& color);
    void setTextColor(
        const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled);
    QColor textColor(int state) const;
    void setTextRect(const QRect& rect);
    QRect textRect() const;
    // Whether the owner's text is drawn shortened for lack of room.
    bool isTextElided() const;
    bool setBtnIcon(const QString& path);
    void setBtnIcon(const QImage& icon);
    void setIconBtnMode(bool on);
    bool isIconbtnMode() const;
    void setIconRect(const QRect& rect);
    QRect iconRect() const;
    void setGridView(bool nineGrid);
    void setTag(int tag);
    int getTag() const;
    void setDoneSign(int sign);
    int getDoneSign() const;

    void addItemCount();
    void resetCount();
    int itmeCount() const;
    void setTagPixelSize(int size);
    void setTagRect(const QRect& rect);
    void setTagBgImage(const QString& first, const QString& alternate);
    void setTagBgAlternateColor(const QColor& first, const QColor& alternate);
    void setTagTextAlternateColor(const QColor& first, const QColor& alternate);
    void setAlternateEffect(bool on, int intervalMs);
    void startFlicker(int intervalMs);
    void stopFlicker();

    void setEnterIsChangeMouse(bool on);
    bool getEnterIsChangeMouse() const;
    int getMouseMapValue() const;
    bool isCustomDraw() const;
    QColor currentDrawColor() const;

    // State hooks; the mouse hooks answer whether the owner should emit its signal.
    bool mousePressEvent(QMouseEvent* event);
    bool mouseReleaseEvent(QMouseEvent* event);
    bool mouseMoveEvent(QMouseEvent* event);
    void enterEvent(QEvent* event);
    void leaveEvent(QEvent* event);
    void changeEvent(QEvent* event);
    void timerEvent(QTimerEvent* event);
    void paintEvent(QPaintEvent* event);
    void iconDraw(QPainter& painter, const QImage& image);

    // Text of the count badge: the count, or "99+" from 100 on.
    static QString countText(int count);

private:
    QYWBaseButtonDraw(const QYWBaseButtonDraw&) = delete;
    QYWBaseButtonDraw& operator=(const QYWBaseButtonDraw&) = delete;

    QImage cell(int index, const QImage& strip) const;
    void changeState(int state, bool repaintNow);

    struct Private;
    Private* d;
};
