/*
 * Keeps one process-wide log of calls along with the answers a test has prepared for them. A
 * recorded call is first written to the log, then triggers the hook registered under its name,
 * while integer results are drawn separately through next(). All of it is static and shared
 * between threads, so state carries over from one test to the next until reset() is called.
 */
#include "NcRecorder.h"

std::mutex NcRecorder::s_lock;
QStringList NcRecorder::s_calls;
QHash<QString, QList<int>> NcRecorder::s_scripts;
QHash<QString, int> NcRecorder::s_defaults;
quintptr NcRecorder::s_handles = 0;
QHash<QString, std::function<void()>> NcRecorder::s_hooks;

// Handles are addresses inside this block, so they are distinct and never null.
static char s_handleBlock[4096];

void NcRecorder::reset()
{
    std::lock_guard<std::mutex> locker(s_lock);
    s_calls.clear();
    s_scripts.clear();
    s_defaults.clear();
    s_hooks.clear();
    s_handles = 0;
}

void NcRecorder::record(const char* function, const QStringList& arguments)
{
    // The hook is copied under the lock and run after its release: std::mutex is not recursive, so
    // an action that calls back into the recorder, say to script an answer, would otherwise
    // deadlock.
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> locker(s_lock);
        s_calls << QString::fromLatin1(function) + "(" + arguments.join(", ") + ")";
        hook = s_hooks.value(QString::fromLatin1(function));
    }
    if (hook)
        hook();
}

void NcRecorder::onCall(const QString& function, std::function<void()> action)
{
    std::lock_guard<std::mutex> locker(s_lock);
    s_hooks[function] = std::move(action);
}

QStringList NcRecorder::calls()
{
    std::lock_guard<std::mutex> locker(s_lock);
    return s_calls;
}

QStringList NcRecorder::calls(const QString& function)
{
    std::lock_guard<std::mutex> locker(s_lock);
    QStringList result;
    for (const QString& call : qAsConst(s_calls)) {
        // The opening bracket makes the name match whole: "Open" finds "Open(1)" but not
        // "OpenFile(1)".
        if (call.startsWith(function + "("))
            result << call;
    }
    return result;
}

int NcRecorder::count(const QString& function)
{
    // Takes no lock here, since calls() locks the same non-recursive mutex.
    return calls(function).size();
}

void NcRecorder::script(const QString& function, const QList<int>& answers)
{
    std::lock_guard<std::mutex> locker(s_lock);
    s_scripts[function] = answers;
}

void NcRecorder::setDefault(const QString& function, int answer)
{
    std::lock_guard<std::mutex> locker(s_lock);
    s_defaults[function] = answer;
}

int NcRecorder::next(const char* function, int fallback)
{
    std::lock_guard<std::mutex> locker(s_lock);
    const QString name = QString::fromLatin1(function);
    auto script = s_scripts.find(name);
    // Each scripted answer is consumed once: with script {3, 5} and default 7, successive calls
    // return 3, 5, 7, 7.
    if (script != s_scripts.end() && !script->isEmpty())
        return script->takeFirst();
    return s_defaults.value(name, fallback);
}

void* NcRecorder::newHandle()
{
    std::lock_guard<std::mutex> locker(s_lock);
    // Advances before use, so the first handle after a reset lies at offset 1; the modulo keeps
    // the address within the block.
    s_handles = (s_handles + 1) % sizeof(s_handleBlock);
    return s_handleBlock + s_handles;
}
