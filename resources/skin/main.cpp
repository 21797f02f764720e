// skingen: draws the application's skin images into the resource folder.
//
//   skingen <resource folder> <image path>...
//
// Each image path (for example "pic/bg_msg.png") must have a registered drawing function, and every
// registered image must be asked for, so the build's list and the drawing code cannot drift apart.

#include "SkinRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: skingen <resource folder> <image path>...\n");
        return 2;
    }
    const SkinRegistry& registry = SkinRegistry::instance();
    int failures = 0;
    for (const QString& path : registry.duplicates()) {
        std::fprintf(stderr, "skingen: %s is drawn twice\n", qPrintable(path));
        ++failures;
    }

    const QDir root(args.first());
    const QStringList wanted = args.mid(1);
    const QSet<QString> wantedSet(wanted.begin(), wanted.end());
    for (const QString& path : registry.paths()) {
        if (!wantedSet.contains(path)) {
            std::fprintf(stderr, "skingen: %s is drawn but not listed in the build\n", qPrintable(path));
            ++failures;
        }
    }

    // The pack pictures are large and drawn with plain shapes: they are drawn on every core. The other
    // images are small and some draw text, which stays on this thread.
    QStringList serial;
    QStringList parallel;
    for (const QString& path : wanted) {
        if (!registry.contains(path)) {
            std::fprintf(stderr, "skingen: no drawing for %s\n", qPrintable(path));
            ++failures;
            continue;
        }
        const bool pack = path.startsWith(QLatin1String("VideoEffects/"))
            || path.startsWith(QLatin1String("VideoFrames/")) || path.startsWith(QLatin1String("AudioEffects/"));
        (pack ? parallel : serial).append(path);
    }

    std::atomic<int> next { 0 };
    std::atomic<int> drawFailures { 0 };
    const QStringList* drawable = &serial;
    auto work = [&]() {
        for (int i = next++; i < drawable->size(); i = next++) {
            const QString& path = drawable->at(i);
            const QImage image = registry.draw(path);
            // Skin images are authored at device-pixel ratio 2: every logical pixel is two image pixels.
            if (image.isNull() || image.width() % 2 != 0 || image.height() % 2 != 0) {
                std::fprintf(stderr, "skingen: %s is not an image of even size\n", qPrintable(path));
                ++drawFailures;
                continue;
            }
            const QString file = root.filePath(path);
            if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !image.save(file, "PNG")) {
                std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(file));
                ++drawFailures;
            }
        }
    };
    work();
    next = 0;
    drawable = &parallel;
    const int threads = qBound(1, QThread::idealThreadCount(), 16);
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& thread : pool)
        thread.join();
    failures += drawFailures;
    return failures == 0 ? 0 : 1;
}
