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

#include <cstdio>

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

    for (const QString& path : wanted) {
        if (!registry.contains(path)) {
            std::fprintf(stderr, "skingen: no drawing for %s\n", qPrintable(path));
            ++failures;
            continue;
        }
        const QImage image = registry.draw(path);
        // Skin images are authored at device-pixel ratio 2: every logical pixel is two image pixels.
        if (image.isNull() || image.width() % 2 != 0 || image.height() % 2 != 0) {
            std::fprintf(stderr, "skingen: %s is not an image of even size\n", qPrintable(path));
            ++failures;
            continue;
        }
        const QString file = root.filePath(path);
        if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(file));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
