/*
 * Holds the geometry, fonts, colours and skin images that the dialogs have in common. The
 * functions keep no state: each computes a value or applies settings to the object passed in, so a
 * dialog calls them while it builds itself.
 */
#include "DialogLook.h"

#include "QImageButton.h"
#include "QNinePointsImageDialog.h"
#include "QSkinImage.h"
#include "QTextImageButton.h"
#include "QYWScrollBar.h"
#include "rectSize.h"

#include <QAbstractScrollArea>

namespace DialogLook {

int footerTop(const QSize& dialog)
{
    // Counted from the bottom edge: a dialog 300 high has its line at 300 - 4 - 44 = 252.
    return dialog.height() - kShadow - kFooterHeight;
}

int footerRowTop(const QSize& dialog, int controlHeight)
{
    // The band's rows under the line, split evenly above and below the control.
    const int rows = kFooterHeight - 1;
    // In a dialog 300 high, a control of 23 pixels gets 252 + 1 + (43 - 23) / 2 = 263. An odd
    // remainder leaves the extra pixel below the control.
    return footerTop(dialog) + 1 + (rows - controlHeight) / 2;
}

void applyChrome(QNinePointsImageDialog& dialog, const QString& background, int corner, const QSize& size,
    int titlePixelSize)
{
    dialog.setAttribute(Qt::WA_TranslucentBackground);
    // Qt hides a visible window when its flags change, so this belongs before the dialog is shown.
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setBackgroundImage(QSkinImage::resource(background), false);
    dialog.setTitleRect(QRect(0, 5, 0, 0));
    dialog.setTextPixelSize(titlePixelSize);
    dialog.setTextColor(QColor(245, 245, 245));
    dialog.setMoveTop(26);
    const rectSize corners { corner, corner };
    dialog.setGridViewInfo(corners, corners, corners, corners);
    dialog.setFixedSize(size);
    dialog.addCloseBtn(QSkinImage::resource(QStringLiteral("/image/btn_close.png")), true);
    dialog.addMinBtn(QSkinImage::resource(QStringLiteral("/image/btn_min.png")), true);
    dialog.addMaxBtn(QSkinImage::resource(QStringLiteral("/image/btn_max.png")), true);
}

QFont labelFont(const QFont& base, int pixelSize)
{
    QFont font = base;
    font.setFamily(QStringLiteral("helvetica neue"));
    font.setPixelSize(pixelSize);
    return font;
}

QPalette textPalette(QPalette palette, const QColor& color)
{
    // Set for all three groups, or the text would change colour when the window loses focus or the
    // control is disabled.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::WindowText, color);
    return palette;
}

void setCommonButton(QTextImageButton* button, const QString& text, int pixelSize)
{
    button->setBtnImageAndText(
        QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_common.png")), text, pixelSize);
    button->setBtnText(text);
    button->setTextPixelSize(pixelSize);
}

void setDarkCaption(QTextImageButton* button)
{
    button->setTextColor(QColor(70, 55, 55), QColor(70, 55, 55), QColor(222, 202, 202), QColor(121, 90, 90));
}

void setDarkScrollBar(QAbstractScrollArea* area, const QColor& field)
{
    auto* bar = new QYWScrollBar(Qt::Vertical);
    // This is a copy: the changes below reach the bar only through setStyleAttribute.
    QYWScrollBarStyleAttribute style = bar->styleAttribute();
    style.extent = 8;
    style.grooveColor = field;
    style.grooveHoverColor = field.lighter(130);
    style.alwaysShowTrack = true;
    style.arrowAreaColors[0] = field;
    style.handleColor = QColor(120, 120, 120);
    style.handlePressedColor = QColor(150, 150, 150);
    style.handleHoverColor = QColor(150, 150, 150);
    style.handleInset = 1;
    bar->setStyleAttribute(style);
    // The area takes ownership of the bar and deletes the one it had, which is why the bar is
    // created without a parent.
    area->setVerticalScrollBar(bar);
}

} // namespace DialogLook
