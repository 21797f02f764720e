#pragma once

#include "NorvaCodec.h"

// A library player for a test: closed and released however the test leaves, a failed check included.
class OwnedPlayer
{
public:
    OwnedPlayer()
        : m_player(NcCreate_Player(-1))
    {
    }
    ~OwnedPlayer()
    {
        if (m_player) {
            NcClose_Player(m_player);
            NcRelease_Player(m_player);
        }
    }
    OwnedPlayer(const OwnedPlayer&) = delete;
    OwnedPlayer& operator=(const OwnedPlayer&) = delete;

    void* get() const { return m_player; }

private:
    void* m_player;
};
