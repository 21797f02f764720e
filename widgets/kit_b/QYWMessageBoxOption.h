#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPalette>
#include <QPoint>
#include <QString>

// The look of one message box, copied in and out whole. The default constructor takes the band
// heights, margins and fonts from QProjectConfig.
class QYWMessageBoxOption
{
public:
    QYWMessageBoxOption();

    QString okText = QStringLiteral("OK");
    QString cancelText = QStringLiteral("Cancel");
    QString yesText = QStringLiteral("Yes");
    QString noText = QStringLiteral("No");
    QFont buttonFont;
    QColor buttonNormalColor = QColor(0, 0, 0);
    QColor buttonHoverColor = QColor(0, 0, 0);
    QColor buttonPressedColor = QColor(0, 0, 0);
    QColor buttonDisabledColor = QColor(0, 0, 0);
    // Gap between the rightmost button and the right edge of the frame.
    int buttonMargin = 20;
    // Gap between neighbouring buttons.
    int buttonSpacing = 15;
    QPalette palette;
    QFont titleFont;
    QFont messageFont;
    int titleHeight = 22;
    int bottomHeight = 50;
    QMargins transparentMargins;
    QPoint closeButtonOffset = QPoint(0, 0);
    bool closeButtonEnabled = true;
    // 0 or less: computed from the content.
    int fixedWidth = -1;
    int fixedHeight = -1;
    // Subtracted from the icon's centred top: negative values move the icon down.
    int iconOffsetY = 0;
};
