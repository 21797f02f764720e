#pragma once

// The program's calls to the updater.
class QYWProjectPlatform
{
public:
    static void checkForUpdate();
    static void setAutoCheckUpdate(bool on);
};
