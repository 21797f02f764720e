/*
 * Turns an update check's result into one modal message box. The show method drops automatic
 * results not worth reporting, takes the wording from text, and lets the result choose icon and
 * buttons. Only an available update asks a question, and a Yes there goes on to DesktopOpener.
 * Nothing is kept between calls.
 */
#include "UpdateNotice.h"

#include "DesktopOpener.h"
#include "ProductInfo.h"
#include "QYWMessageBox.h"

void UpdateNotice::show(QWidget* parent, QYWUpdater::Result result, const QString& latest,
    const QString& current, const QUrl& download, bool automatic)
{
    if (automatic && result != QYWUpdater::UpdateAvailable)
        return;
    const QString title = QString::fromLatin1(ProductInfo::kProductTitle);
    const QString message = text(result, latest, current);
    switch (result) {
    case QYWUpdater::UpToDate:
        QYWMessageBox::ShowMessage(
            parent, message, title, QYWMessageBox::IconSuccess, QYWMessageBox::ButtonsOk);
        return;
    case QYWUpdater::UpdateAvailable: {
        const int answer = QYWMessageBox::ShowMessage(
            parent, message, title, QYWMessageBox::IconHelp, QYWMessageBox::ButtonsYesNo);
        // Closing the box without choosing Yes counts as No.
        if (answer != QYWMessageBox::ResultYes)
            return;
        // An empty or malformed download address falls back to kWebHost followed by a slash.
        const QUrl page = download.isValid() && !download.isEmpty()
            ? download
            : QUrl(QString::fromLatin1(ProductInfo::kWebHost) + QLatin1Char('/'));
        DesktopOpener::open(parent, page);
        return;
    }
    case QYWUpdater::CheckFailed:
    case QYWUpdater::Unreachable:
        QYWMessageBox::ShowMessage(
            parent, message, title, QYWMessageBox::IconWarning, QYWMessageBox::ButtonsOk);
        return;
    }
}

QString UpdateNotice::text(QYWUpdater::Result result, const QString& latest, const QString& current)
{
    switch (result) {
    case QYWUpdater::UpToDate:
        return tr("You have the latest version (%1).").arg(current);
    case QYWUpdater::UpdateAvailable:
        // Both values go in with one arg call, so a percent sign inside latest is not taken for a
        // placeholder. With "2.1" and "2.0" it reads "A new version, 2.1, is available (you have
        // 2.0)."
        return tr("A new version, %1, is available (you have %2).\nOpen the download page?")
            .arg(latest, current);
    case QYWUpdater::CheckFailed:
        return tr("The update server gave no usable answer. Please try again later.");
    case QYWUpdater::Unreachable:
        // Leaves the switch for the final return, which also covers a value outside the
        // enumerators.
        break;
    }
    return tr("The update server could not be reached. Please check the network connection and try "
              "again later.");
}
