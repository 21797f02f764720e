#include "ImportWorker.h"

#include "NorvaLibrary.h"
#include "VideoThumbnail.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QDebug>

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
    if (isStarted())
        stop();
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

YwVideoConvertItem* ImportWorker::openItem(const QString& path, int program)
{
    if (!isSupportedFile(path))
        return nullptr;
    auto* item = new YwVideoConvertItem(nullptr);
    if (!item->setVideoPath(path, program, false)) {
        delete item;
        return nullptr;
    }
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
    YwVideoConvertItem* item = openItem(path, -1);
    // The row's picture is decoded here rather than on the GUI thread: the first picture, where a
    // freshly opened source's section starts.
    if (item)
        item->setCoverImage(VideoThumbnail::ofFile(item->m_filePath, 0));
    return item;
}

void ImportWorker::setProbe(Probe probe)
{
    m_probe = std::move(probe);
}

bool ImportWorker::start(const QStringList& paths)
{
    if (m_thread.joinable())
        m_thread.join();
    m_stop = false;
    m_slot.tryAcquire(m_slot.available());
    try {
        m_thread = std::thread([this, paths] { run(paths); });
    } catch (const std::system_error& error) {
        qWarning() << "import worker could not be started:" << error.what();
        return false;
    }
    return true;
}

void ImportWorker::stop()
{
    m_stop = true;
    // The abort switch makes a probe in progress return; once the worker has ended it comes down
    // again, so the files probed before the stop can still be opened by the player.
    NorvaLibrary::SetInterrupt_Global(true);
    if (m_thread.joinable())
        m_thread.join();
    NorvaLibrary::SetInterrupt_Global(false);
}

void ImportWorker::taken()
{
    m_slot.release();
}

void ImportWorker::run(const QStringList& paths)
{
    const int count = paths.size();
    for (int i = 0; i < count && !m_stop; ++i) {
        emit progress(paths.at(i), i + 1, count);
        YwVideoConvertItem* item = m_probe(paths.at(i));
        // One file in hand at a time: the next is probed while the receiver takes this one over, but
        // handed over only once that is done.
        if (i > 0) {
            while (!m_slot.tryAcquire(1, kTakenPoll))
                if (m_stop)
                    break;
        }
        emit probed(item);
    }
    emit finished();
}
