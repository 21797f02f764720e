#pragma once

#include <QString>

// Resource folder and formatting utilities of the kit.
class QVeAnyUtiliy
{
public:
    QVeAnyUtiliy() { }

    // The application's resource folder: the folder beside the executable's folder, named
    // "Resources". Computed on the first call and kept for the life of the process.
    static QString getResourcePath();

    // A byte count as text: "%1 B", "%1 KB", "%1 MB", "%1 GB" or "%1 T", two decimals above bytes.
    static QString converSize(unsigned long long bytes);

    static float getDpiScale() { return 1.0f; }
    static void QDpiScaleInit() { }

    // True when the two values differ by less than 0.000001.
    static bool equalDouble(double a, double b);

private:
    static QString s_resourcePath;
};
