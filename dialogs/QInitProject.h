#pragma once

class QWidget;
class QYWMessageBoxOption;

// Styles every message box of the application: button texts in the current language, dark-grey skin
// text colours, Tahoma 12 pixels, a 22-pixel title band and a 50-pixel button band.
void MessageBoxOptionCallback(QYWMessageBoxOption* option);

// The application's side of widget kit B: fills the kit's project configuration and installs the
// message box styling and the font substitutions. The main window calls InitProject from its constructor and
// releseProject from its destructor.
class QInitProject
{
public:
    static void InitProject(QWidget* widget);
    static void releseProject();
    // Installs the message box styling alone.
    static void InitMessageBox();
    // Maps the designers' UI families that desktops here lack to the one the rest of the UI uses
    // (Tahoma, else DejaVu Sans); CJK glyphs still come from fontconfig's fallback.
    static void substituteFonts();
};
