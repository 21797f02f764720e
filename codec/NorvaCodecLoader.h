#pragma once

// Finds the media library's functions for the program's forwarders. The library (and with it FFmpeg,
// SDL and their dependencies, some 150 shared objects) is loaded on the first call, so a program that
// shows its window before it needs the library does not wait for that load.
class NorvaCodecLoader
{
public:
    // The address of the library's exported function name; loads the library first if needed. A
    // missing library or function ends the program with the loader's message: without it nothing works.
    static void* function(const char* name);
    // Starts loading the library on a thread of its own and returns at once; a first call meanwhile
    // waits for that load rather than starting another. For a window that will soon need the library.
    static void preload();
};
