#include "QPlayObject.h"

#include <QSet>

namespace {

// Players held by the owners, so that borrowers can tell a live handle from a released one.
QSet<void*>& openPlayers()
{
    static QSet<void*> players;
    return players;
}

} // namespace

QPlayObject::QPlayObject(QObject* parent)
    : QObject(parent)
{
}

QPlayObject::~QPlayObject()
{
    closePlayer();
}

bool QPlayObject::isOpenPlayer(void* handle)
{
    return handle && openPlayers().contains(handle);
}

void QPlayObject::closePlayer()
{
    if (!m_player)
        return;
    // Forgotten first: no borrower may call it from here on. After close returns no frame callback runs.
    openPlayers().remove(m_player);
    m_owner.CloseAndRelease_Player();
    m_player = nullptr;
}

void* QPlayObject::createPlayer()
{
    closePlayer();
    m_owner.Create_Player(true);
    m_player = m_owner.getPlayer();
    if (m_player)
        openPlayers().insert(m_player);
    return m_player;
}

bool QPlayObject::SetVideoFile(const QString& path, unsigned int first, unsigned int second)
{
    return preparePlayer() && openFile(path, first, second);
}

bool QPlayObject::preparePlayer()
{
    return createPlayer() != nullptr;
}

bool QPlayObject::openFile(const QString& path, unsigned int first, unsigned int second)
{
    if (!m_player)
        return false;
    if (!m_owner.IsCompleted_Player())
        m_owner.Stop_Player();
    return m_owner.OpenEx_Player(path.toUtf8().constData(), first, second, 0, 0);
}

void QPlayObject::closeSource()
{
    m_owner.Close_Player();
}

bool QPlayObject::IsAudioRendererOpenFailed()
{
    return m_owner.IsAudioRendererOpenFailed_Player();
}

void* QPlayObject::ResetPlay()
{
    return createPlayer();
}
