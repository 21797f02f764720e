#pragma once

#include "QYWBaseProgress.h"

class QMouseEvent;
class QWheelEvent;
class QYWBaseButton;

// The kit's skinned slider: a progress bar that the pointer moves, with an optional image thumb centred on
// the value's position. Keys and the wheel ask for whole steps instead (sendSteps): Left/Down and Right/Up
// one, Page Down and Page Up a page, Home and End the ends, the wheel one a notch. What a step is belongs
// to the owner of the value (a number box's unit, a share of a file), so the slider leaves its value to be
// set once the owner has taken the step.
class QYWBaseSlider : public QYWBaseProgress
{
    Q_OBJECT

public:
    explicit QYWBaseSlider(QWidget* parent = nullptr);
    ~QYWBaseSlider() override;

    // Creates the thumb from a four-cell image; a missing file gives a 10-pixel thumb. Always true.
    bool setBtnImage(const QString& path);
    void setOffset(int start, int end);
    void setBtnOffset(int offset);
    int btnOffset() const;
    void setEnabledPull(bool on);
    bool enablePull() const;
    QYWBaseButton* getButton() const;
    // Steps of Page Up and Page Down; 10 unless set.
    void setPageStep(int steps);
    int pageStep() const;
    // The steps Home and End ask for: more than any range holds.
    static constexpr int kToEnd = 1 << 24;

signals:
    // Whole steps asked for by a key or the wheel; negative toward the minimum.
    void sendSteps(int steps);
    void sendProgressValue(double fraction);
    void sendPressEvent(QMouseEvent* event);
    void sendReleseEvent(QMouseEvent* event);

public slots:
    void setValue(double value);
    void setValue(int value);
    void btnMouseMove(QMouseEvent* event, int mouseMapValue);
    void btnMouseDown(QMouseEvent* event, int mouseMapValue);
    void btnMouseRelease(QMouseEvent* event, int mouseMapValue);

protected:
    virtual void calcBtnPostion();
    virtual void OnKeyLeftDown();
    virtual void OnKeyRightUp();

    void geometryChanged() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPoint localPosition(QMouseEvent* event) const;
    bool inRange(const QPoint& pos) const;
    void PointToValue(const QPoint& pos);
    void raiseOffsetsForThumb(int& start, int& end) const;

    struct Private;
    Private* d;
};
