#pragma once

#include "NcAv.h"
#include "NcChainedReader.h"
#include "NcFramePool.h"
#include "NcPlayerAudioEdits.h"
#include "NcReadBudget.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class NcAudioOutput;
class NcFirstError;

// The player's per-stream decoding: demuxes the source, decodes the chosen picture stream into a queue of
// pictures and the chosen sound stream, resampled to the sound output's format, into that output. Times
// are microseconds from the source's start. Once the player's thread runs, only that thread uses it.
class NcPlayerDecoder
{
public:
    struct Picture
    {
        nc::FramePtr frame;
        int64_t pts = 0;
        int64_t duration = 0;
    };
    struct Program
    {
        std::vector<int> video;
        std::vector<int> audio;
        std::vector<int> subtitle;
    };

    // Failures are recorded in error; decoded sound goes to output.
    NcPlayerDecoder(NcAudioOutput& output, NcFirstError& error);

    // Opens the source and lists its programs' playable streams; interrupt ends a blocking read. mediaEnd:
    // where the media's bytes end, when a first open measured other bytes after them.
    bool open(const std::string& url, const char* demuxer, int (*interrupt)(void*), void* opaque,
        int64_t mediaEnd = -1);
    void close();
    const std::vector<Program>& programs() const { return m_programs; }
    int64_t duration() const { return m_duration; }
    bool canSeek() const { return m_canSeek; }
    // A picture stream's size, sample aspect ratio and frame duration (microseconds).
    void pictureGeometry(int stream, int& width, int& height, AVRational& sar, int64_t& frameDuration) const;
    // Clockwise degrees a picture stream is shown turned by (its display matrix), a quarter-turn multiple.
    int displayRotation(int stream) const;
    // The source's own start and its URL, for the edit graph's own reads of the source.
    int64_t startTime() const { return m_startTime; }
    std::string url() const;
    // The sample aspect ratio of a decoded picture of the chosen stream.
    AVRational sampleAspect(const AVFrame* picture) const;

    nc::CodecPtr openDecoder(int stream);
    // Decodes these streams (-1: none) from now on; every other stream is skipped by the demuxer.
    void useStreams(
        int video, nc::CodecPtr videoDecoder, int audio, nc::CodecPtr audioDecoder, int64_t frameDuration);
    void closeDecoders();
    // The picture stream decoded; -1 for none.
    int videoStream() const { return m_videoStream; }
    // Playing faster shortens the sound at its pitch through the edit graph (resampled to fewer samples,
    // at a shifted pitch, only when no graph can be built).
    void setSpeed(int percent) { m_speed = percent; }
    // The sound's edits; their settings may be set from any thread.
    NcPlayerAudioEdits& audioEdits() { return m_edits; }
    // Once the sound's edits or the speed changed, the sound queued but not yet heard is made again with
    // them, so a change is heard at once rather than after what was queued.
    void followAudioEdits();

    // Reads and decodes one packet; false at the end of the source once the decoders are drained.
    bool readOne();
    // Bytes read from the source so far.
    int64_t bytesRead() const;
    // A search for the next picture (or a first sound) reads a bounded amount of the source, whatever its
    // size and bitrate: media whose data decodes to nothing would otherwise be read to its end.
    struct Search
    {
        int reads = 0;
        int64_t fromBytes = 0;
    };
    Search startSearch() const { return Search { 0, bytesRead() }; }
    // Reads one packet of a search; false, reading nothing, once the search has read its bound.
    bool searchOne(Search& search);
    bool decodeEnded() const { return m_decodeEnd; }
    std::deque<Picture>& pictures() { return m_pictures; }
    const std::deque<Picture>& pictures() const { return m_pictures; }
    void clearPictures()
    {
        m_pictures.clear();
        ++m_state;
    }
    // Changes with every read, flush or clearing of the queue: equal values mean the decoders and the
    // queue stand where they stood.
    uint64_t state() const { return m_state; }
    // End of the last picture decoded.
    int64_t videoEnd() const { return m_videoEnd; }
    // Sound before this time is not queued.
    void setAudioFloor(int64_t floor) { m_audioFloor = floor; }
    // While seeking: pictures well before this time that nothing refers to need not be decoded
    // (INT64_MIN: decode all).
    void setSkipBefore(int64_t time) { m_skipBefore = time; }

    // Empties the decoders and the picture queue; the sound output starts again at audioFloor.
    void flush(int64_t audioFloor);
    // Seeks the demuxer near ts; false when it could not. Each way of seeking may read the source whole
    // once (NcReadBudget), ended early by the player's stop callback, or by giveWay (may be null)
    // answering true: then the source stands anywhere, false is returned and the caller seeks again.
    bool seekDemuxer(
        int64_t minTs, int64_t ts, int64_t maxTs, const std::function<bool()>* giveWay = nullptr);
    // Time of the chosen picture stream's first picture, as the pictures decoded since the open tell (the
    // earliest decoded; the stream's first lies at or before it); INT64_MAX before any, INT64_MIN without
    // a picture stream.
    int64_t firstPicture() const;
    // The stream's first picture itself (a new reference), or null while unknown: a lead of sound shows
    // it, also where a search from inside the lead gives up before reaching it. Known once decoded from
    // reads that began at the source's start (the open's, or a seek's to the start).
    nc::FramePtr firstPictureCopy() const;
    // Reads the stream's first picture from the source's start when it is unknown, the sound left unread,
    // within a search's bound; giveWay (may be null) ends it early. The decoders then stand anywhere: the
    // caller seeks again. False when it is still unknown (past the bound, tried in vain before, or given
    // way).
    bool readFirstPicture(const std::function<bool()>* giveWay);
    // Time of the last key frame at or before target by the demuxer's index; INT64_MAX when unknown.
    int64_t keyFrameBefore(int64_t target) const;

private:
    nc::CodecPtr openDecoder(const AVCodecParameters* par, AVRational timeBase);
    // The decoder for the packet read: where it comes from another part of a chained source than the
    // decoder was made for (part), which may hold another codec or format, the decoder is drained and made
    // anew for it.
    AVCodecContext* followPart(nc::CodecPtr& decoder, int& part);
    void decode(AVCodecContext* decoder);
    void receiveVideo();
    void receiveAudio();
    void takeAudio(AVFrame* frame);
    // Queues a decoded frame at source time pts, sound before floor left out: through the edit graph, or
    // resampled as it is when there is nothing to edit or no graph could be built.
    void passAudio(const AVFrame* frame, int64_t pts, int64_t floor);
    void replayAudio();
    // (Re)builds the resampler whenever the sound's format, rate or channel layout (or the speed) differs
    // from what it was built for.
    bool ensureResampler(const AVFrame* frame);
    int64_t sourceTime(int64_t pts, const AVStream* st) const;
    // seekDemuxer's ways of seeking, tried in turn.
    bool seekDemuxerTo(int64_t minTs, int64_t ts, int64_t maxTs, const std::function<bool()>* giveWay);

    NcAudioOutput& m_output;
    NcFirstError& m_error;
    // Bounds each read of m_format (and its open) and ends it on the player's stop; outlives the input.
    NcReadBudget m_budget;
    nc::InputPtr m_format;
    std::vector<Program> m_programs;
    int64_t m_startTime = 0;
    int64_t m_duration = 0;
    // A chained source's reading, each part by a demuxer of its own, on one time line.
    NcChainedReader m_chain;
    int64_t m_firstPicture = INT64_MAX; // the earliest picture decoded since the open
    nc::FramePtr m_firstFrame; // the stream's first picture, once known
    bool m_fromStart = false; // the reads since the source's start have decoded all of the picture stream
    bool m_firstOutOfReach = false; // readFirstPicture found none within its bound
    bool m_canSeek = false;

    int m_videoStream = -1;
    int m_audioStream = -1;
    // Outlives the decoders that take their pictures from it.
    NcFramePool m_framePool;
    nc::CodecPtr m_videoDecoder;
    nc::CodecPtr m_audioDecoder;
    int m_videoPart = 0; // the chained source's parts the decoders were made for
    int m_audioPart = 0;
    nc::PacketPtr m_packet;
    nc::FramePtr m_decoded;
    int64_t m_frameDuration = 40000;

    NcPlayerAudioEdits m_edits;
    nc::SwrPtr m_resampler;
    int m_speed = 100;
    int m_resamplerSpeed = 100;
    int m_resamplerRate = 0;
    int m_resamplerFormat = -1;
    uint64_t m_resamplerLayout = 0;
    int m_resamplerChannels = 0;
    std::vector<int16_t> m_samples;
    // Decoded sound not yet heard, kept to be edited again after a change.
    struct Decoded
    {
        nc::FramePtr frame;
        int64_t pts = 0;
        int64_t end = 0;
    };
    std::deque<Decoded> m_unheard;
    std::chrono::steady_clock::time_point m_lastReplay;

    std::deque<Picture> m_pictures;
    uint64_t m_state = 0;
    bool m_demuxEnd = false;
    bool m_decodeEnd = false;
    int64_t m_audioFloor = 0;
    int64_t m_skipBefore = INT64_MIN;
    int64_t m_audioNext = 0;
    int64_t m_videoNext = 0;
    int64_t m_videoEnd = 0;
};
