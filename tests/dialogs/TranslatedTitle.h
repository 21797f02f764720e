#pragma once

#include "QSkinImage.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

// The window title a new Dialog shows with the given language's translation installed; empty when the
// translation cannot be loaded.
template <typename Dialog>
QString translatedTitle(const QString& language)
{
    QTranslator translator;
    if (!translator.load(QSkinImage::resource("/Language/FreeSnipwell_" + language + ".qm")))
        return QString();
    QCoreApplication::installTranslator(&translator);
    const QString shown = Dialog().windowTitle();
    QCoreApplication::removeTranslator(&translator);
    return shown;
}
