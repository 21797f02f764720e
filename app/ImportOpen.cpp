#include "ImportOpen.h"

#include "QPlayObject.h"

#include <QDebug>
#include <QMetaObject>

#include <system_error>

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
    m_done = false;
    QPlayObject* opening = m_player.get();
    try {
        m_thread = std::thread([this, opening, path] {
            const bool opened = opening->openFile(path);
            // Read on the GUI thread only after the report, which the queue orders after this write.
            QMetaObject::invokeMethod(
                this,
                [this, opened] {
                    m_opened = opened;
                    m_done = true;
                    emit finished();
                },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error& error) {
        qWarning() << "the file could not be opened on a thread of its own:" << error.what();
        m_player.reset();
        return false;
    }
    return true;
}

void ImportOpen::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::unique_ptr<QPlayObject> ImportOpen::take()
{
    wait();
    std::unique_ptr<QPlayObject> player = std::move(m_player);
    if (!m_opened)
        player.reset();
    m_opened = false;
    return player;
}
