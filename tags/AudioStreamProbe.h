#pragma once

#include <cstdint>

class CTagStream;

// Recognising mp3, aac and ape audio in files that have no container of their own.
// Decoders return 0 and fill the out-values, or -1 for an invalid header.
int ParseMpegFrameHeader(const uint8_t* header, int* version, int* sampleRate, int* channels, int* bitRate,
    int* samplesPerFrame, int* frameLength);
int ParseMp3FrameHeader(const uint8_t* header, int* version, int* sampleRate, int* channels, int* bitRate,
    int* samplesPerFrame, int* frameLength);
int ParseAdtsFrameHeader(const uint8_t* header, int* version, int* sampleRate, int* channels, int* bitRate,
    int* samplesPerFrame, int* frameLength);

// Offsets are absolute stream offsets, -1 when not found or on a read failure.
int64_t SkipId3v2Tag(CTagStream* stream);
int64_t SkipEa3Tag(CTagStream* stream);
int64_t FindMpegAudioStart(CTagStream* stream);
int64_t FindMp3AudioStart(CTagStream* stream);
int64_t FindAdtsAudioStart(CTagStream* stream);
int64_t FindApeAudioStart(CTagStream* stream);
int64_t FindEa3AudioStart(CTagStream* stream);
