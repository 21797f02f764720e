// Plays a source through the library, looping, until a signal ends the process; prints "playing" once
// the sound clock runs (the audio output has started). The program handles no signal itself.
// Usage: nc_play_until_signal <media file>

#include "NorvaCodec.h"

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    NcSetGlobalFlags_Global(1, 1);
    void* player = NcCreate_Player(0);
    if (!player || !NcOpenEx_Player(player, argv[1], 0, 0, 0, 0) || !NcHasAudio_Player(player))
        return 3;
    NcEnableLoop_Player(player, 1);
    if (!NcPlay_Player(player))
        return 4;
    while (NcGetPlayTime_Player(player) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::printf("playing\n");
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
