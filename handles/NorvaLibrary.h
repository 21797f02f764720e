#pragma once

// The media library's process-wide settings, which belong to no handle. Static operations only; each
// calls the library function of the same name (prefix Nc) and is true when it answered non-zero.
class NorvaLibrary
{
public:
    NorvaLibrary() = delete;

    // threadedDecoding: decoders may use several threads; quietLog: FFmpeg logs errors only.
    static bool SetGlobalFlags_Global(unsigned threadedDecoding, unsigned quietLog);
    // Folder (UTF-8) for the library's own data; the text is copied.
    static bool SetDataPath_Global(const char* path);
    // Frame formats the player may deliver, in order of preference; each 0 or 30. The array is copied.
    static bool SetVideoFrameFormats_Global(const int* formats, int count);
    // The abort switch: while raised, pending and new opens, probes and picture decodes of the whole
    // program return early.
    static bool SetInterrupt_Global(bool raised);
    // The switch raised for one job that was told to stop, until that job (on its own thread) has
    // ended: it comes down with the last hold, so no one waits for a stopped job to lower it.
    static void HoldInterrupt();
    static void ReleaseInterrupt();
    // A stopped job still holds the switch: a new open would be cut short.
    static bool IsInterruptHeld();
};
