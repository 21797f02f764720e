#pragma once

#include <QString>

#include <functional>

class FormatWidget;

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
    // Closes the next modal message box with its OK button and counts it; looks for half a
    // second at most, so a box that never comes leaves nothing waiting.
    static void acceptNextMessageBox(int* count, int tries = 50);

private:
    static void loadStored(FormatWidget* chooser, bool lossless);
};
