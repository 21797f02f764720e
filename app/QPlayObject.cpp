#include "QPlayObject.h"

#include "NorvaCodec.h"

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
    NcClose_Player(m_player);
    NcRelease_Player(m_player);
    m_player = nullptr;
}

bool QPlayObject::SetVideoFile(const QString& path, unsigned int first, unsigned int second)
{
    closePlayer();
    m_player = NcCreate_Player(-1);
    if (!m_player)
        return false;
    openPlayers().insert(m_player);
    if (!NcIsCompleted_Player(m_player))
        NcStop_Player(m_player);
    return NcOpenEx_Player(m_player, path.toUtf8().constData(), first, second, 0, 0) != 0;
}

bool QPlayObject::IsAudioRendererOpenFailed()
{
    return m_player && NcIsAudioRendererOpenFailed_Player(m_player) != 0;
}

void* QPlayObject::ResetPlay()
{
    closePlayer();
    m_player = NcCreate_Player(-1);
    if (m_player)
        openPlayers().insert(m_player);
    return m_player;
}
