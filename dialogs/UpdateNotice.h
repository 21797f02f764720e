#pragma once

#include "QYWUpdater.h"

#include <QCoreApplication>
#include <QString>
#include <QUrl>

class QWidget;

// Tells the user what an update check found: up to date, a newer version (offering its download
// page), or that the update server gave no answer. A check the user asked for always gets an answer;
// an automatic one speaks only when it found a newer version, so a machine without a network is not
// told so at every start.
class UpdateNotice
{
    Q_DECLARE_TR_FUNCTIONS(UpdateNotice)

public:
    // Shows the answer on parent, modally; a Yes on a newer version opens its download page (the home
    // page when the feed named none).
    static void show(QWidget* parent, QYWUpdater::Result result, const QString& latest,
        const QString& current, const QUrl& download, bool automatic);
    static QString text(QYWUpdater::Result result, const QString& latest, const QString& current);
};
