#pragma once

struct AVFormatContext;

// A picture that starts long after the sound (a camera that joined a recording late) lies past the
// probe's reach, which leaves its stream without a picture format or a frame rate. FFmpeg's own tools
// take both from the first decoded picture; the converter needs them before it builds its encoders and
// graphs, so this reads on from where the probe stopped, decodes each such stream's first picture and
// times its first packets, and puts the demuxer back at the source's start.
class NcLatePicture
{
public:
    // Whether the probe left a picture stream (attached pictures aside) without its format.
    static bool needed(const AVFormatContext* ic);
    // Fills in what the first pictures tell, reading at most a bound of bytes (the context's interrupt
    // callback ends it early); a stream whose picture lies past the bound keeps its unknowns. False when
    // the demuxer could not be put back at the start.
    static bool complete(AVFormatContext* ic);
};
