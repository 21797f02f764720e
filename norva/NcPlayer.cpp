#include "NcPlayer.h"

#include "NcDiscFolder.h"
#include "NcFrame.h"
#include "NcGlobal.h"
#include "NcPictureEncoder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

namespace {
using Clock = std::chrono::steady_clock;

// How much decoded material the playback thread keeps ahead of the clock.
constexpr int64_t kAudioAheadUs = 300000;
constexpr int64_t kAudioMaxUs = 3000000;
constexpr size_t kPicturesAhead = 6;
constexpr size_t kPicturesMax = 24;
// Longest sleep while playing, so positions stay fresh and the end is noticed.
constexpr int64_t kMaxWaitUs = 10000;

int64_t micros(Clock::duration d)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

AVPixelFormat pixelFormat(int libraryFormat)
{
    return libraryFormat == NC_FRAME_FORMAT_BGRA ? AV_PIX_FMT_BGRA : AV_PIX_FMT_YUV420P;
}

int preferredFormat()
{
    const std::vector<int> formats = NcGlobal::frameFormats();
    return formats.empty() ? NC_FRAME_FORMAT_YUV420P : formats.front();
}

bool usable(const AVCodecParameters* par)
{
    if (par->codec_id == AV_CODEC_ID_NONE)
        return false;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO)
        return par->width > 0 && par->height > 0;
    if (par->codec_type == AVMEDIA_TYPE_AUDIO)
        return NcAudioOutput::acceptsSourceRate(par->sample_rate) && par->ch_layout.nb_channels > 0;
    return false;
}

// Takes back a frame handle lent to a callback, unless the callback released it itself.
void dropFrame(NcFrame* frame)
{
    if (!frame || !NcGlobal::isHandle(frame, NcGlobal::Kind::Frame))
        return;
    NcGlobal::unregisterHandle(frame);
    delete frame;
}
} // namespace

NcPlayer::NcPlayer() = default;

NcPlayer::~NcPlayer()
{
    close();
}

// ---------------------------------------------------------------------------------------------------
// Opening and closing (calling thread)

int NcPlayer::interruptProc(void* opaque)
{
    auto* self = static_cast<NcPlayer*>(opaque);
    if (self->m_quit.load(std::memory_order_relaxed))
        return 1;
    return self->m_opening.load(std::memory_order_relaxed) && NcGlobal::interrupted() ? 1 : 0;
}

bool NcPlayer::open(const std::string& path, bool disc, unsigned width, unsigned height)
{
    if (!close())
        return false;
    m_error.clear();
    m_error.setFile(path);
    if (path.empty())
        return m_error.fail("no file named");
    std::string url;
    std::string demuxer;
    if (disc) {
        const NcDiscFolder folder = NcDiscFolder::resolve(path);
        if (folder.kind == NcDiscFolder::Kind::None)
            return m_error.fail("not a DVD-Video or Blu-ray folder");
        url = folder.url.rfind("concat:", 0) == 0 ? folder.url : "file:" + folder.url;
        demuxer = folder.demuxer;
    } else {
        struct stat st = {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return m_error.fail("not a readable file");
        // The explicit protocol keeps a ':' in a file name from being read as a protocol name.
        url = "file:" + path;
    }
    m_quit = false;
    m_opening = true;
    const bool opened = openInput(url, demuxer.empty() ? nullptr : demuxer.c_str());
    m_opening = false;
    if (!opened) {
        release();
        return false;
    }
    m_path = path;
    m_disc = disc;
    m_requestWidth = width;
    m_requestHeight = height;
    m_packet = av_packet_alloc();
    m_decoded = av_frame_alloc();
    // The first program with anything to play.
    int programIndex = 0;
    while (programIndex + 1 < static_cast<int>(m_programs.size()) && m_programs[programIndex].video.empty()
        && m_programs[programIndex].audio.empty())
        ++programIndex;
    const Program* first = m_programs.empty() ? nullptr : &m_programs[programIndex];
    if (!m_packet || !m_decoded || !first
        || !useTracks(programIndex, first->video.empty() ? -1 : 0, first->audio.empty() ? -1 : 0)) {
        m_error.fail("no stream could be decoded");
        release();
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = State::Paused;
        m_position = 0;
        m_videoTime = 0;
        m_commands.clear();
        m_results.clear();
        m_async = false;
        m_speed = 100;
        m_loop = false;
        m_interval = 50000;
    }
    m_needSeek = false;
    m_haveCurrent = false;
    m_demuxEnd = m_decodeEnd = false;
    m_audioFloor = 0;
    m_audioNext = m_videoNext = m_videoEnd = 0;
    m_thread = std::thread([this] { run(); });
    m_threadId = m_thread.get_id();
    return true;
}

bool NcPlayer::openInput(const std::string& url, const char* demuxer)
{
    if (NcGlobal::interrupted())
        return m_error.fail("interrupted");
    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx)
        return m_error.fail("out of memory");
    ctx->interrupt_callback.callback = &NcPlayer::interruptProc;
    ctx->interrupt_callback.opaque = this;
    const AVInputFormat* forced = demuxer ? av_find_input_format(demuxer) : nullptr;
    int r = avformat_open_input(&ctx, url.c_str(), forced, nullptr);
    if (r < 0)
        return m_error.ffFail("avformat_open_input", r);
    m_format = ctx;
    r = avformat_find_stream_info(m_format, nullptr);
    if (r < 0)
        return m_error.ffFail("avformat_find_stream_info", r);
    if (NcGlobal::interrupted())
        return m_error.fail("interrupted");

    auto classify = [this](Program& program, unsigned index) {
        const AVStream* st = m_format->streams[index];
        if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO
            && !NcAudioOutput::acceptsSourceRate(st->codecpar->sample_rate)) {
            m_error.fail("sound stream " + std::to_string(index) + " declares "
                + std::to_string(st->codecpar->sample_rate) + " Hz, outside "
                + std::to_string(NcAudioOutput::kMinSourceRate) + " to "
                + std::to_string(NcAudioOutput::kMaxSourceRate) + " Hz: not played");
            return;
        }
        if (!usable(st->codecpar))
            return;
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO
            && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
            program.video.push_back(static_cast<int>(index));
        else if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            program.audio.push_back(static_cast<int>(index));
    };
    m_programs.clear();
    if (m_format->nb_programs > 0) {
        for (unsigned p = 0; p < m_format->nb_programs; ++p) {
            const AVProgram* prog = m_format->programs[p];
            Program program;
            for (unsigned i = 0; i < prog->nb_stream_indexes; ++i) {
                if (prog->stream_index[i] < m_format->nb_streams)
                    classify(program, prog->stream_index[i]);
            }
            m_programs.push_back(program);
        }
    } else {
        Program program;
        for (unsigned i = 0; i < m_format->nb_streams; ++i)
            classify(program, i);
        m_programs.push_back(program);
    }
    const bool anyMedia = std::any_of(m_programs.begin(), m_programs.end(),
        [](const Program& p) { return !p.video.empty() || !p.audio.empty(); });
    if (!anyMedia)
        return m_error.fail("no video or sound to play");

    m_startTime = m_format->start_time != AV_NOPTS_VALUE ? m_format->start_time : 0;
    m_duration = m_format->duration != AV_NOPTS_VALUE && m_format->duration > 0 ? m_format->duration : 0;
    if (m_duration == 0) {
        for (unsigned i = 0; i < m_format->nb_streams; ++i) {
            const AVStream* st = m_format->streams[i];
            if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
                m_duration = std::max(m_duration, av_rescale_q(st->duration, st->time_base, AV_TIME_BASE_Q));
        }
    }
    m_canSeek = m_format->pb && (m_format->pb->seekable & AVIO_SEEKABLE_NORMAL);
    return true;
}

bool NcPlayer::openDecoder(int stream, AVCodecContext** context)
{
    const AVStream* st = m_format->streams[stream];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec)
        return m_error.fail(std::string("no decoder for ") + avcodec_get_name(st->codecpar->codec_id));
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx)
        return m_error.fail("out of memory");
    int r = avcodec_parameters_to_context(ctx, st->codecpar);
    if (r < 0) {
        avcodec_free_context(&ctx);
        return m_error.ffFail("avcodec_parameters_to_context", r);
    }
    ctx->pkt_timebase = st->time_base;
    // Small pictures decode fast on one or two threads; starting a thread per core would cost more than
    // it saves, at every open and close.
    const bool small = st->codecpar->width * st->codecpar->height <= 640 * 480;
    ctx->thread_count = !NcGlobal::threadedDecoding() ? 1 : (small ? 2 : 0);
    r = avcodec_open2(ctx, codec, nullptr);
    if (r < 0) {
        avcodec_free_context(&ctx);
        return m_error.ffFail("avcodec_open2", r);
    }
    *context = ctx;
    return true;
}

void NcPlayer::closeDecoders()
{
    avcodec_free_context(&m_videoDecoder);
    avcodec_free_context(&m_audioDecoder);
    swr_free(&m_resampler);
    m_resamplerRate = 0;
}

// Selects a program and positions within it (-1 for none); opens decoders and the sound output.
bool NcPlayer::useTracks(int program, int video, int audio)
{
    if (program < 0 || program >= static_cast<int>(m_programs.size()))
        return false;
    const Program& p = m_programs[program];
    if (video >= static_cast<int>(p.video.size()) || audio >= static_cast<int>(p.audio.size()))
        return false;
    int videoStream = video >= 0 ? p.video[video] : -1;
    int audioStream = audio >= 0 ? p.audio[audio] : -1;
    AVCodecContext* vdec = nullptr;
    AVCodecContext* adec = nullptr;
    if (videoStream >= 0 && !openDecoder(videoStream, &vdec))
        videoStream = -1;
    if (audioStream >= 0 && !openDecoder(audioStream, &adec))
        audioStream = -1;
    // Nothing playable in the new choice: the previous one stays.
    if (videoStream < 0 && audioStream < 0)
        return false;
    closeDecoders();
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        const bool used = static_cast<int>(i) == videoStream || static_cast<int>(i) == audioStream;
        m_format->streams[i]->discard = used ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }

    int width = 0, height = 0, ax = 0, ay = 0;
    int64_t frameDuration = 40000;
    if (videoStream >= 0) {
        AVStream* st = m_format->streams[videoStream];
        width = st->codecpar->width;
        height = st->codecpar->height;
        AVRational sar = av_guess_sample_aspect_ratio(m_format, st, nullptr);
        if (sar.num <= 0 || sar.den <= 0)
            sar = AVRational { 1, 1 };
        av_reduce(
            &ax, &ay, static_cast<int64_t>(width) * sar.num, static_cast<int64_t>(height) * sar.den, 1 << 30);
        const AVRational rate = av_guess_frame_rate(m_format, st, nullptr);
        if (rate.num > 0 && rate.den > 0)
            frameDuration = av_rescale(1000000, rate.den, rate.num);
    }

    bool rendererFailed = false;
    m_output.close();
    if (audioStream >= 0) {
        const int channels = std::min(adec->ch_layout.nb_channels, 2);
        rendererFailed = !m_output.open(NcAudioOutput::deviceRate(adec->sample_rate), channels);
        if (rendererFailed) {
            // The queue still works without a device; the player's clock drains it.
            m_output.close();
        }
        m_output.setVolume(m_volume);
        m_output.setRendererVolume(m_rendererVolume);
        m_output.enableWave(m_wave);
    }

    std::lock_guard<std::mutex> lock(m_mutex);
    m_videoDecoder = vdec;
    m_audioDecoder = adec;
    m_programIndex = program;
    m_videoIndex = videoStream >= 0 ? video : -1;
    m_audioIndex = audioStream >= 0 ? audio : -1;
    m_videoStream = videoStream;
    m_audioStream = audioStream;
    m_width = width;
    m_height = height;
    m_aspectX = ax;
    m_aspectY = ay;
    m_frameDuration = frameDuration;
    m_rendererFailed = rendererFailed;
    computeOutputSize();
    return true;
}

void NcPlayer::computeOutputSize()
{
    int w = static_cast<int>(std::min(m_requestWidth, 16384u));
    int h = static_cast<int>(std::min(m_requestHeight, 16384u));
    if (m_width <= 0 || m_height <= 0) {
        m_outWidth = m_outHeight = 0;
        return;
    }
    const double aspect = m_aspectX > 0 && m_aspectY > 0 ? static_cast<double>(m_aspectX) / m_aspectY
                                                         : static_cast<double>(m_width) / m_height;
    if (w == 0 && h == 0) {
        w = m_width;
        h = m_height;
    } else if (w == 0) {
        w = std::max(2, static_cast<int>(h * aspect + 0.5) & ~1);
    } else if (h == 0) {
        h = std::max(2, static_cast<int>(w / aspect + 0.5) & ~1);
    }
    m_outWidth = w;
    m_outHeight = h;
}

bool NcPlayer::close()
{
    if (m_thread.joinable()) {
        if (onPlaybackThread()) {
            // A callback cannot wait for its own thread: the thread ends once the callback returns.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_commands.push_back(Command { Cmd::Quit });
            m_wake.notify_all();
            return false;
        }
        m_quit = true;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_commands.push_back(Command { Cmd::Quit, 0, 0, 0, m_nextId++ });
        }
        m_wake.notify_all();
        m_thread.join();
    }
    release();
    return true;
}

void NcPlayer::release()
{
    m_output.close();
    clearQueue();
    closeDecoders();
    if (m_format)
        avformat_close_input(&m_format);
    av_packet_free(&m_packet);
    av_frame_free(&m_decoded);
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        av_frame_free(&m_current);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_programs.clear();
    m_videoStream = m_audioStream = -1;
    m_videoIndex = m_audioIndex = -1;
    m_programIndex = 0;
    m_duration = 0;
    m_width = m_height = m_aspectX = m_aspectY = 0;
    m_outWidth = m_outHeight = 0;
    m_rendererFailed = false;
    m_state = State::Closed;
    m_position = m_videoTime = 0;
    m_commands.clear();
    m_results.clear();
    m_haveCurrent = false;
    m_doneSignal.notify_all();
}

bool NcPlayer::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Closed;
}

NcPlayer* NcPlayer::reference()
{
    std::string path;
    bool disc = false;
    unsigned w = 0, h = 0;
    int program = 0, video = -1, audio = -1;
    int64_t position = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed)
            return nullptr;
        path = m_path;
        disc = m_disc;
        w = m_requestWidth;
        h = m_requestHeight;
        program = m_programIndex;
        video = m_videoIndex;
        audio = m_audioIndex;
        position = m_position;
    }
    auto* other = new NcPlayer;
    other->m_volume = m_volume.load();
    other->m_rendererVolume = m_rendererVolume.load();
    if (!other->open(path, disc, w, h)) {
        delete other;
        return nullptr;
    }
    if (program != 0 || video != 0 || audio != 0)
        other->command(Cmd::Tracks, program, video, audio);
    if (position > 0)
        other->seek(static_cast<uint64_t>(position), false);
    return other;
}

// ---------------------------------------------------------------------------------------------------
// Commands (calling side)

bool NcPlayer::onPlaybackThread() const
{
    return m_thread.joinable() && std::this_thread::get_id() == m_threadId;
}

bool NcPlayer::command(Cmd type, int64_t value, int extra, int extra2, bool async)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_state == State::Closed || !m_thread.joinable())
        return false;
    const bool seekLike = type == Cmd::Seek || type == Cmd::KeySeek;
    if (async && seekLike && !m_commands.empty() && m_commands.back().type == type
        && m_commands.back().async) {
        // Only the latest scrubbing target matters.
        m_commands.back().value = value;
        m_wake.notify_all();
        return true;
    }
    Command c { type, value, extra, extra2, m_nextId++, async };
    // A request from inside a callback cannot wait for the thread that runs the callback.
    c.waited = !async && !onPlaybackThread();
    m_commands.push_back(c);
    m_wake.notify_all();
    if (!c.waited)
        return true;
    m_doneSignal.wait(lock, [&] { return m_doneId >= c.id || m_state == State::Closed; });
    auto it = m_results.find(c.id);
    if (it == m_results.end())
        return false;
    const bool result = it->second;
    m_results.erase(it);
    return result;
}

bool NcPlayer::play()
{
    return command(Cmd::Play);
}

bool NcPlayer::pause()
{
    return command(Cmd::Pause);
}

bool NcPlayer::stop()
{
    return command(Cmd::Stop);
}

bool NcPlayer::seek(uint64_t time, bool keyFrame)
{
    bool async = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        async = m_async;
    }
    // A time with the top bit set is a negative time that went through the unsigned interface: before
    // the start.
    const int64_t target = time > static_cast<uint64_t>(INT64_MAX) ? 0 : static_cast<int64_t>(time);
    return command(keyFrame ? Cmd::KeySeek : Cmd::Seek, target, 0, 0, async);
}

bool NcPlayer::beginAsyncSeek(uint64_t window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Closed)
        return false;
    m_async = true;
    m_asyncWindow = static_cast<int64_t>(std::min<uint64_t>(window, 60000000));
    return true;
}

bool NcPlayer::endAsyncSeek()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed)
            return false;
        m_async = false;
    }
    // Waits for the latest target's picture.
    command(Cmd::Barrier);
    return true;
}

bool NcPlayer::frameStep(int direction)
{
    return direction != 0 && command(Cmd::Step, direction > 0 ? 1 : -1);
}

bool NcPlayer::keyFrameStep(int direction)
{
    return direction != 0 && command(Cmd::KeyStep, direction > 0 ? 1 : -1);
}

bool NcPlayer::changeSpeed(int percent)
{
    if (percent < 25 || percent > 400)
        return false;
    return command(Cmd::Speed, percent);
}

bool NcPlayer::setTimeInterval(uint64_t interval)
{
    if (interval < 10000 || interval > 1000000)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Closed)
        return false;
    m_interval = static_cast<int64_t>(interval);
    return true;
}

bool NcPlayer::enableLoop(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Closed)
        return false;
    m_loop = on;
    return true;
}

bool NcPlayer::isCompleted() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Completed;
}

bool NcPlayer::isPaused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Closed && m_state != State::Playing;
}

bool NcPlayer::isStopped() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Stopped;
}

bool NcPlayer::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Playing;
}

bool NcPlayer::canSeek() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Closed && m_canSeek;
}

bool NcPlayer::selectProgram(unsigned index)
{
    int video = -1, audio = -1;
    {
        // A concurrent open may replace the list: what the command needs is read under the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed || index >= m_programs.size())
            return false;
        if (static_cast<int>(index) == m_programIndex)
            return true;
        const Program& p = m_programs[index];
        if (p.video.empty() && p.audio.empty())
            return false;
        video = p.video.empty() ? -1 : 0;
        audio = p.audio.empty() ? -1 : 0;
    }
    return command(Cmd::Tracks, index, video, audio);
}

bool NcPlayer::selectVideo(unsigned index)
{
    int program = 0, audio = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed)
            return false;
        program = m_programIndex;
        audio = m_audioIndex;
        const int video = index == UINT32_MAX ? -1 : static_cast<int>(index);
        if (video >= static_cast<int>(m_programs[program].video.size()) || (video < 0 && audio < 0))
            return false;
        if (video == m_videoIndex)
            return true;
    }
    return command(Cmd::Tracks, program, index == UINT32_MAX ? -1 : static_cast<int>(index), audio);
}

bool NcPlayer::selectAudio(unsigned index)
{
    int program = 0, video = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed)
            return false;
        program = m_programIndex;
        video = m_videoIndex;
        const int audio = index == UINT32_MAX ? -1 : static_cast<int>(index);
        if (audio >= static_cast<int>(m_programs[program].audio.size()) || (audio < 0 && video < 0))
            return false;
        if (audio == m_audioIndex)
            return true;
    }
    return command(Cmd::Tracks, program, video, index == UINT32_MAX ? -1 : static_cast<int>(index));
}

uint64_t NcPlayer::duration() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Closed ? 0 : static_cast<uint64_t>(m_duration);
}

uint64_t NcPlayer::playTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Closed ? 0 : static_cast<uint64_t>(std::max<int64_t>(0, m_position));
}

uint64_t NcPlayer::videoTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Closed || m_videoStream < 0)
        return 0;
    return static_cast<uint64_t>(std::max<int64_t>(0, m_videoTime));
}

bool NcPlayer::hasVideo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Closed && m_videoStream >= 0;
}

bool NcPlayer::hasAudio() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Closed && m_audioStream >= 0;
}

int NcPlayer::width() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Closed ? 0 : m_width;
}

int NcPlayer::height() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Closed ? 0 : m_height;
}

int NcPlayer::aspectX() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Closed ? 0 : m_aspectX;
}

int NcPlayer::aspectY() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Closed ? 0 : m_aspectY;
}

bool NcPlayer::setCallback(bool original, NcVideoFrameCallback callback, void* user)
{
    // Taking the callback lock waits for a running callback to return.
    std::lock_guard<std::recursive_mutex> lock(m_callbackMutex);
    Callback& slot = original ? m_original : m_processed;
    slot.function = callback;
    slot.user = callback ? user : nullptr;
    return true;
}

bool NcPlayer::showFrame()
{
    return command(Cmd::Show);
}

bool NcPlayer::updateFrame()
{
    return command(Cmd::Update);
}

bool NcPlayer::refreshFrame()
{
    return command(Cmd::Refresh);
}

unsigned char* NcPlayer::capture(unsigned width, unsigned height)
{
    int outW = 0, outH = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed)
            return nullptr;
        outW = m_outWidth;
        outH = m_outHeight;
    }
    AVFrame* source = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        if (m_current)
            source = av_frame_clone(m_current);
    }
    if (!source)
        return nullptr;
    AVFrame* processed = processedPicture(source, outW, outH);
    av_frame_free(&source);
    if (!processed)
        return nullptr;
    const int w = width > 0 && width <= 16384 ? static_cast<int>(width) : processed->width;
    const int h = height > 0 && height <= 16384 ? static_cast<int>(height) : processed->height;
    const std::vector<uint8_t> bmp = NcPictureEncoder::bmp(processed, w, h);
    av_frame_free(&processed);
    if (bmp.empty())
        return nullptr;
    auto* bytes = new unsigned char[bmp.size()];
    std::memcpy(bytes, bmp.data(), bmp.size());
    std::lock_guard<std::mutex> lock(m_bytesMutex);
    m_images[bytes] = static_cast<unsigned>(bmp.size());
    return bytes;
}

bool NcPlayer::freeImage(unsigned char* bytes)
{
    std::lock_guard<std::mutex> lock(m_bytesMutex);
    auto it = m_images.find(bytes);
    if (it == m_images.end())
        return false;
    delete[] it->first;
    m_images.erase(it);
    return true;
}

bool NcPlayer::setVolume(uint64_t percent)
{
    if (!isOpen())
        return false;
    m_volume = static_cast<unsigned>(std::min<uint64_t>(percent, 200));
    m_output.setVolume(m_volume);
    return true;
}

bool NcPlayer::setRendererVolume(uint64_t percent)
{
    if (!isOpen())
        return false;
    m_rendererVolume = static_cast<unsigned>(std::min<uint64_t>(percent, 100));
    m_output.setRendererVolume(m_rendererVolume);
    return true;
}

bool NcPlayer::rendererFailed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Closed && m_audioStream >= 0 && m_rendererFailed;
}

bool NcPlayer::enableWave(bool on)
{
    if (!isOpen())
        return false;
    m_wave = on;
    m_output.enableWave(on);
    return true;
}

unsigned char* NcPlayer::waveData(unsigned channels)
{
    int64_t interval = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed || m_audioStream < 0)
            return nullptr;
        interval = m_interval;
    }
    const std::vector<uint8_t> image = m_output.waveImage(interval, channels);
    if (image.empty())
        return nullptr;
    auto* bytes = new unsigned char[image.size()];
    std::memcpy(bytes, image.data(), image.size());
    std::lock_guard<std::mutex> lock(m_bytesMutex);
    m_waves[bytes] = static_cast<unsigned>(image.size());
    return bytes;
}

unsigned NcPlayer::waveSize(const unsigned char* bytes) const
{
    std::lock_guard<std::mutex> lock(m_bytesMutex);
    auto it = m_waves.find(bytes);
    return it == m_waves.end() ? 0 : it->second;
}

bool NcPlayer::freeWave(unsigned char* bytes)
{
    std::lock_guard<std::mutex> lock(m_bytesMutex);
    auto it = m_waves.find(bytes);
    if (it == m_waves.end())
        return false;
    delete[] bytes;
    m_waves.erase(it);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Playback thread

void NcPlayer::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (!m_commands.empty()) {
            const Command c = m_commands.front();
            m_commands.pop_front();
            if (c.type == Cmd::Quit)
                break;
            lock.unlock();
            const bool result = execute(c);
            lock.lock();
            // Results nobody waits for are not kept.
            if (c.waited)
                m_results[c.id] = result;
            m_doneId = std::max(m_doneId, c.id);
            m_doneSignal.notify_all();
            continue;
        }
        if (m_state == State::Playing) {
            lock.unlock();
            const int64_t wait = playRound();
            lock.lock();
            if (wait > 0 && m_commands.empty())
                m_wake.wait_for(lock, std::chrono::microseconds(wait));
            continue;
        }
        m_wake.wait(lock, [this] { return !m_commands.empty(); });
    }
    m_output.setPaused(true);
    // Every request made so far is answered; later ones belong to the next opening. Until the owner
    // closes or reopens, the handle answers as a closed one.
    m_state = State::Closed;
    m_doneId = m_nextId - 1;
    m_doneSignal.notify_all();
}

bool NcPlayer::execute(const Command& c)
{
    switch (c.type) {
    case Cmd::Play:
        return startPlaying();
    case Cmd::Pause:
        pausePlaying();
        return true;
    case Cmd::Stop:
        stopPlaying();
        return true;
    case Cmd::Seek:
    case Cmd::KeySeek:
        return doSeek(c.value, c.async, c.type == Cmd::KeySeek);
    case Cmd::Step:
        return doStep(static_cast<int>(c.value));
    case Cmd::KeyStep:
        return doKeyStep(static_cast<int>(c.value));
    case Cmd::Show:
        return doShow(true, false);
    case Cmd::Update:
        return doShow(true, true);
    case Cmd::Refresh:
        return doShow(false, false);
    case Cmd::Speed: {
        bool playing = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            playing = m_state == State::Playing;
        }
        const int64_t now = playing ? masterClock() : 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_speed = static_cast<int>(c.value);
        }
        if (!playing && m_audioStream >= 0) {
            // Queued sound was made for the old speed: the next play decodes afresh.
            m_needSeek = true;
        }
        if (playing) {
            // Queued sound was made for the old speed: decode afresh from here.
            AVFrame* picture = seekAccurate(now, false, 0);
            if (picture)
                pushFirst(picture);
            anchorClock(now);
            m_audioMaster = m_audioStream >= 0 && m_output.hasDevice();
        }
        return true;
    }
    case Cmd::Tracks:
        return doTracks(static_cast<int>(c.value), c.extra, c.extra2);
    case Cmd::Barrier:
    case Cmd::Quit:
        return true;
    }
    return false;
}

int64_t NcPlayer::masterClock() const
{
    if (m_audioMaster)
        return m_output.clock();
    int speed = 100;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        speed = m_speed;
    }
    return m_clockBase + micros(Clock::now() - m_clockStart) * speed / 100;
}

void NcPlayer::anchorClock(int64_t position)
{
    m_clockBase = position;
    m_clockStart = Clock::now();
}

bool NcPlayer::startPlaying()
{
    State state;
    int64_t position = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        state = m_state;
        position = m_position;
    }
    if (state == State::Playing)
        return true;
    if (state == State::Closed)
        return false;
    if (state == State::Stopped || state == State::Completed) {
        position = 0;
        m_needSeek = true;
    }
    if (m_needSeek) {
        AVFrame* first = seekAccurate(position, false, 0);
        // The picture at the start is shown at once.
        if (first)
            pushFirst(first);
        else if (m_videoStream >= 0 && m_audioStream < 0)
            return false;
    }
    prefill();
    // The first picture of a playback is shown even when a slow machine makes it late.
    if (!m_queue.empty())
        m_showNext = true;
    // Sound queued while paused already starts at the position.
    anchorClock(position);
    m_audioMaster = m_audioStream >= 0 && m_output.hasDevice();
    m_output.setPaused(false);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_position = position;
    m_state = State::Playing;
    return true;
}

void NcPlayer::pausePlaying()
{
    State state;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        state = m_state;
    }
    if (state == State::Playing) {
        const int64_t now = masterClock();
        m_output.setPaused(true);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_position = std::max<int64_t>(now, 0);
        if (m_duration > 0)
            m_position = std::min(m_position, m_duration);
        m_state = State::Paused;
    } else if (state == State::Stopped || state == State::Completed) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = State::Paused;
    }
}

void NcPlayer::stopPlaying()
{
    m_output.setPaused(true);
    m_output.clear(0);
    clearQueue();
    m_needSeek = true;
    m_haveCurrent = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != State::Closed)
        m_state = State::Stopped;
    m_position = 0;
    m_videoTime = 0;
}

int64_t NcPlayer::playRound()
{
    const bool hasVideo = m_videoStream >= 0;
    const bool hasAudio = m_audioStream >= 0;
    // Keep material ahead of the clock.
    int reads = 0;
    for (; reads < 16 && !m_decodeEnd; ++reads) {
        const int64_t queued = hasAudio ? m_output.queuedUs() : 0;
        const bool needAudio = hasAudio && queued < kAudioAheadUs;
        const bool needVideo = hasVideo && m_queue.size() < kPicturesAhead;
        const bool full = m_queue.size() >= kPicturesMax || queued >= kAudioMaxUs;
        if (!(needAudio || needVideo) || full)
            break;
        readOne();
        if (newerRequestPending())
            return 0;
    }

    if (m_audioMaster) {
        const bool underrun = m_output.queuedUs() == 0 && m_output.drained();
        // Sound ended (or cannot be had without more pictures than fit): the system clock goes on.
        if (underrun && (m_decodeEnd || m_queue.size() >= kPicturesMax)) {
            anchorClock(m_output.clock());
            m_audioMaster = false;
        }
    }
    int64_t clock = masterClock();
    if (hasAudio && !m_audioMaster)
        m_output.consumeUntil(clock);

    // Pictures that are due; one that is late is dropped when the next one is due too.
    while (!m_queue.empty() && m_queue.front().pts <= clock) {
        if (m_queue.size() > 1 && m_queue[1].pts <= clock && !m_showNext) {
            av_frame_free(&m_queue.front().frame);
            m_queue.pop_front();
            continue;
        }
        Picture p = m_queue.front();
        m_queue.pop_front();
        m_showNext = false;
        setCurrent(p.frame, p.pts);
        deliver(p.frame, true, true);
        break;
    }

    int64_t loopDuration = 0;
    bool loop = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        loop = m_loop;
        loopDuration = m_duration;
        if (m_state == State::Playing) {
            m_position = std::max<int64_t>(clock, 0);
            if (loopDuration > 0)
                m_position = std::min(m_position, loopDuration);
        }
    }

    const bool soundDone = !hasAudio || (m_output.queuedUs() == 0 && m_output.drained());
    const bool picturesDone = !hasVideo || (m_queue.empty() && clock >= m_videoEnd);
    if (m_decodeEnd && soundDone && picturesDone) {
        if (loop) {
            AVFrame* first = seekAccurate(0, false, 0);
            if (first)
                pushFirst(first);
            anchorClock(0);
            m_audioMaster = hasAudio && m_output.hasDevice();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_position = 0;
            return 0;
        }
        m_output.setPaused(true);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = State::Completed;
        m_position = m_duration > 0 ? m_duration : clock;
        m_needSeek = true;
        return 0;
    }

    int speed = 100;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        speed = m_speed;
    }
    int64_t wait = kMaxWaitUs;
    if (!m_queue.empty())
        wait = std::min(wait, (m_queue.front().pts - clock) * 100 / speed);
    else if (!m_decodeEnd && hasVideo && reads == 16)
        wait = 0; // still catching up
    return std::max<int64_t>(wait, 0);
}

void NcPlayer::pushFirst(AVFrame* picture)
{
    // The picture at a new position is shown even when it is already late.
    m_queue.push_front(Picture { picture, m_currentPts, 0 });
    m_showNext = true;
}

void NcPlayer::prefill()
{
    // Material for the first moments before the clock starts, so the first pictures are not late.
    while (!m_decodeEnd && !newerRequestPending()) {
        const bool needAudio = m_audioStream >= 0 && m_output.queuedUs() < kAudioAheadUs;
        const bool needVideo = m_videoStream >= 0 && m_queue.size() < 2;
        const bool full = m_queue.size() >= kPicturesMax || m_output.queuedUs() >= kAudioMaxUs;
        if (!(needAudio || needVideo) || full)
            break;
        readOne();
    }
}

bool NcPlayer::newerRequestPending()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Command& c : m_commands) {
        if (c.type == Cmd::Seek || c.type == Cmd::KeySeek || c.type == Cmd::Stop || c.type == Cmd::Quit)
            return true;
    }
    return m_quit.load();
}

void NcPlayer::clearQueue()
{
    for (Picture& p : m_queue)
        av_frame_free(&p.frame);
    m_queue.clear();
    m_showNext = false;
}

void NcPlayer::flushDecoding(int64_t audioFloor)
{
    clearQueue();
    if (m_videoDecoder)
        avcodec_flush_buffers(m_videoDecoder);
    if (m_audioDecoder)
        avcodec_flush_buffers(m_audioDecoder);
    if (m_resampler)
        swr_free(&m_resampler);
    m_resamplerRate = 0;
    m_output.clear(audioFloor);
    m_audioFloor = audioFloor;
    m_audioNext = audioFloor;
    m_videoNext = 0;
    m_demuxEnd = m_decodeEnd = false;
}

int64_t NcPlayer::keyFrameBefore(int64_t target) const
{
    AVStream* st = m_format->streams[m_videoStream];
    const int64_t ts = av_rescale_q(target + m_startTime, AV_TIME_BASE_Q, st->time_base);
    const AVIndexEntry* entry = avformat_index_get_entry_from_timestamp(st, ts, AVSEEK_FLAG_BACKWARD);
    // Without an index the key frames are unknown: assume one lies in between.
    if (!entry)
        return INT64_MAX;
    return av_rescale_q(entry->timestamp, st->time_base, AV_TIME_BASE_Q) - m_startTime;
}

bool NcPlayer::seekDemuxer(int64_t minTs, int64_t ts, int64_t maxTs)
{
    auto shift = [this](int64_t t) {
        if (t == INT64_MIN || t == INT64_MAX)
            return t;
        return t + m_startTime;
    };
    if (avformat_seek_file(m_format, -1, shift(minTs), shift(ts), shift(maxTs), 0) >= 0)
        return true;
    if (av_seek_frame(m_format, -1, shift(ts), AVSEEK_FLAG_BACKWARD) >= 0)
        return true;
    // Sources without timestamps to seek by: read again from the first byte.
    return av_seek_frame(m_format, -1, 0, AVSEEK_FLAG_BYTE) >= 0;
}

AVFrame* NcPlayer::seekAccurate(int64_t target, bool cancellable, int64_t forwardWindow)
{
    // Decoding on from the picture shown beats a demuxer seek when the target lies ahead within the
    // scrubbing window, or when no key frame lies between the picture shown and the target.
    bool forward
        = !m_needSeek && m_haveCurrent && !m_decodeEnd && m_videoStream >= 0 && target >= m_currentPts;
    if (forward && !(forwardWindow > 0 && target - m_currentPts <= forwardWindow))
        forward = keyFrameBefore(target) <= m_currentPts;
    // Demuxers index by decoding time, which may lie before the presentation time of the same key
    // frame: when the first picture comes after the target, seek again from further back.
    static const int64_t backOff[] = { 0, 500000, 2000000, 8000000, 30000000 };
    size_t attempt = 0;
    if (forward) {
        // Sound already queued after the target stays.
        m_output.dropBefore(target);
        m_audioFloor = target;
    } else {
        flushDecoding(target);
        seekDemuxer(INT64_MIN, target, target);
    }
    m_needSeek = false;
    if (m_videoStream >= 0 && !forward && target > 0) {
        for (;;) {
            while (m_queue.empty() && !m_decodeEnd) {
                if (cancellable && newerRequestPending()) {
                    m_needSeek = true;
                    return nullptr;
                }
                readOne();
            }
            const bool tooLate = !m_queue.empty() && m_queue.front().pts > target;
            if (!tooLate || ++attempt >= sizeof(backOff) / sizeof(backOff[0]))
                break;
            const int64_t ts = std::max<int64_t>(target - backOff[attempt], 0);
            flushDecoding(target);
            seekDemuxer(INT64_MIN, ts, ts);
            if (ts == 0)
                attempt = sizeof(backOff) / sizeof(backOff[0]) - 1;
        }
    }
    if (m_videoStream < 0) {
        // Sound only: decode until the sound at the target is queued.
        while (!m_decodeEnd && m_output.endPts() <= target) {
            if (cancellable && newerRequestPending()) {
                m_needSeek = true;
                return nullptr;
            }
            readOne();
        }
        return nullptr;
    }
    AVFrame* candidate = nullptr;
    int64_t candidatePts = 0;
    m_skipBefore = target;
    struct SkipReset
    {
        int64_t& value;
        ~SkipReset() { value = INT64_MIN; }
    } skipReset { m_skipBefore };
    for (;;) {
        while (!m_queue.empty() && m_queue.front().pts <= target) {
            av_frame_free(&candidate);
            candidate = m_queue.front().frame;
            candidatePts = m_queue.front().pts;
            m_queue.pop_front();
        }
        if (!m_queue.empty() || m_decodeEnd)
            break;
        if (cancellable && newerRequestPending()) {
            av_frame_free(&candidate);
            m_needSeek = true;
            return nullptr;
        }
        readOne();
    }
    if (!candidate && m_queue.empty() && forward) {
        // Decoding on found nothing: seek properly.
        m_needSeek = true;
        return seekAccurate(target, cancellable, 0);
    }
    if (!candidate && !m_queue.empty()) {
        // The target lies before the first picture.
        candidate = m_queue.front().frame;
        candidatePts = m_queue.front().pts;
        m_queue.pop_front();
    }
    if (!candidate) {
        m_needSeek = true;
        return nullptr;
    }
    // Sound before the picture's successor is what a resumed playback must not hear twice.
    m_currentPts = candidatePts;
    return candidate;
}

bool NcPlayer::doSeek(int64_t target, bool async, bool keyFrame)
{
    int64_t duration = 0;
    int64_t window = 0;
    State state;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        duration = m_duration;
        window = async ? m_asyncWindow : 0;
        state = m_state;
    }
    if (state == State::Closed)
        return false;
    target = std::clamp<int64_t>(target, 0, std::max<int64_t>(duration, 0));
    AVFrame* picture = nullptr;
    if (keyFrame && m_videoStream >= 0) {
        flushDecoding(target);
        seekDemuxer(INT64_MIN, target, target);
        m_needSeek = false;
        // The first picture decoded after a backward demuxer seek is the key frame at or before target.
        while (m_queue.empty() && !m_decodeEnd) {
            if (newerRequestPending()) {
                m_needSeek = true;
                return true;
            }
            readOne();
        }
        if (!m_queue.empty()) {
            picture = m_queue.front().frame;
            m_currentPts = m_queue.front().pts;
            m_queue.pop_front();
            target = m_currentPts;
            m_output.dropBefore(target);
            m_audioFloor = target;
        } else {
            m_needSeek = true;
        }
    } else {
        picture = seekAccurate(target, true, window);
        if (!picture && m_needSeek && m_videoStream >= 0)
            return !m_decodeEnd; // cancelled by a newer request, or nothing decodable
    }
    const bool playing = state == State::Playing;
    if (picture) {
        if (playing) {
            pushFirst(picture);
        } else {
            setCurrent(picture, m_currentPts);
            deliver(picture, true, true);
        }
    } else if (m_videoStream < 0) {
        m_haveCurrent = false;
    }
    if (playing) {
        prefill();
        anchorClock(target);
        m_audioMaster = m_audioStream >= 0 && m_output.hasDevice();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_position = target;
    if (m_state == State::Completed || m_state == State::Stopped)
        m_state = State::Paused;
    return true;
}

bool NcPlayer::ensureCurrent()
{
    if (m_videoStream < 0)
        return false;
    if (m_haveCurrent && !m_needSeek)
        return true;
    int64_t position = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        position = m_position;
    }
    AVFrame* picture = seekAccurate(position, false, 0);
    if (!picture)
        return false;
    setCurrent(picture, m_currentPts);
    return true;
}

bool NcPlayer::doStep(int direction)
{
    if (m_videoStream < 0)
        return false;
    pausePlaying();
    if (!m_haveCurrent || m_needSeek) {
        // After a stop or an interrupted seek the decoders first stand at the current position again.
        if (!ensureCurrent())
            return false;
    }
    const int64_t current = m_currentPts;
    AVFrame* picture = nullptr;
    int64_t pts = 0;
    if (direction > 0) {
        while (m_queue.empty() && !m_decodeEnd)
            readOne();
        if (m_queue.empty())
            return false;
        picture = m_queue.front().frame;
        pts = m_queue.front().pts;
        m_queue.pop_front();
        m_output.dropBefore(pts);
        m_audioFloor = pts;
    } else {
        if (current <= 0)
            return false;
        picture = seekAccurate(current - 1, false, 0);
        if (!picture)
            return false;
        pts = m_currentPts;
        if (pts >= current) {
            // Nothing before the current picture: it stays.
            setCurrent(picture, pts);
            return false;
        }
    }
    setCurrent(picture, pts);
    deliver(picture, true, true);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_position = pts;
    return true;
}

bool NcPlayer::doKeyStep(int direction)
{
    if (m_videoStream < 0)
        return false;
    pausePlaying();
    if (!ensureCurrent())
        return false;
    const int64_t current = m_currentPts;
    AVFrame* picture = nullptr;
    int64_t pts = 0;
    auto firstPicture = [this](int64_t& at) -> AVFrame* {
        while (m_queue.empty() && !m_decodeEnd)
            readOne();
        if (m_queue.empty())
            return nullptr;
        AVFrame* f = m_queue.front().frame;
        at = m_queue.front().pts;
        m_queue.pop_front();
        return f;
    };
    if (direction > 0) {
        flushDecoding(current);
        if (seekDemuxer(current + 1, current + 1, INT64_MAX)) {
            picture = firstPicture(pts);
            if (picture && !(picture->key_frame && pts > current))
                av_frame_free(&picture);
        }
        if (!picture) {
            // The demuxer could not jump there: decode on from the current picture instead.
            AVFrame* here = seekAccurate(current, false, 0);
            av_frame_free(&here);
            for (;;) {
                picture = firstPicture(pts);
                if (!picture || (picture->key_frame && pts > current))
                    break;
                av_frame_free(&picture);
            }
        }
    } else {
        if (current <= 0)
            return false;
        // Demuxers may index a key frame by a decoding time before its presentation time: step back
        // further when the first try lands on the current picture again.
        const int64_t backOff[] = { 1, 2 * m_frameDuration, 500000, 2000000, 8000000, 32000000 };
        for (int64_t back : backOff) {
            if (picture)
                break;
            const int64_t ts = std::max<int64_t>(current - back, 0);
            flushDecoding(ts);
            if (!seekDemuxer(INT64_MIN, ts, ts))
                break;
            picture = firstPicture(pts);
            if (picture && !(picture->key_frame && pts < current))
                av_frame_free(&picture);
            if (ts == 0)
                break;
        }
    }
    if (!picture) {
        // Stay where we were.
        AVFrame* here = seekAccurate(current, false, 0);
        if (here)
            setCurrent(here, m_currentPts);
        return false;
    }
    m_needSeek = false;
    m_currentPts = pts;
    m_output.dropBefore(pts);
    m_audioFloor = pts;
    setCurrent(picture, pts);
    deliver(picture, true, true);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_position = pts;
    return true;
}

bool NcPlayer::doShow(bool both, bool fresh)
{
    if (m_videoStream < 0)
        return false;
    bool playing = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        playing = m_state == State::Playing;
        if (fresh && !playing && m_haveCurrent && m_position != m_videoTime)
            m_needSeek = true;
    }
    if (!playing && !ensureCurrent())
        return false;
    AVFrame* picture = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        if (m_current)
            picture = av_frame_clone(m_current);
    }
    if (!picture)
        return false;
    deliver(picture, both, true);
    av_frame_free(&picture);
    return true;
}

bool NcPlayer::doTracks(int program, int video, int audio)
{
    int64_t position = 0;
    bool playing = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        playing = m_state == State::Playing;
    }
    position = playing ? masterClock() : 0;
    if (!playing) {
        std::lock_guard<std::mutex> lock(m_mutex);
        position = m_position;
    }
    if (!useTracks(program, video, audio)) {
        // The previous selection stays.
        return false;
    }
    clearQueue();
    m_needSeek = true;
    m_haveCurrent = false;
    if (playing) {
        AVFrame* picture = seekAccurate(position, false, 0);
        if (picture)
            pushFirst(picture);
        anchorClock(position);
        m_audioMaster = m_audioStream >= 0 && m_output.hasDevice();
        m_output.setPaused(false);
    }
    return true;
}

bool NcPlayer::readOne()
{
    if (m_decodeEnd)
        return false;
    if (!m_demuxEnd) {
        const int r = av_read_frame(m_format, m_packet);
        if (r == AVERROR(EAGAIN))
            return true;
        if (r < 0) {
            m_demuxEnd = true;
        } else {
            AVCodecContext* decoder = nullptr;
            if (m_packet->stream_index == m_videoStream)
                decoder = m_videoDecoder;
            else if (m_packet->stream_index == m_audioStream)
                decoder = m_audioDecoder;
            if (decoder && decoder == m_videoDecoder) {
                // While seeking, pictures well before the target that nothing refers to are not decoded.
                const AVStream* st = m_format->streams[m_videoStream];
                bool skip = false;
                if (m_skipBefore != INT64_MIN && m_packet->pts != AV_NOPTS_VALUE) {
                    const int64_t pts
                        = av_rescale_q(m_packet->pts, st->time_base, AV_TIME_BASE_Q) - m_startTime;
                    skip = pts + 2 * m_frameDuration <= m_skipBefore;
                }
                m_videoDecoder->skip_frame = skip ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
            }
            if (decoder) {
                int sent = avcodec_send_packet(decoder, m_packet);
                while (sent == AVERROR(EAGAIN)) {
                    // The decoder's output must be taken first.
                    if (decoder == m_videoDecoder)
                        receiveVideo();
                    else
                        receiveAudio();
                    sent = avcodec_send_packet(decoder, m_packet);
                }
                if (decoder == m_videoDecoder)
                    receiveVideo();
                else
                    receiveAudio();
            }
            av_packet_unref(m_packet);
            return true;
        }
    }
    // End of the source: drain both decoders once.
    if (m_videoDecoder) {
        avcodec_send_packet(m_videoDecoder, nullptr);
        receiveVideo();
    }
    if (m_audioDecoder) {
        avcodec_send_packet(m_audioDecoder, nullptr);
        receiveAudio();
    }
    m_decodeEnd = true;
    return false;
}

void NcPlayer::receiveVideo()
{
    const AVStream* st = m_format->streams[m_videoStream];
    while (avcodec_receive_frame(m_videoDecoder, m_decoded) >= 0) {
        int64_t pts = m_decoded->best_effort_timestamp;
        if (pts != AV_NOPTS_VALUE)
            pts = av_rescale_q(pts, st->time_base, AV_TIME_BASE_Q) - m_startTime;
        else
            pts = m_videoNext;
        int64_t duration = m_decoded->pkt_duration > 0
            ? av_rescale_q(m_decoded->pkt_duration, st->time_base, AV_TIME_BASE_Q)
            : m_frameDuration;
        if (duration <= 0)
            duration = m_frameDuration;
        pts = std::max<int64_t>(pts, 0);
        m_videoNext = pts + duration;
        m_videoEnd = std::max(m_videoEnd, pts + duration);
        AVFrame* frame = av_frame_alloc();
        if (!frame) {
            av_frame_unref(m_decoded);
            continue;
        }
        av_frame_move_ref(frame, m_decoded);
        m_queue.push_back(Picture { frame, pts, duration });
    }
}

void NcPlayer::receiveAudio()
{
    while (avcodec_receive_frame(m_audioDecoder, m_decoded) >= 0) {
        takeAudio(m_decoded);
        av_frame_unref(m_decoded);
    }
}

bool NcPlayer::ensureResampler(const AVFrame* frame)
{
    int speed = 100;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        speed = m_speed;
    }
    const uint64_t layout = frame->ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? frame->ch_layout.u.mask : 0;
    if (m_resampler && m_resamplerRate == frame->sample_rate && m_resamplerFormat == frame->format
        && m_resamplerLayout == layout && m_resamplerChannels == frame->ch_layout.nb_channels
        && m_resamplerSpeed == speed)
        return true;
    swr_free(&m_resampler);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, m_output.channels());
    // Playing fast: the resampler takes the input for a higher rate, so fewer samples come out.
    const int inRate = static_cast<int>(static_cast<int64_t>(frame->sample_rate) * speed / 100);
    const int r = swr_alloc_set_opts2(&m_resampler, &outLayout, AV_SAMPLE_FMT_S16, m_output.sampleRate(),
        const_cast<AVChannelLayout*>(&frame->ch_layout), static_cast<AVSampleFormat>(frame->format), inRate,
        0, nullptr);
    av_channel_layout_uninit(&outLayout);
    if (r < 0 || swr_init(m_resampler) < 0) {
        swr_free(&m_resampler);
        return false;
    }
    m_resamplerRate = frame->sample_rate;
    m_resamplerFormat = frame->format;
    m_resamplerLayout = layout;
    m_resamplerChannels = frame->ch_layout.nb_channels;
    m_resamplerSpeed = speed;
    return true;
}

void NcPlayer::takeAudio(AVFrame* frame)
{
    // A rate that changes mid-stream to one no recording uses is not resampled (it would ask for
    // absurd buffers): the frame is skipped.
    if (frame->nb_samples <= 0 || !NcAudioOutput::acceptsSourceRate(frame->sample_rate)
        || m_output.sampleRate() <= 0)
        return;
    const AVStream* st = m_format->streams[m_audioStream];
    int64_t pts = frame->best_effort_timestamp;
    if (pts != AV_NOPTS_VALUE)
        pts = av_rescale_q(pts, st->time_base, AV_TIME_BASE_Q) - m_startTime;
    else
        pts = m_audioNext;
    m_audioNext = pts + static_cast<int64_t>(frame->nb_samples) * 1000000 / frame->sample_rate;
    if (m_audioNext <= m_audioFloor)
        return;
    if (!ensureResampler(frame))
        return;
    const int channels = m_output.channels();
    const int capacity = swr_get_out_samples(m_resampler, frame->nb_samples) + 32;
    m_samples.resize(static_cast<size_t>(capacity) * channels);
    uint8_t* out[1] = { reinterpret_cast<uint8_t*>(m_samples.data()) };
    const int got = swr_convert(
        m_resampler, out, capacity, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (got <= 0)
        return;
    int speed = m_resamplerSpeed;
    const double usPerFrame = 1000000.0 / m_output.sampleRate() * speed / 100.0;
    int skip = 0;
    if (pts < m_audioFloor)
        skip = std::min(got, static_cast<int>((m_audioFloor - pts) / usPerFrame));
    if (skip >= got)
        return;
    m_output.push(m_samples.data() + static_cast<size_t>(skip) * channels, got - skip,
        pts + static_cast<int64_t>(skip * usPerFrame), usPerFrame);
}

void NcPlayer::setCurrent(AVFrame* picture, int64_t pts)
{
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        if (m_current != picture) {
            av_frame_free(&m_current);
            m_current = picture;
        }
    }
    m_haveCurrent = true;
    m_currentPts = pts;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_videoTime = pts;
    if (picture && (picture->width != m_width || picture->height != m_height))
        followPictureSize(picture);
}

void NcPlayer::followPictureSize(const AVFrame* picture)
{
    // Broadcast recordings change their picture size mid-stream: the sizes reported and the processed
    // size of an open that asked for the source's follow the picture shown.
    m_width = picture->width;
    m_height = picture->height;
    AVRational sar = av_guess_sample_aspect_ratio(
        m_format, m_format->streams[m_videoStream], const_cast<AVFrame*>(picture));
    if (sar.num <= 0 || sar.den <= 0)
        sar = AVRational { 1, 1 };
    av_reduce(&m_aspectX, &m_aspectY, static_cast<int64_t>(m_width) * sar.num,
        static_cast<int64_t>(m_height) * sar.den, 1 << 30);
    computeOutputSize();
}

AVFrame* NcPlayer::processedPicture(const AVFrame* source, int width, int height) const
{
    const int w = width > 0 ? width : source->width;
    const int h = height > 0 ? height : source->height;
    return NcPictureEncoder::convert(source, w, h, pixelFormat(preferredFormat()));
}

void NcPlayer::deliver(const AVFrame* picture, bool original, bool processed)
{
    if (!picture)
        return;
    int outW = 0, outH = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        outW = m_outWidth;
        outH = m_outHeight;
    }
    std::lock_guard<std::recursive_mutex> lock(m_callbackMutex);
    const int format = preferredFormat();
    if (processed && m_processed.function) {
        NcFrame* frame = nullptr;
        if (outW == picture->width && outH == picture->height) {
            frame = NcFrame::create(picture, format);
        } else {
            AVFrame* scaled = processedPicture(picture, outW, outH);
            if (scaled) {
                frame = NcFrame::create(scaled, format);
                av_frame_free(&scaled);
            }
        }
        if (frame)
            m_processed.function(m_processed.user, frame);
        dropFrame(frame);
    }
    if (original && m_original.function) {
        NcFrame* frame = NcFrame::create(picture, format);
        if (frame)
            m_original.function(m_original.user, frame);
        dropFrame(frame);
    }
}
