#pragma once

#include "QYWBaseRectImageDraw.h"
#include "QYWSpinArrows.h"

#include <QDateTimeEdit>
#include <QMargins>

class QYWBaseButton;

// The kit's date-time editor: the toolkit's editing over a nine-grid skin image, with two image arrow
// buttons that repeat while held. Every step and every typed change is reported as emitTimeEdited.
class QYWDateTimeEdit : public QDateTimeEdit, public QYWBaseRectImageDraw
{
    Q_OBJECT

public:
    explicit QYWDateTimeEdit(QWidget* parent = nullptr);
    QYWDateTimeEdit(const QVariant& value, QVariant::Type type, QWidget* parent = nullptr);
    ~QYWDateTimeEdit() override;

    // The skin; when it loads, the edit itself becomes transparent and borderless.
    bool setBackgroundImage(const QString& path);
    // Four-cell images of the up and down buttons; a missing up image removes the buttons.
    bool setUpAndDownBtnImage(const QString& up, const QString& down, bool imageSizeLayout);
    // Place of the arrow column; a negative left puts it at the right edge, wherever that is.
    void setBtnMargins(int left, int top, int right, int bottom);
    void setBtnMargins(const QMargins& margins);
    QMargins btnMargins() const;
    void setTextMargins(int left, int top, int right, int bottom);
    void setTextMargins(const QMargins& margins);
    QYWBaseButton* upButton() const;
    QYWBaseButton* downButton() const;
    // The auto-repeat timer while an arrow is held, 0 otherwise.
    int repeatTimerId() const;

    void stepBy(int steps) override;

signals:
    void emitTimeEdited(const QString& text);

public slots:
    void stepUp();
    void stepDown();
    void pressBtn();
    void releseBtn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void init();

    QYWSpinArrows m_arrows;
};
