#include "SkinWarmUp.h"

#include "QSkinImage.h"

#include <QDir>

SkinWarmUp::SkinWarmUp(const QStringList& paths, int threads)
    : m_paths(paths)
    , m_next(int(paths.size()) - 1)
{
    // The first decode loads Qt's image plugins. That is done here, on the calling thread, so that the
    // workers only decode and a library loaded meanwhile on another thread does not wait behind it.
    if (!m_paths.isEmpty()) {
        const QImage first = QSkinImage::load(m_paths.takeFirst());
        if (!first.isNull())
            m_held.append(first);
        m_next = int(m_paths.size()) - 1;
    }
    const int count = std::max(0, std::min(threads, int(m_paths.size())));
    for (int i = 0; i < count; ++i)
        m_threads.emplace_back(&SkinWarmUp::work, this);
}

SkinWarmUp::~SkinWarmUp()
{
    release();
}

void SkinWarmUp::work()
{
    while (!m_stop.load()) {
        const int index = m_next.fetch_sub(1);
        if (index < 0)
            return;
        const QImage image = QSkinImage::load(m_paths.at(index));
        if (image.isNull())
            continue;
        std::lock_guard<std::mutex> lock(m_heldLock);
        m_held.append(image);
    }
}

void SkinWarmUp::wait()
{
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
}

void SkinWarmUp::release()
{
    m_stop = true;
    wait();
    std::lock_guard<std::mutex> lock(m_heldLock);
    m_held.clear();
}

int SkinWarmUp::heldCount()
{
    std::lock_guard<std::mutex> lock(m_heldLock);
    return int(m_held.size());
}

QStringList SkinWarmUp::mainWindowImages(const QString& resources)
{
    // The window's frame and the panels it opens with, and of the shared images its buttons and time
    // editors; the dialogs' backgrounds, the scroll bars and the format chooser (built once the window
    // has painted) come later.
    struct Folder
    {
        const char* path;
        QStringList names;
    };
    const QStringList all { QStringLiteral("*.png") };
    const Folder folders[] = { { "", all }, { "/PlayDlg", all }, { "/CutToolDlg", all }, { "/CutListDlg", all },
        { "/Common_bg", { QStringLiteral("btn_*.png"), QStringLiteral("spin_*.png") } } };
    QStringList paths;
    for (const Folder& folder : folders) {
        const QDir dir(resources + QStringLiteral("/image") + QLatin1String(folder.path));
        for (const QString& name : dir.entryList(folder.names, QDir::Files, QDir::Name))
            paths << dir.filePath(name);
    }
    return paths;
}

QStringList SkinWarmUp::formatChooserImages(const QString& resources)
{
    // Small ones first: the first is decoded on the calling thread.
    QStringList paths { resources + QStringLiteral("/image/Common_bg/Edit_selections_no.png"),
        resources + QStringLiteral("/image/Common_bg/Edit_selections_yes.png"),
        resources + QStringLiteral("/image/Common_bg/Edit_selections_no_disable.png"),
        resources + QStringLiteral("/image/Common_bg/Edit_selections_yes_disable.png"),
        resources + QStringLiteral("/image/Common_bg/bg_4.png"),
        resources + QStringLiteral("/image/Common_bg/bg_combobox1.png"),
        resources + QStringLiteral("/image/Common_bg/bg_combobox3.png") };
    const QString image = resources + QStringLiteral("/image");
    for (const char* folder : { "/Format_Dlg", "/ScrollBar", "/Format" }) {
        const QDir dir(image + QLatin1String(folder));
        for (const QString& name : dir.entryList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name))
            paths << dir.filePath(name);
    }
    return paths;
}
