#pragma once

#include <QImage>
#include <QList>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// Decodes skin images on worker threads while the GUI thread builds the window that draws them, so the
// window's own loads mostly find them decoded in the skin cache. The workers take the list from its end
// while the window loads from its start. The cache lets go of images nobody holds, so the decoded
// copies are held here until release().
class SkinWarmUp
{
public:
    explicit SkinWarmUp(const QStringList& paths, int threads = 2);
    ~SkinWarmUp();

    SkinWarmUp(const SkinWarmUp&) = delete;
    SkinWarmUp& operator=(const SkinWarmUp&) = delete;

    // Waits until every path is decoded (or found missing).
    void wait();
    // Stops after the images in hand, joins the workers and lets go of the held copies.
    void release();
    // Images decoded and held so far.
    int heldCount();

    // The skin images the main window draws when it opens, under the resource folder `resources`.
    static QStringList mainWindowImages(const QString& resources);
    // The skin images the format chooser draws when it is built (its frame, tabs, tiles, panel and the
    // format icons), under the resource folder `resources`.
    static QStringList formatChooserImages(const QString& resources);

private:
    void work();

    QStringList m_paths;
    std::atomic<int> m_next;
    std::atomic<bool> m_stop { false };
    std::vector<std::thread> m_threads;
    std::mutex m_heldLock;
    QList<QImage> m_held;
};
