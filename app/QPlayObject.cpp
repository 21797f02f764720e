// Placeholder until the player branch lands.
#include "QPlayObject.h"

#include "NorvaCodec.h"

QPlayObject::QPlayObject(QObject* parent)
    : QObject(parent)
{
}

QPlayObject::~QPlayObject()
{
    if (m_player) {
        NcClose_Player(m_player);
        NcRelease_Player(m_player);
    }
}

bool QPlayObject::SetVideoFile(const QString& path, unsigned int first, unsigned int second)
{
    if (!m_player)
        m_player = NcCreate_Player(-1);
    return m_player && NcOpenEx_Player(m_player, path.toUtf8().constData(), first, second, 0, 0) != 0;
}

bool QPlayObject::IsAudioRendererOpenFailed()
{
    return false;
}
