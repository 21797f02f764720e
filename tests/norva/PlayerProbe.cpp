#include "PlayerProbe.h"

#include "NorvaCodec.h"

#include <chrono>
#include <cmath>
#include <thread>

qint64 PlayerProbe::nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

unsigned PlayerProbe::callback(void* user, void* frame)
{
    auto* self = static_cast<PlayerProbe*>(user);
    if (self->m_closed)
        ++self->m_late;
    if (std::this_thread::get_id() == self->m_caller)
        self->m_onCaller = true;
    Picture p;
    p.atUs = nowUs();
    p.format = NcGetVideoFormat_Frame(frame);
    p.width = NcGetVideoWidth_Frame(frame);
    p.height = NcGetVideoHeight_Frame(frame);
    const int stride = NcGetVideoStride_Frame(frame, 0);
    const unsigned char* data = NcGetVideoData_Frame(frame, 0);
    if (!data || p.width <= 0 || p.height <= 0)
        return 0;
    const int rowBytes = p.format == NC_FRAME_FORMAT_BGRA ? p.width * 4 : p.width;
    p.bytes.reserve(rowBytes * p.height);
    for (int y = 0; y < p.height; ++y)
        p.bytes.append(reinterpret_cast<const char*>(data + static_cast<ptrdiff_t>(y) * stride), rowBytes);
    if (p.format == NC_FRAME_FORMAT_YUV420P) {
        double sum = 0;
        for (char c : qAsConst(p.bytes))
            sum += static_cast<unsigned char>(c);
        p.number = static_cast<int>(std::lround(sum / p.bytes.size() / 3.0));
    }
    std::lock_guard<std::mutex> lock(self->m_mutex);
    self->m_pictures.append(p);
    return 1;
}

QVector<PlayerProbe::Picture> PlayerProbe::pictures() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pictures;
}

int PlayerProbe::count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pictures.size();
}

PlayerProbe::Picture PlayerProbe::last() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pictures.isEmpty() ? Picture() : m_pictures.last();
}

QVector<int> PlayerProbe::numbers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QVector<int> out;
    for (const Picture& p : m_pictures)
        out.append(p.number);
    return out;
}

PlayerProbe::~PlayerProbe()
{
    stopSampling();
}

void PlayerProbe::samplePositions(void* player)
{
    stopSampling();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_positions.clear();
    }
    m_sampling = true;
    m_sampler = std::thread([this, player] {
        while (m_sampling) {
            const qint64 position = static_cast<qint64>(NcGetPlayTime_Player(player));
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_positions.isEmpty() || m_positions.last() != position)
                    m_positions.append(position);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

void PlayerProbe::stopSampling()
{
    m_sampling = false;
    if (m_sampler.joinable())
        m_sampler.join();
}

QVector<qint64> PlayerProbe::positions() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_positions;
}

QString PlayerProbe::unexcusedDrop(qint64 startUs, qint64 frameUs) const
{
    QVector<Picture> pictures;
    QVector<qint64> positions;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pictures = m_pictures;
        positions = m_positions;
    }
    if (pictures.isEmpty())
        return "no picture";
    // When each picture came, after the start; -1: never.
    QVector<qint64> cameAt;
    for (const Picture& p : pictures) {
        if (p.number < 0)
            return "a picture without its number";
        while (cameAt.size() <= p.number)
            cameAt.append(-1);
        const qint64 sinceStart = p.atUs - startUs;
        cameAt[p.number] = sinceStart;
        // The clock starts after the request and runs no faster than real time (give or take the
        // sound device's timer).
        if (sinceStart + frameUs + sinceStart / 25 < p.number * frameUs)
            return QString("picture %1 came %2 us after the start, before its time")
                .arg(p.number)
                .arg(sinceStart);
    }
    // A picture shows from its time to the next one's. Each round of the player shows the picture
    // due then, dropping those it is too late for; a late one (the first of a playback, or one the
    // decoder could not give in time) may take a round in the next picture's time. A player that ran
    // three rounds in a picture's time had that picture, and not showing it is a fault.
    QVector<int> rounds(cameAt.size(), 0);
    for (qint64 position : qAsConst(positions)) {
        const int number = static_cast<int>(position / frameUs);
        if (number >= cameAt.size() || cameAt[number] >= 0 || ++rounds[number] < 3)
            continue;
        return QString("picture %1 never came though the player ran rounds in its time (at %2 us)")
            .arg(number)
            .arg(position);
    }
    return {};
}

void PlayerProbe::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pictures.clear();
}
