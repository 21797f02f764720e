#pragma once

struct AVCodecParameters;

// How many threads decode a stream of pictures of a size, for the player and the info handles alike.
// Small pictures decode far faster than they are shown on one thread: starting frame threads at every
// open would cost more than they save, and each would decode pictures past the one asked for. Larger
// ones take a few threads, not one per core: each frame thread holds pictures of its own (a 1080p one is
// 3 MB) and adds a picture of delay before the first is shown, while four keep well ahead of real time.
// Above 720p a seek deep into a long group of pictures decodes a few hundred of them before the one
// asked for: a thread per core (about 7 MB more each) halves that wait.
class NcDecodeThreads
{
public:
    // One when the library's set-up asked for no threaded decoding.
    static int forPictures(const AVCodecParameters* par);
};
