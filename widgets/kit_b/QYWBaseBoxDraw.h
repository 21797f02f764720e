#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QVariant>

class QAbstractButton;
class QPaintEvent;
class QPainter;

// Drawing mixin of the image check box and radio button: a box image per check state, an optional icon
// and the button's text to the right of the box. Each box image may hold an enabled frame (left half)
// and a disabled frame (right half); one without is drawn faded while the button is disabled. Images are
// held by value.
class QYWBaseBoxDraw
{
public:
    enum enumBoxType
    {
        CheckBoxType = 0,
        RadioButtonType = 1,
    };

    QYWBaseBoxDraw(QAbstractButton* owner, enumBoxType type);
    virtual ~QYWBaseBoxDraw();

    virtual void DrawCheckImage(QPainter& painter);
    virtual void DrawIconImage(QPainter& painter);
    virtual void DrawCheckText(QPainter& painter);
    // The focus mark (FocusMark) around the box and label while the owner holds the keyboard focus.
    virtual void DrawFocus(QPainter& painter);

    // Both the checked and the unchecked file must exist; otherwise nothing changes and the answer is
    // false. An empty partially-checked path installs none.
    bool setCheckImage(const QString& checked, const QString& unchecked, const QString& partial, bool unused,
        bool twoFrames);
    // Both the checked and the unchecked image are needed; a missing one changes nothing. The images
    // are always copied (cheaply: QImage shares its data), so callers need not keep them alive; the copy
    // flag is accepted for the callers that pass it.
    bool setCheckImage(const QImage* checked, const QImage* unchecked, const QImage* partial, bool unused,
        bool twoFrames, bool copy = true);
    void adjustSize();
    void setTextRect(const QRect& rect);
    QRect textRect() const;
    QRect boxRect() const;
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    void setData(const QVariant& data);
    QVariant getData() const;
    bool setBtnIcon(const QString& path);
    void setIconRect(const QRect& rect);
    QRect iconRect() const;
    void setBgFillMode(bool on);
    bool isCustomDraw() const;
    bool hasTwoFrames() const;
    void paintEvent(QPaintEvent* event);

private:
    // The box's place in the owner: a box without a top is centred vertically.
    QRect placedBox() const;

    QYWBaseBoxDraw(const QYWBaseBoxDraw&) = delete;
    QYWBaseBoxDraw& operator=(const QYWBaseBoxDraw&) = delete;

    struct Private;
    Private* d;
};
