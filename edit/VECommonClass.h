#pragma once

#include <QString>

// The edit window's call to the desktop: show a file or folder selected in the file manager.
class VECommonClass
{
public:
    VECommonClass() = delete;

    // Doubled slashes and backslashes become single forward slashes; the outcome is not reported.
    static void setOpenFinder(const QString& path);
    static QString normalisedPath(QString path);
};
