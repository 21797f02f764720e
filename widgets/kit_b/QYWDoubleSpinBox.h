#pragma once

#include "QYWBaseRectImageDraw.h"
#include "QYWSpinArrows.h"

#include <QDoubleSpinBox>
#include <QMargins>

class QYWBaseButton;

// The kit's decimal spin box: the toolkit's editing over a nine-grid skin image, with two image arrow
// buttons that step once per click and repeat while held.
class QYWDoubleSpinBox : public QDoubleSpinBox, public QYWBaseRectImageDraw
{
    Q_OBJECT

public:
    explicit QYWDoubleSpinBox(QWidget* parent = nullptr);
    ~QYWDoubleSpinBox() override;

    // The skin; when it loads, the spin box itself becomes transparent and borderless.
    bool setBackgroundImage(const QString& path);
    // Four-cell images of the up and down buttons; a missing up image removes the buttons.
    bool setUpAndDownBtnImage(const QString& up, const QString& down, bool imageSizeLayout);
    // Place of the arrow column; a negative left puts it at the right edge, wherever that is.
    void setBtnMargins(int left, int top, int right, int bottom);
    void setBtnMargins(const QMargins& margins);
    QMargins btnMargins() const;
    void setTextMargins(int left, int top, int right, int bottom);
    QYWBaseButton* upButton() const;
    QYWBaseButton* downButton() const;
    // The auto-repeat timer while an arrow is held, 0 otherwise.
    int repeatTimerId() const;

public slots:
    void pressBtn();
    void releseBtn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:

    QYWSpinArrows m_arrows;
};
