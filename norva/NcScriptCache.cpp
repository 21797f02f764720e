/*
 * Keeps the last few subtitle scripts read from media files in memory, so that asking again for
 * the same script of an unchanged file skips the read. Both entry points build a key from the
 * file's stat data and their own arguments, look it up, and on a miss have NcSubtitleScript read
 * the file and keep the result. The list is shared by the whole process under one lock, which is
 * not held during a read.
 */
#include "NcScriptCache.h"

#include "NcSubtitleScript.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr size_t kScripts = 4;
constexpr size_t kScriptBytes = 32u << 20;

struct KeptScript
{
    std::string key;
    std::string script;
};

struct Scripts
{
    std::mutex lock;
    std::vector<KeptScript> recent; // the latest first
};

// Never destroyed: a converter thread may still build while the process ends.
Scripts& scripts()
{
    static Scripts* k = new Scripts;
    return *k;
}

std::atomic<int> g_scriptReads { 0 };

// What a script is made from; empty when the path is no regular file (a pipe, a device, missing).
std::string scriptKey(const std::string& path, const std::string& what)
{
    struct stat st
    {
    };
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::string();
    return what + '|' + std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino) + ':'
        + std::to_string(st.st_size) + ':' + std::to_string(st.st_mtim.tv_sec) + '.'
        + std::to_string(st.st_mtim.tv_nsec) + '|' + path;
}

bool findScript(const std::string& key, std::string& script)
{
    if (key.empty())
        return false;
    Scripts& k = scripts();
    std::lock_guard<std::mutex> guard(k.lock);
    const auto it
        = std::find_if(k.recent.begin(), k.recent.end(), [&](const KeptScript& e) { return e.key == key; });
    if (it == k.recent.end())
        return false;
    script = it->script;
    // The hit moves to the front and the others keep their order: A B C with C found becomes C A
    // B.
    std::rotate(k.recent.begin(), it, it + 1);
    return true;
}

void keepScript(const std::string& key, const std::string& script)
{
    if (key.empty() || script.size() > kScriptBytes)
        return;
    Scripts& k = scripts();
    std::lock_guard<std::mutex> guard(k.lock);
    // Two threads may miss on the same key and both read; the later result replaces the earlier
    // one.
    k.recent.erase(
        std::remove_if(k.recent.begin(), k.recent.end(), [&](const KeptScript& e) { return e.key == key; }),
        k.recent.end());
    k.recent.insert(k.recent.begin(), KeptScript { key, script });
    size_t bytes = 0, count = 0;
    auto end = k.recent.begin();
    // Keeps the longest run of latest scripts within both limits. With 20, 10 and 5 MB, the third
    // would make 35, over 32, so it and all older ones go.
    for (; end != k.recent.end() && count < kScripts && bytes + end->script.size() <= kScriptBytes;
         ++end, ++count)
        bytes += end->script.size();
    k.recent.erase(end, k.recent.end());
}

} // namespace

bool NcScriptCache::text(const std::string& path, int stream, int64_t shiftUs, int64_t untilMs,
    std::string& script, std::string& why, const AVIOInterruptCB* interrupt, bool& picture)
{
    picture = false;
    // Taken before the read: if the file changes meanwhile, the script is kept under the old stamp
    // and the next call reads again.
    const std::string key = scriptKey(path,
        "text " + std::to_string(stream) + ' ' + std::to_string(shiftUs) + ' ' + std::to_string(untilMs));
    if (findScript(key, script))
        return true;
    ++g_scriptReads;
    // Only what was read whole is kept: a refusal (a picture stream among them) is found again next time.
    if (!NcSubtitleScript::text(path, stream, shiftUs, untilMs, script, why, interrupt, picture))
        return false;
    keepScript(key, script);
    return true;
}

bool NcScriptCache::captions(const std::string& path, int stream, int64_t fromUs, int64_t toUs,
    int64_t shiftUs, std::string& script, std::string& why, const AVIOInterruptCB* interrupt)
{
    const std::string key = scriptKey(path,
        "captions " + std::to_string(stream) + ' ' + std::to_string(fromUs) + ' ' + std::to_string(toUs) + ' '
            + std::to_string(shiftUs));
    if (findScript(key, script))
        return true;
    ++g_scriptReads;
    if (!NcSubtitleScript::captions(path, stream, fromUs, toUs, shiftUs, script, why, interrupt))
        return false;
    keepScript(key, script);
    return true;
}

int NcScriptCache::reads()
{
    return g_scriptReads.load();
}
