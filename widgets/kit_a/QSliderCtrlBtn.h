#pragma once

#include "QButtonStateTracker.h"

#include <QImage>
#include <QPushButton>
#include <QString>

class QMouseEvent;

// The draggable thumb of the kit's sliders: a four-state strip that re-emits its mouse events with the
// offset of the last left press inside it, so the slider can keep the grab point under the cursor.
class QSliderCtrlBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit QSliderCtrlBtn(QWidget* parent = nullptr);
    ~QSliderCtrlBtn() override;

    // Always true; an image that does not load leaves a 0 x 0 thumb.
    bool setBtnImage(const QString& path);
    void setStatePress();
    void setStateNormal();
    bool getMove() const { return true; }
    int btnState() const { return m_tracker.state(); }

signals:
    void mouseMove(QMouseEvent* event, int x);
    void mouseMoveY(QMouseEvent* event, int y);
    void mouseDown(QMouseEvent* event, int x);
    void mouseDownY(QMouseEvent* event, int y);
    void mouseUp(QMouseEvent* event, int x);
    void mouseUpY(QMouseEvent* event, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void takeOffsets(QMouseEvent* event);

    int m_pressX = 0;
    int m_pressY = 0;
    QImage* m_strip = nullptr;
    QButtonStateTracker m_tracker;
};
