#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// Hands web addresses to the desktop's browser and local folders to its file manager, and tells the
// user, naming the address or folder, when the desktop could not take one (no browser or file
// manager set up): a click that does nothing looks like a broken button.
class DesktopOpener
{
    Q_DECLARE_TR_FUNCTIONS(DesktopOpener)

public:
    // True when the desktop took the address.
    using Opener = std::function<bool(const QUrl&)>;

    // Opens url; when the desktop cannot, shows a message box on parent and returns false.
    static bool open(QWidget* parent, const QUrl& url);
    // What the user is told when url could not be opened.
    static QString failureText(const QUrl& url);
    // Replaces the desktop's opener for later opens (tests, so that no browser starts); an empty
    // opener brings the desktop's back.
    static void setOpener(Opener opener);
};
