/*
 * Gives panel buttons one shared look, and the swatch variant applies the plain look first, then
 * places the swatch and the text beside it.
 */
#include "QVEPanelButtonStyle.h"

#include "QYWButtonExtend.h"

#include "QSkinImage.h"

#include <QColor>
#include <QFont>

void QVEPanelButtonStyle::SetYWButton(QYWBaseButton* button, int width, int height)
{
    if (!button)
        return;
    const QImage skin = QSkinImage::load(QSkinImage::resource(QStringLiteral("/VEditSource/btn_common.png")));
    if (!skin.isNull())
        button->setButtonImage(skin, true);
    const QColor text(51, 51, 51);
    button->setTextColor(text, text, text, text);
    button->resize(width, height);
    QFont font = button->font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    button->setFont(font);
}

void QVEPanelButtonStyle::SetYWButtonEx(QYWButtonExtend* button, int width, int height)
{
    if (!button)
        return;
    SetYWButton(button, width, height);
    // QRect built from two corner points includes both, so the swatch is 16 by 16 pixels, x 5 to
    // 20, and the text starts at 26, clear of it.
    button->setIconColorRect(QRect(QPoint(5, 3), QPoint(20, 18)));
    button->setTextRect(QRect(QPoint(26, 0), QPoint(68, 21)));
}
