#pragma once

#include <QColor>
#include <QWidget>

// The play head's dashed vertical line, drawn down the middle of its own width. Mouse events pass
// through it to whatever lies below.
class QDrawLine : public QWidget
{
    Q_OBJECT

public:
    explicit QDrawLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_penWidth = 2;
    QColor m_color { 194, 0, 0 };
};
