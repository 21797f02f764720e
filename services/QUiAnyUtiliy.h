#pragma once

#include <QString>

// Start-up hook and small formatting helpers of the user interface.
class QUiAnyUtiliy
{
public:
    // First call of main, before the application object exists. Nothing to do on this platform.
    static void QDpiScaleInit();
    static double getDpiScale();
    static QString converSize(qint64 bytes);
    static QString getResourcePath();

private:
    static QString s_resourcePath;
    static bool s_resourcePathSet;
};
