#pragma once

#include <QImage>
#include <QPushButton>

// A handle of the edit range slider: an image button drawn from a four-cell strip (normal, hover,
// pressed, disabled, authored at ratio 2) that reports presses, drags and releases together with the
// offset of the press inside it, from which its owner keeps the handle under the pointer.
class QVESliderCtrlBtn : public QPushButton
{
    Q_OBJECT

public:
    enum State
    {
        StateNormal = 0,
        StateHover = 1,
        StatePressed = 2,
        StateDisabled = 3,
    };

    explicit QVESliderCtrlBtn(QWidget* parent = nullptr);
    ~QVESliderCtrlBtn() override;

    // Sizes the button to one cell; a file that does not load leaves a 0 x 0 button. Always true.
    bool setBtnImage(const QString& path);
    void setStateNormal();
    int state() const { return m_state; }
    QImage image() const { return m_image; }

signals:
    void mouseMove(QMouseEvent* event, int offsetX);
    void mouseMoveY(QMouseEvent* event, int offsetY);
    void mouseDown(QMouseEvent* event, int offsetX);
    void mouseDownY(QMouseEvent* event, int offsetY);
    void mouseUp(QMouseEvent* event, int offsetX);
    void mouseUpY(QMouseEvent* event, int offsetY);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void storeOffsets(QMouseEvent* event);
    void changeState(int state);

    int m_offsetX = 0;
    int m_offsetY = 0;
    QImage m_image;
    int m_state = StateNormal;
};
