#include "PlayerProbe.h"

#include "NorvaCodec.h"

#include <chrono>
#include <cmath>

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

QString PlayerProbe::unexcusedDrop(qint64 startUs, qint64 frameUs) const
{
    const QVector<Picture> pictures = this->pictures();
    // Timer granularity of the sound device and of the measurement itself.
    const qint64 slackUs = frameUs + frameUs / 2;
    for (int i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const qint64 sinceStart = p.atUs - startUs;
        // The clock starts after the request and runs no faster than real time (the dummy sound
        // driver's whole-millisecond waits make it up to a few percent fast).
        if (sinceStart + slackUs + sinceStart / 25 < p.number * frameUs)
            return QString("picture %1 came %2 us after the start, before its time")
                .arg(p.number)
                .arg(sinceStart);
        if (i == 0)
            continue;
        const Picture& before = pictures[i - 1];
        const bool beforeInTime = before.atUs - startUs < (before.number + 1) * frameUs;
        const qint64 skippedUs = (p.number - before.number - 1) * frameUs;
        if (beforeInTime && skippedUs > p.atUs - before.atUs + slackUs)
            return QString("pictures %1 to %2 skipped in %3 us after picture %4 came in time")
                .arg(before.number + 1)
                .arg(p.number - 1)
                .arg(p.atUs - before.atUs)
                .arg(before.number);
    }
    return {};
}

void PlayerProbe::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pictures.clear();
}
