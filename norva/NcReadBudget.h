#pragma once

#include "NcAv.h"

#include <atomic>
#include <cstdint>
#include <functional>

// Bounds the bytes an input reads for one job (an open, one packet, a search for a picture), inside a read
// as well as between reads: a demuxer that scans for a start code (transport and program streams, raw
// H.264 or HEVC, MP3, ADTS) reads a zeroed or random file to its end inside one read, and only the I/O
// interrupt callback, asked before each read from the file, sees those bytes pass. Past the bound the
// callback answers as an interrupt does, so the read ends and the input stays at its end until it seeks.
// The callback answers for the stop callback given too. Used on the thread that reads the input.
//
// The rule: a file that holds no media is refused by its open, within one bound. An input that opened
// holds media, and a seek in it may read it whole once: the job of one way of seeking (one call of
// FFmpeg's seek) may read the input's size and the bound more (the bound alone where the size is
// unknown). FFmpeg seeks a file without an index (Matroska without Cues, a recording written as a stream)
// by reading forward from the last place it knows, up to the whole file for a target near its end, and
// searches a stream's timestamps by reading around the target; the bound on top is room for its own
// re-reading of the stretch it lands in. Nothing but a stop ends such a seek early: the stop callback (a
// handle's close, the library's abort switch) and the seek's own give-way (a player's Stop or newer
// request). Every other job, the packets read after a seek too, keeps the bound.
class NcReadBudget
{
public:
    // The bound of one job: ten seconds between key frames at 100 Mbit/s (a camera's 4K) are 125 MB.
    static constexpr int64_t kBytes = int64_t(128) << 20;
    // The open of a raw elementary video stream (H.264, HEVC, MPEG video without a container): its parser
    // gathers every byte up to the next start code and hands them on only once one comes, or when the
    // reading ends, so a stretch without one (zeros, other data) is read whole and then copied, searched
    // and decoded without a look at the stop. A real stream has its parameter sets and a picture within
    // FFmpeg's probe of 5 MB; its open and probe read no more than this.
    static constexpr int64_t kRawStreamBytes = int64_t(16) << 20;
    // The bound in force (kBytes unless a test raised it, NcSetReadBound_Global); taken as a job starts.
    static int64_t bound() { return s_bound.load(std::memory_order_relaxed); }
    static void setBound(int64_t bytes) { s_bound.store(bytes, std::memory_order_relaxed); }

    explicit NcReadBudget(const AVIOInterruptCB* stop = nullptr);
    NcReadBudget(const NcReadBudget&) = delete;
    NcReadBudget& operator=(const NcReadBudget&) = delete;

    void setStop(const AVIOInterruptCB& stop) { m_stop = stop; }
    // The callback for the input's context; valid while this object lives, which must outlive the input.
    AVIOInterruptCB callback();
    // The input whose reads are counted (null: none). Attached before its open, so the open counts too.
    void attach(const AVFormatContext* input) { m_input = input; }
    // A job starts: from the bytes read so far, at most the bound more.
    void start();
    // A seek starts: from the bytes read so far, at most the input's size and the bound more. giveWay (may
    // be null; it must outlive the job) ends the reads too once it answers true.
    void startSeek(const std::function<bool()>* giveWay = nullptr);
    // The job under way may read at most bytes from its start, where that is below its bound.
    void narrow(int64_t bytes);
    // The last job went past its bound.
    bool spent() const { return m_spent; }
    // The last job ended because its giveWay answered true.
    bool gaveWay() const { return m_gaveWay; }
    // Bytes the input has read in all.
    int64_t bytesRead() const;

private:
    static int interruptProc(void* opaque);
    static std::atomic<int64_t> s_bound;

    AVIOInterruptCB m_stop {};
    const AVFormatContext* m_input = nullptr;
    int64_t m_from = 0; // the bytes read when the job started
    int64_t m_limit = 0;
    bool m_spent = false;
    const std::function<bool()>* m_giveWay = nullptr;
    bool m_gaveWay = false;
};
