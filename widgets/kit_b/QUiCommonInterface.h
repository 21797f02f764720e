#pragma once

#include <QString>

// Sleeping, clocks and system information for the kit.
class QUiCommonInterface
{
public:
    QUiCommonInterface() { }

    // Suspends the calling thread; the argument is in microseconds. Returns usleep's result.
    static int Sleep(long long microseconds);

    // Monotonic time in microseconds.
    static long getSystemTime();
    // Wall-clock microseconds since the epoch; 0 when the clock cannot be read.
    static long getDateTime();

    // Operating system name and version, "Unkown" when it cannot be told.
    static QString SystemVersionInfo();
};
