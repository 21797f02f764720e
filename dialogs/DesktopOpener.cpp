/*
 * Opens a URL through a replaceable function or, when none is installed, through QDesktopServices.
 * A refusal is logged and shown in a message box before open returns false, so a caller need not
 * report it again.
 */
#include "DesktopOpener.h"

#include "ProductInfo.h"
#include "QYWMessageBox.h"

#include <QDesktopServices>
#include <QDir>

namespace {

// A function-local static is built on first use, so it is ready even during start-up. Returning a
// reference lets setOpener replace it in place.
DesktopOpener::Opener& installedOpener()
{
    static DesktopOpener::Opener opener;
    return opener;
}

} // namespace

bool DesktopOpener::open(QWidget* parent, const QUrl& url)
{
    const Opener& opener = installedOpener();
    const bool opened = opener ? opener(url) : QDesktopServices::openUrl(url);
    if (opened)
        return true;
    qWarning("could not open %s", qPrintable(url.toString()));
    QYWMessageBox::ShowMessage(parent, failureText(url), QString::fromLatin1(ProductInfo::kProductTitle),
        QYWMessageBox::IconWarning, QYWMessageBox::ButtonsOk);
    return false;
}

QString DesktopOpener::failureText(const QUrl& url)
{
    if (url.isLocalFile()) {
        return tr("The folder could not be opened:\n%1\nNo file manager seems to be set up on this "
                  "computer.")
            .arg(QDir::toNativeSeparators(url.toLocalFile()));
    }
    return tr("The address could not be opened:\n%1\nNo web browser seems to be set up on this computer; "
              "you can enter the address in a browser yourself.")
        .arg(url.toString());
}

void DesktopOpener::setOpener(Opener opener)
{
    installedOpener() = std::move(opener);
}
