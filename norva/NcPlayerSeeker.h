#pragma once

#include "NcAv.h"

#include <cstdint>
#include <functional>

class NcAudioOutput;
class NcPlayerDecoder;
class NcVideoOutput;

// The player's search for the picture a seek or a step lands on: positions the decoders so that the
// picture found is returned and the pictures after it wait in the queue, keeping the queued sound in step.
// Playback thread only (the calling thread while opening).
class NcPlayerSeeker
{
public:
    // Where the decoders stand with respect to the picture shown; the rounds of playing share it.
    struct Cursor
    {
        bool needSeek = false; // the decoders no longer stand at the current picture
        bool haveCurrent = false;
        bool showNext = false; // the queue's first picture is shown even when late
        int64_t currentPts = 0;
    };

    // newerRequest: true when a request waits that a cancellable search gives way to.
    NcPlayerSeeker(NcPlayerDecoder& decoder, NcAudioOutput& output, NcVideoOutput& video, Cursor& cursor,
        std::function<bool()> newerRequest);
    NcPlayerSeeker(const NcPlayerSeeker&) = delete;
    NcPlayerSeeker& operator=(const NcPlayerSeeker&) = delete;

    // A cancellable search that has come within `within` of its target finishes before it gives way to a
    // newer seek: the rest costs a few pictures' decoding, while giving way throws away all decoded so far
    // when the newer target lies in another stretch between key frames (a typed time's digits jump
    // there). A request that ends the search (stop, close) is still obeyed at once: ending says whether
    // one waits. 0 (the default): every newer request is obeyed at once.
    void finishNear(int64_t within, std::function<bool()> ending);

    // Positions the decoders so that the picture at or before target is returned (its time in the cursor)
    // and the pictures after it wait in the queue. Null without video, when cancelled by a newer request,
    // or when nothing could be decoded (these leave needSeek set), and when no picture came within the
    // decoder's search bound (soundOnlyAt).
    nc::FramePtr seekAccurate(int64_t target, bool cancellable, int64_t forwardWindow);
    // A key-frame seek whose first picture came after target, or none came before the end: the demuxer
    // landed past the key frame at or before target (MPEG-TS seeks by times alone, its index listing any
    // picture it read, and the decoder starts at the next key frame; a target rounded to the stream's time
    // base may fall on the key frame after it). Finds that key frame by reading from further back, and
    // positions the decoders at it as seekAccurate does. Null (needSeek set) when none was found or a
    // newer request came.
    nc::FramePtr keyFrameAtOrBefore(int64_t target);
    // A search for a picture from target that read its bound gives up the picture: the sound from target
    // is queued (or, where the first picture had to be read, read from target on), and pictures show once
    // one decodes. Returns null, or inside a lead of sound the stream's first picture (its time in the
    // cursor; the decoders still stand before it). A cancellable one gives way to a newer request while it
    // reads the first picture (null, needSeek set).
    nc::FramePtr soundOnlyAt(int64_t target, bool cancellable = false);
    // The first picture the decoders give from where they stand; null at the end.
    nc::FramePtr nextPicture(int64_t& pts);
    // The nearest key frame after (direction > 0) or before current, decoders standing after it; null
    // when there is none or the demuxer cannot reach it. Backward steps need current > 0.
    nc::FramePtr keyFrameFrom(int64_t current, int direction, int64_t frameDuration, int64_t& pts);
    void flush(int64_t audioFloor);
    // Also forgets where a search given up stood: the decoders no longer stand there.
    void clearQueue();

private:
    // How much further back each new try of a seek whose first picture came too late seeks.
    static constexpr int64_t kBackOff[] = { 0, 500000, 2000000, 8000000, 30000000 };
    static constexpr size_t kAttempts = sizeof(kBackOff) / sizeof(kBackOff[0]);

    // A search given up for a newer request leaves the decoders just past the last picture it took. The
    // next search decodes on from there when its target lies ahead in the same stretch between key
    // frames: typing a time asks for targets a little further on, each before the last was reached.
    struct Resume
    {
        nc::FramePtr picture; // the last picture taken; null: nothing to resume from
        int64_t pts = 0;
        uint64_t decoderState = 0; // the decoder's state then: any read or flush since spoils it
    };
    // The search gives way: needSeek set, and where it stood kept for the next one.
    void giveWay(nc::FramePtr picture, int64_t pts);
    // Decoding on to target from a picture at from beats a demuxer seek.
    bool decodeOnReaches(int64_t from, int64_t target, int64_t forwardWindow) const;
    // A cancellable search that has reached the picture at reached (INT64_MIN: none yet) on its way to
    // target gives way now.
    bool givesWay(int64_t reached, int64_t target) const;

    NcPlayerDecoder& m_decoder;
    NcAudioOutput& m_output;
    NcVideoOutput& m_video;
    Cursor& m_cursor;
    std::function<bool()> m_newerRequest;
    std::function<bool()> m_ending;
    int64_t m_finishWithin = 0;
    Resume m_resume;
};
