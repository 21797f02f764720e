#include "NcPlayerSeeker.h"

#include "NcAudioOutput.h"
#include "NcPlayerDecoder.h"
#include "NcVideoOutput.h"

#include <algorithm>
#include <deque>

NcPlayerSeeker::NcPlayerSeeker(NcPlayerDecoder& decoder, NcAudioOutput& output, NcVideoOutput& video,
    Cursor& cursor, std::function<bool()> newerRequest)
    : m_decoder(decoder)
    , m_output(output)
    , m_video(video)
    , m_cursor(cursor)
    , m_newerRequest(std::move(newerRequest))
{
}

bool NcPlayerSeeker::decodeOnReaches(int64_t from, int64_t target, int64_t forwardWindow) const
{
    if (target < from)
        return false;
    if (forwardWindow > 0 && target - from <= forwardWindow)
        return true;
    return m_decoder.keyFrameBefore(target) <= from;
}

void NcPlayerSeeker::finishNear(int64_t within, std::function<bool()> ending)
{
    m_finishWithin = std::max<int64_t>(within, 0);
    m_ending = std::move(ending);
}

bool NcPlayerSeeker::givesWay(int64_t reached, int64_t target) const
{
    if (!m_newerRequest())
        return false;
    if (m_finishWithin <= 0 || reached == INT64_MIN || target - reached > m_finishWithin)
        return true;
    return m_ending && m_ending();
}

void NcPlayerSeeker::giveWay(nc::FramePtr picture, int64_t pts)
{
    m_cursor.needSeek = true;
    m_resume = Resume { std::move(picture), pts, m_decoder.state() };
}

nc::FramePtr NcPlayerSeeker::seekAccurate(int64_t target, bool cancellable, int64_t forwardWindow)
{
    std::deque<NcPlayerDecoder::Picture>& queue = m_decoder.pictures();
    const bool hasVideo = m_decoder.videoStream() >= 0;
    const bool canDecodeOn = hasVideo && !m_decoder.decodeEnded();
    // Decoding on from the picture shown beats a demuxer seek when the target lies ahead within the
    // scrubbing window, or when no key frame lies between the picture shown and the target.
    bool forward = canDecodeOn && !m_cursor.needSeek && m_cursor.haveCurrent
        && decodeOnReaches(m_cursor.currentPts, target, forwardWindow);
    // Or from where a search given up stopped, when nothing has touched the decoders since.
    Resume resume = std::move(m_resume);
    m_resume = Resume {};
    const bool resumed = !forward && canDecodeOn && m_cursor.needSeek && resume.picture
        && resume.decoderState == m_decoder.state() && queue.empty()
        && decodeOnReaches(resume.pts, target, forwardWindow);
    forward = forward || resumed;
    // Demuxers index by decoding time, which may lie before the presentation time of the same key
    // frame: when the first picture comes after the target, seek again from further back.
    size_t attempt = 0;
    if (forward) {
        // Sound already queued after the target stays.
        m_output.dropBefore(target);
        m_decoder.setAudioFloor(target);
    } else {
        flush(target);
        // A seek that reads the source forward (no index) gives way too: the search below then does.
        m_decoder.seekDemuxer(INT64_MIN, target, target, cancellable ? &m_newerRequest : nullptr);
    }
    m_cursor.needSeek = false;
    if (hasVideo && !forward && target > 0) {
        for (;;) {
            NcPlayerDecoder::Search search = m_decoder.startSearch();
            while (queue.empty() && !m_decoder.decodeEnded()) {
                if (cancellable && givesWay(INT64_MIN, target)) {
                    m_cursor.needSeek = true;
                    return nullptr;
                }
                if (!m_decoder.searchOne(search))
                    return soundOnlyAt(target, cancellable);
            }
            // Inside a lead of sound, every picture comes after the target.
            const bool tooLate
                = !queue.empty() && queue.front().pts > target && target >= m_decoder.firstPicture();
            // A demuxer that seeks by times alone (MPEG-TS: its index lists any picture it read) may land
            // on a picture that is no key frame; the decoder starts at the next key frame, or, in the last
            // stretch between key frames, at none before the end.
            const bool landedPastLastKey = queue.empty() && m_decoder.decodeEnded();
            if (!(tooLate || landedPastLastKey) || ++attempt >= kAttempts)
                break;
            const int64_t ts = std::max<int64_t>(target - kBackOff[attempt], 0);
            flush(target);
            m_decoder.seekDemuxer(INT64_MIN, ts, ts, cancellable ? &m_newerRequest : nullptr);
            if (ts == 0)
                attempt = kAttempts - 1;
        }
    }
    if (!hasVideo) {
        // Sound only: decode until the sound at the target is queued.
        while (!m_decoder.decodeEnded() && m_output.endPts() <= target) {
            if (cancellable && givesWay(INT64_MIN, target)) {
                m_cursor.needSeek = true;
                return nullptr;
            }
            m_decoder.readOne();
        }
        return nullptr;
    }
    nc::FramePtr candidate;
    int64_t candidatePts = 0;
    if (resumed) {
        candidate = std::move(resume.picture);
        candidatePts = resume.pts;
    }
    m_decoder.setSkipBefore(target);
    struct SkipReset
    {
        NcPlayerDecoder& decoder;
        ~SkipReset() { decoder.setSkipBefore(INT64_MIN); }
    } skipReset { m_decoder };
    NcPlayerDecoder::Search search = m_decoder.startSearch();
    for (;;) {
        while (!queue.empty() && queue.front().pts <= target) {
            candidate = std::move(queue.front().frame);
            candidatePts = queue.front().pts;
            queue.pop_front();
        }
        if (!queue.empty() || m_decoder.decodeEnded())
            break;
        const int64_t reached
            = candidate ? candidatePts : (forward && m_cursor.haveCurrent ? m_cursor.currentPts : INT64_MIN);
        if (cancellable && givesWay(reached, target)) {
            if (candidate)
                giveWay(std::move(candidate), candidatePts);
            else if (forward && m_cursor.haveCurrent)
                giveWay(m_video.currentCopy(), m_cursor.currentPts);
            else
                m_cursor.needSeek = true;
            return nullptr;
        }
        // Until a first picture comes, the search is bounded.
        if (candidate || forward)
            m_decoder.readOne();
        else if (!m_decoder.searchOne(search))
            return soundOnlyAt(target, cancellable);
    }
    if (!candidate && queue.empty() && forward) {
        // Decoding on found nothing: seek properly.
        m_cursor.needSeek = true;
        return seekAccurate(target, cancellable, 0);
    }
    if (!candidate && forward) {
        // Nothing decoded on starts at or before the target: the picture shown is still the one
        // presented there (its successor was queued already, or the target is the shown picture's time).
        candidate = m_video.currentCopy();
        candidatePts = m_cursor.currentPts;
        if (!candidate) {
            m_cursor.needSeek = true;
            return seekAccurate(target, cancellable, 0);
        }
    }
    if (!candidate && !queue.empty()) {
        // The target lies before the first picture.
        candidate = std::move(queue.front().frame);
        candidatePts = queue.front().pts;
        queue.pop_front();
    }
    if (!candidate) {
        m_cursor.needSeek = true;
        return nullptr;
    }
    // Sound before the picture's successor is what a resumed playback must not hear twice.
    m_cursor.currentPts = candidatePts;
    return candidate;
}

nc::FramePtr NcPlayerSeeker::keyFrameAtOrBefore(int64_t target)
{
    std::deque<NcPlayerDecoder::Picture>& queue = m_decoder.pictures();
    // The key frames from further back up to the target, read picture by picture.
    int64_t key = INT64_MIN;
    for (size_t attempt = 1; attempt < kAttempts && key == INT64_MIN; ++attempt) {
        const int64_t ts = std::max<int64_t>(target - kBackOff[attempt], 0);
        flush(target);
        m_decoder.seekDemuxer(INT64_MIN, ts, ts, &m_newerRequest);
        NcPlayerDecoder::Search search = m_decoder.startSearch();
        bool found = false; // a first picture came: the pictures after it are read without the bound
        for (;;) {
            if (m_newerRequest()) {
                m_cursor.needSeek = true;
                return nullptr;
            }
            if (!queue.empty()) {
                if (queue.front().pts > target)
                    break;
                if (queue.front().frame->key_frame)
                    key = queue.front().pts;
                found = true;
                queue.pop_front();
            } else if (m_decoder.decodeEnded()) {
                break;
            } else if (found) {
                m_decoder.readOne();
            } else if (!m_decoder.searchOne(search)) {
                break;
            }
        }
        if (ts == 0)
            break;
    }
    // The decoders then stand at it as after an accurate seek there.
    m_cursor.needSeek = true;
    if (key == INT64_MIN)
        return nullptr;
    return seekAccurate(key, true, 0);
}

nc::FramePtr NcPlayerSeeker::soundOnlyAt(int64_t target, bool cancellable)
{
    // The decoders stay where the search stopped, the sound from the target on queued: the reads of the
    // playback go on from there towards the next picture.
    m_cursor.needSeek = false;
    // Inside a lead of sound the source shows its first picture (the output holds it there). It lies at or
    // before the earliest picture decoded so far; where no reads from the source's start decoded it (a seek
    // past the lead came first), it is read from the start and the decoders go back to the target.
    if (target >= m_decoder.firstPicture())
        return nullptr;
    nc::FramePtr picture = m_decoder.firstPictureCopy();
    if (!picture) {
        const std::function<bool()>* giveWay = cancellable ? &m_newerRequest : nullptr;
        const uint64_t before = m_decoder.state();
        m_decoder.readFirstPicture(giveWay);
        if (m_decoder.state() != before) {
            flush(target);
            if (!m_decoder.seekDemuxer(INT64_MIN, target, target, giveWay) || (giveWay && (*giveWay)())) {
                m_cursor.needSeek = true;
                return nullptr;
            }
        }
        if (target >= m_decoder.firstPicture())
            return nullptr;
        picture = m_decoder.firstPictureCopy();
    }
    if (picture)
        m_cursor.currentPts = m_decoder.firstPicture();
    return picture;
}

nc::FramePtr NcPlayerSeeker::nextPicture(int64_t& pts)
{
    std::deque<NcPlayerDecoder::Picture>& queue = m_decoder.pictures();
    while (queue.empty() && !m_decoder.decodeEnded())
        m_decoder.readOne();
    if (queue.empty())
        return nullptr;
    nc::FramePtr picture = std::move(queue.front().frame);
    pts = queue.front().pts;
    queue.pop_front();
    return picture;
}

nc::FramePtr NcPlayerSeeker::keyFrameFrom(int64_t current, int direction, int64_t frameDuration, int64_t& pts)
{
    nc::FramePtr picture;
    if (direction > 0) {
        flush(current);
        if (m_decoder.seekDemuxer(current + 1, current + 1, INT64_MAX)) {
            picture = nextPicture(pts);
            if (picture && !(picture->key_frame && pts > current))
                picture.reset();
        }
        if (!picture) {
            // The demuxer could not jump there: decode on from the current picture instead.
            seekAccurate(current, false, 0);
            for (;;) {
                picture = nextPicture(pts);
                if (!picture || (picture->key_frame && pts > current))
                    break;
            }
        }
        return picture;
    }
    // Demuxers may index a key frame by a decoding time before its presentation time: step back
    // further when the first try lands on the current picture again.
    const int64_t backOff[] = { 1, 2 * frameDuration, 500000, 2000000, 8000000, 32000000 };
    for (int64_t back : backOff) {
        if (picture)
            break;
        const int64_t ts = std::max<int64_t>(current - back, 0);
        flush(ts);
        if (!m_decoder.seekDemuxer(INT64_MIN, ts, ts))
            break;
        picture = nextPicture(pts);
        if (picture && !(picture->key_frame && pts < current))
            picture.reset();
        if (ts == 0)
            break;
    }
    return picture;
}

void NcPlayerSeeker::clearQueue()
{
    m_resume = Resume {};
    m_decoder.clearPictures();
    m_cursor.showNext = false;
}

void NcPlayerSeeker::flush(int64_t audioFloor)
{
    clearQueue();
    m_decoder.flush(audioFloor);
}
