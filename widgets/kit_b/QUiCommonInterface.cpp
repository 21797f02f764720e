/*
 * Wraps the POSIX sleep and clock calls and Qt's system name behind static functions. Times go in
 * and come out in microseconds, and the functions share no state.
 */
#include "QUiCommonInterface.h"

#include <QSysInfo>

#include <sys/time.h>
#include <time.h>
#include <unistd.h>

int QUiCommonInterface::Sleep(long long microseconds)
{
    if (microseconds <= 0)
        return 0;
    // usleep takes at most a second on some systems; longer waits go through nanosleep.
    if (microseconds < 1000000)
        return usleep(static_cast<useconds_t>(microseconds));
    // Splits the wait into whole seconds and a nanosecond rest: 2500000 becomes 2 s and 500000000
    // ns, which keeps tv_nsec below the one second nanosleep accepts.
    timespec ts;
    ts.tv_sec = static_cast<time_t>(microseconds / 1000000);
    ts.tv_nsec = static_cast<long>((microseconds % 1000000) * 1000);
    return nanosleep(&ts, nullptr);
}

long QUiCommonInterface::getSystemTime()
{
    timespec ts;
    // Nanoseconds are cut to whole microseconds: 5 s and 1234567 ns give 5001234.
    if (clock_gettime(CLOCK_MONOTONIC, &ts) == 0)
        return static_cast<long>(ts.tv_sec) * 1000000L + ts.tv_nsec / 1000;
    return getDateTime();
}

long QUiCommonInterface::getDateTime()
{
    timeval tv;
    if (gettimeofday(&tv, nullptr) != 0)
        return 0;
    return static_cast<long>(tv.tv_sec) * 1000000L + tv.tv_usec;
}

QString QUiCommonInterface::SystemVersionInfo()
{
    const QString name = QSysInfo::prettyProductName();
    if (name.isEmpty())
        return QStringLiteral("Unkown");
    return name;
}
