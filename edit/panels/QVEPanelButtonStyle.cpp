#include "QVEPanelButtonStyle.h"

#include "QVEInitCtrlStyle.h"
#include "QYWButtonExtend.h"

void QVEPanelButtonStyle::SetYWButton(QYWBaseButton* button, int width, int height)
{
    QVEInitCtrlStyle::SetYWButton(button, width, height);
}

void QVEPanelButtonStyle::SetYWButtonEx(QYWButtonExtend* button, int width, int height)
{
    if (!button)
        return;
    SetYWButton(button, width, height);
    button->setIconColorRect(QRect(QPoint(5, 3), QPoint(20, 18)));
    button->setTextRect(QRect(QPoint(26, 0), QPoint(68, 21)));
}
