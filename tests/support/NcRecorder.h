#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

// The log and the scripted answers of the recording stand-in of the media library (NcRecordingApi.cpp).
// Calls may come from worker threads, so every operation holds a lock: a std::mutex, which ThreadSanitizer
// sees (QMutex locks inside Qt's own library, which it does not instrument, so its reports named the
// recorder's list as a race).
class NcRecorder
{
public:
    // Forgets the log, every scripted answer and every default.
    static void reset();
    static void record(const char* function, const QStringList& arguments);
    // "Name(a, b)" entries in call order.
    static QStringList calls();
    // Entries of one function only, as "Name(a, b)".
    static QStringList calls(const QString& function);
    static int count(const QString& function);

    // Answers given to the next calls of function, in order; afterwards its default.
    static void script(const QString& function, const QList<int>& answers);
    // The answer once the script of function is used up (otherwise the call's own fallback).
    static void setDefault(const QString& function, int answer);
    static int next(const char* function, int fallback);
    // Runs action (outside the lock) each time function is called, after recording the call.
    static void onCall(const QString& function, std::function<void()> action);
    static void* newHandle();

private:
    static std::mutex s_lock;
    static QStringList s_calls;
    static QHash<QString, QList<int>> s_scripts;
    static QHash<QString, int> s_defaults;
    static quintptr s_handles;
    static QHash<QString, std::function<void()>> s_hooks;
};
