/*
 * Shows a modal box and returns once it is closed; the C-string overload decodes its texts and
 * forwards them.
 */
#include "ShowMessage.h"

#include <QMessageBox>

int ShowMessage(const QString& text, const QString& title, unsigned int)
{
    return QMessageBox::information(nullptr, title, text, QMessageBox::Ok);
}

int ShowMessage(const char* text, const char* title, unsigned int style)
{
    return ShowMessage(QString::fromUtf8(text ? text : ""), QString::fromUtf8(title ? title : ""), style);
}
