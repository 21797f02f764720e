#pragma once

#include <QString>

#include <functional>
#include <memory>

// The few calls the program makes to the operating system.
class YwCommonInterface
{
public:
    // Writes the version and identity keys into the property list at path, once: a list
    // that already has the short version key is left alone, one that cannot be parsed too.
    static void InitInfoToFile(const char* path);
    static bool isNeedInitInfoFile();
    static bool isNeedInitInfoFile(const QString& path);

    // Shuts the computer down; failures are ignored. Tests replace the action.
    static void shutdownComputer();
    static void sleepComputer();
    using PowerAction = std::function<void()>;
    static void setShutdownAction(PowerAction action);
    static void setSleepAction(PowerAction action);

    // UTF-8 to zero-terminated UTF-32 in machine byte order. Null for null or invalid input.
    static std::unique_ptr<wchar_t[]> ConvertCharToUtft32(const char* text);

    // Suspends the calling thread; microseconds, not milliseconds.
    static void Sleep(qint64 usecs);

    static void showFileInFolder(const QString& path);
    static QString normalizeSeparators(QString path);
    static QString SystemVersionInfo();
    static bool SystemVersionInfoValue(int& major, int& minor, int& patch);
    static QString getAppInfoFile();
    static QString getAppVersion();
    static bool isWritableDir(const QString& dir);
    static qint64 getSystemTime();
    static qint64 getDateTime();
    static QString charToQString(const char* text);

private:
    static void defaultShutdown();
    static void defaultSleep();
    static PowerAction s_shutdownAction;
    static PowerAction s_sleepAction;
};
