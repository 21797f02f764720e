#pragma once

#include <QRect>
#include <QString>

#include <functional>

class FormatWidget;
class QWidget;

// Drives the process-wide format chooser as the main window does: the start-up set-up, and an
// opening from "Format" whose modal loop runs the test's actions (clicks, keys) once it has begun.
// The key store lives in the isolated HOME; reset() removes its files.
class ChooserDriver
{
public:
    static void reset();
    static QString get(const QString& section, const QString& key, const QString& fallback = QString());
    // Writes a key, creating it first when the store lacks it.
    static void put(const QString& section, const QString& key, const QString& value);
    static QByteArray settingsBytes();

    static FormatWidget* startUp();
    // Loads the stored choice as an opening does, without the modal loop.
    static FormatWidget* prepareOpening();
    // The whole opening; false when the actions did not end the modal loop (it is then ended).
    static bool open(const std::function<void(FormatWidget*)>& actions);
    // What the message boxes closed so far showed; the last one's parent, its place and the parent's
    // while it showed, and its text.
    struct Notes
    {
        int count = 0;
        QWidget* parent = nullptr;
        QRect geometry;
        QRect parentGeometry;
        QString text;
    };
    // Closes the next modal message box of the application's kind with its OK button and records
    // it; looks for half a second at most, so a box that never comes leaves nothing waiting.
    static void acceptNextMessageBox(Notes* notes, int tries = 50);

private:
    static void loadStored(FormatWidget* chooser, bool lossless);
};
