#pragma once

#include "QYWCheckBox.h"

// The check box inside a popup item of the check-box combo box. While it ignores clicks, a press only
// reports emitClick and neither toggles the box nor reaches the list under it.
class QComboboxCheckbox : public QYWCheckBox
{
    Q_OBJECT

public:
    explicit QComboboxCheckbox(QWidget* parent = nullptr);

    void setIgnoreClick(bool ignore);
    bool ignoreClick() const;

signals:
    void emitClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_ignoreClick = false;
};
