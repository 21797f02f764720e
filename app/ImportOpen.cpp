#include "ImportOpen.h"

#include "NorvaLibrary.h"
#include "QPlayObject.h"

#include <QDebug>
#include <QMetaObject>

#include <chrono>
#include <system_error>
#include <utility>

namespace {

std::function<void(ImportOpen::Step)> s_stepHook;

void reach(ImportOpen::Step step)
{
    if (s_stepHook)
        s_stepHook(step);
}

} // namespace

void ImportOpen::setStepHook(std::function<void(Step)> hook)
{
    s_stepHook = std::move(hook);
}

ImportOpen::ImportOpen(QObject* parent)
    : QObject(parent)
{
}

ImportOpen::~ImportOpen()
{
    wait();
}

bool ImportOpen::start(const QString& path)
{
    if (isRunning())
        return false;
    // An open that ended without being taken is done with.
    take();
    auto player = std::make_unique<QPlayObject>(nullptr);
    if (!player->preparePlayer())
        return false;
    m_player = std::move(player);
    m_opened = false;
    m_taken = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_done = false;
        m_reading = true;
        m_cancelled = false;
    }
    const unsigned serial = ++m_serial;
    QPlayObject* opening = m_player.get();
    try {
        m_thread = std::thread([this, opening, path, serial] {
            const bool opened = opening->openFile(path);
            reach(Step::Returned);
            bool kept = opened;
            {
                // From here a cancel finds nothing to cut short: it takes no hold that nothing would give
                // back.
                std::lock_guard<std::mutex> lock(m_lock);
                m_reading = false;
                if (std::exchange(m_holdsInterrupt, false))
                    NorvaLibrary::ReleaseInterrupt();
                kept = kept && !m_cancelled;
            }
            reach(Step::Closing);
            // A source the open failed on, or one a cancel came into, is let go of here rather than on the
            // GUI thread.
            if (!kept)
                opening->closeSource();
            m_opened = kept;
            reach(Step::Ending);
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_done = true;
            }
            m_ended.notify_all();
            // A report for an open taken meanwhile (waited for, or a later one started) is dropped.
            QMetaObject::invokeMethod(
                this,
                [this, serial] {
                    if (serial == m_serial && !m_taken)
                        emit finished();
                },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error& error) {
        qWarning() << "the file could not be opened on a thread of its own:" << error.what();
        m_player.reset();
        m_taken = true;
        std::lock_guard<std::mutex> lock(m_lock);
        m_done = true;
        m_reading = false;
        return false;
    }
    return true;
}

bool ImportOpen::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_done;
}

bool ImportOpen::waitFor(int ms)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_ended.wait_for(lock, std::chrono::milliseconds(qMax(ms, 0)), [this] { return m_done; });
}

void ImportOpen::cancel()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // However far the open got, what a cancel came into is not taken.
    if (!m_taken)
        m_cancelled = true;
    if (!m_reading || m_holdsInterrupt)
        return;
    m_holdsInterrupt = true;
    NorvaLibrary::HoldInterrupt();
}

void ImportOpen::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::unique_ptr<QPlayObject> ImportOpen::take()
{
    wait();
    m_taken = true;
    std::unique_ptr<QPlayObject> player = std::move(m_player);
    bool cancelled = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        cancelled = std::exchange(m_cancelled, false);
    }
    if (!m_opened || cancelled)
        player.reset();
    m_opened = false;
    return player;
}
