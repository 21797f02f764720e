/*
 * Takes the fonts, band heights and margins of a message box from the project's configuration,
 * replacing the in-class defaults.
 */
#include "QYWMessageBoxOption.h"

#include "QProjectConfig.h"

QYWMessageBoxOption::QYWMessageBoxOption()
{
    const QProjectConfig* config = QProjectConfig::getProjectConfig();
    titleFont = config->font();
    messageFont = config->font();
    titleHeight = config->dlgTop();
    bottomHeight = config->dlgBottom();
    transparentMargins = config->getTransparentMargins();
}
