/*
 * Moves a player to another source, by path or by another player's handle, and brings one info
 * object along to the same source. Both routes touch the info object only after the player has
 * taken the source, so a refused one leaves the earlier info as it was. m_infoPath remembers what
 * was opened by path, and while it is empty the next open by path starts the info afresh.
 */
#include "YWPlayerOpener.h"

#include "YWInfoClass.h"
#include "YWPlayerClass.h"

YWPlayerOpener::YWPlayerOpener() = default;

YWPlayerOpener::~YWPlayerOpener() = default;

bool YWPlayerOpener::open(YWPlayerClass& player, const QString& path, bool isDisc, const unsigned* programIndex,
    unsigned width, unsigned height)
{
    if (!player.IsCompleted_Player())
        player.Stop_Player();
    const QByteArray utf8 = path.toUtf8();
    const bool opened = isDisc ? player.OpenDVD_ExPlayer(utf8.constData(), width, height, 0, 0)
                               : player.OpenEx_Player(utf8.constData(), width, height, 0, 0);
    // Whatever the open answered: the library keeps the program for the next read.
    if (programIndex)
        player.SetProgrIndex_Player(*programIndex);
    if (opened)
        openInfo(path, isDisc);
    return opened;
}

bool YWPlayerOpener::adopt(YWPlayerClass& player, void* handle)
{
    if (!handle || !player.Reference_Player(handle))
        return false;
    freshInfo().OpenWithPlayer_Info(handle);
    m_infoPath.clear();
    m_bInfoDisc = false;
    return true;
}

YWInfoClass* YWPlayerOpener::info() const
{
    return m_info && m_info->IsCreateInfo() ? m_info.get() : nullptr;
}

void YWPlayerOpener::release()
{
    m_info.reset();
}

YWInfoClass& YWPlayerOpener::freshInfo()
{
    // The object is reused across sources, so a pointer from info() outlives a reopen but not
    // release().
    if (!m_info)
        m_info = std::make_unique<YWInfoClass>();
    m_info->Release_Info();
    m_info->Create_Info();
    return *m_info;
}

void YWPlayerOpener::openInfo(const QString& path, bool isDisc)
{
    // info() is checked as well because release() leaves m_infoPath set; the same path must then
    // be opened again.
    if (info() && !m_infoPath.isEmpty() && m_infoPath == path && m_bInfoDisc == isDisc)
        return;
    const QByteArray utf8 = path.toUtf8();
    YWInfoClass& fresh = freshInfo();
    const bool opened = isDisc ? fresh.OpenDVD_Info(utf8.constData()) : fresh.Open_Info(utf8.constData());
    m_infoPath = opened ? path : QString();
    m_bInfoDisc = isDisc;
}
