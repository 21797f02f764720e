// The exported player calls: each holds its handle for the whole call (NcHandleRef) and answers the
// failure value for anything that is not a live player, then forwards to the player.

#include "NorvaCodec.h"

#include "NcGlobal.h"
#include "NcHandleRef.h"
#include "NcLog.h"
#include "NcPlayer.h"

#include <climits>

namespace {
// Gives callers a C interface to NcPlayer, with players passed as opaque pointers. NcCreate_Player
// and NcReference_Player register a player as Kind::Player, and player() looks handles up under
// that same kind. The reference it returns is a local of the calling function, so it lasts until
// that function returns. NcRelease_Player ends the cycle: it retires the handle, then closes and
// deletes the player. An answer of 0 or null does not tell a dead handle from a player that
// refused or has nothing to give.
NcHandleRef<NcPlayer> player(void* h)
{
    return NcHandleRef<NcPlayer>(h, NcGlobal::Kind::Player);
}

// The callers pass p && ..., which stops at a failed lookup, so the player's method is not reached
// without a player.
int flag(bool b)
{
    return b ? 1 : 0;
}
} // namespace

extern "C" {

void* NcCreate_Player(int)
{
    auto* p = new NcPlayer;
    // Registered before the pointer is handed out, because the other calls find a player through
    // its registration.
    NcGlobal::registerHandle(p, NcGlobal::Kind::Player);
    return p;
}

void* NcReference_Player(void* h)
{
    auto p = player(h);
    // The result is a handle of its own, registered like a created one and so released by its own
    // NcRelease_Player call. Null is passed on unregistered.
    NcPlayer* other = p ? p->reference() : nullptr;
    if (other)
        NcGlobal::registerHandle(other, NcGlobal::Kind::Player);
    return other;
}

int NcOpenEx_Player(void* h, const char* path, unsigned width, unsigned height, unsigned, unsigned)
{
    auto p = player(h);
    // The path is tested before open, so a null one answers 0. The last two arguments are ignored.
    return flag(p && path && p->open(path, false, width, height));
}

int NcOpenDVD_ExPlayer(void* h, const char* path, unsigned width, unsigned height, unsigned, unsigned)
{
    auto p = player(h);
    // The true, against false in NcOpenEx_Player, is all that sets the two opens apart.
    return flag(p && path && p->open(path, true, width, height));
}

int NcClose_Player(void* h)
{
    auto p = player(h);
    // A player with nothing open answers 0 without close being called; NcRelease_Player calls
    // close without asking first.
    return flag(p && p->isOpen() && p->close());
}

int NcRelease_Player(void* h)
{
    {
        // The inner braces end this reference before retire runs. Retiring lets the calls in
        // progress finish first, and a reference still held here would make this call one of them.
        auto p = player(h);
        // From inside its own frame callback a player cannot be released: the thread is still running it.
        if (!p)
            return 0;
        if (p->onPlaybackThread()) {
            NcLog::error("", "a player cannot be released from its own frame callback");
            return 0;
        }
    }
    // New calls fail from here on; the calls in progress end before the playback thread is joined, and a
    // callback's call made meanwhile fails rather than waiting for the release that joins its thread.
    // An open in progress is ended first, so that the release does not wait for its reads.
    if (!NcGlobal::retire(h, NcGlobal::Kind::Player, [h] { static_cast<NcPlayer*>(h)->abandon(); }))
        return 0;
    // Reached only when retire succeeded, so a call whose retire fails does not delete the player.
    // The cast is exact because the handle was made from an NcPlayer pointer.
    auto* p = static_cast<NcPlayer*>(h);
    // The result of close is not looked at: the player is deleted and 1 returned either way.
    p->close();
    delete p;
    return 1;
}

int NcStop_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->stop());
}

int NcPlay_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->play());
}

int NcPause_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->pause());
}

int NcEndAsyncSeek_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->endAsyncSeek());
}

int NcCancelSeek_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->cancelSeeks());
}

int NcIsCompleted_Player(void* h)
{
    auto p = player(h);
    // 0 also stands for a handle that is no longer live, so a loop waiting for completion on a
    // released player would not end.
    return flag(p && p->isCompleted());
}

int NcIsPause_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->isPaused());
}

int NcIsStop_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->isStopped());
}

int NcIsRunning_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->isRunning());
}

int NcCanSeek_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->canSeek());
}

int NcHasVideo_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->hasVideo());
}

int NcHasAudio_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->hasAudio());
}

int NcShowVideoFrame_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->showFrame());
}

int NcUpdateVideoFrame_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->updateFrame());
}

int NcRefreshVideoFrame_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->refreshFrame());
}

int NcIsAudioRendererOpenFailed_Player(void* h)
{
    auto p = player(h);
    return flag(p && p->rendererFailed());
}

int NcSeek_Player(void* h, uint64_t time)
{
    auto p = player(h);
    return flag(p && p->seek(time, false));
}

int NcFastSeek_Player(void* h, uint64_t time, int)
{
    auto p = player(h);
    // The true marks the fast seek, where NcSeek_Player passes false; the int argument is ignored.
    return flag(p && p->seek(time, true));
}

int NcBeginAsyncSeek_Player(void* h, uint64_t window)
{
    auto p = player(h);
    return flag(p && p->beginAsyncSeek(window));
}

int NcFrameStep_Player(void* h, int direction)
{
    auto p = player(h);
    return flag(p && p->frameStep(direction));
}

int NcKeyFrameStep_Player(void* h, int direction)
{
    auto p = player(h);
    return flag(p && p->keyFrameStep(direction));
}

int NcChangeSpeed_Player(void* h, int percent)
{
    auto p = player(h);
    return flag(p && p->changeSpeed(percent));
}

int NcSetTimeInterval_Player(void* h, uint64_t interval)
{
    auto p = player(h);
    return flag(p && p->setTimeInterval(interval));
}

int NcEnableLoop_Player(void* h, int enable)
{
    auto p = player(h);
    // Any non-zero value, negative ones included, switches the loop on.
    return flag(p && p->enableLoop(enable != 0));
}

int NcSetProgrIndex_Player(void* h, unsigned index)
{
    auto p = player(h);
    return flag(p && p->selectProgram(index));
}

int NcSetVideoIndex_Player(void* h, unsigned index)
{
    auto p = player(h);
    return flag(p && p->selectVideo(index));
}

int NcSetAudioIndex_Player(void* h, unsigned index)
{
    auto p = player(h);
    return flag(p && p->selectAudio(index));
}

int NcSetVideoFrameHandle_Player(void* h, NcVideoFrameCallback callback, void* user)
{
    auto p = player(h);
    // Both callback setters end in setCallback, whose first argument tells the original picture's
    // callback from this one.
    return flag(p && p->setCallback(false, callback, user));
}

int NcSetOriginalVideoFrameHandle_Player(void* h, NcVideoFrameCallback callback, void* user)
{
    auto p = player(h);
    return flag(p && p->setCallback(true, callback, user));
}

int NcFreeVideoImage_Player(void* h, unsigned char* image)
{
    auto p = player(h);
    // The image goes back through a live player: after NcRelease_Player this answers 0 and
    // freeImage is not reached.
    return flag(p && p->freeImage(image));
}

int NcSetAudioVolume_Player(void* h, uint64_t percent)
{
    auto p = player(h);
    return flag(p && p->setVolume(percent));
}

int NcSetAudioRendererVolume_Player(void* h, uint64_t percent)
{
    auto p = player(h);
    return flag(p && p->setRendererVolume(percent));
}

int NcEnableAudioWaveData_Player(void* h, unsigned enable)
{
    auto p = player(h);
    return flag(p && p->enableWave(enable != 0));
}

int NcFreeAudioWaveData_Player(void* h, unsigned char* data)
{
    auto p = player(h);
    return flag(p && p->freeWave(data));
}

uint64_t NcGetDuration_Player(void* h)
{
    auto p = player(h);
    return p ? p->duration() : 0;
}

uint64_t NcGetPlayTime_Player(void* h)
{
    auto p = player(h);
    return p ? p->playTime() : 0;
}

uint64_t NcGetVideoTime_Player(void* h)
{
    auto p = player(h);
    return p ? p->videoTime() : 0;
}

int NcGetVideoWidth_Player(void* h)
{
    auto p = player(h);
    return p ? p->width() : 0;
}

int NcGetVideoHeight_Player(void* h)
{
    auto p = player(h);
    return p ? p->height() : 0;
}

int NcGetVideoAspectRatioX_Player(void* h)
{
    auto p = player(h);
    return p ? p->aspectX() : 0;
}

int NcGetVideoAspectRatioY_Player(void* h)
{
    auto p = player(h);
    return p ? p->aspectY() : 0;
}

unsigned char* NcCaptureVideoImage_Player(void* h, unsigned width, unsigned height, unsigned)
{
    auto p = player(h);
    return p ? p->capture(width, height) : nullptr;
}

unsigned char* NcGetAudioWaveData_Player(void* h, unsigned channels)
{
    auto p = player(h);
    return p ? p->waveData(channels) : nullptr;
}

unsigned char* NcGetAudioOutputData_Player(void* h, unsigned channels)
{
    auto p = player(h);
    // Shares waveData with NcGetAudioWaveData_Player; the true asks for the output's data instead.
    return p ? p->waveData(channels, true) : nullptr;
}

unsigned NcGetAudioWaveDataSize_Player(void* h, const unsigned char* data)
{
    auto p = player(h);
    return p ? p->waveSize(data) : 0;
}

} // extern "C"
