/*
 * Decodes a source's pictures on worker threads and sends them by signal. show raises the
 * generation, tells the previous worker to end and starts a new one, or leaves the start to hold
 * while held; run opens the source on a handle of its own and sends a picture per slot. Worker and
 * owner talk through two atomic flags, stop and done; the rest of a worker's input is copied into
 * its Request.
 */
#include "ThumbnailStrip.h"

#include "StripPicture.h"
#include "YWInfoClass.h"

#include <QDebug>

#include <system_error>

ThumbnailStrip::ThumbnailStrip(QObject* parent)
    : QObject(parent)
{
}

ThumbnailStrip::~ThumbnailStrip()
{
    // Workers emit through this object, so they must be gone before it is.
    join(true);
}

QImage ThumbnailStrip::pictureAt(void* info, uint64_t time)
{
    return StripPicture::take(info, time);
}

void ThumbnailStrip::stop()
{
    // A worker looks at its stop request before every picture, so this waits one at most. A source
    // asked for while held gets no worker either.
    m_waiting = false;
    join(true);
}

void ThumbnailStrip::join(bool all)
{
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (all)
            *it->stop = true;
        // A raised done means run has returned, so this join waits only for the thread's last
        // steps.
        if (all || *it->done) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

void ThumbnailStrip::show(const QString& path, uint64_t duration, const QSize& slot)
{
    m_duration = duration;
    m_path = path;
    m_slot = slot;
    ++m_generation;
    m_waiting = false;
    // What the previous worker still sends carries its generation and is dropped by the receiver.
    if (m_stop)
        *m_stop = true;
    join(false);
    if (m_path.isEmpty())
        return;
    if (m_held) {
        // The old flag belongs to the worker just told to end; dropping it keeps stopRequested
        // false until hold starts a worker.
        m_stop = nullptr;
        m_waiting = true;
        return;
    }
    startWorker();
}

void ThumbnailStrip::hold(bool held)
{
    m_held = held;
    if (!m_held && m_waiting) {
        m_waiting = false;
        startWorker();
    }
}

void ThumbnailStrip::startWorker()
{
    m_stop = std::make_shared<std::atomic_bool>(false);
    const Request request = { m_path, m_duration, m_generation, m_slot, m_stop };
    auto done = std::make_shared<std::atomic_bool>(false);
    try {
        m_workers.push_back({ std::thread([this, request, done] {
                                 run(request);
                                 *done = true;
                             }),
            m_stop, done });
    } catch (const std::system_error& error) {
        qWarning() << "film strip worker could not be started:" << error.what();
    }
}

void ThumbnailStrip::run(const Request& request)
{
    YWInfoClass info;
    info.Create_Info();
    if (info.IsCreateInfo()) {
        info.Open_Info(request.path.toUtf8().constData());
        if (info.HasVideo_Info()) {
            QImage last;
            for (int i = 0; i < kSlots; ++i) {
                if (*request.stop)
                    break;
                const QImage image
                    = StripPicture::takeForSlot(info, slotTime(request.duration, i), request.slot);
                // A slot that fails repeats the picture before it; until one succeeds, the image
                // sent is null.
                if (!image.isNull())
                    last = image;
                emit picture(last, int(request.generation));
            }
        }
    }
}
