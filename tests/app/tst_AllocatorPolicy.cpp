// The allocator policy: once applied, however many threads allocate at the same time, the C library keeps
// no more heaps than the policy allows (threads no longer each dirty a heap of their own).

#include <QtTest/QTest>

#include "AllocatorPolicy.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// Heaps the allocator reports, one "<heap nr=" element each.
int heapCount()
{
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (!stream)
        return -1;
    malloc_info(0, stream);
    std::fclose(stream);
    const std::string xml(text, size);
    std::free(text);
    int count = 0;
    for (size_t at = xml.find("<heap nr="); at != std::string::npos; at = xml.find("<heap nr=", at + 1))
        ++count;
    return count;
}
#endif

} // namespace

class tst_AllocatorPolicy : public QObject
{
    Q_OBJECT

private slots:
    void threadsShareTheAllowedHeaps()
    {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
        QSKIP("only glibc's own allocator has per-thread heaps");
#else
        QVERIFY(AllocatorPolicy::apply());
        // Heaps made before the limit (the application object's threads) stay; none may be added.
        const int before = heapCount();
        const int allowed = std::max(before, int(AllocatorPolicy::kArenas));
        // More threads than heaps allowed, each holding a block until all have one: without the policy
        // each gets a heap of its own.
        const int threads = 4 * AllocatorPolicy::kArenas + 2;
        std::mutex mutex;
        std::condition_variable allocated;
        std::condition_variable counted;
        std::vector<void*> blocks;
        bool done = false;
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i) {
            workers.emplace_back([&] {
                void* block = std::malloc(64 * 1024);
                std::unique_lock<std::mutex> lock(mutex);
                blocks.push_back(block);
                allocated.notify_all();
                counted.wait(lock, [&] { return done; });
            });
        }
        int heaps = 0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            allocated.wait(lock, [&] { return int(blocks.size()) == threads; });
            heaps = heapCount();
            done = true;
        }
        counted.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        for (void* block : blocks)
            std::free(block);
        QVERIFY2(before >= 1 && heaps <= allowed,
            qPrintable(
                QStringLiteral("%1 heaps for %2 threads, %3 allowed").arg(heaps).arg(threads).arg(allowed)));
#endif
    }
};

QTEST_GUILESS_MAIN(tst_AllocatorPolicy)
#include "tst_AllocatorPolicy.moc"
