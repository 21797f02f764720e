#pragma once

#include "QYWBaseBoxDraw.h"
#include "QYWBaseButtonDraw.h"

#include <QRadioButton>

// The kit's image radio button. In box mode it is drawn like the check box (a box image per check
// state and the text); in push-button mode it is an image push button whose checked look is the
// pressed cell, so the chosen button of a group looks pressed.
class QYWRadioButton : public QRadioButton, public QYWBaseBoxDraw, public QYWBaseButtonDraw
{
    Q_OBJECT

public:
    explicit QYWRadioButton(QWidget* parent = nullptr);
    ~QYWRadioButton() override;

    // Push-button mode: the first path is the four-cell state image and the second is ignored.
    // Box mode: checked and unchecked box images. Answers whether the images were installed.
    bool setCheckImage(const QString& first, const QString& second, bool pushButtonMode, bool twoFrames);
    bool isPushButtonMode() const;

    void adjustSize();
    bool setBtnIcon(const QString& path);
    void setIconRect(const QRect& rect);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    void setTextRect(const QRect& rect);
    void seedClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // This button becomes the one of its exclusive set that Tab reaches.
    void becomeGroupStop();

    bool m_pushButtonMode = false;
};
