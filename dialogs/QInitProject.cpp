#include "QInitProject.h"

#include <QCoreApplication>
#include <QFont>
#include <QPalette>
#include <QProjectConfig.h>
#include <QStringList>
#include <QWidget>
#include <QYWMessageBox.h>
#include <QYWMessageBoxOption.h>

// Fills in the option it is handed and keeps nothing itself; a null option is ignored.
void MessageBoxOptionCallback(QYWMessageBoxOption* option)
{
    if (!option)
        return;
    // Translated when each box is built, so the texts follow the language loaded at that moment.
    option->okText = QCoreApplication::translate("QObject", "OK");
    option->cancelText = QCoreApplication::translate("QObject", "Cancel");
    option->yesText = QCoreApplication::translate("QObject", "YES");
    option->noText = QCoreApplication::translate("QObject", "NO");

    const QColor buttonText(55, 55, 55);
    option->buttonNormalColor = buttonText;
    option->buttonHoverColor = buttonText;
    option->buttonPressedColor = buttonText;
    option->buttonDisabledColor = buttonText;

    option->titleHeight = 22;
    option->bottomHeight = 50;

    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    option->titleFont = font;
    option->messageFont = font;

    // Set for all colour groups, so the text keeps its colour in inactive and disabled boxes.
    // Other palette roles stay as they came.
    option->palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(245, 245, 245)));
    option->palette.setBrush(QPalette::All, QPalette::Text, QBrush(QColor(228, 228, 228)));

    option->iconOffsetY = -7;
}

void QInitProject::InitProject(QWidget* widget)
{
    QProjectConfig* config = QProjectConfig::getProjectConfig();
    config->setCompanyName(QStringLiteral("Marloven"));
    config->setProjectName(QStringLiteral("Marloven Free Snipwell"));
    config->setProjectShortName(QStringLiteral("Free Snipwell"));
    config->setTransparentMargins(4);
    config->setDlgTopAndBottom(22, 30);
    // Without a widget the configuration keeps the font it has.
    if (widget)
        config->setFont(widget->font());
    QYWMessageBox::setOptionCallback(MessageBoxOptionCallback);
    substituteFonts();
}

void QInitProject::substituteFonts()
{
    const QStringList ui { QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans") };
    for (const QString& family : { QStringLiteral("苹方-简"), QStringLiteral("helvetica neue") }) {
        // A family that already has substitutes is left alone, so a second call adds nothing
        // twice. Tahoma is tried before DejaVu Sans.
        if (QFont::substitutes(family).isEmpty())
            QFont::insertSubstitutions(family, ui);
    }
}

void QInitProject::releseProject()
{
    QProjectConfig::releaseProjectConfig();
}

void QInitProject::InitMessageBox()
{
    QYWMessageBox::setOptionCallback(MessageBoxOptionCallback);
}
