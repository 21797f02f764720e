#include "ImportWorker.h"

#include "NorvaLibrary.h"
#include "VideoThumbnail.h"
#include "YWInfoClass.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QDebug>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

namespace {

// How often a worker waiting for its file to be taken looks at the stop request, in milliseconds.
const int kTakenPoll = 20;

} // namespace

ImportWorker::ImportWorker(QObject* parent)
    : QObject(parent)
    , m_probe(&ImportWorker::probeFile)
{
}

ImportWorker::~ImportWorker()
{
    if (isStarted()) {
        stop();
        join();
    }
}

bool ImportWorker::isSupportedSuffix(const QString& suffix)
{
    return !QStringLiteral(".aa; .aax;").contains(suffix.toLower() + QLatin1Char(';'));
}

bool ImportWorker::isSupportedFile(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && isSupportedSuffix(path.mid(dot));
}

YwVideoConvertItem* ImportWorker::openItem(const QString& path, int program, bool firstPicture)
{
    if (!isSupportedFile(path))
        return nullptr;
    // One open serves the probe and the row's picture: the item's own probe would open the file again.
    YWInfoClass info;
    info.Create_Info();
    if (!info.IsCreateInfo() || !info.Open_Info(path.toUtf8().constData()))
        return nullptr;
    auto* item = new YwVideoConvertItem(nullptr);
    if (!item->setVideoPathAndInfo(path, &info, program, false)) {
        delete item;
        return nullptr;
    }
    // The first picture, where a freshly opened source's section starts.
    if (firstPicture)
        item->setCoverImage(VideoThumbnail::takeFitted(info.getInfo(), 0));
    return item;
}

YwVideoConvertItem* ImportWorker::createItem(const QString& path, int program)
{
    YwVideoConvertItem* item = openItem(path, program);
    if (item)
        YwVideoConvertManager::getConvertManagerObject(nullptr)->addConverItem(item, -1);
    return item;
}

YwVideoConvertItem* ImportWorker::probeFile(const QString& path)
{
    // The row's picture is decoded here rather than on the GUI thread.
    return openItem(path, -1, true);
}

void ImportWorker::setProbe(Probe probe)
{
    m_probe = std::move(probe);
}

bool ImportWorker::start(const QStringList& paths, int ahead)
{
    if (m_thread.joinable())
        m_thread.join();
    m_stop = false;
    {
        // The first file needs no slot.
        const std::lock_guard<std::mutex> lock(m_slotLock);
        m_slots = std::max(ahead, 1) - 1;
    }
    {
        const std::lock_guard<std::mutex> lock(m_handedLock);
        m_running = true;
    }
    try {
        m_thread = std::thread([this, paths] {
            run(paths);
            // The switch a stop raised for this worker comes down as it ends, so the files probed
            // before the stop can still be opened by the player.
            const std::lock_guard<std::mutex> lock(m_handedLock);
            m_running = false;
            if (std::exchange(m_holdsInterrupt, false))
                NorvaLibrary::ReleaseInterrupt();
        });
    } catch (const std::system_error& error) {
        qWarning() << "import worker could not be started:" << error.what();
        const std::lock_guard<std::mutex> lock(m_handedLock);
        m_running = false;
        return false;
    }
    return true;
}

void ImportWorker::stop()
{
    m_stop = true;
    // The abort switch makes a probe in progress return; the GUI thread does not wait for it.
    const std::lock_guard<std::mutex> lock(m_handedLock);
    if (m_running && !m_holdsInterrupt) {
        m_holdsInterrupt = true;
        NorvaLibrary::HoldInterrupt();
    }
}

void ImportWorker::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void ImportWorker::taken()
{
    {
        const std::lock_guard<std::mutex> lock(m_slotLock);
        ++m_slots;
    }
    m_slotFreed.notify_one();
}

bool ImportWorker::takeSlot()
{
    std::unique_lock<std::mutex> lock(m_slotLock);
    if (!m_slotFreed.wait_for(lock, std::chrono::milliseconds(kTakenPoll), [this] { return m_slots > 0; }))
        return false;
    --m_slots;
    return true;
}

void ImportWorker::received(YwVideoConvertItem* item)
{
    const std::lock_guard<std::mutex> lock(m_handedLock);
    m_handed.removeOne(item);
}

QList<YwVideoConvertItem*> ImportWorker::takeUnreceived()
{
    const std::lock_guard<std::mutex> lock(m_handedLock);
    return std::exchange(m_handed, {});
}

void ImportWorker::run(const QStringList& paths)
{
    const int count = paths.size();
    for (int i = 0; i < count && !m_stop; ++i) {
        emit progress(paths.at(i), i + 1, count);
        YwVideoConvertItem* item = m_probe(paths.at(i));
        // A probe a stop came into read what the abort switch let it: the file is not taken.
        if (m_stop) {
            delete item;
            item = nullptr;
        }
        // The next is probed while the receiver takes the files handed over, but handed over only
        // while there is room.
        if (i > 0) {
            while (!takeSlot())
                if (m_stop)
                    break;
        }
        if (item) {
            const std::lock_guard<std::mutex> lock(m_handedLock);
            m_handed.append(item);
        }
        emit probed(item);
    }
    emit finished();
}
