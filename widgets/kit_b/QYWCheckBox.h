#pragma once

#include "QYWBaseBoxDraw.h"

#include <QCheckBox>

// The kit's image check box: the toolkit's check logic, drawn from one box image per check state.
// A click anywhere on the widget toggles it.
class QYWCheckBox : public QCheckBox, public QYWBaseBoxDraw
{
    Q_OBJECT

public:
    explicit QYWCheckBox(QWidget* parent = nullptr);
    ~QYWCheckBox() override;

    bool setCheckImage(
        const QString& checked, const QString& unchecked, const QString& partial, bool twoFrames);
    bool setCheckImage(
        const QImage* checked, const QImage* unchecked, const QImage* partial, bool twoFrames, bool copy);
    void adjustSize();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void mousePressEvent(QMouseEvent* event) override;
};
