#pragma once

#include "QYWScrollBarStyleAttribute.h"

#include <QScrollBar>

class QYWScrollBarStyle;

// The kit's flat scroll bar, drawn by its own proxy style from one look record.
class QYWScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit QYWScrollBar(QWidget* parent = nullptr);
    // With an orientation the bar is also fixed at 10 pixels thick.
    QYWScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~QYWScrollBar() override;

    void setOrientation(Qt::Orientation orientation);
    void InitScrollBar();
    void setStyleAttribute(const QYWScrollBarStyleAttribute& attribute);
    QYWScrollBarStyleAttribute styleAttribute() const;
    QYWScrollBarStyle* scrollBarStyle() const;

private:
    void fixThickness();

    QYWScrollBarStyle* m_style = nullptr;
};
