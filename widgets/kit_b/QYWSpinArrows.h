#pragma once

#include <QMargins>

class QAbstractSpinBox;
class QObject;
class QString;
class QYWBaseButton;

// The image arrow column the kit's spin boxes share: two buttons that step once per click and, held,
// repeat after a short delay. The spin box owns it and forwards its resizes and its repeat timer's ticks;
// the timer runs on the spin box, whose slots stepUp(), stepDown(), pressBtn() and releseBtn() the
// buttons call.
class QYWSpinArrows
{
public:
    QYWSpinArrows() = default;
    ~QYWSpinArrows();
    QYWSpinArrows(const QYWSpinArrows&) = delete;
    QYWSpinArrows& operator=(const QYWSpinArrows&) = delete;

    // Four-cell images of the up and down buttons; a missing up image removes the buttons.
    bool setImages(QAbstractSpinBox* host, const QString& up, const QString& down, bool imageSizeLayout);
    void setMargins(QAbstractSpinBox* host, int left, int top, int right, int bottom);
    QMargins margins() const;
    // Lays the column out on the host's current size.
    void place(const QAbstractSpinBox* host);

    // Press and release of either button (sender: the button pressed).
    void press(QObject* host, const QObject* sender);
    void release(QObject* host);
    // A tick of the host's timer: +1 or -1 when it is the repeat timer and the delay is over, else 0.
    int tick(int timerId);

    QYWBaseButton* up() const { return m_up; }
    QYWBaseButton* down() const { return m_down; }
    int timerId() const { return m_repeatTimer; }

private:
    void clear(QObject* host);

    QYWBaseButton* m_up = nullptr;
    QYWBaseButton* m_down = nullptr;
    qint16 m_margins[4] = { -1, 0, 0, 0 };
    bool m_imageSizeLayout = true;
    int m_repeatTimer = 0;
    bool m_repeatUp = true;
    int m_repeatTicks = 0;
};
